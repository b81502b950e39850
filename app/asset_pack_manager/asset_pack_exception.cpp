/*
 * Stores the message, then its UTF-8 bytes for what(); message_ must stay declared before utf8_.
 */
#include "asset_pack_exception.h"

#include <utility>

namespace mirabo::app {

AssetPackException::AssetPackException(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8()) {}

}  // namespace mirabo::app

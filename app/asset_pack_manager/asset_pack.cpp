/*
 * Turns one pack entry of the manifest JSON into an AssetPack, or throws ManifestFormatError with
 * a message naming the bad field. Required numbers and texts must be present with the right type.
 * The size may be absent or null, and then counts as zero. Dependencies accept any shape. Every
 * number goes through one conversion that cuts off fractions and refuses values outside the signed
 * 64-bit range.
 */
#include "asset_pack.h"

#include <cmath>
#include <limits>
#include <string>

namespace mirabo::app {

namespace {

using Json = nlohmann::ordered_json;

[[noreturn]] void reject(const char* key, const char* expected) {
    throw ManifestFormatError(std::string("Pack field \"") + key + "\" must be " + expected + ".");
}

// A JSON number cut towards zero; a value beyond the 64-bit range can't be a version or a size.
qint64 truncatedNumber(const Json& value, const char* key) {
    // Integers pass straight through, except an unsigned value above the qint64 maximum, such as
    // 2^63, which qint64 can't hold.
    if (value.is_number_integer()) {
        if (value.is_number_unsigned() &&
            value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<qint64>::max())) {
            reject(key, "a number in the 64-bit range");
        }
        return value.get<qint64>();
    }
    // A fraction is cut towards zero, so 3.9 becomes 3 and -2.5 becomes -2; NaN and infinities
    // fail the check below.
    const double number = std::trunc(value.get<double>());
    // 2^63 is exactly representable; anything at or beyond it doesn't fit.
    if (!std::isfinite(number) || number >= 9223372036854775808.0 || number < -9223372036854775808.0) {
        reject(key, "a number in the 64-bit range");
    }
    return static_cast<qint64>(number);
}

qint64 requiredNumber(const Json& pack, const char* key) {
    const auto found = pack.find(key);
    if (found == pack.end() || !found->is_number()) {
        reject(key, "a number");
    }
    return truncatedNumber(*found, key);
}

QString requiredText(const Json& pack, const char* key) {
    const auto found = pack.find(key);
    if (found == pack.end() || !found->is_string()) {
        reject(key, "a string");
    }
    return QString::fromStdString(found->get<std::string>());
}

qint64 optionalNumber(const Json& pack, const char* key) {
    const auto found = pack.find(key);
    // Absent and null both read as 0. A download without Content-Length then has no known total:
    // progress stays at 0 and the total shows as "?".
    if (found == pack.end() || found->is_null()) {
        return 0;
    }
    if (!found->is_number()) {
        reject(key, "a number or null");
    }
    return truncatedNumber(*found, key);
}

// Any other form than an array means "no dependencies"; items that aren't text take their JSON text.
QStringList dependencyList(const Json& pack) {
    QStringList ids;
    const auto found = pack.find("dependencies");
    if (found == pack.end() || !found->is_array()) {
        return ids;
    }
    for (const Json& item : *found) {
        ids.append(QString::fromStdString(item.is_string() ? item.get<std::string>() : item.dump()));
    }
    return ids;
}

}  // namespace

// Fields are read in a fixed order: version, url, sha256, size, entry. When several are bad, the
// first in this order is the one reported. Dependencies never fail.
AssetPack AssetPack::fromJson(const Json& value) {
    if (!value.is_object()) {
        throw ManifestFormatError("Pack must be a JSON object.");
    }
    AssetPack pack;
    pack.dependencies = dependencyList(value);
    pack.version = requiredNumber(value, "version");
    pack.url = requiredText(value, "url");
    pack.sha256 = requiredText(value, "sha256");
    pack.size = optionalNumber(value, "size");
    pack.entry = requiredText(value, "entry");
    return pack;
}

}  // namespace mirabo::app

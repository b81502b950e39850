// Values carried by method channels: the types our standard method codec can encode.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace mirabo::engine {

class EncodableValue;

using ByteArray = std::vector<std::uint8_t>;
using EncodableList = std::vector<EncodableValue>;
// A map keeps its entries in the order they were written, and any value may be a key.
using EncodableMap = std::vector<std::pair<EncodableValue, EncodableValue>>;

using EncodableVariant = std::variant<std::monostate, bool, std::int64_t, double, std::string,
                                      ByteArray, EncodableList, EncodableMap>;

// Strings hold UTF-8 bytes as sent; the codec does not validate them, so a receiver can tell
// a malformed text from a missing one.
class EncodableValue : public EncodableVariant {
 public:
  using EncodableVariant::EncodableVariant;
  EncodableValue() = default;
  EncodableValue(const char* text) : EncodableVariant(std::string(text)) {}
  EncodableValue(int number) : EncodableVariant(static_cast<std::int64_t>(number)) {}

  bool isNull() const { return std::holds_alternative<std::monostate>(*this); }

  template <typename T>
  const T* getIf() const { return std::get_if<T>(this); }

  friend bool operator==(const EncodableValue& a, const EncodableValue& b) {
    return static_cast<const EncodableVariant&>(a) == static_cast<const EncodableVariant&>(b);
  }
};

}  // namespace mirabo::engine

// Our standard method codec: the byte format of every method channel between the
// application module, the engine, the plug-ins and the hosts.
//
// Value encoding: one type byte, then the payload.
//   0 null | 1 true | 2 false | 3 int64 (8 bytes, little endian) | 4 double (IEEE 754,
//   8 bytes, little endian) | 5 string (size, UTF-8 bytes) | 6 byte array (size, bytes) |
//   7 list (count, values) | 8 map (count, key/value pairs)
// Sizes and counts are unsigned LEB128, at most 32 bits.
// Method call: the method name as an encoded string value, then one argument value.
// Reply envelope: 0 then the value (success); 1 then code (string), message (string or null)
// and details (any value) (error). An empty reply means the method is not implemented.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include <mirabo/engine/encodable_value.h>

namespace mirabo::engine {

struct MethodCall {
  std::string method;
  EncodableValue arguments;
};

struct MethodError {
  std::string code;
  std::optional<std::string> message;
  EncodableValue details;
  friend bool operator==(const MethodError&, const MethodError&) = default;
};

struct MethodNotImplemented {
  friend bool operator==(const MethodNotImplemented&, const MethodNotImplemented&) = default;
};

// What a method call came back with.
using MethodReply = std::variant<EncodableValue, MethodError, MethodNotImplemented>;

// Raised for bytes that are not a well-formed message: truncated, an unknown type byte,
// a size beyond the input, nesting deeper than the codec allows, or trailing bytes.
class DecodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace standard_codec {

inline constexpr int kMaxNestingDepth = 128;

ByteArray encodeValue(const EncodableValue& value);
EncodableValue decodeValue(const ByteArray& bytes);

ByteArray encodeMethodCall(const MethodCall& call);
MethodCall decodeMethodCall(const ByteArray& bytes);

ByteArray encodeReply(const MethodReply& reply);
MethodReply decodeReply(const ByteArray& bytes);

}  // namespace standard_codec
}  // namespace mirabo::engine

/*
 * Encodes channel values, method calls and replies into bytes and decodes them back. Writer
 * appends to one buffer: a type byte from Tag, then the payload, with lengths and counts as LEB128
 * and numbers as eight little-endian bytes. Reader walks a borrowed array with one cursor, checks
 * every read against the bytes left, and throws DecodingError on malformed input. A reply adds an
 * envelope byte in front.
 */
#include <mirabo/engine/standard_codec.h>

#include <bit>
#include <cstring>
#include <limits>

namespace mirabo::engine::standard_codec {
namespace {

// These numbers are the type bytes on the wire, so changing one changes the format that both sides
// must share.
enum Tag : std::uint8_t {
  kNull = 0,
  kTrue = 1,
  kFalse = 2,
  kInt64 = 3,
  kDouble = 4,
  kString = 5,
  kBytes = 6,
  kList = 7,
  kMap = 8,
};

enum Envelope : std::uint8_t { kSuccess = 0, kError = 1 };

class Writer {
 public:
  void byte(std::uint8_t b) { out_.push_back(b); }

  // Example: 300 becomes 0xAC 0x02, which is 44 with the continuation bit set and then 2. Zero
  // becomes the single byte 0x00, because the loop body runs once.
  void size(std::size_t n) {
    // LEB128: seven bits a byte, low bits first.
    do {
      std::uint8_t b = n & 0x7F;
      n >>= 7;
      if (n != 0) b |= 0x80;
      out_.push_back(b);
    } while (n != 0);
  }

  void fixed64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }

  void raw(const void* data, std::size_t n) {
    const auto* p = static_cast<const std::uint8_t*>(data);
    out_.insert(out_.end(), p, p + n);
  }

  void value(const EncodableValue& v) {
    // The cast hands std::visit the plain variant base, and write is overloaded for each
    // alternative.
    std::visit([this](const auto& x) { write(x); }, static_cast<const EncodableVariant&>(v));
  }

  ByteArray take() { return std::move(out_); }

 private:
  void write(std::monostate) { byte(kNull); }
  void write(bool b) { byte(b ? kTrue : kFalse); }
  // The cast keeps the two's-complement bits, so -1 goes out as eight 0xFF bytes and comes back
  // through the reverse cast.
  void write(std::int64_t i) {
    byte(kInt64);
    fixed64(static_cast<std::uint64_t>(i));
  }
  void write(double d) {
    byte(kDouble);
    fixed64(std::bit_cast<std::uint64_t>(d));
  }
  void write(const std::string& s) {
    byte(kString);
    size(s.size());
    raw(s.data(), s.size());
  }
  void write(const ByteArray& b) {
    byte(kBytes);
    size(b.size());
    raw(b.data(), b.size());
  }
  void write(const EncodableList& list) {
    byte(kList);
    size(list.size());
    for (const auto& item : list) value(item);
  }
  void write(const EncodableMap& map) {
    byte(kMap);
    size(map.size());
    for (const auto& [k, v] : map) {
      value(k);
      value(v);
    }
  }

  ByteArray out_;
};

// The reader holds a reference, so the bytes must outlive it; pos_ never passes in_.size().
class Reader {
 public:
  explicit Reader(const ByteArray& in) : in_(in) {}

  bool atEnd() const { return pos_ == in_.size(); }

  void expectEnd() const {
    if (!atEnd()) throw DecodingError("trailing bytes after the message");
  }

  std::uint8_t byte() {
    need(1);
    return in_[pos_++];
  }

  // Reads at most five bytes (35 bits) and accepts only results that fit in 32 bits. A sixth
  // continuation byte or a larger value throws. Example: 0xAC 0x02 gives 44 | 2 << 7 = 300.
  std::size_t size() {
    std::uint64_t n = 0;
    for (int shift = 0; shift < 35; shift += 7) {
      const std::uint8_t b = byte();
      n |= static_cast<std::uint64_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) {
        if (n > std::numeric_limits<std::uint32_t>::max()) break;
        return static_cast<std::size_t>(n);
      }
    }
    throw DecodingError("size out of range");
  }

  std::uint64_t fixed64() {
    need(8);
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= static_cast<std::uint64_t>(in_[pos_ + i]) << (8 * i);
    pos_ += 8;
    return v;
  }

  std::string string() {
    const std::size_t n = size();
    need(n);
    std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
    pos_ += n;
    return s;
  }

  // depth is 0 for the top value and grows by one per container, so nesting beyond
  // kMaxNestingDepth throws before the recursion can exhaust the stack.
  EncodableValue value(int depth = 0) {
    if (depth > kMaxNestingDepth) throw DecodingError("values nested too deeply");
    switch (byte()) {
      case kNull: return {};
      case kTrue: return true;
      case kFalse: return false;
      case kInt64: return static_cast<std::int64_t>(fixed64());
      case kDouble: return std::bit_cast<double>(fixed64());
      case kString: return string();
      case kBytes: {
        const std::size_t n = size();
        need(n);
        ByteArray b(in_.begin() + static_cast<std::ptrdiff_t>(pos_),
                    in_.begin() + static_cast<std::ptrdiff_t>(pos_ + n));
        pos_ += n;
        return b;
      }
      case kList: {
        const std::size_t n = count();
        EncodableList list;
        list.reserve(n);
        for (std::size_t i = 0; i < n; ++i) list.push_back(value(depth + 1));
        return list;
      }
      case kMap: {
        const std::size_t n = count();
        EncodableMap map;
        map.reserve(n);
        for (std::size_t i = 0; i < n; ++i) {
          // The key is read into its own variable first because the order in which emplace_back's
          // arguments are evaluated is unspecified; reading both inline could swap key and value.
          EncodableValue k = value(depth + 1);
          map.emplace_back(std::move(k), value(depth + 1));
        }
        return map;
      }
      default: throw DecodingError("unknown type byte");
    }
  }

 private:
  // The check compares n with the bytes left rather than computing pos_ + n, so a huge n cannot
  // wrap around.
  void need(std::size_t n) const {
    if (n > in_.size() - pos_) throw DecodingError("message ends early");
  }

  // Every element takes at least one byte, so a count beyond the remaining bytes is a lie;
  // checking it up front keeps a forged count from reserving gigabytes.
  std::size_t count() {
    const std::size_t n = size();
    need(n);
    return n;
  }

  const ByteArray& in_;
  std::size_t pos_ = 0;
};

}  // namespace

ByteArray encodeValue(const EncodableValue& value) {
  Writer w;
  w.value(value);
  return w.take();
}

EncodableValue decodeValue(const ByteArray& bytes) {
  Reader r(bytes);
  EncodableValue v = r.value();
  r.expectEnd();
  return v;
}

ByteArray encodeMethodCall(const MethodCall& call) {
  Writer w;
  w.value(call.method);
  w.value(call.arguments);
  return w.take();
}

MethodCall decodeMethodCall(const ByteArray& bytes) {
  Reader r(bytes);
  // A call is two values back to back, the method name and then the arguments, with no envelope
  // byte.
  EncodableValue name = r.value();
  const auto* method = name.getIf<std::string>();
  if (method == nullptr) throw DecodingError("method name is not a string");
  MethodCall call{*method, r.value()};
  r.expectEnd();
  return call;
}

ByteArray encodeReply(const MethodReply& reply) {
  Writer w;
  // A MethodNotImplemented reply matches neither branch and encodes to empty bytes, the same form
  // the messenger uses when no handler exists.
  if (const auto* value = std::get_if<EncodableValue>(&reply)) {
    w.byte(kSuccess);
    w.value(*value);
  } else if (const auto* error = std::get_if<MethodError>(&reply)) {
    w.byte(kError);
    w.value(error->code);
    w.value(error->message ? EncodableValue(*error->message) : EncodableValue());
    w.value(error->details);
  }
  return w.take();
}

MethodReply decodeReply(const ByteArray& bytes) {
  if (bytes.empty()) return MethodNotImplemented{};
  Reader r(bytes);
  switch (r.byte()) {
    case kSuccess: {
      EncodableValue v = r.value();
      r.expectEnd();
      return v;
    }
    case kError: {
      MethodError error;
      EncodableValue code = r.value();
      EncodableValue message = r.value();
      error.details = r.value();
      r.expectEnd();
      const auto* codeText = code.getIf<std::string>();
      const auto* messageText = message.getIf<std::string>();
      // The code must be a string. The message may be a string or null, and null leaves
      // error.message unset.
      if (codeText == nullptr || (messageText == nullptr && !message.isNull())) {
        throw DecodingError("malformed error reply");
      }
      error.code = *codeText;
      if (messageText != nullptr) error.message = *messageText;
      return error;
    }
    default: throw DecodingError("unknown reply envelope");
  }
}

}  // namespace mirabo::engine::standard_codec

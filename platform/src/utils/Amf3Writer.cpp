#include "rt/utils/Amf3Writer.hpp"

#include <bit>
#include <cmath>
#include <string>
#include <unordered_map>
#include <algorithm>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Value.hpp"
#include "Amf3Markers.hpp"

namespace rt {

namespace {

using namespace amf3;

class Encoder {
 public:
  Encoder(std::vector<std::uint8_t>& out, Amf3Writer::Limits limits) : out_(out), limits_(limits) {}

  // Writes v at nesting depth `depth` and answers its height, by the rule the
  // reader keeps (Amf3Nesting.hpp): a shared list counts at its full height
  // wherever it is referenced.
  int value(const Value& v, int depth) {
    switch (v.kind()) {
      case ValueKind::Undefined: byte(kUndefined); return 0;
      case ValueKind::Null: byte(kNull); return 0;
      case ValueKind::Boolean: byte(v.asBool() ? kTrue : kFalse); return 0;
      case ValueKind::Number: number(v.asNumber()); return 0;
      case ValueKind::String:
        byte(kString);
        string(v.asString());
        return 0;
      case ValueKind::Date:
        // Dates are values here, so each is written in full; the reader still
        // gives it a place in the object table, and so must we.
        byte(kDate);
        ++objectCount_;
        u29(1);
        dbl(v.asDate().ms);
        return 0;
      case ValueKind::ByteArray: byteArray(*v.byteArrayPtr(), depth); return 0;
      case ValueKind::Array: return array(*v.arrayPtr(), depth);
      case ValueKind::Object: return object(*v.objectPtr(), depth);
    }
    return 0;
  }

 private:
  void byte(std::uint8_t b) { out_.push_back(b); }

  void u29(std::uint32_t v) {
    v &= kU29Mask;
    if (v < 0x80) {
      byte(static_cast<std::uint8_t>(v));
    } else if (v < 0x4000) {
      byte(static_cast<std::uint8_t>((v >> 7) | 0x80));
      byte(static_cast<std::uint8_t>(v & 0x7F));
    } else if (v < 0x200000) {
      byte(static_cast<std::uint8_t>((v >> 14) | 0x80));
      byte(static_cast<std::uint8_t>(((v >> 7) & 0x7F) | 0x80));
      byte(static_cast<std::uint8_t>(v & 0x7F));
    } else {
      byte(static_cast<std::uint8_t>((v >> 22) | 0x80));
      byte(static_cast<std::uint8_t>(((v >> 15) & 0x7F) | 0x80));
      byte(static_cast<std::uint8_t>(((v >> 8) & 0x7F) | 0x80));
      byte(static_cast<std::uint8_t>(v & 0xFF));
    }
  }

  // A length or table index shifted left by one, with the "inline" flag.
  void lengthOrIndex(std::size_t n, bool isInline, const char* what) {
    if (n > kMaxU28) throw ArgumentError(std::string("AMF3 cannot carry this many ") + what + ".");
    u29(static_cast<std::uint32_t>(n << 1) | (isInline ? 1u : 0u));
  }

  void dbl(double d) {
    auto bits = std::bit_cast<std::uint64_t>(d);
    for (int i = 7; i >= 0; --i) byte(static_cast<std::uint8_t>(bits >> (8 * i)));
  }

  void number(double d) {
    if (d >= kIntMin && d <= kIntMax && std::floor(d) == d && !(d == 0 && std::signbit(d))) {
      byte(kInteger);
      u29(static_cast<std::uint32_t>(static_cast<std::int32_t>(d)));
    } else {
      byte(kDouble);
      dbl(d);
    }
  }

  // The empty string is always inline and never enters the table.
  void string(const std::string& s) {
    if (s.empty()) {
      u29(1);
      return;
    }
    if (auto it = strings_.find(s); it != strings_.end()) {
      lengthOrIndex(it->second, false, "strings");
      return;
    }
    lengthOrIndex(s.size(), true, "bytes in a string");
    out_.insert(out_.end(), s.begin(), s.end());
    strings_.emplace(s, strings_.size());
  }

  // True when p was written before (a reference went out, its height in
  // `height`); otherwise p is entered into the table and the caller writes it.
  bool reference(const void* p, int depth, int& height) {
    if (auto it = objects_.find(p); it != objects_.end()) {
      if (it->second.height < 0) throw ArgumentError("AMF3: a value contains itself and cannot be written.");
      if (nestsTooDeep(depth, it->second.height, limits_.maxDepth)) tooDeep();
      lengthOrIndex(it->second.index, false, "objects");
      height = it->second.height;
      return true;
    }
    objects_.emplace(p, Seen{objectCount_++, -1});
    return false;
  }

  void done(const void* p, int height) { objects_[p].height = height; }

  [[noreturn]] void tooDeep() const { throw ArgumentError("AMF3: " + nestedTooDeep(limits_.maxDepth)); }
  // A container about to be written at `depth`: it is at least 1 tall.
  void enter(int depth) const {
    if (nestsTooDeep(depth, 1, limits_.maxDepth)) tooDeep();
  }

  // A member with an empty name cannot be written: the empty name ends the list.
  bool nameless(const std::string& name, const char* where) {
    if (!name.empty()) return false;
    log::warn("A member with an empty name was left out of the stored {}.", where);
    return true;
  }

  void byteArray(const ByteArray& b, int depth) {
    byte(kByteArray);
    int height = 0;
    if (reference(&b, depth, height)) return;
    lengthOrIndex(b.bytes.size(), true, "bytes in a byte array");
    out_.insert(out_.end(), b.bytes.begin(), b.bytes.end());
    done(&b, 0);
  }

  int array(const Array& a, int depth) {
    byte(kArray);
    int height = 0;
    if (reference(&a, depth, height)) return height;
    enter(depth);
    lengthOrIndex(a.items.size(), true, "list elements");
    int tallest = 0;
    for (const auto& [name, v] : a.named) {
      if (nameless(name, "list")) continue;
      string(name);
      tallest = std::max(tallest, value(v, depth + 1));
    }
    u29(1);
    for (const auto& v : a.items) tallest = std::max(tallest, value(v, depth + 1));
    done(&a, tallest + 1);
    return tallest + 1;
  }

  int object(const Object& o, int depth) {
    byte(kObject);
    int height = 0;
    if (reference(&o, depth, height)) return height;
    enter(depth);
    if (traitsWritten_) {
      u29(0x01);  // traits reference 0: the anonymous dynamic class
    } else {
      u29(0x0B);  // inline traits, dynamic, no sealed members
      u29(0x01);  // empty class name
      traitsWritten_ = true;
    }
    int tallest = 0;
    for (const auto& [name, v] : o.members()) {
      if (nameless(name, "record")) continue;
      string(name);
      tallest = std::max(tallest, value(v, depth + 1));
    }
    u29(1);
    done(&o, tallest + 1);
    return tallest + 1;
  }

  std::vector<std::uint8_t>& out_;
  Amf3Writer::Limits limits_;
  std::unordered_map<std::string, std::size_t> strings_;
  struct Seen {
    std::size_t index = 0;
    int height = -1;  // -1 while its members are being written: a reference then is a cycle
  };
  std::unordered_map<const void*, Seen> objects_;
  std::size_t objectCount_ = 0;
  bool traitsWritten_ = false;
};

}  // namespace

std::vector<std::uint8_t> amf3Encode(const Value& v, Amf3Writer::Limits limits) {
  std::vector<std::uint8_t> out;
  Encoder(out, limits).value(v, 0);
  return out;
}

void Amf3Writer::write(const Value& v) { out_.writeBytes(amf3Encode(v, limits_)); }

}  // namespace rt

#include "rt/utils/Amf3Reader.hpp"

#include <algorithm>
#include <bit>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "Amf3Markers.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Value.hpp"

namespace rt {

namespace {

using namespace amf3;

[[noreturn]] void malformed(const std::string& what) { throw ArgumentError("AMF3: " + what); }

// Reads a value twice: a first pass checks it whole against the limits and
// builds nothing, the second builds it. A reference costs the first pass next to
// nothing, whatever its copies would cost, so refusing a file whose references
// pass the limits costs about as much as reading its bytes; and a file that
// passes the first never fails in the second.
enum class Pass { Check, Build };
// A plain read refuses a value nested too deep; a record read drops just the
// outermost record's members that are, as long as they nest no deeper than
// maxDroppedDepth.
enum class Shape { Value, Record };

class Decoder {
 public:
  Decoder(const std::uint8_t* data, std::size_t size, Amf3Reader::Limits limits, Pass pass, Shape shape)
      : start_(data),
        p_(data),
        end_(data + size),
        limits_(limits),
        build_(pass == Pass::Build),
        record_(shape == Shape::Record),
        depthLimit_(limits.maxDepth) {}

  std::size_t consumed() const { return static_cast<std::size_t>(p_ - start_); }

  // The names of the members a record read dropped, in the order they came.
  std::vector<std::string> dropped() const {
    std::vector<std::pair<std::size_t, std::string>> byOrder;
    for (const auto& [name, order] : dropped_) byOrder.emplace_back(order, name);
    std::sort(byOrder.begin(), byOrder.end());
    std::vector<std::string> names;
    for (auto& [order, name] : byOrder) names.push_back(std::move(name));
    return names;
  }

  // Reads one value at depth `depth` and leaves its height in height_ (both as
  // Amf3Nesting.hpp counts them). A shared value's height, values and text count
  // wherever it is referenced, so references cannot build a deeper or larger tree
  // than a plain one: whatever walks the tree (a copy, a text, a writer) stays
  // within the limits. Its kind is left in kind_: while checking, a list, record or
  // byte array read stands for nothing (a null), so whatever turns on a value's
  // kind asks kind_, which both passes set alike.
  Value value(int depth) {
    if (++items_ > limits_.maxItems) malformed("more than " + std::to_string(limits_.maxItems) + " values.");
    height_ = 0;
    std::uint8_t marker = byte();
    switch (marker) {
      case kUndefined: return scalar(Value());
      case kNull: return scalar(Value(nullptr));
      case kFalse: return scalar(Value(false));
      case kTrue: return scalar(Value(true));
      case kInteger: {
        std::uint32_t u = u29();
        // Sign-extend the 29-bit value.
        auto i = static_cast<std::int32_t>(u << 3) >> 3;
        return scalar(Value(static_cast<double>(i)));
      }
      case kDouble: return scalar(Value(dbl()));
      case kString: {
        const std::string& s = string();
        text_ = &s;
        kind_ = ValueKind::String;
        return build_ ? Value(s) : Value(std::string());
      }
      case kDate: return date(depth);
      case kArray: return array(depth);
      case kObject: return object(depth);
      case kByteArray: return byteArray(depth);
      case kVectorInt:
      case kVectorUint:
      case kVectorDouble:
      case kVectorObject: return vector(marker, depth);
      case kDictionary: return dictionary(depth);
      case kXmlDocument:
      case kXml: malformed("XML is not supported.");
      default: malformed("unknown marker " + std::to_string(marker) + ".");
    }
  }

 private:
  struct Traits {
    bool dynamic = false;
    std::vector<const std::string*> sealed;  // in strings_
  };
  struct Entry {
    Value value;
    ValueKind kind = ValueKind::Undefined;
    int height = 0;
    bool complete = false;  // false while its members are being read
    std::size_t items = 1;  // values in it, itself included, as if no reference were shared
    std::size_t text = 0;   // text and bytes in it, likewise
    std::size_t firstItem = 0, firstText = 0;  // the counts when it began
  };

  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }

  void need(std::size_t n) const {
    if (n > left()) throw EOFError(2030, "End of file was encountered.");
  }

  // Numbers, booleans, null and undefined are read whole in both passes.
  Value scalar(Value v) {
    kind_ = v.kind();
    return v;
  }

  std::uint8_t byte() {
    need(1);
    return *p_++;
  }

  std::uint32_t u29() {
    std::uint32_t v = 0;
    for (int i = 0; i < 3; ++i) {
      std::uint8_t b = byte();
      v = (v << 7) | (b & 0x7Fu);
      if (!(b & 0x80)) return v;
    }
    return (v << 8) | byte();
  }

  double dbl() {
    need(8);
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits = (bits << 8) | *p_++;
    return std::bit_cast<double>(bits);
  }

  // A length that runs past the data: the input was cut short (or lies).
  [[noreturn]] static void cutShort(const char* what) {
    throw EOFError(2030, std::string("End of file was encountered (AMF3: ") + what + " longer than the data).");
  }

  // Elements each taking at least `each` bytes must fit in what is left.
  void fits(std::size_t count, std::size_t each, const char* what) const {
    if (count > left() / each) cutShort(what);
  }

  void chargeItems(std::size_t n) {
    if (n > limits_.maxItems - std::min(items_, limits_.maxItems))
      malformed("more than " + std::to_string(limits_.maxItems) + " values.");
    items_ += n;
  }

  void chargeText(std::size_t n) {
    textBytes_ += n;
    if (textBytes_ > limits_.maxTextBytes) malformed("more text than " + std::to_string(limits_.maxTextBytes) + " bytes.");
  }

  [[noreturn]] void tooDeep() const { malformed(nestedTooDeep(depthLimit_)); }
  // A container about to be read at `depth`: it is at least 1 tall.
  void enter(int depth) const {
    if (nestsTooDeep(depth, 1, depthLimit_)) tooDeep();
  }
  // The outermost record of a record read: its members may go as deep as
  // maxDroppedDepth, to be dropped if they pass maxDepth.
  void enterRecord(int depth) {
    enter(depth);
    if (record_ && depth == 0) depthLimit_ = std::max(limits_.maxDepth, limits_.maxDroppedDepth);
  }

  // A text, in the string table unless it is empty: the caller copies it if it keeps it.
  const std::string& string() {
    static const std::string empty;
    std::uint32_t u = u29();
    if (!(u & 1)) {
      std::size_t index = u >> 1;
      if (index >= strings_.size()) malformed("string reference " + std::to_string(index) + " out of range.");
      chargeText(strings_[index].size());
      return strings_[index];
    }
    std::size_t n = u >> 1;
    if (n == 0) return empty;
    if (n > left()) cutShort("a string");
    chargeText(n);
    strings_.push_back(sanitizeUtf8(std::string_view(reinterpret_cast<const char*>(p_), n)));
    p_ += n;
    return strings_.back();
  }

  // The U29 header of a reference-able value: either a finished reference
  // (returned in `out`) or the inline bits for the caller. Any marker may refer
  // to any kind of value, so every caller gives its real depth.
  bool objectReference(std::uint32_t u, int depth, Value& out) {
    if (u & 1) return false;
    std::size_t index = u >> 1;
    if (index >= objects_.size()) malformed("object reference " + std::to_string(index) + " out of range.");
    const Entry& e = objects_[index];
    if (!e.complete) malformed("a value refers to itself (a cycle).");
    if (nestsTooDeep(depth, e.height, depthLimit_)) tooDeep();
    chargeItems(e.items - 1);  // its marker is counted already
    chargeText(e.text);
    out = e.value;
    height_ = e.height;
    kind_ = e.kind;
    return true;
  }

  std::size_t addObject(Value v, ValueKind kind, bool complete, std::size_t text = 0) {
    objects_.push_back({std::move(v), kind, 0, complete, 1, text, items_, textBytes_});
    kind_ = kind;
    return objects_.size() - 1;
  }

  // Reads a member and keeps the tallest member's height.
  Value member(int depth, int& tallest) {
    Value v = value(depth + 1);
    tallest = std::max(tallest, height_);
    return v;
  }

  // Reads a record's member and keeps it under `name`; but the outermost record
  // of a record read drops a member nested too deep for any writer, and whatever
  // member came before it under that name (the later one would have replaced it).
  void recordMember(Object* o, const std::string& name, int depth, int& tallest) {
    Value m = value(depth + 1);
    if (record_ && depth == 0) {
      if (nestsTooDeep(depth + 1, height_, limits_.maxDepth)) {
        if (o) o->erase(name);
        dropped_.insert_or_assign(name, droppedCount_++);
        return;
      }
      if (!dropped_.empty()) dropped_.erase(name);
    }
    tallest = std::max(tallest, height_);
    if (o) (*o)[name] = std::move(m);
  }

  void finish(std::size_t slot, int tallest) {
    Entry& e = objects_[slot];
    height_ = tallest + 1;
    e.height = height_;
    e.complete = true;
    e.items = items_ - e.firstItem + 1;
    e.text = textBytes_ - e.firstText;
    kind_ = e.kind;
  }

  Value date(int depth) {
    Value ref;
    if (objectReference(u29(), depth, ref)) return ref;
    Value d(Date{dbl()});
    addObject(d, ValueKind::Date, true);
    return d;
  }

  // A new list or record, or none while checking.
  template <class T>
  std::shared_ptr<T> made() const {
    return build_ ? std::make_shared<T>() : nullptr;
  }

  Value byteArray(int depth) {
    Value ref;
    std::uint32_t u = u29();
    if (objectReference(u, depth, ref)) return ref;
    std::size_t n = u >> 1;
    if (n > left()) cutShort("a byte array");
    // Its bytes are text to whatever shows it.
    chargeText(n);
    Value v(build_ ? std::make_shared<ByteArray>(std::vector<std::uint8_t>(p_, p_ + n)) : nullptr);
    p_ += n;
    addObject(v, ValueKind::ByteArray, true, n);
    return v;
  }

  Value array(int depth) {
    Value ref;
    std::uint32_t u = u29();
    if (objectReference(u, depth, ref)) return ref;
    enter(depth);
    std::size_t count = u >> 1;
    fits(count, 1, "list elements");
    auto a = made<Array>();
    Value v(a);
    std::size_t slot = addObject(v, ValueKind::Array, false);
    int tallest = 0;
    while (true) {
      const std::string& name = string();
      if (name.empty()) break;
      Value item = member(depth, tallest);
      if (a) a->named.emplace_back(name, std::move(item));
    }
    fits(count, 1, "list elements");
    if (a) a->items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      Value item = member(depth, tallest);
      if (a) a->items.push_back(std::move(item));
    }
    finish(slot, tallest);
    return v;
  }

  const Traits& traits(std::uint32_t u) {
    if ((u & 3) == 1) {
      std::size_t index = u >> 2;
      if (index >= traits_.size()) malformed("traits reference " + std::to_string(index) + " out of range.");
      return traits_[index];
    }
    if (u & 4) malformed("externalizable objects are not supported.");
    Traits t;
    t.dynamic = (u & 8) != 0;
    std::size_t sealedCount = u >> 4;
    fits(sealedCount, 1, "sealed members");
    string();  // class name: typed objects are read as plain records
    t.sealed.reserve(sealedCount);
    for (std::size_t i = 0; i < sealedCount; ++i) t.sealed.push_back(&string());
    traits_.push_back(std::move(t));
    return traits_.back();
  }

  Value object(int depth) {
    Value ref;
    std::uint32_t u = u29();
    if (objectReference(u, depth, ref)) return ref;
    enterRecord(depth);
    const Traits& t = traits(u);  // deque: stays valid while nested objects add traits
    auto o = made<Object>();
    Value v(o);
    std::size_t slot = addObject(v, ValueKind::Object, false);
    fits(t.sealed.size(), 1, "sealed members");
    int tallest = 0;
    for (const std::string* name : t.sealed) {
      chargeText(name->size());
      recordMember(o.get(), *name, depth, tallest);
    }
    if (t.dynamic) {
      while (true) {
        const std::string& name = string();
        if (name.empty()) break;
        recordMember(o.get(), name, depth, tallest);
      }
    }
    finish(slot, tallest);
    return v;
  }

  Value vector(std::uint8_t marker, int depth) {
    Value ref;
    std::uint32_t u = u29();
    if (objectReference(u, depth, ref)) return ref;
    enter(depth);
    std::size_t count = u >> 1;
    byte();  // fixed-length flag: no meaning here
    auto a = made<Array>();
    Value v(a);
    std::size_t slot = addObject(v, ValueKind::Array, false);
    int tallest = 0;
    if (marker == kVectorObject) {
      string();  // element type name
      fits(count, 1, "vector elements");
      if (a) a->items.reserve(count);
      for (std::size_t i = 0; i < count; ++i) {
        Value item = member(depth, tallest);
        if (a) a->items.push_back(std::move(item));
      }
    } else {
      std::size_t each = marker == kVectorDouble ? 8 : 4;
      fits(count, each, "vector elements");
      chargeItems(count);
      if (a) a->items.reserve(count);
      for (std::size_t i = 0; i < count; ++i) {
        double n;
        if (marker == kVectorDouble) {
          n = dbl();
        } else {
          need(4);
          std::uint32_t w = (std::uint32_t{p_[0]} << 24) | (std::uint32_t{p_[1]} << 16) |
                            (std::uint32_t{p_[2]} << 8) | std::uint32_t{p_[3]};
          p_ += 4;
          n = marker == kVectorInt ? static_cast<double>(static_cast<std::int32_t>(w)) : static_cast<double>(w);
        }
        if (a) a->items.emplace_back(n);
      }
    }
    finish(slot, tallest);
    return v;
  }

  Value dictionary(int depth) {
    Value ref;
    std::uint32_t u = u29();
    if (objectReference(u, depth, ref)) return ref;
    enterRecord(depth);
    std::size_t count = u >> 1;
    byte();  // weak-keys flag
    fits(count, 2, "dictionary entries");
    auto o = made<Object>();
    Value v(o);
    std::size_t slot = addObject(v, ValueKind::Object, false);
    int tallest = 0;
    for (std::size_t i = 0; i < count; ++i) {
      Value key = member(depth, tallest);
      switch (kind_) {
        case ValueKind::Array:
        case ValueKind::Object:
        case ValueKind::ByteArray:
        case ValueKind::Date: malformed("dictionaries keyed by objects are not supported.");
        default: break;
      }
      // A text key names its member as it is (in the string table), any other,
      // a scalar read whole in both passes, as its text.
      const bool text = kind_ == ValueKind::String;
      const std::string other = text ? std::string() : key.toText();
      const std::string& name = text ? *text_ : other;
      chargeText(name.size());
      recordMember(o.get(), name, depth, tallest);
    }
    finish(slot, tallest);
    return v;
  }

  const std::uint8_t* start_;
  const std::uint8_t* p_;
  const std::uint8_t* end_;
  Amf3Reader::Limits limits_;
  bool build_;
  bool record_;
  int depthLimit_;  // maxDepth, or maxDroppedDepth inside a record read's record
  std::map<std::string, std::size_t> dropped_;  // by name: the order it was dropped in
  std::size_t droppedCount_ = 0;
  std::size_t items_ = 0;
  std::size_t textBytes_ = 0;
  int height_ = 0;
  ValueKind kind_ = ValueKind::Undefined;  // of the value read last
  const std::string* text_ = nullptr;  // the text value read last
  std::deque<std::string> strings_;    // a deque: what string() answers stays where it is
  std::vector<Entry> objects_;
  std::deque<Traits> traits_;
};

std::size_t startOf(const ByteArray& in) { return std::min(in.position, in.bytes.size()); }

Decoder decoderAt(const ByteArray& in, Amf3Reader::Limits limits, Pass pass, Shape shape) {
  const std::size_t start = startOf(in);
  return Decoder(in.bytes.data() + start, in.bytes.size() - start, limits, pass, shape);
}

Value readAs(ByteArray& in, Amf3Reader::Limits limits, Shape shape, std::vector<std::string>* dropped) {
  decoderAt(in, limits, Pass::Check, shape).value(0);
  Decoder d = decoderAt(in, limits, Pass::Build, shape);
  Value v = d.value(0);
  in.position = startOf(in) + d.consumed();
  if (dropped) *dropped = d.dropped();
  return v;
}

}  // namespace

void Amf3Reader::check() const { decoderAt(in_, limits_, Pass::Check, Shape::Value).value(0); }

Value Amf3Reader::read() { return readAs(in_, limits_, Shape::Value, nullptr); }

void Amf3Reader::checkRecord() const { decoderAt(in_, limits_, Pass::Check, Shape::Record).value(0); }

Value Amf3Reader::readRecord(std::vector<std::string>& tooDeep) {
  return readAs(in_, limits_, Shape::Record, &tooDeep);
}

}  // namespace rt

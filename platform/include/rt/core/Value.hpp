#pragma once
// The runtime's dynamic value: profile records, panel parameters and AMF data.
// Arrays, objects and byte arrays have reference semantics, as in the runtime:
// copying a Value that holds a list shares the list.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace rt {

class Value;
class Array;
class Object;
class ByteArray;

struct Undefined {
  bool operator==(const Undefined&) const = default;
};

// A date value (milliseconds since 1 January 1970, UTC), as AMF3 carries it.
struct Date {
  double ms = 0;
  bool operator==(const Date&) const = default;
};

enum class ValueKind { Undefined, Null, Boolean, Number, String, Array, Object, ByteArray, Date };

class Value {
 public:
  Value() = default;
  Value(Undefined) {}
  Value(std::nullptr_t) : v_(nullptr) {}
  Value(bool b) : v_(b) {}
  template <class N, std::enable_if_t<std::is_arithmetic_v<N> && !std::is_same_v<N, bool>, int> = 0>
  Value(N n) : v_(static_cast<double>(n)) {}
  Value(std::string s) : v_(std::move(s)) {}
  Value(std::string_view s) : v_(std::string(s)) {}
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::shared_ptr<Array> a);
  Value(std::shared_ptr<Object> o);
  Value(std::shared_ptr<ByteArray> b);
  Value(Date d) : v_(d) {}

  static Value newArray();
  static Value newArray(std::initializer_list<Value> items);
  static Value newObject();
  static Value undefined() { return Value(); }

  ValueKind kind() const { return static_cast<ValueKind>(v_.index()); }
  bool isUndefined() const { return kind() == ValueKind::Undefined; }
  bool isNull() const { return kind() == ValueKind::Null; }
  bool isNullish() const { return isUndefined() || isNull(); }
  bool isBool() const { return kind() == ValueKind::Boolean; }
  bool isNumber() const { return kind() == ValueKind::Number; }
  bool isString() const { return kind() == ValueKind::String; }
  bool isArray() const { return kind() == ValueKind::Array; }
  bool isObject() const { return kind() == ValueKind::Object; }
  bool isByteArray() const { return kind() == ValueKind::ByteArray; }
  bool isDate() const { return kind() == ValueKind::Date; }
  const char* kindName() const;

  // Number(v), String(v), Boolean(v) of the runtime.
  double toNumber() const;
  std::string toText() const;
  bool toBoolean() const;

  // Direct access; TypeError when the value is not of that kind.
  bool asBool() const;
  double asNumber() const;
  const std::string& asString() const;
  Array& array();
  const Array& array() const;
  Object& object();
  const Object& object() const;
  ByteArray& byteArray();
  const ByteArray& byteArray() const;
  Date asDate() const;
  std::shared_ptr<Array> arrayPtr() const;
  std::shared_ptr<Object> objectPtr() const;
  std::shared_ptr<ByteArray> byteArrayPtr() const;

  // Object members: operator[] creates an undefined member when absent (TypeError
  // unless this is an Object); find answers null when absent or not an Object.
  Value& operator[](std::string_view key);
  const Value* find(std::string_view key) const;
  bool has(std::string_view key) const { return find(key) != nullptr; }
  // Array elements: at() throws RangeError outside the list; operator[] grows it.
  Value& operator[](std::size_t index);
  Value& operator[](int index) { return (*this)[static_cast<std::size_t>(index < 0 ? 0 : index)]; }
  const Value& at(std::size_t index) const;
  std::size_t length() const;  // array length, string length, 0 otherwise

  // Identity for lists, objects and byte arrays; value equality otherwise.
  bool sameReference(const Value& other) const;
  // Strict equality (===): NaN is never equal, references compare by identity.
  bool strictEquals(const Value& other) const;
  bool operator==(const Value& other) const { return strictEquals(other); }

  // A copy that shares nothing: arrays and objects are copied all the way down.
  Value deepCopy() const;

 private:
  std::variant<Undefined, std::nullptr_t, bool, double, std::string, std::shared_ptr<Array>, std::shared_ptr<Object>,
               std::shared_ptr<ByteArray>, Date>
      v_;
};

// A list: the dense part, plus named members for associative AMF arrays.
class Array {
 public:
  std::vector<Value> items;
  std::vector<std::pair<std::string, Value>> named;

  Array() = default;
  Array(std::initializer_list<Value> init) : items(init) {}
  std::size_t size() const { return items.size(); }
  bool empty() const { return items.empty(); }
  Value& operator[](std::size_t i) { return items[i]; }
  const Value& operator[](std::size_t i) const { return items[i]; }
  void push_back(Value v) { items.push_back(std::move(v)); }
  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.begin(); }
  auto end() const { return items.end(); }
  // The runtime's join(): elements' texts, with undefined and null as "".
  std::string join(std::string_view sep = ",") const;
};

// A record: string keys to values, kept in insertion order (AMF member order).
class Object {
 public:
  Value& operator[](std::string_view key);
  const Value* find(std::string_view key) const;
  Value* find(std::string_view key);
  bool has(std::string_view key) const { return find(key) != nullptr; }
  bool erase(std::string_view key);
  void clear();
  std::size_t size() const { return members_.size(); }
  bool empty() const { return members_.empty(); }
  const std::vector<std::pair<std::string, Value>>& members() const { return members_; }
  auto begin() { return members_.begin(); }
  auto end() { return members_.end(); }
  auto begin() const { return members_.begin(); }
  auto end() const { return members_.end(); }

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::vector<std::pair<std::string, Value>> members_;
  std::unordered_map<std::string, std::size_t, Hash, std::equal_to<>> index_;
};

}  // namespace rt

/*
 * Implements a dynamically typed value held in one variant, v_, with its conversions, checked
 * access, comparison and copying decided by kind(). The toNumber, toText and toBoolean conversions
 * take whatever kind is there, while asBool, array() and their like throw when the kind differs.
 * Arrays, objects and byte arrays are held through shared pointers, so two values can refer to the
 * same one until deepCopy() separates them. Object keeps its members in a list plus an index from
 * key to list position, and both must change together.
 */
#include "rt/core/Value.hpp"

#include <cmath>

#include "rt/core/Errors.hpp"
#include "rt/core/NumberText.hpp"
#include "rt/utils/ByteArray.hpp"

namespace rt {

// A null pointer is stored as Null, so a value of kind Array has a real array behind it and the
// accessors can dereference it without a check. The two constructors below keep the same rule for
// objects and byte arrays.
Value::Value(std::shared_ptr<Array> a) {
  if (a) v_ = std::move(a); else v_ = nullptr;
}
Value::Value(std::shared_ptr<Object> o) {
  if (o) v_ = std::move(o); else v_ = nullptr;
}
Value::Value(std::shared_ptr<ByteArray> b) {
  if (b) v_ = std::move(b); else v_ = nullptr;
}

Value Value::newArray() { return Value(std::make_shared<Array>()); }
Value Value::newArray(std::initializer_list<Value> items) { return Value(std::make_shared<Array>(items)); }
Value Value::newObject() { return Value(std::make_shared<Object>()); }

const char* Value::kindName() const {
  switch (kind()) {
    case ValueKind::Undefined: return "undefined";
    case ValueKind::Null: return "null";
    case ValueKind::Boolean: return "Boolean";
    case ValueKind::Number: return "Number";
    case ValueKind::String: return "String";
    case ValueKind::Array: return "Array";
    case ValueKind::Object: return "Object";
    case ValueKind::ByteArray: return "ByteArray";
    case ValueKind::Date: return "Date";
  }
  return "?";
}

// Undefined gives NaN but Null gives 0, so the two nullish kinds part ways in arithmetic. An array
// is read through its joined text: one holding just 7 converts as the text of 7 would. Objects and
// byte arrays give NaN.
double Value::toNumber() const {
  switch (kind()) {
    case ValueKind::Undefined: return std::nan("");
    case ValueKind::Null: return 0;
    case ValueKind::Boolean: return std::get<bool>(v_) ? 1 : 0;
    case ValueKind::Number: return std::get<double>(v_);
    case ValueKind::String: return textToNumber(std::get<std::string>(v_));
    case ValueKind::Date: return std::get<Date>(v_).ms;
    case ValueKind::Array: {
      const Array& a = *std::get<std::shared_ptr<Array>>(v_);
      return textToNumber(a.join());
    }
    default: return std::nan("");
  }
}

std::string Value::toText() const {
  switch (kind()) {
    case ValueKind::Undefined: return "undefined";
    case ValueKind::Null: return "null";
    case ValueKind::Boolean: return std::get<bool>(v_) ? "true" : "false";
    case ValueKind::Number: return numberToText(std::get<double>(v_));
    case ValueKind::String: return std::get<std::string>(v_);
    case ValueKind::Array: return std::get<std::shared_ptr<Array>>(v_)->join();
    case ValueKind::Object: return "[object Object]";
    case ValueKind::ByteArray: {
      // The bytes are copied as they stand, with no decoding, so the text has exactly as many
      // bytes as the array.
      const auto& b = std::get<std::shared_ptr<ByteArray>>(v_)->bytes;
      return std::string(b.begin(), b.end());
    }
    case ValueKind::Date: return numberToText(std::get<Date>(v_).ms);
  }
  return {};
}

bool Value::toBoolean() const {
  switch (kind()) {
    case ValueKind::Undefined:
    case ValueKind::Null: return false;
    case ValueKind::Boolean: return std::get<bool>(v_);
    case ValueKind::Number: {
      double d = std::get<double>(v_);
      // NaN needs its own test because it compares unequal to 0; negative zero compares equal to 0
      // and so is false too.
      return !(d == 0 || std::isnan(d));
    }
    case ValueKind::String: return !std::get<std::string>(v_).empty();
    // Arrays, objects, byte arrays and dates are true whatever they hold, even when empty or at
    // time 0.
    default: return true;
  }
}

namespace {
[[noreturn]] void wrongKind(const Value& v, const char* wanted) {
  throw TypeError(1034, std::string("Type Coercion failed: cannot convert ") + v.kindName() + " to " + wanted + ".");
}
}  // namespace

// The checked accessors convert nothing: the string "5" throws in asNumber(), while toNumber()
// would parse it. The check comes first so a mismatch raises TypeError 1034, naming both kinds,
// instead of the variant's own exception.
bool Value::asBool() const {
  if (!isBool()) wrongKind(*this, "Boolean");
  return std::get<bool>(v_);
}
double Value::asNumber() const {
  if (!isNumber()) wrongKind(*this, "Number");
  return std::get<double>(v_);
}
const std::string& Value::asString() const {
  if (!isString()) wrongKind(*this, "String");
  return std::get<std::string>(v_);
}
Array& Value::array() {
  if (!isArray()) wrongKind(*this, "Array");
  return *std::get<std::shared_ptr<Array>>(v_);
}
const Array& Value::array() const {
  if (!isArray()) wrongKind(*this, "Array");
  return *std::get<std::shared_ptr<Array>>(v_);
}
Object& Value::object() {
  if (!isObject()) wrongKind(*this, "Object");
  return *std::get<std::shared_ptr<Object>>(v_);
}
const Object& Value::object() const {
  if (!isObject()) wrongKind(*this, "Object");
  return *std::get<std::shared_ptr<Object>>(v_);
}
ByteArray& Value::byteArray() {
  if (!isByteArray()) wrongKind(*this, "ByteArray");
  return *std::get<std::shared_ptr<ByteArray>>(v_);
}
const ByteArray& Value::byteArray() const {
  if (!isByteArray()) wrongKind(*this, "ByteArray");
  return *std::get<std::shared_ptr<ByteArray>>(v_);
}
Date Value::asDate() const {
  if (!isDate()) wrongKind(*this, "Date");
  return std::get<Date>(v_);
}
// Unlike array(), this answers another kind with a null pointer instead of throwing. The pointer
// returned shares ownership, so the array lives on even if this value is reassigned.
std::shared_ptr<Array> Value::arrayPtr() const {
  return isArray() ? std::get<std::shared_ptr<Array>>(v_) : nullptr;
}
std::shared_ptr<Object> Value::objectPtr() const {
  return isObject() ? std::get<std::shared_ptr<Object>>(v_) : nullptr;
}
std::shared_ptr<ByteArray> Value::byteArrayPtr() const {
  return isByteArray() ? std::get<std::shared_ptr<ByteArray>>(v_) : nullptr;
}

// Looking up a missing key adds it, so even a read through this operator can change the object;
// find() looks without adding. Undefined and Null raise the null reference error with the key in
// its message, and other kinds that are not objects raise the coercion error.
Value& Value::operator[](std::string_view key) {
  if (!isObject()) {
    if (isNullish()) throwNullReference(std::string(key));
    wrongKind(*this, "Object");
  }
  return object()[key];
}

const Value* Value::find(std::string_view key) const {
  if (!isObject()) return nullptr;
  return object().find(key);
}

Value& Value::operator[](std::size_t index) {
  if (!isArray()) {
    if (isNullish()) throwNullReference();
    wrongKind(*this, "Array");
  }
  auto& items = array().items;
  // Grows the array to reach the index: index 5 on two items leaves six, with default values
  // filling positions 2 to 5.
  if (index >= items.size()) items.resize(index + 1);
  return items[index];
}

// The reading counterpart of operator[]: it leaves the array's size alone and throws for an index
// at or past the end. A value that is not an array already throws inside array().
const Value& Value::at(std::size_t index) const {
  const auto& items = array().items;
  if (index >= items.size())
    throw RangeError(1125, "The index " + std::to_string(index) + " is out of range " + std::to_string(items.size()) + ".");
  return items[index];
}

std::size_t Value::length() const {
  if (isArray()) return array().size();
  // Counts bytes, not characters, so text with multi-byte characters is longer here than it looks.
  if (isString()) return std::get<std::string>(v_).size();
  return 0;
}

// Shares the work with strictEquals(): this one settles the three pointer kinds and that one the
// plain kinds, each handing the rest over. A kind must be handled directly in one of them, or the
// two would call each other without end.
bool Value::sameReference(const Value& other) const {
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case ValueKind::Array: return arrayPtr() == other.arrayPtr();
    case ValueKind::Object: return objectPtr() == other.objectPtr();
    case ValueKind::ByteArray: return byteArrayPtr() == other.byteArrayPtr();
    default: return strictEquals(other);
  }
}

bool Value::strictEquals(const Value& other) const {
  if (kind() != other.kind()) return false;
  switch (kind()) {
    case ValueKind::Undefined:
    case ValueKind::Null: return true;
    case ValueKind::Boolean: return std::get<bool>(v_) == std::get<bool>(other.v_);
    // Plain double comparison: NaN is unequal even to itself, and 0 equals negative zero.
    case ValueKind::Number: return std::get<double>(v_) == std::get<double>(other.v_);
    case ValueKind::String: return std::get<std::string>(v_) == std::get<std::string>(other.v_);
    case ValueKind::Date: return std::get<Date>(v_).ms == std::get<Date>(other.v_).ms;
    default: return sameReference(other);
  }
}

// Copies containers recursively, so changing the result leaves the source alone. An array referred
// to from two places in the source becomes two separate arrays in the copy. Plain kinds are simply
// returned by value.
Value Value::deepCopy() const {
  switch (kind()) {
    case ValueKind::Array: {
      auto copy = std::make_shared<Array>();
      for (const auto& v : array().items) copy->items.push_back(v.deepCopy());
      for (const auto& [k, v] : array().named) copy->named.emplace_back(k, v.deepCopy());
      return Value(copy);
    }
    case ValueKind::Object: {
      auto copy = std::make_shared<Object>();
      for (const auto& [k, v] : object()) (*copy)[k] = v.deepCopy();
      return Value(copy);
    }
    case ValueKind::ByteArray: return Value(std::make_shared<ByteArray>(byteArray()));
    default: return *this;
  }
}

std::string Array::join(std::string_view sep) const {
  std::string out;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    // A nullish item adds no text but keeps its separators: 1, null, 2 joined with a comma gives
    // "1,,2". Nested arrays are joined in turn through toText().
    if (!items[i].isNullish()) out += items[i].toText();
  }
  return out;
}

Value& Object::operator[](std::string_view key) {
  auto it = index_.find(key);
  if (it != index_.end()) return members_[it->second].second;
  // The new member's position is the list size before it is appended, so a third key is indexed at
  // 2. Appending first would make the index point one past it.
  index_.emplace(std::string(key), members_.size());
  members_.emplace_back(std::string(key), Value());
  return members_.back().second;
}

const Value* Object::find(std::string_view key) const {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &members_[it->second].second;
}

Value* Object::find(std::string_view key) {
  auto it = index_.find(key);
  return it == index_.end() ? nullptr : &members_[it->second].second;
}

bool Object::erase(std::string_view key) {
  auto it = index_.find(key);
  if (it == index_.end()) return false;
  members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(it->second));
  // Removing a member moves the later ones down by one: without a, the list a, b, c has b at 0
  // instead of 1. The index is therefore rebuilt whole, which makes erasing cost time in
  // proportion to the member count.
  index_.clear();
  for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].first, i);
  return true;
}

void Object::clear() {
  members_.clear();
  index_.clear();
}

void throwNullReference(const std::string& what) {
  std::string msg = "Cannot access a property or method of a null object reference.";
  if (!what.empty()) msg += " (" + what + ")";
  throw TypeError(1009, msg);
}

}  // namespace rt

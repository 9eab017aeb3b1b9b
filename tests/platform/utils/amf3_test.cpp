#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// The fuzz target's own check, run here on its seeds.
#include "../../../fuzz/Amf3Promise.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Value.hpp"
#include "rt/system/Files.hpp"
#include "rt/utils/Amf3Reader.hpp"
#include "rt/utils/Amf3Writer.hpp"
#include "rt/utils/ByteArray.hpp"
#include "support/AllocationMeter.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

rt::Value decode(const Bytes& b, rt::Amf3Reader::Limits limits = {}) {
  rt::ByteArray in(b);
  return rt::Amf3Reader(in, limits).read();
}

// Structural equality: the same kinds, members in the same order, numbers equal
// bit for bit (so -0 and NaN are told apart).
bool sameTree(const rt::Value& a, const rt::Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case rt::ValueKind::Number: {
      double x = a.asNumber(), y = b.asNumber();
      return (std::isnan(x) && std::isnan(y)) || (x == y && std::signbit(x) == std::signbit(y));
    }
    case rt::ValueKind::Array: {
      const auto &x = a.array(), &y = b.array();
      if (x.items.size() != y.items.size() || x.named.size() != y.named.size()) return false;
      for (std::size_t i = 0; i < x.items.size(); ++i)
        if (!sameTree(x.items[i], y.items[i])) return false;
      for (std::size_t i = 0; i < x.named.size(); ++i)
        if (x.named[i].first != y.named[i].first || !sameTree(x.named[i].second, y.named[i].second)) return false;
      return true;
    }
    case rt::ValueKind::Object: {
      const auto &x = a.object().members(), &y = b.object().members();
      if (x.size() != y.size()) return false;
      for (std::size_t i = 0; i < x.size(); ++i)
        if (x[i].first != y[i].first || !sameTree(x[i].second, y[i].second)) return false;
      return true;
    }
    case rt::ValueKind::ByteArray: return a.byteArray().bytes == b.byteArray().bytes;
    default: return a.strictEquals(b);
  }
}

TEST(Amf3, NumbersTakeTheIntMarkerOnlyInside29Bits) {
  struct Case {
    double n;
    Bytes bytes;
  } cases[] = {
      {0, {0x04, 0x00}},
      {0x7F, {0x04, 0x7F}},
      {0x80, {0x04, 0x81, 0x00}},
      {0x3FFF, {0x04, 0xFF, 0x7F}},
      {0x4000, {0x04, 0x81, 0x80, 0x00}},
      {0x1FFFFF, {0x04, 0xFF, 0xFF, 0x7F}},
      {0x200000, {0x04, 0x80, 0xC0, 0x80, 0x00}},
      {268435455, {0x04, 0xBF, 0xFF, 0xFF, 0xFF}},   // 2^28 - 1
      {-1, {0x04, 0xFF, 0xFF, 0xFF, 0xFF}},
      {-268435456, {0x04, 0xC0, 0x80, 0x80, 0x00}},  // -2^28
      {268435456, {0x05, 0x41, 0xB0, 0, 0, 0, 0, 0, 0}},
      {-268435457, {0x05, 0xC1, 0xB0, 0, 0, 0x01, 0, 0, 0}},
      {-0.0, {0x05, 0x80, 0, 0, 0, 0, 0, 0, 0}},
      {1.5, {0x05, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(rt::amf3Encode(c.n), c.bytes) << c.n;
    EXPECT_TRUE(sameTree(decode(c.bytes), c.n)) << c.n;
  }
}

TEST(Amf3, RecordLayoutUsesAnonymousTraitsAndReferences) {
  rt::Value sub = rt::Value::newObject();
  sub["name"] = "x";
  rt::Value rec = rt::Value::newObject();
  rec["name"] = "Al";
  rec["day"] = 3;
  rec["list"] = rt::Value::newArray({1, "Al"});
  rec["sub"] = sub;
  rec["again"] = sub;
  Bytes expected = {
      0x0A, 0x0B, 0x01,                                      // object, inline dynamic traits, class ""
      0x09, 'n', 'a', 'm', 'e', 0x06, 0x05, 'A', 'l',        // name: "Al"
      0x07, 'd', 'a', 'y', 0x04, 0x03,                       // day: 3
      0x09, 'l', 'i', 's', 't', 0x09, 0x05, 0x01,            // list: 2 dense, no named part
      0x04, 0x01, 0x06, 0x02,                                //   1, "Al" by reference (string 1)
      0x07, 's', 'u', 'b', 0x0A, 0x01,                       // sub: object with traits reference 0
      0x00, 0x06, 0x03, 'x', 0x01,                           //   "name" by reference: "x", end
      0x0B, 'a', 'g', 'a', 'i', 'n', 0x0A, 0x04,             // again: object reference 2
      0x01,                                                  // end of members
  };
  EXPECT_EQ(rt::amf3Encode(rec), expected);

  rt::Value back = decode(expected);
  EXPECT_TRUE(sameTree(back, rec));
  EXPECT_TRUE(back["sub"].sameReference(back["again"]));
}

TEST(Amf3, NestedRecordsRoundTrip) {
  rt::ByteArray blob;
  blob.bytes = {0, 1, 2, 255};
  auto blobPtr = std::make_shared<rt::ByteArray>(blob);
  rt::Value look = rt::Value::newObject();
  look["hair"] = "hair_ponytailM";
  look["skin"] = 0xF4C9A0;
  rt::Value mixed = rt::Value::newArray({"a", rt::Value(), nullptr});
  mixed.array().named.emplace_back("label", "shelf");
  rt::Value rec = rt::Value::newObject();
  rec["playername"] = "Zoë ☕";
  rec["rank"] = 12;
  rec["tips"] = 1234567890123.0;
  rec["freshness"] = 0.25;
  rec["negzero"] = -0.0;
  rec["nan"] = std::nan("");
  rec["flag"] = true;
  rec["none"] = nullptr;
  rec["unset"] = rt::Value();
  rec["inventory"] = rt::Value::newArray({rt::Value::newArray({"wall1", 0, 1, 1, 0}),
                                          rt::Value::newArray({"floor1", 0, 1, 0.5, 3})});
  rec["workerdata"] = look;
  rec["waiterdata"] = look.deepCopy();
  rec["mixed"] = mixed;
  rec["when"] = rt::Date{1.7e12};
  rec["blob"] = blobPtr;
  rec["empty"] = rt::Value::newObject();
  rec[""] = "dropped: an empty name cannot be carried";

  std::vector<std::string> warnings;
  int sink = rt::log::addSink([&](rt::log::Level, std::string_view m) { warnings.emplace_back(m); });
  rt::ByteArray out;
  out.writeObject(rec);
  out.writeObject("second value");
  rt::log::removeSink(sink);
  EXPECT_EQ(warnings.size(), 1u);
  out.position = 0;
  rt::Value back = out.readObject();
  rec.object().erase("");
  EXPECT_TRUE(sameTree(back, rec));
  EXPECT_EQ(out.readObject().asString(), "second value");
  EXPECT_EQ(out.bytesAvailable(), 0u);
}

TEST(Amf3, ReadsTheRuntimesOtherKinds) {
  struct Case {
    const char* what;
    Bytes bytes;
    rt::Value expected;
  } cases[] = {
      {"vector of int", {0x0D, 0x05, 0x00, 0xFF, 0xFF, 0xFF, 0xFE, 0x00, 0x00, 0x00, 0x07}, rt::Value::newArray({-2, 7})},
      {"vector of uint", {0x0E, 0x03, 0x01, 0xFF, 0xFF, 0xFF, 0xFF}, rt::Value::newArray({4294967295.0})},
      {"vector of double", {0x0F, 0x03, 0x00, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}, rt::Value::newArray({1.5})},
      {"vector of object", {0x10, 0x05, 0x00, 0x01, 0x06, 0x03, 'a', 0x02}, rt::Value::newArray({"a", false})},
      {"date", {0x08, 0x01, 0x42, 0x78, 0xBC, 0xFE, 0x56, 0x80, 0x00, 0x00}, rt::Date{1.7e12}},
      {"byte array", {0x0C, 0x05, 0x09, 0x08}, std::make_shared<rt::ByteArray>(std::vector<std::uint8_t>{9, 8})},
      {"dictionary", {0x11, 0x05, 0x00, 0x06, 0x03, 'k', 0x04, 0x01, 0x04, 0x02, 0x03}, [] {
         rt::Value o = rt::Value::newObject();
         o["k"] = 1;
         o["2"] = true;
         return o;
       }()},
      {"typed object with sealed members",
       {0x0A, 0x2B, 0x05, 'P', 't', 0x03, 'x', 0x03, 'y', 0x04, 0x01, 0x04, 0x02, 0x03, 'z', 0x03, 0x01}, [] {
         rt::Value o = rt::Value::newObject();
         o["x"] = 1;
         o["y"] = 2;
         o["z"] = true;
         return o;
       }()},
      {"string table shared with member names", {0x09, 0x05, 0x03, 'k', 0x06, 0x03, 'v', 0x01, 0x06, 0x02, 0x06, 0x00}, [] {
         rt::Value a = rt::Value::newArray({"v", "k"});
         a.array().named.emplace_back("k", "v");
         return a;
       }()},
  };
  for (const auto& c : cases) {
    rt::Value v;
    ASSERT_NO_THROW(v = decode(c.bytes)) << c.what;
    EXPECT_TRUE(sameTree(v, c.expected)) << c.what;
  }
}

// Builds n nested empty lists: [[[...]]].
Bytes nestedLists(int n) {
  Bytes b;
  for (int i = 0; i < n - 1; ++i) b.insert(b.end(), {0x09, 0x03, 0x01});
  b.insert(b.end(), {0x09, 0x01, 0x01});
  return b;
}

TEST(Amf3, RefusesMalformedInput) {
  rt::Amf3Reader::Limits small;
  small.maxItems = 4;
  small.maxTextBytes = 10;
  struct Case {
    const char* what;
    Bytes bytes;
    rt::Amf3Reader::Limits limits;
  } cases[] = {
      {"empty input", {}, {}},
      {"string reference past the table", {0x09, 0x03, 0x01, 0x06, 0x02}, {}},
      {"object reference past the table", {0x09, 0x03, 0x01, 0x0A, 0x04}, {}},
      {"traits reference past the table", {0x0A, 0x05}, {}},
      {"a list that contains itself", {0x09, 0x03, 0x01, 0x09, 0x00}, {}},
      {"string longer than the data", {0x06, 0xFF, 0xFF, 0xFF, 0x7F, 'a'}, {}},
      {"list count longer than the data", {0x09, 0xBF, 0xFF, 0xFF, 0xFF, 0x01}, {}},
      {"byte array longer than the data", {0x0C, 0x09, 0x01}, {}},
      {"vector of double longer than the data", {0x0F, 0x05, 0x00, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
      {"sealed member count longer than the data", {0x0A, 0xF3, 0xFF, 0x03}, {}},
      {"externalizable traits", {0x0A, 0x07, 0x03, 'C'}, {}},
      {"XML document", {0x07, 0x03, 'x'}, {}},
      {"XML", {0x0B, 0x03, 'x'}, {}},
      {"unknown marker", {0x12}, {}},
      {"dictionary keyed by an object", {0x11, 0x03, 0x00, 0x0A, 0x0B, 0x01, 0x01, 0x04, 0x01}, {}},
      {"65 nested lists", nestedLists(65), {}},
      {"too many values", {0x09, 0x09, 0x01, 0x01, 0x01, 0x01, 0x01}, small},
      {"text repeated by reference past the budget",
       {0x09, 0x07, 0x01, 0x06, 0x0D, 'a', 'b', 'c', 'd', 'e', 'f', 0x06, 0x00, 0x06, 0x00}, small},
      {"a list repeated by reference past the item budget",
       {0x09, 0x05, 0x01, 0x09, 0x05, 0x01, 0x04, 0x01, 0x04, 0x01, 0x09, 0x02}, [] {
         rt::Amf3Reader::Limits six;
         six.maxItems = 6;
         return six;
       }()},
      {"bytes repeated by reference past the text budget",
       {0x09, 0x05, 0x01, 0x0C, 0x0D, 'a', 'b', 'c', 'd', 'e', 'f', 0x0C, 0x02}, small},
  };
  for (const auto& c : cases) {
    rt::ByteArray in(c.bytes);
    EXPECT_THROW(rt::Amf3Reader(in, c.limits).read(), rt::Error) << c.what;
    EXPECT_EQ(in.position, 0u) << c.what;
  }
  EXPECT_NO_THROW(decode(nestedLists(64)));
}

// A dictionary keyed by a list, a record, a byte array or a date is refused as
// soon as its key is read, by check() and read() alike, whatever follows (here
// nothing: the entry's value is missing).
TEST(Amf3, DictionariesKeyedByObjectsAreRefusedAtTheKey) {
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"a list", {0x11, 0x03, 0x00, 0x09, 0x01, 0x01}},
      {"a record", {0x11, 0x03, 0x00, 0x0A, 0x0B, 0x01, 0x01}},
      {"a byte array", {0x11, 0x03, 0x00, 0x0C, 0x03, 'k'}},
      {"a date", {0x11, 0x03, 0x00, 0x08, 0x01, 0, 0, 0, 0, 0, 0, 0, 0}},
      // [[], {[] by reference (object 1): missing}]
      {"a list by reference", {0x09, 0x05, 0x01, 0x09, 0x01, 0x01, 0x11, 0x03, 0x00, 0x09, 0x02}},
      // [bytes, {the bytes by reference, under another marker: missing}]
      {"a byte array by reference", {0x09, 0x05, 0x01, 0x0C, 0x03, 'k', 0x11, 0x03, 0x00, 0x0A, 0x02}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    rt::ByteArray in(c.bytes);
    for (bool build : {false, true}) {
      try {
        if (build) rt::Amf3Reader(in).read(); else rt::Amf3Reader(in).check();
        ADD_FAILURE() << "accepted";
      } catch (const rt::Error& e) {
        EXPECT_NE(dynamic_cast<const rt::ArgumentError*>(&e), nullptr) << e.what();
        EXPECT_STREQ(e.what(), "AMF3: dictionaries keyed by objects are not supported.");
      }
    }
    EXPECT_EQ(in.position, 0u);
  }
}

// The amf3_reader fuzz target's check (Amf3Promise.hpp): whatever check() lets
// through, read() builds, and whatever reads writes again and reads back the
// same, plainly and as a record. Tried on the fuzz seeds (its findings among
// them), and the short ones also cut short everywhere and with each byte in turn
// made every marker (so every key, member and header is read as every other kind).
TEST(Amf3, TheFuzzTargetsCheckHoldsOnItsSeeds) {
  const std::filesystem::path seeds =
      (std::filesystem::path(CRISPORA_TEST_DATA_DIR) / "../../fuzz/corpus/amf3_reader").lexically_normal();
  std::size_t tried = 0;
  for (const auto& f : std::filesystem::directory_iterator(seeds)) {
    const Bytes seed = rt::readWholeFile(f.path(), 1 << 20);
    SCOPED_TRACE(f.path().filename().string());
    EXPECT_EQ(amf3_promise::broken(seed), "");
    if (seed.size() > 256) continue;  // the long ones are there for the limits; changing them is slow
    for (std::size_t i = 0; i < seed.size(); ++i) {
      EXPECT_EQ(amf3_promise::broken(Bytes(seed.begin(), seed.begin() + static_cast<std::ptrdiff_t>(i))), "")
          << "cut at " << i;
      Bytes changed = seed;
      for (std::uint8_t m = 0; m <= 0x11; ++m) {
        changed[i] = m;
        EXPECT_EQ(amf3_promise::broken(changed), "") << "byte " << i << " made " << int{m};
        ++tried;
      }
    }
  }
  EXPECT_GT(tried, 3000u);  // the seeds were found
}

TEST(Amf3, EveryCutOfAValidRecordIsRefused) {
  rt::Value rec = rt::Value::newObject();
  rec["name"] = "Al";
  rec["list"] = rt::Value::newArray({1, 2.5, "name", rt::Value::newObject()});
  rec["when"] = rt::Date{5};
  Bytes full = rt::amf3Encode(rec);
  for (std::size_t n = 0; n < full.size(); ++n)
    EXPECT_THROW(decode(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n))), rt::EOFError) << n;
}

TEST(Amf3, SharedListsCountTheirFullDepthWhereverReferenced) {
  // [X, [X]] with X = [[[]]]: X fits at depth 1 but not at depth 2 when the limit is 4.
  rt::Value x = rt::Value::newArray({rt::Value::newArray({rt::Value::newArray()})});
  rt::Value tree = rt::Value::newArray({x, rt::Value::newArray({x})});
  rt::Amf3Writer::Limits w;
  w.maxDepth = 4;
  EXPECT_THROW(rt::amf3Encode(tree, w), rt::ArgumentError);
  rt::Amf3Reader::Limits r;
  r.maxDepth = 4;
  Bytes bytes = rt::amf3Encode(tree);
  EXPECT_THROW(decode(bytes, r), rt::ArgumentError);
  r.maxDepth = 5;
  EXPECT_NO_THROW(decode(bytes, r));
}

void append(Bytes& to, const Bytes& more) { to.insert(to.end(), more.begin(), more.end()); }

// n records, each the only member ("a") of the one around it.
Bytes nestedRecords(int n) {
  Bytes b;
  for (int i = 0; i < n; ++i) {
    // The first brings the anonymous traits and the name; the others refer to them.
    append(b, i == 0 ? Bytes{0x0A, 0x0B, 0x01} : Bytes{0x0A, 0x01});
    if (i < n - 1) append(b, i == 0 ? Bytes{0x03, 'a'} : Bytes{0x00});
  }
  b.insert(b.end(), static_cast<std::size_t>(n), 0x01);  // each record's end
  return b;
}

// n dictionaries, each the only entry ("k") of the one around it.
Bytes nestedDictionaries(int n) {
  Bytes b;
  for (int i = 0; i < n - 1; ++i)
    append(b, i == 0 ? Bytes{0x11, 0x03, 0x00, 0x06, 0x03, 'k'} : Bytes{0x11, 0x03, 0x00, 0x06, 0x00});
  append(b, {0x11, 0x01, 0x00});
  return b;
}

// n vectors of objects, each the only element of the one around it.
Bytes nestedVectors(int n) {
  Bytes b;
  for (int i = 0; i < n - 1; ++i) append(b, {0x10, 0x03, 0x00, 0x01});
  append(b, {0x10, 0x01, 0x00, 0x01});
  return b;
}

// [X, [[...[X]...]]], n lists tall: X is 50 lists tall, and its second place is
// a reference under `marker` (any marker may refer to any value) inside the
// lists it takes to reach n.
Bytes deepByReference(int n, std::uint8_t marker) {
  constexpr int kHigh = 50;
  Bytes b = {0x09, 0x05, 0x01};
  append(b, nestedLists(kHigh));  // object 1
  for (int i = 0; i < n - 1 - kHigh; ++i) append(b, {0x09, 0x03, 0x01});
  append(b, {marker, 0x02});
  return b;
}

void expectTooDeep(const std::function<void()>& f, int limit = rt::amf3::kMaxDepth) {
  try {
    f();
    ADD_FAILURE() << "accepted";
  } catch (const rt::ArgumentError& e) {
    EXPECT_EQ(std::string(e.what()), "AMF3: values nested deeper than " + std::to_string(limit) + " levels.");
  }
}

// One nesting rule for the reader and the writer, whatever the kind of
// container and however a value is reached: a value exactly at the limit reads,
// writes and reads back the same; one level more the reader refuses, and so
// does the writer, given the value at the limit inside one more list.
TEST(Amf3, ReaderAndWriterShareOneNestingLimit) {
  const struct {
    const char* what;
    std::function<Bytes(int)> nested;
  } shapes[] = {
      {"lists", nestedLists},
      {"records", nestedRecords},
      {"dictionaries", nestedDictionaries},
      {"vectors of objects", nestedVectors},
      {"a list referred to under a list marker", [](int n) { return deepByReference(n, 0x09); }},
      {"a list referred to under a record marker", [](int n) { return deepByReference(n, 0x0A); }},
      {"a list referred to under a date marker", [](int n) { return deepByReference(n, 0x08); }},
      {"a list referred to under a byte array marker", [](int n) { return deepByReference(n, 0x0C); }},
      {"a list referred to under a dictionary marker", [](int n) { return deepByReference(n, 0x11); }},
  };
  for (const auto& shape : shapes) {
    SCOPED_TRACE(shape.what);
    rt::Value atLimit;
    ASSERT_NO_THROW(atLimit = decode(shape.nested(rt::amf3::kMaxDepth)));
    Bytes written;
    ASSERT_NO_THROW(written = rt::amf3Encode(atLimit));
    rt::Value back;
    ASSERT_NO_THROW(back = decode(written));
    EXPECT_TRUE(sameTree(back, atLimit));
    EXPECT_EQ(rt::amf3Encode(back), written);

    expectTooDeep([&] { decode(shape.nested(rt::amf3::kMaxDepth + 1)); });
    expectTooDeep([&] { rt::amf3Encode(rt::Value::newArray({atLimit})); });
  }
}

// A record of the members given, in order, each name inline; the record is object 0.
Bytes recordOf(const std::vector<std::pair<std::string, Bytes>>& members) {
  Bytes b = {0x0A, 0x0B, 0x01};
  for (const auto& [name, value] : members) {
    b.push_back(static_cast<std::uint8_t>(name.size() << 1 | 1));
    b.insert(b.end(), name.begin(), name.end());
    append(b, value);
  }
  b.push_back(0x01);
  return b;
}

// A saved record keeps what it can: a member nested past the limit is dropped
// and named, as deep as twice the limit; deeper, the whole record is refused, as
// a plain read refuses anything past the limit. What a record read keeps writes
// and reads back plainly.
TEST(Amf3, ARecordReadDropsJustTheMembersNestedPastTheLimit) {
  constexpr int kMax = rt::amf3::kMaxDepth;
  const Bytes one = {0x04, 0x01};
  // Object 1 is the first member's outermost list when that member is lists.
  const auto ref = [](std::uint8_t object) { return Bytes{0x09, static_cast<std::uint8_t>(object << 1)}; };
  const struct {
    const char* what;
    Bytes record;
    std::vector<std::string> kept, dropped;
    bool fits = false;  // its bytes nest no deeper than the limit
  } rows[] = {
      {"a member at the limit", recordOf({{"deep", nestedLists(kMax - 1)}, {"day", one}}), {"deep", "day"}, {}, true},
      {"a member one level past it", recordOf({{"deep", nestedLists(kMax)}, {"day", one}}), {"day"}, {"deep"}},
      {"a member of records past it", recordOf({{"day", one}, {"deep", nestedRecords(kMax)}}), {"day"}, {"deep"}},
      {"a member as deep as a record read goes",
       recordOf({{"deep", nestedLists(rt::amf3::kMaxDroppedDepth - 1)}, {"day", one}}), {"day"}, {"deep"}},
      {"two members past it", recordOf({{"b", nestedLists(kMax)}, {"day", one}, {"a", nestedLists(kMax + 3)}}),
       {"day"}, {"b", "a"}},
      // The dropped member's lists are objects 1 to 64: object 55 is 10 lists tall.
      {"a member that shares a shallow part of a dropped one",
       recordOf({{"deep", nestedLists(kMax)}, {"part", ref(55)}}), {"part"}, {"deep"}},
      {"a member that shares a dropped one", recordOf({{"deep", nestedLists(kMax)}, {"again", ref(1)}}), {},
       {"deep", "again"}},
      {"a member that shares one under a shallow list",
       recordOf({{"ok", nestedLists(kMax - 2)}, {"again", [&] {
                   Bytes b = {0x09, 0x03, 0x01};
                   append(b, ref(1));
                   return b;
                 }()}}),
       {"ok", "again"}, {}, true},
      {"a member later given a value that fits", recordOf({{"a", nestedLists(kMax)}, {"a", one}}), {"a"}, {}},
      {"a member later given a value too deep", recordOf({{"a", one}, {"a", nestedLists(kMax)}}), {}, {"a"}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    rt::ByteArray in(row.record);
    std::vector<std::string> dropped = {"left from before"};
    rt::Value v;
    ASSERT_NO_THROW(v = rt::Amf3Reader(in).readRecord(dropped));
    EXPECT_EQ(in.bytesAvailable(), 0u);
    EXPECT_EQ(dropped, row.dropped);
    std::vector<std::string> kept;
    for (const auto& [name, value] : v.object().members()) kept.push_back(name);
    EXPECT_EQ(kept, row.kept);
    rt::Value back;
    ASSERT_NO_THROW(back = decode(rt::amf3Encode(v)));
    EXPECT_TRUE(sameTree(back, v));
    // A plain read keeps or refuses the whole value, by its bytes.
    if (row.fits) EXPECT_NO_THROW(decode(row.record));
    else expectTooDeep([&] { decode(row.record); });
  }

  // Past the depth a record read goes, the whole record is refused and nothing is named.
  const Bytes tooDeep = recordOf({{"deep", nestedLists(rt::amf3::kMaxDroppedDepth)}, {"day", one}});
  rt::ByteArray in(tooDeep);
  std::vector<std::string> dropped = {"left from before"};
  expectTooDeep([&] { rt::Amf3Reader(in).readRecord(dropped); }, rt::amf3::kMaxDroppedDepth);
  EXPECT_EQ(dropped, std::vector<std::string>{"left from before"});
  EXPECT_EQ(in.position, 0u);
  // A record read drops only a record's members: any other value nested too deep is refused.
  rt::ByteArray list(nestedLists(kMax + 1));
  expectTooDeep([&] { rt::Amf3Reader(list).readRecord(dropped); });
}

// A list holding the list below it twice, 60 times over, takes a few hundred
// bytes and stands for 2^60 lists: whatever walks it (a copy, its text) would
// never end. Shared values count as often as they are reached.
TEST(Amf3, SharedListsCountTheirValuesWhereverReferenced) {
  const auto repeated = [](int times) {
    rt::Value list = rt::Value::newArray({1});
    for (int i = 0; i < times; ++i) list = rt::Value::newArray({list, list});
    return rt::amf3Encode(list);
  };
  EXPECT_LT(repeated(60).size(), 400u);
  EXPECT_THROW(decode(repeated(60)), rt::ArgumentError);
  const rt::Value fits = decode(repeated(10));
  EXPECT_EQ(fits.deepCopy().toText(), fits.toText());
  EXPECT_EQ(fits.toText().size(), 2u * 1024 - 1);
}

// A MiB of text and 200 references to it make a backup of a few KiB that stands
// for 200 MiB, past the text limit. Refusing it costs about what reading its
// bytes does, not the copies the references would make up to the limit; and it
// is refused as it always was. (A byte array referenced is shared, never copied,
// so it never cost more.)
TEST(Amf3, RefusingWhatReferencesRepeatPastTheLimitCostsAboutItsBytes) {
  const Bytes text = [] {
    Bytes t = rt::amf3Encode(std::string(std::size_t{1} << 20, 'x'));
    t.erase(t.begin());  // its marker: the length and the bytes are left
    return t;
  }();
  const auto cat = [](std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
  };
  // The first value, then what refers to it: the text is string 0, the traits
  // traits 0, and the first value object 1 (the list around them all is object 0).
  struct Case {
    const char* what;
    Bytes first, again;
  } cases[] = {
      {"a text", cat({{0x06}, text}), {0x06, 0x00}},
      // An object with inline dynamic traits, no class name: {text: 1}; then traits 0 and string 0.
      {"a member's name", cat({{0x0A, 0x0B, 0x01}, text, {0x04, 0x01, 0x01}}), {0x0A, 0x01, 0x00, 0x04, 0x01, 0x01}},
      // An object whose inline traits name one sealed member, the text: 1; then traits 0.
      {"a sealed member's name", cat({{0x0A, 0x13, 0x01}, text, {0x04, 0x01}}), {0x0A, 0x01, 0x04, 0x01}},
      // A dictionary of one entry, text: 1; then new ones keyed by string 0.
      {"a dictionary's key", cat({{0x11, 0x03, 0x00, 0x06}, text, {0x04, 0x01}}),
       {0x11, 0x03, 0x00, 0x06, 0x00, 0x04, 0x01}},
      // A list whose named part is text: 1; then new ones named by string 0.
      {"a list's member name", cat({{0x09, 0x01}, text, {0x04, 0x01, 0x01}}), {0x09, 0x01, 0x00, 0x04, 0x01, 0x01}},
      {"a list holding the text", cat({{0x09, 0x03, 0x01, 0x06}, text}), {0x09, 0x02}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Bytes file = cat({{0x09, 0x83, 0x13, 0x01}, c.first});  // a list of 201
    for (int i = 0; i < 200; ++i) file.insert(file.end(), c.again.begin(), c.again.end());
    rt::ByteArray in(file);
    testing_support::AllocationMeter meter;
    try {
      rt::Amf3Reader(in).read();
      ADD_FAILURE() << "read";
    } catch (const rt::ArgumentError& e) {
      EXPECT_STREQ(e.what(), "AMF3: more text than 67108864 bytes.");
    }
    // The text read once, as the whole file is checked before any of it is built, and the tables.
    EXPECT_LT(meter.bytes(), file.size() + (64 << 10));
  }
}

TEST(Amf3, WriterRefusesWhatCouldNotBeReadBack) {
  rt::Value cyclic = rt::Value::newObject();
  cyclic["self"] = cyclic;
  rt::Value deep = rt::Value::newArray();
  for (int i = 0; i < 64; ++i) deep = rt::Value::newArray({deep});
  rt::ByteArray out;
  out.writeByte(7);
  EXPECT_THROW(out.writeObject(cyclic), rt::ArgumentError);
  EXPECT_THROW(out.writeObject(deep), rt::ArgumentError);
  EXPECT_EQ(out.bytes, Bytes{7});  // nothing half-written
  cyclic.object().clear();         // break the cycle so the test does not leak
}

}  // namespace

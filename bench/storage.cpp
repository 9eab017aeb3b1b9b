// Storing a save slot: AMF3 encoding and decoding of a full profile record, the
// atomic flush to disk, and the compressed backup file.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/core/Value.hpp"
#include "rt/net/SharedObject.hpp"
#include "rt/utils/Amf3Reader.hpp"
#include "rt/utils/Amf3Writer.hpp"
#include "rt/utils/ByteArray.hpp"

namespace {

// Each element is its index modulo mod, so mod must not be zero and the list repeats only when n
// exceeds it: numbers(90, 6) cycles 0 to 5 fifteen times, while numbers(90, 250) simply counts
// from 0 to 89.
rt::Value numbers(int n, int mod) {
  rt::Value a = rt::Value::newArray();
  for (int i = 0; i < n; ++i) a.array().push_back(i % mod);
  return a;
}

// Every element is a different text, such as clothing_0 to clothing_119, so an encoder that shares
// repeated strings can't shorten the list by reference.
rt::Value tags(const char* prefix, int n) {
  rt::Value a = rt::Value::newArray();
  for (int i = 0; i < n; ++i) a.array().push_back(std::string(prefix) + std::to_string(i));
  return a;
}

// Builds 32 members: five fixed ones, then three for each of the nine parts, for example hat,
// hatColor1 and hatColor2.
rt::Value look(const char* hair) {
  rt::Value w = rt::Value::newObject();
  const char* parts[] = {"shirt", "pants", "shoes", "hat", "acca", "accb", "accc", "accd", "jacket"};
  w["gender"] = "male";
  w["hair"] = hair;
  w["skinColor"] = 0xF4C9A0;
  w["hairColor"] = 0x4A2A10;
  w["eyeColor"] = 0x3366AA;
  for (const char* p : parts) {
    w[p] = std::string(p) + "_basic";
    w[std::string(p) + "Color1"] = 0xCC3300;
    w[std::string(p) + "Color2"] = 0x00CC33;
  }
  return w;
}

// A late-game slot: 90 customers in five lists, a furnished lobby, a full
// wardrobe, badges, and the flags and counters around them (about 60 keys).
rt::Value saveRecord() {
  rt::Value r = rt::Value::newObject();
  r["playername"] = "Vovez";
  r["rank"] = 48;
  r["day"] = 212;
  r["score"] = 1843210;
  r["tips"] = 2345678;
  r["tickets"] = 340;
  r["allmoney"] = 9876543;
  r["alltickets"] = 1200;
  r["character"] = "davo";
  r["continuedgame"] = true;
  for (const char* f : {"visitedshop", "visitedbadges", "shownparade", "clicktwitter", "clickfacebook", "hasnewfurni",
                        "didcreatewaiter", "hasnewclothing", "visitedlobby", "placedfurni"})
    r[f] = false;
  r["floatsparade"] = 17;
  r["lastmonth"] = 7;
  r["numnapkins"] = 25;
  r["hasnewclothingtypes"] = rt::Value::newArray({"shirt", "shoes", "pants"});
  r["workerdata"] = look("hair_vovez");
  r["waiterdata"] = look("hair_ponytailM");
  r["waiter"] = "custom";
  r["waitername"] = "Marrow";
  r["unlocked"] = numbers(90, 2);
  r["stars"] = numbers(90, 6);
  r["seals"] = numbers(90, 4);
  r["visits"] = numbers(90, 250);
  r["first"] = numbers(90, 212);
  r["toppings"] = numbers(40, 2);
  r["toppingsrevealed"] = numbers(40, 2);
  // A list of mixed types: 14 numbers followed by the texts upgrade0 to upgrade5, 20 elements in
  // all.
  rt::Value bonuses = numbers(14, 2);
  for (int i = 0; i < 6; ++i) bonuses.array().push_back("upgrade" + std::to_string(i));
  r["bonuses"] = bonuses;
  r["ribbon"] = 205;
  rt::Value inventory = rt::Value::newArray();
  rt::Value lobby = rt::Value::newArray();
  for (int i = 0; i < 40; ++i) {
    std::string tag = "furni" + std::to_string(i);
    // For i = 7 the inventory row is furni7, 1, 1, 0.7, 21 and the lobby row furni7, 317, 449. The
    // first 25 tags therefore occur in both lists, giving the encoder repeated text.
    inventory.array().push_back(rt::Value::newArray({tag, i % 3, 1, 0.5 + (i % 5) * 0.1, i * 3}));
    if (i < 25) lobby.array().push_back(rt::Value::newArray({tag, 100 + i * 31, 400 + i * 7}));
  }
  r["inventory"] = inventory;
  r["lobby"] = lobby;
  r["wallpaper"] = 12;
  r["flooring"] = 9;
  r["lobbytrim"] = 0xBF0000;
  r["lobbytop"] = 0x00FF2D;
  r["clothinginventory"] = tags("clothing_", 120);
  r["medalsEarned"] = numbers(60, 2);
  r["medalProgress"] = numbers(60, 1000);
  r["minigamesPlayed"] = numbers(7, 50);
  r["minigamePrizes"] = numbers(7, 20);
  r["version"] = "1.0";
  r["trainingflags"] = tags("trained_", 21);
  r["gameSKU"] = "tulloscrisporahd";
  return r;
}

void BM_EncodeSaveRecord(benchmark::State& state) {
  rt::Value rec = saveRecord();
  std::size_t size = 0;
  for (auto _ : state) {
    auto bytes = rt::amf3Encode(rec);
    size = bytes.size();
    benchmark::DoNotOptimize(bytes.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_EncodeSaveRecord);

void BM_DecodeSaveRecord(benchmark::State& state) {
  // Encoding happens once, before the loop, so that only decoding is timed.
  rt::ByteArray in(rt::amf3Encode(saveRecord()));
  for (auto _ : state) {
    // Reading moves the position forward; without this rewind the second pass would start where
    // the first one ended.
    in.position = 0;
    rt::Value v = rt::Amf3Reader(in).read();
    benchmark::DoNotOptimize(v);
  }
}
BENCHMARK(BM_DecodeSaveRecord);

void BM_BackupWriteAndRestore(benchmark::State& state) {
  rt::Value rec = saveRecord();
  std::size_t size = 0;
  for (auto _ : state) {
    rt::ByteArray file;
    file.writeObject(rec);
    file.compress();
    // Taken between compress and uncompress, because only here is the length that of the
    // compressed file.
    size = file.length();
    file.uncompress();
    rt::Value v = file.readObject();
    benchmark::DoNotOptimize(v);
  }
  state.counters["file bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_BackupWriteAndRestore);

// A backup of about a KiB holding a list of 201 records, each with one member
// named by the same MiB of text: refused for passing the text limit, at about
// the cost of inflating it.
void BM_RefuseTextRepeatedByReference(benchmark::State& state) {
  // The two bytes after the array marker hold 3 * 128 + 19 = 403, which is 201 * 2 + 1: the count
  // shifted left, with the low bit marking an inline array. Changing the number of records means
  // changing these bytes and the loop below together.
  std::vector<std::uint8_t> list = {0x09, 0x83, 0x13, 0x01, 0x0A, 0x0B, 0x01};  // 201 elements; a record
  const std::vector<std::uint8_t> text = rt::amf3Encode(std::string(std::size_t{1} << 20, 'x'));
  list.insert(list.end(), text.begin() + 1, text.end());  // the name, without the string marker
  list.insert(list.end(), {0x04, 0x01, 0x01});            // = 1, end of the record
  // Six bytes per record point back to the name sent in the first one, so 1,200 bytes stand for
  // another 200 MiB of names once expanded.
  for (int i = 0; i < 200; ++i) list.insert(list.end(), {0x0A, 0x01, 0x00, 0x04, 0x01, 0x01});  // traits 0, string 0
  const std::vector<std::uint8_t> file = rt::zlibCompress(list);
  for (auto _ : state) {
    rt::ByteArray in(file);
    // Inflating stays inside the timed loop, so the result covers both it and the refusal.
    in.uncompress();
    try {
      in.readObject();
      // Reached only if readObject returns normally. The expected path is the ArgumentError caught
      // below; an exception of an unrelated type would escape the benchmark.
      state.SkipWithError("the backup was read");
      return;
    } catch (const rt::ArgumentError&) {
    }
  }
  state.counters["file bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_RefuseTextRepeatedByReference)->Unit(benchmark::kMillisecond);

// Encode, write a temporary file, fsync, rename, fsync the folder.
void BM_AtomicFlush(benchmark::State& state) {
  std::string dir = (std::filesystem::temp_directory_path() / "crispora-bench-XXXXXX").string();
  // mkdtemp replaces the trailing X characters in place, so it needs the string's own writable
  // buffer, and dir holds the real folder name afterwards.
  if (!mkdtemp(dir.data())) {
    state.SkipWithError("mkdtemp failed");
    return;
  }
  {
    // The inner block ends the lives of the registry and the shared object before the folder
    // beneath them is removed.
    rt::SharedObjectRegistry reg(std::make_shared<rt::FileStore>(dir));
    auto so = reg.getLocal("tulloscrisporahd1", "/");
    rt::Value rec = saveRecord();
    // Members are copied in once, outside the timing; each iteration then flushes the same data.
    for (const auto& [k, v] : rec.object()) so->data()[k] = v;
    for (auto _ : state) so->flush(15360);
  }
  std::filesystem::remove_all(dir);
}
// Waiting for fsync uses little CPU time, so wall-clock time is what has to be measured here.
BENCHMARK(BM_AtomicFlush)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

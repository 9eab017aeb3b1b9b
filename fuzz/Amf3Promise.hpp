#pragma once
// What the AMF3 reader promises, whatever bytes it is given: they end in a
// value or an rt::Error, never a crash; what check() lets through, read()
// builds (and likewise checkRecord() and readRecord()); whatever reads writes
// again, and the written form reads back to the same bytes with nothing dropped
// (a save that loads must also save). A value read plainly reads the same as a
// record, dropping nothing. The amf3_reader fuzz target checks it on every
// input, the AMF3 tests on the target's seeds.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/core/Value.hpp"
#include "rt/utils/Amf3Reader.hpp"
#include "rt/utils/Amf3Writer.hpp"
#include "rt/utils/ByteArray.hpp"

namespace amf3_promise {

// The bytes of what one shape of read made of the input, written again; nothing
// when the input was refused. `broken` says what failed the promise.
inline std::optional<std::vector<std::uint8_t>> readAndWrite(std::span<const std::uint8_t> bytes, bool asRecord,
                                                             std::string& broken) {
  const std::string as = asRecord ? "as a record" : "as a value";
  rt::ByteArray in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  bool checked = true;
  try {
    if (asRecord) rt::Amf3Reader(in).checkRecord();
    else rt::Amf3Reader(in).check();
  } catch (const rt::Error&) {
    checked = false;
  }
  rt::Value v;
  std::vector<std::string> dropped;
  try {
    v = asRecord ? rt::Amf3Reader(in).readRecord(dropped) : rt::Amf3Reader(in).read();
  } catch (const rt::Error& e) {
    if (checked) broken = "the read " + as + " failed where its check passed: " + e.what();
    return std::nullopt;
  }
  if (!checked) {
    broken = "the read " + as + " built what its check refused";
    return std::nullopt;
  }
  if (in.position > bytes.size()) {
    broken = "the read " + as + " went past the end";
    return std::nullopt;
  }
  std::vector<std::uint8_t> once;
  try {
    once = rt::amf3Encode(v);
  } catch (const rt::Error& e) {
    broken = "what was read " + as + " does not write: " + e.what();
    return std::nullopt;
  }
  rt::ByteArray again(once);
  try {
    std::vector<std::string> droppedAgain;
    const rt::Value back = rt::Amf3Reader(again).readRecord(droppedAgain);
    if (!droppedAgain.empty())
      broken = "what was read " + as + " and written drops \"" + droppedAgain[0] + "\" when read";
    else if (again.bytesAvailable() != 0 || rt::amf3Encode(back) != once)
      broken = "what was read " + as + " and written does not read back to the same bytes";
  } catch (const rt::Error& e) {
    broken = "what was read " + as + " and written does not read back: " + e.what();
  }
  return once;
}

// "" when the bytes keep the promise, else what broke.
inline std::string broken(std::span<const std::uint8_t> bytes) {
  std::string what;
  const auto plain = readAndWrite(bytes, false, what);
  if (!what.empty()) return what;
  const auto record = readAndWrite(bytes, true, what);
  if (!what.empty()) return what;
  if (plain && plain != record) return "a value read plainly reads otherwise as a record";
  return {};
}

}  // namespace amf3_promise

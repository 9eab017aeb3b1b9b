#pragma once
// What the AMF3 reader promises, whatever bytes it is given: they end in a
// value or an rt::Error, never a crash; what check() lets through, read()
// builds; whatever reads writes again, and the written form reads back to the
// same bytes (a save that loads must also save). The amf3_reader fuzz target
// checks it on every input, the AMF3 tests on the target's seeds.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/core/Value.hpp"
#include "rt/utils/Amf3Reader.hpp"
#include "rt/utils/Amf3Writer.hpp"
#include "rt/utils/ByteArray.hpp"

namespace amf3_promise {

// "" when the bytes keep the promise, else what broke.
inline std::string broken(std::span<const std::uint8_t> bytes) {
  rt::ByteArray in(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  bool checked = true;
  try {
    rt::Amf3Reader(in).check();
  } catch (const rt::Error&) {
    checked = false;
  }
  rt::Value v;
  try {
    v = rt::Amf3Reader(in).read();
  } catch (const rt::Error& e) {
    if (checked) return std::string("the read failed where its check passed: ") + e.what();
    return {};
  }
  if (!checked) return "the read built what its check refused";
  if (in.position > bytes.size()) return "the read went past the end";
  std::vector<std::uint8_t> once;
  try {
    once = rt::amf3Encode(v);
  } catch (const rt::Error& e) {
    return std::string("what was read does not write: ") + e.what();
  }
  rt::ByteArray again(once);
  try {
    const rt::Value back = rt::Amf3Reader(again).read();
    if (again.bytesAvailable() != 0 || rt::amf3Encode(back) != once)
      return "what was read and written does not read back to the same bytes";
  } catch (const rt::Error& e) {
    return std::string("what was read and written does not read back: ") + e.what();
  }
  return {};
}

}  // namespace amf3_promise

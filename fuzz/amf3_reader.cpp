// Reads one AMF3 value from arbitrary bytes. Anything must end in a value or an
// rt::Error, and a value that check() lets through must build; what was read
// must write again, and the written form must read back to the same bytes (a
// save that loads must also save).
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Value.hpp"
#include "rt/utils/Amf3Reader.hpp"
#include "rt/utils/Amf3Writer.hpp"
#include "rt/utils/ByteArray.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::log::setStderrFallback(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rt::ByteArray in(std::vector<std::uint8_t>(data, data + size));
  bool checked = true;
  try {
    rt::Amf3Reader(in).check();
  } catch (const rt::Error&) {
    checked = false;
  }
  rt::Value v;
  try {
    v = rt::Amf3Reader(in).read();
  } catch (const rt::Error&) {
    if (checked) std::abort();  // the passes disagree
    return 0;
  }
  if (in.position > size) std::abort();
  std::vector<std::uint8_t> once = rt::amf3Encode(v);  // must not throw
  rt::ByteArray again(once);
  rt::Value back = rt::Amf3Reader(again).read();  // must not throw
  if (again.bytesAvailable() != 0 || rt::amf3Encode(back) != once) std::abort();
  return 0;
}

// A backup file from outside: one zlib stream holding one AMF3 value, read as
// the game reads a backup's record (dropping keys nested too deep to save).
// Anything must end in a value or an rt::Error, within the 64 MiB inflate cap.
//
// The mutator also works on the inflated AMF3 (InflatedMutator.hpp).
#include <cstdint>
#include <string>
#include <vector>

#include "InflatedMutator.hpp"
#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Value.hpp"
#include "rt/utils/Amf3Reader.hpp"
#include "rt/utils/ByteArray.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::log::setStderrFallback(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rt::ByteArray file(std::vector<std::uint8_t>(data, data + size));
  try {
    file.uncompress("zlib");
    std::vector<std::string> tooDeep;
    rt::Value record = rt::Amf3Reader(file).readRecord(tooDeep);
    (void)record;
  } catch (const rt::Error&) {
  }
  return 0;
}

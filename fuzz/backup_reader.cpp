// A backup file from outside: one zlib stream holding one AMF3 value. Anything
// must end in a value or an rt::Error, within the 64 MiB inflate cap.
//
// Random changes to compressed bytes nearly always break the stream's checksum,
// so the mutator also works on the inflated AMF3 and deflates the result: half
// of the inputs exercise the reader behind a valid stream, half the inflater.
#include <cstdint>
#include <cstring>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/core/Log.hpp"
#include "rt/core/Value.hpp"
#include "rt/utils/ByteArray.hpp"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::log::setStderrFallback(false);
  return 0;
}

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                                               unsigned int seed) {
  if (seed % 2 == 0) {
    try {
      std::vector<std::uint8_t> inner = rt::zlibUncompress({data, size}, maxSize);
      std::size_t innerSize = inner.size();
      inner.resize(maxSize);
      innerSize = LLVMFuzzerMutate(inner.data(), innerSize, maxSize);
      inner.resize(innerSize);
      std::vector<std::uint8_t> packed = rt::zlibCompress(inner);
      if (packed.size() <= maxSize) {
        std::memcpy(data, packed.data(), packed.size());
        return packed.size();
      }
    } catch (const rt::Error&) {
    }
  }
  return LLVMFuzzerMutate(data, size, maxSize);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  rt::ByteArray file(std::vector<std::uint8_t>(data, data + size));
  try {
    file.uncompress("zlib");
    rt::Value record = file.readObject();
    (void)record;
  } catch (const rt::Error&) {
  }
  return 0;
}

// Reads one AMF3 value from arbitrary bytes, plainly and as a saved record, and
// checks the reader's promise (Amf3Promise.hpp): anything ends in a value or an
// rt::Error, the check passes agree with the builds, and whatever reads writes
// again and reads back to the same bytes (a save that loads must also save).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string>

#include "Amf3Promise.hpp"
#include "rt/core/Log.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  rt::log::setStderrFallback(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string broken = amf3_promise::broken(std::span<const std::uint8_t>(data, size));
  if (!broken.empty()) {
    std::fprintf(stderr, "AMF3 reader: %s\n", broken.c_str());
    std::abort();
  }
  return 0;
}

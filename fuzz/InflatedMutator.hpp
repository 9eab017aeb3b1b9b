#pragma once
// A mutator for inputs that are one zlib stream. Random changes to compressed
// bytes nearly always break the stream's checksum, so half of the mutations work
// on the inflated bytes and deflate the result: half of the inputs exercise the
// code behind a valid stream, half the inflater. Include it in one target file.
#include <cstdint>
#include <cstring>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/utils/ByteArray.hpp"

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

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

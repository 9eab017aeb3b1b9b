#pragma once
// A growable byte buffer with a read/write position.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rt {

class ByteArray {
 public:
  std::vector<std::uint8_t> bytes;
  std::size_t position = 0;
  std::size_t length() const { return bytes.size(); }
};

}  // namespace rt

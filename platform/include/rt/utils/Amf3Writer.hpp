#pragma once
// Writes one value in AMF3, the runtime's object serialisation. Objects become
// anonymous dynamic objects (0x0A, traits 0x0B, class name 0x01, the members in
// insertion order, closing 0x01); strings, objects and traits are written once
// and referenced after that. A number that is integral and inside the 29-bit
// range gets the int marker, anything else (-0 included) a double.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rt/utils/Amf3Nesting.hpp"
#include "rt/utils/ByteArray.hpp"

namespace rt {

class Value;

class Amf3Writer {
 public:
  // What is written must be readable again, so the writer keeps the reader's
  // nesting limit, counted alike (Amf3Nesting.hpp), and refuses cycles (a list
  // that contains itself).
  struct Limits {
    int maxDepth = amf3::kMaxDepth;
  };

  explicit Amf3Writer(ByteArray& out) : Amf3Writer(out, Limits{}) {}
  Amf3Writer(ByteArray& out, Limits limits) : out_(out), limits_(limits) {}
  // Writes at out.position. ArgumentError (and nothing written) on a cycle, on
  // nesting deeper than maxDepth or on a length AMF3 cannot carry.
  void write(const Value& v);

 private:
  ByteArray& out_;
  Limits limits_;
};

// The encoding of v as a fresh buffer (what write() would add).
std::vector<std::uint8_t> amf3Encode(const Value& v, Amf3Writer::Limits limits = {});

}  // namespace rt

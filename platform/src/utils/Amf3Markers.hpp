#pragma once
// AMF3 markers and ranges shared by the reader and the writer.
#include <cstdint>
#include <string>

#include "rt/utils/Amf3Nesting.hpp"

namespace rt::amf3 {

enum Marker : std::uint8_t {
  kUndefined = 0x00,
  kNull = 0x01,
  kFalse = 0x02,
  kTrue = 0x03,
  kInteger = 0x04,
  kDouble = 0x05,
  kString = 0x06,
  kXmlDocument = 0x07,
  kDate = 0x08,
  kArray = 0x09,
  kObject = 0x0A,
  kXml = 0x0B,
  kByteArray = 0x0C,
  kVectorInt = 0x0D,
  kVectorUint = 0x0E,
  kVectorDouble = 0x0F,
  kVectorObject = 0x10,
  kDictionary = 0x11,
};

inline constexpr std::uint32_t kU29Mask = 0x1FFFFFFF;
inline constexpr std::uint32_t kMaxU28 = 0x0FFFFFFF;  // largest length or index next to a flag bit
inline constexpr double kIntMin = -268435456.0;       // -2^28
inline constexpr double kIntMax = 268435455.0;        // 2^28 - 1

// Why a value is refused, by the reader and the writer alike.
inline std::string nestedTooDeep(int maxDepth) {
  return "values nested deeper than " + std::to_string(maxDepth) + " levels.";
}

}  // namespace rt::amf3

/*
 * Keeps a growable byte buffer with one cursor, position, shared by reads and writes, and stores
 * numbers in big-endian order. Typed writes end in put, which overwrites or grows the buffer at
 * the cursor; typed reads go through take, which throws EOFError before the cursor moves. Text
 * read back passes through sanitizeUtf8, so callers get valid UTF-8. compress and uncompress
 * replace the whole content and leave the cursor at its end and its start respectively.
 */
#include "rt/utils/ByteArray.hpp"

#include <zlib.h>

#include <bit>
#include <cstring>
#include <limits>

#include "rt/core/Errors.hpp"
#include "rt/core/Value.hpp"
#include "rt/utils/Amf3Reader.hpp"
#include "rt/utils/Amf3Writer.hpp"

namespace rt {

namespace {

[[noreturn]] void throwEof() { throw EOFError(2030, "End of file was encountered."); }

// Shifts rather than a memory copy, so the result does not depend on the machine's byte order: a
// 16-bit 0x1234 is shifted by 8, then 0, and goes out as 12 34.
template <class U>
void putBig(ByteArray& b, U v) {
  std::uint8_t out[sizeof(U)];
  for (std::size_t i = 0; i < sizeof(U); ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * (sizeof(U) - 1 - i)));
  b.writeBytes(std::span<const std::uint8_t>(out, sizeof(U)));
}

// The inverse of putBig. It checks no bounds: p must have sizeof(U) readable bytes, which take
// ensures.
template <class U>
U getBig(const std::uint8_t* p) {
  U v = 0;
  for (std::size_t i = 0; i < sizeof(U); ++i) v = static_cast<U>((v << 8) | p[i]);
  return v;
}

// Length of the valid UTF-8 sequence at s[i], or 0 when it is not one.
std::size_t validSequence(std::string_view s, std::size_t i) {
  auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = at(i);
  if (c < 0x80) return 1;
  std::size_t n;
  // The range allowed for the second byte only; some lead bytes narrow it below. Later bytes may
  // be anything from 80 to BF.
  unsigned char lo = 0x80, hi = 0xBF;
  // C0 and C1 could only begin overlong forms of ASCII, so they are refused along with stray
  // continuation bytes.
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;       // overlong
    else if (c == 0xED) hi = 0x9F;  // surrogates
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;       // overlong
    else if (c == 0xF4) hi = 0x8F;  // above U+10FFFF
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise run past the end on a cut sequence.
  if (i + n > s.size()) return 0;
  if (at(i + 1) < lo || at(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k)
    if (at(i + k) < 0x80 || at(i + k) > 0xBF) return 0;
  return n;
}

}  // namespace

// Each byte that starts no valid sequence becomes one U+FFFD, and the scan resumes at the very
// next byte so that good text after it survives. E2 82 41 gives two replacements and then "A":
// three bytes in, seven out, so the result can outgrow the input.
std::string sanitizeUtf8(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) {
    std::size_t n = validSequence(s, i);
    if (n == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(s.substr(i, n));
      i += n;
    }
  }
  return out;
}

// Growth adds zero bytes and leaves the cursor alone; shrinking pulls it back to the new end.
void ByteArray::setLength(std::size_t n) {
  bytes.resize(n);
  if (position > n) position = n;
}

// Grows only by what is missing: with 10 bytes, position 8 and n 4, two bytes are overwritten and
// the size becomes 12. When growth is needed p must not point into bytes, since the resize may
// move them.
void ByteArray::put(const void* p, std::size_t n) {
  if (n == 0) return;
  // A position past the end fills the gap with zeros, as the runtime does.
  if (position > bytes.size() || n > bytes.size() - position) bytes.resize(position + n);
  std::memcpy(bytes.data() + position, p, n);
  position += n;
}

// The pointer leads into the buffer itself and holds only until the next resize, so callers decode
// or copy at once.
const std::uint8_t* ByteArray::take(std::size_t n) {
  if (n > bytesAvailable()) throwEof();
  const std::uint8_t* p = bytes.data() + position;
  position += n;
  return p;
}

void ByteArray::writeBytes(std::span<const std::uint8_t> data) {
  if (data.empty()) return;
  // The source may be this buffer itself; copy before a resize can move it.
  if (!bytes.empty() && data.data() >= bytes.data() && data.data() < bytes.data() + bytes.size()) {
    std::vector<std::uint8_t> copy(data.begin(), data.end());
    put(copy.data(), copy.size());
    return;
  }
  put(data.data(), data.size());
}

// A length of 0 means everything from offset on. An offset equal to the source's size is accepted
// and writes nothing.
void ByteArray::writeBytes(const ByteArray& source, std::size_t offset, std::size_t length) {
  if (offset > source.bytes.size()) throw RangeError(2006, "The supplied index is out of bounds.");
  std::size_t left = source.bytes.size() - offset;
  if (length == 0) length = left;
  if (length > left) throw RangeError(2006, "The supplied index is out of bounds.");
  writeBytes(std::span<const std::uint8_t>(source.bytes.data() + offset, length));
}

void ByteArray::writeBoolean(bool b) { writeByte(b ? 1 : 0); }
// Keeps the low 8 bits: 300 is stored as 44 and -1 as 255.
void ByteArray::writeByte(std::int32_t v) {
  auto b = static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) & 0xFF);
  put(&b, 1);
}
void ByteArray::writeShort(std::int32_t v) {
  putBig(*this, static_cast<std::uint16_t>(static_cast<std::uint32_t>(v) & 0xFFFF));
}
void ByteArray::writeInt(std::int32_t v) { putBig(*this, static_cast<std::uint32_t>(v)); }
void ByteArray::writeUnsignedInt(std::uint32_t v) { putBig(*this, v); }
void ByteArray::writeFloat(double v) {
  putBig(*this, std::bit_cast<std::uint32_t>(static_cast<float>(v)));
}
void ByteArray::writeDouble(double v) { putBig(*this, std::bit_cast<std::uint64_t>(v)); }
void ByteArray::writeUTFBytes(std::string_view s) { put(s.data(), s.size()); }
// The prefix counts bytes, not characters. The limit is checked first, so a string too long leaves
// the buffer untouched.
void ByteArray::writeUTF(std::string_view s) {
  if (s.size() > 0xFFFF) throw RangeError(2006, "The string is longer than 65535 bytes.");
  writeShort(static_cast<std::int32_t>(s.size()));
  writeUTFBytes(s);
}

bool ByteArray::readBoolean() { return *take(1) != 0; }
// Sign-extends: the byte FF reads as -1 here and as 255 in readUnsignedByte.
std::int32_t ByteArray::readByte() { return static_cast<std::int8_t>(*take(1)); }
std::uint32_t ByteArray::readUnsignedByte() { return *take(1); }
std::int32_t ByteArray::readShort() { return static_cast<std::int16_t>(getBig<std::uint16_t>(take(2))); }
std::uint32_t ByteArray::readUnsignedShort() { return getBig<std::uint16_t>(take(2)); }
std::int32_t ByteArray::readInt() { return static_cast<std::int32_t>(getBig<std::uint32_t>(take(4))); }
std::uint32_t ByteArray::readUnsignedInt() { return getBig<std::uint32_t>(take(4)); }
double ByteArray::readFloat() { return std::bit_cast<float>(getBig<std::uint32_t>(take(4))); }
double ByteArray::readDouble() { return std::bit_cast<double>(getBig<std::uint64_t>(take(8))); }

std::string ByteArray::readUTFBytes(std::size_t length) {
  const auto* p = take(length);
  return sanitizeUtf8(std::string_view(reinterpret_cast<const char*>(p), length));
}

// All or nothing: when the text is shorter than its prefix says, the cursor returns to the prefix,
// so the read can be repeated once more bytes are there.
std::string ByteArray::readUTF() {
  std::size_t start = position;
  std::size_t n = readUnsignedShort();
  if (n > bytesAvailable()) {
    position = start;
    throwEof();
  }
  return readUTFBytes(n);
}

void ByteArray::readBytes(ByteArray& target, std::size_t offset, std::size_t length) {
  if (length == 0) length = bytesAvailable();
  if (length > bytesAvailable()) throwEof();
  // Copied out first because target may be this same object, whose resize below could move the
  // bytes being read. The target's own cursor stays where it was.
  std::vector<std::uint8_t> chunk(bytes.begin() + static_cast<std::ptrdiff_t>(position),
                                  bytes.begin() + static_cast<std::ptrdiff_t>(position + length));
  position += length;
  if (target.bytes.size() < offset + length) target.bytes.resize(offset + length);
  std::memcpy(target.bytes.data() + offset, chunk.data(), chunk.size());
}

void ByteArray::writeObject(const Value& v) { Amf3Writer(*this).write(v); }

Value ByteArray::readObject() { return Amf3Reader(*this).read(); }

namespace {
void checkAlgorithm(std::string_view algorithm) {
  if (algorithm != "zlib") throw ArgumentError(2008, "Unknown compression algorithm: " + std::string(algorithm));
}
}  // namespace

void ByteArray::compress(std::string_view algorithm) {
  checkAlgorithm(algorithm);
  bytes = zlibCompress(bytes);
  position = bytes.size();
}

void ByteArray::uncompress(std::string_view algorithm) {
  checkAlgorithm(algorithm);
  // The result is complete before it is assigned, so a failure leaves content and cursor as they
  // were.
  bytes = zlibUncompress(bytes, kMaxUncompressedBytes);
  position = 0;
}

std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data) {
  // compressBound gives the worst case, so the output always fits; compress2 then sets size to the
  // length really used.
  uLongf size = compressBound(static_cast<uLong>(data.size()));
  std::vector<std::uint8_t> out(size);
  int rc = compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), Z_DEFAULT_COMPRESSION);
  if (rc != Z_OK) throw IOError(2058, "There was an error compressing the data.");
  out.resize(size);
  return out;
}

std::vector<std::uint8_t> zlibUncompress(std::span<const std::uint8_t> data, std::size_t maxOut) {
  constexpr std::size_t kMaxChunk = std::numeric_limits<uInt>::max();
  if (data.size() > kMaxChunk) throw IOError(2058, "There was an error decompressing the data (input too large).");
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) throw IOError(2058, "There was an error decompressing the data.");
  // Releases zlib's state on every way out, including the throws below.
  struct End {
    z_stream* z;
    ~End() { inflateEnd(z); }
  } end{&zs};
  zs.next_in = const_cast<Bytef*>(data.data());
  zs.avail_in = static_cast<uInt>(data.size());

  // One byte more than allowed tells "too large" from "exactly the cap". The
  // buffer grows as data comes, so a small file never asks for a large block.
  const std::size_t cap = maxOut + 1;
  // 5000 bytes of input start with 20000 of output, 1000 bytes with the minimum of 4096, and
  // neither exceeds cap.
  std::vector<std::uint8_t> out(std::min(cap, std::max<std::size_t>(4096, data.size() * 4)));
  int rc = Z_OK;
  while (true) {
    if (zs.total_out == out.size()) {
      if (out.size() >= cap) break;
      out.resize(std::min(cap, out.size() * 2));
    }
    // Set anew on each turn, as the resize may have moved the buffer.
    zs.next_out = out.data() + zs.total_out;
    zs.avail_out = static_cast<uInt>(std::min(out.size() - zs.total_out, kMaxChunk));
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc == Z_STREAM_END) break;
    if (rc == Z_OK || (rc == Z_BUF_ERROR && zs.avail_out == 0)) continue;
    // Z_BUF_ERROR with room left: the input ended before the stream did.
    throw IOError(2058, rc == Z_BUF_ERROR ? "There was an error decompressing the data (the stream is cut short)."
                                          : "There was an error decompressing the data.");
  }
  if (zs.total_out > maxOut)
    throw IOError(2058, "There was an error decompressing the data (more than " + std::to_string(maxOut) +
                            " bytes).");
  // Tested after the size, because stopping at the cap can leave input unread too.
  if (zs.avail_in != 0) throw IOError(2058, "There was an error decompressing the data (bytes after the stream).");
  out.resize(zs.total_out);
  return out;
}

}  // namespace rt

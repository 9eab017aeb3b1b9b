#pragma once
// A growable byte buffer with a read/write position, big-endian like the
// runtime's default. Writes go at `position` and grow the buffer; reads past the
// end raise EOFError. writeObject/readObject carry one AMF3 value, and
// compress/uncompress turn the whole buffer into or out of one zlib stream.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rt {

class Value;

class ByteArray {
 public:
  // Backup files come from outside: inflating never produces more than this.
  static constexpr std::size_t kMaxUncompressedBytes = std::size_t{64} << 20;

  std::vector<std::uint8_t> bytes;
  std::size_t position = 0;

  ByteArray() = default;
  explicit ByteArray(std::vector<std::uint8_t> b) : bytes(std::move(b)) {}

  std::size_t length() const { return bytes.size(); }
  // Shrinking moves the position back to the new end when it was beyond it.
  void setLength(std::size_t n);
  std::size_t bytesAvailable() const { return position < bytes.size() ? bytes.size() - position : 0; }
  void clear() {
    bytes.clear();
    position = 0;
  }

  void writeBoolean(bool b);
  void writeByte(std::int32_t v);  // low 8 bits
  void writeShort(std::int32_t v);  // low 16 bits
  void writeInt(std::int32_t v);
  void writeUnsignedInt(std::uint32_t v);
  void writeFloat(double v);
  void writeDouble(double v);
  void writeUTFBytes(std::string_view s);
  void writeUTF(std::string_view s);  // 16-bit length first; RangeError above 65535 bytes
  void writeBytes(std::span<const std::uint8_t> data);
  // The runtime's writeBytes(source, offset, length): length 0 means "to the end".
  void writeBytes(const ByteArray& source, std::size_t offset = 0, std::size_t length = 0);

  bool readBoolean();
  std::int32_t readByte();
  std::uint32_t readUnsignedByte();
  std::int32_t readShort();
  std::uint32_t readUnsignedShort();
  std::int32_t readInt();
  std::uint32_t readUnsignedInt();
  double readFloat();
  double readDouble();
  // Invalid UTF-8 becomes U+FFFD, so text from a file can always be shown.
  std::string readUTFBytes(std::size_t length);
  std::string readUTF();
  // Copies `length` bytes (0: all that are left) into target at offset.
  void readBytes(ByteArray& target, std::size_t offset = 0, std::size_t length = 0);

  // One AMF3 value at the position (Amf3Writer / Amf3Reader with default limits).
  void writeObject(const Value& v);
  Value readObject();

  // The whole buffer becomes one zlib stream (RFC 1950); position moves to the end.
  // Only "zlib" is known; any other name raises ArgumentError.
  void compress(std::string_view algorithm = "zlib");
  // The whole buffer must be exactly one valid zlib stream inflating to at most
  // kMaxUncompressedBytes, else IOError and the buffer is left as it was.
  // Position moves to 0.
  void uncompress(std::string_view algorithm = "zlib");

 private:
  void put(const void* p, std::size_t n);
  const std::uint8_t* take(std::size_t n);
};

// One zlib stream (RFC 1950) of data, at zlib's default level.
std::vector<std::uint8_t> zlibCompress(std::span<const std::uint8_t> data);
// Inflates exactly one zlib stream; IOError on bad or trailing data or when the
// output would exceed maxOut bytes.
std::vector<std::uint8_t> zlibUncompress(std::span<const std::uint8_t> data, std::size_t maxOut);

// Text from outside made safe to show: each invalid UTF-8 sequence becomes U+FFFD.
std::string sanitizeUtf8(std::string_view bytes);

}  // namespace rt

/*
 * Checks a byte buffer that reads and writes at a moving position, and the zlib packing built on
 * it. The first two tests write, set position back to 0 and read, since reads start where the last
 * write ended. The others compress and inflate, comparing bytes and position after success and
 * after failure.
 */
#include <gtest/gtest.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "rt/core/Errors.hpp"
#include "rt/utils/ByteArray.hpp"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ByteArray, WritesBigEndianAndReadsBack) {
  rt::ByteArray b;
  b.writeByte(-2);
  b.writeBoolean(true);
  b.writeShort(-300);
  b.writeInt(-2);
  b.writeUnsignedInt(0xDEADBEEF);
  b.writeDouble(1.5);
  b.writeFloat(0.5);
  b.writeUTF("hé");
  b.writeUTFBytes("ok");
  // -300 is stored as 65536 - 300 = 0xFED4, high byte first. writeUTF puts a two-byte count of
  // bytes before the text, 3 for "hé" because é takes two; writeUTFBytes puts none.
  EXPECT_EQ(b.bytes, (Bytes{0xFE, 0x01, 0xFE, 0xD4, 0xFF, 0xFF, 0xFF, 0xFE, 0xDE, 0xAD, 0xBE, 0xEF,
                            0x3F, 0xF8, 0, 0, 0, 0, 0, 0, 0x3F, 0x00, 0x00, 0x00, 0x00, 0x03, 'h', 0xC3, 0xA9, 'o', 'k'}));
  EXPECT_EQ(b.bytesAvailable(), 0u);

  b.position = 0;
  EXPECT_EQ(b.readByte(), -2);
  EXPECT_TRUE(b.readBoolean());
  EXPECT_EQ(b.readShort(), -300);
  EXPECT_EQ(b.readInt(), -2);
  EXPECT_EQ(b.readUnsignedInt(), 0xDEADBEEFu);
  EXPECT_EQ(b.readDouble(), 1.5);
  EXPECT_EQ(b.readFloat(), 0.5);
  EXPECT_EQ(b.readUTF(), "hé");
  EXPECT_EQ(b.bytesAvailable(), 2u);
  // Two bytes are left and an int needs four. The failed read must not move position, or the next
  // line could not still read "ok".
  EXPECT_THROW(b.readInt(), rt::EOFError);
  EXPECT_EQ(b.readUTFBytes(2), "ok");

  // Writing in the middle overwrites; writing past the end grows the buffer.
  b.position = 1;
  b.writeByte(0);
  // The buffer holds 31 bytes, so position becomes 33; the write there makes 34 and fills the gap
  // at 31 and 32 with zeros.
  b.position = b.length() + 2;
  b.writeByte(9);
  EXPECT_EQ(b.bytes[1], 0);
  EXPECT_EQ(b.length(), 34u);
  EXPECT_EQ(b.bytes[31], 0);
}

TEST(ByteArray, TextFromOutsideIsMadeValidUtf8) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {"plain", "plain"},
      {"caf\xC3\xA9", "caf\xC3\xA9"},
      {"\xFF" "a", "\xEF\xBF\xBD" "a"},
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong '/'
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // surrogate
      {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
  };
  for (const auto& c : cases) {
    rt::ByteArray b;
    b.writeUTFBytes(c.in);
    b.position = 0;
    // The count is in bytes of the input. Each invalid byte becomes its own three-byte U+FFFD, so
    // the result can be longer than what was read.
    EXPECT_EQ(b.readUTFBytes(c.in.size()), c.out);
  }
}

TEST(ByteArray, ZlibRoundTrip) {
  rt::ByteArray b;
  for (int i = 0; i < 1000; ++i) b.writeUTFBytes("tullo backup ");
  Bytes original = b.bytes;
  b.compress();
  EXPECT_EQ(b.bytes[0], 0x78);  // RFC 1950 header: deflate, 32K window
  EXPECT_LT(b.length(), original.size() / 10);
  EXPECT_EQ(b.position, b.length());
  // Position stands at the end here, so inflating has to take the whole buffer, not what follows
  // position.
  b.uncompress();
  EXPECT_EQ(b.bytes, original);
  EXPECT_EQ(b.position, 0u);

  rt::ByteArray empty;
  empty.compress("zlib");
  empty.uncompress("zlib");
  EXPECT_EQ(empty.length(), 0u);
  EXPECT_THROW(empty.compress("lzma"), rt::ArgumentError);
}

TEST(ByteArray, BadZlibDataIsRefusedAndLeavesTheBytes) {
  // The stream is a two-byte header, the deflate data and a four-byte checksum, so the cuts below
  // remove the header, or three bytes of the checksum alone.
  Bytes good = rt::zlibCompress(Bytes(100, 'x'));
  Bytes badSum = good;
  badSum.back() ^= 1;
  struct Case {
    const char* what;
    Bytes bytes;
  } cases[] = {
      {"empty", {}},
      {"garbage", {'h', 'e', 'l', 'l', 'o'}},
      {"raw deflate without the header", Bytes(good.begin() + 2, good.end())},
      {"cut short", Bytes(good.begin(), good.end() - 3)},
      {"wrong checksum", badSum},
      {"bytes after the stream", [&] {
         Bytes b = good;
         b.push_back(0);
         return b;
       }()},
  };
  for (const auto& c : cases) {
    rt::ByteArray b(c.bytes);
    // Starting at the end shows up a failure that would reset position to 0, as success does.
    b.position = b.length();
    EXPECT_THROW(b.uncompress(), rt::IOError) << c.what;
    EXPECT_EQ(b.bytes, c.bytes) << c.what;
    EXPECT_EQ(b.position, b.length()) << c.what;
  }
}

TEST(ByteArray, InflatingStopsAtTheCap) {
  Bytes zeros(1000, 0);
  Bytes packed = rt::zlibCompress(zeros);
  // The cap is inclusive: 1000 bytes pass under 1000 and fail under 999.
  EXPECT_EQ(rt::zlibUncompress(packed, 1000).size(), 1000u);
  EXPECT_THROW(rt::zlibUncompress(packed, 999), rt::IOError);

  // The real cap: 64 MiB + 1 zero bytes squeeze into about 64 KiB.
  Bytes bomb;
  {
    Bytes big(rt::ByteArray::kMaxUncompressedBytes + 1, 0);
    uLongf size = compressBound(static_cast<uLong>(big.size()));
    bomb.resize(size);
    ASSERT_EQ(compress2(bomb.data(), &size, big.data(), static_cast<uLong>(big.size()), 1), Z_OK);
    // compress2 has put the real size in place of the bound. Without this trim, leftover bytes
    // after the stream could cause the error instead of the cap.
    bomb.resize(size);
  }
  rt::ByteArray b(bomb);
  EXPECT_THROW(b.uncompress(), rt::IOError);
  EXPECT_EQ(b.bytes, bomb);
}

}  // namespace

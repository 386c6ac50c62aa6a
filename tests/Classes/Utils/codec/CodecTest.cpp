/*
 * Checks the codecs against published vectors and against the odd input they must bear: foreign
 * characters, cut text, bad padding, split updates and reads past the end. Most tests run a table
 * of inputs through a pair of functions in both directions, so that an error shared by encoder and
 * decoder still meets a fixed expected value. Strings that contain a zero byte are written with
 * the s suffix, because a plain literal would end there.
 */
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <limits>
#include <sstream>

#include "Utils/codec/Aes.h"
#include "Utils/codec/Base32.h"
#include "Utils/codec/Base64.h"
#include "Utils/codec/ByteStreams.h"
#include "Utils/codec/MD5.h"
#include "Utils/codec/TableCipher.h"
#include "Utils/codec/Url.h"
#include "support/TempDir.h"

namespace {

using namespace std::string_literals;
using Bytes = std::vector<uint8_t>;

// Takes two digits at a time, so "0a1b" gives 0x0a and 0x1b. The text must have an even number of
// digits, and std::stoi throws on a pair that does not begin with a hex digit.
Bytes fromHex(const std::string& hex) {
  Bytes bytes;
  for (std::size_t at = 0; at < hex.size(); at += 2) bytes.push_back(std::stoi(hex.substr(at, 2), nullptr, 16));
  return bytes;
}

// The Base32 text is written without the closing = signs, while Base64 keeps them.
TEST(BaseCodecs, MatchTheVectorsOfRfc4648) {
  const struct {
    std::string plain, base32, base64;
  } cases[] = {{"", "", ""},
               {"f", "MY", "Zg=="},
               {"fo", "MZXQ", "Zm8="},
               {"foo", "MZXW6", "Zm9v"},
               {"foob", "MZXW6YQ", "Zm9vYg=="},
               {"fooba", "MZXW6YTB", "Zm9vYmE="},
               {"foobar", "MZXW6YTBOI", "Zm9vYmFy"},
               {"\xFF\0\xFE"s, "74AP4", "/wD+"}};
  for (const auto& [plain, base32, base64] : cases) {
    EXPECT_EQ(EncodeBase32(plain), base32);
    EXPECT_EQ(DecodeBase32(base32), plain);
    // The encoded length has room for one character more than the text, 3 for "MY", while the
    // decoded length is exact.
    EXPECT_EQ(EncodeLengthBase32(plain.size()), base32.size() + 1);
    EXPECT_EQ(DecodeLengthBase32(base32.size()), plain.size());
    EXPECT_EQ(Base64::Encode(plain), base64);
    EXPECT_EQ(Base64::Decode(base64), plain);
  }
}

// Small letters count as capitals, and signs, spaces, 0, 1 and bytes outside ASCII are passed
// over. A zero byte ends the text: the MZXW behind it would otherwise add further bytes to
// "foobar".
TEST(Base32, SkipsWhatIsNotInItsAlphabet) {
  for (const std::string& text : {"mzxw6ytboi"s, "MZXW6YTBOI======"s, "MZ-XW 6Y\xC3TB01OI"s, "MZXW6YTBOI\0MZXW"s}) {
    EXPECT_EQ(DecodeBase32(text), "foobar") << text;
  }
}

// A line is 76 characters, that is 19 groups of 4 made from 57 bytes. With 56 bytes the last group
// is padded and no break follows; with 57 the break comes even though nothing is left to write;
// the 58th byte starts a new line.
TEST(Base64, BreaksLinesOnlyAfterNineteenFullGroups) {
  const std::string line(76, 'A');
  EXPECT_EQ(Base64::Encode(std::string(56, '\0')), line.substr(1) + "=");
  EXPECT_EQ(Base64::Encode(std::string(57, '\0')), line + "\r\n");
  EXPECT_EQ(Base64::Encode(std::string(58, '\0')), line + "\r\nAA==");
  EXPECT_EQ(Base64::Decode(line + "\r\nAA=="), std::string(58, '\0'));
}

// Each foreign character counts as A, the digit of value zero. An = ends the output even when
// another character follows it.
TEST(Base64, ReadsForeignCharactersAsZeroAndStopsAtTheEnd) {
  EXPECT_EQ(Base64::Decode("Z\xFF\n{"), Base64::Decode("ZAAA"));
  EXPECT_EQ(Base64::Decode("Zg=v"), "f");
  // The view is shorter than the text behind it, so a decoder that ran on to the literal's end
  // would give too much. Five characters hold one full group and 6 spare bits, too few for a byte;
  // seven hold 42 bits, which make five bytes.
  const std::string_view text = "Zm9vYmFy";
  EXPECT_EQ(Base64::Decode(text.substr(0, 5)), "foo");
  EXPECT_EQ(Base64::Decode(text.substr(0, 7)), "fooba");
}

// The same key bytes serve all three sizes, with the shorter keys using just the first 16 or 24.
// Input and output are one buffer, so the functions must also work in place, and decryption needs
// a schedule of its own.
TEST(Aes, MatchesTheExamplesOfFips197) {
  const Bytes key = fromHex("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  const Bytes plain = fromHex("00112233445566778899aabbccddeeff");
  for (const auto& [bits, cipher] : {std::pair{128, "69c4e0d86a7b0430d8cdb78070b4c55a"},
                                     {192, "dda97ca4864cdfe06eaf70a0ec0d7191"},
                                     {256, "8ea2b7ca516745bfeafc49904b496089"}}) {
    aes_key_schedule schedule;
    Bytes block = plain;
    ASSERT_EQ(aes_setks_encrypt(key.data(), bits, &schedule), 0);
    aes_ecb_encrypt(block.data(), block.data(), &schedule);
    EXPECT_EQ(block, fromHex(cipher)) << bits;
    ASSERT_EQ(aes_setks_decrypt(key.data(), bits, &schedule), 0);
    aes_ecb_decrypt(block.data(), block.data(), &schedule);
    EXPECT_EQ(block, plain) << bits;
  }
}

TEST(Aes, ChainsAcrossCallsAsInSp80038a) {
  const Bytes key = fromHex("2b7e151628aed2a6abf7158809cf4f3c");
  const Bytes plain =
      fromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e5130c81c46a35ce411e5fbc1191a0a52ef");
  const Bytes cipher =
      fromHex("7649abac8119b246cee98e9b12e9197d5086cb9b507219ee95db113a917678b273bed6b8e3c1743b7116e69e22229516");
  // Two blocks go through in one call and the third in another. The first call has to leave its
  // last cipher block in `chain`, or the third block would not match. Taking the functions as
  // parameters lets one body test both directions.
  const auto inTwoCalls = [&](auto expandKey, auto runChain, const Bytes& in) {
    aes_key_schedule schedule;
    expandKey(key.data(), 128, &schedule);
    Bytes chain = fromHex("000102030405060708090a0b0c0d0e0f");
    Bytes out(in.size());
    runChain(in.data(), out.data(), chain.data(), 2, &schedule);
    runChain(in.data() + 32, out.data() + 32, chain.data(), 1, &schedule);
    return out;
  };
  EXPECT_EQ(inTwoCalls(aes_setks_encrypt, aes_cbc_encrypt, plain), cipher);
  EXPECT_EQ(inTwoCalls(aes_setks_decrypt, aes_cbc_decrypt, cipher), plain);
}

TEST(Aes, RefusesABadKeyAndLeavesTheSchedule) {
  const std::array<uint8_t, 32> key{};
  // The 7 is a marker: a refused call that wrote to the schedule would replace it.
  aes_key_schedule schedule{{}, 7};
  EXPECT_EQ(aes_setks_decrypt(key.data(), 100, &schedule), -2);
  EXPECT_EQ(aes_setks_decrypt(nullptr, 128, &schedule), -1);
  EXPECT_EQ(aes_setks_encrypt(key.data(), 128, nullptr), -1);
  EXPECT_EQ(schedule.rounds, 7);
}

TEST(TableCipher, TakesOnlyWholePaddingOfOneToSixteenBytesOfItsLength) {
  // The first block alone, which ends in the bytes given, without the block of fill that follows it.
  const auto blockEndingIn = [](const std::string& last) {
    // The 14 letters and two given bytes fill one 16-byte block exactly, so the encoder's own
    // padding lands in a second block, which is cut off. Decryption then takes the given bytes for
    // the padding.
    return Base64::Encode(Base64::Decode(encryptData("fourteen lette"s + last)).substr(0, 16));
  };
  EXPECT_EQ(decryptData(blockEndingIn("\x02\x02")), "fourteen lette");
  EXPECT_EQ(decryptData(blockEndingIn("s\x01")), "fourteen lettes");
  // The last byte states how many bytes to drop, and each of those must hold the same number. Here
  // it claims more than match (4, 10 or 16), is zero, is preceded by a 1 where a 2 is needed, or
  // at 17 exceeds the block.
  for (const std::string& last : {"s\x04"s, "s\x00"s, "\x01\x02"s, "s\x10"s, "s\x11"s, "s\n"s}) {
    EXPECT_EQ(decryptData(blockEndingIn(last)), std::nullopt) << testing::PrintToString(last);
  }
  EXPECT_EQ(decryptData(encryptData("")), "");
  EXPECT_EQ(decryptData(""), std::nullopt);
  // Seventeen bytes are not a whole number of 16-byte blocks.
  EXPECT_EQ(decryptData(Base64::Encode(std::string(17, 'x'))), std::nullopt);
}

// MD5 works in 64-byte blocks and adds one marker byte and an 8-byte length. So 55 bytes still fit
// into one block (55 + 1 + 8 = 64) and 56 need a second, while 63, 64 and 65 lie around the
// block's own edge.
TEST(Md5, MatchesRfc1321AndTheEdgesOfItsPadding) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
      {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
      {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
      {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
      {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(MD5(text).toString(), digest) << text;
}

TEST(Md5, GivesOneDigestHoweverTheBytesArrive) {
  const std::string bytes = std::string(2500, 'x') + "\0tail"s;
  const support::TempDir folder;
  folder.write("file", bytes);
  std::ifstream file(folder.path() / "file", std::ios::binary);
  // The text given to the constructor must leave no trace after reset().
  MD5 pieces("forgotten");
  pieces.reset();
  // Seventy bytes are one full block and 6 left over, which the next update has to join with its
  // own. Asking for the digest in between must not disturb the sum.
  pieces.update(bytes.data(), 70);
  EXPECT_NE(pieces.toString(), MD5(bytes).toString());
  pieces.update(bytes.substr(70));

  EXPECT_EQ(pieces.toString(), MD5(bytes).toString());
  EXPECT_EQ(MD5(file).toString(), MD5(bytes).toString());
  // Hashing a file stream also closes it.
  EXPECT_FALSE(file.is_open());
}

TEST(Url, EncodesAllButLettersAndDigitsAndDropsAStrayPercent) {
  EXPECT_EQ(kesh::UrlEncode("a b+c/é-_9"), "a%20b%2Bc%2F%C3%A9%2D%5F9");
  // A + becomes a space. A % without two hex digits behind it is dropped and the rest is read as
  // plain text, so in "%%41" the second % still decodes to A. The case "%-1" shows that a sign is
  // not taken for a digit.
  for (const auto& [text, decoded] : {std::pair{"%4a%4A+x%C3%A9", "JJ xé"},
                                      {"100%", "100"},
                                      {"%zz1", "zz1"},
                                      {"%4", "4"},
                                      {"%4z", "4z"},
                                      {"%%41", "A"},
                                      {"%-1", "-1"}}) {
    EXPECT_EQ(kesh::UrlDecode(text), decoded) << text;
  }
}

TEST(ByteStreams, WriteAndReadTheHighByteFirst) {
  std::stringstream stream;
  CFileOutputStream out(stream);
  out.writeShort(-2);
  out.writeInt(std::numeric_limits<int32_t>::min());
  out.writeFloat(1.0F);
  // The length that readCachedString() expects in front of the two bytes of "hi".
  out.writeShort(2);
  out.writeBytes("hi");
  out.writeByte(200);
  out.writeLong(0x01020304F5060708);
  const std::string bytes = stream.str();
  ASSERT_EQ(bytes, "\xFF\xFE\x80\0\0\0\x3F\x80\0\0\0\2hi\xC8\1\2\3\4\xF5\6\7\x08"s);

  const auto readCommonForms = [](auto& in) {
    EXPECT_EQ(in.readShort(), -2);
    EXPECT_EQ(in.readInt(), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(in.readFloat(), 1.0F);
    EXPECT_EQ(in.readCachedString(), "hi");
    EXPECT_EQ(in.readByte(), 200);
  };
  // The memory reader works on the copied bytes and leaves the stream untouched, so the file
  // reader starts from the beginning as well.
  CDataStream memory(bytes);
  readCommonForms(memory);
  CFileInputStream file(stream);
  readCommonForms(file);
  EXPECT_EQ(file.readLong(), 0x01020304F5060708);
}

TEST(ByteStreams, ReadZerosPastTheEnd) {
  // Three bytes are in view, with more behind them that must not be read. The length 0xFFFF cannot
  // be met, so the string is empty and only the length is used up; the integer then takes the
  // remaining 01 and three zeros.
  CDataStream memory(std::string_view("\xFF\xFF\x01\x02\x03\x04").substr(0, 3));
  EXPECT_EQ(memory.readUTF8(), "");
  EXPECT_EQ(memory.readInt(), 0x01000000);
  EXPECT_EQ(memory.remaining(), 0U);

  std::istringstream stream("\x01");
  EXPECT_EQ(CFileInputStream(stream).readUnsignedShort(), 0x0100);
  EXPECT_TRUE(stream.fail());
}

}  // namespace

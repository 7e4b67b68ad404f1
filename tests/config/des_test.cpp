/*
 * Checks the DES helpers and the CRC32 beside them: single-block known answers in both directions,
 * chaining over several blocks with a zero IV, which key bytes count, the length trailer that
 * DesCbcEncrypt adds and DesCbcDecrypt reads back, the bounds DesCbcDecrypt enforces, and the CRC
 * check value.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/Crc32.h"
#include "config/Des.h"

namespace {

// Turns each pair of hex digits into one byte; an odd trailing digit is dropped and a pair that is
// not hex makes stoul throw.
std::vector<uint8_t> FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

// Key, plain and cipher are 16 hex digits each, one 8-byte block.
struct KnownAnswer {
    const char* key;
    const char* plain;
    const char* cipher;
};

// Published single-block vectors: the textbook worked example, the FIPS 81
// "Now is t" block, and entries of the NIST variable-plaintext,
// variable-key, permutation and substitution tables.
const KnownAnswer kKnownAnswers[] = {
    {"133457799BBCDFF1", "0123456789ABCDEF", "85E813540F0AB405"},
    {"0123456789ABCDEF", "4E6F772069732074", "3FA40E8A984D4815"},
    {"0101010101010101", "8000000000000000", "95F8A5E5DD31D900"},
    {"0101010101010101", "0000000000000001", "166B40B44ABA4BD6"},
    {"8001010101010101", "0000000000000000", "95A8D72813DAA94D"},
    {"1046913489980131", "0000000000000000", "88D55E54F54C97B4"},
    {"7CA110454A1A6E57", "01A1D6D039776742", "690F5B0D9A26939B"},
    {"0131D9619DC1376E", "5CD54CA83DEF57DA", "7A389D10354BD271"},
};

TEST(DesTest, KnownAnswersBothWays) {
    for (const KnownAnswer& vector : kKnownAnswers) {
        SCOPED_TRACE(vector.key);
        const std::vector<uint8_t> key = FromHex(vector.key);
        const std::vector<uint8_t> plain = FromHex(vector.plain);
        const std::vector<uint8_t> cipher = FromHex(vector.cipher);
        std::vector<uint8_t> out(8);
        // With one block and a zero IV, CBC reduces to enciphering that block alone, so
        // single-block answers apply directly.
        DesCbcEncipherBlocks(plain.data(), 8, out.data(), key.data(), 8);
        EXPECT_EQ(out, cipher);
        DesCbcDecipherBlocks(cipher.data(), 8, out.data(), key.data(), 8);
        EXPECT_EQ(out, plain);
    }
}

// FIPS 81's CBC example uses the IV 1234567890ABCDEF; with a zero IV the same
// chain results when the IV is folded into the first plain block.
TEST(DesTest, CbcChainsBlocksWithZeroIv) {
    const std::vector<uint8_t> key = FromHex("0123456789ABCDEF");
    const std::vector<uint8_t> iv = FromHex("1234567890ABCDEF");
    std::vector<uint8_t> plain(24);
    std::memcpy(plain.data(), "Now is the time for all ", 24);
    const std::vector<uint8_t> expected =
        FromHex("E5C7CDDE872BF27C43E934008C389C0F683788499A7C05F6");

    std::vector<uint8_t> folded = plain;
    for (int i = 0; i < 8; ++i)
        folded[i] ^= iv[i];
    std::vector<uint8_t> cipher(24);
    DesCbcEncipherBlocks(folded.data(), 24, cipher.data(), key.data(), 8);
    EXPECT_EQ(cipher, expected);

    std::vector<uint8_t> back(24);
    DesCbcDecipherBlocks(cipher.data(), 24, back.data(), key.data(), 8);
    // Deciphering gives back the folded block, since the IV stays mixed into the first plain
    // block.
    EXPECT_EQ(back, folded);
}

TEST(DesTest, ParityBitsAndBytesBeyondEightAreIgnored) {
    const uint8_t plain[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t a[8];
    uint8_t b[8];
    // A ninth key byte makes no difference: only the first eight are read.
    DesCbcEncipherBlocks(plain, 8, a, reinterpret_cast<const uint8_t*>("MiNoTaUr"), 8);
    DesCbcEncipherBlocks(plain, 8, b, reinterpret_cast<const uint8_t*>("MiNoTaUrS"), 9);
    EXPECT_EQ(0, std::memcmp(a, b, 8));
    // Flipping every low (parity) bit gives the same key.
    DesCbcEncipherBlocks(plain, 8, b, reinterpret_cast<const uint8_t*>("LhOnU`TsS"), 8);
    EXPECT_EQ(0, std::memcmp(a, b, 8));
}

TEST(DesTest, EncryptDecryptRoundTripWithTrailer) {
    const uint8_t* key = reinterpret_cast<const uint8_t*>("TileSeal");
    for (size_t length : {1u, 7u, 8u, 9u, 15u, 16u, 100u}) {
        SCOPED_TRACE(length);
        std::vector<uint8_t> plain(length);
        for (size_t i = 0; i < length; ++i)
            plain[i] = static_cast<uint8_t>(i * 37 + 1);
        std::vector<uint8_t> cipher(DesCbcEncryptedLength(length));
        // DesCbcEncrypt returns the bytes it wrote, which must equal DesCbcEncryptedLength; that
        // is always a multiple of 8 and larger than the input, so 8 bytes take 16.
        ASSERT_EQ(cipher.size(),
                  DesCbcEncrypt(plain.data(), length, cipher.data(), cipher.size(), key, 8));
        EXPECT_EQ(cipher.size() % 8, 0u);
        EXPECT_GT(cipher.size(), length);
        // The output has ten spare bytes, yet DesCbcDecrypt must return the original length and
        // not the deciphered block size.
        std::vector<uint8_t> out(cipher.size() + 10);
        ASSERT_EQ(length, DesCbcDecrypt(kDesDecipher, cipher.data(), cipher.size(), out.data(),
                                        out.size(), key, 8));
        EXPECT_TRUE(std::equal(plain.begin(), plain.end(), out.begin()));
    }
}

TEST(DesTest, TrailerKeepsPreviousCipherBlockBytes) {
    const uint8_t* key = reinterpret_cast<const uint8_t*>("QWZKQWZK");
    const uint8_t plain[10] = {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'};
    uint8_t cipher[16];
    // Ten bytes need two blocks; after 'i' and 'j' the padding repeats bytes 2 to 6 of the first
    // cipher block, and the last byte is 10 mod 8 = 2.
    ASSERT_EQ(16u, DesCbcEncrypt(plain, 10, cipher, 16, key, 8));
    uint8_t last[16];
    DesCbcDecipherBlocks(cipher, 16, last, key, 8);
    EXPECT_EQ('i', last[8]);
    EXPECT_EQ('j', last[9]);
    EXPECT_EQ(0, std::memcmp(last + 10, cipher + 2, 5));
    EXPECT_EQ(2, last[15]);
}

TEST(DesTest, DecryptRefusesWhatWouldOverrunTheOutput) {
    const uint8_t* key = reinterpret_cast<const uint8_t*>("TileSeal");
    uint8_t plain[16] = {};
    uint8_t cipher[16] = {};
    uint8_t out[16] = {};
    // Too short to hold one block.
    EXPECT_EQ(0u, DesCbcDecrypt(kDesDecipher, cipher, 7, out, sizeof out, key, 8));
    // Trailers naming lengths beyond the deciphered bytes, or below one byte.
    for (int trailer : {9, 127, -8, -100}) {
        SCOPED_TRACE(trailer);
        // The last deciphered byte is the trailer, giving 8 plus its signed value: 9 gives 17 and
        // 127 gives 135, past the 16 bytes, while -8 gives 0 and -100 gives -92, below one.
        plain[15] = static_cast<uint8_t>(trailer);
        DesCbcEncipherBlocks(plain, 16, cipher, key, 8);
        EXPECT_EQ(0u, DesCbcDecrypt(kDesDecipher, cipher, 16, out, sizeof out, key, 8));
    }
    plain[15] = 8;
    DesCbcEncipherBlocks(plain, 16, cipher, key, 8);
    // A trailer of 8 names all 16 bytes, the largest length two blocks can hold.
    EXPECT_EQ(16u, DesCbcDecrypt(kDesDecipher, cipher, 16, out, sizeof out, key, 8));
    // An output that cannot hold the blocks, and an unknown mode.
    EXPECT_EQ(0u, DesCbcDecrypt(kDesDecipher, cipher, 16, out, 15, key, 8));
    EXPECT_EQ(0u, DesCbcDecrypt(1, cipher, 16, out, sizeof out, key, 8));
    // Trailing bytes after the whole blocks are ignored.
    uint8_t longer[19] = {};
    std::memcpy(longer, cipher, 16);
    // The three bytes after the two whole blocks are dropped, and the length is still 16.
    EXPECT_EQ(16u, DesCbcDecrypt(kDesDecipher, longer, 19, out, sizeof out, key, 8));
}

TEST(Crc32Test, CheckValuesOfBzip2Parameters) {
    // Beside the fixed check value, the empty input gives 0 and a single zero byte must not, so
    // the result depends on how many bytes were read and not only on their values.
    EXPECT_EQ(0xFC891918u, Crc32("123456789", 9));
    EXPECT_EQ(0x00000000u, Crc32("", 0));
    const uint8_t zero = 0;
    EXPECT_NE(Crc32(&zero, 1), Crc32("", 0));
}

}  // namespace

/*
 * Exercises the stored config format: the text is enciphered in CBC mode with a final trailer
 * byte, and four bytes of its CRC32 follow, low byte first. EncodeConfigBytes and
 * DecodeConfigBytes are checked in memory, and WriteConfigFile and ReadConfigFile on real files
 * inside a TempDir. Every rejected input, whether corrupt, cut short, under the wrong key or not a
 * regular file, must leave the caller's text as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/ConfigFile.h"
#include "config/Crc32.h"
#include "config/Des.h"
#include "tests/config/TempDir.h"
#include "tests/support/FileHazards.h"

namespace {

// The key has nine bytes but only the first eight take part, so passing eight of them reads the
// same files.
constexpr char kKey[] = "MiNoTaUrS";
constexpr size_t kKeyLength = 9;

std::vector<uint8_t> Decipher(const std::vector<uint8_t>& file) {
    // Everything before the last four CRC bytes is deciphered as whole blocks, so this helper
    // expects a well-formed file.
    const size_t blocks = file.size() - 4;
    std::vector<uint8_t> plain(blocks);
    DesCbcDecipherBlocks(file.data(), blocks, plain.data(), reinterpret_cast<const uint8_t*>(kKey),
                         8);
    return plain;
}

uint32_t StoredCrc(const std::vector<uint8_t>& file) {
    const size_t at = file.size() - 4;
    // The last byte is widened before the shift by 24, so that shift happens in unsigned
    // arithmetic and not on a promoted int.
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | uint32_t{file[at + 3]} << 24;
}

// A copy of `bytes` with `bit` flipped at `at`; unchanged when `at` is past the end.
std::vector<uint8_t> WithBitFlipped(std::vector<uint8_t> bytes, size_t at, uint8_t bit) {
    if (at < bytes.size()) bytes[at] ^= bit;
    return bytes;
}

TEST(ConfigFileTest, StoredSizeAndTrailer) {
    // The stored size is the text rounded up to whole 8-byte blocks, with a full extra block when
    // it already ends on one, plus four; e.g. 9 bytes take two blocks, 16 + 4 = 20, and the
    // trailer is 9 mod 8 = 1.
    const struct {
        size_t length;
        size_t stored;
        uint8_t trailer;
    } cases[] = {{0, 12, 0}, {1, 12, 1},  {7, 12, 7}, {8, 20, 0},
                 {9, 20, 1}, {16, 28, 0}, {23, 28, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        const std::string text(c.length, 'x');
        const std::vector<uint8_t> file = EncodeConfigBytes(text, kKey, kKeyLength);
        ASSERT_EQ(c.stored, file.size());
        const std::vector<uint8_t> plain = Decipher(file);
        EXPECT_EQ(c.trailer, plain.back());
        // The text sits unpadded at the front of the plain bytes, and the CRC covers the text
        // alone, not the trailer.
        EXPECT_EQ(0, std::memcmp(plain.data(), text.data(), text.size()));
        EXPECT_EQ(Crc32(text.data(), text.size()), StoredCrc(file));

        // Pre-filled so that a decode which failed to assign the text would show.
        std::string back = "unchanged";
        ASSERT_TRUE(DecodeConfigBytes(file.data(), file.size(), &back, kKey, kKeyLength));
        EXPECT_EQ(text, back);
    }
}

TEST(ConfigFileTest, EmptyTextIsOneBlockEndingInZero) {
    const std::vector<uint8_t> file = EncodeConfigBytes("", kKey, kKeyLength);
    ASSERT_EQ(12u, file.size());
    // The CRC of no bytes is 0, and the single block holds only the trailer 0.
    EXPECT_EQ(0u, StoredCrc(file));
    std::string back = "old";
    ASSERT_TRUE(DecodeConfigBytes(file.data(), file.size(), &back, kKey, kKeyLength));
    EXPECT_EQ("", back);
}

TEST(ConfigFileTest, WritesAndReadsFiles) {
    TempDir dir;
    const std::string text = "Game = {\n\tOptions = {\n\t\tSound=1\n\t}\n}\n";
    ASSERT_TRUE(WriteConfigFile("gravonia.dat", text, kKey, kKeyLength));
    // A file is the enciphered length plus the four CRC bytes.
    EXPECT_EQ(DesCbcEncryptedLength(text.size()) + 4, TempDir::ReadBytes("gravonia.dat").size());
    std::string back;
    ASSERT_TRUE(ReadConfigFile("gravonia.dat", &back, kKey, kKeyLength));
    EXPECT_EQ(text, back);

    // Replacing a longer file leaves nothing of it behind.
    ASSERT_TRUE(WriteConfigFile("gravonia.dat", "a=1", kKey, kKeyLength));
    // The reader must find the file under a name that differs only in letter case.
    ASSERT_TRUE(ReadConfigFile("GRAVONIA.DAT", &back, kKey, kKeyLength));
    EXPECT_EQ("a=1", back);
    // Only the first eight key bytes count.
    ASSERT_TRUE(ReadConfigFile("gravonia.dat", &back, "MiNoTaUr", 8));
    // The player's data is the player's alone.
    EXPECT_EQ(std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
              std::filesystem::status("gravonia.dat").permissions());
}

TEST(ConfigFileTest, HostileFilesAreRefusedQuicklyWithAReason) {
    TempDir dir;
    // Sparse files: reading them whole would take long and need much memory.
    ASSERT_TRUE(file_hazards::MakeSparseFile("huge.dat", uintmax_t{2} << 30));
    // A file one byte over kMaxStoredFileSize is refused just as one of two gibibytes is.
    ASSERT_TRUE(file_hazards::MakeSparseFile("over.dat", kMaxStoredFileSize + 1));
    ASSERT_TRUE(file_hazards::MakeFifo("pipe.dat"));
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"huge.dat", "larger than 16777216 bytes"},   {"over.dat", "larger than 16777216 bytes"},
        {"pipe.dat", "not a regular file"},           {".", "not a regular file"},
        {"missing.dat", "No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string back = "keep";
        std::string error;
        // Starting at true means the later check passes only if the call really returned false.
        bool read = true;
        // Each read must come back even though nothing writes to the FIFO.
        EXPECT_TRUE(file_hazards::ReturnsWithoutAWriter(
            c.name, [&] { read = ReadConfigFile(c.name, &back, kKey, kKeyLength, &error); }));
        EXPECT_FALSE(read);
        // The reason text must match exactly; a missing file reports the system's own message.
        EXPECT_EQ(c.reason, error);
        EXPECT_EQ("keep", back);
    }

    // A writer never replaces what is not a regular file.
    std::string error;
    EXPECT_FALSE(WriteConfigFile("pipe.dat", "a=1", kKey, kKeyLength, &error));
    EXPECT_EQ("not a regular file", error);
    EXPECT_TRUE(std::filesystem::is_fifo("pipe.dat"));

    // A file whose checksum fails says so.
    TempDir::WriteBytes("bad.dat", {1, 2, 3, 4, 5});
    std::string back;
    EXPECT_FALSE(ReadConfigFile("bad.dat", &back, kKey, kKeyLength, &error));
    EXPECT_EQ("not a stored file under this key (length or checksum)", error);
}

TEST(ConfigFileTest, RejectedFilesLeaveTheTextAlone) {
    TempDir dir;
    const std::string text = "Signature=\"MAIN CONFIG\"\nx=1\n";
    const std::vector<uint8_t> good = EncodeConfigBytes(text, kKey, kKeyLength);

    // The cases flip a bit of the stored CRC, flip a bit in the first cipher block so the
    // deciphered text no longer matches its CRC, and give files too short to hold even the CRC.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"wrong CRC", WithBitFlipped(good, good.size() - 1, 0x01)},
        {"flipped cipher bit", WithBitFlipped(good, 3, 0x80)},
        {"empty file", {}},
        {"three bytes", {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir::WriteBytes("bad.dat", c.bytes);
        std::string back = "keep";
        EXPECT_FALSE(ReadConfigFile("bad.dat", &back, kKey, kKeyLength));
        EXPECT_EQ("keep", back);
    }

    TempDir::WriteBytes("good.dat", good);
    std::string back = "keep";
    EXPECT_TRUE(ReadConfigFile("good.dat", &back, kKey, kKeyLength));
    back = "keep";
    // The same bytes under another key fail, as do a missing name, a directory and an empty name,
    // and none of them may change back.
    EXPECT_FALSE(ReadConfigFile("good.dat", &back, "QWZKQWZK", 8));
    EXPECT_FALSE(ReadConfigFile("missing.dat", &back, kKey, kKeyLength));
    EXPECT_FALSE(ReadConfigFile(dir.path().string(), &back, kKey, kKeyLength));
    EXPECT_FALSE(ReadConfigFile("", &back, kKey, kKeyLength));
    EXPECT_EQ("keep", back);
}

// Bytes between the whole blocks and the CRC are not deciphered.
TEST(ConfigFileTest, PartialBlockBeforeCrcIsIgnored) {
    const std::string text = "x=1\ny=2\n";
    std::vector<uint8_t> file = EncodeConfigBytes(text, kKey, kKeyLength);
    // E.g. 8 bytes of text give 16 cipher bytes; three inserted bytes make 23, and 23 - 4 = 19
    // holds two whole blocks, so the extras are skipped and the CRC still matches.
    file.insert(file.end() - 4, {0xAA, 0xBB, 0xCC});
    std::string back;
    ASSERT_TRUE(DecodeConfigBytes(file.data(), file.size(), &back, kKey, kKeyLength));
    EXPECT_EQ(text, back);
}

TEST(ConfigFileTest, FileCutAnywhereFails) {
    // 45 bytes encode to 48 cipher bytes plus 4, so every cut from 0 to 51 bytes must be refused
    // without touching back.
    const std::string text(45, 'q');
    const std::vector<uint8_t> good = EncodeConfigBytes(text, kKey, kKeyLength);
    for (size_t cut = 0; cut < good.size(); ++cut) {
        SCOPED_TRACE(cut);
        std::string back = "keep";
        EXPECT_FALSE(DecodeConfigBytes(good.data(), cut, &back, kKey, kKeyLength));
        EXPECT_EQ("keep", back);
    }
}

// The trailer, read as a signed byte, may only name lengths within the
// deciphered blocks; a crafted file carries a CRC over what it claims.
TEST(ConfigFileTest, ImpossibleTrailersFail) {
    // The accepted length is 8 plus the trailer read as signed and must lie within the 16
    // deciphered bytes: 255 is -1 and gives 7, 248 is -8 and gives 0, while 247 gives -1 and 9
    // gives 17, both refused.
    const struct {
        int trailer;
        int length;  // -1: rejected
    } cases[] = {{0, 8},    {7, 15},   {8, 16},  {9, -1}, {127, -1},
                 {128, -1}, {247, -1}, {248, 0}, {255, 7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trailer);
        std::vector<uint8_t> plain(16, 'z');
        plain[15] = static_cast<uint8_t>(c.trailer);
        std::vector<uint8_t> file(20);
        DesCbcEncipherBlocks(plain.data(), 16, file.data(), reinterpret_cast<const uint8_t*>(kKey),
                             8);
        // For accepted cases the CRC covers exactly the claimed bytes, so a refusal can only come
        // from the trailer check; refused cases checksum all 16.
        const size_t claimed = c.length < 0 ? 16 : static_cast<size_t>(c.length);
        const uint32_t crc = Crc32(plain.data(), claimed);
        for (int i = 0; i < 4; ++i)
            file[16 + i] = static_cast<uint8_t>(crc >> (8 * i));
        std::string back = "keep";
        const bool accepted = DecodeConfigBytes(file.data(), file.size(), &back, kKey, kKeyLength);
        EXPECT_EQ(c.length >= 0, accepted);
        // An accepted file yields the first claimed plain bytes, and a refused one leaves back as
        // it was.
        EXPECT_EQ(c.length >= 0 ? std::string(plain.begin(), plain.begin() + claimed) : "keep",
                  back);
    }
}

}  // namespace

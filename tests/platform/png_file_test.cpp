/*
 * Tests the PNG encoder and decoder on RGBA images stored as width, height and four bytes per
 * pixel, and the file helpers WritePng and ReadPng. Small helpers read and write big-endian words
 * and compute chunk checksums. This lets a test rewrite the header chunk and still present a
 * checksum the decoder accepts, so only the size checks can reject it. Round trips must keep every
 * byte. Bad input must fail with a non-empty error and leave the target image as it was.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/PngFile.h"

namespace {

platform::RgbaImage Sample(int width, int height) {
    platform::RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<size_t>(width) * height * 4);
    // Channel values derive from the pixel index and wrap at 256, so a swapped channel or shifted
    // pixel shows up in the round trip.
    for (size_t i = 0; i < image.pixels.size() / 4; ++i) {
        uint8_t* const pixel = &image.pixels[i * 4];
        pixel[0] = static_cast<uint8_t>(i);
        pixel[1] = static_cast<uint8_t>(i * 3);
        pixel[2] = static_cast<uint8_t>(255 - i);
        pixel[3] = static_cast<uint8_t>(i * 40);
    }
    return image;
}

uint32_t BigEndian32(const std::vector<uint8_t>& bytes, size_t at) {
    // The first byte is widened before its shift by 24; the other bytes fit in an int after
    // promotion.
    return static_cast<uint32_t>(bytes[at]) << 24 | bytes[at + 1] << 16 | bytes[at + 2] << 8 |
           bytes[at + 3];
}

void PutBigEndian32(std::vector<uint8_t>* bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        (*bytes)[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
}

// The chunk checksum (CRC-32, reflected, as zlib computes it).
uint32_t ChunkCrc(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFF;
    for (size_t i = 0; i < size; ++i) {
        // Bitwise form: each byte is folded in low bit first. 0 - (crc & 1) is all ones when the
        // low bit is set, which keeps the constant in the xor, and zero otherwise.
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

TEST(PngFile, RoundTripKeepsEveryByte) {
    const platform::RgbaImage image = Sample(5, 3);
    std::vector<uint8_t> png;
    std::string error;
    ASSERT_TRUE(platform::EncodePng(image, &png, &error)) << error;
    // Signature, then the header chunk with the size.
    EXPECT_EQ(png[1], 'P');
    // After the 8 signature bytes come the header chunk's 4-byte length and 4-byte type, so its
    // data starts at byte 16: width there, height at 20.
    EXPECT_EQ(BigEndian32(png, 16), 5u);
    EXPECT_EQ(BigEndian32(png, 20), 3u);

    platform::RgbaImage back;
    ASSERT_TRUE(platform::DecodePng(png.data(), png.size(), &back, &error)) << error;
    EXPECT_EQ(back.width, 5);
    EXPECT_EQ(back.height, 3);
    EXPECT_EQ(back.pixels, image.pixels);
}

TEST(PngFile, FilesResolveIgnoringCase) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("png_file_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const platform::RgbaImage image = Sample(2, 2);
    ASSERT_TRUE(platform::WritePng((dir / "Shot.PNG").string(), image));
    platform::RgbaImage back;
    // Written as Shot.PNG and read back as shot.png, so the lookup ignores case.
    EXPECT_TRUE(platform::ReadPng((dir / "shot.png").string(), &back));
    EXPECT_EQ(back.pixels, image.pixels);

    std::string error;
    EXPECT_FALSE(platform::ReadPng((dir / "missing.png").string(), &back, &error));
    // The error message names the file that could not be read.
    EXPECT_NE(error.find("missing.png"), std::string::npos) << error;
    // Writing does not create missing folders.
    EXPECT_FALSE(platform::WritePng((dir / "no/folder/x.png").string(), image, &error));
    std::filesystem::remove_all(dir);
}

TEST(PngFile, BadInputIsRefusedWithAReason) {
    std::vector<uint8_t> png;
    std::string error;
    platform::RgbaImage empty;
    EXPECT_FALSE(platform::EncodePng(empty, &png, &error));
    EXPECT_FALSE(error.empty());
    platform::RgbaImage short_buffer = Sample(4, 4);
    // One byte short of 4 * 4 * 4, so the buffer no longer matches the stated size.
    short_buffer.pixels.pop_back();
    EXPECT_FALSE(platform::EncodePng(short_buffer, &png, &error));
    EXPECT_NE(error.find("buffer"), std::string::npos) << error;

    ASSERT_TRUE(platform::EncodePng(Sample(4, 4), &png));
    platform::RgbaImage kept = Sample(1, 1);
    // Every cut of a good file fails and leaves the target as it was.
    for (size_t length = 0; length + 12 < png.size(); ++length) {
        error.clear();
        EXPECT_FALSE(platform::DecodePng(png.data(), length, &kept, &error)) << length;
        EXPECT_FALSE(error.empty()) << length;
    }
    EXPECT_EQ(kept.width, 1);
    EXPECT_EQ(kept.pixels, Sample(1, 1).pixels);

    // A header asking for an absurd size, with a valid checksum.
    for (uint32_t side : {100000u, 0x7FFFFFFFu}) {
        std::vector<uint8_t> huge = png;
        // The header data spans bytes 16 to 28, and its checksum at byte 29 covers 17 bytes
        // starting with the type at 12. Recomputing the checksum leaves the size as the only
        // reason for refusal.
        PutBigEndian32(&huge, 16, side);
        PutBigEndian32(&huge, 20, side);
        PutBigEndian32(&huge, 29, ChunkCrc(&huge[12], 17));
        EXPECT_FALSE(platform::DecodePng(huge.data(), huge.size(), &kept, &error)) << side;
        EXPECT_FALSE(error.empty());
    }

    std::vector<uint8_t> flipped = png;
    flipped[40] ^= 0x55;  // inside the compressed data: its checksum no longer holds
    EXPECT_FALSE(platform::DecodePng(flipped.data(), flipped.size(), &kept, &error));
}

}  // namespace

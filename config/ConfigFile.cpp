/*
 * Converts between a configuration text and its stored bytes, and moves those bytes to and from
 * disk. EncodeConfigBytes enciphers the text with DesCbcEncrypt and appends the CRC-32 of the
 * plain text. DecodeConfigBytes deciphers the whole blocks, takes the length from the trailer byte
 * and accepts the text only when the CRC matches. ReadConfigFile and WriteConfigFile wrap the two
 * with the platform file routines, and the overloads without an error string pass null.
 */
#include "config/ConfigFile.h"

#include "config/Crc32.h"
#include "config/Des.h"
#include "platform/Files.h"

namespace {

// The CRC trails the ciphertext, so the last four bytes of a stored file are never deciphered.
constexpr size_t kCrcSize = 4;

const uint8_t* KeyBytes(const char* key) {
    return reinterpret_cast<const uint8_t*>(key);
}

}  // namespace

bool DecodeConfigBytes(const uint8_t* bytes, size_t size, std::string* text, const char* key,
                       size_t key_length) {
    // Fewer than four bytes cannot even hold the checksum.
    if (size < kCrcSize) return false;
    const size_t body = size - kCrcSize;
    // Little-endian: bytes[body] is the lowest byte, and the last byte is widened before its shift
    // so it lands in the top bits of an unsigned value.
    const uint32_t stored_crc = bytes[body] | (bytes[body + 1] << 8) | (bytes[body + 2] << 16) |
                                (static_cast<uint32_t>(bytes[body + 3]) << 24);

    // Bytes past the last whole block of the body are ignored; for example, a 21-byte file has a
    // 17-byte body and deciphers 16 bytes.
    const size_t whole = body - body % 8;
    std::vector<uint8_t> plain(whole);
    size_t length = 0;
    // A body under one block leaves length 0, so it is accepted only when the stored CRC equals
    // the CRC of no bytes, which is 0.
    if (whole >= 8) {
        DesCbcDecipherBlocks(bytes, whole, plain.data(), KeyBytes(key), key_length);
        // The last deciphered byte is read as signed, so stored values from 128 up count as
        // negative and shrink the length below whole - 8.
        const int trailer = static_cast<int8_t>(plain[whole - 1]);
        // Example: 16 deciphered bytes with trailer 5 give 16 - 8 + 5 = 13 text bytes, and trailer
        // 0 gives 8.
        const int64_t signed_length = static_cast<int64_t>(whole) - 8 + trailer;
        // Never past the deciphered blocks, whatever the trailer claims.
        if (signed_length < 0 || signed_length > static_cast<int64_t>(whole)) return false;
        length = static_cast<size_t>(signed_length);
    }
    // The checksum covers the plain text, so a wrong key or damaged bytes normally fail here
    // rather than in the deciphering.
    if (Crc32(plain.data(), length) != stored_crc) return false;
    text->assign(reinterpret_cast<const char*>(plain.data()), length);
    return true;
}

std::vector<uint8_t> EncodeConfigBytes(std::string_view text, const char* key, size_t key_length) {
    const size_t cipher_length = DesCbcEncryptedLength(text.size());
    std::vector<uint8_t> bytes(cipher_length + kCrcSize);
    const uint8_t* plain = reinterpret_cast<const uint8_t*>(text.data());
    DesCbcEncrypt(plain, text.size(), bytes.data(), cipher_length, KeyBytes(key), key_length);
    const uint32_t crc = Crc32(text.data(), text.size());
    // Written low byte first, the order DecodeConfigBytes reads back.
    for (size_t i = 0; i < kCrcSize; ++i)
        bytes[cipher_length + i] = (crc >> (8 * i)) & 0xFF;
    return bytes;
}

bool ReadConfigFile(std::string_view file_name, std::string* text, const char* key,
                    size_t key_length, std::string* error) {
    std::vector<uint8_t> bytes;
    if (!platform::ReadWholeFile(file_name, &bytes, kMaxStoredFileSize, error)) return false;
    if (!DecodeConfigBytes(bytes.data(), bytes.size(), text, key, key_length)) {
        // The file itself was read, so the failure here is in decoding.
        if (error != nullptr) *error = "not a stored file under this key (length or checksum)";
        return false;
    }
    return true;
}

bool ReadConfigFile(std::string_view file_name, std::string* text, const char* key,
                    size_t key_length) {
    return ReadConfigFile(file_name, text, key, key_length, nullptr);
}

bool WriteConfigFile(std::string_view file_name, std::string_view text, const char* key,
                     size_t key_length, std::string* error) {
    const std::vector<uint8_t> bytes = EncodeConfigBytes(text, key, key_length);
    return platform::WriteFileAtomically(file_name, bytes.data(), bytes.size(),
                                         platform::NewFileAccess::kPrivate, error);
}

bool WriteConfigFile(std::string_view file_name, std::string_view text, const char* key,
                     size_t key_length) {
    return WriteConfigFile(file_name, text, key, key_length, nullptr);
}

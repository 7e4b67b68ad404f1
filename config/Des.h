#pragma once

// DES (FIPS 46-3) in CBC mode with an all-zero initialisation vector, as used
// by the stored configuration files and the enciphered image payloads.
//
// Keys are the first 8 bytes handed over (shorter keys are padded with zero
// bytes); the low bit of each key byte is the parity bit and is ignored.

#include <cstddef>
#include <cstdint>

enum DesMode : int {
    kDesDecipher = 0,
};

// Raw CBC over whole 8-byte blocks; `length` is rounded down to a multiple of 8.
// `in` and `out` may be the same buffer.
void DesCbcEncipherBlocks(const uint8_t* in, size_t length, uint8_t* out, const uint8_t* key,
                          size_t key_length);
void DesCbcDecipherBlocks(const uint8_t* in, size_t length, uint8_t* out, const uint8_t* key,
                          size_t key_length);

// Deciphers the whole blocks of `input` into `output` and returns the plain
// length n - 8 + b, where n is the deciphered length and b the last deciphered
// byte read as a signed byte. Returns 0 when the input is shorter than 8
// bytes, the mode is not kDesDecipher, the output cannot hold n bytes, or the
// trailer names a length outside 1..n (so callers never read past the output).
size_t DesCbcDecrypt(int mode, const uint8_t* input, size_t input_length, uint8_t* output,
                     size_t output_capacity, const uint8_t* key, size_t key_length);

// The enciphered length for a plain text of `length` bytes: always one block
// more than the whole blocks of the text, since the last block carries the
// length trailer.
constexpr size_t DesCbcEncryptedLength(size_t length) {
    return length - length % 8 + 8;
}

// Enciphers `input` with the length trailer that DesCbcDecrypt reads back:
// the last plain block's eighth byte is the number of valid bytes in it
// (1..7), the bytes between are those of the previous ciphertext block; a text
// that fills its last block gets one more block of 7 random bytes and a 0.
// Returns DesCbcEncryptedLength(input_length), or 0 when the output is too small.
size_t DesCbcEncrypt(const uint8_t* input, size_t input_length, uint8_t* output,
                     size_t output_capacity, const uint8_t* key, size_t key_length);

/*
 * Implements DES block ciphering and the CBC chaining built on it. The initial and final
 * permutations run through per-byte lookup tables, and each S-box is merged with the round
 * permutation into one table, so a round is eight lookups. MakeKeySchedule turns the key into
 * sixteen round keys that CryptBlock applies forward or in reverse. The block functions chain
 * whole blocks from a zero start, and DesCbcEncrypt and DesCbcDecrypt add and check the length
 * trailer in the last block.
 */
#include "config/Des.h"

#include <array>
#include <bit>
#include <cstring>
#include <random>

namespace {

// Bit numbers in the tables count from 1 at the most significant bit.
constexpr uint8_t kInitialPermutation[64] = {
    58, 50, 42, 34, 26, 18, 10, 2,  60, 52, 44, 36, 28, 20, 12, 4,  62, 54, 46, 38, 30, 22,
    14, 6,  64, 56, 48, 40, 32, 24, 16, 8,  57, 49, 41, 33, 25, 17, 9,  1,  59, 51, 43, 35,
    27, 19, 11, 3,  61, 53, 45, 37, 29, 21, 13, 5,  63, 55, 47, 39, 31, 23, 15, 7};

constexpr uint8_t kRoundPermutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23,
                                           26, 5, 18, 31, 10, 2,  8,  24, 14, 32, 27,
                                           3,  9, 19, 13, 30, 6,  22, 11, 4,  25};

constexpr uint8_t kKeyChoice1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                                     10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                                     63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                                     14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};

constexpr uint8_t kKeyChoice2[48] = {
    14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,  26, 8,  16, 7,  27, 20, 13, 2,
    41, 52, 31, 37, 47, 55, 30, 40, 51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};

// The left rotation applied to each 28-bit key half in each round, indexed by round.
constexpr uint8_t kKeyShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};

// Each box is read as four rows of sixteen 4-bit outputs, row-major, and MakeSpTables does the row
// and column selection.
constexpr uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8,  14, 6,  11, 3,  4, 9,  7,  2, 13, 12, 0,  5,  10, 3,  13, 4,  7, 15, 2,
     8,  14, 12, 0,  1,  10, 6,  9, 11, 5,  0, 14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,
     9,  3,  2,  15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6,  7,  12, 0,  5,  14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0,  8,  13, 3, 12, 9,  7, 5,  10, 6,  1,  13, 0,  11, 7,  4, 9,
     1, 10, 14, 3,  5,  12, 2,  15, 8, 6,  1,  4, 11, 13, 12, 3,  7,  14, 10, 15, 6, 8,
     0, 5,  9,  2,  6,  11, 13, 8,  1, 4,  10, 7, 9,  5,  0,  15, 14, 2,  3,  12},
    {13, 2, 8,  4, 6, 15, 11, 1,  10, 9,  3, 14, 5,  0,  12, 7,  1,  15, 13, 8, 10, 3,
     7,  4, 12, 5, 6, 11, 0,  14, 9,  2,  7, 11, 4,  1,  9,  12, 14, 2,  0,  6, 10, 13,
     15, 3, 5,  8, 2, 1,  14, 7,  4,  10, 8, 13, 15, 12, 9,  0,  3,  5,  6,  11}};

// Output bit k takes input bit table[k]; both numbered from the top of
// their `out_bits`-wide and `in_bits`-wide words.
constexpr uint64_t Permute(uint64_t in, const uint8_t* table, int out_bits, int in_bits) {
    // Shifts in one output bit per step; in_bits - table[k] turns a 1-based top-down bit number
    // into a shift, so a table value of 1 reads the input's highest bit.
    uint64_t out = 0;
    for (int k = 0; k < out_bits; ++k) {
        out = (out << 1) | ((in >> (in_bits - table[k])) & 1);
    }
    return out;
}

// Each byte of the block contributes independently to a bit permutation, so
// one lookup per byte replaces 64 single-bit moves.
using ByteTables = std::array<std::array<uint64_t, 256>, 8>;

constexpr ByteTables MakeByteTables(const uint8_t* table) {
    ByteTables tables{};
    for (int position = 0; position < 8; ++position) {
        for (int value = 0; value < 256; ++value) {
            // Places the byte value at its position, byte 0 at the top, so each entry is that byte
            // alone permuted; ORing the eight entries gives the whole permutation because each
            // output bit comes from exactly one input bit.
            const uint64_t in = static_cast<uint64_t>(value) << (56 - 8 * position);
            tables[position][value] = Permute(in, table, 64, 64);
        }
    }
    return tables;
}

// Swaps positions and values, so the result undoes the table; the table must name each of the 64
// bit numbers once.
constexpr std::array<uint8_t, 64> Inverse(const uint8_t* table) {
    std::array<uint8_t, 64> inverse{};
    for (int k = 0; k < 64; ++k)
        inverse[table[k] - 1] = static_cast<uint8_t>(k + 1);
    return inverse;
}

constexpr std::array<uint8_t, 64> kFinalPermutation = Inverse(kInitialPermutation);

// S-box i followed by the round permutation, for every 6-bit input.
using SpTables = std::array<std::array<uint32_t, 64>, 8>;

constexpr SpTables MakeSpTables() {
    SpTables tables{};
    for (int box = 0; box < 8; ++box) {
        for (int six = 0; six < 64; ++six) {
            // The outer bits (5 and 0) pick the row and the middle four pick the column; for
            // example, six = 33 (100001) gives row 3, column 0.
            const int row = ((six >> 4) & 2) | (six & 1);
            const int column = (six >> 1) & 15;
            const uint32_t nibble = kSBoxes[box][row * 16 + column];
            // Box 0's output nibble goes to the top of the word and box 7's to the bottom before
            // the round permutation scatters it, so the eight table entries of a round never
            // overlap and can be ORed.
            const uint64_t placed = static_cast<uint64_t>(nibble) << (28 - 4 * box);
            tables[box][six] = static_cast<uint32_t>(Permute(placed, kRoundPermutation, 32, 32));
        }
    }
    return tables;
}

constexpr SpTables kSpTables = MakeSpTables();

// Built on first use: too large for the compilers' constant-evaluation limits.
const ByteTables& InitialTables() {
    // Each static is built once, on the first call, and later calls return the same tables.
    static const ByteTables tables = MakeByteTables(kInitialPermutation);
    return tables;
}

const ByteTables& FinalTables() {
    static const ByteTables tables = MakeByteTables(kFinalPermutation.data());
    return tables;
}

// Splits the block into its eight bytes, top first, and ORs each byte's precomputed permutation.
uint64_t ApplyByteTables(const ByteTables& tables, uint64_t block) {
    uint64_t out = 0;
    for (int position = 0; position < 8; ++position) {
        out |= tables[position][(block >> (56 - 8 * position)) & 0xFF];
    }
    return out;
}

// The sixteen 48-bit round keys, each as eight 6-bit groups.
struct KeySchedule {
    // groups[round][0] holds the top six bits of that round's 48-bit key.
    uint8_t groups[16][8];
};

KeySchedule MakeKeySchedule(const uint8_t* key, size_t key_length) {
    uint64_t key_bits = 0;
    for (size_t i = 0; i < 8; ++i) {
        // Bytes beyond key_length are taken as zero, and only the first eight are ever read.
        key_bits = (key_bits << 8) | (i < key_length ? key[i] : 0);
    }
    // Reduces the 64 key bits to 56, leaving out one bit of every byte.
    const uint64_t chosen = Permute(key_bits, kKeyChoice1, 56, 64);
    // c takes the upper 28 of the 56 chosen bits and d the lower 28.
    uint32_t c = static_cast<uint32_t>(chosen >> 28) & 0x0FFFFFFF;
    uint32_t d = static_cast<uint32_t>(chosen) & 0x0FFFFFFF;
    KeySchedule schedule{};
    for (int round = 0; round < 16; ++round) {
        const int shift = kKeyShifts[round];
        // A 28-bit left rotation: with a shift of 2, c = 0x8000000 becomes 0x2, its top bit
        // wrapped around to bit 1.
        c = ((c << shift) | (c >> (28 - shift))) & 0x0FFFFFFF;
        d = ((d << shift) | (d >> (28 - shift))) & 0x0FFFFFFF;
        // The halves are rejoined into 56 bits and reduced to the 48-bit round key.
        const uint64_t round_key =
            Permute((static_cast<uint64_t>(c) << 28) | d, kKeyChoice2, 48, 56);
        for (int group = 0; group < 8; ++group) {
            // Group 0 takes bits 47..42 and group 7 bits 5..0, the order in which RoundFunction
            // feeds the boxes.
            schedule.groups[round][group] = (round_key >> (42 - 6 * group)) & 0x3F;
        }
    }
    return schedule;
}

uint32_t RoundFunction(uint32_t right, const uint8_t* groups) {
    uint32_t out = 0;
    for (int box = 0; box < 8; ++box) {
        // The expansion gives box i the bits 4i-1 .. 4i+4 of the half, wrapping around.
        const uint32_t six = (std::rotl(right, 4 * box - 1) >> 26) & 0x3F;
        // The round key group is XORed into the six bits, and the table returns the box output
        // already in its permuted positions.
        out |= kSpTables[box][six ^ groups[box]];
    }
    return out;
}

uint64_t CryptBlock(uint64_t block, const KeySchedule& schedule, bool decipher) {
    // Applies the initial permutation and splits the result into 32-bit halves.
    const uint64_t permuted = ApplyByteTables(InitialTables(), block);
    uint32_t left = static_cast<uint32_t>(permuted >> 32);
    uint32_t right = static_cast<uint32_t>(permuted);
    for (int round = 0; round < 16; ++round) {
        // Deciphering runs the same network with the round keys in reverse order.
        const int key_index = decipher ? 15 - round : round;
        const uint32_t next = left ^ RoundFunction(right, schedule.groups[key_index]);
        left = right;
        right = next;
    }
    // The halves are put back in unswapped order before the final permutation, undoing the
    // exchange made by the last round.
    const uint64_t preoutput = (static_cast<uint64_t>(right) << 32) | left;
    return ApplyByteTables(FinalTables(), preoutput);
}

// Big-endian: byte 0 becomes the top eight bits, matching the top-down bit numbering of the
// tables.
uint64_t LoadBlock(const uint8_t* bytes) {
    uint64_t block = 0;
    for (int i = 0; i < 8; ++i)
        block = (block << 8) | bytes[i];
    return block;
}

void StoreBlock(uint64_t block, uint8_t* bytes) {
    for (int i = 7; i >= 0; --i) {
        bytes[i] = static_cast<uint8_t>(block);
        block >>= 8;
    }
}

}  // namespace

void DesCbcEncipherBlocks(const uint8_t* in, size_t length, uint8_t* out, const uint8_t* key,
                          size_t key_length) {
    const KeySchedule schedule = MakeKeySchedule(key, key_length);
    // A zero starting chain, so the first block is XORed with nothing before enciphering.
    uint64_t chain = 0;
    // A tail shorter than a full block is neither read nor written.
    for (size_t offset = 0; offset + 8 <= length; offset += 8) {
        // Each plain block is XORed with the previous ciphertext block before enciphering, and the
        // result becomes the next chain.
        chain = CryptBlock(LoadBlock(in + offset) ^ chain, schedule, false);
        StoreBlock(chain, out + offset);
    }
}

void DesCbcDecipherBlocks(const uint8_t* in, size_t length, uint8_t* out, const uint8_t* key,
                          size_t key_length) {
    const KeySchedule schedule = MakeKeySchedule(key, key_length);
    uint64_t chain = 0;
    for (size_t offset = 0; offset + 8 <= length; offset += 8) {
        // The ciphertext is read before the output block is written, so deciphering in place still
        // chains on the original ciphertext.
        const uint64_t cipher = LoadBlock(in + offset);
        StoreBlock(CryptBlock(cipher, schedule, true) ^ chain, out + offset);
        chain = cipher;
    }
}

size_t DesCbcDecrypt(int mode, const uint8_t* input, size_t input_length, uint8_t* output,
                     size_t output_capacity, const uint8_t* key, size_t key_length) {
    // For example, 20 input bytes give 16 deciphered bytes, and the last 4 are ignored.
    const size_t whole = input_length - input_length % 8;
    if (mode != kDesDecipher || whole < 8 || output_capacity < whole) return 0;
    DesCbcDecipherBlocks(input, whole, output, key, key_length);
    const int trailer = static_cast<int8_t>(output[whole - 1]);
    // Example: 16 deciphered bytes with trailer 3 give 11, and with trailer -5 (byte 0xFB) give 3.
    const int64_t plain = static_cast<int64_t>(whole) - 8 + trailer;
    // Trailer 0 passes only when at least two blocks were deciphered, and the result never exceeds
    // the bytes written to output.
    if (plain < 1 || plain > static_cast<int64_t>(whole)) return 0;
    return static_cast<size_t>(plain);
}

size_t DesCbcEncrypt(const uint8_t* input, size_t input_length, uint8_t* output,
                     size_t output_capacity, const uint8_t* key, size_t key_length) {
    // Example: a 13-byte text needs 16 bytes and a 16-byte text needs 24.
    const size_t total = DesCbcEncryptedLength(input_length);
    if (output_capacity < total) return 0;
    const size_t whole = input_length - input_length % 8;
    DesCbcEncipherBlocks(input, whole, output, key, key_length);

    // The last block starts as a copy of the previous ciphertext block (the
    // zero IV for a one-block text), as the writer's block buffer holds it.
    uint8_t last[8] = {};
    // The copied bytes past the valid ones are XORed below with that same block, so they enter the
    // cipher as zero.
    if (whole >= 8) std::memcpy(last, output + whole - 8, 8);
    // valid is 1..7 for a partial last block and 0 when the text ends on a block boundary.
    const size_t valid = input_length - whole;
    if (valid > 0) {
        std::memcpy(last, input + whole, valid);
        // For 13 bytes, valid is 5: last holds bytes 8..12, then two copied bytes, then 5, so
        // DesCbcDecrypt reads 16 - 8 + 5 = 13.
        last[7] = static_cast<uint8_t>(valid);
    } else {
        // The filler is never read back; it only needs to vary.
        std::random_device random;
        for (int i = 0; i < 7; ++i)
            last[i] = static_cast<uint8_t>(random());
        // A trailer of 0 makes the reader drop this whole block: 24 - 8 + 0 = 16 for a 16-byte
        // text.
        last[7] = 0;
    }
    // The chain is the last whole ciphertext block, or zero when there is none, which continues
    // the chaining done by DesCbcEncipherBlocks.
    const uint64_t chain = whole >= 8 ? LoadBlock(output + whole - 8) : 0;
    const KeySchedule schedule = MakeKeySchedule(key, key_length);
    StoreBlock(CryptBlock(LoadBlock(last) ^ chain, schedule, false), output + whole);
    return total;
}

// Throughput of the stored file form and the configuration reader: the game
// deciphers every JPEG payload at start-up and parses main.dat once.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "config/ConfigFile.h"
#include "config/Des.h"
#include "config/OConfig.h"
#include "config/Selection.h"

namespace {

// The plaintext is enciphered once, before the loop, so only decryption is timed, at 64 KiB and 1
// MiB of input.
void BM_DesCbcDecrypt(benchmark::State& state) {
    const size_t size = static_cast<size_t>(state.range(0));
    std::vector<uint8_t> plain(size);
    for (size_t i = 0; i < size; ++i)
        plain[i] = static_cast<uint8_t>(i * 131);
    const uint8_t* key = reinterpret_cast<const uint8_t*>("TileSeal");
    // The ciphertext buffer takes the length DesCbcEncryptedLength reports for this size, not the
    // plaintext size.
    std::vector<uint8_t> cipher(DesCbcEncryptedLength(size));
    DesCbcEncrypt(plain.data(), size, cipher.data(), cipher.size(), key, 8);
    // The output buffer is larger than the ciphertext, so its size never falls short of what the
    // ciphertext holds.
    std::vector<uint8_t> out(cipher.size() + 10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(DesCbcDecrypt(kDesDecipher, cipher.data(), cipher.size(),
                                               out.data(), out.size(), key, 8));
    }
    // Throughput is counted in ciphertext bytes, the amount each decryption reads.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(cipher.size()));
}
BENCHMARK(BM_DesCbcDecrypt)->Arg(64 << 10)->Arg(1 << 20);

// A game data text of the real shape: 216 table values and 30 picture levels.
std::string GameDataText() {
    OConfig tree;
    tree.SetString("Signature", "MAIN CONFIG");
    for (int index = 0; index < kSelectionCount; ++index) {
        // Each selection gets its own prefix, built as games.<difficulty>.<grid>.<kind>. from the
        // three key tables, and four values under it.
        const std::string prefix = "games." +
                                   std::string(kDifficultyKeys[DifficultyOfSelection(index)]) +
                                   "." + std::string(kGridKeys[GridOfSelection(index)]) + "." +
                                   std::string(kKindKeys[KindOfSelection(index)]) + ".";
        // fft_start drops by one per selection, so the values are not all the same text.
        tree.SetInt(prefix + "fft_start", 1000 - index);
        tree.SetInt(prefix + "fft_delta", 5);
        tree.SetInt(prefix + "elems_by_level", 10);
        tree.SetInt(prefix + "points_by_elem", 10);
    }
    // One 10 by 25 picture of dots, stored under a separate level key 0..29.
    const std::string picture(10 * 25, '.');
    for (int level = 0; level < 30; ++level) {
        tree.SetMatrix("SquareLevel" + std::to_string(level), picture.data(), 10, 25, ' ');
    }
    return tree.Serialize();
}

// A fresh tree each iteration makes every parse start from an empty value set.
void BM_ParseGameData(benchmark::State& state) {
    const std::string text = GameDataText();
    for (auto _ : state) {
        OConfig tree;
        tree.Parse(text);
        benchmark::DoNotOptimize(tree.values.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseGameData);

void BM_StoreAndReadGameData(benchmark::State& state) {
    const std::string text = GameDataText();
    std::string back;
    for (auto _ : state) {
        // One iteration is a full round trip, encoding then decoding with the same 8-byte key,
        // while throughput counts only the plain text's size.
        const std::vector<uint8_t> bytes = EncodeConfigBytes(text, "QWZKQWZK", 8);
        benchmark::DoNotOptimize(
            DecodeConfigBytes(bytes.data(), bytes.size(), &back, "QWZKQWZK", 8));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_StoreAndReadGameData);

}  // namespace

BENCHMARK_MAIN();

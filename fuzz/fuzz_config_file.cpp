// Feeds arbitrary bytes to the stored file reader, and checks that any text
// stored by the writer reads back unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/ConfigFile.h"

namespace {

constexpr char kPlayerKey[] = "MiNoTaUrS";
constexpr char kDataKey[] = "QWZKQWZK";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text;
    DecodeConfigBytes(data, size, &text, kPlayerKey, sizeof kPlayerKey - 1);
    DecodeConfigBytes(data, size, &text, kDataKey, sizeof kDataKey - 1);

    const std::string plain(reinterpret_cast<const char*>(data), size);
    const std::vector<uint8_t> stored = EncodeConfigBytes(plain, kDataKey, sizeof kDataKey - 1);
    std::string back;
    if (!DecodeConfigBytes(stored.data(), stored.size(), &back, kDataKey, sizeof kDataKey - 1) ||
        back != plain) {
        __builtin_trap();
    }
    return 0;
}

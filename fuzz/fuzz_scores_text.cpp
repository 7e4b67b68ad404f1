// Feeds arbitrary text to the high-score table and checks that its text form
// is stable: written, read back and written again, it is the same text.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/TScoresTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TScoresTable table;
    table.LoadFromText(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::string first = table.ToText();

    TScoresTable again;
    again.LoadFromText(first);
    if (again.ToText() != first) __builtin_trap();
    return 0;
}

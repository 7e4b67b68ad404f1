// Feeds arbitrary text to the configuration reader and every getter.

#include <cstddef>
#include <cstdint>
#include <string>

#include "config/OConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    OConfig tree;
    tree.Parse(std::string(reinterpret_cast<const char*>(data), size));
    const std::string text = tree.Serialize();

    // Every stored value goes through every getter.
    OConfig copy = tree;
    for (const auto& entry : tree.values) {
        int width = 0;
        int height = 0;
        copy.GetInt(entry.first, -1);
        copy.GetString(entry.first, nullptr);
        const std::string block = copy.GetMatrix(entry.first, &width, &height, ' ', nullptr);
        if (static_cast<size_t>(width) * static_cast<size_t>(height) != block.size())
            __builtin_trap();
    }

    OConfig reread;
    reread.Parse(text);
    return 0;
}

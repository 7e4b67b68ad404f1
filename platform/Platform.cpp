#include "platform/Platform.h"

#include <cassert>

namespace platform {

namespace {
Platform* installed = nullptr;
}

Platform& Get() {
    assert(installed != nullptr && "platform::Install must run first");
    return *installed;
}

void Install(Platform* platform) { installed = platform; }

}  // namespace platform

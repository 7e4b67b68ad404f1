#pragma once

// What the program holds on the heap, for tests of how much an object keeps.

#include <malloc.h>

#include <cstddef>

#ifdef __SANITIZE_ADDRESS__
// From the sanitizer's allocator interface, whose header GCC does not ship.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace test_support {

// Bytes allocated, large blocks (mapped on their own) included. The
// sanitizer's allocator keeps its own count; malloc's is empty there.
inline size_t HeapInUse() {
#ifdef __SANITIZE_ADDRESS__
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
#endif
}

}  // namespace test_support

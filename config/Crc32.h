#pragma once

// CRC-32/BZIP2: polynomial 0x04C11DB7 taken most significant bit first,
// initial value 0xFFFFFFFF, final complement, no reflection.

#include <cstddef>
#include <cstdint>

uint32_t Crc32(const void* data, size_t length);

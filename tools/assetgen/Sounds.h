#pragma once

#include "tools/assetgen/AssetOutput.h"

// Writes "wav/g0.wav" .. "wav/g5.wav" and "wav/i0.wav" .. "wav/i9.wav".
bool WriteSounds(AssetOutput& out);

constexpr int kSampleRate = 22050;

// A canonical 44-byte-header WAV file of 16-bit mono samples.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples);

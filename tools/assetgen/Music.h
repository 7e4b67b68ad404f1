#pragma once

#include <cstdint>
#include <vector>

#include "tools/assetgen/AssetOutput.h"

// Composes the background tunes and writes them as "music/*.mid".
bool WriteMusic(AssetOutput& out);

// One note of a track, in ticks of kTicksPerQuarter.
struct MidiNote {
    int start = 0;
    int length = 0;
    int channel = 0;
    int key = 60;
    int velocity = 90;
};

struct MidiTrack {
    int channel = 0;
    int program = 0;  // General MIDI, ignored on the drum channel
    int volume = 100;
    int pan = 64;
    int reverb = 40;
    std::vector<MidiNote> notes;
};

constexpr int kTicksPerQuarter = 480;

// A format 1 standard MIDI file: a tempo track, then one track per part.
std::vector<uint8_t> EncodeMidi(int beats_per_minute, const std::vector<MidiTrack>& tracks);

/*
 * Builds every game and interface sound effect from synthesized tones and filtered noise, then
 * stores each one as a 16-bit mono WAV file. The building blocks are Bell, Glide, Whoosh and
 * Thump. Each fills a buffer of doubles at kSampleRate, and MixAt overlays them at time offsets,
 * growing the target buffer as needed. Each effect ends in Finish, which scales the buffer to its
 * own peak, fades both ends and converts it to int16. EncodeWav then adds the 44-byte header.
 * WriteSounds runs the effects in fixed array order, and the array position becomes the number in
 * the file name.
 */
#include "tools/assetgen/Sounds.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "tools/assetgen/Prng.h"

namespace {

using Buffer = std::vector<double>;

// Appends the low `bytes` bytes of value, least significant first; for example 0x2C with bytes 4
// gives 2C 00 00 00.
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// Equal-tempered pitch with note 69 at 440 Hz, where every 12 notes double the frequency: 81 gives
// 880 Hz and 88 about 1318.5 Hz.
double NoteHz(double midi_note) {
    return 440.0 * std::pow(2.0, (midi_note - 69) / 12.0);
}

// Attack, then an exponential fall with time constant `decay` (seconds).
double Envelope(double t, double attack, double decay) {
    // Linear rise from 0 at t = 0 to 1 at t = attack; with attack 0.004 the level is 0.5 at 2 ms.
    if (t < attack) return t / attack;
    // The level is 1 at the end of the attack and falls by a factor of e every `decay` seconds
    // after it, so it is about 0.37 at attack + decay.
    return std::exp(-(t - attack) / decay);
}

Buffer Silence(double seconds) {
    // The sample count truncates: 0.16 s gives 3528 samples and 0.045 s gives 992.
    return Buffer(static_cast<size_t>(seconds * kSampleRate), 0.0);
}

void MixAt(Buffer& into, const Buffer& sound, double at_seconds, double gain) {
    // The start truncates to a whole sample, so an offset of 0.045 s begins at sample 992.
    const size_t start = static_cast<size_t>(at_seconds * kSampleRate);
    // The target grows with zeros whenever the sound would run past its end, which is why Arpeggio
    // can start from an empty buffer; it never shrinks.
    if (into.size() < start + sound.size()) into.resize(start + sound.size(), 0.0);
    for (size_t i = 0; i < sound.size(); ++i)
        into[start + i] += sound[i] * gain;
}

// A bell-like tone: a sine with a soft octave and an inharmonic shimmer.
Buffer Bell(double hz, double seconds, double decay) {
    Buffer out = Silence(seconds);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = Envelope(t, 0.004, decay);
        // The fundamental plays at full strength. The octave is at 0.35 and fades with half the
        // time constant, and a partial at 2.76 times hz is at 0.12 and fades faster still. All of
        // them sit under a 4 ms attack.
        out[i] = env * (std::sin(2 * M_PI * hz * t) +
                        0.35 * std::sin(2 * M_PI * hz * 2 * t) * std::exp(-t / (decay * 0.5)) +
                        0.12 * std::sin(2 * M_PI * hz * 2.76 * t) * std::exp(-t / (decay * 0.3)));
    }
    return out;
}

// A tone whose pitch glides from `from_hz` to `to_hz`; `bright` adds odd
// harmonics for a reedier colour.
Buffer Glide(double from_hz, double to_hz, double seconds, double attack, double decay,
             double bright) {
    Buffer out = Silence(seconds);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch moves exponentially, as from·(to/from)^(t/seconds), so a glide from 140 to 70
        // Hz is about 99 Hz halfway through; from_hz must not be zero.
        const double hz = from_hz * std::pow(to_hz / from_hz, t / seconds);
        // Phase is summed sample by sample instead of being computed as hz·t, so the wave stays
        // continuous while the frequency changes.
        phase += 2 * M_PI * hz / kSampleRate;
        const double wave =
            std::sin(phase) + bright * (std::sin(3 * phase) / 3 + std::sin(5 * phase) / 5);
        out[i] = Envelope(t, attack, decay) * wave;
    }
    return out;
}

// Noise through a one-pole low-pass whose cut-off glides; for whooshes and
// mechanical slides.
Buffer Whoosh(double seconds, double from_cut, double to_cut, double attack, double decay,
              uint64_t seed) {
    Prng random(seed);
    Buffer out = Silence(seconds);
    double low = 0, band = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The filter stays stable only well below the Nyquist frequency.
        const double cut = std::min(4000.0, from_cut * std::pow(to_cut / from_cut, t / seconds));
        // The cut-off becomes the coefficient f = 2·sin(π·cut/rate); 1000 Hz gives about 0.284.
        // The next lines update low, band and high with damping 0.7, and the band part is the
        // output, so noise near the cut-off passes through.
        const double f = 2 * std::sin(M_PI * cut / kSampleRate);
        const double input = random.Range(-1, 1);
        low += f * band;
        const double high = input - low - 0.7 * band;
        band += f * high;
        // A gentle fade at the end keeps every sound free of clicks.
        const double tail = std::min(1.0, (seconds - t) / 0.02);
        out[i] = band * Envelope(t, attack, decay) * tail;
    }
    return out;
}

Buffer Thump(double hz, double seconds) {
    // Thump(70, 0.16) falls from 140 to 70 Hz over 0.16 s, with a 2 ms attack and a 0.04 s decay.
    return Glide(hz * 2, hz, seconds, 0.002, seconds / 4, 0.2);
}

// Scales to the given peak and fades the last few milliseconds.
std::vector<int16_t> Finish(Buffer sound, double peak) {
    // Starting at 1e-9 instead of 0 means an all-zero buffer is divided by a tiny number and stays
    // zero, with no division by zero.
    double largest = 1e-9;
    for (const double s : sound)
        largest = std::max(largest, std::fabs(s));
    // 22050 / 200 = 110 samples, about 5 ms. It is capped at the sound's length, so a shorter
    // sound fades across all of it, and an empty one skips the loop entirely.
    const size_t fade = std::min<size_t>(sound.size(), kSampleRate / 200);
    std::vector<int16_t> out(sound.size());
    for (size_t i = 0; i < sound.size(); ++i) {
        // Every sound is normalized, so its loudest sample lands exactly on `peak`; the gains
        // given to MixAt only set balance within one sound.
        double s = sound[i] / largest * peak;
        // The first 32 samples ramp in linearly; sample 16 is at half level.
        if (i < 32) s *= i / 32.0;
        // With 3528 samples, the ramp covers samples 3418 to 3527, scaled from 110/110 down to
        // 1/110.
        if (i + fade >= sound.size()) s *= static_cast<double>(sound.size() - i) / fade;
        // The clamp keeps the value inside ±1 before it is scaled to 32767 and rounded.
        out[i] = static_cast<int16_t>(std::lround(std::clamp(s, -1.0, 1.0) * 32767));
    }
    return out;
}

Buffer Arpeggio(const std::vector<double>& notes, double step, double ring, double decay) {
    Buffer out;
    for (size_t i = 0; i < notes.size(); ++i) {
        MixAt(out, Bell(NoteHz(notes[i]), ring, decay), step * i, 1.0);
    }
    return out;
}

// Game sounds: 0 landed, 1 figure ready, 2 removal, 3 refused, 4 accepted, 5 level up.
std::vector<int16_t> Landed() {
    Buffer out = Thump(70, 0.16);
    MixAt(out, Whoosh(0.05, 3000, 800, 0.001, 0.012, 11), 0, 0.5);
    return Finish(out, 0.62);
}

std::vector<int16_t> FigureReady() {
    Buffer out = Bell(NoteHz(88), 0.12, 0.04);
    MixAt(out, Bell(NoteHz(95), 0.14, 0.05), 0.045, 0.8);
    return Finish(out, 0.35);
}

std::vector<int16_t> Removal() {
    Buffer out = Arpeggio({84, 88, 91, 96, 100}, 0.045, 0.4, 0.12);
    MixAt(out, Whoosh(0.45, 9000, 2500, 0.03, 0.15, 12), 0, 0.35);
    return Finish(out, 0.7);
}

std::vector<int16_t> Refused() {
    Buffer out = Glide(NoteHz(50), NoteHz(49), 0.09, 0.004, 0.05, 0.9);
    MixAt(out, Glide(NoteHz(46), NoteHz(45), 0.12, 0.004, 0.06, 0.9), 0.1, 1.0);
    return Finish(out, 0.5);
}

std::vector<int16_t> Accepted() {
    Buffer out = Whoosh(0.14, 6000, 700, 0.01, 0.05, 13);
    MixAt(out, Thump(95, 0.1), 0.07, 0.9);
    return Finish(out, 0.6);
}

std::vector<int16_t> LevelRise() {
    Buffer out = Arpeggio({72, 76, 79, 84}, 0.09, 0.9, 0.28);
    MixAt(out, Bell(NoteHz(88), 0.9, 0.35), 0.36, 0.8);
    MixAt(out, Bell(NoteHz(91), 0.9, 0.35), 0.36, 0.6);
    return Finish(out, 0.72);
}

// Interface sounds 100..109.
std::vector<int16_t> Click() {
    Buffer out = Bell(NoteHz(100), 0.035, 0.008);
    MixAt(out, Whoosh(0.02, 8000, 4000, 0.001, 0.005, 14), 0, 0.6);
    return Finish(out, 0.45);
}

std::vector<int16_t> TallDialogOpens() {
    Buffer out = Whoosh(0.35, 500, 5000, 0.12, 0.15, 15);
    return Finish(out, 0.5);
}

std::vector<int16_t> ContentAppears() {
    Buffer out = Arpeggio({79, 86}, 0.06, 0.35, 0.12);
    return Finish(out, 0.4);
}

std::vector<int16_t> DoorClosing() {
    Buffer out = Whoosh(0.22, 2500, 600, 0.05, 0.1, 16);
    MixAt(out, Thump(60, 0.12), 0.2, 1.0);
    return Finish(out, 0.55);
}

std::vector<int16_t> DoorOpening() {
    Buffer out = Whoosh(0.25, 600, 2800, 0.06, 0.12, 17);
    MixAt(out, Bell(NoteHz(74), 0.2, 0.06), 0.0, 0.25);
    return Finish(out, 0.5);
}

std::vector<int16_t> Pop() {
    Buffer out = Glide(NoteHz(70), NoteHz(82), 0.08, 0.002, 0.025, 0.1);
    return Finish(out, 0.4);
}

std::vector<int16_t> GameOver() {
    Buffer out = Arpeggio({79, 75, 72, 67}, 0.18, 1.0, 0.3);
    // This glide starts at 0.55 s and lasts 1.2 s, which stretches the whole sound to 1.75 s.
    MixAt(out, Glide(NoteHz(43), NoteHz(36), 1.2, 0.05, 0.5, 0.3), 0.55, 0.6);
    return Finish(out, 0.7);
}

std::vector<int16_t> SmallDialogOpens() {
    Buffer out = Whoosh(0.3, 900, 3500, 0.05, 0.2, 18);
    return Finish(out, 0.45);
}

std::vector<int16_t> DialogClosing() {
    Buffer out = Whoosh(0.3, 4500, 700, 0.05, 0.12, 19);
    return Finish(out, 0.5);
}

std::vector<int16_t> TallDialogClosed() {
    Buffer out = Thump(80, 0.14);
    MixAt(out, Bell(NoteHz(67), 0.2, 0.05), 0.01, 0.25);
    return Finish(out, 0.5);
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples) {
    // Two bytes per sample.
    const uint32_t data_bytes = static_cast<uint32_t>(samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + data_bytes);
    const auto tag = [&out](const char* text) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(text[i]));
    };
    tag("RIFF");
    // The RIFF size counts everything after its own 8 bytes: the remaining 36 header bytes plus
    // the data.
    PutLe(out, 36 + data_bytes, 4);
    tag("WAVE");
    tag("fmt ");
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, 1, 2);  // mono
    PutLe(out, kSampleRate, 4);
    // The byte rate is 22050 · 2 = 44100, then the block align is 2 bytes and the sample size is
    // 16 bits.
    PutLe(out, kSampleRate * 2, 4);
    PutLe(out, 2, 2);
    PutLe(out, 16, 2);
    tag("data");
    PutLe(out, data_bytes, 4);
    for (const int16_t s : samples)
        PutLe(out, static_cast<uint16_t>(s), 2);
    return out;
}

bool WriteSounds(AssetOutput& out) {
    if (!out.MakeFolder("wav")) return false;
    // A function's position in each array is the number in its file name, and the loop bounds of 6
    // and 10 equal the array lengths.
    const std::function<std::vector<int16_t>()> game[] = {Landed,  FigureReady, Removal,
                                                          Refused, Accepted,    LevelRise};
    const std::function<std::vector<int16_t>()> interface[] = {
        Click, TallDialogOpens, ContentAppears,   DoorClosing,   DoorOpening,
        Pop,   GameOver,        SmallDialogOpens, DialogClosing, TallDialogClosed};
    bool ok = true;
    for (int i = 0; i < 6; ++i) {
        // `&=` keeps writing the remaining files after one write fails and reports false at the
        // end.
        ok &= out.WriteBytes("wav/g" + std::to_string(i) + ".wav", EncodeWav(game[i]()));
    }
    for (int i = 0; i < 10; ++i) {
        ok &= out.WriteBytes("wav/i" + std::to_string(i) + ".wav", EncodeWav(interface[i]()));
    }
    return ok;
}

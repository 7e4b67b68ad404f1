/*
 * Generates the game's background tunes and encodes them as standard MIDI files. Styles() holds a
 * fixed table of tune settings. For each style, WriteMusic builds a Composer whose Compose walks
 * an intro plus A A B A form bar by bar and fills melody, harmony, bass and drum tracks with notes
 * timed in absolute ticks. EncodeMidi then adds a tempo track in front, and TrackChunk sorts each
 * track's events and rewrites their times as deltas. Every Prng here is seeded from a constant, so
 * the output depends only on the style table and on Prng.
 */
#include "tools/assetgen/Music.h"

#include <algorithm>
#include <filesystem>
#include <string>

#include "tools/assetgen/Prng.h"

namespace {

// General MIDI keeps the tenth channel, index 9, for percussion. EncodeMidi sends no program
// change on it.
constexpr int kDrumChannel = 9;
// 240 ticks at 480 per quarter.
constexpr int kEighth = kTicksPerQuarter / 2;
// One 4/4 bar, 1920 ticks. All bar starts are bar * kBar.
constexpr int kBar = kTicksPerQuarter * 4;

// Writes a MIDI variable-length quantity: 7 bits per byte, most significant group first, with the
// high bit set on every byte but the last. Groups are collected low first into bytes[] and then
// emitted in reverse. For example, 200 gives 0x48 and then 0x81, and is written as 81 48. Five
// bytes are enough for any 32-bit value.
void PutVarLength(std::vector<uint8_t>& out, uint32_t value) {
    uint8_t bytes[5];
    int count = 0;
    bytes[count++] = value & 0x7F;
    while ((value >>= 7) != 0)
        bytes[count++] = static_cast<uint8_t>((value & 0x7F) | 0x80);
    while (count > 0)
        out.push_back(bytes[--count]);
}

// Big-endian, with the lowest `bytes` bytes of value. PutBe(out, 6, 4) appends 00 00 00 06.
void PutBe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

// One MIDI message at an absolute tick. Events are only turned into delta times in TrackChunk,
// after sorting.
struct Event {
    int tick;
    int order;  // note-offs before note-ons at the same tick
    std::vector<uint8_t> bytes;
};

// Takes events by value, then sorts them by tick and then by order. stable_sort keeps insertion
// order for equal keys, so the program and controller events that EncodeMidi pushes first at tick
// 0 keep their sequence.
std::vector<uint8_t> TrackChunk(std::vector<Event> events) {
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
    });
    std::vector<uint8_t> body;
    int now = 0;
    for (const Event& event : events) {
        // Sorting makes tick - now non-negative, so the cast to unsigned cannot wrap.
        PutVarLength(body, static_cast<uint32_t>(event.tick - now));
        body.insert(body.end(), event.bytes.begin(), event.bytes.end());
        now = event.tick;
    }
    // Every MTrk body must end with the End of Track meta event, given here a zero delta.
    PutVarLength(body, 0);
    body.insert(body.end(), {0xFF, 0x2F, 0x00});
    std::vector<uint8_t> chunk = {'M', 'T', 'r', 'k'};
    // The chunk length counts only the body, not the 8 bytes of "MTrk" and the length itself.
    PutBe(chunk, static_cast<uint32_t>(body.size()), 4);
    chunk.insert(chunk.end(), body.begin(), body.end());
    return chunk;
}

// ---- Composition ----

constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
// Semitone offsets of the seven scale degrees above the tonic. ScaleNote picks one table by
// style_.minor.
constexpr int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Settings for one tune. The *_program fields are General MIDI instruments. The *_kind fields pick
// a case in Harmony, Bass and Drums, where any value past the listed ones falls to the default
// case. melody_density indexes Phrase's three-entry rhythm table.
struct Style {
    const char* file;
    int bpm;
    int root;  // MIDI key of the tonic in the melody's octave
    bool minor;
    int melody_program;
    int harmony_program;
    int bass_program;
    std::vector<int> progression;  // scale degree of each bar's chord, 0-based
    int harmony_kind;              // 0 held pads, 1 arpeggios, 2 offbeat stabs
    int bass_kind;                 // 0 roots, 1 walking eighths, 2 root-fifth pulse
    int drum_kind;                 // 0 brushes, 1 pop beat, 2 driving beat, 3 half-time
    int melody_density;            // 0 sparse .. 2 busy
    uint64_t seed;
    int repeats;  // how often the whole form is played
};

// Holds the Style by reference, so the Style must outlive the Composer. The Styles() entries are
// static. random_ feeds only the drum velocity jitter, while Phrase makes its own Prng, so the
// melody does not change with how many drum hits come before it.
class Composer {
  public:
    explicit Composer(const Style& style) : style_(style), random_(style.seed) {}

    std::vector<MidiTrack> Compose() {
        // Aggregate order: channel, program, volume (CC 7), pan (CC 10), reverb (CC 91), notes.
        MidiTrack melody{0, style_.melody_program, 100, 72, 50, {}};
        MidiTrack harmony{1, style_.harmony_program, 72, 48, 70, {}};
        MidiTrack bass{2, style_.bass_program, 100, 64, 20, {}};
        MidiTrack drums{kDrumChannel, 0, 88, 64, 30, {}};
        // Two phrases, each four bars, make the form intro A A B A outro.
        const std::vector<MidiNote> phrase_a = Phrase(style_.seed * 3 + 1);
        // Both phrases are built once, so every A section in every round repeats the same notes.
        // The different seed formulas keep A and B apart.
        const std::vector<MidiNote> phrase_b = Phrase(style_.seed * 5 + 2);
        int bar = 0;
        const int length = static_cast<int>(style_.progression.size());
        // With an 8-bar progression and repeats 2, the parts are IAABA then AABA: 9 parts, 72
        // bars, so the outro starts at bar 72.
        for (int round = 0; round < style_.repeats; ++round) {
            const char* form = round == 0 ? "IAABA" : "AABA";
            for (const char* part = form; *part; ++part) {
                for (int b = 0; b < length; ++b) {
                    const int chord = style_.progression[b];
                    Harmony(harmony, bar + b, chord);
                    Bass(bass, bar + b, chord);
                    // Only the first two bars of the intro get the quiet hi-hat pattern. Each
                    // non-intro part opens with a crash.
                    Drums(drums, bar + b, *part == 'I' && b < 2, b == 0 && *part != 'I');
                }
                if (*part != 'I') {
                    // The note is a copy, so shifting its start leaves the stored phrase intact
                    // for the next A or B.
                    for (MidiNote note : *part == 'B' ? phrase_b : phrase_a) {
                        note.start += bar * kBar;
                        melody.notes.push_back(note);
                    }
                }
                bar += length;
            }
        }
        // Outro: the tonic held under a last cymbal.
        const int tonic = ChordNotes(0)[0];
        harmony.notes.push_back({bar * kBar, kBar * 2, 1, tonic - 12, 70});
        harmony.notes.push_back({bar * kBar, kBar * 2, 1, tonic - 5, 62});
        harmony.notes.push_back({bar * kBar, kBar * 2, 1, tonic + (style_.minor ? 3 : 4) - 12, 62});
        bass.notes.push_back({bar * kBar, kBar * 2, 2, tonic - BassDrop(), 90});
        melody.notes.push_back({bar * kBar, kBar * 2, 0, tonic, 84});
        drums.notes.push_back({bar * kBar, kBar, kDrumChannel, 49, 90});
        drums.notes.push_back({bar * kBar, kEighth, kDrumChannel, 36, 100});
        return {melody, harmony, bass, drums};
    }

  private:
    // Maps a scale degree (0 is the tonic, 7 the octave above) to a MIDI key. The octave is floor
    // division, so negative degrees work too. For example, in major with root 72, degree 9 gives
    // octave 1 and scale[2] = 4, so 88. Degree -1 gives octave -1 and scale[6] = 11, so 71.
    int ScaleNote(int degree) const {
        const int* scale = style_.minor ? kMinor : kMajor;
        const int octave = degree >= 0 ? degree / 7 : (degree - 6) / 7;
        return style_.root + octave * 12 + scale[degree - octave * 7];
    }
    // How far below the melody the bass plays: into the second octave.
    int BassDrop() const { return style_.root >= 72 ? 36 : 24; }
    // A diatonic triad: the scale notes on degree, degree + 2 and degree + 4.
    std::vector<int> ChordNotes(int degree) const {
        return {ScaleNote(degree), ScaleNote(degree + 2), ScaleNote(degree + 4)};
    }

    // A melody over the whole progression from its own seed, so repeats sound
    // the same; each half ends on a long note.
    std::vector<MidiNote> Phrase(uint64_t seed) {
        Prng random(seed);
        // Each rhythm is note lengths in eighths summing to 8, exactly one bar. Row 0 of each
        // density is also the cadence rhythm.
        static const std::vector<std::vector<int>> kRhythms[3] = {
            {{4, 4}, {6, 2}, {2, 2, 4}, {3, 1, 4}, {8}},
            {{2, 2, 2, 2}, {3, 1, 2, 2}, {2, 1, 1, 4}, {4, 2, 2}, {1, 1, 2, 4}},
            {{1, 1, 1, 1, 2, 2}, {2, 1, 1, 2, 2}, {1, 1, 2, 1, 1, 2}, {2, 2, 1, 1, 1, 1}}};
        const auto& rhythms = kRhythms[style_.melody_density];
        std::vector<MidiNote> notes;
        // Degrees are counted from one octave below the melody root, so 7 is style_.root.
        int degree = 7 + 2 * random.Below(2);  // start on the tonic or third above
        const int length = static_cast<int>(style_.progression.size());
        for (int bar = 0; bar < length; ++bar) {
            const int chord = style_.progression[bar];
            // The fourth bar of every four closes on rhythms[0] instead of a random pattern.
            const bool cadence = bar % 4 == 3;
            const std::vector<int>& rhythm =
                cadence ? rhythms[0] : rhythms[random.Below(static_cast<int>(rhythms.size()))];
            int at = 0;
            for (size_t i = 0; i < rhythm.size(); ++i) {
                // A note is strong only if it starts on eighth 0 or 4, the first or third beat.
                // Rhythms with an odd length can push later notes off these beats.
                const bool strong = at % 4 == 0;
                int step = random.Below(5) - 2;  // mostly stepwise motion
                if (random.Below(6) == 0) step *= 2;
                // The clamp keeps the melody within degrees 3 to 13. The chord-tone snap below can
                // still move it up to two degrees past that.
                degree = std::clamp(degree + step, 3, 13);
                if (strong || (cadence && i + 1 == rhythm.size())) {
                    // Land on a chord tone: the nearest of the chord's degrees.
                    int best = degree, best_distance = 99;
                    // Scans three degrees either way for a degree whose distance from the chord
                    // root, mod 7, is 0, 2 or 4. With chord 5 and degree 10, it finds 7 (distance
                    // 3), 9 (distance 1) and 12 (distance 2), and keeps 9. On a tie the lower
                    // degree wins because of the strict <. A chord tone is always within two
                    // degrees, so best is always replaced.
                    for (int d = degree - 3; d <= degree + 3; ++d) {
                        if (((d - chord) % 7 + 7) % 7 % 2 == 0 && ((d - chord) % 7 + 7) % 7 != 6) {
                            if (std::abs(d - degree) < best_distance) {
                                best = d;
                                best_distance = std::abs(d - degree);
                            }
                        }
                    }
                    degree = best;
                }
                // Strong notes are never rests. A rest still advances `at`, so later notes keep
                // their place in the bar.
                const bool rest = !strong && random.Below(9) == 0;
                if (!rest) {
                    const int velocity = (strong ? 96 : 80) + random.Below(10);
                    // Cutting 20 ticks from each length leaves a short gap between repeated notes.
                    // Times are relative to the phrase start, and Compose adds the bar offset.
                    notes.push_back({bar * kBar + at * kEighth, rhythm[i] * kEighth - 20, 0,
                                     ScaleNote(degree), velocity});
                }
                at += rhythm[i];
            }
        }
        return notes;
    }

    // Adds one bar of accompaniment for the chord on `degree`, one octave below the chord's own
    // keys.
    void Harmony(MidiTrack& track, int bar, int degree) {
        const std::vector<int> chord = ChordNotes(degree);
        const int start = bar * kBar;
        switch (style_.harmony_kind) {
            case 0:
                for (const int key : chord)
                    track.notes.push_back({start, kBar - 10, 1, key - 12, 64});
                break;
            case 1:
                // Eight eighths through the triad in kOrder. Each note lasts two eighths, so
                // neighbours overlap. Only i = 4 meets the octave test, so the root on beat three
                // is an octave higher than on beat one.
                for (int i = 0; i < 8; ++i) {
                    static const int kOrder[8] = {0, 1, 2, 1, 0, 2, 1, 2};
                    const int key = chord[kOrder[i]] - 12 + (i >= 4 && kOrder[i] == 0 ? 12 : 0);
                    track.notes.push_back(
                        {start + i * kEighth, kEighth * 2, 1, key, 58 + (i % 2 ? 0 : 8)});
                }
                break;
            default:
                // One stab on the "and" of each beat, 210 ticks long.
                for (int beat = 0; beat < 4; ++beat) {
                    for (const int key : chord) {
                        track.notes.push_back({start + beat * kTicksPerQuarter + kEighth,
                                               kEighth - 30, 1, key - 12, 66});
                    }
                }
                break;
        }
    }

    void Bass(MidiTrack& track, int bar, int degree) {
        // BassDrop lowers by 36 semitones when root >= 72, otherwise by 24. Either way a root-72
        // style and a root-64 style land in the same low register, for example 72 - 36 = 36 and 64
        // - 24 = 40.
        const int root = ScaleNote(degree) - BassDrop();
        const int fifth = ScaleNote(degree + 4) - BassDrop();
        const int start = bar * kBar;
        switch (style_.bass_kind) {
            case 0:
                // A root for three beats, then the fifth on beat four.
                track.notes.push_back({start, kTicksPerQuarter * 3 - 20, 2, root, 96});
                track.notes.push_back(
                    {start + kTicksPerQuarter * 3, kTicksPerQuarter - 20, 2, fifth, 84});
                break;
            case 1: {
                // The eight eighths move root, octave, fifth, octave, root, fifth, third, fifth.
                // The third is taken from degree + 2.
                const int walk[8] = {root,
                                     root + 12,
                                     fifth,
                                     root + 12,
                                     root,
                                     fifth,
                                     ScaleNote(degree + 2) - BassDrop(),
                                     fifth};
                for (int i = 0; i < 8; ++i)
                    track.notes.push_back(
                        {start + i * kEighth, kEighth - 20, 2, walk[i], 88 + (i % 2 ? 0 : 10)});
                break;
            }
            default:
                // A straight eighth pulse on the root, with the fifth on eighths 3 and 7 and
                // accents on even eighths.
                for (int i = 0; i < 8; ++i) {
                    track.notes.push_back({start + i * kEighth, kEighth - 30, 2,
                                           i % 4 == 3 ? fifth : root, i % 2 ? 80 : 100});
                }
                break;
        }
    }

    void Drums(MidiTrack& track, int bar, bool quiet, bool crash) {
        const int start = bar * kBar;
        // `eighth` is the eighth-note slot in the bar (0 to 7), and `key` is a General MIDI drum
        // key. Each hit adds a random_ draw to the velocity, capped at 127.
        const auto hit = [&](int eighth, int key, int velocity) {
            track.notes.push_back({start + eighth * kEighth, kEighth / 2, kDrumChannel, key,
                                   std::min(127, velocity + random_.Below(8))});
        };
        if (crash) hit(0, 49, 80);
        // The quiet intro bars play only a closed hi-hat (42) on each beat and skip the style's
        // groove.
        if (quiet) {
            for (int i = 0; i < 8; i += 2)
                hit(i, 42, 50);
            return;
        }
        // GM keys used: 36 kick, 37 side stick, 38 snare, 42 closed hat, 44 pedal hat, 46 open
        // hat, 49 crash, 51 ride.
        switch (style_.drum_kind) {
            case 0:  // brushes: soft snare swishes and a light kick
                hit(0, 36, 70);
                hit(4, 36, 60);
                for (int i = 0; i < 8; ++i)
                    hit(i, 44, i % 2 ? 38 : 52);
                hit(2, 37, 58);
                hit(6, 37, 58);
                break;
            case 1:  // pop beat
                hit(0, 36, 98);
                hit(3, 36, 80);
                hit(4, 36, 92);
                hit(2, 38, 92);
                hit(6, 38, 96);
                for (int i = 0; i < 8; ++i)
                    hit(i, 42, i % 2 ? 58 : 76);
                break;
            case 2:  // driving
                for (int i = 0; i < 8; i += 2)
                    hit(i, 36, 100);
                hit(2, 38, 100);
                hit(6, 38, 104);
                for (int i = 0; i < 8; ++i)
                    hit(i, i == 7 ? 46 : 42, i % 2 ? 66 : 84);
                break;
            default:  // half time
                hit(0, 36, 96);
                hit(5, 36, 78);
                hit(4, 38, 100);
                for (int i = 0; i < 8; ++i)
                    hit(i, 51, i % 2 ? 50 : 70);
                break;
        }
    }

    const Style& style_;
    Prng random_;
};

// A function-local static, built once on first call and kept for the rest of the program. The
// Composer's Style reference relies on this. Each file name becomes a path under the "music"
// folder made by WriteMusic.
const std::vector<Style>& Styles() {
    // clang-format off
    static const std::vector<Style> styles = {
        // Calm and airy: electric piano over a string pad, brushes.
        {.file = "music/01_aurora.mid", .bpm = 84, .root = 74, .minor = true,
         .melody_program = 4, .harmony_program = 49, .bass_program = 33,
         .progression = {0, 5, 2, 6, 0, 5, 3, 4},
         .harmony_kind = 0, .bass_kind = 0, .drum_kind = 0, .melody_density = 0,
         .seed = 101, .repeats = 1},
        // Bright and bouncy: marimba with piano arpeggios.
        {.file = "music/02_cascade.mid", .bpm = 126, .root = 72, .minor = false,
         .melody_program = 12, .harmony_program = 0, .bass_program = 34,
         .progression = {0, 4, 5, 3, 0, 4, 3, 4},
         .harmony_kind = 1, .bass_kind = 2, .drum_kind = 1, .melody_density = 2,
         .seed = 202, .repeats = 2},
        // Mysterious: synth lead over a warm pad held through each bar (stabs
        // on a slow pad pile up ringing voices) and a walking synth bass.
        {.file = "music/03_circuit.mid", .bpm = 104, .root = 69, .minor = true,
         .melody_program = 81, .harmony_program = 89, .bass_program = 38,
         .progression = {0, 6, 5, 4, 0, 3, 5, 4},
         .harmony_kind = 0, .bass_kind = 1, .drum_kind = 3, .melody_density = 1,
         .seed = 303, .repeats = 2},
        // Driving: brass lead, guitar stabs, rock beat.
        {.file = "music/04_summit.mid", .bpm = 148, .root = 64, .minor = true,
         .melody_program = 61, .harmony_program = 29, .bass_program = 34,
         .progression = {0, 5, 6, 4, 0, 5, 3, 4},
         .harmony_kind = 2, .bass_kind = 2, .drum_kind = 2, .melody_density = 1,
         .seed = 404, .repeats = 2},
        // Easy-going: vibraphone and nylon guitar.
        {.file = "music/05_lagoon.mid", .bpm = 96, .root = 67, .minor = false,
         .melody_program = 11, .harmony_program = 24, .bass_program = 32,
         .progression = {0, 3, 4, 0, 5, 3, 1, 4},
         .harmony_kind = 1, .bass_kind = 0, .drum_kind = 1, .melody_density = 1,
         .seed = 505, .repeats = 1},
    };
    // clang-format on
    return styles;
}

}  // namespace

// Header: "MThd", length 6, format 1, track count, and ticks per quarter as the time division.
std::vector<uint8_t> EncodeMidi(int beats_per_minute, const std::vector<MidiTrack>& tracks) {
    std::vector<uint8_t> file = {'M', 'T', 'h', 'd'};
    PutBe(file, 6, 4);
    PutBe(file, 1, 2);
    // One extra track for the tempo and time-signature events.
    PutBe(file, static_cast<uint32_t>(tracks.size() + 1), 2);
    PutBe(file, kTicksPerQuarter, 2);

    // Tempo is microseconds per quarter, stored in three bytes. For example, 84 bpm gives 714285
    // and 120 bpm gives 500000, which is 07 A1 20.
    const uint32_t tempo = 60000000u / static_cast<uint32_t>(beats_per_minute);
    // The second meta event is 4/4 time: numerator 4, denominator 2^2, 24 MIDI clocks per click, 8
    // thirty-seconds per quarter.
    std::vector<Event> tempo_events = {
        {0,
         0,
         {0xFF, 0x51, 0x03, static_cast<uint8_t>(tempo >> 16), static_cast<uint8_t>(tempo >> 8),
          static_cast<uint8_t>(tempo)}},
        {0, 0, {0xFF, 0x58, 0x04, 4, 2, 24, 8}}};
    const std::vector<uint8_t> tempo_chunk = TrackChunk(tempo_events);
    file.insert(file.end(), tempo_chunk.begin(), tempo_chunk.end());

    for (const MidiTrack& track : tracks) {
        const uint8_t ch = static_cast<uint8_t>(track.channel);
        std::vector<Event> events;
        // Percussion on channel 9 has no program, so only melodic tracks get a program change.
        if (track.channel != kDrumChannel) {
            events.push_back(
                {0, 0, {static_cast<uint8_t>(0xC0 | ch), static_cast<uint8_t>(track.program)}});
        }
        // Controllers 7, 10 and 91 set volume, pan and reverb send. They go at tick 0 with order
        // 0, ahead of any note there.
        events.push_back(
            {0, 0, {static_cast<uint8_t>(0xB0 | ch), 7, static_cast<uint8_t>(track.volume)}});
        events.push_back(
            {0, 0, {static_cast<uint8_t>(0xB0 | ch), 10, static_cast<uint8_t>(track.pan)}});
        events.push_back(
            {0, 0, {static_cast<uint8_t>(0xB0 | ch), 91, static_cast<uint8_t>(track.reverb)}});
        for (const MidiNote& note : track.notes) {
            // Each message uses track.channel. The note's own channel field is not read here.
            const uint8_t key = static_cast<uint8_t>(std::clamp(note.key, 0, 127));
            // Note-ons get order 2 and note-offs order 1. A note ending at tick T is therefore
            // released before another note on the same key starting at T, and the new note is not
            // cut off.
            events.push_back({note.start,
                              2,
                              {static_cast<uint8_t>(0x90 | ch), key,
                               static_cast<uint8_t>(std::clamp(note.velocity, 1, 127))}});
            // Velocity is clamped to at least 1, since a note-on with velocity 0 counts as a
            // note-off. The length is at least 1 tick, so the off always sorts after its on.
            events.push_back({note.start + std::max(1, note.length),
                              1,
                              {static_cast<uint8_t>(0x80 | ch), key, 0}});
        }
        const std::vector<uint8_t> chunk = TrackChunk(std::move(events));
        file.insert(file.end(), chunk.begin(), chunk.end());
    }
    return file;
}

// Returns false if the folder cannot be made or if any tune fails to write.
bool WriteMusic(AssetOutput& out) {
    if (!out.MakeFolder("music")) return false;
    // The game plays every tune it finds there: tunes of an earlier build go.
    std::error_code error;
    // The error_code overloads make listing or removal failures silent instead of throwing. A
    // stale file that cannot be removed is left in place.
    for (const auto& entry : std::filesystem::directory_iterator(out.PathOf("music"), error)) {
        if (entry.path().extension() == ".mid") std::filesystem::remove(entry.path(), error);
    }
    bool ok = true;
    for (const Style& style : Styles()) {
        Composer composer(style);
        // &= keeps going after a failed write, so the other tunes are still written.
        ok &= out.WriteBytes(style.file, EncodeMidi(style.bpm, composer.Compose()));
    }
    return ok;
}

#include "tools/assetgen/GameDataFile.h"

#include <cmath>
#include <cstdio>

#include "config/ConfigFile.h"
#include "config/GameData.h"
#include "config/OConfig.h"
#include "config/Selection.h"
#include "tools/assetgen/Levels.h"

namespace {

const char* const kLevelKeys[3] = {"Square", "Hexagon", "Triangle"};

}  // namespace

Tuning TuningFor(int difficulty, int kind, int grid) {
    // Fall time and its rise per level. The rate climbs by fft_delta steps per
    // 100 s each level: novice reaches about two steps a second only after
    // twenty levels, master starts there and passes five.
    static const int kStart[3] = {850, 600, 400};
    static const int kDelta[3] = {6, 11, 18};
    static const int kLines[3] = {10, 12, 15};
    static const int kLinePoints[3] = {10, 15, 25};
    static const int kBlocks[3] = {40, 60, 90};
    static const int kBlockPoints[3] = {1, 2, 3};
    // Fewer rows on the hexagon and triangle glasses leave less time to steer.
    static const double kGridSlowdown[3] = {1.0, 1.1, 1.15};
    static const double kGridDelta[3] = {1.0, 0.85, 0.85};

    const double slow = kGridSlowdown[grid];
    const int delta = static_cast<int>(std::lround(kDelta[difficulty] * kGridDelta[grid]));
    switch (kind) {
        case kVivoro:
            return {static_cast<int>(std::lround(kStart[difficulty] * slow * 1.1)), delta,
                    kLines[difficulty], kLinePoints[difficulty] * 6 / 5};
        case kColumns:
            return {static_cast<int>(std::lround(kStart[difficulty] * slow * 1.15)), delta,
                    kBlocks[difficulty], kBlockPoints[difficulty]};
        case kPictris: {
            // The level is the picture; each new picture speeds the fall a little.
            static const int kPictureDelta[3] = {4, 10, 18};
            return {static_cast<int>(std::lround(kStart[difficulty] * slow)),
                    kPictureDelta[difficulty], kLines[difficulty], kLinePoints[difficulty]};
        }
        case kMosaic:
            // Placed figures do not fall; only the scoring and levels matter.
            return {1000, 5, kLines[difficulty], kLinePoints[difficulty]};
        case kColorMosaic:
            return {1000, 5, kBlocks[difficulty], kBlockPoints[difficulty]};
        default:
            return {static_cast<int>(std::lround(kStart[difficulty] * slow)), delta,
                    kLines[difficulty], kLinePoints[difficulty]};
    }
}

std::string GameDataText() {
    OConfig config;
    config.SetString("Signature", kGameDataSignature);
    char key[96];
    for (int d = 0; d < 3; ++d) {
        for (int k = 0; k < 6; ++k) {
            for (int g = 0; g < 3; ++g) {
                const Tuning t = TuningFor(d, k, g);
                const std::string prefix = "games." + std::string(kDifficultyKeys[d]) + "." +
                                           std::string(kGridKeys[g]) + "." +
                                           std::string(kKindKeys[k]) + ".";
                config.SetInt(prefix + "fft_start", t.fft_start);
                config.SetInt(prefix + "fft_delta", t.fft_delta);
                config.SetInt(prefix + "elems_by_level", t.elems_by_level);
                config.SetInt(prefix + "points_by_elem", t.points_by_elem);
            }
        }
    }
    for (int g = 0; g < 3; ++g) {
        const std::vector<LevelMatrix> levels = PictureLevels(g);
        config.SetInt(std::string(kLevelKeys[g]) + "LevelCount", static_cast<int>(levels.size()));
        for (size_t n = 0; n < levels.size(); ++n) {
            std::snprintf(key, sizeof key, "%sLevel%zu", kLevelKeys[g], n);
            config.SetMatrix(key, levels[n].cells.data(), levels[n].width, levels[n].height, '*');
        }
    }
    std::string text = config.Serialize();
    // A text whose length is a multiple of 8 would get a trailer block of
    // random bytes; one more line feed keeps the file the same on every run.
    if (text.size() % 8 == 0) text += '\n';
    return text;
}

bool WriteGameData(AssetOutput& out) {
    const std::string text = GameDataText();
    return out.WriteBytes(kGameDataFile, EncodeConfigBytes(text, kGameDataKey, 8));
}

/*
 * Tests LoadGameData, which reads the enciphered main data file and fills the per-selection tables
 * at SelectionIndex(difficulty, kind, grid) from keys named
 * games.<difficulty>.<grid>.<kind>.<field>. The file must carry the exact signature line, and any
 * refusal leaves the default tables in place. Entries that are missing or -1 keep their defaults,
 * and after a successful load the parsed tree stays with the caller.
 */
#include <gtest/gtest.h>

#include <string>

#include "config/ConfigFile.h"
#include "config/GameData.h"
#include "config/OConfig.h"
#include "tests/config/TempDir.h"

namespace {

// Every "games" key, each with a value derived from its position so that a
// wrong index shows up as a wrong number.
std::string FullDataText(const std::string& signature_line) {
    // The four fields use different bases, so a value that lands in the wrong table also shows;
    // the signature line is placed before the serialized tree.
    OConfig tree;
    for (int d = 0; d < kDifficultyCount; ++d) {
        for (int k = 0; k < kKindCount; ++k) {
            for (int g = 0; g < kGridCount; ++g) {
                const std::string prefix = "games." + std::string(kDifficultyKeys[d]) + "." +
                                           std::string(kGridKeys[g]) + "." +
                                           std::string(kKindKeys[k]) + ".";
                const int index = SelectionIndex(d, k, g);
                tree.SetInt(prefix + "fft_start", 2000 + index);
                tree.SetInt(prefix + "fft_delta", 300 + index);
                tree.SetInt(prefix + "elems_by_level", 400 + index);
                tree.SetInt(prefix + "points_by_elem", 500 + index);
            }
        }
    }
    return signature_line + "\n" + tree.Serialize();
}

const char kSigned[] = "Signature=\"MAIN CONFIG\"";

void WriteMainDat(const std::string& text, const char* key = kGameDataKey) {
    // An ASSERT inside a void helper ends only the helper, so the calling test carries on after a
    // failed write.
    ASSERT_TRUE(WriteConfigFile(kGameDataFile, text, key, 8));
}

TEST(GameDataTest, DefaultsFollowTheKind) {
    GameTables tables;
    ResetGameTables(&tables);
    // fft_start defaults to 1000 everywhere; columns and color mosaic default to 100 elements per
    // level and 1 point each, the others here to 10 and 10, and among these cases only pictris has
    // an fft_delta of 0.
    const struct {
        int difficulty, kind, grid;
        int fft_delta, elems_by_level, points_by_elem;
    } cases[] = {
        {kNovice, kQuadro, kSquare, 5, 10, 10},   {kExpert, kPictris, kSquare, 0, 10, 10},
        {kMaster, kColumns, kHexagon, 5, 100, 1}, {kMaster, kColorMosaic, kTriangle, 5, 100, 1},
        {kNovice, kMosaic, kTriangle, 5, 10, 10}, {kExpert, kVivoro, kHexagon, 5, 10, 10},
    };
    for (const auto& c : cases) {
        const int index = SelectionIndex(c.difficulty, c.kind, c.grid);
        SCOPED_TRACE(index);
        EXPECT_EQ(1000, tables.fft_start[index]);
        EXPECT_EQ(c.fft_delta, tables.fft_delta[index]);
        EXPECT_EQ(c.elems_by_level, tables.elems_by_level[index]);
        EXPECT_EQ(c.points_by_elem, tables.points_by_elem[index]);
    }
}

TEST(GameDataTest, LoadsEveryEntryAtItsIndex) {
    TempDir dir;
    WriteMainDat(FullDataText(kSigned) + "SquareLevelCount=2\n");
    OConfig tree;
    GameTables tables;
    ASSERT_TRUE(LoadGameData(&tree, &tables));
    for (int index = 0; index < kSelectionCount; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(2000 + index, tables.fft_start[index]);
        EXPECT_EQ(300 + index, tables.fft_delta[index]);
        EXPECT_EQ(400 + index, tables.elems_by_level[index]);
        EXPECT_EQ(500 + index, tables.points_by_elem[index]);
    }
    // The tree stays with the caller for the picture levels.
    EXPECT_EQ(2, tree.GetInt("SquareLevelCount", -1));
}

TEST(GameDataTest, MissingOrMinusOneEntryKeepsItsDefault) {
    TempDir dir;
    OConfig source;
    source.Parse(FullDataText(kSigned));
    // Index 27 is expert, square, pictris and index 53 is master, triangle, color mosaic, as the
    // checks below rely on.
    source.values.erase("games.expert.square.pictris.points_by_elem");
    source.SetInt("games.master.triangle.color_mosaic.elems_by_level", -1);
    WriteMainDat(source.Serialize());

    OConfig tree;
    GameTables tables;
    ResetGameTables(&tables);
    tables.points_by_elem[27] = 77;  // stale values are reset before reading
    ASSERT_TRUE(LoadGameData(&tree, &tables));
    // With the key gone, index 27 falls back to the pictris default 10 while its other fields
    // still load, and the -1 at 53 gives the color mosaic default 100.
    EXPECT_EQ(10, tables.points_by_elem[27]);
    EXPECT_EQ(2027, tables.fft_start[27]);
    EXPECT_EQ(100, tables.elems_by_level[53]);
    EXPECT_EQ(553, tables.points_by_elem[53]);
    for (int index = 0; index < kSelectionCount; ++index) {
        if (index == 27) continue;
        EXPECT_EQ(500 + index, tables.points_by_elem[index]) << index;
    }
}

TEST(GameDataTest, RejectsBadFilesWithDefaultsInPlace) {
    const std::string good = FullDataText(kSigned);
    const struct {
        const char* name;
        std::string text;
        const char* key;
    } cases[] = {
        {"signature with trailing blank", FullDataText("Signature=\"MAIN CONFIG \""), kGameDataKey},
        {"signature in another case", FullDataText("Signature=\"Main Config\""), kGameDataKey},
        {"no signature", FullDataText(""), kGameDataKey},
        {"syntax error", good + "broken", kGameDataKey},
        {"another key", good, "MiNoTaUr"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case writes into its own folder, so one bad file cannot leak into the next.
        TempDir dir;
        WriteMainDat(c.text, c.key);
        OConfig tree;
        GameTables tables;
        EXPECT_FALSE(LoadGameData(&tree, &tables));
        // Even without a ResetGameTables call, a refused load leaves the defaults.
        EXPECT_EQ(1000, tables.fft_start[0]);
        EXPECT_EQ(10, tables.points_by_elem[0]);
    }

    TempDir dir;
    OConfig tree;
    GameTables tables;
    EXPECT_FALSE(LoadGameData(&tree, &tables));  // no file at all
    EXPECT_EQ(5, tables.fft_delta[0]);

    WriteMainDat(good);
    std::vector<uint8_t> bytes = TempDir::ReadBytes(kGameDataFile);
    // The second-to-last byte lies inside the CRC, so the file now fails its checksum.
    bytes[bytes.size() - 2] ^= 0x10;
    TempDir::WriteBytes(kGameDataFile, bytes);
    tree.values.emplace("sentinel", "1");
    EXPECT_FALSE(LoadGameData(&tree, &tables));
    EXPECT_TRUE(tree.Has("sentinel"));  // rejected before parsing
}

}  // namespace

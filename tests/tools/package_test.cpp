// The Debian package, made by cpack from this build: its control fields, what
// it installs, that the desktop files validate, and that the installed game
// starts from any folder. Skips where the packaging tools are missing.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "app/Version.h"
#include "platform/PngFile.h"
#include "tests/support/GvtoolTest.h"

namespace {

namespace fs = std::filesystem;
using gvtool_test::Quoted;
using gvtool_test::ReadText;
using gvtool_test::RunInFolder;
using gvtool_test::RunResult;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::MatchesRegex;

// The reverse-domain id that names the installed icons, desktop entry and metainfo file.
constexpr const char* kAppId = "org.gravonia.Gravonia2";

bool HaveCommand(const std::string& name) {
    // command -v exits with 0 only when the shell finds the name; its output is discarded, so
    // nothing reaches the test log.
    return std::system(("command -v " + Quoted(name) + " >/dev/null 2>&1").c_str()) == 0;
}

std::string Trimmed(std::string text) {
    // Strips trailing newlines and spaces, so the architecture that dpkg prints with a line break
    // becomes a bare word for the file name.
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// "Key: value" lines of a control file; continuation lines join their field.
std::map<std::string, std::string> ControlFields(const std::string& text) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(text);
    std::string line, key;
    while (std::getline(lines, line)) {
        // A line starting with a space continues the last field: the space is dropped and a
        // newline joins it, so Description holds its long text after the summary line.
        if (!line.empty() && line[0] == ' ' && !key.empty()) {
            fields[key] += "\n" + line.substr(1);
            continue;
        }
        const size_t colon = line.find(": ");
        // Lines without ": " are skipped and keep the current key, so later continuation lines
        // still join it.
        if (colon == std::string::npos) continue;
        key = line.substr(0, colon);
        // A repeated key replaces the earlier value.
        fields[key] = line.substr(colon + 2);
    }
    return fields;
}

// Every regular file under `folder`, relative to it.
std::set<std::string> FilesUnder(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        // Relative names let trees under different roots compare as equal sets.
        if (entry.is_regular_file()) names.insert(fs::relative(entry.path(), folder).string());
    }
    return names;
}

// The data files the build generated into the game folder.
std::set<std::string> GeneratedData(const fs::path& game_folder) {
    std::set<std::string> names;
    for (const std::string& name : FilesUnder(game_folder)) {
        const fs::path path(name);
        // The first component of the relative path: any file under clp, wav or music counts, while
        // main.dat and gravonia.png count only at the top.
        const std::string top = path.begin()->string();
        if (top == "clp" || top == "wav" || top == "music" || name == "main.dat" ||
            name == "gravonia.png") {
            names.insert(name);
        }
    }
    return names;
}

class PackageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Skips rather than fails without Debian's packaging tools; GTEST_SKIP in SetUp keeps the
        // test body from running.
        for (const char* tool : {"dpkg-deb", "dpkg-shlibdeps", "dpkg"}) {
            if (!HaveCommand(tool)) GTEST_SKIP() << tool << " is not installed";
        }
        const char* cpack = std::getenv("GV_CPACK");
        const char* build = std::getenv("GV_BUILD_DIR");
        const char* game = std::getenv("GV_GAME_DIR");
        // An unset or empty GV_CPACK skips, while missing build or game folders are failures.
        if (cpack == nullptr || *cpack == '\0') GTEST_SKIP() << "cpack is unknown";
        ASSERT_NE(nullptr, build);
        ASSERT_NE(nullptr, game);
        cpack_ = cpack;
        build_ = build;
        game_ = game;
        // One folder per process id, cleared first so files left under the same name cannot leak
        // into the FilesUnder comparisons.
        dir_ = fs::temp_directory_path() / ("package_test_" + std::to_string(getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // dir_ stays empty when SetUp skipped or stopped before setting it, so nothing is removed
        // then.
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    RunResult Run(const std::string& command) const { return RunInFolder(dir_, command); }

    // Makes the package into the scratch folder; its path, or empty.
    fs::path BuildPackage() const {
        // -B puts cpack's output into the scratch folder, and --config reads the build's generated
        // CPackConfig.cmake.
        const RunResult made = Run(Quoted(cpack_) + " -G DEB -B " + Quoted(dir_ / "out") +
                                   " --config " + Quoted(build_ / "CPackConfig.cmake"));
        EXPECT_EQ(0, made.status) << made.out << made.err;
        // The package name ends in dpkg's architecture, so the expected path is built from the
        // version and that word.
        const std::string arch = Trimmed(Run("dpkg --print-architecture").out);
        const fs::path package =
            dir_ / "out" / (std::string("gravonia2_") + GV_VERSION + "_" + arch + ".deb");
        EXPECT_TRUE(fs::exists(package)) << package << "\n" << made.out;
        // EXPECT, not ASSERT, because this function returns a value; the empty path tells the
        // caller to stop, which the test does with ASSERT_FALSE.
        return fs::exists(package) ? package : fs::path();
    }

    fs::path cpack_;
    fs::path build_;
    fs::path game_;
    fs::path dir_;
};

void ExpectControlFields(const std::map<std::string, std::string>& control) {
    // at() throws on a missing field, and gtest reports the exception as a failure of the test.
    EXPECT_EQ("gravonia2", control.at("Package"));
    EXPECT_EQ(GV_VERSION, control.at("Version"));
    EXPECT_EQ("games", control.at("Section"));
    // A name, then an address in angle brackets.
    EXPECT_THAT(control.at("Maintainer"), MatchesRegex(".+ <.+@.+>"));
    const std::string& depends = control.at("Depends");
    // Found by shlibdeps, then the packages only opened at run time.
    for (const char* package :
         {"libc6", "libsdl2-2.0-0", "libsdl2-mixer-2.0-0", "libsdl2-ttf-2.0-0",
          "fluid-soundfont-gm", "fonts-liberation2 | fonts-liberation"}) {
        // Substring matches, so version constraints and order in Depends do not matter; the last
        // entry must appear with exactly this alternative.
        EXPECT_THAT(depends, HasSubstr(package));
    }
    const std::string& description = control.at("Description");
    EXPECT_THAT(description, HasSubstr("puzzle"));
    // A newline can only come from joined continuation lines, so the description has a long part
    // after its summary.
    EXPECT_NE(std::string::npos, description.find('\n')) << "a long description follows";
}

void ExpectIcons(const fs::path& usr) {
    const fs::path icons = usr / "share/icons/hicolor";
    // Each fixed-size PNG must be square at its folder's size.
    for (const int side : {48, 64, 128, 256}) {
        const std::string size = std::to_string(side) + "x" + std::to_string(side);
        platform::RgbaImage icon;
        const fs::path path = icons / size / "apps" / (std::string(kAppId) + ".png");
        ASSERT_TRUE(platform::ReadPng(path.string(), &icon)) << path;
        EXPECT_EQ(side, icon.width) << path;
        EXPECT_EQ(side, icon.height) << path;
    }
    const std::string svg = ReadText(icons / "scalable/apps" / (std::string(kAppId) + ".svg"));
    EXPECT_THAT(svg, HasSubstr("<svg"));
    EXPECT_THAT(svg, HasSubstr("viewBox=\"0 0 64 64\""));
    EXPECT_THAT(svg, ::testing::Not(HasSubstr("<image"))) << "drawn as shapes, not pictures";
}

TEST_F(PackageTest, InstallsAPlayableGameThatTheDesktopKnows) {
    const fs::path package = BuildPackage();
    // Stops here when BuildPackage has already recorded why there is no package.
    ASSERT_FALSE(package.empty());

    // -f with no field names prints the whole control file.
    const RunResult control = Run("dpkg-deb -f " + Quoted(package));
    ASSERT_EQ(0, control.status) << control.err;
    {
        SCOPED_TRACE("control fields");
        ExpectControlFields(ControlFields(control.out));
    }

    const fs::path root = dir_ / "root";
    // -x unpacks only the data tree, without running any package scripts, into root.
    ASSERT_EQ(0, Run("dpkg-deb -x " + Quoted(package) + " " + Quoted(root)).status);
    const fs::path usr = root / "usr";
    {
        SCOPED_TRACE("contents");
        EXPECT_TRUE(fs::exists(usr / "bin/gravonia"));
        EXPECT_FALSE(fs::exists(usr / "bin/gvtool")) << "a developer's tool";
        // Exactly the generated data: no programs, build files or player file.
        EXPECT_EQ(GeneratedData(game_), FilesUnder(usr / "share/gravonia2"));
        // Read as bytes: a gzip stream starts with the magic bytes 1f 8b.
        const std::string manual = ReadText(usr / "share/man/man6/gravonia.6.gz");
        EXPECT_EQ("\x1f\x8b", manual.substr(0, 2)) << "compressed";
        ExpectIcons(usr);
    }
    const fs::path desktop = usr / "share/applications" / (std::string(kAppId) + ".desktop");
    const fs::path metainfo = usr / "share/metainfo" / (std::string(kAppId) + ".metainfo.xml");
    {
        SCOPED_TRACE("desktop entry and metainfo");
        EXPECT_THAT(ReadText(desktop), HasSubstr("Categories=Game;LogicGame;"));
        EXPECT_THAT(ReadText(metainfo), HasSubstr("<caption>"));
        // Each validator runs only where installed; a missing validator neither skips nor fails
        // the test.
        if (HaveCommand("desktop-file-validate")) {
            const RunResult valid = Run("desktop-file-validate " + Quoted(desktop));
            EXPECT_EQ(0, valid.status);
            // Validator warnings are printed too, so empty output means the entry passed without
            // remarks.
            EXPECT_EQ("", valid.out + valid.err);
        }
        if (HaveCommand("appstreamcli")) {
            const RunResult valid =
                Run("appstreamcli validate --no-net --no-color " + Quoted(metainfo));
            EXPECT_EQ(0, valid.status) << valid.out << valid.err;
        }
    }
    {
        SCOPED_TRACE("the installed game from another folder");
        // Run from the scratch folder, not the install folder, so the game must find its data from
        // its own path.
        const RunResult version = Run(Quoted(usr / "bin/gravonia") + " --version");
        EXPECT_EQ(0, version.status);
        EXPECT_THAT(version.out, HasSubstr(GV_VERSION));
        // It finds ../share/gravonia2, opens its window and closes on SIGTERM.
        const RunResult run =
            Run("timeout --preserve-status -s TERM 2 " + Quoted(usr / "bin/gravonia"));
        // --preserve-status makes the game's own status the result. 0 means the game handled
        // SIGTERM and quit normally instead of being killed by it.
        EXPECT_EQ(0, run.status) << run.err;
        // The game prints this message when it cannot find its data, so its absence shows the data
        // was found.
        EXPECT_THAT(run.err, ::testing::Not(HasSubstr("Cannot find")));
    }
}

}  // namespace

/*
 * Checks ReadWholeFile, OpenFile and WriteFileAtomically against awkward file-system states:
 * pipes, folders, dangling and planted symbolic links, sparse oversized files, a full disk, a
 * read-only folder, and two threads writing one file while it is read. Reads must refuse anything
 * but a regular file without blocking or touching the output buffer. Writes must replace the
 * target whole or leave it as it was, keep links and existing permissions, and add no stray names
 * to the folder.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "tests/config/TempDir.h"
#include "tests/support/FileHazards.h"

namespace {

namespace fs = std::filesystem;
using file_hazards::MakeFifo;
using file_hazards::ReturnsWithoutAWriter;

// Copies the characters as raw bytes for comparison with file contents.
std::vector<uint8_t> Bytes(const std::string& text) {
    return std::vector<uint8_t>(text.begin(), text.end());
}

bool Write(const std::string& name, const std::string& text, std::string* error = nullptr,
           platform::NewFileAccess access = platform::NewFileAccess::kShared) {
    return platform::WriteFileAtomically(name, text.data(), text.size(), access, error);
}

// Every name in the folder, links and pipes included.
std::set<std::string> FolderNames(const std::string& folder = ".") {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

// Keeps the permission and special bits (07777) and drops the file type; a failed stat gives 0.
mode_t ModeOf(const std::string& path) {
    struct stat info;
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(FilesReadTest, OnlyRegularFilesAreRead) {
    TempDir dir;
    ASSERT_TRUE(MakeFifo("pipe"));
    fs::create_directory("folder");
    fs::create_symlink("pipe", "link_to_pipe");
    TempDir::WriteBytes("file", Bytes("kept"));
    fs::create_symlink("file", "link_to_file");

    for (const char* name : {"pipe", "link_to_pipe", "folder", "missing"}) {
        std::vector<uint8_t> bytes = Bytes("untouched");
        std::string error;
        bool read = true;
        // Opening a pipe for reading can block until a writer appears; ReturnsWithoutAWriter
        // checks that the call comes back without one.
        EXPECT_TRUE(ReturnsWithoutAWriter(name, [&] {
            read = platform::ReadWholeFile(name, &bytes, platform::kMaxReadSize, &error);
        })) << name;
        EXPECT_FALSE(read) << name;
        // A refused read leaves the caller's buffer as it was.
        EXPECT_EQ(Bytes("untouched"), bytes) << name;
        EXPECT_EQ(
            std::string(name) == "missing" ? "No such file or directory" : "not a regular file",
            error)
            << name;

        FILE* file = nullptr;
        EXPECT_TRUE(ReturnsWithoutAWriter(name, [&] { file = platform::OpenFile(name, "rb"); }))
            << name;
        EXPECT_EQ(nullptr, file) << name;
        if (file != nullptr) std::fclose(file);
    }

    // Links to regular files are read like the file itself, as is a file
    // opened for reading through OpenFile.
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(platform::ReadWholeFile("LINK_TO_FILE", &bytes));
    EXPECT_EQ(Bytes("kept"), bytes);
    FILE* file = platform::OpenFile("link_to_file", "rb");
    ASSERT_NE(nullptr, file);
    char text[8] = {};
    EXPECT_EQ(4u, std::fread(text, 1, sizeof text, file));
    std::fclose(file);
}

TEST(FilesReadTest, FilesAboveTheLimitAreRefusedBeforeTheyAreRead) {
    TempDir dir;
    // Two gigabytes that take no room: reading them would take minutes.
    ASSERT_TRUE(file_hazards::MakeSparseFile("huge", uintmax_t{2} << 30));
    std::vector<uint8_t> bytes = Bytes("untouched");
    std::string error;
    // The size is checked before any reading: 268435456 is 2^28 bytes, far under 2 GiB.
    EXPECT_FALSE(platform::ReadWholeFile("huge", &bytes, platform::kMaxReadSize, &error));
    EXPECT_EQ("larger than 268435456 bytes", error);
    EXPECT_EQ(Bytes("untouched"), bytes);
    // Without limit arguments the file is still refused, so the default limit is below 2 GiB.
    EXPECT_FALSE(platform::ReadWholeFile("huge", &bytes));

    TempDir::WriteBytes("ten", Bytes("0123456789"));
    // The limit is inclusive: exactly 10 bytes pass a limit of 10, and a limit of 9 refuses them.
    EXPECT_TRUE(platform::ReadWholeFile("ten", &bytes, 10, &error));
    EXPECT_EQ(Bytes("0123456789"), bytes);
    EXPECT_FALSE(platform::ReadWholeFile("ten", &bytes, 9, &error));
    EXPECT_EQ("larger than 9 bytes", error);
}

TEST(FilesWriteTest, ALinkPlantedAtATemporaryNameIsNeverFollowed) {
    TempDir dir;
    TempDir::WriteBytes("victim", Bytes("precious"));
    // The names a fixed-name writer would have used.
    for (const char* name : {"out.dat.tmp", ".out.dat.tmp", "out.tmp"})
        fs::create_symlink("victim", name);
    const std::set<std::string> before = FolderNames();

    ASSERT_TRUE(Write("out.dat", "new text"));
    EXPECT_EQ(Bytes("precious"), TempDir::ReadBytes("victim"));
    EXPECT_EQ(Bytes("new text"), TempDir::ReadBytes("out.dat"));
    std::set<std::string> expected = before;
    expected.insert("out.dat");
    // The only new name is out.dat: the writer's own temporary file is gone and the planted links
    // remain.
    EXPECT_EQ(expected, FolderNames());
    EXPECT_TRUE(fs::is_symlink("out.dat.tmp"));
}

TEST(FilesWriteTest, TargetsThatAreNotRegularFilesAreRefusedAndLeftAlone) {
    TempDir dir;
    ASSERT_TRUE(MakeFifo("pipe"));
    fs::create_directory("folder");
    fs::create_symlink("pipe", "link_to_pipe");
    fs::create_symlink("nowhere", "dangling");
    const std::set<std::string> before = FolderNames();

    struct Case {
        const char* name;
        const char* reason;
    };
    // A dangling link gets its own reason, and "folder/" checks that a trailing slash is refused
    // like the folder itself.
    for (const Case& c : {Case{"pipe", "not a regular file"}, Case{"folder", "not a regular file"},
                          Case{"link_to_pipe", "not a regular file"},
                          Case{"dangling", "a symbolic link to a missing file"},
                          Case{"folder/", "not a regular file"}}) {
        std::string error;
        bool written = true;
        EXPECT_TRUE(ReturnsWithoutAWriter(c.name, [&] { written = Write(c.name, "x", &error); }))
            << c.name;
        EXPECT_FALSE(written) << c.name;
        EXPECT_EQ(c.reason, error) << c.name;
    }
    // Refused writes add, remove or replace no name in the folder.
    EXPECT_EQ(before, FolderNames());
    EXPECT_TRUE(fs::is_fifo("pipe"));
    EXPECT_TRUE(fs::is_directory("folder"));
    EXPECT_TRUE(fs::is_empty("folder"));
    EXPECT_TRUE(fs::is_symlink("dangling"));
}

TEST(FilesWriteTest, ALinkedTargetIsWrittenThroughAndStaysALink) {
    TempDir dir;
    fs::create_directory("real");
    TempDir::WriteBytes("real/save.dat", Bytes("old"));
    ::chmod("real/save.dat", 0640);
    fs::create_symlink("real/save.dat", "save.dat");

    ASSERT_TRUE(Write("save.dat", "new"));
    EXPECT_TRUE(fs::is_symlink("save.dat"));
    EXPECT_EQ("real/save.dat", fs::read_symlink("save.dat").string());
    // The file behind the link gets the new bytes but keeps its 0640 mode, and no temporary file
    // is left beside it.
    EXPECT_EQ(Bytes("new"), TempDir::ReadBytes("real/save.dat"));
    EXPECT_EQ(0640u, ModeOf("real/save.dat"));
    EXPECT_EQ(std::set<std::string>{"save.dat"}, FolderNames("real"));
}

TEST(FilesWriteTest, PermissionsFollowTheOldFileOrTheAccessAskedFor) {
    TempDir dir;
    TempDir::WriteBytes("shared_before", Bytes("old"));
    ::chmod("shared_before", 0604);
    // An existing file keeps its 0604 mode even when private access is asked for; the access
    // setting only shapes a new file.
    ASSERT_TRUE(Write("shared_before", "new", nullptr, platform::NewFileAccess::kPrivate));
    EXPECT_EQ(0604u, ModeOf("shared_before"));

    ASSERT_TRUE(Write("private", "new", nullptr, platform::NewFileAccess::kPrivate));
    EXPECT_EQ(0600u, ModeOf("private"));

    // A new shared file follows the umask: 0666 with 022 masked off gives 0644. The old mask is
    // restored afterwards.
    const mode_t mask = ::umask(022);
    ASSERT_TRUE(Write("shared", "new"));
    ::umask(mask);
    EXPECT_EQ(0644u, ModeOf("shared"));
}

// Runs in a child process whose files may not grow past a few bytes, which is
// how a full disk looks to the writer.
void WriteOnAFullDisk(const std::string& name, const std::string& text) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Both the soft and hard limits are 16 bytes, far below the 4096 bytes written.
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::string error;
    const bool written = Write(name, text, &error);
    // EXPECT_EXIT matches this error text on stderr.
    std::fprintf(stderr, "%s\n", error.c_str());
    // Exit code 0 means the write failed as intended; _Exit ends the child without running
    // destructors or exit handlers.
    std::_Exit(written ? 1 : 0);
}

TEST(FilesWriteTest, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
    // The threadsafe style runs the death test in a newly started copy of the test binary rather
    // than a plain fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    const std::vector<uint8_t> old_bytes = Bytes("the old file, byte for byte");
    TempDir::WriteBytes("save.dat", old_bytes);
    const std::set<std::string> before = FolderNames();

    EXPECT_EXIT(WriteOnAFullDisk("save.dat", std::string(4096, 'n')), testing::ExitedWithCode(0),
                "File too large");
    // After the failed write, the old file is intact byte for byte and no temporary name is left.
    EXPECT_EQ(old_bytes, TempDir::ReadBytes("save.dat"));
    EXPECT_EQ(before, FolderNames());

    // A folder the writer may not add to. The administrator may write anywhere.
    if (::geteuid() == 0) return;
    fs::create_directory("locked");
    TempDir::WriteBytes("locked/save.dat", old_bytes);
    ::chmod("locked", 0500);
    std::string error;
    EXPECT_FALSE(Write("locked/save.dat", "new", &error));
    EXPECT_EQ("Permission denied", error);
    ::chmod("locked", 0700);
    EXPECT_EQ(old_bytes, TempDir::ReadBytes("locked/save.dat"));
    EXPECT_EQ(std::set<std::string>{"save.dat"}, FolderNames("locked"));
}

TEST(FilesWriteTest, RacingWritersEachLeaveOneWholeFile) {
    TempDir dir;
    // The two lengths differ widely, so a mixed or partial file shows up as a mismatch.
    const std::string texts[] = {std::string(3000, 'a'), std::string(70000, 'b')};
    ASSERT_TRUE(Write("save.dat", texts[0]));
    constexpr int kWrites = 100;
    std::atomic<int> failures = 0;
    std::atomic<int> writers_left = 2;
    std::vector<std::thread> writers;
    for (const std::string& text : texts) {
        // Each thread gets its own copy of its text; failures and writers_left are atomic because
        // both writers and the reading loop use them.
        writers.emplace_back([&, text] {
            for (int i = 0; i < kWrites; ++i) {
                if (!Write("save.dat", text)) ++failures;
            }
            --writers_left;
        });
    }
    int torn = 0;
    // The file is read continuously while either writer runs; any content other than exactly one
    // of the two texts counts as torn.
    while (writers_left > 0) {
        const std::vector<uint8_t> seen = TempDir::ReadBytes("save.dat");
        if (seen != Bytes(texts[0]) && seen != Bytes(texts[1])) ++torn;
    }
    for (std::thread& writer : writers)
        writer.join();
    EXPECT_EQ(0, failures);
    EXPECT_EQ(0, torn);
    // No temporary file survives the 200 writes.
    EXPECT_EQ(std::set<std::string>{"save.dat"}, FolderNames());
}

}  // namespace

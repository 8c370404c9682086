// Tests of asset lookup, whole-file reads, the writable folder and atomic writes.
#include "stage/files/FileUtils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/resource.h>
#include <unistd.h>

namespace fs = std::filesystem;
using stage::FileUtils;

namespace {

// Gives each test a folder of its own. FileUtils is one shared instance, so the asset roots a test
// sets would leak into the next one if TearDown did not put the saved ones back.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedRoots_ = FileUtils::instance().assetRoots();
        // The process id keeps test runs going on at the same time apart, and the test name keeps
        // the tests of one run apart.
        dir_ = fs::temp_directory_path() /
               ("stage_files_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a folder of the same name, and entries()
        // would then list its files.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override
    {
        FileUtils::instance().setAssetRoots(savedRoots_);
        fs::remove_all(dir_);
    }

    // Creates missing parent folders and returns the full path. The stream is a temporary that
    // closes at the end of its statement, so the content has reached the file before the caller
    // gets the path.
    std::string put(const std::string& rel, const std::string& content) const
    {
        const fs::path p = dir_ / rel;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
        return p.string();
    }

    // Opens at the end so that tellg() gives the size, then goes back to read it all. The file
    // must exist, since tellg() gives -1 when the open failed.
    static std::string slurp(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::string out(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(out.data(), static_cast<std::streamsize>(out.size()));
        return out;
    }

    // Lists the direct children of the test folder, which is how tests notice a leftover temporary
    // file. Sorting is needed because directory_iterator promises no order.
    std::vector<std::string> entries() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir_;
    std::vector<std::string> savedRoots_;
};

TEST_F(FileUtilsTest, TheFirstRootHoldingANameWins)
{
    put("a/shared.txt", "from a");
    put("b/shared.txt", "from b");
    put("b/only_b.txt", "b only");
    auto& fu = FileUtils::instance();
    // The second root is given without a trailing slash on purpose.
    fu.setAssetRoots({(dir_ / "a").string() + "/", (dir_ / "b").string()});

    EXPECT_EQ(fu.fullPath("shared.txt"), (dir_ / "a/shared.txt").string());
    EXPECT_EQ(fu.readText("shared.txt").value_or(""), "from a");
    EXPECT_EQ(fu.readText("only_b.txt").value_or(""), "b only");

    // Same files, roots swapped: the order of the roots alone decides, and an answer found under
    // the old roots must not be reused.
    fu.setAssetRoots({(dir_ / "b").string(), (dir_ / "a").string()});
    EXPECT_EQ(fu.readText("shared.txt").value_or(""), "from b");
}

TEST_F(FileUtilsTest, AbsolutePathsAreUsedAsTheyAre)
{
    // The length is passed because the literal starts with a zero byte and would otherwise become
    // an empty string.
    const std::string path = put("elsewhere/abs.bin", std::string("\x00\x01\xff", 3));
    auto& fu = FileUtils::instance();
    // This root does not exist, so the file can be found through its absolute path alone.
    fu.setAssetRoots({(dir_ / "nothing_here").string()});

    EXPECT_EQ(fu.fullPath(path), path);
    EXPECT_TRUE(fu.isFileExist(path));
    const auto bytes = fu.readFile(path);
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(*bytes, (std::vector<std::uint8_t>{0x00, 0x01, 0xff}));
}

TEST_F(FileUtilsTest, MissingFilesAndFoldersAreReportedAsAbsent)
{
    put("root/sub/real.txt", "x");
    auto& fu = FileUtils::instance();
    fu.setAssetRoots({(dir_ / "root").string()});

    // In order: a missing name, a folder under the root, the empty name, a missing absolute path
    // and an absolute folder that exists. Only regular files may count as found.
    for (const std::string& name : std::vector<std::string>{"nope.txt", "sub", "", (dir_ / "root/nope.txt").string(), dir_.string()}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(fu.fullPath(name), "");
        EXPECT_FALSE(fu.isFileExist(name));
        EXPECT_FALSE(fu.readFile(name).has_value());
        EXPECT_FALSE(fu.readText(name).has_value());
    }
    // Shows that the root itself was set correctly, so the refusals above come from the names.
    EXPECT_TRUE(fu.isFileExist("sub/real.txt"));
}

TEST_F(FileUtilsTest, AnEmptyFileReadsAsEmptyNotAsMissing)
{
    const std::string path = put("empty.txt", "");
    const auto text = FileUtils::instance().readText(path);
    ASSERT_TRUE(text.has_value());
    EXPECT_TRUE(text->empty());
}

TEST_F(FileUtilsTest, TheWritableFolderIsCreatedAndEndsWithASlash)
{
    auto& fu = FileUtils::instance();
    // TearDown restores only the asset roots, so this test saves the writable path and puts it
    // back itself.
    const std::string saved = fu.writablePath();
    const fs::path target = dir_ / "deep/er/save";
    fu.setWritablePath(target.string());

    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(fu.writablePath(), target.string() + "/");

    // A path that already ends with a slash must not get a second one.
    fu.setWritablePath(target.string() + "/");
    EXPECT_EQ(fu.writablePath(), target.string() + "/");
    fu.setWritablePath(saved);
}

TEST_F(FileUtilsTest, AnAtomicWriteReplacesTheContentAndLeavesNoTemporaryFile)
{
    // The old text is longer than the new one, so overwriting it in place without truncation would
    // leave a visible tail.
    const std::string path = put("slot.json", "old content that is longer");
    const std::string fresh = "new";
    ASSERT_TRUE(FileUtils::writeFileAtomically(path, fresh.data(), fresh.size()));
    EXPECT_EQ(slurp(path), "new");
    EXPECT_EQ(entries(), std::vector<std::string>{"slot.json"});

    const std::string created = (dir_ / "created.bin").string();
    // A null pointer is valid input when the size is 0 and must still create the file.
    ASSERT_TRUE(FileUtils::writeFileAtomically(created, nullptr, 0));
    EXPECT_TRUE(fs::is_regular_file(created));
    EXPECT_EQ(fs::file_size(created), 0u);
}

TEST_F(FileUtilsTest, AnAtomicWriteThatCannotHappenFailsAndTouchesNothing)
{
    const std::string old = put("keep.txt", "precious");
    fs::create_directories(dir_ / "a_folder");
    const std::string data = "payload";
    const std::vector<std::string> impossible = {
        (dir_ / "a_folder").string(),            // the target is a directory
        (dir_ / "missing/dir/file.txt").string(),// the parent does not exist
        old + "/child.txt",                      // the parent is a regular file
        "",
    };
    for (const auto& path : impossible) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(FileUtils::writeFileAtomically(path, data.data(), data.size()));
    }
    EXPECT_EQ(slurp(old), "precious");
    EXPECT_TRUE(fs::is_directory(dir_ / "a_folder"));
    // Neither a temporary file nor the folder "missing" may be left behind by the failed attempts.
    EXPECT_EQ(entries(), (std::vector<std::string>{"a_folder", "keep.txt"}));
}

TEST_F(FileUtilsTest, AWriteThatFailsHalfwayLeavesTheOldFileWhole)
{
    const std::string path = put("slot.dat", "old save");
    // A file size limit makes write() fail part-way, like a full disk would.
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, write() returns an error that
    // the code under test can handle.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the saved value can be
    // set again without special rights.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);

    // 64 KiB against a limit of 4096 bytes: some data can be written before the failure comes.
    const std::vector<char> big(64 * 1024, 'x');
    const bool ok = FileUtils::writeFileAtomically(path, big.data(), big.size());

    ::setrlimit(RLIMIT_FSIZE, &saved);
    // Limit and signal handling apply to the whole process, so both are restored before the
    // checks, whose output may itself go to a file.
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(ok);
    EXPECT_EQ(slurp(path), "old save");
    EXPECT_EQ(entries(), std::vector<std::string>{"slot.dat"});
}

} // namespace

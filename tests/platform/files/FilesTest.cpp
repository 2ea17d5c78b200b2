/*
 * Runs the file and folder functions against a real temporary folder, checking contents, listings,
 * permissions and the error raised when an operation cannot be done. The fixture makes a new
 * folder for each test and removes it afterwards, and the tests name everything inside it through
 * Path. Two tests change a setting of the whole process, the file size limit and the umask, and
 * must put it back before other code creates files. The last test needs no folder: it works on
 * static state, which it resets at both ends.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"

using platform::IoError;
namespace File = platform::File;
namespace Directory = platform::Directory;

namespace {

// The folder starts empty, so a test can compare a whole listing with the entries it made itself.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/files_test_XXXXXX";
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // with an empty root_ and writes to the top of the file system.
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
    }
    void TearDown() override { std::filesystem::remove_all(root_); }
    std::string Path(const std::string& name) const { return root_ + "/" + name; }

    std::string root_;
};

// A literal passed here ends at its first zero byte, because it becomes a string_view through its
// length as a C string. Data with zeros in it has to be given as a vector.
std::vector<uint8_t> Bytes(std::string_view s) { return std::vector<uint8_t>(s.begin(), s.end()); }

}  // namespace

TEST_F(FilesTest, TextAndBytesRoundTripAndReplace) {
    const std::string p = Path("data");
    EXPECT_FALSE(File::Exists(p));
    File::WriteAllText(p, "first \xc3\xa9");
    EXPECT_TRUE(File::Exists(p));
    EXPECT_EQ(File::ReadAllBytes(p), Bytes("first \xc3\xa9"));  // no byte-order mark written
    // "second" is six bytes and the text before it eight, so a write that did not cut the file to
    // its new length would leave two old bytes at the end.
    File::WriteAllText(p, "second");
    EXPECT_EQ(File::ReadAllText(p), "second");

    // Zeros and bytes above 127 would show up any handling of the data as text on its way to the
    // file or back.
    const std::vector<uint8_t> binary = {0, 255, 1, 0, 128};
    File::WriteAllBytes(p, binary);
    EXPECT_EQ(File::ReadAllBytes(p), binary);
    File::WriteAllText(p, "");
    EXPECT_EQ(File::ReadAllText(p), "");
}

TEST_F(FilesTest, ReadingTextAcceptsByteOrderMarks) {
    // The leading mark selects the decoding, and the result is UTF-8 without the mark. FF FE means
    // little-endian UTF-16: 3D D8 00 DE is the surrogate pair D83D DE00, which is U+1F600 and
    // becomes four bytes. FE FF means big-endian, so 20 AC is U+20AC and becomes three bytes.
    const std::pair<std::vector<uint8_t>, std::string> cases[] = {
        {{0xEF, 0xBB, 0xBF, 'h', 'i'}, "hi"},
        {{0xFF, 0xFE, 'h', 0, 0xE9, 0, 0x3D, 0xD8, 0x00, 0xDE}, "h\xc3\xa9\xf0\x9f\x98\x80"},
        {{0xFE, 0xFF, 0, 'h', 0x20, 0xAC}, "h\xe2\x82\xac"},
        {{'h', 0xEF, 0xBB, 0xBF}, "h\xEF\xBB\xBF"},  // only a leading mark is one
    };
    for (const auto& [bytes, text] : cases) {
        File::WriteAllBytes(Path("t"), bytes);
        EXPECT_EQ(File::ReadAllText(Path("t")), text);
    }
}

TEST_F(FilesTest, FailuresAreIoErrors) {
    // The failing calls below need a folder that is not empty and a plain file. The file "b"
    // serves as the source of a copy and as a parent that cannot hold a folder.
    Directory::CreateDirectory(Path("full"));
    File::WriteAllText(Path("full/a"), "a");
    File::WriteAllText(Path("b"), "b");
    const std::vector<std::function<void()>> failing = {
        [&] { File::ReadAllText(Path("missing")); },
        [&] { File::ReadAllBytes(Path("full")); },
        [&] { File::WriteAllText(Path("no/such/folder/f"), "x"); },
        [&] { File::Delete(Path("no/such/f")); },
        [&] { File::Copy(Path("missing"), Path("c"), true); },
        [&] { File::Copy(Path("b"), Path("full/a")); },
        [&] { Directory::Delete(Path("missing")); },
        [&] { Directory::Delete(Path("full")); },
        [&] { Directory::GetFiles(Path("missing")); },
        [&] { Directory::CreateDirectory(Path("b/sub")); },
    };
    // The calls are stored and run one by one, so that a failure names its case. They share one
    // folder, so none of them may change what a later one relies on.
    for (size_t i = 0; i < failing.size(); ++i) EXPECT_THROW(failing[i](), IoError) << "case " << i;
    // Neither the copy without the overwrite flag nor the plain delete of the folder may have
    // touched this file.
    EXPECT_EQ(File::ReadAllText(Path("full/a")), "a");
    // Deleting a missing file is no error as long as its folder exists; the case above with a
    // missing folder is one.
    EXPECT_NO_THROW(File::Delete(Path("missing")));
}

TEST_F(FilesTest, AFailedWriteLeavesTheOldFileWhole) {
    const std::string p = Path("save");
    File::WriteAllText(p, "old save");
    // A file size limit makes the write fail part-way, as a full disk would.
    std::signal(SIGXFSZ, SIG_IGN);
    // Growing a file past this limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the system call returns an error that can be reported as an IoError.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    rlimit small = old;
    // Only the soft limit is lowered. A process without privileges could not raise the hard limit
    // again, and the restore below would fail.
    small.rlim_cur = 4096;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    const std::vector<uint8_t> big(100000, 'x');
    EXPECT_THROW(File::WriteAllBytes(p, big), IoError);
    // The limit holds for the whole process, so it is lifted before anything else is written. The
    // check above is an EXPECT, which lets the test come here even when it fails.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &old), 0);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(File::ReadAllText(p), "old save");
    EXPECT_EQ(Directory::GetFiles(root_), std::vector<std::string>{p});  // no temporary left behind
}

TEST_F(FilesTest, CopyDeleteAndListing) {
    Directory::CreateDirectory(Path("z/deep/er"));
    Directory::CreateDirectory(Path("a"));
    File::WriteAllText(Path("b.json"), "b");
    File::WriteAllText(Path("A.json"), "A");
    File::WriteAllText(Path("z/inner"), "i");
    // The time is taken after the entries were made. Going back five seconds puts it before them
    // and leaves room for file times that are coarser than the clock.
    const auto before = std::chrono::system_clock::now() - std::chrono::seconds(5);

    // Listings give full paths, sorted, and stay in the one folder: z/inner is missing here.
    EXPECT_EQ(Directory::GetFiles(root_), (std::vector<std::string>{Path("A.json"), Path("b.json")}));
    EXPECT_EQ(Directory::GetDirectories(root_), (std::vector<std::string>{Path("a"), Path("z")}));
    const auto entries = Directory::GetEntries(root_);
    ASSERT_EQ(entries.size(), 4u);
    const char* names[] = {"A.json", "a", "b.json", "z"};  // ordinal order
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].name, names[i]);
        EXPECT_EQ(entries[i].path, Path(names[i]));
        // In this order files and folders alternate, so the odd indexes 1 and 3 are the folders a
        // and z.
        EXPECT_EQ(entries[i].isDirectory, i % 2 == 1);
    }
    for (const auto& e : entries) EXPECT_GT(e.creationTime, before) << e.name;

    File::Copy(Path("b.json"), Path("c.json"));
    // c.json exists by now, so this copy needs the overwrite flag; without it the call would
    // throw.
    File::Copy(Path("A.json"), Path("c.json"), true);
    EXPECT_EQ(File::ReadAllText(Path("c.json")), "A");
    File::Delete(Path("c.json"));
    EXPECT_FALSE(File::Exists(Path("c.json")));

    EXPECT_TRUE(Directory::Exists(Path("z/deep/er")));
    // An empty folder can be deleted plainly, but z still holds a file and a subfolder and needs
    // the recursive flag.
    Directory::Delete(Path("a"));
    Directory::Delete(Path("z"), true);
    EXPECT_FALSE(Directory::Exists(Path("z")));
    EXPECT_TRUE(Directory::GetDirectories(root_).empty());
}

TEST_F(FilesTest, OwnerOnlyFilesHaveMode0600) {
    // With a umask of zero no permission bits are taken away at creation, so the mode checked
    // below must come from the call itself and not from the settings of the machine.
    const mode_t previous = ::umask(0);
    File::WriteAllBytesOwnerOnly(Path("secret"), Bytes("k"));
    ::umask(previous);
    struct stat st {};
    ASSERT_EQ(::stat(Path("secret").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(FileRoots, AreSetByTheRuntimeAndForgottenWithIt) {
    // Another test in the same process may have set the roots, so they are forgotten first.
    // Reading an unset root throws instead of giving an empty path.
    platform::StaticRegistry::ResetAll();
    EXPECT_THROW(platform::FileRoots::PersistentDataPath(), platform::MisuseError);
    platform::FileRoots::SetPersistentDataPath("/saves");
    platform::FileRoots::SetStreamingAssetsPath("/content");
    EXPECT_EQ(platform::FileRoots::PersistentDataPath(), "/saves");
    EXPECT_EQ(platform::FileRoots::StreamingAssetsPath(), "/content");
    platform::StaticRegistry::ResetAll();
    EXPECT_THROW(platform::FileRoots::StreamingAssetsPath(), platform::MisuseError);
}

// The write faults used to stop a save part-way: whatever byte a write dies at, the file it was
// replacing stays whole and nothing else is left in its folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/files/FileFaults.h"
#include "platform/files/Files.h"

namespace File = platform::File;
namespace FileFaults = platform::FileFaults;

namespace {

// Each test works in a folder of its own, so the number of entries in it tells what the test's
// writes left there, and a forgotten temporary file shows up as one entry too many.
class FileFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the six X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char tmpl[] = "/tmp/file_faults_test_XXXXXX";
        ASSERT_NE(::mkdtemp(tmpl), nullptr);
        root_ = tmpl;
    }
    void TearDown() override {
        platform::StaticRegistry::ResetAll();
        std::filesystem::remove_all(root_);
    }
    std::string Path(const std::string& name) const { return root_ + "/" + name; }
    size_t EntriesInFolder() const {
        // A default-constructed directory_iterator marks the end, so the distance is the number of
        // entries. The count does not go into subfolders, and the iterator skips the dot entries.
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(root_), {}));
    }

    std::string root_;
};

TEST_F(FileFaultsTest, AWriteKilledAtAnyByteLeavesTheOldFileWholeAndNoTemporaryFile) {
    const std::string target = Path("data");
    const std::string before = "the old save, which must survive";
    const std::string after = "the new save that is being written, somewhat longer";
    File::WriteAllText(target, before);
    // The new text is 51 bytes long, so n runs from 0 to 50 and each budget is at least one byte
    // short. At n = 0 the write dies before its first byte.
    for (uint64_t n = 0; n < after.size(); ++n) {
        SCOPED_TRACE(n);
        // Clearing comes before arming because it also lifts an armed fault. It sets the counters
        // back too, so the checks on bytes and failed writes below see this pass alone.
        FileFaults::Clear();
        FileFaults::FailAfterBytes(n);
        EXPECT_THROW(File::WriteAllText(target, after), platform::IoError);
        EXPECT_EQ(File::ReadAllText(target), before);
        EXPECT_EQ(EntriesInFolder(), 1u) << "the cut temporary file is removed";
        EXPECT_EQ(FileFaults::BytesWritten(), n);
        EXPECT_EQ(FileFaults::WritesFailed(), 1);
    }
    // A budget of the whole write lets it through.
    FileFaults::Clear();
    // The budget is inclusive: 51 bytes are enough for a write of 51 bytes, which pins the edge
    // that the loop stops just short of.
    FileFaults::FailAfterBytes(after.size());
    File::WriteAllText(target, after);
    EXPECT_EQ(File::ReadAllText(target), after);
    EXPECT_EQ(FileFaults::WritesCompleted(), 1);
}

TEST_F(FileFaultsTest, ARenameFaultAndAMissingTargetLeaveNothingBehind) {
    const std::string target = Path("data");
    File::WriteAllText(target, "old");
    // Here all the bytes may be written and the replacing step itself fails. The target still has
    // its old text then, since nothing but that step touches it.
    FileFaults::FailRenames(1);
    EXPECT_THROW(File::WriteAllText(target, "new"), platform::IoError);
    EXPECT_EQ(File::ReadAllText(target), "old");
    EXPECT_EQ(EntriesInFolder(), 1u);
    File::WriteAllText(target, "new");  // the fault was for one write only
    EXPECT_EQ(File::ReadAllText(target), "new");

    // With one byte allowed, "abc" is cut after its first letter. There is no older file to fall
    // back on, so the name must not exist at all afterwards.
    FileFaults::FailAfterBytes(1);
    EXPECT_THROW(File::WriteAllText(Path("fresh"), "abc"), platform::IoError);
    EXPECT_FALSE(File::Exists(Path("fresh"))) << "a first write that dies creates no file";
}

TEST_F(FileFaultsTest, AStickyBudgetKillsEveryLaterWriteAndAPlainOneOnlyTheFirst) {
    // sticky is handed to FailAfterBytes, and secondWrites tells whether the write that follows
    // the failed one goes through.
    struct Case {
        bool sticky;
        bool secondWrites;
    };
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        SCOPED_TRACE(c.sticky);
        // The sticky case runs first, and its spent budget would also kill the "a0" write of the
        // next pass if it were not cleared here.
        FileFaults::Clear();
        File::WriteAllText(Path("a"), "a0");
        File::WriteAllText(Path("b"), "b0");
        // The budget is shared by successive writes: "a1" uses two bytes and leaves one, so the
        // four bytes of "b1b1" cannot fit. A plain budget is then used up, while a sticky one goes
        // on to fail "b2".
        FileFaults::FailAfterBytes(3, c.sticky);
        File::WriteAllText(Path("a"), "a1");  // two bytes of the three
        EXPECT_THROW(File::WriteAllText(Path("b"), "b1b1"), platform::IoError);
        if (c.secondWrites) {
            File::WriteAllText(Path("b"), "b2");
            EXPECT_EQ(File::ReadAllText(Path("b")), "b2");
        } else {
            EXPECT_THROW(File::WriteAllText(Path("b"), "b2"), platform::IoError);
            EXPECT_EQ(File::ReadAllText(Path("b")), "b0");
        }
        EXPECT_EQ(File::ReadAllText(Path("a")), "a1");
    }
}

// A crash at the third write, at each point: the writes before it land, the one it hits lands only
// when the crash comes after its rename, and every later one fails, also an empty one.
TEST_F(FileFaultsTest, ACrashAtAWriteLetsTheEarlierOnesLandAndKillsEveryLaterOne) {
    using Point = FileFaults::CrashPoint;
    // hitLands tells whether the write that the crash hits replaces its file. In that case the
    // call also returns normally, so the caller gets no exception from it.
    struct Case {
        Point point;
        bool hitLands;
    };
    for (const Case c : {Case{Point::MidWrite, false}, Case{Point::BeforeRename, false}, Case{Point::AfterRename, true}}) {
        SCOPED_TRACE(static_cast<int>(c.point));
        FileFaults::Clear();
        for (const char* name : {"a", "b", "c", "d"}) File::WriteAllText(Path(name), "old");
        // The index starts at zero and counts from the moment of arming: a is 0, b is 1 and c is
        // 2. The four writes that set up the old files do not count.
        FileFaults::CrashAtWrite(2, c.point);
        File::WriteAllText(Path("a"), "new");
        File::WriteAllText(Path("b"), "new");
        EXPECT_FALSE(FileFaults::Crashed());
        if (c.hitLands)
            File::WriteAllText(Path("c"), "new");
        else
            EXPECT_THROW(File::WriteAllText(Path("c"), "new"), platform::IoError);
        EXPECT_TRUE(FileFaults::Crashed());
        EXPECT_THROW(File::WriteAllText(Path("d"), "new"), platform::IoError);
        EXPECT_THROW(File::WriteAllText(Path("d"), ""), platform::IoError);
        EXPECT_EQ(File::ReadAllText(Path("b")), "new");
        EXPECT_EQ(File::ReadAllText(Path("c")), c.hitLands ? "new" : "old");
        EXPECT_EQ(File::ReadAllText(Path("d")), "old");
        EXPECT_EQ(EntriesInFolder(), 4u) << "no temporary file is left";
        // Refused writes count as started too: a, b, c and d twice make five. Arming the crash
        // does not reset the counter, so the four earlier writes are still in it.
        EXPECT_EQ(FileFaults::WritesStarted(), 4 + 5) << "the four first writes, then the five after the crash was armed";
    }
    FileFaults::Clear();
    // This crash needs no write to set it off, so the very next one fails. Clear brings writing
    // back.
    FileFaults::CrashNow();
    EXPECT_THROW(File::WriteAllText(Path("a"), "x"), platform::IoError);
    FileFaults::Clear();
    File::WriteAllText(Path("a"), "x");
    EXPECT_EQ(File::ReadAllText(Path("a")), "x");
}

}  // namespace

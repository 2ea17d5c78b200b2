// The chest lessons that need no info panel: the first chest, a chest already opening, and the
// first drop of an opened chest on boards with and without room.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/merge/SampleChests.h"
#include "merge/contents/AChestSpawner.h"
#include "merge_ui/tutorials/SpeedupTutorial.h"
#include "platform/time/DateTime.h"
#include "platform/time/TimeSpan.h"
#include "platform/time/WallClock.h"
#include "tests/merge_ui/tutorials_lessons/LessonsFixture.h"

namespace tutorials_lessons_test {
namespace {

// Opening and Opened are set up in the same way; only the clock jump in the test tells them apart.
enum class ChestState { Waiting, Opening, Opened };

struct ChestCase {
    const char* name;
    std::vector<const char*> marked;
    std::vector<ChestState> chests;  // at (0, 0), (1, 0), ...
    bool fullBoard;
    // The expected result of TryStart. It can be true with no steps listed, as a lesson that waits
    // for a free cell counts as started.
    bool starts;
    std::vector<std::string> steps;  // the dialogue's step keys; none without a dialogue
    // Keys the attempt itself has to store, beyond those marked before it.
    std::vector<const char*> storedAfter;
    bool waits;
};

void PrintTo(const ChestCase& c, std::ostream* os) { *os << c.name; }

class ChestLessons : public LessonBoard, public ::testing::WithParamInterface<ChestCase> {
protected:
    void SetUp() override {
        LessonBoard::SetUp();
        // A fixed clock makes the opening time run from a known moment, whatever the real time is.
        platform::WallClock::Set(platform::DateTime(2026, 3, 1, 12, 0, 0));
    }
    game::AChestSpawner* ChestAt(int x, ChestState state) {
        auto* chest = dynamic_cast<game::AChestSpawner*>(ItemAt(game::samples::SilverChestName, x, 0, 1));
        // Gives the chest the runtime data of a started opening; a waiting chest stays untouched.
        if (state != ChestState::Waiting) chest->SetDropsRuntimeData(1);
        return chest;
    }
};

// Read the rows as the lesson's progress. With no key a waiting chest brings "FirstChest"; with
// the first three stored an opened chest brings "FirstChestDrop"; with all four stored the same
// chest brings nothing.
const ChestCase kChests[] = {
    {"NoChestStartsNothing", {}, {}, false, false, {}, {}, false},
    {"AWaitingChestIsTaught", {}, {ChestState::Waiting}, false, true, {"FirstChest"}, {}, false},
    {"AChestAlreadyOpeningMarksTheFirstChestWithoutADialogue",
     {"srf"},
     {ChestState::Waiting, ChestState::Opening},
     false,
     // Without an info panel the speed-up of the opening chest cannot follow.
     false,
     {},
     {"FirstChest"},
     false},
    {"AnOpenedChestShowsItsFirstDrop",
     {"FirstChest", "srf", "FirstChestSpeedup"},
     {ChestState::Opened},
     false,
     true,
     {"FirstChestDrop"},
     {},
     false},
    {"AnOpenedChestOnAFullBoardWaitsAndCountsAsStarted",
     {"FirstChest", "srf", "FirstChestSpeedup"},
     {ChestState::Opened},
     true,
     true,
     {},
     {},
     true},
    {"AllMarkedStartsNothing",
     {"FirstChest", "srf", "FirstChestSpeedup", "FirstChestDrop"},
     {ChestState::Opened},
     false,
     false,
     {},
     {},
     false},
};

TEST_P(ChestLessons, FollowTheKeysAndTheChestsOnTheBoard) {
    const ChestCase& row = GetParam();
    for (const char* key : row.marked) manager->CompleteTutorial(key);
    std::vector<game::AChestSpawner*> chests;
    // The index is the column: the second row with chests puts a waiting one in (0, 0) and an
    // opening one in (1, 0).
    for (size_t i = 0; i < row.chests.size(); ++i) chests.push_back(ChestAt(static_cast<int>(i), row.chests[i]));
    // Opened: the opening time has run out, so the drops cost nothing.
    platform::WallClock::Jump(platform::TimeSpan::FromSeconds(
        row.chests.size() == 1 && row.chests[0] == ChestState::Opened ? 1000.0 : 0.0));
    // Has to follow the jump, so that each chest works out its state from the moved clock. After
    // 1000 seconds the single chest counts as opened; a jump of 0 leaves the others as they were.
    for (auto* chest : chests) chest->UpdateState();
    // Comes after the chests, which need their cells; FillBoard then covers just the free ones.
    if (row.fullBoard) FillBoard();
    // No info panel is assigned, so the steps shown in the panel can't take part here.
    auto lesson = GameObject::Create("Speedup")->AddComponent<game::SpeedupTutorial>();

    EXPECT_EQ(lesson->TryStart(), row.starts);
    EXPECT_EQ(StepIds(), row.steps);
    // Checks the dialogue itself too, since an empty step list alone could also come from a
    // dialogue without steps.
    EXPECT_EQ(FieldDialogue() != nullptr, !row.steps.empty());
    for (const char* key : row.storedAfter) EXPECT_TRUE(manager->IsTutorialComplete(key)) << key;
    EXPECT_EQ(lesson->IsWaitingForFreeSlot(), row.waits);
    // While the first chest is being taught it is locked in place. Rows with this step have a
    // chest, so index 0 exists.
    if (row.steps == std::vector<std::string>{"FirstChest"}) {
        EXPECT_FALSE(chests[0]->CanBeMoved());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ChestLessons, ::testing::ValuesIn(kChests),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tutorials_lessons_test

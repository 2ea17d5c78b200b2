// The reward spawner's lessons: the one-time spawner's element and the first-aid kit, on boards
// with room and on full ones.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/MergeRecords.h"
#include "content/merge/SampleChests.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge_ui/tutorials/SpawnerTutorials.h"
#include "tests/merge_ui/tutorials_lessons/LessonsFixture.h"

namespace tutorials_lessons_test {
namespace {

// Both names come from the lesson classes, so the contents built below are the ones the lessons
// search for.
constexpr std::string_view Van = game::OneTimeSpawnerTutorial::TargetElement;
constexpr std::string_view Kit = game::RewardSpawnerTutorial::FirstAidKit;

// Adds what the reward lessons look for: a template for each of the two names, and a reward
// spawner in cell (0, 0) with an empty queue for the tests to fill.
class RewardLessons : public LessonBoard {
protected:
    void SetUp() override {
        LessonBoard::SetUp();
        AddSpawnerTemplate<merge_test::TestSpawner>(Kit);
        auto van = GameObject::Create(std::string(Van));
        auto element = van->AddComponent<game::SimpleElement>();
        element->ShortName = std::string(Van);
        // One child object per grade, pushed in order, so the element has a grade 2 as well. The
        // pairing test needs it to show that a higher grade is passed over.
        for (const char* grade : {"1", "2"}) {
            auto layer = GameObject::Create(grade);
            layer->transform()->SetParent(van->transform(), false);
            element->_layers.push_back(layer);
        }
        pool->Items.push_back({element, "Tests"});
        // The element has to be in the pool's list before this refresh, and the refresh has to run
        // before a test asks for the element by name.
        pool->RefreshContents();
        rewards = dynamic_cast<game::RewardsSpawner*>(ItemAt(game::samples::RewardsSpawnerName, 0, 0, 1));
    }
    // Puts a grade 1 item into the spawner's queue only; the board stays as it is.
    void Queue(std::string_view name) { rewards->Queue.Add(game::ItemData(std::string(name), 1)); }
    template <class T>
    T* Make() {
        return GameObject::Create("Lesson")->AddComponent<T>().Get();
    }

    game::RewardsSpawner* rewards = nullptr;
};

TEST_F(RewardLessons, OneTimeSpawnerFirstStepLocksTheSpawnerAndEndsOnceTheElementLeftTheQueue) {
    Queue(Van);
    auto* lesson = Make<game::OneTimeSpawnerTutorial>();
    ASSERT_TRUE(lesson->TryStart());
    EXPECT_EQ(StepIds(), std::vector<std::string>{"OneTimeSpawner1"});
    EXPECT_EQ(Highlights().front(), (std::vector<platform::Vector2Int>{{0, 0}}));
    EXPECT_FALSE(rewards->CanBeMoved());
    EXPECT_FALSE(lesson->FirstStepCompleteCondition());

    // Emptying the queue by hand stands in for the element's drop, so the test needs neither a tap
    // nor a free cell.
    rewards->Queue.Rewards.clear();
    EXPECT_TRUE(lesson->FirstStepCompleteCondition());
    EXPECT_TRUE(rewards->CanBeMoved());
}

TEST_F(RewardLessons, OneTimeSpawnerStepGoesWhenTheBoardFillsAndWaitsForRoomOnAFullOne) {
    Queue(Van);
    auto* lesson = Make<game::OneTimeSpawnerTutorial>();
    ASSERT_TRUE(lesson->TryStart());
    FillBoard();
    // The queue still holds the element, so a full board does not count as the step being done.
    EXPECT_FALSE(lesson->FirstStepCompleteCondition());
    // Gives the open dialogue time to notice that the board has filled up and to close.
    StepFixed(60);
    EXPECT_EQ(FieldDialogue(), nullptr);
    // The dialogue went without storing its key, so the step stays open for a later attempt.
    EXPECT_FALSE(manager->IsTutorialComplete("OneTimeSpawner1"));

    EXPECT_FALSE(lesson->TryStart());
    EXPECT_TRUE(lesson->IsWaitingForFreeSlot());
}

TEST_F(RewardLessons, OneTimeSpawnerSecondStepPairsTheFirstTwoGradeOneElements) {
    // With the first step's key stored, TryStart goes on to the pairing step.
    manager->CompleteTutorial("OneTimeSpawner1");
    auto* lesson = Make<game::OneTimeSpawnerTutorial>();
    EXPECT_FALSE(lesson->TryStart());  // no pair yet
    ItemAt(Van, 1, 1, 2);  // only grade 1 is taught
    auto* first = ItemAt(Van, 2, 2, 1);
    auto* second = ItemAt(Van, 4, 2, 1);
    ASSERT_TRUE(lesson->TryStart());
    // The grade 2 element in (1, 1) is absent, and the pair appears in the order first, second.
    EXPECT_EQ(Highlights().front(), (std::vector<platform::Vector2Int>{{2, 2}, {4, 2}}));
    // Just one of the two can be dragged, which fixes the direction of the merge: from (2, 2) onto
    // (4, 2).
    EXPECT_TRUE(first->CanBeMoved());
    EXPECT_FALSE(second->CanBeMoved());
    EXPECT_FALSE(lesson->CompleteConditionSecond());
}

// One row per step of the reward spawner lesson: the keys marked before, what the board holds,
// and what the step shows.
struct KitCase {
    // Also used as the test's name, so it may hold only letters, digits and underscores and must
    // differ from row to row.
    const char* name;
    std::vector<const char*> marked;
    std::vector<std::string_view> queued;
    bool kitOnBoard;
    bool fullBoard;
    bool starts;
    const char* step;
    // The any_action value expected on the step's dialogue; read only for rows that start.
    bool anyAction;
};

// GoogleTest finds this overload by its name and prints the row's name in messages instead of the
// raw bytes of the struct.
void PrintTo(const KitCase& c, std::ostream* os) { *os << c.name; }

class RewardSteps : public RewardLessons, public ::testing::WithParamInterface<KitCase> {};

// The marked keys select the step and the board decides whether it shows. With "RewardSpawner"
// stored, a queued kit brings "FirstAidKitRewardTutorial", while the other element in the same
// queue brings nothing.
const KitCase kKitCases[] = {
    {"EmptyQueueShowsNothing", {}, {}, false, false, false, "", false},
    {"QueuedRewardShowsTheSpawner", {}, {Van}, false, false, true, "RewardSpawner", false},
    {"QueuedRewardOnAFullBoardWaits", {}, {Van}, false, true, false, "", false},
    {"QueuedKitShowsTheKitReward", {"RewardSpawner"}, {Kit}, false, false, true, "FirstAidKitRewardTutorial", false},
    {"OtherRewardIsNoKitReward", {"RewardSpawner"}, {Van}, false, false, false, "", false},
    {"KitOnTheBoardWaitsForASpawn", {"RewardSpawner", "FirstAidKitRewardTutorial"}, {}, true, false, true,
     "FirstAidKitTutorial", false},
    {"KitOnAFullBoardWaitsForATap", {"RewardSpawner", "FirstAidKitRewardTutorial"}, {}, true, true, true,
     "FirstAidKitTutorial", true},
};

TEST_P(RewardSteps, ShowTheStepTheKeysAndTheBoardCallFor) {
    const KitCase& row = GetParam();
    for (const char* key : row.marked) manager->CompleteTutorial(key);
    for (std::string_view name : row.queued) Queue(name);
    // Placed before the board is filled: FillBoard skips occupied cells, so the kit keeps (3, 3)
    // and shells take the rest.
    if (row.kitOnBoard) SpawnerAt<merge_test::TestSpawner>(3, 3, 1, Kit);
    if (row.fullBoard) FillBoard();
    auto* lesson = Make<game::RewardSpawnerTutorial>();

    EXPECT_EQ(lesson->TryStart(), row.starts);
    // The row is picked by its name, so renaming that row means changing this string too.
    EXPECT_EQ(lesson->IsWaitingForFreeSlot(), std::string(row.name) == "QueuedRewardOnAFullBoardWaits");
    if (!row.starts) {
        EXPECT_EQ(FieldDialogue(), nullptr);
        return;
    }
    EXPECT_EQ(StepIds(), std::vector<std::string>{row.step});
    const auto& list = game::Dialogue::actions();
    // Asserted because the loop below dereferences the list.
    ASSERT_TRUE(list.has_value());
    for (const auto& step : *list) {
        if (auto* dialog = dynamic_cast<game::ActionDialog*>(step.get())) {
            EXPECT_EQ(dialog->any_action, row.anyAction);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, RewardSteps, ::testing::ValuesIn(kKitCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace tutorials_lessons_test

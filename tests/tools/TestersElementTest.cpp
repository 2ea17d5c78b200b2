// The testers' spawner probability test over the sample merge board: the grade field, the
// drops-count button per kind, the bubble slots that grow, the bubble drops, and a drop
// simulation that leaves the board's later draws as they were.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/RuntimeContentManager.h"
#include "content/merge/SampleBubbles.h"
#include "merge/contents/AChestSpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/ChestConfiguration.h"
#include "merge_ui/info/InfoPanel.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/merge/chests/ChestFixture.h"
#include "tools/testers/ElementTest.h"

namespace {

using game::testers::ElementTest;
using game::testers::TestItem;
using platform::GameObject;
namespace samples = game::samples;

// SetUp fills the tool's fields by hand and then calls Start, so no scene or prefab is needed.
// Each test puts elements on the board, selects one through Show and then drives the handlers or
// presses the buttons itself.
class SpawnerTest : public merge_test::ChestBoard {
protected:
    void SetUp() override {
        ChestBoard::SetUp();
        info = GameObject::Create("InfoPanel")->AddComponent<game::InfoPanel>();
        test = GameObject::Create("ElementTest")->AddComponent<ElementTest>();
        test->_infoPanel = info;
        test->_testButton = MakeButton("Test");
        test->_setGradeButton = MakeButton("SetGrade");
        test->_setDropsCountButton = MakeButton("SetDrops");
        test->_dropSimulationButton = MakeButton("Simulate");
        test->_gradeInput = GameObject::Create("Grade")->AddComponent<platform::InputField>();
        test->_dropCountForSimulation = GameObject::Create("Taps")->AddComponent<platform::InputField>();
        test->_dropCountForSet = GameObject::Create("Drops")->AddComponent<platform::InputField>();
        for (int i = 0; i < 4; ++i) test->_testItems.push_back(MakeSlot("Result", nullptr));
        for (int i = 0; i < 4; ++i) test->_probabilities.push_back(MakeSlot("Probability", nullptr));
        resourceParent = GameObject::Create("ResourceBubbles");
        standardParent = GameObject::Create("StandartBubbles");
        // Unlike the slots above, the bubble slots get a parent, because the copies made from them
        // are expected under that same parent. One slot per list is enough to see the list grow.
        test->_resourceBubbleProbabilities.push_back(MakeSlot("Resource", resourceParent.Get()));
        test->_standartBubbleProbabilities.push_back(MakeSlot("Standart", standardParent.Get()));
        test->Start();
    }

    platform::Handle<platform::Button> MakeButton(const char* name) {
        return GameObject::Create(name)->AddComponent<platform::Button>();
    }
    // Image and button sit on the slot's own object, while the count label is on a separate object
    // that is not a child of it. With a null parent the slot stays at the root.
    platform::Handle<TestItem> MakeSlot(const char* name, GameObject* parent) {
        auto object = GameObject::Create(name);
        if (parent) object->transform()->SetParent(parent->transform());
        auto slot = object->AddComponent<TestItem>();
        slot->_img = object->AddComponent<platform::Image>();
        slot->_count = GameObject::Create("Count")->AddComponent<platform::TextLabel>();
        slot->_button = object->AddComponent<platform::Button>();
        return slot;
    }

    // The information panel shows `element` and a frame passes for the panel.
    void Show(game::AMergeContent* element) {
        // Null stands for nothing selected. The element has to be set before Update, which is
        // called directly, so no frame of the whole runtime has to pass.
        info->set_CurrentElement(element);
        test->Update();
    }

    // Active slots are counted, not the length of the list, because a list keeps slots it no
    // longer needs and hides them.
    static int Shown(const std::vector<platform::Handle<TestItem>>& slots) {
        int n = 0;
        for (const auto& slot : slots) n += slot->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }

    int BubblesOnBoard() { return static_cast<int>(Live().GetAll<game::ABubble>().size()); }

    platform::Handle<game::InfoPanel> info;
    platform::Handle<ElementTest> test;
    platform::Handle<GameObject> resourceParent, standardParent;
};

TEST_F(SpawnerTest, TheGradeFieldIsClampedToTheSpawnersGrades) {
    struct Case {
        const char* typed;
        int grade;
        const char* shown;
    };
    // Each row starts from grade 2: 0 and -4 rise to the lowest grade 1, 2 stays, and 99 falls to
    // the top grade. The shown text of that last row is a literal, so the row holds only while
    // BerrySpawnerGrades is 3.
    const Case cases[] = {{"0", 1, "1"}, {"-4", 1, "1"}, {"2", 2, "2"}, {"99", samples::BerrySpawnerGrades, "3"}};
    for (const Case& c : cases) {
        game::ASpawner* spawner = SpawnerAt(0, 0, 2);
        Show(spawner);
        EXPECT_EQ(test->_gradeInput->text(), "2");
        test->_gradeInput->SetTextWithoutNotify(c.typed);
        test->SetGradeButtonClickedHandler();
        EXPECT_EQ(spawner->Layer(), c.grade) << c.typed;
        EXPECT_EQ(test->_gradeInput->text(), c.shown) << c.typed;
        // The selection is cleared before the spawner is destroyed, so the panel does not keep a
        // dead element, and cell (0, 0) is free again for the next row.
        Show(nullptr);
        spawner->DestroyImmediately(game::HitReason::Collect);
    }
    // Not a number: nothing changes.
    game::ASpawner* spawner = SpawnerAt(0, 0, 2);
    Show(spawner);
    test->_gradeInput->SetTextWithoutNotify("abc");
    test->SetGradeButtonClickedHandler();
    EXPECT_EQ(spawner->Layer(), 2);
    // Rejected text stays as typed instead of going back to the current grade.
    EXPECT_EQ(test->_gradeInput->text(), "abc");
    // A chest is cut to its drop sets and gets a new set for the grade.
    game::AChestSpawner* chest = ChestAt(1, 1, 1);
    Show(chest);
    test->_gradeInput->SetTextWithoutNotify("9");
    test->SetGradeButtonClickedHandler();
    EXPECT_EQ(chest->Layer(), samples::SilverChestGrades);
    EXPECT_EQ(test->_gradeInput->text(), std::to_string(samples::SilverChestGrades));
    ASSERT_TRUE(chest->DropRuntimeData());
    EXPECT_EQ(static_cast<int>(chest->DropRuntimeData()->Drops.size()), samples::SilverChestOpenDrops);
}

TEST_F(SpawnerTest, AChestDisablesTheDropsCountButtonUntilAPlainSpawnerIsShown) {
    game::ASpawner* spawner = SpawnerAt(0, 0, 1);
    game::AChestSpawner* chest = ChestAt(1, 1, 1);
    game::AMergeContent* berry = ItemAt(samples::BerryName, 2, 2, 1);

    // The order of the Show calls matters: the berry comes once after the chest and once after the
    // spawner, and the button is off the first time and on the second, so the berry itself decides
    // nothing.
    Show(chest);
    EXPECT_FALSE(test->_setDropsCountButton->interactable());
    EXPECT_EQ(Shown(test->_probabilities), static_cast<int>(ChestConfig().GetProbabilities(1).size()));
    EXPECT_EQ(test->_dropCountForSet->text(), std::to_string(samples::SilverChestDrops));
    EXPECT_EQ(test->_dropCountForSimulation->text(), std::to_string(samples::SilverChestDrops));
    Show(berry);  // a plain element leaves the button as it was
    EXPECT_FALSE(test->_setDropsCountButton->interactable());
    EXPECT_EQ(Shown(test->_probabilities), 0);
    Show(spawner);
    EXPECT_TRUE(test->_setDropsCountButton->interactable());
    EXPECT_EQ(Shown(test->_probabilities), static_cast<int>(spawner->GetCurrentProbability().size()));
    Show(berry);
    EXPECT_TRUE(test->_setDropsCountButton->interactable());
    // No element: test and set-grade are off.
    EXPECT_TRUE(test->_testButton->interactable());
    Show(nullptr);
    EXPECT_FALSE(test->_testButton->interactable());
    EXPECT_FALSE(test->_setGradeButton->interactable());
}

TEST_F(SpawnerTest, BubbleSlotsGrowFromTheFirstAndStayForLaterElements) {
    game::AMergeContent* berry = ItemAt(samples::BerryName, 0, 0, 1);
    game::AMergeContent* jam = ItemAt(samples::JamName, 1, 1, 1);
    Show(berry);
    // Both lists grew from the fixture's one slot to one slot per berry grade. The sizes are
    // asserted because index 2 is used further down.
    ASSERT_EQ(test->_resourceBubbleProbabilities.size(), static_cast<size_t>(samples::BerryGrades));
    ASSERT_EQ(test->_standartBubbleProbabilities.size(), static_cast<size_t>(samples::BerryGrades));
    EXPECT_EQ(Shown(test->_resourceBubbleProbabilities), samples::BerryGrades);
    for (const auto& slot : test->_resourceBubbleProbabilities)
        EXPECT_EQ(slot->transform()->parent(), resourceParent->transform());
    // Jam needs JamGrades slots: the list keeps its berry length and the slots left over are only
    // hidden.
    Show(jam);
    EXPECT_EQ(test->_standartBubbleProbabilities.size(), static_cast<size_t>(samples::BerryGrades));
    EXPECT_EQ(Shown(test->_standartBubbleProbabilities), samples::JamGrades);

    // A copied slot's button drops the bubble of its own grade.
    Show(berry);
    // The fixture made only index 0, so index 2 is certainly a copy.
    test->_standartBubbleProbabilities[2]->_button->Press();
    const auto bubbles = Live().GetAll<game::StandartBubble>();
    ASSERT_EQ(bubbles.size(), 1u);
}

TEST_F(SpawnerTest, BubbleButtonsDoNothingWithoutAnEmptySlot) {
    game::AMergeContent* berry = ItemAt(samples::BerryName, 0, 0, 1);
    Show(berry);
    // The argument is the slot's index, counted from 0, and the result tells whether a bubble was
    // placed.
    EXPECT_TRUE(test->DropResourceBubble(0));
    EXPECT_TRUE(test->DropStandartBubble(1));
    EXPECT_EQ(BubblesOnBoard(), 2);
    // Fill every slot that is still empty.
    for (game::Slot* slot : Manager().GetAllActive())
        if (game::MergeDragRule::EmptySlotCondition(slot) && !slot->CurrentContent())
            ItemAt(samples::ShellName, slot->X(), slot->Y(), 1);
    // Counted after the filling, so a difference can come only from the two presses and the call
    // below.
    int before = BubblesOnBoard();
    test->_resourceBubbleProbabilities[0]->_button->Press();
    test->_standartBubbleProbabilities[0]->_button->Press();
    EXPECT_FALSE(test->DropStandartBubble(2));
    EXPECT_EQ(BubblesOnBoard(), before);
}

TEST_F(SpawnerTest, TheDropSimulationLeavesTheBoardsLaterDropsAsTheyWere) {
    game::ASpawner* spawner = SpawnerAt(0, 0, 1);
    // Five draws from seed 11 are the reference. The same seed is set again below, a simulation of
    // 500 taps runs, and the next five draws must match; had the simulation used up draws without
    // putting the state back, the sequence would be shifted.
    game::ConsequentRandom::Init(11);
    std::vector<int32_t> expected;
    for (int i = 0; i < 5; ++i) expected.push_back(game::ConsequentRandom::Next());

    game::ConsequentRandom::Init(11);
    // Show comes after the second Init, so a draw made while the element is displayed would be
    // noticed as well.
    Show(spawner);
    test->_dropCountForSimulation->SetTextWithoutNotify("500");
    test->DropSimulationButtonClickedHandler();
    std::vector<int32_t> after;
    for (int i = 0; i < 5; ++i) after.push_back(game::ConsequentRandom::Next());
    EXPECT_EQ(after, expected);

    int total = 0;
    for (const auto& slot : test->_testItems)
        if (slot->gameObject()->activeSelf()) total += std::stoi(slot->_count->text());
    // The shown counts add up to the number of taps, so each tap ends in one result.
    EXPECT_EQ(total, 500);
    EXPECT_GT(Shown(test->_testItems), 0);
}

TEST_F(SpawnerTest, SimulatedTapsAreCappedWithALogLine) {
    platform::LogCapture log;
    int64_t total = 0;
    // Five billion does not fit in 32 bits, hence the LL literal and the 64-bit total. The
    // simulation cuts the request to MaxSimulatedTaps, the 1000000 named in the log line, and the
    // counts must add up to exactly that.
    for (const auto& [id, count] : ElementTest::SimulateDrop(Config(), 5'000'000'000LL, 1)) total += count;
    EXPECT_EQ(total, ElementTest::MaxSimulatedTaps);
    EXPECT_TRUE(log.Contains(platform::LogType::Log, "The drop simulation runs 1000000 taps")) << log.Dump();
}

}  // namespace

// The merge tool tutorials on a 5-by-5 board with orders: which item the first step points at
// and which order it brings forward or adds, the start tests, and the second step that ends
// when the tool is picked.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "content/merge/SampleBubbles.h"
#include "content/merge/SampleSpawners.h"
#include "content/merge/SampleTools.h"
#include "content/merge_ui/SampleBoardTutorial.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/BubblesBehaviour.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/Dialogue.h"
#include "merge/mode/EnergyBehaviour.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/ToolTutorials.h"
#include "merge_ui/TutorialManager.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "testkit/FieldDialogue.h"
#include "tests/merge/orders/OrdersFixture.h"

namespace {

using merge_test::ItemData;
using merge_test::OrderData;
using merge_test::OrdersSavedData;
using merge_test::OrderType;
using platform::GameObject;
using platform::Handle;

// Remembers which order the tutorial brought forward.
class TutorialOrdersPanel : public merge_test::FakePanel {
public:
    // The order is copied, so the checks read it as it was when the tutorial asked for it.
    void ChangeOrderForTutorial(const platform::Ref<OrderData>& order) override { brought.push_back(*order); }
    std::vector<OrderData> brought;
};

// A board on which every tool is unlocked and in stock, so a test only has to take away the
// condition it is about.
class ToolBoard : public merge_test::OrdersBoard {
public:
    void SetUp() override {
        OrdersBoard::SetUp();
        game::samples::AddSampleTutorialTemplates(*pool);
        // The refresh comes after the tutorial templates are added, so the pool takes them in
        // before anything is emitted from it.
        pool->RefreshContents();
        manager = GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        registry->TutorialManager = manager;
        mergeRule->set_IsPlaying(true);
        auto levels = platform::MakeRef<game::PlayerLevelsConfigData>();
        // Two order places at level 1 let a test fill them with two orders of its own.
        levels->levels[1].MaxOrdersCount = 2;
        game::RemoteConfigs::SetConfig(game::ConfigType::PlayerLevelConfig, levels);
        ordersPanel = GameObject::Create("TutorialOrders")->AddComponent<TutorialOrdersPanel>();
        // The locator reads ordersPanel at the time of the call, so orders brought forward reach
        // the recording panel.
        game::orders::OrdersAssistant::PanelLocator() = [this]() -> game::orders::IOrdersPanel* {
            return ordersPanel.Get();
        };
        tools = GameObject::Create("ToolsPanel")->AddComponent<game::MergeToolsPanel>();
        for (const char* id : {"AmplifierTool", "BursterTool", "ChargerTool", "DuplicatorTool", "SettlerTool"}) {
            GiveTool(id, 1);
            Unlock(id, true);
        }
    }
    void TearDown() override {
        // The source tutorial is held statically, so it is cleared before the base fixture takes
        // down the scene the tutorial lives in.
        game::Dialogue::set_SourceTutorial(nullptr);
        OrdersBoard::TearDown();
    }

    void GiveTool(const std::string& id, int32_t count) {
        // The whole table is read, changed in one entry and written back, so the other tools keep
        // their counts.
        game::ToolCounts counts = tools->ToolsData();
        counts[id] = count;
        tools->UpdateData(counts);
    }
    void Unlock(const std::string& id, bool unlocked) { Session().Design->Item(id)->set_Bool(unlocked); }
    void LoadOrders(std::vector<OrderData> list) {
        OrdersSavedData saved;
        saved.Orders = std::move(list);
        assistant->LoadOrders(saved);
    }
    // Gives the first item of each order a tutorial forced, in the order of the assistant's list,
    // so back() is the last of them. Each such order must have at least one item.
    std::vector<ItemData> ForcedOrders() {
        std::vector<ItemData> items;
        for (const auto& order : assistant->Orders())
            if (order->OrderType == OrderType::ForcelyAddedForTutorial) items.push_back(order->Items.front());
        return items;
    }
    template <class T>
    T* Tutorial() {
        // Every call adds a new tutorial on its own object, outside the manager's hierarchy; a
        // test that needs it found under the manager has to set the parent itself.
        auto tutorial = GameObject::Create("Tutorial")->AddComponent<T>();
        return tutorial.Get();
    }
    game::ABubble* BubbleAt(int x, int y, std::string_view content, int grade) {
        auto* bubble = pool->Emit<game::ABubble>(pool->GetPrefab<game::ABubble>(game::samples::StandartBubbleName),
                                                 false, true);
        // The bubble is placed in its slot and initialised before it gets its content.
        bubble->Setup(SlotAt(x, y), {1, 1});
        bubble->Initialize();
        bubble->SetContent(std::string(content), grade, 60);
        return bubble;
    }
    game::Dialogue* FieldDialogue() { return testkit::FieldDialogue(*registry); }
    // Ends the shown dialogue as the player would leave it, without the manager's next round.
    void DropDialogue() {
        game::Dialogue* dialogue = FieldDialogue();
        ASSERT_NE(dialogue, nullptr);
        // Kill does not clear the field at once, so frames are stepped until the dialogue is gone,
        // with 300 as the limit. The step is not marked as completed, which lets a test go on from
        // a held target.
        dialogue->Kill();
        for (int frame = 0; frame < 300 && FieldDialogue(); ++frame) runtime->Step();
        ASSERT_EQ(FieldDialogue(), nullptr);
        ASSERT_FALSE(manager->TutorStepIsActive());
    }
    // Cells that already hold something are skipped, so an item placed earlier keeps its grade
    // while the rest of the 5 by 5 board gets grade 1.
    void FillBoardWithBerries() {
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x)
                if (!SlotAt(x, y)->Block()) ItemAt(game::samples::BerryName, x, y, 1);
    }

    Handle<game::TutorialManager> manager;
    Handle<TutorialOrdersPanel> ordersPanel;
    Handle<game::MergeToolsPanel> tools;
};

const std::string Berry(game::samples::BerryName);

TEST_F(ToolBoard, TheFirstStepPointsAtTheItemAnOrderWantsOrAtTheHighestGradeWithAForcedOrder) {
    enum class Kind { Duplicator, Settler, Burster };
    struct Row {
        const char* label;
        Kind kind;
        // The low grade goes to cell (1, 1) and the high one to (3, 3), as items or, for the
        // burster, as the contents of bubbles.
        int lowGrade, highGrade;
        std::vector<ItemData> orderItems;
        // Which of the two is the target, and what is brought forward or forced.
        bool targetIsHigh;
        // Each row sets exactly one of brought and forced: an order that fits is moved forward,
        // and otherwise a new one is added.
        std::optional<ItemData> brought;
        std::optional<ItemData> forced;
    };
    // The duplicator and the burster look for an order one grade above the target, the settler for
    // one grade below. With grades 1 and 2, an order for 3 fits the high item as 2 + 1; with
    // grades 2 and 3, the settler's order for 2 fits as 3 - 1. In the row without a one-item order
    // the low item is the target, and the forced order asks for 1 + 1 = 2.
    const std::vector<Row> rows = {
        {"duplicator, order for the high grade + 1", Kind::Duplicator, 1, 2, {ItemData(Berry, 3, 1)}, true,
         ItemData(Berry, 3, 1), std::nullopt},
        {"duplicator, no order matches", Kind::Duplicator, 1, 2, {ItemData(Berry, 1, 1)}, true, std::nullopt,
         ItemData(Berry, 3, 1)},
        {"duplicator, no orders at all", Kind::Duplicator, 1, 2, {}, false, std::nullopt, ItemData(Berry, 2, 1)},
        {"settler, order for the high grade - 1", Kind::Settler, 2, 3, {ItemData(Berry, 2, 1)}, true,
         ItemData(Berry, 2, 1), std::nullopt},
        {"settler, no order matches", Kind::Settler, 2, 3, {ItemData(Berry, 3, 1)}, true, std::nullopt,
         ItemData(Berry, 2, 1)},
        {"burster, order for the bubble content + 1", Kind::Burster, 1, 2, {ItemData(Berry, 3, 1)}, true,
         ItemData(Berry, 3, 1), std::nullopt},
        {"burster, no order matches", Kind::Burster, 1, 2, {ItemData(Berry, 1, 1)}, true, std::nullopt,
         ItemData(Berry, 3, 1)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        // Orders, forced orders and the panel's record must not carry over, so each row rebuilds
        // the fixture.
        TearDown();
        SetUp();
        std::vector<OrderData> list;
        // An order of two items never counts; two orders fill the board's order places, so the
        // generator adds none.
        list.push_back(Order({ItemData(Berry, row.lowGrade + 1, 1), ItemData(Berry, 1, 1)}));
        for (const ItemData& item : row.orderItems) list.push_back(Order({item}));
        // Only the row without a one-item order gets here with a single entry; a second two-item
        // order fills the other place and still cannot match.
        if (list.size() < 2) list.push_back(Order({ItemData(Berry, 1, 1), ItemData(Berry, 2, 1)}));
        LoadOrders(list);
        game::AMergeContent* low = nullptr;
        game::AMergeContent* high = nullptr;
        game::AToolTutorial* tutorial = nullptr;
        if (row.kind == Kind::Burster) {
            high = BubbleAt(3, 3, Berry, row.highGrade);
            low = BubbleAt(1, 1, Berry, row.lowGrade);
            tutorial = Tutorial<game::BursterToolTutorial>();
        } else {
            high = ItemAt(Berry, 3, 3, row.highGrade);
            low = ItemAt(Berry, 1, 1, row.lowGrade);
            if (row.kind == Kind::Duplicator) tutorial = Tutorial<game::DuplicatorToolTutorial>();
            else tutorial = Tutorial<game::SettlerToolTutorial>();
        }
        // Taken after the orders are loaded and before the start, so the difference is what the
        // tutorial itself added.
        const size_t before = ForcedOrders().size();
        ASSERT_TRUE(tutorial->TryStart());
        EXPECT_EQ(tutorial->Target(), row.targetIsHigh ? high : low);
        EXPECT_EQ(tutorial->CurrentStep(), std::optional<std::string>(std::string(tutorial->FirstStepKey())));
        EXPECT_TRUE(tutorial->NeedShowOrder());
        EXPECT_EQ(game::Dialogue::SourceTutorial(), tutorial);
        if (row.brought) {
            // This has to be an ASSERT, because front() on an empty vector is undefined.
            ASSERT_EQ(ordersPanel->brought.size(), 1u);
            EXPECT_EQ(ordersPanel->brought.front().Items.front(), *row.brought);
            EXPECT_EQ(ForcedOrders().size(), before);
        } else {
            EXPECT_TRUE(ordersPanel->brought.empty());
            // The new order must raise the count by exactly one, and the panel must not have been
            // asked to move anything.
            ASSERT_EQ(ForcedOrders().size(), before + 1);
            EXPECT_EQ(ForcedOrders().back(), *row.forced);
        }
    }
}

TEST_F(ToolBoard, ALockedToolOrOneOutOfStockOrAPickedToolStartsNoTutorial) {
    // The item gives the duplicator and the settler something to point at and the bubble does so
    // for the burster, so a missing target is not the reason for a refusal.
    ItemAt(Berry, 1, 1, 2);
    BubbleAt(2, 2, Berry, 1);
    LoadOrders({});
    struct Row {
        const char* label;
        std::function<void(ToolBoard&, const std::string&)> arrange;
    };
    // Each change takes the tool id, because the three tutorials ask about three different tools.
    // A negative count has to be refused just like zero.
    const std::vector<Row> rows = {
        {"locked", [](ToolBoard& t, const std::string& id) { t.Unlock(id, false); }},
        {"out of stock", [](ToolBoard& t, const std::string& id) { t.GiveTool(id, 0); }},
        {"negative count", [](ToolBoard& t, const std::string& id) { t.GiveTool(id, -1); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.label);
        std::vector<game::AToolTutorial*> tutorials = {Tutorial<game::DuplicatorToolTutorial>(),
                                                       Tutorial<game::SettlerToolTutorial>(),
                                                       Tutorial<game::BursterToolTutorial>()};
        for (game::AToolTutorial* tutorial : tutorials) {
            const std::string id(tutorial->ToolId());
            row.arrange(*this, id);
            EXPECT_FALSE(tutorial->TryStart()) << id;
            EXPECT_EQ(FieldDialogue(), nullptr) << id;
            // Stock and lock are both put back whichever the row changed, so the next tutorial
            // starts from a usable tool.
            GiveTool(id, 1);
            Unlock(id, true);
        }
    }
    // While any tool is picked.
    auto* picked = pool->Emit<game::AMergeTool>(pool->GetPrefab<game::AMergeTool>(game::samples::ChargerToolName),
                                                 false, true);
    // The picked tool is a charger while the tutorial is the duplicator's, so a pick of another
    // tool blocks the start as well.
    mergeRule->set_ActiveTool(picked);
    EXPECT_FALSE(Tutorial<game::DuplicatorToolTutorial>()->TryStart());
    mergeRule->set_ActiveTool(nullptr);
    // The same board starts the lesson once nothing is picked, which shows that the pick was the
    // only thing in the way.
    EXPECT_TRUE(Tutorial<game::DuplicatorToolTutorial>()->TryStart());
}

TEST_F(ToolBoard, TheDuplicatorAndTheSettlerStartNothingOnAFullBoard) {
    LoadOrders({});
    // The grade 2 berry is placed before the fill, which skips its cell, so there is an item to
    // point at and the full board is what stops both lessons.
    ItemAt(Berry, 0, 0, 2);
    FillBoardWithBerries();
    EXPECT_FALSE(Tutorial<game::DuplicatorToolTutorial>()->TryStart());
    EXPECT_FALSE(Tutorial<game::SettlerToolTutorial>()->TryStart());
    EXPECT_EQ(FieldDialogue(), nullptr);
}

TEST_F(ToolBoard, WithNoBubbleTheBursterForcesTheNextStandardBubble) {
    LoadOrders({});
    ItemAt(Berry, 0, 0, 2);
    EXPECT_FALSE(mergeRule->BubblesBehaviour().IsNextStandartBubbleForced());
    // The start fails but leaves something behind: with no bubble to point at, it asks for the
    // next standard bubble to be forced. The flag is checked before and after to tie the change to
    // this call.
    EXPECT_FALSE(Tutorial<game::BursterToolTutorial>()->TryStart());
    EXPECT_TRUE(mergeRule->BubblesBehaviour().IsNextStandartBubbleForced());
    EXPECT_EQ(FieldDialogue(), nullptr);
}

TEST_F(ToolBoard, TheBursterKeepsItsBubbleAndNeedsBothKeys) {
    LoadOrders({});
    game::ABubble* bubble = BubbleAt(2, 2, Berry, 1);
    auto* tutorial = Tutorial<game::BursterToolTutorial>();
    ASSERT_TRUE(tutorial->TryStart());
    // Starting the lesson makes its target bubble non-expirable, so it cannot run out while the
    // lesson points at it.
    EXPECT_TRUE(bubble->IsNonExpirable());
    // The second key is stored first to show that it is not enough alone; completion asks for both
    // keys, whatever their order.
    manager->MarkTutorAsCompleted("BursterSecondStep");
    EXPECT_FALSE(tutorial->IsCompleted());
    manager->MarkTutorAsCompleted("BursterFirstStep");
    EXPECT_TRUE(tutorial->IsCompleted());
}

TEST_F(ToolBoard, TheSecondStepFollowsTheFirstAndEndsWhenTheToolIsPicked) {
    LoadOrders({});
    ItemAt(Berry, 2, 2, 2);
    auto* tutorial = Tutorial<game::DuplicatorToolTutorial>();
    ASSERT_TRUE(tutorial->TryStart());
    // Kept for comparison, since the second start must go on with the same item and not choose
    // again.
    game::AMergeContent* target = tutorial->Target();
    DropDialogue();
    ASSERT_TRUE(tutorial->TryStart()) << "a held target goes on to the second step";
    EXPECT_EQ(tutorial->Target(), target);
    EXPECT_EQ(tutorial->CurrentStep(), std::optional<std::string>("DuplicatorSecondStep"));
    EXPECT_TRUE(tutorial->NeedShowToolButton());
    // The condition is read before, and again after, the tool becomes active, so the change comes
    // from the pick alone.
    EXPECT_FALSE(tutorial->SecondStepCompleteCondition());
    auto* tool = pool->Emit<game::AMergeTool>(pool->GetPrefab<game::AMergeTool>(game::samples::DuplicatorToolName),
                                              false, true);
    mergeRule->set_ActiveTool(tool);
    EXPECT_TRUE(tutorial->SecondStepCompleteCondition());
    // With no tool active, the refusal at the end cannot be put down to a pick.
    mergeRule->set_ActiveTool(nullptr);
    // Once stored, the second step is not shown again.
    DropDialogue();
    manager->MarkTutorAsCompleted("DuplicatorSecondStep");
    EXPECT_TRUE(tutorial->IsCompleted());
    EXPECT_FALSE(tutorial->SecondStep());
}

TEST_F(ToolBoard, TheAmplifierFollowsTheTimedOrderToASourceSpawnerUnlessItsItemStandsUncovered) {
    const struct {
        const char* label;
        bool timedOrder;
        // The item placed for 1 and 2 is a grade 2 berry at (4, 4), the very item the timed order
        // asks for.
        int wantedOnBoard;  // 0 none, 1 uncovered, 2 under a cover
        bool starts;
    } rows[] = {
        {"no timed order", false, 0, false},
        {"the wanted item is not on the board", true, 0, true},
        {"the wanted item stands uncovered", true, 1, false},
        {"the wanted item is under a cover", true, 2, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.label);
        TearDown();
        SetUp();
        std::vector<OrderData> list = {Order({ItemData(Berry, 1, 1), ItemData(Berry, 2, 1)})};
        // Both branches give a list of two orders, which fills the board's places. Only the timed
        // one has a single item, berry grade 2; the other has two items and no time limit, so the
        // amplifier finds nothing to follow.
        list.push_back(row.timedOrder ? Order({ItemData(Berry, 2, 1)}, {}, OrderType::MergeTerminable)
                                      : Order({ItemData(Berry, 1, 1), ItemData(Berry, 3, 1)}));
        LoadOrders(list);
        game::ASpawner* spawner = SpawnerAt(2, 2, 1);
        if (row.wantedOnBoard > 0) ItemAt(Berry, 4, 4, 2);
        // The cover goes over the cell that already holds the wanted item. An item under it does
        // not count as at hand, so the lesson starts as if the item were absent.
        if (row.wantedOnBoard == 2) CoverOver(4, 4, 1);
        auto* tutorial = Tutorial<game::AmplifierToolTutorial>();
        EXPECT_EQ(tutorial->TryStart(), row.starts);
        if (!row.starts) {
            EXPECT_EQ(FieldDialogue(), nullptr);
            // A row that does not start has no target and no order brought forward, so the checks
            // below do not apply to it.
            continue;
        }
        EXPECT_EQ(tutorial->Target(), spawner);
        ASSERT_EQ(ordersPanel->brought.size(), 1u);
        // The order moved forward must be the timed one and not the two-item order loaded before
        // it.
        EXPECT_EQ(ordersPanel->brought.front().OrderType, OrderType::MergeTerminable);
        EXPECT_TRUE(ForcedOrders().empty()) << "the amplifier forces no order";
    }
}

TEST_F(ToolBoard, AGradeChangeOnTheBoardOffersTheStartOnlyWhileSubscribed) {
    LoadOrders({});
    game::AMergeContent* item = ItemAt(Berry, 1, 1, 2);
    auto* tutorial = Tutorial<game::DuplicatorToolTutorial>();
    // Raised before ProjectSubscribe, this event must pass unheard; the same event for the same
    // item starts the lesson once the tutorial is subscribed.
    game::Project::ContentLayerChanged().Invoke(item);
    EXPECT_EQ(FieldDialogue(), nullptr);
    tutorial->ProjectSubscribe();
    game::Project::ContentLayerChanged().Invoke(item);
    EXPECT_EQ(game::Dialogue::SourceTutorial(), tutorial);
    // Taken off by hand, so the subscription does not outlast the test.
    tutorial->ProjectUnsubscribe();
}

TEST_F(ToolBoard, TheChargersFirstStepComesOnlyFromTheEnergyGate) {
    LoadOrders({});
    game::ASpawner* spawner = SpawnerAt(2, 2, 1);
    auto* tutorial = Tutorial<game::ChargerToolTutorial>();
    // The charger does not look for a target by itself: a spawner stands on the board, yet
    // TryStart does nothing until one is passed to TryStartFirstStep.
    EXPECT_FALSE(tutorial->TryStart()) << "no spawner handed in yet";
    EXPECT_EQ(FieldDialogue(), nullptr);
    // Another lesson's dialogue on the field holds the energy gate's start back too.
    auto* other = Tutorial<game::DuplicatorToolTutorial>();
    ItemAt(Berry, 0, 0, 2);
    ASSERT_TRUE(other->TryStart());
    // This entry point obeys the same rule as TryStart about a dialogue on the field. The refusal
    // also leaves no target behind, since the same call succeeds once the dialogue is dropped.
    EXPECT_FALSE(tutorial->TryStartFirstStep(spawner));
    DropDialogue();
    ASSERT_TRUE(tutorial->TryStartFirstStep(spawner));
    EXPECT_EQ(tutorial->Target(), spawner);
    EXPECT_EQ(tutorial->CurrentStep(), std::optional<std::string>("ChargerFirstStep"));
    EXPECT_FALSE(tutorial->TryStartFirstStep(spawner)) << "a target is held";
    DropDialogue();
    // With the first dialogue gone and the spawner still held, the ordinary start now leads to the
    // second step.
    ASSERT_TRUE(tutorial->TryStart());
    EXPECT_EQ(tutorial->CurrentStep(), std::optional<std::string>("ChargerSecondStep"));
    // Clear lets go of the spawner, and with it the state that led TryStart to the second step.
    tutorial->Clear();
    EXPECT_EQ(tutorial->Target(), nullptr);
}

TEST_F(ToolBoard, TheEnergyGateStartsTheChargerFoundUnderTheManagerOnlyForAnUnlockedTool) {
    LoadOrders({});
    game::ASpawner* spawner = SpawnerAt(2, 2, 1);
    game::EnergyBehaviour energy(*contexts);
    {
        // The capture lives only in this block, so the count covers this one call, made while the
        // manager has no charger tutorial below it.
        platform::LogCapture log;
        EXPECT_FALSE(energy.TryStartChargerToolTutorial(spawner));
        EXPECT_EQ(log.Count(platform::LogType::Warning), 1) << "a missing charger tutorial is logged";
    }
    auto charger = GameObject::Create("Charger")->AddComponent<game::ChargerToolTutorial>();
    // The energy gate finds the charger through the manager's hierarchy; the test never enters it
    // in the manager's Tutorials list.
    charger->transform()->SetParent(manager->transform());
    // Only the lock changes between the two calls, so the refusal and the start that follows
    // differ by that alone.
    Unlock("ChargerTool", false);
    EXPECT_FALSE(energy.TryStartChargerToolTutorial(spawner));
    Unlock("ChargerTool", true);
    ASSERT_TRUE(energy.TryStartChargerToolTutorial(spawner));
    EXPECT_EQ(charger->Target(), spawner);
    DropDialogue();
    // The second step's key alone marks the charger's lesson as finished, while the burster needs
    // both of its keys.
    manager->MarkTutorAsCompleted("ChargerSecondStep");
    // The held spawner is dropped first, so the last refusal comes from the stored key and not
    // from a target still held.
    charger->Clear();
    EXPECT_FALSE(energy.TryStartChargerToolTutorial(spawner)) << "a finished lesson";
}

}  // namespace

// The bubble dropper after merges (chances, halving, force, cumulation, refusals, the gate),
// bubble expiry and bursting on the virtual clock, the "bubble" save parameter and the
// resource draw.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "board/data/SlotSettings.h"
#include "content/merge/SampleChests.h"
#include "core/Contexts.h"
#include "merge/config/MergeConfigTables.h"
#include "merge_ui/TutorialManager.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "testkit/AllocationCounter.h"
#include "tests/merge/bubbles/BubbleFixture.h"

namespace merge_test {
namespace {

using game::ABubble;
using game::ResourceBubble;
using game::StandartBubble;
using platform::LogCapture;
using platform::LogType;

using BubbleDrops = BubbleBoard;

// Standard chance of a grade-2 berry: 0.5; resource chance of grade 2: 0.4, lifetime 30 s.
TEST_F(BubbleDrops, TheDrawsDecideBetweenStandardResourceAndNone) {
    // The predicate sees the first two draws after seeding: a is compared with the standard
    // chance, b with the resource chance. With a = 0.6 and b = 0.3 the standard roll loses against
    // 0.5 and the resource roll wins against 0.4.
    struct Case {
        const char* name;
        std::function<bool(double, double)> draws;
        bool ads;
        const char* expected;
    };
    const std::vector<Case> cases = {
        {"standard roll wins", [](double a, double) { return a <= 0.5; }, true, "standard"},
        {"resource roll wins", [](double a, double b) { return a > 0.5 && b <= 0.4; }, true, "resource"},
        {"both rolls lose", [](double a, double b) { return a > 0.5 && b > 0.4; }, true, "none"},
        {"no ads, no resource bubble", [](double a, double b) { return a > 0.5 && b <= 0.4; }, false, "none"},
    };
    // The order in this loop matters. Fresh runs SetUp again, which turns ads back on and seeds
    // the generator with 7, so the ads flag and the seed must be set after it, and the merge must
    // be the next thing to draw.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        Session().IsAdsAvailable = c.ads;
        SeedWhere(c.draws);
        game::AMergeContent* result = MergeBerries();
        const auto standard = Bubbles<StandartBubble>();
        const auto resource = Bubbles<ResourceBubble>();
        const std::string got = !standard.empty() ? "standard" : !resource.empty() ? "resource" : "none";
        EXPECT_EQ(got, c.expected);
        // The string above names a standard bubble first and would hide a resource bubble beside
        // it, so the total is checked as well.
        EXPECT_LE(standard.size() + resource.size(), 1u);
        if (!standard.empty()) {
            StandartBubble* bubble = standard.front();
            EXPECT_EQ(bubble->ContentName(), game::samples::BerryName);
            EXPECT_EQ(bubble->ContentLayer(), 2);
            EXPECT_EQ(bubble->GetBurstPrice(), 5);
            EXPECT_EQ(bubble->Layer(), 1);
            // Count is the lifetime in seconds and Time the tick at which it ends. The clock
            // stands still here, so 60 s is exactly 600,000,000 ticks after Now.
            EXPECT_EQ(bubble->Data()->Count, 60);
            EXPECT_EQ(bubble->Data()->Time, Now() + 60 * TicksPerSecond);
            // Icons are indexed from 0, so grade 2 shows icon 1.
            EXPECT_EQ(bubble->ContentIcon(), result->GetIcon(1));
            // In the empty slot nearest to the result at (0, 0).
            ASSERT_NE(bubble->Slot(), nullptr);
            // The slots (1, 0) and (0, 1) are equally near, and a coordinate sum of 1 accepts
            // either.
            EXPECT_EQ(bubble->Slot()->X() + bubble->Slot()->Y(), 1);
        }
        if (!resource.empty()) {
            // A resource bubble holds coins instead of the merged berry, costs nothing to burst
            // and takes its 30 s from the grade 2 entry of the rule's table.
            ResourceBubble* bubble = resource.front();
            EXPECT_EQ(bubble->ContentName(), game::samples::CoinsElementName);
            EXPECT_EQ(bubble->GetBurstPrice(), 0);
            EXPECT_EQ(bubble->Data()->Count, 30);
        }
    }
}

// With two empty slots left, the chances drop from 0.5 and 0.4 to 0.25 and 0.2. A first draw of
// 0.3 therefore wins with three empty slots and loses with two, while a forced bubble ignores the
// draw.
TEST_F(BubbleDrops, TwoEmptySlotsHalveTheChancesButNotAForce) {
    struct Case {
        const char* name;
        // Counts the slot that the dragged berry leaves, so a value of 2 means one further slot is
        // kept free beforehand.
        int emptyAfterMerge;
        bool forced;
        std::function<bool(double, double)> draws;
        bool expectStandard;
    };
    // The merge frees the dragged item's slot at (4, 4).
    const std::vector<Case> cases = {
        {"three empty: 0.3 wins", 3, false, [](double a, double) { return a > 0.25 && a <= 0.5; }, true},
        {"two empty: 0.3 loses against 0.25", 2, false, [](double a, double b) { return a > 0.25 && a <= 0.5 && b > 0.2; },
         false},
        {"two empty: 0.2 wins", 2, false, [](double a, double) { return a <= 0.25; }, true},
        {"two empty, forced: the worst draw wins", 2, true, [](double a, double) { return a > 0.99; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        std::vector<std::pair<int, int>> free = {{4, 4}};
        if (c.emptyAfterMerge >= 2) free.push_back({1, 0});
        if (c.emptyAfterMerge >= 3) free.push_back({0, 1});
        // The lower berry is placed before the fill, which skips occupied slots. The dragged berry
        // comes after it, into (4, 4), which the fill was told to leave alone.
        ItemAt(game::samples::BerryName, 0, 0, 1);
        FillBoardExcept(free);
        auto* under = dynamic_cast<game::AMergeContent*>(SlotAt(0, 0)->Block());
        auto* dragging = ItemAt(game::samples::BerryName, 4, 4, 1);
        if (c.forced) bubbles->ForceNextStandartBubble();
        // Seeding comes last before the merge, so nothing done while arranging the board can use
        // up the chosen draws.
        SeedWhere(c.draws);
        ASSERT_TRUE(rule->TryMerge(under, dragging));
        EXPECT_EQ(Bubbles<StandartBubble>().size(), c.expectStandard ? 1u : 0u);
        // A force is good for one bubble: the drop that uses it also clears it.
        EXPECT_FALSE(bubbles->IsNextStandartBubbleForced());
    }
}

// Two conditions outrank both shortcuts, the force and the recent release: at least two empty
// slots after the merge, and a burst price above zero for the resulting grade.
TEST_F(BubbleDrops, OneEmptySlotOrNoBurstPriceGivesNoBubbleEvenWhenForcedOrCumulative) {
    // One empty slot after the merge.
    ItemAt(game::samples::BerryName, 0, 0, 1);
    FillBoardExcept({{4, 4}});
    auto* under = dynamic_cast<game::AMergeContent*>(SlotAt(0, 0)->Block());
    bubbles->ForceNextStandartBubble();
    ASSERT_TRUE(rule->TryMerge(under, ItemAt(game::samples::BerryName, 4, 4, 1)));
    EXPECT_TRUE(Bubbles().empty());
    EXPECT_TRUE(bubbles->IsNextStandartBubbleForced()) << "the force waits for a real attempt";

    Fresh();
    // Prices are indexed by grade minus one, so the middle zero takes the price from grade 2, the
    // result of this merge. Clearing the resource table below keeps a resource bubble from
    // appearing in its place.
    BerryConfig()._burstPrice = {0, 0, 7};
    rule->_resourceBubbleProbabilityMap.clear();
    bubbles->ForceNextStandartBubble();
    auto* released = ItemAt(game::samples::BerryName, 0, 0, 1);
    // Marks the berry as released just now, so that the cumulation shortcut would apply as well as
    // the force.
    released->SetBubbleBurstTime();
    ASSERT_TRUE(rule->TryMerge(released, ItemAt(game::samples::BerryName, 4, 4, 1)));
    EXPECT_TRUE(Bubbles().empty());
}

// An item that came out of a bubble carries the time of its release. If it is merged less than 30
// s later, a new standard bubble drops whatever the roll; at exactly 30 s the shortcut is already
// over. Either of the two merged items can carry the time.
TEST_F(BubbleDrops, AnItemReleasedFromABubbleDropsAnotherWithoutARollWithinTheCumulationTime) {
    struct Case {
        double releasedSecondsAgo;
        bool draggedWasReleased;  // else the item dropped onto
        bool expectBubble;
    };
    // Every roll here loses.
    for (const Case& c : {Case{10, false, true}, Case{30, false, false}, Case{40, false, false},
                          Case{10, true, true}, Case{40, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.releasedSecondsAgo << (c.draggedWasReleased ? " dragged" : " under"));
        Fresh();
        // Without this, a lost standard roll could still go on to a resource bubble.
        rule->_resourceBubbleProbabilityMap.clear();
        auto* under = ItemAt(game::samples::BerryName, 0, 0, 1);
        auto* dragged = ItemAt(game::samples::BerryName, 4, 4, 1);
        // The dragged item is destroyed by the merge before the dropper reads its time.
        (c.draggedWasReleased ? dragged : under)->SetBubbleBurstTime();
        Wait(c.releasedSecondsAgo);
        // Draws above 0.5 lose the standard roll, so a bubble seen here can only come from the
        // release time.
        SeedWhere([](double a, double) { return a > 0.5; });
        LogCapture log;
        ASSERT_TRUE(rule->TryMerge(under, dragged));
        EXPECT_EQ(Bubbles<StandartBubble>().size(), c.expectBubble ? 1u : 0u);
        // The log line tells the cumulation path apart from a roll that happened to win.
        EXPECT_EQ(log.Contains(LogType::Log, "Drop standart bubble as cumulitive"), c.expectBubble) << log.Dump();
    }
}

// The first row is the control: with a chance of 100 percent a plain result does drop a bubble, so
// each later row fails for its own condition and not for bad luck.
TEST_F(BubbleDrops, NoBubbleForTutorialsAFullBoardAChainStartAResourceOrAClosedGate) {
    BerryConfig()._standartBubbleProbabilities = {100, 100, 100};
    struct Case {
        const char* name;
        // Runs once the result item is on the board, so the row that fills the board works around
        // that item.
        std::function<void()> arrange;
        std::string_view resultName;
        int resultGrade;
        bool expectBubble;
    };
    const std::vector<Case> cases = {
        {"a plain merge result", [] {}, game::samples::BerryName, 2, true},
        {"a tutorial step runs",
         [this] {
             auto tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
             tutorials->hasActiveStep = true;
             registry->TutorialManager = tutorials;
         },
         game::samples::BerryName, 2, false},
        {"the board is full", [this] { FillBoardExcept({}); }, game::samples::BerryName, 2, false},
        {"the first of its chain", [] {}, game::samples::BerryName, 1, false},
        {"a resource", [] {}, game::samples::CoinsElementName, 2, false},
        {"a chest", [] {}, game::samples::SilverChestName, 2, false},
        {"the gate refuses", [this] { bubbles->SetAvailabilityConditionsCheck([] { return false; }); },
         game::samples::BerryName, 2, false},
        {"no gate", [this] { bubbles->SetAvailabilityConditionsCheck(nullptr); },
         game::samples::BerryName, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Has to follow Fresh, whose SetUp puts the chances back to 50.
        BerryConfig()._standartBubbleProbabilities = {100, 100, 100};
        game::AMergeContent* result = ItemAt(c.resultName, 2, 2, c.resultGrade);
        c.arrange();
        // Counted after the arrangement, so that only what the dropper adds makes a difference.
        const size_t before = Bubbles().size();
        // The dropper is called directly, with one item in all three roles. No merge takes place
        // and no slot is freed, which is what lets the full board stay full.
        rule->DropRewardForMerge(result, result, result);
        EXPECT_EQ(Bubbles().size() - before, c.expectBubble ? 1u : 0u);
    }
}

using BubbleLife = BubbleBoard;

// All three bubbles live 60 s. The first wait checks the running timer at 45 s, the second takes
// the clock to 61 s, past the end.
TEST_F(BubbleLife, ExpiryReleasesOneCoinFromAStandardBubbleAndNothingFromAResourceBubble) {
    struct Case {
        const char* name;
        bool resource;
        bool nonExpirable;
    };
    for (const Case& c : {Case{"standard", false, false}, Case{"resource", true, false}, Case{"non-expirable", false, true}}) {
        SCOPED_TRACE(c.name);
        Fresh();
        // Both branches are cast to the base class because the conditional operator needs one
        // common type.
        ABubble* bubble = c.resource ? static_cast<ABubble*>(BubbleAt<ResourceBubble>(2, 2))
                                     : static_cast<ABubble*>(BubbleAt<StandartBubble>(2, 2));
        bubble->SetContent(std::string(game::samples::BerryName), 2, 60);
        if (c.nonExpirable) bubble->MakeNonExpirable();
        Wait(45);
        StepFixed(2);
        // The fill grows with the time spent: 45 of 60 s gives 0.75.
        const float fill = bubble->_cooldown->fillAmount();
        EXPECT_NEAR(fill, 0.75f, 0.01f);
        EXPECT_TRUE(bubble->_timer->activeSelf());
        Wait(16);
        // The extra frames let the bubble notice the expiry and finish its release before the slot
        // is read.
        StepFixed(60);
        if (c.nonExpirable) {
            EXPECT_EQ(SlotAt(2, 2)->Block(), bubble);
            EXPECT_FALSE(bubble->IsExpired());
            EXPECT_FLOAT_EQ(bubble->_cooldown->fillAmount(), fill) << "keeps its last fill";
        } else if (c.resource) {
            EXPECT_EQ(SlotAt(2, 2)->Block(), nullptr);
        } else {
            auto* coin = dynamic_cast<game::AMergeContent*>(SlotAt(2, 2)->Block());
            ASSERT_NE(coin, nullptr);
            EXPECT_EQ(coin->name(), game::samples::CoinsElementName);
            EXPECT_EQ(coin->Layer(), 1);
            // The coin is stamped with a release time, just like an item that was burst free.
            EXPECT_GT(coin->BubbleBurstTime(), 0);
        }
    }
}

// A cover only holds the expiry back; the lifetime goes on running. After 90 s the bubble is 30 s
// overdue, so it goes within the frames after the cover is destroyed instead of starting a new 60
// s.
TEST_F(BubbleLife, ACoveredBubbleDoesNotExpireUntilUncovered) {
    auto* bubble = BubbleAt<StandartBubble>(2, 2);
    bubble->SetContent(std::string(game::samples::BerryName), 2, 60);
    game::CoverElement* cover = CoverOver(2, 2, 1);
    Wait(90);
    StepFixed(30);
    EXPECT_EQ(SlotAt(2, 2)->Block(), bubble);
    EXPECT_FALSE(bubble->_timer->activeSelf());
    cover->DestroyImmediately(game::HitReason::Unknown);
    StepFixed(60);
    // Compared by pointer, since the slot need not be empty: an expired standard bubble leaves a
    // coin there.
    EXPECT_NE(SlotAt(2, 2)->Block(), bubble);
    EXPECT_TRUE(bubble->IsExpired());
}

// The burst is followed in frames: after 5 the bubble still holds the slot, after 18 the berry has
// taken it, and after 48 the bubble has left its slot.
TEST_F(BubbleLife, ABurstReleasesTheHeldItemOntoItsSlotAfterTheBurstDelay) {
    auto* bubble = BubbleAt<StandartBubble>(2, 2);
    bubble->SetContent(std::string(game::samples::BerryName), 3, 60);
    EXPECT_EQ(bubble->GetBurstPrice(), 7);
    std::vector<std::string> sounds;
    // The delegate is kept in a variable so that the same one can be taken off the event at the
    // end.
    platform::Delegate<void(const std::string&)> sound = [&](const std::string& id) { sounds.push_back(id); };
    game::Project::SoundCall() += sound;
    bubble->Burst();
    StepFixed(5);
    EXPECT_EQ(SlotAt(2, 2)->Block(), bubble) << "still bursting";
    StepFixed(13);
    auto* released = dynamic_cast<game::AMergeContent*>(SlotAt(2, 2)->Block());
    ASSERT_NE(released, nullptr);
    EXPECT_NE(released, bubble);
    EXPECT_EQ(released->name(), game::samples::BerryName);
    EXPECT_EQ(released->Layer(), 3);
    EXPECT_GT(released->BubbleBurstTime(), 0);
    // The release time is taken from the clock and never lies ahead of it, as the cumulation check
    // measures the time passed since then.
    EXPECT_LE(released->BubbleBurstTime(), Now());
    // The bubble's picture is hidden once the berry is out, although the bubble object has yet to
    // finish.
    EXPECT_FALSE(bubble->_bubbleRend->enabled());
    StepFixed(30);
    EXPECT_EQ(bubble->Slot(), nullptr);
    EXPECT_EQ(sounds.front(), "goal");
    game::Project::SoundCall() -= sound;
}

// Follows one bubble object through dimming, bursting and its second use from the pool. What a
// burst hides must be shown again by Initialize, because the pool hands out the same object.
TEST_F(BubbleLife, DimmingHidesTheTimerAndAReusedBubbleShowsItsRenderersAgain) {
    auto* bubble = BubbleAt<StandartBubble>(2, 2);
    bubble->SetContent(std::string(game::samples::BerryName), 2, 60);
    StepFixed(1);
    EXPECT_TRUE(bubble->_timer->activeSelf());
    bubble->Discolorize(true);
    // Frames are run before the check, so the per-frame update has had its chance to show the
    // timer and must have left it hidden. After undimming the timer is back without a frame.
    StepFixed(2);
    EXPECT_FALSE(bubble->_timer->activeSelf());
    bubble->Discolorize(false);
    EXPECT_TRUE(bubble->_timer->activeSelf());

    bubble->Burst();
    StepFixed(40);
    ASSERT_EQ(bubble->Slot(), nullptr);
    // The bubble renderer is also an icon, which the base shows again on its own.
    EXPECT_FALSE(bubble->_elementRend->enabled());
    // The price drops to 0 with the burst and returns only when the bubble is set up again.
    EXPECT_EQ(bubble->GetBurstPrice(), 0);

    auto* again = pool->Emit<StandartBubble>(pool->GetPrefab<StandartBubble>(std::function<bool(StandartBubble*)>()), false, true);
    ASSERT_EQ(again, bubble) << "the pool reuses the bubble";
    again->Setup(SlotAt(1, 1), {1, 1});
    // No content is set this time. The renderers and the price of 5, that of a grade 2 berry, come
    // back through Setup and Initialize alone.
    again->Initialize();
    EXPECT_TRUE(again->_bubbleRend->enabled());
    EXPECT_TRUE(again->_elementRend->enabled());
    EXPECT_EQ(again->GetBurstPrice(), 5) << "the kept item is applied again";
}

// Update runs on every frame for each bubble, so it must not touch the heap, even while the
// cooldown and the time left keep changing.
TEST_F(BubbleLife, ItsFrameAllocatesNothing) {
    auto* bubble = BubbleAt<StandartBubble>(2, 2);
    bubble->SetContent(std::string(game::samples::BerryName), 2, 60);
    // A few frames run before counting starts, so that one-time work on the first frames is left
    // out.
    StepFixed(3);
    testkit::AllocationCounter count;
    for (int frame = 0; frame < 300; ++frame) {
        Wait(0.1);
        // Update is called directly to count the bubble alone and not the rest of the scene. The
        // 300 steps of 0.1 s make 30 of 60 s, a fill of 0.5, so the bubble never expires in the
        // loop.
        bubble->Update();
    }
    EXPECT_EQ(count.Allocations(), 0);
    EXPECT_NEAR(bubble->_cooldown->fillAmount(), 0.5f, 0.01f);
}

using BubbleSave = BubbleBoard;

// Saves a bubble, loads the text into a second one, then spoils the same text for a third.
TEST_F(BubbleSave, TheBubbleParameterRoundTripsItsHeldItem) {
    auto* bubble = BubbleAt<StandartBubble>(2, 2);
    bubble->SetContent(std::string(game::samples::BerryName), 2, 60);
    platform::Ref<game::SlotContent> data = bubble->Parse();
    ASSERT_TRUE(data && data->HasParameter(ABubble::DataKey));
    const std::string text = data->Item(ABubble::DataKey)->Text;
    // The whole text is compared, so a change to field names, their order or the number format
    // shows up here. Index carries the grade, and Time is the absolute end tick, not the seconds
    // left.
    EXPECT_EQ(text, "{\"Name\":\"BerryElement\",\"Count\":60,\"Index\":2,\"Time\":" + std::to_string(Now() + 60 * TicksPerSecond) +
                        ",\"Probability\":0}");

    auto* loaded = pool->Emit<StandartBubble>(pool->GetPrefab<StandartBubble>(std::function<bool(StandartBubble*)>()), false, true);
    loaded->Setup(SlotAt(3, 3), {1, 1});
    int layerChanges = 0;
    // The event reports any content, so only calls for the loaded bubble are counted; the
    // comparison adds 1 or 0.
    platform::Delegate<void(game::ASlotContent*)> changed = [&](game::ASlotContent* c) { layerChanges += c == loaded; };
    game::Project::ContentLayerChanged() += changed;
    loaded->ApplyContentSettings(SlotAt(3, 3), data.get());
    game::Project::ContentLayerChanged() -= changed;
    ASSERT_TRUE(loaded->Data());
    EXPECT_TRUE(loaded->Data()->Equals(*bubble->Data()));
    // The saved text has no price; it is looked up again from the berry's configuration by name
    // and grade.
    EXPECT_EQ(loaded->GetBurstPrice(), 5);
    EXPECT_EQ(layerChanges, 1);

    LogCapture log;
    data->Item(ABubble::DataKey)->Text = "{not json";
    auto* broken = pool->Emit<StandartBubble>(pool->GetPrefab<StandartBubble>(std::function<bool(StandartBubble*)>()), false, true);
    broken->Setup(SlotAt(4, 3), {1, 1});
    broken->ApplyContentSettings(SlotAt(4, 3), data.get());
    // Unreadable text leaves the bubble without data and logs an error; it does not stop the load.
    EXPECT_FALSE(broken->Data());
    EXPECT_TRUE(log.Contains(LogType::Error, "\"bubble\" is not readable")) << log.Dump();
}

using ResourceDraw = BubbleBoard;

TEST_F(ResourceDraw, ADrawThatMeetsNoEntryGivesNoBubble) {
    // Weights summing below 0.01 are normalised with the sum taken as 1, so almost every draw
    // falls past the last bound, as a draw of exactly 0 falls before the first.
    auto* prefab = pool->GetPrefab<ResourceBubble>(std::function<bool(ResourceBubble*)>());
    // Each weight of 0.004 keeps its size because the sum, 0.008, is below 0.01 and counts as 1.
    // The second entry then covers 0.004 to 0.008, and a draw above that belongs to no entry.
    for (auto& entry : prefab->_resourcePribabilities) {
        entry.Probability = 0.004f;
        entry.NormalizedValue = 0;
    }
    // Both start with values a miss must not leave behind, so the checks below prove that
    // GetResource resets them to empty and 0.
    std::string name = "x";
    int32_t grade = -1;
    game::ConsequentRandom::Init(7);
    const bool drawn = prefab->GetResource(name, grade);
    EXPECT_FLOAT_EQ(prefab->_resourcePribabilities[1].MinNormalizedValue, 0.004f);
    EXPECT_FLOAT_EQ(prefab->_resourcePribabilities[1].MaxNormalizedValue, 0.008f);
    // The same seed is replayed to see the very draw that GetResource used. The assertion on it
    // makes sure the miss came from the bounds.
    game::ConsequentRandom::Init(7);
    const float value = game::ConsequentRandom::Value();
    ASSERT_GT(value, 0.008f);
    EXPECT_FALSE(drawn);
    EXPECT_EQ(name, "");
    EXPECT_EQ(grade, 0);

    // A resource bubble told to hold whatever it draws vanishes when the draw misses.
    LogCapture log;
    auto* bubble = BubbleAt<ResourceBubble>(2, 2);
    // The weights are handed to this bubble directly, so the case does not depend on what it took
    // over from its prefab.
    bubble->_resourcePribabilities = prefab->_resourcePribabilities;
    game::ConsequentRandom::Init(7);
    // The name and grade passed in play no part: a resource bubble draws its own content, and here
    // the draw misses.
    bubble->SetContent("ignored", 4, 30);
    EXPECT_FALSE(bubble->Data());
    EXPECT_TRUE(log.Contains(LogType::Error, "no resource was drawn")) << log.Dump();
    StepFixed(40);
    EXPECT_EQ(SlotAt(2, 2)->Block(), nullptr);

    // The merge path: the resource roll wins, the draw misses, and no empty bubble appears.
    BerryConfig()._burstPrice = {0, 0, 0};
    // A chance of 100 percent wins the resource roll on any draw, and the zero burst prices rule
    // out a standard bubble. The seed then keeps the second draw beyond the last bound of 0.008.
    rule->_resourceBubbleProbabilityMap = {game::ContentData(2, 30, 100)};
    SeedWhere([](double, double b) { return b > 0.008; });
    MergeBerries();
    EXPECT_TRUE(Bubbles().empty());
}

// The weights 3 and 1 are divided by their sum of 4, which puts the border between the grades at
// 0.75.
TEST_F(ResourceDraw, ADrawPicksTheEntryWhoseBoundsHoldIt) {
    auto* prefab = pool->GetPrefab<ResourceBubble>(std::function<bool(ResourceBubble*)>());
    // Weights 3 and 1: grade 1 up to 0.75, grade 2 above.
    for (auto [wantGrade, test] : {std::pair{1, +[](float v) { return v <= 0.75f; }}, std::pair{2, +[](float v) { return v > 0.75f; }}}) {
        int32_t seed = 1;
        for (; seed < 10000; ++seed) {
            game::ConsequentRandom::Init(seed);
            if (test(game::ConsequentRandom::Value())) break;
        }
        // Testing the seed used up its first value, so the stream is started over and GetResource
        // draws the value that was tested.
        game::ConsequentRandom::Init(seed);
        std::string name;
        int32_t grade = 0;
        ASSERT_TRUE(prefab->GetResource(name, grade));
        EXPECT_EQ(name, game::samples::CoinsElementName);
        EXPECT_EQ(grade, wantGrade);
    }
}

}  // namespace
}  // namespace merge_test

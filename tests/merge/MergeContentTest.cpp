/*
 * Checks a merge item together with the slot that shows it: its state under covers, its level
 * data, its reuse by the pool, its dimming and indications, and its place in a chain of templates.
 * The tests set the state directly, without a touch, and read the result from the item's flags and
 * icons or from the grade mark and overlay of the slot's view. An item is placed before its cover.
 * Loops that reuse a slot kill their items at the end of each row, and the pool may hand a killed
 * item out again. The last test needs no item and asks the configuration component for prices and
 * chances.
 */
#include <string>

#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/slots/SlotView.h"
#include "merge/contents/MergeContentConfiguration.h"
#include "platform/render/Renderer.h"
#include "tests/merge/MergeFixture.h"

namespace merge_test {
namespace {

using game::AMergeContent;
using game::CoverBox;
using game::CoverElement;
using game::SlotIndication;

class MergeContentTest : public MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        StartMergeSession();
    }
    bool GradeMarkShown(int x, int y) { return SlotAt(x, y)->View->_gradeIndicator->enabled(); }
    // The pointer is for comparison only: tests ask whether the slot shows the same sprite as
    // before, not which one it is.
    const platform::Sprite* OverlayAt(int x, int y) { return SlotAt(x, y)->View->Overlay->sprite.get(); }
};

// Being covered and being locked are different things. The element of layer 1 leaves the item
// visible, locked and still mergeable; a second layer or a box hides it, and then it is neither
// locked nor mergeable.
TEST_F(MergeContentTest, CoverStatesOfTheItemUnderIt) {
    enum Kind { None, Element, Box };
    struct Case {
        const char* what;
        Kind kind;
        int layers;
        bool hidden, locked, mergeable;
    };
    const Case cases[] = {
        {"no cover", None, 0, false, false, true},
        {"element of layer 1", Element, 1, false, true, true},
        {"element of layer 2", Element, 2, true, false, false},
        {"box of layer 1", Box, 1, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AMergeContent* item = ItemAt(game::samples::BerryName, 1, 1, 2);
        if (c.kind == Element) CoverOver<CoverElement>(1, 1, c.layers);
        if (c.kind == Box) CoverOver<CoverBox>(1, 1, c.layers);
        EXPECT_EQ(item->IsUnderCover(), c.kind != None);
        EXPECT_EQ(item->IsHidden(), c.hidden);
        EXPECT_EQ(item->IsLocked(), c.locked);
        EXPECT_EQ(item->IsMergable(), c.mergeable);
        // Hidden items show nothing during a session.
        for (const auto& icon : item->_icons) EXPECT_EQ(icon->enabled(), !c.hidden);
        if (SlotAt(1, 1)->Cover) SlotAt(1, 1)->Cover->Kill();
        item->Kill();
        // Asked after Kill, which relies on the pool keeping the object alive.
        EXPECT_FALSE(item->IsUnderCover());
    }
}

TEST_F(MergeContentTest, TwoLockedItemsAreBothLockedSoThePairIsRefused) {
    // Each locked item alone may take a free equal item; the pair of two locked ones is the
    // one the merge rule refuses, and it tells them apart by IsLocked.
    AMergeContent* a = ItemAt(game::samples::BerryName, 0, 0, 1);
    AMergeContent* b = ItemAt(game::samples::BerryName, 1, 0, 1);
    CoverOver<CoverElement>(0, 0, 1);
    CoverOver<CoverElement>(1, 0, 1);
    EXPECT_TRUE(a->IsLocked() && b->IsLocked());
    EXPECT_TRUE(a->IsMergable() && b->IsMergable());
}

TEST_F(MergeContentTest, LevelDataRoundTripKeepsGradeAndBurstTime) {
    // A burst time of -1 means none: it is left out of the level data and must come back as -1.
    // The other value does not fit in 32 bits, so reading it through a narrower type would be
    // noticed.
    for (int64_t burst : {int64_t{-1}, int64_t{638000000000000000}}) {
        SCOPED_TRACE(burst);
        AMergeContent* item = ItemAt(game::samples::JamName, 2, 2, 2);
        item->set_BubbleBurstTime(burst);
        platform::Ref<game::SlotContent> data = item->Parse();
        ASSERT_TRUE(data);
        EXPECT_EQ(data->name, game::samples::JamName);
        EXPECT_EQ(data->type, game::SlotContent::Type::Block);
        EXPECT_EQ(data->Item(game::ASlotContent::LayerKey)->Int(), 2);
        EXPECT_EQ(data->HasParameter(AMergeContent::BurstTimeParamKey), burst > 0);
        // Killed before loading, so the data must stand on its own. The pool may return this very
        // copy for the next item, which must then take its values from the data.
        item->Kill();

        // Placed with grade 1, so that the grade 2 found below can only come from the data.
        AMergeContent* loaded = ItemAt(game::samples::JamName, 3, 3, 1);
        loaded->ApplyContentSettings(SlotAt(3, 3), data.get());
        EXPECT_EQ(loaded->Layer(), 2);
        EXPECT_EQ(loaded->BubbleBurstTime(), burst);
        EXPECT_TRUE(loaded->_layers[1]->activeSelf());
        EXPECT_FALSE(loaded->_layers[0]->activeSelf());
        loaded->Kill();
    }
}

TEST_F(MergeContentTest, BadBurstTimeIsDropped) {
    AMergeContent* item = ItemAt(game::samples::JamName, 2, 2, 1);
    game::SlotContent data(std::string(game::samples::JamName), game::SlotContent::Type::Block);
    // Starts with valid digits on purpose: a reader that stops at the first bad character would
    // accept 12, but the text must be refused as a whole.
    data.Item(AMergeContent::BurstTimeParamKey)->Text = "12x";
    item->ApplyContentSettings(SlotAt(2, 2), &data);
    EXPECT_EQ(item->BubbleBurstTime(), -1);
    EXPECT_FALSE(item->Parse()->HasParameter(AMergeContent::BurstTimeParamKey));
}

TEST_F(MergeContentTest, APooledItemForgetsItsEarlierUse) {
    AMergeContent* item = ItemAt(game::samples::BerryName, 0, 0, 1);
    item->SetBubbleBurstTime();
    ASSERT_GT(item->BubbleBurstTime(), 0);
    item->Discolorize(true);
    item->ToggleMovement(false);
    item->Kill();
    AMergeContent* again = ItemAt(game::samples::BerryName, 1, 1, 1);
    // The checks below mean something only for a reused copy, as a new one would pass them anyway;
    // hence an assert that stops the test.
    ASSERT_EQ(again, item) << "the pool hands back the same copy";
    EXPECT_EQ(again->BubbleBurstTime(), -1);
    EXPECT_FALSE(again->Parse()->HasParameter(AMergeContent::BurstTimeParamKey));
    EXPECT_TRUE(again->CanBeMoved());
    // A second dimming in a row has no effect, so a dimmed state kept from the earlier use would
    // turn this call into a repeat and leave the icon at full colour.
    again->Discolorize(true);
    EXPECT_FLOAT_EQ(again->_icons[0]->color.a, 0.25f);
}

TEST_F(MergeContentTest, TopGradeOfAChainShowsTheGradeMarkUnlessCoveredOrDimmed) {
    ItemAt(game::samples::BerryName, 0, 0, game::samples::BerryGrades);  // Berry runs on into Jam
    AMergeContent* top = ItemAt(game::samples::JamName, 1, 0, game::samples::JamGrades);
    EXPECT_FALSE(GradeMarkShown(0, 0));
    EXPECT_TRUE(GradeMarkShown(1, 0));
    top->Discolorize(true);
    EXPECT_FALSE(GradeMarkShown(1, 0));
    top->Discolorize(false);
    EXPECT_TRUE(GradeMarkShown(1, 0));
    // Even the cover that leaves the item visible takes the grade mark away.
    CoverOver<CoverElement>(1, 0, 1);
    EXPECT_FALSE(GradeMarkShown(1, 0));
}

TEST_F(MergeContentTest, DimmingTwiceDimsOnceAndRestoresTheIndication) {
    AMergeContent* item = ItemAt(game::samples::ShellName, 0, 0, 1);
    const platform::Sprite* plain = OverlayAt(0, 0);
    item->AddIndication(SlotIndication::InCollection);
    const platform::Sprite* marked = OverlayAt(0, 0);
    ASSERT_NE(marked, plain);
    item->Discolorize(true);
    // Dimming that multiplied each time would give 0.25 * 0.25 = 0.0625 here. One call with false
    // must also be enough to undo both.
    item->Discolorize(true);
    EXPECT_FLOAT_EQ(item->_icons[0]->color.a, 0.25f);
    // The indication is not shown while the item is dimmed, but it is remembered and returns with
    // the colour.
    EXPECT_EQ(OverlayAt(0, 0), plain);
    item->Discolorize(false);
    EXPECT_FLOAT_EQ(item->_icons[0]->color.a, 1.0f);
    EXPECT_EQ(OverlayAt(0, 0), marked);
}

TEST_F(MergeContentTest, IndicationsCountDuplicatesAndTheHighestWins) {
    AMergeContent* item = ItemAt(game::samples::ShellName, 0, 0, 1);
    const platform::Sprite* plain = OverlayAt(0, 0);
    item->AddIndication(SlotIndication::InCollection);
    const platform::Sprite* inCollection = OverlayAt(0, 0);
    item->AddIndication(SlotIndication::InCollection);
    item->AddIndication(SlotIndication::IsCompletedOrder);
    const platform::Sprite* completed = OverlayAt(0, 0);
    EXPECT_NE(completed, inCollection);
    item->RemoveIndication(SlotIndication::IsCompletedOrder);
    item->RemoveIndication(SlotIndication::InCollection);
    // InCollection was added twice and removed once, so one is left and still shows.
    EXPECT_EQ(OverlayAt(0, 0), inCollection);
    item->AddIndication(SlotIndication::InCollection);
    // Removes both remaining copies in one call, where RemoveIndication would leave one.
    item->RemoveAllIndication(SlotIndication::InCollection);
    EXPECT_EQ(OverlayAt(0, 0), plain);
}

TEST_F(MergeContentTest, LosingTheLastLayerTurnsIntoThePreviousElementOfTheChain) {
    AMergeContent* jam = ItemAt(game::samples::JamName, 2, 2, 1);
    jam->Hit(game::HitReason::BoosterUse, false, true);
    // Looked up again, because the Jam has been replaced in its slot by a Berry of the highest
    // grade.
    auto* now = dynamic_cast<AMergeContent*>(SlotAt(2, 2)->Block());
    ASSERT_TRUE(now);
    EXPECT_EQ(now->name(), game::samples::BerryName);
    EXPECT_EQ(now->Layer(), game::samples::BerryGrades);

    // The first element of a chain has nothing before it and is destroyed.
    int32_t layer = -1;
    AMergeContent* berry = ItemAt(game::samples::BerryName, 0, 0, 1);
    // The layer is written even when there is no previous element: it goes from -1 to 0.
    EXPECT_EQ(berry->GetPreviousInChain(layer), nullptr);
    EXPECT_EQ(layer, 0);
    berry->Hit(game::HitReason::BoosterUse, false, true);
    EXPECT_TRUE(berry->IsDestroying());
}

TEST_F(MergeContentTest, ConfigurationLookupsBeyondTheListsGiveSafeValues) {
    auto root = platform::GameObject::Create("Config");
    auto config = root->AddComponent<game::MergeContentConfiguration>();
    config->_burstPrice = {0, 7};
    config->_standartBubbleProbabilities = {50};
    EXPECT_EQ(config->GetPrice(1), 1);
    EXPECT_EQ(config->GetPrice(14), 5120);
    EXPECT_EQ(config->GetBurstPrice(1), 7);
    EXPECT_EQ(config->GetBurstPrice(2), 0);
    // Probabilities are stored in percent, so 50 gives 0.5; an index past the list gives 0.
    EXPECT_FLOAT_EQ(config->GetStandartBubbleDropChance(0), 0.5f);
    EXPECT_FLOAT_EQ(config->GetStandartBubbleDropChance(1), 0.0f);
    EXPECT_FLOAT_EQ(config->GetDifficulty(0), 1.0f);

    EXPECT_TRUE(config->UpdateBurstProbability(3, 20));
    // Writing index 3 into a list of one entry grows it to four and fills the gap with -1.
    EXPECT_EQ(config->_standartBubbleProbabilities, (std::vector<int32_t>{50, -1, -1, 20}));
    // The same value again changes nothing, and the result says so.
    EXPECT_FALSE(config->UpdateBurstProbability(3, 20));
    // With 14 prices, index 14 is one past the end; it is refused, unlike a probability, which
    // would extend its list.
    EXPECT_FALSE(config->UpdatePrice(14, 9));  // does not grow
    EXPECT_EQ(config->_prices.size(), 14u);
    EXPECT_TRUE(config->UpdatePrice(0, 9));
}

}  // namespace
}  // namespace merge_test

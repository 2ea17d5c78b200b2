// The explosion accumulator on a live field: layers cycling under hits, the strike's colour
// list used in turn or the most-chips colour, hits ignored while striking and until the next
// move, targets released when something else destroys them first, the young-chip check
// overridden, and which hits reach it at all.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleAccumulator.h"
#include "features/obstacles/ExplosionAccumulator.h"
#include "match3/Falling.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace {

using game::ExplosionAccumulator;
using game::HitReason;
using game::ItemColor;
using platform::Vector2Int;

// No three in a row anywhere; five of each colour.
const std::vector<std::string> Mixed = {
    "RGBYP",
    "GBYPR",
    "BYPRG",
    "YPRGB",
    "PRGBY",
};

// Index points into the session's colorsToGenerate and Count repeats that colour. Index 0 twice
// and index 2 once, with the colours listed in SetUp, give Red, Red, Blue.
const char* RedRedBlue =
    R"({"Key":"k","Number":1,"Contents":[{"Name":"SimpleChip","Count":2,"Index":0},)"
    R"({"Name":"SimpleChip","Count":1,"Index":2}],"Area":[]})";

// Puts an accumulator in the middle of a drawn field and compares the field before and after its
// strikes. A test draws and places the chips, calls Accumulator, hits it and lets RunOut finish
// the strike. Because struck chips are gone by then, their colours must be recorded with Colours
// before the hit.
class AccumulatorField : public blast_test::BlastField {
protected:
    void SetUp() override {
        BlastField::SetUp();
        game::SessionInfo* session = registry->SessionAssistant->CurrentSession().get();
        session->Design = platform::MakeRef<game::LevelDesign>();
        // The order matters: level data names colours by their position here, so 0 is Red, 1 is
        // Green and 2 is Blue.
        session->Design->colorsToGenerate = std::vector<ItemColor>{ItemColor::Red, ItemColor::Green, ItemColor::Blue,
                                                                   ItemColor::Yellow, ItemColor::Purple};
    }
    // The accumulator in place of the chip at (2, 2), set up from its level data.
    ExplosionAccumulator* Accumulator(const std::string& layer, const char* boxdata = nullptr) {
        game::Slot* slot = SlotAt(2, 2);
        // The old content is detached before it is killed, so the slot is already free when the
        // accumulator is set up in it.
        if (game::ASlotContent* old = slot->CurrentContent()) {
            slot->DetachContent(old);
            old->Kill();
        }
        auto* acc = pool->Emit<ExplosionAccumulator>(
            pool->GetPrefab<ExplosionAccumulator>(game::samples::AccumulatorName), false, true);
        acc->Setup(slot, {1, 1});
        acc->transform()->set_position(slot->transform()->position());
        game::SlotContent info(std::string(game::samples::AccumulatorName), game::SlotContent::Type::Block);
        // Level data carries the layer as prefixed text, so "3" is stored as "$f:3". An empty
        // string leaves the entry without text.
        if (!layer.empty()) info.Item("layer")->Text = "$f:" + layer;
        // Without box data the colour list stays empty, and strikes go to the colour with the most
        // chips.
        if (boxdata) info.Item(std::string(ExplosionAccumulator::BoxDataKey))->Text = boxdata;
        acc->ApplyContentSettings(SlotAt(2, 2), &info);
        // The snapshot is renewed whenever the field has been changed by hand, here as in Refill
        // and in the tests.
        Snapshot();
        return acc;
    }
    // The layer pictures shown, 1-based.
    static std::vector<int> Shown(const ExplosionAccumulator& acc) {
        // All active pictures are returned, not just the first, so a layer that fails to hide its
        // picture shows up as an extra number.
        std::vector<int> shown;
        for (size_t i = 0; i < acc.Layers.size(); ++i)
            if (acc.Layers[i]->activeSelf()) shown.push_back(static_cast<int>(i) + 1);
        return shown;
    }
    // Lets a strike and all its bolts run out.
    void RunOut() {
        // The number of steps is fixed and does not depend on the strike ending. A test that needs
        // the end checks IsStriking or the locks afterwards.
        for (int i = 0; i < 300; ++i) Step();
    }
    // The colours of the chips the last run hit, the chips' colours taken from `colours`.
    std::vector<ItemColor> HitColours(const std::map<Vector2Int, ItemColor, decltype(&Less)>& colours) {
        // A hit cell with no recorded colour, such as one that held no chip, is left out. Sorting
        // comes first because unique drops only adjacent repeats: five red cells become one Red.
        std::vector<ItemColor> hit;
        for (Vector2Int at : HitCells())
            if (auto it = colours.find(at); it != colours.end()) hit.push_back(it->second);
        std::sort(hit.begin(), hit.end());
        hit.erase(std::unique(hit.begin(), hit.end()), hit.end());
        return hit;
    }
    std::map<Vector2Int, ItemColor, decltype(&Less)> Colours() {
        // The comparator type is a function pointer, so Less has to be passed in; a default-built
        // map would hold a null pointer and crash on its first comparison.
        std::map<Vector2Int, ItemColor, decltype(&Less)> colours(&Less);
        for (game::Slot* slot : Manager().GetAll())
            if (slot->Chip()) colours[slot->Coord()] = slot->Color();
        return colours;
    }
    // Puts the first layout's chips back where the last strike took them.
    void Refill(const std::vector<std::string>& rows) {
        // Rows are written from the top down while y grows upwards, so the row index is height - 1
        // - y. With five rows, y = 4 reads rows[0] and y = 0 reads rows[4]. Slots that still hold
        // something, the accumulator's among them, are skipped.
        const int height = static_cast<int>(rows.size());
        for (game::Slot* slot : Manager().GetAll())
            if (!slot->CurrentContent())
                Chip(slot->X(), slot->Y(),
                     match_test::ColorOf(rows[static_cast<size_t>(height - 1 - slot->Y())][static_cast<size_t>(slot->X())]));
        Snapshot();
    }
    // Counts the slots a strike is holding for its bolts. The count must be back at zero once the
    // strike is over, or those slots would stay locked against gravity.
    size_t ExplodeLocks() {
        size_t n = 0;
        for (game::Slot* slot : Manager().GetAll())
            if (slot->IsGravityLockedBy(game::LockReason::WaitingForExplode)) ++n;
        return n;
    }
};

TEST_F(AccumulatorField, ThreeLayersCycleAndHitsWaitForTheNextMove) {
    DrawField(Mixed);
    PlaceOnField();
    ExplosionAccumulator* acc = Accumulator("3", RedRedBlue);
    EXPECT_EQ(Shown(*acc), std::vector<int>{3});
    // Three different hit reasons are used in turn, and each takes off one layer: 3, 2, 1, then
    // back to 3 with a strike.
    acc->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(Shown(*acc), std::vector<int>{2});
    acc->Hit(HitReason::Matching, false, false);
    EXPECT_EQ(Shown(*acc), std::vector<int>{1});
    // The last layer refills and strikes; the accumulator is never destroyed.
    acc->Hit(HitReason::Riddle, false, false);
    EXPECT_EQ(acc->Layer(), 3);
    EXPECT_EQ(Shown(*acc), std::vector<int>{3});
    EXPECT_TRUE(acc->IsStriking());
    // The locks are there as soon as the hit returns, before any step has run.
    EXPECT_GT(ExplodeLocks(), 0u);
    acc->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(acc->Layer(), 3) << "a hit during the strike counts";
    RunOut();
    EXPECT_FALSE(acc->IsStriking());
    EXPECT_EQ(ExplodeLocks(), 0u);
    // The end of the strike does not make it ready again. Hits are refused until the event below
    // announces the wait for the next move.
    EXPECT_FALSE(acc->IsDestroying());
    acc->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(acc->Layer(), 3) << "a hit before the next move counts";
    game::Project::OnStartWaitingNextMove().Invoke();
    acc->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(acc->Layer(), 2);
}

TEST_F(AccumulatorField, StrikesTakeTheListedColoursInTurn) {
    DrawField(Mixed);
    PlaceOnField();
    ExplosionAccumulator* acc = Accumulator("1", RedRedBlue);
    std::vector<std::vector<ItemColor>> struck;
    // Four strikes on a list of three show the wrap-around: Red, Red, Blue, then Red again from
    // the start.
    for (int strike = 0; strike < 4; ++strike) {
        // The colours are recorded before the hit, since the struck chips cannot be asked for them
        // afterwards.
        const auto colours = Colours();
        acc->Hit(HitReason::Explosion, false, false);
        RunOut();
        struck.push_back(HitColours(colours));
        // Putting the same layout back gives each strike the same chips to choose from, so a
        // change of colour can come only from the list.
        Refill(Mixed);
        game::Project::OnStartWaitingNextMove().Invoke();
    }
    using V = std::vector<ItemColor>;
    EXPECT_EQ(struck, (std::vector<V>{V{ItemColor::Red}, V{ItemColor::Red}, V{ItemColor::Blue}, V{ItemColor::Red}}));
}

TEST_F(AccumulatorField, WithoutAListTheColourOfMostChipsIsStruck) {
    // Green leads first; once the greens are gone and refilled as blue, blue leads.
    const std::vector<std::string> rows = {"GGBGG", "RBGYR", "GYRGB", "YRBYG", "BGYRG"};
    // With the centre chip replaced, the field has 10 green, 5 blue, 5 yellow and 4 red chips.
    // Refilling the 10 green slots with blue makes 15 blue.
    DrawField(rows);
    PlaceOnField();
    ExplosionAccumulator* acc = Accumulator("1");
    ASSERT_TRUE(acc->PredefinedColors().empty());
    auto colours = Colours();
    acc->Hit(HitReason::Explosion, false, false);
    RunOut();
    EXPECT_EQ(HitColours(colours), std::vector<ItemColor>{ItemColor::Green});
    for (game::Slot* slot : Manager().GetAll())
        if (!slot->CurrentContent()) Chip(slot->X(), slot->Y(), ItemColor::Blue);
    Snapshot();
    colours = Colours();
    // Without this event the second hit would be ignored and no blue chip would be struck.
    game::Project::OnStartWaitingNextMove().Invoke();
    acc->Hit(HitReason::Explosion, false, false);
    RunOut();
    EXPECT_EQ(HitColours(colours), std::vector<ItemColor>{ItemColor::Blue});
}

TEST_F(AccumulatorField, ATargetDestroyedBeforeItsBoltIsReleasedAndNotHit) {
    DrawField(Mixed);
    PlaceOnField();
    ExplosionAccumulator* acc = Accumulator("1", RedRedBlue);
    acc->Hit(HitReason::Explosion, false, false);
    // The first red target in the manager's order is locked at once; destroy it before 0.15 s.
    game::Slot* first = nullptr;
    for (game::Slot* slot : Manager().GetAll())
        if (slot->IsGravityLockedBy(game::LockReason::WaitingForExplode)) first = slot;
    ASSERT_NE(first, nullptr);
    // The lock must go together with the chip, at once and with no step in between. Otherwise the
    // slot would stay locked for a bolt whose target no longer exists.
    first->Chip()->DestroyImmediately(HitReason::Explosion);
    EXPECT_FALSE(first->IsGravityLockedBy(game::LockReason::WaitingForExplode));
    // Whatever takes the slot now is not the bolt's target.
    game::SimpleChip* newcomer = Chip(first->X(), first->Y(), ItemColor::Green);
    RunOut();
    // The newcomer must be neither in the middle of being destroyed nor already returned to the
    // pool, and it must still be in its slot. Together these rule out a hit by the late bolt.
    EXPECT_FALSE(newcomer->IsDestroying());
    EXPECT_FALSE(newcomer->FreeInPool);
    EXPECT_EQ(first->Chip(), newcomer);
    EXPECT_EQ(ExplodeLocks(), 0u);
}

TEST_F(AccumulatorField, AChipTooYoungForTheCoreIsStillStruck) {
    DrawField(Mixed);
    PlaceOnField();
    ExplosionAccumulator* acc = Accumulator("1", RedRedBlue);
    // The chip's birth date of 5 is later than the match date of 4, which makes an ordinary hit
    // return 0. The assertion below proves this first, so the later hit can only be due to the
    // strike passing over that check.
    rule->MatchDate = 4;
    game::Slot* slot = SlotAt(0, 4);  // a red chip
    ASSERT_EQ(slot->Color(), ItemColor::Red);
    slot->Chip()->BirthDate = 5;
    ASSERT_EQ(slot->Chip()->Hit(HitReason::Riddle, false, false), 0) << "the core would refuse it";
    Snapshot();
    acc->Hit(HitReason::Explosion, false, false);
    RunOut();
    EXPECT_TRUE(WasHit({0, 4}));
}

TEST_F(AccumulatorField, OnlyAnExplosionOnItsOwnSlotAndOneHitPerMatchDateReachIt) {
    DrawField(Mixed);
    PlaceOnField();
    ExplosionAccumulator* acc = Accumulator("3");
    // Both chips beside the accumulator are destroyed on the same match date, so they count as one
    // hit and the layer goes from 3 to 2, not to 1.
    rule->MatchDate = 7;
    SlotAt(1, 2)->Chip()->FabricateDestroying(HitReason::Matching);
    SlotAt(2, 1)->Chip()->FabricateDestroying(HitReason::Matching);
    EXPECT_EQ(acc->Layer(), 2) << "two chips of one match";
    // A new date is needed here. On date 7 the hit would be refused as a repeat, and the test
    // would say nothing about distance.
    rule->MatchDate = 8;
    SlotAt(2, 0)->Chip()->FabricateDestroying(HitReason::Matching);
    EXPECT_EQ(acc->Layer(), 2) << "a chip not beside it";
    // Beside it (columns 3 to 5) only: there is no near-explosion source.
    RunToEnd(Area({4, 2}, 1, 0.0f));
    EXPECT_EQ(acc->Layer(), 2) << "an explosion beside it";
    // Centred on (2, 3) with radius 1, the area covers columns 1 to 3 and rows 2 to 4, which takes
    // in the accumulator at (2, 2).
    RunToEnd(Area({2, 3}, 1, 0.0f));
    EXPECT_EQ(acc->Layer(), 1) << "an explosion over its slot";
}

TEST_F(AccumulatorField, BadLevelDataGetsSafeValues) {
    DrawField(Mixed);
    struct Case {
        const char* what;
        const char* layer;
        const char* boxdata;
        int32_t wantLayer;
        size_t wantColours;  // after a first valid list of 3
        bool logged;
    };
    // Unreadable data leaves the earlier list of 3 alone, but readable data replaces it even when
    // nothing in it counts: 0 and -4 give an empty list. A layer is brought into the range of the
    // pictures, so -3 becomes 1 and 9 becomes 3.
    const Case cases[] = {
        {"no text keeps the list", "2", "", 2, 3, false},
        {"broken text keeps the list", "2", "{not json", 2, 3, true},
        {"wrong kind keeps the list", "2", R"({"Contents":5})", 2, 3, true},
        {"counts below 1 drop nothing", "2", R"({"Contents":[{"Count":0,"Index":1},{"Count":-4,"Index":2}]})", 2, 0, false},
        {"a huge count is cut", "2", R"({"Contents":[{"Count":5000,"Index":1}]})", 2, 108, true},
        {"layer below 1 reads 1", "-3", RedRedBlue, 1, 3, true},
        {"layer above the pictures is clamped", "9", RedRedBlue, 3, 3, true},
    };
    for (const Case& c : cases) {
        // Each case starts from a new accumulator with a known list, so a kept list can be told
        // from a replaced one by its size.
        ExplosionAccumulator* acc = Accumulator("1", RedRedBlue);
        ASSERT_EQ(acc->PredefinedColors().size(), 3u);
        // The capture starts after the valid set-up, so it sees only what the second call to
        // ApplyContentSettings logs.
        platform::LogCapture logs;
        game::SlotContent info(std::string(game::samples::AccumulatorName), game::SlotContent::Type::Block);
        info.Item("layer")->Text = std::string("$f:") + c.layer;
        info.Item(std::string(ExplosionAccumulator::BoxDataKey))->Text = c.boxdata;
        acc->ApplyContentSettings(SlotAt(2, 2), &info);
        EXPECT_EQ(acc->Layer(), c.wantLayer) << c.what;
        // The starting layer must be corrected along with the current one, since a strike fills
        // the layers up again.
        EXPECT_EQ(acc->PrimordialLayer(), c.wantLayer) << c.what;
        EXPECT_EQ(acc->PredefinedColors().size(), c.wantColours) << c.what;
        const bool logged = std::any_of(logs.Entries().begin(), logs.Entries().end(), [](const auto& e) {
            return e.type == platform::LogType::Error || e.type == platform::LogType::Warning;
        });
        EXPECT_EQ(logged, c.logged) << c.what;
    }
}

}  // namespace

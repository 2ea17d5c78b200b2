// The chip mixes on a small live field: the mix table's lookup, the big area blast, the rocket
// lines with their colour and directions, the field-wide clearing and the mixable-chip mix.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "content/board/SampleBombs.h"
#include "content/board/SampleCrossBombs.h"
#include "content/board/SampleMixes.h"
#include "content/board/SampleObstacles.h"
#include "content/board/SampleRiddle.h"
#include "board/contents/SimpleChip.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/LineExplosion.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "match3/mixes/ChipMixes.h"
#include "match3/mixes/IMixable.h"
#include "platform/content/Content.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace {

using blast_test::BlastField;
using game::ItemColor;
using game::Side;
using platform::Vector2Int;

// The colour index is (x + y) % 3, so a step right or up changes the colour and no line of equal
// chips exists at the start. With width 5, row 0 is RGBRG and row 1 is GBRGB.
std::vector<std::string> Rows(int width, int height) {
    const std::string colours = "RGB";
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
        std::string row;
        for (int x = 0; x < width; ++x) row += colours[static_cast<size_t>((x + y) % 3)];
        rows.push_back(row);
    }
    return rows;
}

// A mixable chip that notes which of a pair led and with which partner.
class Mixer : public game::AChip, public game::IMixable {
public:
    // Shared by all mixers and owned by the test, which points it at a local list and sets it back
    // to null before that list goes away. While it is null, nothing is noted.
    static inline std::vector<std::string>* calls = nullptr;
    int32_t priority = 0;
    int32_t GetMixingLogicPriority() const override { return priority; }
    platform::Routine Mixing(game::AChip* partner) override {
        // The chip whose Mixing runs is the leader, so one entry reads "A leads B", or "A leads
        // alone" when the partner is null.
        if (calls) calls->push_back(name() + " leads " + (partner ? partner->name() : std::string("alone")));
        // The wait keeps the routine alive for some steps, so the mix has to wait for its leader
        // instead of ending at once.
        co_yield WaitForSecondsAsFixedFrames(0.1f);
    }
    platform::Ref<game::SlotContent> Parse() override { return nullptr; }
};

class MixField : public BlastField {
protected:
    template <class T>
    T* MixTemplate(const char* name) {
        // Builds a template around one mix component and refreshes the pool so that copies can be
        // emitted from it. The result is the template itself: fields such as offset have to be set
        // on it before Emit to reach the copy.
        auto root = platform::GameObject::Create(name);
        auto mix = root->AddComponent<T>();
        UseTemplate(root);
        pool->RefreshContents();
        return mix.Get();
    }
    template <class T>
    T* Emit(T* mixTemplate) {
        return pool->Emit<T>(mixTemplate, false, true);
    }
    Mixer* MixerAt(int x, int y, const char* name, int32_t priority) {
        // The drawn chip is detached before it is killed, so the slot is already free when the
        // mixer is set up in it.
        if (game::ASlotContent* old = SlotAt(x, y)->CurrentContent()) {
            SlotAt(x, y)->DetachContent(old);
            old->Kill();
        }
        auto* mixer = platform::GameObject::Create(name)->AddComponent<Mixer>().Get();
        mixer->priority = priority;
        mixer->Setup(SlotAt(x, y), {1, 1});
        mixer->TryMatch();
        return mixer;
    }
    // Steps until the mix is back in the pool; false when it never gets there.
    bool RunUntilGone(game::ALiveContent* content, int limit = 1500) {
        // The flag is read before each step, so a limit of 5 asks for the end within four steps.
        for (int i = 0; i < limit; ++i) {
            if (content->FreeInPool) return true;
            Step();
        }
        return false;
    }
};

TEST_F(MixField, TheTableFindsAnEntryEitherWayAndSkipsAnIncompleteOneLoggingItOnce) {
    DrawField(Rows(3, 3));
    auto* mix = MixTemplate<game::BigExplosionMix>("BigMix");
    auto* bomb = pool->GetPrefab<game::AChip>(std::string(game::samples::SimpleBombName));
    auto* line = pool->GetPrefab<game::AChip>(std::string(game::samples::HorizontalBombName));
    game::BombMix broken;
    broken.FirstBomb = platform::Handle<game::AChip>(bomb);
    broken.SecondBomb = platform::Handle<game::AChip>(line);
    game::BombMix entry = broken;
    entry.Mix = platform::Handle<game::AChipMix>(mix);
    // The entry without a Mix stands first, so a lookup of this pair has to get past it to reach
    // the complete one.
    rule->BombMixes = {broken, entry};

    platform::LogCapture log;
    game::BombMix found;
    ASSERT_TRUE(rule->GetBombMix(bomb->name(), line->name(), found));
    EXPECT_EQ(found.Mix.Get(), mix);
    // The same pair with the names swapped has to find the same entry, since a player may drag
    // either chip onto the other.
    ASSERT_TRUE(rule->GetBombMix(line->name(), bomb->name(), found));
    EXPECT_EQ(found.Mix.Get(), mix);
    EXPECT_FALSE(rule->GetBombMix(line->name(), line->name(), found));
    // Three lookups ran over the table, yet the incomplete entry is reported a single time.
    EXPECT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();
    // The comparer has to treat a pair and its mirror image as equal. The lambda is called on the
    // spot to build the swapped copy.
    EXPECT_TRUE(game::BombMix::Comparer{}(entry, [&] {
        game::BombMix swapped = entry;
        std::swap(swapped.FirstBomb, swapped.SecondBomb);
        return swapped;
    }()));
}

TEST_F(MixField, ABigExplosionAtTheEdgeHitsItsSquareWithoutTheCorners) {
    DrawField(Rows(9, 9));
    auto* mix = Emit(MixTemplate<game::BigExplosionMix>("BigMix"));
    game::AChip* first = SlotAt(0, 4)->Chip();
    game::AChip* second = SlotAt(1, 4)->Chip();
    // The mix is put on the second chip's slot, and Coord below gives that slot as the centre of
    // the blast.
    mix->transform()->set_position(SlotAt(1, 4)->transform()->position());
    Snapshot();
    mix->Prepare(first, second);
    EXPECT_EQ(mix->Coord(), (Vector2Int{1, 4}));
    mix->Activate();
    // The centre is locked against gravity from Activate on, and the last check of the test wants
    // the lock gone once the mix has ended.
    EXPECT_TRUE(SlotAt(1, 4)->IsGravityLockedBy(game::LockReason::Destroying));
    ASSERT_TRUE(RunUntilGone(mix));
    std::vector<Vector2Int> expected;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            // The reach is three cells each way without the four corners. Around (1, 4) the square
            // is cut at the left edge to x 0 to 4 and y 1 to 7, which is 35 cells; the corners (4,
            // 1) and (4, 7) drop out and 33 remain.
            const int dx = std::abs(x - 1), dy = std::abs(y - 4);
            if (dx <= 3 && dy <= 3 && !(dx == 3 && dy == 3)) expected.push_back({x, y});
        }
    EXPECT_EQ(HitCells(), Sorted(expected));
    EXPECT_FALSE(SlotAt(1, 4)->IsGravityLocked());
}

TEST_F(MixField, CrossMixRocketsTakeTheFirstPhysicalColour) {
    struct Case {
        const char* name;
        ItemColor first;
        ItemColor second;
        ItemColor expected;
    };
    for (const Case& c : {Case{"first red", ItemColor::Red, ItemColor::Blue, ItemColor::Red},
                          Case{"only the second", ItemColor::Uncolored, ItemColor::Green, ItemColor::Green},
                          Case{"neither", ItemColor::Uncolored, ItemColor::Universal, ItemColor::Unknown}}) {
        // The framework sets the fixture up once per test, so each case rebuilds the field by
        // hand. The pairs stay balanced: the first TearDown ends the framework's own SetUp, and
        // the framework tears down the last one.
        TearDown();
        SetUp();
        DrawField(Rows(5, 5));
        auto* mix = Emit(MixTemplate<game::CrossExplosionMix>("CrossMix"));
        auto* first = dynamic_cast<game::SimpleChip*>(SlotAt(2, 2)->Chip());
        auto* second = dynamic_cast<game::SimpleChip*>(SlotAt(3, 2)->Chip());
        ASSERT_TRUE(first && second);
        // The colours are set before Prepare, which makes the explosion and picks its colour.
        // Uncolored and Universal do not count as physical colours, so the pair of them ends in
        // Unknown.
        first->set_Color(c.first);
        second->set_Color(c.second);
        mix->Prepare(first, second);
        ASSERT_NE(mix->Explosion(), nullptr);
        EXPECT_EQ(mix->Explosion()->Color(), c.expected) << c.name;
    }
}

TEST_F(MixField, CrossMixDirectionsFollowTheFlagsInOrderAndOffsetOneIsThreeWide) {
    DrawField(Rows(7, 7));
    auto* mixTemplate = MixTemplate<game::VerticalExplosionMix>("VerticalMix");
    // With left and right switched off on the template, the copy keeps Top and Bottom, in that
    // order.
    mixTemplate->left = false;
    mixTemplate->right = false;
    mixTemplate->offset = 1;
    auto* mix = Emit(mixTemplate);
    mix->FillSides();
    EXPECT_EQ(mix->Sides(), (std::vector<Side>{Side::Top, Side::Bottom}));
    mix->transform()->set_position(SlotAt(3, 3)->transform()->position());
    Snapshot();
    mix->Prepare(SlotAt(3, 2)->Chip(), SlotAt(3, 3)->Chip());
    mix->Activate();
    ASSERT_TRUE(RunUntilGone(mix));
    // An offset of one adds a column on either side of x = 3, so columns 2 to 4 are cleared over
    // the full height of 7, 21 cells in all.
    std::vector<Vector2Int> expected;
    for (int x = 2; x <= 4; ++x)
        for (int y = 0; y < 7; ++y) expected.push_back({x, y});
    EXPECT_EQ(HitCells(), Sorted(expected));

    // Every flag, in the fixed order.
    auto* all = Emit(MixTemplate<game::CrossExplosionMix>("CrossMix"));
    all->FillSides();
    EXPECT_EQ(all->Sides(), (std::vector<Side>{Side::Top, Side::Right, Side::Bottom, Side::Left}));
}

TEST_F(MixField, KillEverythingLeavesTheRuleWaitingUntilItsEffectEndsThenGravity) {
    DrawField(Rows(5, 5));
    auto* mix = Emit(MixTemplate<game::KillEverythingMix>("KillAll"));
    // The mix is started with the rule already in Wait; the test then checks that it stays there
    // while the effect is active and moves to Gravity afterwards.
    rule->set_Mode(game::PlayingMode::Wait);
    Snapshot();
    mix->Prepare(SlotAt(2, 1)->Chip(), SlotAt(2, 2)->Chip());
    ASSERT_NE(mix->Effect(), nullptr);
    EXPECT_EQ(mix->Coord(), (Vector2Int{2, 2}));
    mix->Activate();
    bool sawActive = false;
    // Stepped by hand instead of through RunUntilGone, because the mode has to be looked at while
    // the effect is still running.
    for (int i = 0; i < 1500 && !mix->FreeInPool; ++i) {
        if (mix->Effect() && mix->Effect()->IsActive()) {
            // Without this flag the test would pass even if the effect never became active, since
            // the check on the mode would then never run.
            sawActive = true;
            EXPECT_EQ(rule->Mode(), game::PlayingMode::Wait);
        }
        Step();
    }
    ASSERT_TRUE(mix->FreeInPool);
    EXPECT_TRUE(sawActive);
    EXPECT_EQ(rule->Mode(), game::PlayingMode::Gravity);
    EXPECT_EQ(HitCells().size(), 25u);
}

TEST_F(MixField, TheMixableChipOfHigherPriorityLeadsAndTheSecondOnTies) {
    struct Case {
        const char* name;
        int32_t first;
        int32_t second;
        const char* expected;
    };
    for (const Case& c : {Case{"first higher", 5, 1, "A leads B"}, Case{"second higher", 1, 5, "B leads A"},
                          Case{"equal", 3, 3, "B leads A"}}) {
        TearDown();
        SetUp();
        DrawField(Rows(4, 4));
        std::vector<std::string> calls;
        // Every case gets a fresh list, and the pointer is cleared below before the list goes out
        // of scope.
        Mixer::calls = &calls;
        Mixer* a = MixerAt(1, 1, "A", c.first);
        Mixer* b = MixerAt(2, 1, "B", c.second);
        auto* mix = Emit(MixTemplate<game::MixableAChipMix>("Mixable"));
        mix->Prepare(a, b);
        mix->Activate();
        ASSERT_TRUE(RunUntilGone(mix)) << c.name;
        Mixer::calls = nullptr;
        // The whole list is compared, so the test also fails if both chips lead or if one leads
        // twice. On a tie, 3 against 3, the second chip B leads.
        EXPECT_EQ(calls, (std::vector<std::string>{c.expected})) << c.name;
    }
}

TEST_F(MixField, AMixableMixOfOneChipActsOnItsSlotAndOneOfNoMixableChipEndsLogged) {
    DrawField(Rows(4, 4));
    std::vector<std::string> calls;
    Mixer::calls = &calls;
    Mixer* alone = MixerAt(1, 2, "A", 1);
    auto* mixTemplate = MixTemplate<game::MixableAChipMix>("Mixable");
    auto* single = Emit(mixTemplate);
    single->Prepare(alone, nullptr);
    // With no second chip the mix falls back to the slot of the first.
    EXPECT_EQ(single->Coord(), (Vector2Int{1, 2}));
    single->Activate();
    ASSERT_TRUE(RunUntilGone(single));
    EXPECT_EQ(calls, (std::vector<std::string>{"A leads alone"}));
    Mixer::calls = nullptr;

    // Capturing starts here, so the error looked for below comes from the second mix.
    platform::LogCapture log;
    auto* broken = Emit(mixTemplate);
    broken->Prepare(SlotAt(0, 0)->Chip(), SlotAt(1, 0)->Chip());
    broken->Activate();
    // Two plain chips give the mix nothing to run, so it has to end within a few steps and not
    // wait for a leader.
    ASSERT_TRUE(RunUntilGone(broken, 5));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, game::MixableAChipMix::NotMixableError)) << log.Dump();
    // The failed mix must not leave its slot locked, or nothing could fall into it any more.
    EXPECT_FALSE(SlotAt(1, 0)->IsGravityLocked());
}

// A riddle bomb swapped with a plain chip trades places with it on the way into their mix,
// whatever its template is called; the chip's kind tells, not the name.
TEST_F(MixField, ARiddleBombOfAnyTemplateNameTravelsWithThePlainChipIntoTheirMix) {
    for (const char* riddleName : {"RiddleBomb", "RiddleBomb_Event"}) {
        SCOPED_TRACE(riddleName);
        TearDown();
        SetUp();
        if (riddleName != game::samples::RiddleBombName) {
            // The second name has no template of its own, so a copy of the sample is registered
            // under it; the refresh lets GetPrefab find it further down.
            auto renamed = platform::Object::Instantiate(platform::Content::GetTemplate(game::samples::RiddleBombName));
            renamed->set_name(riddleName);
            UseTemplate(renamed);
            pool->RefreshContents();
        }
        DrawField(Rows(5, 4));
        PlaceOnField();
        game::RiddleBomb* riddle = Place<game::RiddleBomb>(riddleName, 2, 1);
        game::BombMix entry;
        entry.FirstBomb = platform::Handle<game::AChip>(pool->GetPrefab<game::AChip>(riddleName));
        entry.SecondBomb = platform::Handle<game::AChip>(pool->GetPrefab<game::AChip>(std::string(game::samples::SimpleChipName)));
        entry.Mix = platform::Handle<game::AChipMix>(pool->GetPrefab<game::AChipMix>(std::string(game::samples::MixableMixName)));
        rule->BombMixes = {entry};
        // Taken before the swap, as the mark against which the riddle's movement is measured.
        const float home = riddle->Position().x;

        // The plain chip at (3, 1) goes left onto the riddle, which comes the other way.
        rule->SwapByPlayer(SlotAt(3, 1), Side::Left);
        for (int i = 0; i < 4; ++i) Step();
        // The position says something about the journey only while the swap is still going on, so
        // that is made sure of first. The riddle starts at x = 2 and has to move right, towards
        // the slot the chip left.
        ASSERT_TRUE(rule->IsSwapping());
        EXPECT_GT(riddle->Position().x, home) << "the riddle bomb stayed where it was";
    }
}

// The player swaps a plain red chip onto the riddle bomb, and the chip's new slot also makes a
// vertical four: the line bomb that match earns is placed only once the riddle has ended.
TEST_F(MixField, ASwapThatMixesARiddleAndMakesAMatchPlacesItsSpecialAfterTheRiddle) {
    // The first string is the top row, so y = 1 is GBYRG. The riddle replaces its Y at (2, 1), and
    // the red chip comes from (3, 1). Column 2 then holds red at y 0, 2 and 3, and the arriving
    // chip completes the four.
    DrawField({"GBRGB", "BGRBG", "GBYRG", "BGRBG"});
    PlaceOnField();
    game::RiddleBomb* riddle = Place<game::RiddleBomb>(game::samples::RiddleBombName, 2, 1);
    auto* bombs = pool->GetPrefab<game::AChip>(std::string(game::samples::VerticalBombName));
    // The vertical recipe is the only one in place, so a vertical bomb on the field can come from
    // no other match.
    rule->Combinations = {Recipe(game::Combination::Type::Vertical, bombs)};
    game::BombMix entry;
    entry.FirstBomb = platform::Handle<game::AChip>(pool->GetPrefab<game::AChip>(std::string(game::samples::RiddleBombName)));
    entry.SecondBomb = platform::Handle<game::AChip>(pool->GetPrefab<game::AChip>(std::string(game::samples::SimpleChipName)));
    entry.Mix = platform::Handle<game::AChipMix>(pool->GetPrefab<game::AChipMix>(std::string(game::samples::MixableMixName)));
    rule->BombMixes = {entry};
    Snapshot();

    rule->SwapByPlayer(SlotAt(3, 1), Side::Left);
    bool riddleGone = false;
    bool placedBeforeRiddleEnded = false;
    bool placed = false;
    for (int i = 0; i < 1500 && !placed; ++i) {
        Step();
        // The flag is latched, so it stays set even if the pool hands the riddle out again. It is
        // updated before the slots are searched: a bomb placed in the very step in which the
        // riddle ends counts as placed after it.
        riddleGone = riddleGone || riddle->FreeInPool;
        for (game::Slot* slot : Manager().GetAll())
            if (dynamic_cast<game::VerticalBomb*>(slot->Chip())) {
                placed = true;
                placedBeforeRiddleEnded = !riddleGone;
            }
    }
    // Without this check the next one would pass when no bomb was ever placed.
    EXPECT_TRUE(placed) << "the attendant match made no special";
    EXPECT_FALSE(placedBeforeRiddleEnded);
}

}  // namespace

// The riddle bomb on a small live field, run to its end in fixed steps: the colour it picks, what
// a partner changes, the bomb copies of a mix with a bomb and the order they go off in, and the
// ways it ends without leaving a slot held.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "board/data/ItemColorUtils.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/board/SampleBombs.h"
#include "content/board/SampleCrossBombs.h"
#include "content/board/SampleRiddle.h"
#include "board/contents/SimpleChip.h"
#include "match3/ALevelGoal.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "match3/bombs/SimpleBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/rules/Solution.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace blast_test {
namespace {

using game::ItemColor;
using game::RiddleBomb;

int64_t StepsOf(float seconds) {
    return platform::Time::SecondsAsFixedFrames(seconds);
}

class RiddleField : public BlastField {
protected:
    void SetUp() override {
        BlastField::SetUp();
        game::ConsequentRandom::Init(7);
        game::ConsequentRandom::ValueGenerated() += onDraw;
        game::Project::BeforeExplosion() += onBeforeExplosion;
        session = registry->SessionAssistant->CurrentSession().get();
        session->Design = platform::MakeRef<game::LevelDesign>();
        session->Design->colorsToGenerate =
            std::vector<ItemColor>{ItemColor::Red, ItemColor::Green, ItemColor::Blue, ItemColor::Yellow};
    }
    void TearDown() override {
        game::Project::BeforeExplosion() -= onBeforeExplosion;
        game::ConsequentRandom::ValueGenerated() -= onDraw;
        BlastField::TearDown();
    }

    // The riddle finds the slot under it by its position.
    void DrawField(const std::vector<std::string>& rows) {
        BlastField::DrawField(rows);
        PlaceOnField();
    }

    // The sample riddle bomb in place of whatever is at (x, y), settled.
    RiddleBomb* Riddle(int x, int y) { return Place<RiddleBomb>(game::samples::RiddleBombName, x, y); }
    game::SimpleChip* ChipIn(int x, int y) { return dynamic_cast<game::SimpleChip*>(SlotAt(x, y)->Chip()); }

    // Drives a mix as the chip mix would: the leader's Mixing with the partner, on the rule.
    void Mix(RiddleBomb* riddle, game::AChip* partner) {
        mixDone = false;
        rule->StartCoroutine(Drive(riddle->Mixing(partner)));
    }
    platform::Routine Drive(platform::Routine mixing) {
        co_yield std::move(mixing);
        mixDone = true;
    }

    // Steps until the bomb is back in the pool, then some more for its last copies and bursts.
    bool RunUntilGone(RiddleBomb* riddle, int limit = 900) {
        platform::Handle<RiddleBomb> handle(riddle);
        for (int i = 0; i < limit && !handle->FreeInPool; ++i) Step();
        if (!handle->FreeInPool) return false;
        goneStep = Steps();
        for (int i = 0; i < 90; ++i) Step();
        return true;
    }
    std::vector<Vector2Int> LockedSlots() {
        std::vector<Vector2Int> held;
        for (game::Slot* slot : Manager().GetAll())
            if (slot->IsGravityLocked()) held.push_back(slot->Coord());
        return held;
    }
    std::vector<Vector2Int> CellsOf(ItemColor color) {
        std::vector<Vector2Int> cells;
        for (game::Slot* slot : Manager().GetAll())
            if (auto* chip = dynamic_cast<game::SimpleChip*>(slot->Chip()); chip && chip->Color() == color)
                cells.push_back(slot->Coord());
        return Sorted(cells);
    }
    // The cells the riddle aimed at, told by its BeforeExplosion per reached target.
    std::vector<Vector2Int> ReachedCells() const { return Sorted(reached); }

    game::SessionInfo* session = nullptr;
    bool mixDone = false;
    int64_t goneStep = -1;
    std::vector<double> draws;
    std::vector<Vector2Int> reached;

private:
    platform::Delegate<void(double)> onDraw = [this](double value) { draws.push_back(value); };
    platform::Delegate<void(game::ASlotContent*, const std::vector<game::Slot*>&, Vector2Int)>
        onBeforeExplosion =
            [this](game::ASlotContent* attacker, const std::vector<game::Slot*>& slots, Vector2Int) {
                if (dynamic_cast<RiddleBomb*>(attacker) && !slots.empty())
                    reached.push_back(slots.back()->Coord());
            };
};

// ---- The colour ----

struct ColorCase {
    const char* name;
    std::vector<std::string> rows;
    std::vector<ItemColor> levelColors;
    // The partner's letter at (0, 0) when the riddle is mixed, '-' for a riddle set off alone.
    char partner;
    ItemColor targetColor;
    ItemColor expected;
};

void PrintTo(const ColorCase& c, std::ostream* os) {
    *os << c.name;
}

class RiddleColors : public RiddleField, public ::testing::WithParamInterface<ColorCase> {};

// The riddle stands at the top right corner; the partner at the bottom left.
TEST_P(RiddleColors, AimsAtTheChosenColourAndDestroysExactlyItsChips) {
    const ColorCase& c = GetParam();
    session->Design->colorsToGenerate = c.levelColors;
    DrawField(c.rows);
    const int top = static_cast<int>(c.rows.size()) - 1;
    const int right = static_cast<int>(c.rows.front().size()) - 1;
    RiddleBomb* riddle = Riddle(right, top);
    riddle->SetTargetColor(c.targetColor);
    std::vector<Vector2Int> expected = CellsOf(c.expected);

    if (c.partner == '-') {
        riddle->Explode(game::HitReason::Explosion);
    } else {
        Mix(riddle, ChipIn(0, 0));
    }
    for (int i = 0; i < 200 && riddle->EffectColor() == ItemColor::Unknown && !riddle->FreeInPool; ++i)
        Step();
    EXPECT_EQ(riddle->EffectColor(), c.expected);
    ASSERT_TRUE(RunUntilGone(riddle));

    std::vector<Vector2Int> aimed = expected;
    // A universal partner is aimed at as the partner, but left alone: it has not the colour.
    if (c.partner == 'U') aimed.push_back({0, 0});
    EXPECT_EQ(ReachedCells(), Sorted(aimed));
    expected.push_back({right, top});
    EXPECT_EQ(HitCells(), Sorted(expected));
    EXPECT_TRUE(LockedSlots().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RiddleColors,
    ::testing::Values(
        // Three green, three blue: the first of the level's colours wins a tie.
        ColorCase{"TieTakesTheLevelsOrder",
                  {"GBRY", "BGYB", "YGRY"},
                  {ItemColor::Blue, ItemColor::Green, ItemColor::Red},
                  '-',
                  ItemColor::Unknown,
                  ItemColor::Blue},
        ColorCase{"TieOtherOrder",
                  {"GBRY", "BGYB", "YGRY"},
                  {ItemColor::Green, ItemColor::Blue, ItemColor::Red},
                  '-',
                  ItemColor::Unknown,
                  ItemColor::Green},
        // A colour the level does not generate is never the fallback, however many it has.
        ColorCase{"OnlyTheLevelsColoursCount",
                  {"YYYY", "YGYB", "YGYY"},
                  {ItemColor::Green, ItemColor::Blue},
                  '-',
                  ItemColor::Unknown,
                  ItemColor::Green},
        ColorCase{"TargetColourWithoutPartner",
                  {"GBRY", "BGYB", "YGRY"},
                  {ItemColor::Blue, ItemColor::Green},
                  '-',
                  ItemColor::Red,
                  ItemColor::Red},
        // The partner's own colour beats the target colour and the count; it is a target itself.
        ColorCase{"PlainRedPartner",
                  {"GBGY", "BGYB", "RGBY"},
                  {ItemColor::Green, ItemColor::Blue, ItemColor::Red},
                  'R',
                  ItemColor::Yellow,
                  ItemColor::Red},
        // A universal partner gives no colour: the count decides, as alone.
        ColorCase{"UniversalPartner",
                  {"GBGY", "BGYB", "UGBY"},
                  {ItemColor::Green, ItemColor::Blue, ItemColor::Red},
                  'U',
                  ItemColor::Unknown,
                  ItemColor::Green}),
    [](const ::testing::TestParamInfo<ColorCase>& p) { return std::string(p.param.name); });

// Chips already claimed by another special, or dying, do not count for the fallback colour.
TEST_F(RiddleField, ClaimedAndDyingChipsDoNotCountForTheColour) {
    session->Design->colorsToGenerate = std::vector<ItemColor>{ItemColor::Green, ItemColor::Blue};
    DrawField({"GGGY", "BBYY", "YYBY"});
    ChipIn(0, 2)->set_TargetedBy("other");
    ChipIn(1, 2)->StartDestroyingExternally(game::HitReason::Explosion);
    RiddleBomb* riddle = Riddle(3, 2);
    riddle->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(riddle));
    EXPECT_EQ(ReachedCells(), (std::vector<Vector2Int>{{0, 1}, {1, 1}, {2, 0}}));
}

// ---- The ends of a riddle ----

// A chip death that notes the colours it is painted in.
class NotedDeath : public game::ParticleEffect {
public:
    static std::vector<ItemColor>& Colors() {
        static std::vector<ItemColor> colors;
        return colors;
    }
    void Repaint(ItemColor color) override {
        Colors().push_back(color);
        ParticleEffect::Repaint(color);
    }
};

// The parts fly and the chips burst while the riddle waits; it leaves its slot empty and every
// slot free, and the plain chips it reached burst in their colour, each holding its slot until
// it is destroyed.
TEST_F(RiddleField, ARiddleBurstsItsChipsAndLeavesEverySlotFree) {
    DrawField({"RGBRG", "GBRGB", "BRGBR"});
    RiddleBomb* riddle = Riddle(4, 2);
    riddle->SetTargetColor(ItemColor::Red);
    const std::vector<Vector2Int> reds = CellsOf(ItemColor::Red);
    // The reds die through their own death effect, one entry per chip colour.
    auto deathRoot = platform::GameObject::Create("NotedDeath");
    auto death = deathRoot->AddComponent<NotedDeath>();
    UseTemplate(deathRoot);
    pool->RefreshContents();
    NotedDeath::Colors().clear();
    for (Vector2Int at : reds)
        ChipIn(at.x, at.y)->DeathEffect.assign(7, platform::Handle<game::AEffect>(death.Get()));
    riddle->Explode(game::HitReason::Explosion);

    // Every burst is waiting once the parts have all arrived.
    for (int i = 0; i < 300 && reached.size() < reds.size(); ++i) Step();
    ASSERT_EQ(ReachedCells(), reds);
    for (Vector2Int at : reds) {
        game::SimpleChip* chip = ChipIn(at.x, at.y);
        ASSERT_NE(chip, nullptr) << at.x << "," << at.y;
        EXPECT_TRUE(chip->IsDestroying());
        EXPECT_FALSE(chip->GetMainRenderer()->enabled());
        EXPECT_TRUE(SlotAt(at.x, at.y)->IsGravityLockedBy(game::LockReason::Destroying));
    }
    EXPECT_EQ(riddle->WaitingBursts(), reds.size());
    EXPECT_FALSE(riddle->FreeInPool);
    // The riddle's own slot is held while it mixes.
    EXPECT_TRUE(SlotAt(4, 2)->IsGravityLockedBy(game::LockReason::Destroying));

    ASSERT_TRUE(RunUntilGone(riddle));
    EXPECT_EQ(SlotAt(4, 2)->CurrentContent(), nullptr);
    EXPECT_TRUE(LockedSlots().empty());
    std::vector<Vector2Int> hit = reds;
    hit.push_back({4, 2});
    EXPECT_EQ(HitCells(), Sorted(hit));
    for (Vector2Int at : reds) EXPECT_EQ(SlotAt(at.x, at.y)->CurrentContent(), nullptr);
    EXPECT_EQ(NotedDeath::Colors(), std::vector<ItemColor>(reds.size(), ItemColor::Red));
    // The bomb comes back from the pool as a new one.
    EXPECT_TRUE(riddle->GetMainRenderer()->enabled());
    EXPECT_EQ(riddle->MaxTarget, 99999);
    EXPECT_EQ(riddle->TargetColor, ItemColor::Unknown);
    EXPECT_EQ(riddle->Effect(), nullptr);
}

// The sample plain chip dies through the pool's "SimpleChipDeath", whatever its colour: every
// red the riddle bursts plays it once, painted red.
TEST_F(RiddleField, TheSampleChipsBurstThroughThePlainChipDeath) {
    DrawField({"RGBRG", "GBRGB", "BRGBR"});
    RiddleBomb* riddle = Riddle(4, 2);
    riddle->SetTargetColor(ItemColor::Red);
    const std::vector<Vector2Int> reds = CellsOf(ItemColor::Red);
    for (Vector2Int at : reds)
        ASSERT_EQ(ChipIn(at.x, at.y)->DeathEffect.size(), game::ItemColorUtils::PhysicalColors.size());
    auto deathRoot = platform::GameObject::Create(std::string(game::samples::SimpleChipDeathName));
    deathRoot->AddComponent<NotedDeath>();
    UseTemplate(deathRoot);
    pool->RefreshContents();
    NotedDeath::Colors().clear();
    riddle->Explode(game::HitReason::Explosion);

    ASSERT_TRUE(RunUntilGone(riddle));
    EXPECT_EQ(NotedDeath::Colors(), std::vector<ItemColor>(reds.size(), ItemColor::Red));
}

// A chip repainted while its part flew is not the riddle's colour any more and is spared,
// whether a burst or a plain hit would have taken it.
class RiddleRepaint : public RiddleField, public ::testing::WithParamInterface<bool> {};

TEST_P(RiddleRepaint, ATargetThatChangedColourInFlightIsLeftAlone) {
    DrawField({"RGBRG", "GBRGB", "BRGBR"});
    if (!GetParam()) {
        DropTemplate(game::samples::RiddleBurstName);
        pool->RefreshContents();
    }
    RiddleBomb* riddle = Riddle(4, 2);
    riddle->SetTargetColor(ItemColor::Red);
    riddle->Explode(game::HitReason::Explosion);
    for (int i = 0; i < 200 && (!riddle->Effect() || !riddle->Effect()->IsActive()); ++i) Step();
    ASSERT_NE(riddle->Effect(), nullptr);
    ASSERT_EQ(riddle->Effect()->Targets.size(), CellsOf(ItemColor::Red).size());
    // The last target in the search's order is reached last.
    game::SimpleChip* repainted = dynamic_cast<game::SimpleChip*>(riddle->Effect()->Targets.back().Get());
    ASSERT_NE(repainted, nullptr);
    ASSERT_TRUE(reached.empty()) << "a part arrived before the repaint";
    const Vector2Int at = repainted->Slot()->Coord();
    repainted->set_Color(ItemColor::Green);

    ASSERT_TRUE(RunUntilGone(riddle));
    EXPECT_FALSE(WasHit(at));
    EXPECT_EQ(SlotAt(at.x, at.y)->Chip(), repainted);
    EXPECT_FALSE(repainted->IsDestroying());
    EXPECT_TRUE(repainted->GetMainRenderer()->enabled());
    EXPECT_TRUE(LockedSlots().empty());
}

INSTANTIATE_TEST_SUITE_P(Bursts, RiddleRepaint, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return std::string(p.param ? "WithBursts" : "WithoutBurstTemplate");
                         });

// Without its burst template in the pool the riddle logs the missing template and hits the
// chips it reaches instead: they still die and nothing stays held.
TEST_F(RiddleField, WithoutItsBurstTemplateTheReachedChipsAreHit) {
    DrawField({"RGBRG", "GBRGB", "BRGBR"});
    DropTemplate(game::samples::RiddleBurstName);
    pool->RefreshContents();
    platform::LogCapture log;
    RiddleBomb* riddle = Riddle(4, 2);
    riddle->SetTargetColor(ItemColor::Red);
    std::vector<Vector2Int> hit = CellsOf(ItemColor::Red);
    riddle->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(riddle)) << log.Dump();
    EXPECT_TRUE(
        log.Contains(platform::LogType::Error, "Not found prefab with name SimpleChipDestroyingByRiddle"))
        << log.Dump();
    EXPECT_EQ(riddle->WaitingBursts(), 0u);
    hit.push_back({4, 2});
    EXPECT_EQ(HitCells(), Sorted(hit));
    EXPECT_TRUE(LockedSlots().empty());
}

// A riddle killed half-way (a field reset) takes its effect, its waiting bursts and its mix
// slot's hold with it, and comes back from the pool as a new bomb.
TEST_F(RiddleField, ARiddleKilledHalfWayReleasesEverySlot) {
    DrawField({"RGBRG", "GBRGB", "BRGBR"});
    RiddleBomb* riddle = Riddle(4, 2);
    riddle->SetTargetColor(ItemColor::Red);
    riddle->Explode(game::HitReason::Explosion);
    for (int i = 0; i < 300 && reached.size() < 2; ++i) Step();
    ASSERT_EQ(reached.size(), 2u);
    ASSERT_EQ(riddle->WaitingBursts(), 2u);
    ASSERT_FALSE(LockedSlots().empty());
    platform::Handle<game::PuzzleEffect> effect(riddle->Effect());
    ASSERT_TRUE(effect);

    riddle->Kill();
    EXPECT_TRUE(LockedSlots().empty());
    EXPECT_TRUE(effect->FreeInPool);
    EXPECT_EQ(riddle->Effect(), nullptr);
    EXPECT_EQ(riddle->WaitingBursts(), 0u);
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_TRUE(LockedSlots().empty());
    EXPECT_EQ(reached.size(), 2u) << "the parts flew on after the kill";
}

class RiddleGoal : public game::ALevelGoal {
public:
    bool CanCollectIt(game::ASlotContent* content) override {
        return dynamic_cast<RiddleBomb*>(content) != nullptr;
    }
};

// A goal that takes the riddle skips its destroy routine: nothing is aimed at, nothing held.
TEST_F(RiddleField, ACollectedRiddleAimsAtNothingAndHoldsNothing) {
    DrawField({"RGBRG", "GBRGB", "BRGBR"});
    auto goal = platform::GameObject::Create("Goal")->AddComponent<RiddleGoal>();
    goal->collectionEffect = platform::GameObject::Create("Flight")->AddComponent<game::ParticleEffect>();
    session->Goals.push_back(goal);
    RiddleBomb* riddle = Riddle(4, 2);
    riddle->SetTargetColor(ItemColor::Red);
    riddle->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(riddle));
    EXPECT_EQ(HitCells(), (std::vector<Vector2Int>{{4, 2}}));
    EXPECT_TRUE(reached.empty());
    EXPECT_TRUE(LockedSlots().empty());
}

struct NothingCase {
    const char* name;
    bool dropEffect;
    int32_t maxTarget;
    const char* error;
};

void PrintTo(const NothingCase& c, std::ostream* os) {
    *os << c.name;
}

class RiddleAimsAtNothing : public RiddleField, public ::testing::WithParamInterface<NothingCase> {};

// Without its puzzle effect, or with a target limit below 1, the riddle logs, hits nothing and
// still leaves the field with every slot free.
TEST_P(RiddleAimsAtNothing, LogsAndStillLeavesTheField) {
    const NothingCase& c = GetParam();
    DrawField({"RGBRG", "GBRGB", "BRGBR"});
    if (c.dropEffect) {
        std::erase_if(pool->Items, [](const auto& entry) {
            return entry.item && entry.item->template GetComponent<game::PuzzleEffect>();
        });
        pool->RefreshContents();
    }
    platform::LogCapture log;
    RiddleBomb* riddle = Riddle(4, 2);
    riddle->MaxTarget = c.maxTarget;
    riddle->SetTargetColor(ItemColor::Red);
    riddle->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(riddle, 300)) << "the riddle hung\n" << log.Dump();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, c.error)) << log.Dump();
    EXPECT_TRUE(reached.empty());
    EXPECT_EQ(HitCells(), (std::vector<Vector2Int>{{4, 2}}));
    EXPECT_TRUE(LockedSlots().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RiddleAimsAtNothing,
    ::testing::Values(NothingCase{"NoPuzzleEffect", true, 999999, "has no puzzle effect"},
                      NothingCase{"TargetLimitZero", false, 0, "target limit below 1"}),
    [](const ::testing::TestParamInfo<NothingCase>& p) { return std::string(p.param.name); });

// A bomb mixed away from the field has no slot under it to hold: it logs and the mix still
// plays; the attendant match's special is placed when the mix ends, while the slot is held.
TEST_F(RiddleField, AMixOffTheFieldStillPlaysAndPlacesItsAttendantMatchLast) {
    DrawField({"RGBRG", "GBRGB", "BRGBR"});
    RiddleBomb* riddle = Riddle(4, 2);
    riddle->SetTargetColor(ItemColor::Red);
    auto attendant = platform::MakeRef<game::Solution>();
    int spawned = 0;
    size_t reachedAtSpawn = 0;
    attendant->DelayedSpawnCallback = [&](game::Solution* match) {
        ++spawned;
        EXPECT_EQ(match, attendant.get());
        reachedAtSpawn = reached.size();
    };
    riddle->AttendantMatch = attendant;
    platform::LogCapture log;
    riddle->transform()->set_position({-40.0f, -40.0f, 0.0f});
    Mix(riddle, nullptr);
    Step();
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "no active slot under it")) << log.Dump();
    EXPECT_EQ(riddle->MixSlot(), nullptr);
    ASSERT_TRUE(RunUntilGone(riddle));
    EXPECT_TRUE(mixDone);
    EXPECT_EQ(spawned, 1);
    EXPECT_EQ(ReachedCells().size(), 5u);
    EXPECT_EQ(reachedAtSpawn, 5u) << "the attendant special came before the riddle's parts";
    EXPECT_TRUE(LockedSlots().empty());
    EXPECT_EQ(riddle->AttendantMatch, nullptr);
}

// ---- Mixed with a bomb ----

// Reds four cells apart, so no copy's blast reaches another copy.
const std::vector<std::string> kSpread = {"RGBGRGBGR", "GBGBGBGBG", "BGBGBGBGB", "GBGBGBGBG", "RGBGRGBGR",
                                          "GBGBGBGBG", "BGBGBGBGB", "GBGBGBGBG", "RGBGRGBGB"};

// The partner bomb is used up at once; each reached red becomes a simple bomb; the copies go
// off in rounds of two or three drawn from the logic random, 0.2 s apart, the last made first.
TEST_F(RiddleField, MixedWithASimpleBombItSetsOffCopiesInDrawnRoundsLastFirst) {
    DrawField(kSpread);
    RiddleBomb* riddle = Riddle(8, 0);
    riddle->SetTargetColor(ItemColor::Red);
    game::SimpleBomb* partner = Place<game::SimpleBomb>(game::samples::SimpleBombName, 2, 0);
    const std::vector<Vector2Int> reds = CellsOf(ItemColor::Red);
    ASSERT_EQ(reds.size(), 8u);
    Mix(riddle, partner);
    EXPECT_TRUE(partner->FreeInPool) << "the partner was not used up at once";
    EXPECT_EQ(SlotAt(2, 0)->CurrentContent(), nullptr);

    // The copies in the order they were made, and the step each started to go off.
    std::vector<platform::Handle<game::ASlotContent>> made;
    std::map<game::ASlotContent*, int64_t> offAt;
    size_t drawsBeforeRounds = 0;
    for (int i = 0; i < 900 && !riddle->FreeInPool; ++i) {
        Step();
        const auto& bonuses = riddle->SpawnedBonuses();
        if (bonuses.size() > made.size() && offAt.empty()) {
            made = bonuses;
            drawsBeforeRounds = draws.size();
        }
        for (const auto& copy : made)
            if (copy && copy->IsDestroying() && !offAt.contains(copy.Get())) offAt[copy.Get()] = Steps();
    }
    ASSERT_TRUE(riddle->FreeInPool) << "the riddle never ended";
    ASSERT_EQ(made.size(), reds.size());
    for (const auto& copy : made) EXPECT_NE(dynamic_cast<game::SimpleBomb*>(copy.Get()), nullptr);
    EXPECT_EQ(riddle->NewChipReference(), nullptr) << "the kill forgets the reference";

    // The rounds as drawn: each draw of the rounds is 2 or 3.
    std::vector<int> rounds;
    for (size_t i = drawsBeforeRounds; i < draws.size(); ++i) rounds.push_back(static_cast<int>(draws[i]));
    ASSERT_FALSE(rounds.empty());
    size_t next = made.size();
    int64_t roundStep = -1;
    for (int count : rounds) {
        ASSERT_TRUE(count == 2 || count == 3) << count;
        if (next == 0) break;
        int64_t step = -1;
        for (int k = 0; k < count && next > 0; ++k) {
            game::ASlotContent* copy = made[--next].Get();
            ASSERT_TRUE(offAt.contains(copy)) << "copy " << next << " never went off";
            if (step < 0) step = offAt[copy];
            EXPECT_EQ(offAt[copy], step) << "copy " << next << " is not in its round";
        }
        if (roundStep >= 0) {
            EXPECT_EQ(step - roundStep, StepsOf(0.2f));
        }
        roundStep = step;
    }
    EXPECT_EQ(next, 0u);
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_TRUE(LockedSlots().empty());
}

// Mixed with a line bomb each copy is a horizontal or a vertical bomb, one draw per copy in
// the order the copies are made.
TEST_F(RiddleField, MixedWithACrossBombEachCopyDrawsItsDirection) {
    DrawField(kSpread);
    RiddleBomb* riddle = Riddle(8, 0);
    riddle->SetTargetColor(ItemColor::Red);
    auto* partner = Place<game::HorizontalBomb>(game::samples::HorizontalBombName, 2, 0);
    Mix(riddle, partner);
    std::vector<platform::Handle<game::ASlotContent>> made;
    std::vector<std::string> kinds;
    size_t drawsBeforeRounds = 0;
    for (int i = 0; i < 900 && !riddle->FreeInPool; ++i) {
        const size_t earlier = riddle->SpawnedBonuses().size();
        Step();
        const auto& bonuses = riddle->SpawnedBonuses();
        if (bonuses.size() > earlier && bonuses.size() > made.size()) {
            made = bonuses;
            drawsBeforeRounds = draws.size();
        }
    }
    ASSERT_TRUE(riddle->FreeInPool);
    ASSERT_EQ(made.size(), 8u);
    ASSERT_GE(drawsBeforeRounds, made.size());
    // The first draws of the run are the copies' own, one each.
    for (size_t i = 0; i < made.size(); ++i) {
        const bool horizontal = draws[i] > 0.5;
        game::ASlotContent* copy = made[i].Get();
        if (horizontal)
            EXPECT_NE(dynamic_cast<game::HorizontalBomb*>(copy), nullptr) << i;
        else
            EXPECT_NE(dynamic_cast<game::VerticalBomb*>(copy), nullptr) << i;
    }
    EXPECT_EQ(drawsBeforeRounds, made.size()) << "a copy drew more than once";
    for (int i = 0; i < 120; ++i) Step();
    EXPECT_TRUE(LockedSlots().empty());
}

}  // namespace
}  // namespace blast_test

// The simple bomb on a small live field: when its rings are hit, counted in fixed steps from the
// start of its destroy routine; what sets it off; a collecting goal; a copy reused after a kill.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "content/board/SampleBombs.h"
#include "match3/ALevelGoal.h"
#include "match3/bombs/SimpleBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/rules/TapBehaviour.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace {

using blast_test::BlastField;
using game::Side;
using platform::Vector2Int;

const std::vector<std::string> k7x7 = {"RGBRGBR", "GBRGBRG", "BRGBRGB", "RGBRGBR",
                                       "GBRGBRG", "BRGBRGB", "RGBRGBR"};

int64_t StepsOf(float seconds) {
    return platform::Time::SecondsAsFixedFrames(seconds);
}

class BombField : public BlastField {
protected:
    void SetUp() override {
        BlastField::SetUp();
        game::Project::SoundCall() += onSound;
    }
    void TearDown() override {
        game::Project::SoundCall() -= onSound;
        BlastField::TearDown();
    }

    // The sample bomb in place of the chip at (x, y), settled.
    game::SimpleBomb* Bomb(int x, int y) {
        if (game::ASlotContent* old = SlotAt(x, y)->CurrentContent()) {
            SlotAt(x, y)->DetachContent(old);
            old->Kill();
        }
        auto* bomb = pool->Emit<game::SimpleBomb>(
            pool->GetPrefab<game::SimpleBomb>(game::samples::SimpleBombName), false, true);
        bomb->Setup(SlotAt(x, y), {1, 1});
        bomb->TryMatch();
        Snapshot();
        return bomb;
    }
    // Steps until the bomb is back in the pool, noting hits; false when it never gets there.
    bool RunUntilGone(game::SimpleBomb* bomb, int limit = 200) {
        for (int i = 0; i < limit; ++i) {
            if (bomb->FreeInPool) {
                goneStep = Steps();
                return true;
            }
            Step();
        }
        return false;
    }

    std::vector<std::string> sounds;
    // The step at which the bomb's destroy routine started, told by its sound.
    int64_t destroyingStep = -1;
    int64_t goneStep = -1;

private:
    platform::Delegate<void(const std::string&)> onSound = [this](const std::string& id) {
        sounds.push_back(id);
        if (id == "SimpleBomb_destroying" && destroyingStep < 0) destroyingStep = Steps();
    };
};

struct TimingCase {
    const char* name;
    Vector2Int at;
    // The cells of each ring that exist on the 7x7 field.
    std::vector<Vector2Int> firstRing;
    std::vector<Vector2Int> secondRing;
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

std::vector<Vector2Int> Square(Vector2Int c, int r, bool withCorners) {
    std::vector<Vector2Int> cells;
    for (int dx = -r; dx <= r; ++dx)
        for (int dy = -r; dy <= r; ++dy) {
            if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
            if (!withCorners && std::abs(dx) == r && std::abs(dy) == r) continue;
            const Vector2Int cell{c.x + dx, c.y + dy};
            if (cell.x >= 0 && cell.y >= 0 && cell.x < 7 && cell.y < 7) cells.push_back(cell);
        }
    return cells;
}
class BombTimings : public BombField, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(BombTimings, RingsAreHitOnTheirStepsAndTheBombLeavesAfterTheLast) {
    const TimingCase& c = GetParam();
    DrawField(k7x7);
    game::SimpleBomb* bomb = Bomb(c.at.x, c.at.y);
    bomb->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(bomb)) << "the bomb never left the field";
    ASSERT_GE(destroyingStep, 0) << "the destroy routine made no sound";

    const int64_t first = destroyingStep + StepsOf(0.2f) + StepsOf(0.1f);
    const int64_t second = first + StepsOf(0.1f);
    // The centre is the bomb itself, dying from the start.
    std::vector<Vector2Int> expected{c.at};
    for (Vector2Int at : c.firstRing) {
        EXPECT_EQ(DeathAt(at.x, at.y), first) << at.x << "," << at.y;
        expected.push_back(at);
    }
    for (Vector2Int at : c.secondRing) {
        EXPECT_EQ(DeathAt(at.x, at.y), second) << at.x << "," << at.y;
        expected.push_back(at);
    }
    // Only the rings: the corners at (+-2, +-2) and everything further stay.
    EXPECT_EQ(HitCells(), Sorted(expected));
    EXPECT_GE(goneStep, second + StepsOf(0.1f));
    EXPECT_FALSE(bomb->ExplosionInProgress());
    // One announcement of the whole area.
    ASSERT_EQ(explosionHits.size(), 1u);
    EXPECT_EQ(explosionHits[0].back(), c.at);
}

INSTANTIATE_TEST_SUITE_P(
    Places, BombTimings,
    ::testing::Values(TimingCase{"Middle", {3, 3}, Square({3, 3}, 1, true), Square({3, 3}, 2, false)},
                      TimingCase{"Corner", {0, 0}, Square({0, 0}, 1, true), Square({0, 0}, 2, false)},
                      TimingCase{"Edge", {6, 3}, Square({6, 3}, 1, true), Square({6, 3}, 2, false)}),
    [](const ::testing::TestParamInfo<TimingCase>& p) { return std::string(p.param.name); });

TEST_F(BombField, GoingOffSoundsPlaysItsBlastEffectAndTakesTheReason) {
    DrawField(k7x7);
    game::SimpleBomb* bomb = Bomb(3, 3);
    bomb->Explode(game::HitReason::BoosterUse);
    EXPECT_EQ(bomb->HitReason(), game::HitReason::BoosterUse);
    EXPECT_TRUE(bomb->IsDestroying());
    ASSERT_TRUE(RunUntilGone(bomb));
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "SimpleBomb_destroying"), sounds.end());
    EXPECT_EQ(explosionHits.size(), 1u);
}

// The blast lives on the rule: a bomb killed mid-blast (the field reset) still has its rings
// hit, and comes back from the pool as a new bomb that its old blast leaves alone.
TEST_F(BombField, ABombKilledMidBlastIsReusedLookingNew) {
    DrawField(k7x7);
    game::SimpleBomb* bomb = Bomb(3, 3);
    bomb->Explode(game::HitReason::Explosion);
    for (int i = 0; i < 200 && destroyingStep < 0; ++i) Step();
    ASSERT_GE(destroyingStep, 0);
    for (int i = 0; i < StepsOf(0.2f) + 1; ++i) Step();
    ASSERT_TRUE(bomb->ExplosionInProgress());
    bomb->GetMainRenderer()->set_enabled(false);
    bomb->GetMainRenderer()->sortingOrder = 7;
    bomb->Kill();
    ASSERT_TRUE(bomb->FreeInPool);
    EXPECT_FALSE(bomb->ExplosionInProgress());
    EXPECT_TRUE(bomb->GetMainRenderer()->enabled());
    EXPECT_EQ(bomb->GetMainRenderer()->sortingOrder, 0);

    // Reused elsewhere and set off again while the first blast still runs.
    game::SimpleBomb* again = Bomb(0, 6);
    ASSERT_EQ(again, bomb) << "the pool did not hand back the same copy";
    again->Explode(game::HitReason::Explosion);
    const int64_t restart = Steps();
    for (int i = 0; i < StepsOf(0.3f); ++i) Step();
    // The first blast has ended by now, and must not have ended the second one's wait.
    EXPECT_FALSE(again->FreeInPool);
    EXPECT_TRUE(again->IsDestroying());
    ASSERT_TRUE(RunUntilGone(again));
    EXPECT_GE(goneStep - restart, StepsOf(0.5f));
    // Both blasts hit their rings.
    EXPECT_EQ(explosionHits.size(), 2u);
    EXPECT_TRUE(WasHit({5, 3}));
    EXPECT_TRUE(WasHit({2, 6}));
}

class Collector : public game::ALevelGoal {
public:
    bool CanCollectIt(game::ASlotContent* content) override {
        return dynamic_cast<game::SimpleBomb*>(content) != nullptr;
    }
};

TEST_F(BombField, ABombACollectingGoalTakesDoesNotGoOff) {
    DrawField(k7x7);
    auto goal = platform::GameObject::Create("Goal")->AddComponent<Collector>();
    goal->collectionEffect = platform::GameObject::Create("Flight")->AddComponent<game::ParticleEffect>();
    registry->SessionAssistant->CurrentSession()->Goals.push_back(goal);
    game::SimpleBomb* bomb = Bomb(3, 3);
    bomb->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(bomb));
    for (int i = 0; i < 60; ++i) Step();
    EXPECT_EQ(HitCells(), (std::vector<Vector2Int>{{3, 3}}));
    EXPECT_TRUE(explosionHits.empty());
    EXPECT_EQ(destroyingStep, -1);
    EXPECT_FALSE(bomb->ExplosionInProgress());
}

// The player's two ways: a second tap on the selected bomb costs a move, a swap that makes no
// match is kept; either sets the bomb off with the reason Explosion. The two bombs lie far
// enough apart that the first blast misses the second.
TEST_F(BombField, DoubleTapAndSwapSetTheBombOff) {
    DrawField({"RGBRGBRGB", "GBRGBRGBR", "BRGBRGBRG"});
    game::SessionInfo* session = registry->SessionAssistant->CurrentSession().get();
    session->Design = platform::MakeRef<game::LevelDesign>();
    session->Design->movesCount = 5;
    game::SimpleBomb* tapped = Bomb(1, 1);
    game::SimpleBomb* swapped = Bomb(7, 1);

    rule->TryTapOnBomb(SlotAt(1, 1), SlotAt(1, 1));
    ASSERT_TRUE(RunUntilGone(tapped));
    EXPECT_EQ(tapped->HitReason(), game::HitReason::Explosion);
    EXPECT_EQ(session->Design->movesCount, 4);
    EXPECT_FALSE(swapped->IsDestroying());
    ASSERT_EQ(explosionHits.size(), 1u);
    EXPECT_EQ(explosionHits[0].back(), (Vector2Int{1, 1}));

    rule->SwapByPlayer(SlotAt(7, 1), Side::Left);
    ASSERT_TRUE(RunUntilGone(swapped));
    EXPECT_EQ(swapped->HitReason(), game::HitReason::Explosion);
    ASSERT_EQ(explosionHits.size(), 2u);
    // It went off in the slot it was swapped into.
    EXPECT_EQ(explosionHits[1].back(), (Vector2Int{6, 1}));
}

}  // namespace

namespace {

TEST_F(BombField, WithoutItsBlastTemplateTheBombLogsAndStillHits) {
    DrawField(k7x7);
    DropTemplate(game::samples::SimpleBombExplosionName);
    pool->RefreshContents();
    platform::LogCapture log;
    game::SimpleBomb* bomb = Bomb(3, 3);
    bomb->Explode(game::HitReason::Explosion);
    ASSERT_TRUE(RunUntilGone(bomb));
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Not found prefab with name SimpleBombExplosion"))
        << log.Dump();
    EXPECT_EQ(HitCells().size(), 21u);
}

}  // namespace

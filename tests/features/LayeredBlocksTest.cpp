// The wooden box and the lock on a playing board, hit through their slots, through the content
// hit and through the hit sources, with the sample templates' states, particles and sounds.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/contents/StoneChip.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/LockBlock.h"
#include "features/obstacles/WoodenBox.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/math/VectorText.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "tests/features/ObstacleFixture.h"

namespace {

using game::LockBlock;
using game::WoodenBox;
using obstacles_test::HitReason;
using obstacles_test::ItemColor;
using obstacles_test::Vector2Int;

// Fixed time moves in steps of 0.02 s while frames come 60 a second, so six frames hold five fixed
// steps. Delays measured in fixed time are exact only to one such step.
constexpr float kFixedStep = 0.02f;

// Boxes and locks are placed from level data as text, hit in different ways, and then judged by
// layer, animator state, particles and the recorded sounds. The helpers hide that the two kinds
// show their layers through different animators.
class LayeredBlocks : public obstacles_test::ObstacleScene {
protected:
    void SetUp() override {
        ObstacleScene::SetUp();
        // The blocks' own sounds after their awakening.
        keepSound = [](const std::string& id) {
            // Sounds of other contents, such as the chips around or inside, are dropped, so tests
            // can compare the whole list of sounds exactly.
            const bool block = id.starts_with("WoodenBox_") || id.starts_with("LockBlock_");
            return block && !id.ends_with("_Awake");
        };
    }

    // The layer is the text after "$f:", so "$f:3" asks for three layers. Text that is no number
    // is also passed on as it is, for the tests of bad level data.
    static game::SlotContent LayerInfo(std::string_view kind, const std::string& layerText) {
        return Info(kind, game::SlotContent::Type::Block, layerText);
    }
    WoodenBox* BoxAt(Vector2Int at, const std::string& layerText) {
        return Place<WoodenBox>(game::samples::WoodenBoxName, "wood", at, LayerInfo(game::samples::WoodenBoxName, layerText));
    }
    // A lock laid over whatever the slot holds.
    LockBlock* LockAt(Vector2Int at, const std::string& layerText) {
        return Place<LockBlock>(game::samples::LockName, "lock", at, LayerInfo(game::samples::LockName, layerText));
    }
    // The chip goes in first, because the lock is laid over what the slot already holds.
    LockBlock* LockedChipAt(Vector2Int at, const std::string& layerText) {
        ChipAt(at.x, at.y);
        return LockAt(at, layerText);
    }

    // A box shows its state as soon as it is placed or hit. The lock's state comes from its own
    // animator, and tests step at least one frame before they read it.
    static std::string State(WoodenBox* box) { return box->NativeAnimator->CurrentClip(); }
    static std::string State(LockBlock* lock) { return lock->TransitionAnimator->CurrentStateName(); }
    // The element is the number of the layer reached, not of the one lost: going from 3 to 2
    // starts element 2, and the final break starts element 0.
    static bool ParticlesStarted(WoodenBox* box, int element) {
        return box->_destroyEffects[static_cast<size_t>(element)]->IsStarted();
    }
    // Steps frame by frame until the element's particles start; the fixed time from the call to
    // that moment, or -1 when they do not start within the frames.
    float FixedTimeToParticles(WoodenBox* box, int element, int maxFrames = 30) {
        // The check comes before the first step, so particles that are already running give 0. The
        // default of 30 frames covers half a second.
        const float from = platform::Time::fixedTime();
        for (int frame = 0; frame < maxFrames; ++frame) {
            if (ParticlesStarted(box, element)) return platform::Time::fixedTime() - from;
            StepFixed(1);
        }
        return -1.0f;
    }
    // Lock destroy effects played so far, by layer number.
    std::vector<int> LockEffects() {
        // The effects are found as copies held by the pool, and a missing list means none was
        // played. The result is sorted by layer number, not by time: a lock that loses layer 2 and
        // then layer 1 gives {1, 2}.
        std::vector<int> found;
        for (int n = 1; n <= LockBlock::LayerCount; ++n)
            if (const auto* copies = pool->CachedCopies(LockBlock::DestroyEffectStem + std::to_string(n)))
                for (size_t i = 0; i < copies->size(); ++i) found.push_back(n);
        return found;
    }
};

// ---- wooden box ----

TEST_F(LayeredBlocks, WoodenBoxOfThreeLayersBreaksLayerByLayerThenForGood) {
    // MatchDate tells one match from another. The box takes a single match hit for each value.
    Rule().MatchDate = 1;
    WoodenBox* box = BoxAt({2, 2}, "$f:3");
    EXPECT_EQ(box->GetLayerCount(), 3);
    EXPECT_EQ(State(box), "WoodenBox_idle_3");
    EXPECT_TRUE(sounds.empty());  // shown silently

    struct HitCase {
        const char* how;
        int layerAfter;
        const char* state;
        int element;
        std::vector<std::string> sounds;
    };
    // The rows build on each other: one box goes through 3, 2, 1 and 0, so neither their order nor
    // their number can change without the expected layers.
    const std::vector<HitCase> cases = {
        {"own slot", 2, "WoodenBox_down_2", 2, {"WoodenBox_LayerDown"}},
        {"match next door", 1, "WoodenBox_down_1", 1, {"WoodenBox_LayerDown"}},
        {"riddle next door", 0, "WoodenBox_break", 0, {"WoodenBox_Destroying"}},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(c.how);
        sounds.clear();
        const std::string how = c.how;
        if (how == "own slot") SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
        if (how == "match next door") Destroyed({1, 2}, HitReason::Matching);
        if (how == "riddle next door") Destroyed({2, 1}, HitReason::Riddle);
        // The layer falls within the hit itself, while the picture may follow some frames later.
        EXPECT_EQ(box->Layer(), c.layerAfter);
        // The final break waits for the pipeline's earlier stages.
        for (int frame = 0; frame < 20 && State(box) != c.state; ++frame) StepFixed(1);
        // Timing starts from this state, so the test must stop here if it was not reached; the
        // delay measured below would otherwise mean nothing.
        ASSERT_EQ(State(box), c.state);
        EXPECT_FALSE(ParticlesStarted(box, c.element));
        const float delay = FixedTimeToParticles(box, c.element);
        // 0.13 s counted in whole fixed steps of 0.02 s at 60 frames a second.
        EXPECT_GT(delay, 0.13f - kFixedStep);
        // Together the two bounds accept more than 0.11 s and at most 0.151 s. Steps of 0.02 s
        // make that 0.12 or 0.14 s, while 0.10 and 0.16 s fail; the extra 0.001 allows for float
        // rounding.
        EXPECT_LE(delay, 0.13f + kFixedStep + 0.001f);
        for (int other = 0; other <= 3; ++other)
            if (other != c.element) {
                EXPECT_FALSE(ParticlesStarted(box, other)) << other;
            }
        StepFixed(30);  // the particles run out
        EXPECT_EQ(sounds, c.sounds);
    }
    EXPECT_TRUE(box->FreeInPool);
    // In the pool the state index is back at -1 and does not keep the value of the break.
    EXPECT_EQ(box->CurrentState(), -1);
}

// From 3 layers the first match takes one. The second has the same MatchDate and the explosion
// next door does not count, so 2 remain until a match with a new date brings it to 1.
TEST_F(LayeredBlocks, WoodenBoxTakesOneHitPerMatchNextToIt) {
    Rule().MatchDate = 1;
    WoodenBox* box = BoxAt({2, 2}, "$f:3");
    Destroyed({1, 2}, HitReason::Matching);
    Destroyed({3, 2}, HitReason::Matching);   // the same match
    Destroyed({2, 1}, HitReason::Explosion);  // not a source of the box
    EXPECT_EQ(box->Layer(), 2);
    Rule().MatchDate = 2;
    Destroyed({2, 3}, HitReason::Matching);
    EXPECT_EQ(box->Layer(), 1);
}

TEST_F(LayeredBlocks, WoodenBoxRaisedByAnotherFeatureShowsTheNewIdleStateSilently) {
    WoodenBox* box = BoxAt({2, 2}, "$f:1");
    sounds.clear();
    // The new layer is set first and then announced with the same number; the picture is checked
    // after both calls.
    box->set_Layer(3);
    box->OnChangeLayer(3);
    EXPECT_EQ(State(box), "WoodenBox_idle_3");
    StepFixed(20);
    EXPECT_TRUE(sounds.empty());
    for (int element = 0; element <= 3; ++element) EXPECT_FALSE(ParticlesStarted(box, element)) << element;

    // It breaks from the layer it now shows.
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    EXPECT_EQ(State(box), "WoodenBox_down_2");
    EXPECT_EQ(sounds, std::vector<std::string>{"WoodenBox_LayerDown"});
}

TEST_F(LayeredBlocks, WoodenBoxHitTwiceQuicklyPlaysTheParticlesOfEachLayerReached) {
    WoodenBox* box = BoxAt({2, 2}, "$f:3");
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    // Two frames are about 0.03 s, less than the 0.13 s before particles start. The second hit
    // thus arrives while the first layer's particles are still pending, and must not cancel them.
    StepFixed(2);
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    StepFixed(12);
    EXPECT_TRUE(ParticlesStarted(box, 2));
    EXPECT_TRUE(ParticlesStarted(box, 1));
}

TEST_F(LayeredBlocks, WoodenBoxBackFromThePoolListensAgainOnce) {
    Rule().MatchDate = 1;
    WoodenBox* box = BoxAt({2, 2}, "$f:1");
    // One hit is enough for a box of one layer, and the frames after it let the box reach the
    // pool.
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    StepFixed(30);
    ASSERT_TRUE(box->FreeInPool);
    // A killed box no longer answers matches next to where it stood.
    Destroyed({1, 2}, HitReason::Matching);

    WoodenBox* again = BoxAt({3, 3}, "$f:2");
    // The rest only tests reuse if the pool hands out the same object.
    ASSERT_EQ(again, box);
    EXPECT_EQ(State(again), "WoodenBox_idle_2");
    Rule().MatchDate = 2;
    // The new date keeps this match apart from the earlier one. The layer must go from 2 to 1: no
    // loss would mean that the box stopped listening, and 0 that it was hit twice.
    Destroyed({3, 2}, HitReason::Matching);
    EXPECT_EQ(again->Layer(), 1);
}

// ---- lock ----

struct DamageCase {
    // Written to the template before the lock is made, so that the lock starts with it.
    int damage;
    int layerAfter;  // 0: destroyed
    std::vector<int> effects;
};

// Joins the board helpers with a parameter, so each damage value runs as a test of its own on a
// new board.
class LockDamage : public LayeredBlocks, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(LockDamage, TheFirstHitCountsAsTheTemplateSays) {
    const DamageCase c = GetParam();
    pool->GetPrefab<LockBlock>(game::samples::LockName)->_damage = c.damage;
    LockBlock* lock = LockedChipAt({2, 2}, "$f:3");
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    EXPECT_EQ(lock->Layer(), c.layerAfter);
    EXPECT_EQ(lock->IsDestroying(), c.layerAfter == 0);
    // Twenty frames are about 0.33 s, enough for a destroyed lock to reach the pool.
    StepFixed(20);
    EXPECT_EQ(LockEffects(), c.effects);
    EXPECT_EQ(lock->FreeInPool, c.layerAfter == 0);
    // The chip inside is not hit while the lock takes the hit.
    ASSERT_NE(SlotAt(2, 2)->Chip(), nullptr);
    EXPECT_FALSE(SlotAt(2, 2)->Chip()->IsDestroying());
}

// Starting from layer 3, a damage of 0 still takes one layer and plays effect 3. A damage of 3
// takes them all and plays every effect, and -1 leaves the lock as it was, with no effect.
INSTANTIATE_TEST_SUITE_P(Damage, LockDamage,
                         ::testing::Values(DamageCase{0, 2, {3}}, DamageCase{3, 0, {1, 2, 3}},
                                           DamageCase{-1, 3, {}}));

TEST_F(LayeredBlocks, LockOfTwoLayersGoesWithTheSecondHit) {
    LockBlock* lock = LockedChipAt({2, 2}, "$f:2");
    StepFixed(1);
    EXPECT_EQ(State(lock), "LockBlock_2");
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    EXPECT_EQ(lock->Layer(), 1);
    // The first hit's sound is cleared away, so the list shows that the last layer goes with the
    // destroying sound alone and no layer sound before it.
    sounds.clear();
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    StepFixed(20);
    EXPECT_TRUE(lock->FreeInPool);
    EXPECT_EQ(LockEffects(), (std::vector<int>{1, 2}));
    EXPECT_EQ(sounds, std::vector<std::string>{"LockBlock_Destroying"});
    EXPECT_TRUE(lock->ice_1->activeSelf());
}

TEST_F(LayeredBlocks, ALockBackFromThePoolTakesItsTemplateDamageAgain) {
    pool->GetPrefab<LockBlock>(game::samples::LockName)->_damage = 3;
    LockBlock* lock = LockedChipAt({2, 2}, "$f:3");
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    StepFixed(20);
    ASSERT_TRUE(lock->FreeInPool);

    LockBlock* again = LockedChipAt({3, 3}, "$f:3");
    ASSERT_EQ(again, lock);
    // The damage counts for the first hit, so a reused lock needs the template's value back. With
    // 3 again, the single hit below takes all three layers.
    EXPECT_EQ(again->_damage, 3);
    SlotAt(3, 3)->HitAndScore(HitReason::Explosion, false);
    EXPECT_TRUE(again->IsDestroying());
}

TEST_F(LayeredBlocks, APressedLockIsUnpressedBeforeItsLayerChanges) {
    LockBlock* lock = LockedChipAt({2, 2}, "$f:3");
    SlotAt(2, 2)->OnPress();
    ASSERT_TRUE(lock->IsPressed());
    sounds.clear();
    // A content hit leaves the slot pressed; the lock lets go by itself.
    lock->Hit(HitReason::Explosion, false, false);
    EXPECT_FALSE(lock->IsPressed());
    // The order of the list is the point: the release is heard before the layer loss, so the lock
    // was let go first.
    EXPECT_EQ(sounds, (std::vector<std::string>{"LockBlock_Unpress", "LockBlock_LayerDown"}));
}

TEST_F(LayeredBlocks, LockLayerLossWhilePlayingAndWhilePreparing) {
    struct Case {
        bool playing;
        std::vector<int> effects;
        const char* stateAfterAFrame;
        std::vector<std::string> sounds;  // the board sounds only during play
    } cases[] = {
        {true, {3}, "LockBlock_3", {"LockBlock_LayerDown"}},  // the new picture waits for the break
        {false, {}, "LockBlock_2", {}},                       // at once, without the break
    };
    // The locks survive their case, as the board is not rebuilt between the two, so each needs a
    // cell of its own.
    int cell = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playing ? "playing" : "preparing");
        // Both locks are placed and shown during play. Only then does the phase change, so the hit
        // alone is what differs between the cases.
        Rule().Play(true);
        LockBlock* lock = LockedChipAt({cell, 0}, "$f:3");
        StepFixed(1);
        ASSERT_EQ(State(lock), "LockBlock_3");
        Rule().Play(c.playing);
        sounds.clear();
        // The pool keeps the effect copies of the earlier case, so only those beyond this count
        // belong to the present one.
        const size_t effectsBefore = LockEffects().size();
        SlotAt(cell, 0)->Hit(HitReason::Explosion, false);
        ++cell;
        const auto effectsPlayed = [&] {
            std::vector<int> all = LockEffects();
            // Cutting off the front works because the only effect played here is number 3. In a
            // list sorted by layer, a later effect with a lower number would land before the cut.
            return std::vector<int>(all.begin() + static_cast<std::ptrdiff_t>(effectsBefore), all.end());
        };
        EXPECT_EQ(effectsPlayed(), c.effects);
        EXPECT_EQ(sounds, c.sounds);
        StepFixed(1);
        EXPECT_EQ(State(lock), c.stateAfterAFrame);
        StepFixed(15);  // past 0.2 s
        EXPECT_EQ(State(lock), "LockBlock_2");

        // A gain sounds too and shows at once, with no break.
        sounds.clear();
        lock->set_Layer(3);
        lock->OnChangeLayer(3);
        StepFixed(1);
        EXPECT_EQ(State(lock), "LockBlock_3");
        EXPECT_EQ(sounds, c.sounds);
        EXPECT_EQ(effectsPlayed(), c.effects);
    }
}

TEST_F(LayeredBlocks, ALockRaisedBeforeItsBreakEndsKeepsTheNewerPicture) {
    LockBlock* lock = LockedChipAt({2, 2}, "$f:3");
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    // Three frames are 0.05 s, so the change to the picture of layer 2 is still waiting when the
    // lock is raised. The 20 frames after it run past 0.2 s, and a change not dropped by then
    // would show "LockBlock_2".
    StepFixed(3);  // within the 0.2 s before the lower picture
    lock->set_Layer(3);
    lock->OnChangeLayer(3);
    StepFixed(20);
    EXPECT_EQ(State(lock), "LockBlock_3");
}

TEST_F(LayeredBlocks, LockTakesItsColourFromTheChipInside) {
    struct Case {
        const char* inside;
        ItemColor expected;
    } cases[] = {{"coloured chip", ItemColor::Blue},
                 {"uncoloured chip", ItemColor::Unknown},
                 {"nothing", ItemColor::Unknown}};
    int cell = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inside);
        const std::string inside = c.inside;
        if (inside == "coloured chip") ChipAt(cell, 0)->color = ItemColor::Blue;
        // A stone is a chip without a colour, so the lock has something inside and must still
        // answer Unknown, the same as over an empty slot.
        if (inside == "uncoloured chip")
            Make<game::StoneChip>(game::samples::StoneName, "stone")->Setup(SlotAt(cell, 0), {1, 1});
        LockBlock* lock = LockAt({cell, 0}, "$f:2");
        ++cell;
        EXPECT_EQ(lock->Color(), c.expected);
        // Setting a colour on the lock must change neither its own answer nor, in the first case,
        // the blue of the chip it reads from.
        lock->set_Color(ItemColor::Green);  // the lock has no colour of its own
        EXPECT_EQ(lock->Color(), c.expected);
    }
}

// ---- level data ----

TEST_F(LayeredBlocks, ALayerOutsideTheKindsRangeIsClampedAndLogged) {
    // Both kinds accept layers 1 to 3. A number outside goes to the nearer end, so 5 becomes 3 and
    // -1 becomes 1; an empty or unreadable text becomes 1. Each correction is logged once.
    struct Case {
        std::string_view kind;
        const char* text;
        int layer;
        bool logged;
    } cases[] = {
        {game::samples::WoodenBoxName, "$f:2", 2, false},   {game::samples::WoodenBoxName, "$f:5", 3, true},
        {game::samples::WoodenBoxName, "$f:0", 1, true},    {game::samples::WoodenBoxName, "$f:", 1, true},
        {game::samples::WoodenBoxName, "$f:rock", 1, true}, {game::samples::LockName, "$f:3", 3, false},
        {game::samples::LockName, "$f:4", 3, true},         {game::samples::LockName, "$f:-1", 1, true},
    };
    int cell = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.text);
        // Five cells to a row: the eighth case, cell 7, stands at (2, 1). As each case has its own
        // place, the coordinates in the log point to the right content.
        const Vector2Int at{cell % 5, cell / 5};
        ++cell;
        platform::LogCapture log;
        game::ILayered* layered = nullptr;
        std::string state;
        if (c.kind == game::samples::WoodenBoxName) {
            WoodenBox* box = BoxAt(at, c.text);
            layered = box;
            state = State(box);
        } else {
            LockBlock* lock = LockedChipAt(at, c.text);
            layered = lock;
            StepFixed(1);
            state = State(lock);
        }
        EXPECT_EQ(layered->Layer(), c.layer);
        // For layer 3 the box is expected in "WoodenBox_idle_3" and the lock in "LockBlock_3". The
        // picture must follow the corrected layer and not the number in the text.
        const std::string expectedState = std::string(c.kind) +
                                          (c.kind == game::samples::WoodenBoxName ? "_idle_" : "_") +
                                          std::to_string(c.layer);
        EXPECT_EQ(state, expectedState);
        EXPECT_EQ(log.Count(platform::LogType::Error), c.logged ? 1 : 0) << log.Dump();
        if (c.logged) {
            EXPECT_TRUE(log.Contains(platform::LogType::Error, c.kind)) << log.Dump();
            EXPECT_TRUE(log.Contains(platform::LogType::Error, platform::ToString(at))) << log.Dump();
        }
    }
}

TEST_F(LayeredBlocks, AKindWithoutLayerStatesIsLoggedAndShowsNothing) {
    // The box is built step by step here, because its lists of state names have to be emptied
    // after it is made and before the level data is applied.
    auto* box = Make<WoodenBox>(game::samples::WoodenBoxName, "wood");
    box->Setup(SlotAt(2, 2), {1, 1});
    box->_layerNames.clear();
    box->_desrtoyingNames.clear();
    const std::string before = State(box);
    platform::LogCapture log;
    game::SlotContent info = LayerInfo(game::samples::WoodenBoxName, "$f:1");
    box->ApplyContentSettings(SlotAt(2, 2), &info);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "WoodenBox at (2, 2): its template has no layers to show")) << log.Dump();
    // The layer from the level data is kept even though there is nothing to show for it, so the
    // box can still be hit and broken.
    EXPECT_EQ(box->Layer(), 1);
    EXPECT_EQ(State(box), before);
    // Its hit still breaks it, with no state to read.
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    StepFixed(30);
    EXPECT_TRUE(box->FreeInPool);
    EXPECT_EQ(State(box), before);
    // The count covers the whole life of the box: the missing states are reported once, when the
    // data is applied, and not again when the hit looks for them.
    EXPECT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();

    auto* lock = Make<LockBlock>(game::samples::LockName, "lock");
    lock->Setup(SlotAt(3, 3), {1, 1});
    lock->LayersNames.clear();
    // The animator needs a frame to enter its first state; read earlier, the name would not serve
    // for the comparison at the end.
    StepFixed(1);
    const std::string lockBefore = State(lock);  // the animator's own first state
    // The box's error is dropped, so the count at the end is the lock's alone.
    log.Clear();
    info = LayerInfo(game::samples::LockName, "$f:3");
    lock->ApplyContentSettings(SlotAt(3, 3), &info);
    lock->Hit(HitReason::Explosion, false, false);
    StepFixed(20);
    EXPECT_EQ(State(lock), lockBefore);
    EXPECT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();
}

}  // namespace

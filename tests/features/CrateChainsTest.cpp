// Crates and chains on a playing board: hits from the hit sources and the slot, their states,
// effects and sounds, and their level data.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/Chains.h"
#include "features/obstacles/CrateBlock.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "tests/features/ObstacleFixture.h"

namespace {

using game::Chains;
using game::CrateBlock;
using obstacles_test::HitReason;
using obstacles_test::ItemColor;
using obstacles_test::Vector2Int;

// A chip without a colour.
class PlainChip : public game::AChip {};

// Shared scene for the crate and chains tests. The base scene supplies the board, the pool and the
// recorded sounds. The helpers here place obstacles from level data text and read back what they
// played.
class Obstacles : public obstacles_test::ObstacleScene {
protected:
    // The layer and colour are raw level data texts, "$f:" before a layer number and "$c:" before
    // a colour index. The colour may be null, which stands for level data without one.
    CrateBlock* CrateAt(Vector2Int at, const std::string& layer, const char* color) {
        return Place<CrateBlock>(game::samples::CrateName, "crate", at,
                                 Info(game::samples::CrateName, game::SlotContent::Type::Block, layer, color));
    }
    // The chip has to be in the slot first, because chains take their colour from it when they are
    // set up. Pass false when the test has filled the slot itself or wants it empty.
    Chains* ChainsAt(Vector2Int at, const std::string& layer, bool withChip = true) {
        if (withChip) ChipAt(at.x, at.y);
        return Place<Chains>(game::samples::ChainsName, "chains", at,
                             Info(game::samples::ChainsName, game::SlotContent::Type::Block, layer));
    }
    // The break effects played so far, by name, with the colour each was painted in.
    std::vector<std::pair<std::string, ItemColor>> Breaks() {
        // Reads the copies cached in the pool, one entry per copy with the colour it was last
        // painted in. The order follows the effect number, not time: a crate going from 2 layers
        // to 0 plays effect 1 and then 0, yet 0 is listed first.
        std::vector<std::pair<std::string, ItemColor>> found;
        for (int n = 0; n < 3; ++n) {
            const std::string name = "BoxColorBreakEffect" + std::to_string(n);
            if (const auto* copies = pool->CachedCopies(name))
                for (const auto& copy : *copies)
                    found.emplace_back(name, dynamic_cast<game::AEffect*>(copy.Get())->LastColor);
        }
        return found;
    }
    // The update by zero seconds lets a state that was just asked for be entered before its name
    // is read, without moving any animation on.
    static std::string State(const hits_test::Handle<platform::Animator>& animator) {
        animator->Update(0.0f);
        return animator->CurrentStateName();
    }
    // Counts 60 steps to the second. Adding a half rounds to the nearest step, so 1.1 s gives 66
    // even if the float product falls just below it.
    void StepSeconds(float seconds) { StepFixed(static_cast<int>(seconds * 60.0f + 0.5f)); }
};

// ---- crate ----

struct ColourCase {
    const char* name;
    HitReason reason;
    // False puts down a PlainChip instead, and chipColor is then not read.
    bool coloured;
    ItemColor chipColor;
    // Out of the 3 layers the crate starts with: 2 means the hit counted, 3 that it was ignored.
    // The test picks its expectations by this value.
    int layersLeft;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failures instead
// of the bytes of the struct.
void PrintTo(const ColourCase& c, std::ostream* os) {
    *os << c.name;
}

class CrateColour : public Obstacles, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(CrateColour, NeighbourOfItsColourOrOfNoneTakesALayer) {
    const ColourCase c = GetParam();
    Rule().MatchDate = 1;
    CrateBlock* crate = CrateAt({2, 2}, "$f:3", "$c:2");  // blue
    EXPECT_EQ(crate->Color(), ItemColor::Blue);
    // Having a colour does not make the crate part of a match; it just decides which destroyed
    // neighbours take a layer.
    EXPECT_FALSE(crate->ReadyForMatching());
    if (c.coloured) {
        Destroyed({1, 2}, c.reason, c.chipColor);
    } else {
        // A chip without colour counts against a crate of any colour, so this path is expected to
        // cost a layer for both reasons.
        Owner<PlainChip>(1, 2)->FabricateDestroying(c.reason);
    }
    EXPECT_EQ(crate->Layer(), c.layersLeft);
    if (c.layersLeft == 2) {
        EXPECT_EQ(State(crate->TransitionAnimator), "crate_2");
        // The effect is numbered by the layers left, 3 - 1 = 2, and is painted in the crate's blue
        // even when the destroyed chip had no colour.
        EXPECT_EQ(Breaks(), (std::vector<std::pair<std::string, ItemColor>>{{"BoxColorBreakEffect2", ItemColor::Blue}}));
        EXPECT_EQ(sounds, std::vector<std::string>{"CrateBlock_LayerDown"});
        EXPECT_EQ(crate->Animator->CurrentClip(), "LayerDown");
    } else {
        // An ignored neighbour must leave no trace at all: the full-layer state stays, and neither
        // an effect nor a sound is played.
        EXPECT_EQ(State(crate->TransitionAnimator), "crate_3");
        EXPECT_TRUE(Breaks().empty());
        EXPECT_TRUE(sounds.empty());
    }
}

// Crosses both hit reasons with a chip of the same colour, of another colour and of none. The last
// argument names each test after its case, so the names must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Crate, CrateColour,
    ::testing::Values(ColourCase{"MatchSameColour", HitReason::Matching, true, ItemColor::Blue, 2},
                      ColourCase{"MatchOtherColour", HitReason::Matching, true, ItemColor::Red, 3},
                      ColourCase{"MatchNoColour", HitReason::Matching, false, ItemColor::Unknown, 2},
                      ColourCase{"RiddleSameColour", HitReason::Riddle, true, ItemColor::Blue, 2},
                      ColourCase{"RiddleOtherColour", HitReason::Riddle, true, ItemColor::Green, 3},
                      ColourCase{"RiddleNoColour", HitReason::Riddle, false, ItemColor::Unknown, 2}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Obstacles, CrateTakesOneHitPerMatchAndBreaksWithItsLastLayer) {
    // The match date tells one match from the next: hits with a date the crate has already
    // answered cost nothing more.
    Rule().MatchDate = 1;
    CrateBlock* crate = CrateAt({2, 2}, "$f:2", "$c:0");
    Destroyed({1, 2}, HitReason::Matching, ItemColor::Red);
    Destroyed({3, 2}, HitReason::Matching, ItemColor::Red);  // the same match
    Destroyed({2, 3}, HitReason::Matching, ItemColor::Red);
    // Three neighbours went, but all with date 1, so the count falls from 2 to 1 and not below.
    EXPECT_EQ(crate->Layer(), 1);

    // A new date makes the crate open to a hit again, and this one takes the last layer.
    Rule().MatchDate = 2;
    Destroyed({2, 1}, HitReason::Matching, ItemColor::Red);
    EXPECT_TRUE(crate->IsDestroying());
    // Gives the destroying time to end; the crate is back in the pool after it.
    StepFixed(40);
    EXPECT_TRUE(crate->FreeInPool);
    EXPECT_EQ(Breaks(), (std::vector<std::pair<std::string, ItemColor>>{{"BoxColorBreakEffect0", ItemColor::Red},
                                                                        {"BoxColorBreakEffect1", ItemColor::Red}}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"CrateBlock_LayerDown", "CrateBlock_Destroying"}));
}

TEST_F(Obstacles, CrateShowsItsLayerAtOnceAndAgainWhenShownAgain) {
    CrateBlock* crate = CrateAt({2, 2}, "$f:3", "$c:1");
    EXPECT_EQ(State(crate->TransitionAnimator), "crate_3");
    // A normalized time of 1 or more means the state was entered at its end, so a freshly placed
    // crate does not play its way into the look.
    EXPECT_GE(crate->TransitionAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
    crate->gameObject()->SetActive(false);
    crate->gameObject()->SetActive(true);
    EXPECT_EQ(State(crate->TransitionAnimator), "crate_3");
    // Shown again, the same state starts from its beginning and is still running.
    EXPECT_LT(crate->TransitionAnimator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);

    // A layer lost while the slot is pressed lets go of the press first.
    SlotAt(2, 2)->OnPress();
    EXPECT_TRUE(crate->IsPressed());
    // Called directly instead of through a hit, so the release of the press can be put down to the
    // layer change itself.
    crate->OnChangeLayer(2);
    EXPECT_FALSE(crate->IsPressed());
    EXPECT_EQ(crate->GetSoundNames().back(), "StackChanged");
}

TEST_F(Obstacles, CrateBreaksWithoutEffectWhileTheBoardIsPrepared) {
    CrateBlock* crate = CrateAt({2, 2}, "$f:3", "$c:1");
    // Taken out of play after the crate is placed. The hit below must still lower the layer from 3
    // to 2, but stay without a break effect.
    Rule().Play(false);
    crate->Hit(HitReason::Explosion, false, false);
    EXPECT_EQ(crate->Layer(), 2);
    EXPECT_TRUE(Breaks().empty());
}

// The template's first-hit damage holds for every use of a pooled copy, not only the first.
class CrateDamage : public Obstacles {
protected:
    // The template comes from the pool, so the base is set up first. The old damage is kept
    // because the template is shared by the copies made from it.
    void SetUp() override {
        Obstacles::SetUp();
        crateTemplate = pool->GetPrefab<CrateBlock>(game::samples::CrateName);
        saved = crateTemplate->_damage;
        crateTemplate->_damage = 2;
    }
    // Puts the template's damage back before the base scene is taken down.
    void TearDown() override {
        crateTemplate->_damage = saved;
        Obstacles::TearDown();
    }
    CrateBlock* crateTemplate = nullptr;
    int32_t saved = 0;
};

// With a damage of 2 the first hit takes 3 layers to 1 and uses the damage up, leaving 0. The
// second hit then takes the usual single layer and destroys the crate.
TEST_F(CrateDamage, FirstHitTakesTwoLayersLaterHitsOneInEveryUse) {
    CrateBlock* crate = CrateAt({2, 2}, "$f:3", "$c:0");
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
        EXPECT_EQ(crate->Layer(), 1);
        EXPECT_EQ(crate->_damage, 0);
        SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
        EXPECT_TRUE(crate->IsDestroying());
        StepFixed(40);
        ASSERT_TRUE(crate->FreeInPool);
        CrateBlock* again = CrateAt({2, 2}, "$f:3", "$c:0");
        // The pool must hand out the very same copy, or the check of its damage would say nothing
        // about reuse. The next round also goes on with this pointer.
        ASSERT_EQ(again, crate);
        EXPECT_EQ(again->_damage, 2);
    }
}

// Layers are held to 1 to 3: 7 becomes 3, while 0, -1 and unreadable text become 1. A colour that
// cannot be read becomes Unknown. Missing values take the same defaults but log nothing.
TEST_F(Obstacles, CrateLevelDataOutOfRangeIsClampedAndLogged) {
    struct Case {
        const char* layer;
        const char* color;
        int layers;
        ItemColor expected;
        int errors;
    } cases[] = {
        {"$f:2", "$c:3", 2, ItemColor::Yellow, 0}, {"", nullptr, 1, ItemColor::Unknown, 0},
        {"$f:7", "$c:0", 3, ItemColor::Red, 1},    {"$f:0", "$c:0", 1, ItemColor::Red, 1},
        {"$f:-1", "$c:0", 1, ItemColor::Red, 1},   {"$f:many", "$c:0", 1, ItemColor::Red, 1},
        {"$f:2", "$c:42", 2, ItemColor::Unknown, 1}, {"$f:2", "blue", 2, ItemColor::Unknown, 1},
        {"$f:2", "$c:x", 2, ItemColor::Unknown, 1},
    };
    int cell = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.layer) + " / " + (c.color ? c.color : "no colour"));
        // Made anew for each case, so the error count covers a single placement.
        platform::LogCapture log;
        // Fills the board in rows of five, so no crate lands on an earlier one: the eighth case,
        // cell 7, goes to {2, 1}.
        CrateBlock* crate = CrateAt({cell % 5, cell / 5}, c.layer, c.color);
        ++cell;
        EXPECT_EQ(crate->Layer(), c.layers);
        EXPECT_EQ(crate->Color(), c.expected);
        EXPECT_EQ(State(crate->TransitionAnimator), "crate_" + std::to_string(c.layers));
        ASSERT_EQ(log.Count(platform::LogType::Error), c.errors) << log.Dump();
        if (c.errors) {
            EXPECT_TRUE(log.Contains(platform::LogType::Error, "Crate at (")) << log.Dump();
        }
    }
}

// ---- chains ----

TEST_F(Obstacles, ChainsTakeTheColourOfTheChipUnderThem) {
    struct Case {
        const char* name;
        int chip;  // 0 none, 1 coloured, 2 uncoloured
        ItemColor expected;
    } cases[] = {{"coloured chip", 1, ItemColor::Green}, {"uncoloured chip", 2, ItemColor::Unknown},
                 {"empty slot", 0, ItemColor::Unknown}};
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.chip == 1) ChipAt(x, 0)->color = ItemColor::Green;
        if (c.chip == 2) Owner<PlainChip>(x, 0);
        Chains* chains = ChainsAt({x, 0}, "$f:2", false);
        // Leaves a free column between the cases, which stand at x 0, 2 and 4.
        x += 2;
        EXPECT_EQ(chains->Color(), c.expected);
        // Setting a colour from outside changes nothing, whether the chains found a colour or not.
        chains->set_Color(ItemColor::Red);
        EXPECT_EQ(chains->Color(), c.expected);
    }
}

// Chains have 1 or 2 layers; 3 is cut to 2 and 0 raised to 1, with one error each.
TEST_F(Obstacles, ChainsLoseTheirTwoLayersWithTheirBreakAndParticles) {
    struct Case {
        const char* layer;
        int layers;
        const char* state;
        int errors;
    } cases[] = {{"$f:2", 2, "chains_idle_2", 0}, {"$f:1", 1, "chains_idle_1", 0}, {"$f:3", 2, "chains_idle_2", 1},
                 {"$f:0", 1, "chains_idle_1", 1}};
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        platform::LogCapture log;
        Chains* chains = ChainsAt({x, 4}, c.layer);
        x += 1;
        EXPECT_EQ(chains->Layer(), c.layers);
        EXPECT_EQ(State(chains->TransitionAnimator), c.state);
        EXPECT_EQ(log.Count(platform::LogType::Error), c.errors) << log.Dump();
    }

    Chains* chains = ChainsAt({2, 2}, "$f:2");
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    EXPECT_EQ(chains->Layer(), 1);
    EXPECT_EQ(chains->CurrentState(), 0);
    EXPECT_EQ(State(chains->TransitionAnimator), "chains_break_1");
    // The particle effects are indexed by the layers left: going from 2 to 1 starts effects[1],
    // and the last layer starts effects[0].
    EXPECT_TRUE(chains->effects[1]->IsStarted());
    EXPECT_FALSE(chains->effects[0]->IsStarted());
    EXPECT_EQ(sounds, std::vector<std::string>{"Chains_LayerDown"});

    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    EXPECT_TRUE(chains->IsDestroying());
    StepFixed(10);
    EXPECT_TRUE(chains->FreeInPool);
    // The chains are back in the pool by now but not deleted, so their effect can still be read.
    EXPECT_TRUE(chains->effects[0]->IsStarted());
    EXPECT_EQ(sounds.back(), "Chains_Destroying");
    // The chip stays where the chains held it.
    EXPECT_NE(SlotAt(2, 2)->Chip(), nullptr);
    EXPECT_EQ(SlotAt(2, 2)->Block(), nullptr);
}

TEST_F(Obstacles, ChainsSkipAShakeWhileALayerChangePlays) {
    Chains* chains = ChainsAt({2, 2}, "$f:2");
    // Placement itself keeps the chains busy; 2.1 s outlasts it, so the next busy spell comes from
    // the hit.
    StepSeconds(2.1f);
    EXPECT_FALSE(chains->IsAnimating());
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    EXPECT_TRUE(chains->IsAnimating());
    sounds.clear();

    // One second into the layer change, both ways to cause a shake, a destroyed neighbour and a
    // press, have to pass without a sound and without replacing the break state.
    StepSeconds(1.0f);
    Destroyed({1, 2}, HitReason::Matching);
    game::Project::OnSlotPress().Invoke(SlotAt(2, 2));
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(State(chains->TransitionAnimator), "chains_break_1");

    // Now 2.1 s after the hit, the layer change is over and a shake is possible again.
    StepSeconds(1.1f);
    EXPECT_FALSE(chains->IsAnimating());
    Destroyed({3, 3}, HitReason::Explosion);  // a diagonal neighbour
    EXPECT_EQ(sounds, std::vector<std::string>{"Chains_Press"});
    EXPECT_EQ(State(chains->TransitionAnimator), "chains_shake_0");
    EXPECT_TRUE(chains->IsAnimating());

    // A shake keeps them busy for a second; then a press of their slot shakes them.
    StepSeconds(0.5f);
    game::Project::OnSlotPress().Invoke(SlotAt(2, 2));
    EXPECT_EQ(sounds.size(), 1u);
    // In all 1.1 s since the shake began, just past the second it lasts.
    StepSeconds(0.6f);
    game::Project::OnSlotPress().Invoke(SlotAt(1, 2));  // another slot
    Destroyed({4, 2}, HitReason::Matching);            // not a neighbour
    EXPECT_EQ(sounds.size(), 1u);
    game::Project::OnSlotPress().Invoke(SlotAt(2, 2));
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(Obstacles, ChainsUnderACoverNeitherBlinkNorShake) {
    for (bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "covered" : "open");
        const Vector2Int at{covered ? 3 : 1, 2};
        ChipAt(at.x, at.y);
        // Built by hand instead of with ChainsAt, because the blink interval and the state
        // listener must be in place before the level data is applied.
        auto* chains = Make<Chains>(game::samples::ChainsName, "chains");
        chains->Setup(SlotAt(at.x, at.y), {1, 1});
        // A blink falls due while the placement still plays, and again after it.
        chains->_randomBlinkInterval = {1.5f, 1.5f};
        std::vector<std::string> entered;
        // Kept in a variable so that the same delegate can be taken off again below. It refers to
        // the local list, which ends with this round of the loop.
        platform::Delegate<void(std::string_view)> record = [&](std::string_view s) { entered.emplace_back(s); };
        chains->TransitionAnimator->StateEntered() += record;
        game::SlotContent info = Info(game::samples::ChainsName, game::SlotContent::Type::Block, "$f:2");
        chains->ApplyContentSettings(SlotAt(at.x, at.y), &info);
        EXPECT_EQ(State(chains->TransitionAnimator), "chains_idle_2");
        entered.clear();
        if (covered) CoverAt(at.x, at.y);
        sounds.clear();

        // The blink due at 1.5 s falls into the placement animation and is skipped, even for the
        // open chains.
        StepSeconds(1.6f);
        EXPECT_TRUE(entered.empty());
        // At 3.1 s the second blink, due at 3.0 s, has passed. The open chains play it; the
        // covered ones stay still.
        StepSeconds(1.5f);
        EXPECT_EQ(entered, covered ? std::vector<std::string>{} : std::vector<std::string>{"chains_blink_1"});

        chains->TryShake();
        // Called for its update alone, which lets the shake state be entered and recorded.
        State(chains->TransitionAnimator);
        if (covered) {
            EXPECT_TRUE(entered.empty());
            EXPECT_TRUE(sounds.empty());
            EXPECT_FALSE(chains->IsAnimating());
        } else {
            EXPECT_EQ(entered.back(), "chains_shake_1");
            EXPECT_EQ(sounds, std::vector<std::string>{"Chains_Press"});
        }
        // A skipped blink does not end the series: the next one is waiting under a cover as well.
        EXPECT_TRUE(chains->IsBlinkPending());
        chains->TransitionAnimator->StateEntered() -= record;
    }
}

TEST_F(Obstacles, KilledChainsStopListeningAndBlinking) {
    // Other listeners may already be there, so the test compares with this count instead of with
    // zero.
    const int before = game::Project::OnSlotPress().Count();
    Chains* chains = ChainsAt({2, 2}, "$f:2");
    EXPECT_EQ(game::Project::OnSlotPress().Count(), before + 1);
    chains->Kill();
    EXPECT_EQ(game::Project::OnSlotPress().Count(), before);
    EXPECT_FALSE(chains->IsBlinkPending());
    EXPECT_EQ(chains->CurrentState(), 0);
}

}  // namespace

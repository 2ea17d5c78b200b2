// Generation limiters: counting through the hub, forcing and preventing spawns, and the
// one-repeat rule of forced cells.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/contents/AChip.h"
#include "board/contents/Capabilities.h"
#include "board/engine/Project.h"
#include "board/generation/GenerationLimiter.h"
#include "platform/scene/GameObject.h"
#include "tests/board/BoardFixtures.h"

namespace {

using game::GenerationLimiter;
using game::ItemColor;
using game::Project;
using platform::GameObject;

// A chip whose colour and painted flag are plain stored values. Its setters raise no event, so a
// limiter hears of a change only when the test announces it.
class PaintedChip : public game::AChip, public game::IColored {
public:
    ItemColor color = ItemColor::Red;
    bool painted = false;
    ItemColor Color() const override { return color; }
    void set_Color(ItemColor value) override { color = value; }
    bool WasPainted() const override { return painted; }
    void set_WasPainted(bool value) override { painted = value; }
};
// Derives from PaintedChip and is coloured like it, yet is a kind of its own. It shows that a
// limiter made for PaintedChip does not count derived types.
class OtherChip : public PaintedChip {};
class PlainChip : public game::AChip {};

class LimiterTest : public board_test::WithRuntime {
protected:
    template <class T>
    T* Make(ItemColor color = ItemColor::Red) {
        T* chip = GameObject::Create("chip")->AddComponent<T>().Get();
        // PlainChip has no colour member, so the assignment must be compiled only for painted
        // kinds; for others the argument is ignored. No event is raised, so a chip made here is
        // not counted yet.
        if constexpr (std::is_base_of_v<PaintedChip, T>) chip->color = color;
        return chip;
    }
    // A newly made chip is painted once, which counts it.
    void Paint(PaintedChip* chip, ItemColor color) {
        // The old colour and flag are saved before being overwritten, because the event carries
        // the previous state. A first paint reports false, so only the new colour's count rises; a
        // later one reports true, so the old colour's count also drops.
        const ItemColor before = chip->color;
        const bool was = chip->painted;
        chip->color = color;
        chip->painted = true;
        Project::Repainted().Invoke(chip, before, was);
    }
};

TEST_F(LimiterTest, ForcesBelowTheMinimumAndPreventsAtTheMaximum) {
    struct Case {
        int minOnField, maxOnField, chips;
        bool force, prevent;
    };
    // The columns are minimum, maximum and chips on the field. A bound of 0 switches that check
    // off, so nine chips under 0 and 0 trigger neither flag. One chip under a minimum of 2 forces,
    // and three at a maximum of 3 prevent.
    const std::vector<Case> cases = {
        {2, 0, 1, true, false}, {2, 0, 2, false, false}, {0, 3, 3, false, true},
        {0, 3, 2, false, false}, {0, 0, 9, false, false}, {1, 1, 0, true, false},
    };
    auto* chipTemplate = Make<PaintedChip>();
    for (const auto& c : cases) {
        // A new limiter is made for every case and counts only what it hears while it lives, so
        // chips painted for earlier cases do not add to it.
        GenerationLimiter limiter(chipTemplate, ItemColor::Blue, c.minOnField, c.maxOnField);
        for (int i = 0; i < c.chips; ++i) Paint(Make<PaintedChip>(), ItemColor::Blue);
        // Other colours and other chip kinds do not count.
        Paint(Make<PaintedChip>(), ItemColor::Green);
        Paint(Make<OtherChip>(), ItemColor::Blue);
        EXPECT_EQ(limiter.CurrentValue(), c.chips);
        EXPECT_EQ(limiter.NeedForceSpawn, c.force) << c.minOnField << "/" << c.maxOnField << "/" << c.chips;
        EXPECT_EQ(limiter.NeedPreventSpawn, c.prevent) << c.minOnField << "/" << c.maxOnField << "/" << c.chips;
    }
}

TEST_F(LimiterTest, RepaintMovesTheCountAndRemovalLowersIt) {
    auto* chipTemplate = Make<PaintedChip>();
    GenerationLimiter red(chipTemplate, ItemColor::Red, 1, 0);
    GenerationLimiter blue(chipTemplate, ItemColor::Blue, 1, 0);
    auto* chip = Make<PaintedChip>();
    Paint(chip, ItemColor::Red);
    EXPECT_EQ(red.CurrentValue(), 1);
    EXPECT_FALSE(red.NeedForceSpawn);
    Paint(chip, ItemColor::Blue);
    EXPECT_EQ(red.CurrentValue(), 0);
    EXPECT_TRUE(red.NeedForceSpawn);
    EXPECT_EQ(blue.CurrentValue(), 1);
    // The chip is blue by now, so only the blue count falls. Red already gave it up at the repaint
    // and must stay at 0, not drop to -1.
    Project::ContentRemoved().Invoke(chip);
    EXPECT_EQ(blue.CurrentValue(), 0);
    EXPECT_EQ(red.CurrentValue(), 0);
}

TEST_F(LimiterTest, UncolouredChipsRegisterByKindAndCountAsRed) {
    auto* plainTemplate = Make<PlainChip>();
    GenerationLimiter limiter(plainTemplate, ItemColor::Red, 0, 2);
    // The kind is checked first: a painted chip is refused and leaves the count alone, so the two
    // plain chips that follow bring it exactly to the maximum of 2.
    EXPECT_FALSE(limiter.TryRegisterUncoloredContent(Make<PaintedChip>()));
    auto* plain = Make<PlainChip>();
    EXPECT_TRUE(limiter.TryRegisterUncoloredContent(plain));
    EXPECT_TRUE(limiter.TryRegisterUncoloredContent(Make<PlainChip>()));
    EXPECT_TRUE(limiter.NeedPreventSpawn);
    EXPECT_TRUE(limiter.IsSameColor(plain));
    GenerationLimiter blue(plainTemplate, ItemColor::Blue, 0, 2);
    EXPECT_FALSE(blue.IsSameColor(plain));
    Project::ContentRemoved().Invoke(plain);
    EXPECT_EQ(limiter.CurrentValue(), 1);
}

TEST_F(LimiterTest, ForcedCellsGetOneRepeatUntilAllChipsFall) {
    GenerationLimiter limiter(Make<PaintedChip>(), ItemColor::Red, 1, 0);
    // Each successful call is remembered for its cell: the first forces, the second is the one
    // repeat, the third is refused. The all-chips-fall event clears that memory.
    EXPECT_TRUE(limiter.TryForce({3, 8}));
    EXPECT_TRUE(limiter.TryForce({3, 8}));
    EXPECT_FALSE(limiter.TryForce({3, 8}));
    Project::OnAllChipsFall().Invoke();
    EXPECT_TRUE(limiter.TryForce({3, 8}));
}

TEST_F(LimiterTest, NoForcingBesideALineOfForcedCells) {
    GenerationLimiter limiter(Make<PaintedChip>(), ItemColor::Red, 1, 0);
    ASSERT_TRUE(limiter.TryForce({2, 8}));
    // One forced neighbour is allowed.
    ASSERT_TRUE(limiter.TryForce({3, 8}));
    // The count runs on past the adjacent cell: (3, 8) and (2, 8) are both forced, which gives 2
    // and a refusal. A refused cell is not recorded, so (5, 8) then has no forced neighbour and is
    // accepted, raising the count for (4, 8) to 3.
    EXPECT_EQ(limiter.GetForcedNeigboursCount({4, 8}), 2);
    EXPECT_FALSE(limiter.TryForce({4, 8}));
    EXPECT_TRUE(limiter.TryForce({5, 8}));
    // Left and right both forced.
    EXPECT_EQ(limiter.GetForcedNeigboursCount({4, 8}), 3);
    EXPECT_FALSE(limiter.TryForce({4, 8}));
}

TEST_F(LimiterTest, ADestroyedLimiterLeavesTheHub) {
    const int before = Project::Repainted().Count();
    {
        // The inner block ends the limiter's life before the final checks. Its destructor must
        // leave all three events, or the hub would go on calling an object that no longer exists.
        GenerationLimiter limiter(Make<PaintedChip>(), ItemColor::Red, 1, 0);
        EXPECT_EQ(Project::Repainted().Count(), before + 1);
    }
    EXPECT_EQ(Project::Repainted().Count(), before);
    EXPECT_EQ(Project::ContentRemoved().Count(), 0);
    EXPECT_EQ(Project::OnAllChipsFall().Count(), 0);
}

}  // namespace

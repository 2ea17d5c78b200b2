// Glass under the chips of a playing board: which destroyed chips take its layers, its pictures,
// particles and sounds, and its level data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/contents/StoneChip.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/Glass.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/goals/EscapeChip.h"
#include "platform/log/Log.h"
#include "tests/features/ObstacleFixture.h"

namespace {

using game::Glass;
using obstacles_test::HitReason;
using obstacles_test::Vector2Int;

class GlassScene : public obstacles_test::ObstacleScene {
protected:
    // The layer text goes in raw, as level data holds it, so a test can also pass text that is not
    // a number, such as "$f:glass".
    static game::SlotContent GlassInfo(const std::string& layer) {
        return Info(game::samples::GlassName, game::SlotContent::Type::Modifier, layer);
    }
    Glass* GlassAt(Vector2Int at, const std::string& layer) {
        return Place<Glass>(game::samples::GlassName, "glass", at, GlassInfo(layer));
    }
    // Gives one flag per entry of Effects, in that order, so a test can tell which effect started
    // and not just how many. An empty entry reads as false.
    std::vector<bool> Played(Glass* glass) {
        std::vector<bool> played;
        for (const auto& effect : glass->Effects) played.push_back(effect && effect->IsStarted());
        return played;
    }
};

TEST_F(GlassScene, ChipsDestroyedOnItTakeALayerExceptTheSparedOnes) {
    struct Case {
        const char* name;
        int kind;  // 0 plain chip, 1 stone chip, 2 escape chip
        HitReason reason;
        bool hit;
    } cases[] = {
        {"matched chip", 0, HitReason::Matching, true},
        {"exploded chip", 0, HitReason::Explosion, true},
        {"stone chip", 1, HitReason::Matching, false},
        {"escape chip", 2, HitReason::Explosion, false},
        {"chip replaced by new content", 0, HitReason::NewContentArrival, false},
    };
    // Each case gets its own column in row 1, because the glass of earlier cases stays on the
    // board and must not share a slot with the next one.
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Glass* glass = GlassAt({x, 1}, "$f:2");
        game::ASlotContent* chip = nullptr;
        if (c.kind == 0) chip = ChipAt(x, 1);
        if (c.kind == 1) chip = Owner<game::StoneChip>(x, 1);
        if (c.kind == 2) chip = Owner<game::EscapeChip>(x, 1);
        ++x;
        chip->FabricateDestroying(c.reason);
        // The picture index is the layer count minus one: a hit takes the glass from 2 layers and
        // picture 1 to 1 layer and picture 0, while a spared chip leaves 2 and 1.
        EXPECT_EQ(glass->Layer(), c.hit ? 1 : 2);
        EXPECT_EQ(glass->ShownState(), c.hit ? 0 : 1);
    }
    // A chip destroyed next to the glass is not on it.
    Glass* glass = GlassAt({2, 3}, "$f:2");
    Destroyed({1, 3}, HitReason::Matching);
    EXPECT_EQ(glass->Layer(), 2);
}

TEST_F(GlassScene, TwoLayersGoWithTheirParticles) {
    Glass* glass = GlassAt({2, 2}, "$f:2");
    EXPECT_EQ(glass->ShownState(), 1);
    EXPECT_EQ(Played(glass), (std::vector<bool>{false, false}));
    auto* chip = ChipAt(2, 2);

    chip->FabricateDestroying(HitReason::Matching);
    EXPECT_EQ(glass->Layer(), 1);
    EXPECT_EQ(glass->ShownState(), 0);
    // The effect that starts has the index of the layers left: going from 2 to 1 starts
    // Effects[1], and breaking the last layer starts Effects[0] below.
    EXPECT_EQ(Played(glass), (std::vector<bool>{false, true}));
    EXPECT_EQ(sounds, std::vector<std::string>{"Glass_LayerDown"});
    EXPECT_EQ(glass->Animator->CurrentClip(), "LayerDown");

    // The same chip object is destroyed a second time, since the glass counts each call and not
    // each distinct chip.
    chip->FabricateDestroying(HitReason::Matching);
    EXPECT_TRUE(glass->IsDestroying());
    // IsDestroying is set at once, but the last effect, sound and clip are looked for only after
    // 10 fixed steps. The glass must be back in the pool and off the slot's modifiers 40 steps
    // later.
    StepFixed(10);
    EXPECT_EQ(Played(glass), (std::vector<bool>{true, true}));
    EXPECT_EQ(sounds.back(), "Glass_Destroying");
    EXPECT_EQ(glass->Animator->CurrentClip(), "Destroying");
    StepFixed(40);
    EXPECT_TRUE(glass->FreeInPool);
    EXPECT_TRUE(SlotAt(2, 2)->Modifiers.empty());
}

TEST_F(GlassScene, DirectHitsReachItUnlessTheReasonIsIgnored) {
    Glass* glass = GlassAt({2, 2}, "$f:2");
    // Replaces the whole list, so NearMatch is ignored and Explosion still takes a layer.
    glass->IgnoredHitReasons = {HitReason::NearMatch};
    SlotAt(2, 2)->HitAndScore(HitReason::NearMatch, false);
    EXPECT_EQ(glass->Layer(), 2);
    SlotAt(2, 2)->HitAndScore(HitReason::Explosion, false);
    EXPECT_EQ(glass->Layer(), 1);
}

TEST_F(GlassScene, LevelDataOutOfRangeIsClampedAndLogged) {
    struct Case {
        const char* layer;
        int layers;
        // The count is held to 1..2. "$f:3" becomes 2 and "$f:0" becomes 1, each with one error,
        // and text without a number also ends at 1.
        int errors;
    } cases[] = {{"$f:1", 1, 0}, {"$f:2", 2, 0}, {"$f:3", 2, 1}, {"$f:0", 1, 1}, {"$f:glass", 1, 1}};
    int x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // Opened anew for each case, so the error count covers this glass alone.
        platform::LogCapture log;
        Glass* glass = GlassAt({x++, 0}, c.layer);
        EXPECT_EQ(glass->Layer(), c.layers);
        EXPECT_EQ(glass->ShownState(), c.layers - 1);
        ASSERT_EQ(log.Count(platform::LogType::Error), c.errors) << log.Dump();
        if (c.errors) {
            EXPECT_TRUE(log.Contains(platform::LogType::Error, "Glass at (")) << log.Dump();
        }
    }

    // A template without pictures: logged, nothing shown, and the first chip destroyed on it breaks it.
    platform::LogCapture log;
    Glass* bare = Owner<Glass>(4, 4);
    game::SlotContent info = GlassInfo("$f:2");
    // The settings are applied by hand to a glass with no pictures. The data asks for 2 layers,
    // yet the glass keeps 1 and shows state -1, which means no picture, where a pictured glass of
    // one layer would show 0.
    bare->ApplyContentSettings(SlotAt(4, 4), &info);
    EXPECT_EQ(log.Count(platform::LogType::Error), 1) << log.Dump();
    EXPECT_EQ(bare->Layer(), 1);
    EXPECT_EQ(bare->ShownState(), -1);
    ChipAt(4, 4)->FabricateDestroying(HitReason::Matching);
    EXPECT_TRUE(bare->IsDestroying());
}

}  // namespace

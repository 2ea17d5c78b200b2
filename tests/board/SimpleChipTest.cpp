// The plain chip: its destroy timeline in fixed steps, its colour from the level data, what a
// pooled copy brings back, and the pool's choice of it as the board's chip.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/SimpleChip.h"
#include "board/contents/ItemColorController.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::HitReason;
using game::ItemColor;
using game::SimpleChip;

// Fixed steps of a wait of this many seconds at 60 frames a second and 0.02 s steps.
int Steps(float seconds) {
    return static_cast<int>(seconds / 0.02f * 60.0f / (1.0f / 0.02f));
}

class SimpleChipTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        MakeGrid(3, 2);
        StartSession(true);
        game::Project::SoundCall() += recordSound;
        game::Project::OnSlotContentPrepareToDestroy() += recordPrepare;
    }
    void TearDown() override {
        game::Project::SoundCall() -= recordSound;
        game::Project::OnSlotContentPrepareToDestroy() -= recordPrepare;
        BoardScene::TearDown();
    }

    SimpleChip* PlainAt(int x, int y) {
        auto* chip = Make<SimpleChip>(game::samples::SimpleChipName, "plain");
        chip->Setup(SlotAt(x, y), {1, 1});
        return chip;
    }
    // The design's entry of a chip, with the colour text when there is one.
    static game::SlotContent Entry(std::optional<std::string> colorText) {
        game::SlotContent info(std::string(game::samples::SimpleChipName), game::SlotContent::Type::Chip);
        if (colorText) info.Item("color")->Text = *colorText;
        return info;
    }

    std::vector<std::string> sounds;
    std::vector<game::ASlotContent*> announced;
    platform::Delegate<void(const std::string&)> recordSound = [this](const std::string& id) {
        sounds.push_back(id);
    };
    platform::Delegate<void(game::ASlotContent*)> recordPrepare = [this](game::ASlotContent* content) {
        announced.push_back(content);
    };
};

// Step by step: the animation starts, the announcement follows after the spawn delay while the
// chip is still seen, the chip vanishes with its sound as the destruction stage starts, and it
// is back in the pool DestroyDuration later.
TEST_F(SimpleChipTest, DestroyTimelineInFixedSteps) {
    struct Case {
        float spawnDelay;
        int announcedAfter;
    } cases[] = {{0.15f, 9}, {0.3f, 18}, {0.0f, 0}};
    EXPECT_EQ(pool->GetPrefab<SimpleChip>(game::samples::SimpleChipName)->_destroyEffectSpawnDelay, 0.15f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spawnDelay);
        SimpleChip* chip = PlainAt(1, 0);
        // A pooled copy's animator still names the clip of its last death.
        chip->NativeAnimator->ForceState("Idle");
        chip->_destroyEffectSpawnDelay = c.spawnDelay;
        announced.clear();
        sounds.clear();
        chip->Hit(HitReason::Matching, false, false);
        ASSERT_TRUE(chip->IsDestroying());

        std::optional<int> animated, announcedAt, vanished, gone;
        for (int step = 0; step < 60 && !gone; ++step) {
            if (!animated && chip->NativeAnimator->CurrentClip() == "Destroying") animated = step;
            if (!announcedAt && !announced.empty()) {
                announcedAt = step;
                EXPECT_EQ(chip->transform()->localScale(), platform::Vector3::one());
                EXPECT_TRUE(sounds.empty());
            }
            if (!vanished && chip->transform()->localScale() == platform::Vector3::zero()) {
                vanished = step;
                EXPECT_EQ(sounds, std::vector<std::string>{"SimpleChip_destroying"});
            }
            if (chip->FreeInPool) gone = step;
            StepFixed(1);
        }
        ASSERT_TRUE(animated && announcedAt && vanished && gone);
        EXPECT_EQ(*announcedAt - *animated, c.announcedAfter);
        EXPECT_EQ(c.announcedAfter, Steps(c.spawnDelay));
        // The core's own effect stage waits 0.05 s after the announcement.
        EXPECT_EQ(*vanished - *announcedAt, Steps(0.05f));
        EXPECT_EQ(*gone - *vanished, Steps(SimpleChip::DestroyDuration));
        EXPECT_EQ(announced, std::vector<game::ASlotContent*>{chip});
        EXPECT_EQ(chip->Slot(), nullptr);
    }
}

TEST_F(SimpleChipTest, ColourFromTheLevelData) {
    struct Case {
        const char* name;
        std::optional<std::string> text;
        ItemColor color;
        int errors;
    } cases[] = {
        {"blue", "$c:2", ItemColor::Blue, 0},
        {"no colour given", std::nullopt, ItemColor::Unknown, 0},
        {"empty text", "", ItemColor::Unknown, 0},
        {"not a colour text", "$f:2", ItemColor::Unknown, 1},
        {"a number of no colour", "$c:9", ItemColor::Unknown, 1},
        {"a negative number", "$c:-1", ItemColor::Unknown, 1},
        {"no number", "$c:red", ItemColor::Unknown, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SimpleChip* chip = PlainAt(1, 1);
        game::SlotContent info = Entry(c.text);
        std::vector<ItemColor> repaints;
        platform::Delegate<void(game::ASlotContent*, ItemColor, bool)> onRepaint =
            [&](game::ASlotContent* content, ItemColor, bool) {
                if (content == chip) repaints.push_back(chip->Color());
            };
        game::Project::Repainted() += onRepaint;
        platform::LogCapture log;
        chip->ApplyContentSettings(SlotAt(1, 1), &info);
        game::Project::Repainted() -= onRepaint;

        EXPECT_EQ(chip->Color(), c.color);
        EXPECT_TRUE(chip->WasPainted());
        EXPECT_EQ(repaints, std::vector<ItemColor>{c.color});
        const auto controller = chip->GetComponentInChildren<game::ItemColorController>(true);
        ASSERT_TRUE(controller && controller->Sprite());
        EXPECT_EQ(controller->Sprite()->name, c.color == ItemColor::Unknown
                                                  ? std::string("simple_chip")
                                                  : platform::Format("simple_chip_{0}", c.color));
        EXPECT_EQ(log.Count(platform::LogType::Error), c.errors) << log.Dump();
        if (c.errors) {
            EXPECT_TRUE(log.Contains(platform::LogType::Error, "(1, 1)")) << log.Dump();
        }
        EXPECT_FALSE(info.HasParameter("color") && !c.text);  // a missing colour is not added
        chip->Kill();
    }
}

// A chip killed mid-fade comes back opaque and shown, and as a new chip: its first paint is not
// taken for a repaint of the colour it had before.
TEST_F(SimpleChipTest, APooledCopyComesBackVisibleAndUnpainted) {
    SimpleChip* chip = PlainAt(0, 0);
    ASSERT_TRUE(chip->_mainRend);
    EXPECT_EQ(chip->GetMainRenderer(), chip->_mainRend);
    game::SlotContent red = Entry("$c:0");
    chip->ApplyContentSettings(SlotAt(0, 0), &red);
    chip->set_IsSelectedAsSmartTarget(true);
    chip->_mainRend->color = platform::Color(0.2f, 0.5f, 0.5f, 0.3f);
    chip->_mainRend->set_enabled(false);
    chip->Kill();
    EXPECT_EQ(chip->_mainRend->color, platform::Color::white());
    EXPECT_TRUE(chip->_mainRend->enabled());

    SimpleChip* again = Make<SimpleChip>(game::samples::SimpleChipName, "again");
    ASSERT_EQ(again, chip);
    EXPECT_FALSE(again->WasPainted());
    EXPECT_FALSE(again->IsSelectedAsSmartTarget());
}

TEST_F(SimpleChipTest, LandingSoundsAndAnyNewSlotTakesIt) {
    SimpleChip* chip = PlainAt(2, 0);
    sounds.clear();
    chip->Landed();
    EXPECT_EQ(sounds, std::vector<std::string>{"SimpleChip_landing"});
    EXPECT_EQ(chip->State(), game::ASlotContent::ContentState::Static);
    game::LevelDesign design;
    game::SlotSettings settings({2, 0});
    EXPECT_TRUE(chip->CanBeSetInNewSlot(design, settings));
}

// The designs' "SimpleChip" is the real plain chip and the board's first chip; the simple test
// chip keeps a name of its own and counts as a special for the end-of-level bonus.
TEST_F(SimpleChipTest, ThePoolsPlainChipIsTheRealOne) {
    EXPECT_NE(pool->GetPrefab<SimpleChip>(game::samples::SimpleChipName), nullptr);
    EXPECT_NE(pool->GetPrefab<slots_test::SampleChip>(game::samples::ChipName), nullptr);
    EXPECT_NE(game::samples::ChipName, game::samples::SimpleChipName);
    EXPECT_NE(dynamic_cast<SimpleChip*>(pool->GetPrefabList<game::AChip>().front()), nullptr);

    PlainAt(0, 0);
    ChipAt(1, 0);
    EXPECT_EQ(Manager().CountBonus(), 1);
}

}  // namespace

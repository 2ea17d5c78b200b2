// Teleports on small fields built from designs: when a teleport refuses a chip, one chip at a
// time with a pause between, what travels with the chip, portals turned to the fall directions,
// bad exit coordinates, and chips falling through under gravity.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "content/board/SampleObstacles.h"
#include "content/board/SampleTeleport.h"
#include "content/board/SampleWalls.h"
#include "features/topology/Teleport.h"
#include "testkit/GravitationData.h"
#include "features/topology/Walls.h"
#include "match3/Falling.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/board/chips/ChipsFixture.h"
#include "tests/board/slots/SlotsFixture.h"
#include "tests/match3/rules/GravityScene.h"

namespace {

using game::AChip;
using game::LockReason;
using game::Side;
using game::Slot;
using game::Teleport;
using platform::GameObject;
using platform::Handle;
using platform::Vector2Int;

// A field drawn as text, top row first: 'c' a chip, '.' an empty cell, 'T' a chip on a teleport
// entrance, 't' an empty teleport entrance, ' ' no cell.
using Layout = std::vector<std::string>;

class TeleportField : public match3_test::GravityScene {
protected:
    // The one place the tests give slots their fall directions.
    void SetFallDirections(const gravitation_test::Directions& directions) {
        extensions.push_back(gravitation_test::Data(directions));
    }

    // Every teleport entrance gets the "target" text of the list, in reading order.
    void Build(const Layout& rows, const std::vector<std::string>& targets, const std::vector<Vector2Int>& walls = {}) {
        const int height = static_cast<int>(rows.size());
        size_t next = 0;
        for (int row = 0; row < height; ++row)
            for (int x = 0; x < static_cast<int>(rows[static_cast<size_t>(row)].size()); ++x) {
                const char c = rows[static_cast<size_t>(row)][static_cast<size_t>(x)];
                if (c == ' ') continue;
                auto settings = platform::MakeRef<game::SlotSettings>(Vector2Int{x, height - 1 - row});
                if (c == 'c' || c == 'T')
                    settings->Content.push_back(platform::MakeRef<game::SlotContent>(
                        std::string(game::samples::SimpleChipName), game::SlotContent::Type::Chip));
                if (c == 'T' || c == 't') {
                    auto teleport = platform::MakeRef<game::SlotContent>(std::string(game::samples::TeleportName),
                                                                         game::SlotContent::Type::Modifier);
                    if (next < targets.size()) teleport->Item(Teleport::ExitKey)->Text = targets[next++];
                    settings->Content.push_back(teleport);
                }
                design->slots.push_back(settings);
            }
        if (!walls.empty()) {
            // Horizontal segments on the top edges of the listed coordinates.
            auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::samples::WallsName));
            for (Vector2Int at : walls) info->Item(at, true)->Item(game::Walls::HorizontalKey)->set_Int(1);
            extensions.push_back(info);
        }
        if (!extensions.empty()) design->extensions = extensions;
        auto& field = *registry->FieldAssistant;
        field.StartCoroutine(field.Prepare(design));
        for (int frames = 0; !field.IsReady && frames < 600; ++frames) StepFixed(1);
        ASSERT_TRUE(field.IsReady);
        field.RunContents();
    }
    Teleport* TeleportAt(int x, int y) {
        for (const auto& modifier : SlotAt(x, y)->Modifiers)
            if (auto* teleport = dynamic_cast<Teleport*>(modifier.Get())) return teleport;
        return nullptr;
    }
    AChip* ChipIn(int x, int y) { return SlotAt(x, y)->Chip(); }
    // Steps until the teleport has ended; false when it is still under way after `limit` frames.
    bool WaitForTeleport(Teleport& teleport, int limit = 120) {
        for (int i = 0; i < limit && teleport.IsTeleporting(); ++i) StepFixed(1);
        return !teleport.IsTeleporting();
    }
    std::vector<platform::Ref<game::LevelExtensionInfo>> extensions;
};

// The entrance (0, 1) holds a chip; the exit (2, 1) is empty. Nothing runs gravity, so each case
// alone decides.
TEST_F(TeleportField, RefusesAChipForEachReasonAndLeavesEverythingAsItWas) {
    struct Case {
        const char* name;
        std::vector<Vector2Int> walls;
        std::function<void(Teleport&)> arrange;
        bool teleports;
    };
    const std::vector<Case> cases = {
        {"nothing in the way", {}, [](Teleport&) {}, true},
        {"a teleport under way", {},
         [this](Teleport& t) {
             ASSERT_TRUE(t.TryTeleportChip());
             ChipAt(0, 1, "second");
         },
         false},
        {"the session not playing", {}, [this](Teleport&) { rule->Play(false); }, false},
        {"no chip in the entrance", {},
         [this](Teleport&) { ChipIn(0, 1)->DestroyImmediately(game::HitReason::Unknown); }, false},
        {"a chip still spawning", {}, [this](Teleport&) { ChipIn(0, 1)->IsSpawnComplete = false; },
         false},
        {"a wall under the entrance", {{0, 0}}, [](Teleport&) {}, false},
        {"a wall over the exit", {{2, 1}}, [](Teleport&) {}, false},
        {"a chip in the exit", {}, [this](Teleport&) { ChipAt(2, 1, "blocker"); }, false},
        {"a locked entrance", {},
         [this](Teleport&) { SlotAt(0, 1)->LockGravity(LockReason::Matching, rule.Get()); }, false},
        {"a locked exit", {},
         [this](Teleport&) { SlotAt(2, 1)->LockGravity(LockReason::Matching, rule.Get()); }, false},
        {"the last teleport just ended", {},
         [](Teleport& t) { t.lastTime = platform::Time::time() - 0.005f; }, false},
        {"a chip being destroyed", {},
         [this](Teleport&) { ChipIn(0, 1)->StartDestroyingExternally(game::HitReason::Matching); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build({"c c", "T .", "c c"}, {"$p:2,1"}, c.walls);
        Teleport* teleport = TeleportAt(0, 1);
        ASSERT_NE(teleport, nullptr);
        ASSERT_EQ(teleport->target.Get(), SlotAt(2, 1));
        c.arrange(*teleport);
        AChip* inEntrance = ChipIn(0, 1);
        const bool wasTeleporting = teleport->IsTeleporting();
        EXPECT_EQ(teleport->TryTeleportChip(), c.teleports);
        if (c.teleports) {
            EXPECT_TRUE(SlotAt(2, 1)->IsGravityLockedBy(LockReason::Teleporting));
            EXPECT_TRUE(SlotAt(0, 1)->IsGravityLockedBy(LockReason::Teleporting));
            continue;
        }
        EXPECT_EQ(ChipIn(0, 1), inEntrance);
        EXPECT_EQ(teleport->IsTeleporting(), wasTeleporting);
        EXPECT_EQ(SlotAt(2, 1)->IsGravityLockedBy(LockReason::Teleporting), wasTeleporting);
    }
}

TEST_F(TeleportField, ASecondChipWaitsForTheFirstAndForTheDelay) {
    Build({"c .", "T .", "c c"}, {"$p:2,1"});
    Teleport& teleport = *TeleportAt(0, 1);
    AChip* first = ChipIn(0, 1);
    ASSERT_TRUE(teleport.TryTeleportChip());
    EXPECT_EQ(ChipIn(2, 1), nullptr) << "the chip is still being swallowed";
    ASSERT_TRUE(WaitForTeleport(teleport));
    EXPECT_EQ(ChipIn(2, 1), first);
    EXPECT_FALSE(SlotAt(0, 1)->IsGravityLocked());
    EXPECT_FALSE(SlotAt(2, 1)->IsGravityLocked());

    // The exit is emptied and a second chip arrives in the same frame: too soon.
    first->DestroyImmediately(game::HitReason::Unknown);
    AChip* second = ChipAt(0, 1, "second");
    EXPECT_FALSE(teleport.TryTeleportChip());
    EXPECT_EQ(ChipIn(0, 1), second);
    // A frame later gravity offers the empty exit to the teleport, which now takes the chip.
    StepFixed(1);
    EXPECT_TRUE(teleport.IsTeleporting());
    ASSERT_TRUE(WaitForTeleport(teleport));
    EXPECT_EQ(ChipIn(2, 1), second);
}

// A teleport ended while it swallows a chip (a field reset, the editor) gives its slots back:
// otherwise neither would ever refill.
TEST_F(TeleportField, KillingATeleportMidWayFreesBothSlots) {
    Build({"c .", "T .", "c c"}, {"$p:2,1"});
    Teleport& teleport = *TeleportAt(0, 1);
    ASSERT_TRUE(teleport.TryTeleportChip());
    teleport.Kill();
    EXPECT_FALSE(SlotAt(0, 1)->IsGravityLockedBy(LockReason::Teleporting));
    EXPECT_FALSE(SlotAt(2, 1)->IsGravityLockedBy(LockReason::Teleporting));
    EXPECT_EQ(SlotAt(0, 1)->TryGetTeleport(), nullptr);
    EXPECT_EQ(SlotAt(2, 1)->TryGetTeleport(), nullptr);
    StepFixed(30);
    EXPECT_EQ(ChipIn(2, 1), nullptr) << "the stopped swallow never finishes";
}

// An explosion that hits the chip while it is swallowed destroys it where it is, or sends it back
// to the pool, whose copies stay alive: the exit must not receive it either way, or gravity would
// move a chip that is leaving the field (and a destroy that never ends keeps the field busy).
TEST_F(TeleportField, AChipHitWhileSwallowedNeverComesOut) {
    struct Case {
        const char* name;
        void (*hit)(AChip&);
    };
    const Case cases[] = {
        {"destroyed at once", [](AChip& c) { c.DestroyImmediately(game::HitReason::Explosion); }},
        {"being destroyed", [](AChip& c) { c.StartDestroyingExternally(game::HitReason::Explosion); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Build({"c .", "T .", "c c"}, {"$p:2,1"});
        Teleport& teleport = *TeleportAt(0, 1);
        AChip* chip = ChipIn(0, 1);
        ASSERT_TRUE(teleport.TryTeleportChip());
        c.hit(*chip);
        ASSERT_TRUE(WaitForTeleport(teleport));
        EXPECT_NE(ChipIn(2, 1), chip);
        EXPECT_NE(chip->Slot(), SlotAt(2, 1));
        EXPECT_FALSE(chip->Mover().IsFalling());
        EXPECT_FALSE(SlotAt(2, 1)->IsGravityLockedBy(LockReason::Teleporting));
    }
}

TEST_F(TeleportField, AFallingBlockTravelsWithTheChip) {
    Build({"c c", "T .", "c c"}, {"$p:2,1"});
    auto* block = Make<game::samples::SampleBlock>(game::samples::BlockName, "box");
    block->canFall = true;
    block->Setup(SlotAt(0, 1), {1, 1});
    Teleport& teleport = *TeleportAt(0, 1);
    ASSERT_TRUE(teleport.TryTeleportChip());
    ASSERT_TRUE(WaitForTeleport(teleport));
    EXPECT_EQ(SlotAt(2, 1)->Block(), block);
    EXPECT_EQ(block->Slot(), SlotAt(2, 1));
    EXPECT_EQ(SlotAt(0, 1)->Block(), nullptr);
}

TEST_F(TeleportField, PortalsTurnToTheirSlotsAndTheChipEntersFromBehind) {
    // The entrance falls right, the exit falls up; the others keep falling down.
    SetFallDirections({{{0, 1}, Side::Right}, {{2, 1}, Side::Top}});
    // The exit starts full: turning the slots while the level plays would offer it the entrance's
    // chip before the test could shorten the swallow.
    Build({"c c", "T c", "c c"}, {"$p:2,1"});
    ChipIn(2, 1)->DestroyImmediately(game::HitReason::Unknown);
    Teleport& teleport = *TeleportAt(0, 1);
    ASSERT_TRUE(teleport.enter && teleport.exit);
    EXPECT_NEAR(teleport.enter->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    EXPECT_NEAR(teleport.exit->transform()->localEulerAngles().z, 180.0f, 1e-3f);
    EXPECT_TRUE(teleport.exit->gameObject()->activeSelf());
    EXPECT_EQ(teleport.exit->transform()->parent(), SlotAt(2, 1)->transform());

    // A swallow of no length ends within the call, so the chip is read where it comes out.
    teleport.enter->_tpDuration = 0.0f;
    AChip* chip = ChipIn(0, 1);
    ASSERT_TRUE(teleport.TryTeleportChip());
    ASSERT_EQ(ChipIn(2, 1), chip);
    const platform::Vector3 start = chip->LocalPosition();
    EXPECT_FLOAT_EQ(start.x, 0.0f);
    EXPECT_FLOAT_EQ(start.y, -0.5f);
    EXPECT_NEAR(chip->transform()->localScale().x, 0.2f, 1e-5f);
    // Back to full size within 1 / (fall speed x frame rate) = 1/15 s.
    StepFixed(6);
    EXPECT_NEAR(chip->transform()->localScale().x, 1.0f, 1e-5f);
}

TEST_F(TeleportField, ABadTargetLeavesTheTeleportWithoutAnExit) {
    struct Case {
        const char* name;
        std::vector<std::string> targets;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"plain text", {"2,1"}, "is not a coordinate"},
        {"a coordinate that does not read", {"$p:two,1"}, "does not read"},
        {"outside the field", {"$p:14,1"}, "outside the field"},
        {"an inactive slot", {"$p:1,1"}, "not an active slot"},
        {"its own slot", {"$p:0,1"}, "its own slot"},
        {"the exit of another teleport", {"$p:2,1", "$p:2,1"}, "already has a teleport"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        platform::LogCapture log;
        // The second entrance, (0, 0), has a target only in the last case.
        Build({"c c", "T .", "t c"}, c.targets);
        EXPECT_TRUE(log.Contains(platform::LogType::Error, c.logged)) << log.Dump();
        // Of two teleports with one exit, the one set up first keeps it.
        Teleport* kept = c.targets.size() > 1 ? dynamic_cast<Teleport*>(SlotAt(2, 1)->TryGetTeleport()) : nullptr;
        Teleport* refused = !kept ? TeleportAt(0, 1) : kept == TeleportAt(0, 1) ? TeleportAt(0, 0) : TeleportAt(0, 1);
        ASSERT_NE(refused, nullptr);
        EXPECT_EQ(refused->target.Get(), nullptr);
        EXPECT_FALSE(refused->exit->gameObject()->activeSelf());
        EXPECT_FALSE(refused->TryTeleportChip());
        if (kept) {
            EXPECT_EQ(kept->target.Get(), SlotAt(2, 1));
            EXPECT_EQ(refused->Slot()->TryGetTeleport(), nullptr);
        } else {
            EXPECT_EQ(SlotAt(0, 1)->TryGetTeleport(), nullptr);
            EXPECT_EQ(SlotAt(2, 1)->TryGetTeleport(), nullptr);
        }
    }
}

TEST_F(TeleportField, ChipsFallThroughTheTeleportIntoAnotherColumn) {
    // The left column drains through its bottom cell into the top of the right column.
    Build({"c .", "c .", "T ."}, {"$p:2,2"});
    std::vector<AChip*> left = {ChipIn(0, 0), ChipIn(0, 1), ChipIn(0, 2)};
    Gravity().Initialize();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Filled(3, 3), ". c/. c/. c");
    // The first through is the one that fell the farthest.
    EXPECT_EQ(ChipIn(2, 0), left[0]);
    EXPECT_EQ(ChipIn(2, 2), left[2]);
    EXPECT_FALSE(TeleportAt(0, 0)->IsTeleporting());
}

}  // namespace

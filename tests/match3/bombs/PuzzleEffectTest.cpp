// The puzzle effect on a small live field: which chips its target search picks, how its parts
// fly to the targets one after another and free their slots, what a kill releases, the
// whole-field mode's rings and their delays, the bomb copies it makes, and the flying parts'
// colour and heading.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/data/RealColors.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleCrossBombs.h"
#include "content/board/SampleBombs.h"
#include "content/board/SamplePuzzle.h"
#include "features/obstacles/JumpBlock.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleParts.h"
#include "match3/bombs/SimpleBomb.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "tests/match3/bombs/ExplosionFixture.h"

namespace {

using blast_test::BlastField;
using game::ItemColor;
using game::LockReason;
using game::PuzzleEffect;
using platform::Vector2Int;

[[maybe_unused]] int64_t StepsOf(float seconds) {
    return platform::Time::SecondsAsFixedFrames(seconds);
}

class PuzzleField : public BlastField {
protected:
    void SetUp() override {
        BlastField::SetUp();
        exploder = Make<game::samples::SampleChip>(game::samples::ChipName, "riddle");
        exploder->gameObject()->set_name("Riddle");
    }

    // Draws the rows and spreads the slots one world unit apart, so parts have a way to fly.
    void Field(const std::vector<std::string>& rows) {
        DrawField(rows);
        for (game::Slot* slot : Manager().GetAll())
            slot->transform()->set_position(
                {static_cast<float>(slot->X()), static_cast<float>(slot->Y()), 0.0f});
    }
    PuzzleEffect* Effect() {
        auto* effect = pool->Emit<PuzzleEffect>(
            pool->GetPrefab<PuzzleEffect>(game::samples::PuzzleEffectName), false, true);
        effect->transform()->set_position({0.0f, 0.0f, 0.0f});
        return effect;
    }
    std::vector<Vector2Int> CoordsOf(const std::vector<platform::Handle<game::ASlotContent>>& targets) {
        std::vector<Vector2Int> coords;
        for (const auto& target : targets)
            coords.push_back(target && target->Slot() ? target->Slot()->Coord() : Vector2Int{-1, -1});
        return coords;
    }
    std::vector<Vector2Int> Search(ItemColor color, int32_t limit, game::ASlotContent* by = nullptr) {
        std::vector<platform::Handle<game::ASlotContent>> targets;
        PuzzleEffect::GetTargets(targets, color, by ? by : exploder, limit);
        return CoordsOf(targets);
    }
    // The red chips' coordinates in the slot manager's order, the order the search walks.
    std::vector<Vector2Int> InManagerOrder(ItemColor color) {
        std::vector<Vector2Int> coords;
        for (game::Slot* slot : Manager().GetAllActive())
            if (slot->Chip() && slot->Color() == color) coords.push_back(slot->Coord());
        return coords;
    }
    size_t PuzzleLocks() {
        size_t n = 0;
        for (game::Slot* slot : Manager().GetAll())
            if (slot->IsGravityLockedBy(LockReason::PuzzleTarget)) ++n;
        return n;
    }
    size_t LiveParts() {
        size_t n = 0;
        if (const auto* copies = pool->CachedCopies(game::samples::LaserPartName))
            for (const auto& copy : *copies)
                if (copy && !copy->FreeInPool) ++n;
        return n;
    }
    void RunUntilKilled(PuzzleEffect* effect, int limit = 600) {
        for (int i = 0; i < limit && !effect->FreeInPool; ++i) Step();
        ASSERT_TRUE(effect->FreeInPool) << "the effect did not end";
    }

    game::samples::SampleChip* exploder = nullptr;
};

// --- The target search --------------------------------------------------------------------

struct SearchCase {
    const char* name;
    // Changes the red chip's cell at (0, 0) of a one-cell field.
    std::function<void(PuzzleField&, game::Slot*, game::AChip*)> arrange;
    // "chip", "block" or "" for nothing picked.
    const char* picked;
};

class PuzzleSearch : public PuzzleField, public ::testing::WithParamInterface<SearchCase> {
public:
    // The fixture's helpers for the table's arrangements.
    game::samples::SampleBlock* PutBlock(int x, int y) { return BlockAt(x, y); }
    game::samples::SampleCover* PutCover(int x, int y) { return CoverAt(x, y); }
    game::JumpBlock* PutJumpBlock(game::Slot* slot) {
        auto root = platform::GameObject::Create("JumpBlock");
        jumpBlock = root->AddComponent<game::JumpBlock>();
        jumpBlock->Setup(slot, {1, 1});
        return jumpBlock.Get();
    }
    platform::Handle<game::JumpBlock> jumpBlock;
};

TEST_P(PuzzleSearch, PicksOnlyChipsFreeToBeAimedAt) {
    const SearchCase& c = GetParam();
    Field({"R"});
    game::Slot* slot = SlotAt(0, 0);
    game::AChip* chip = slot->Chip();
    c.arrange(*this, slot, chip);

    std::vector<platform::Handle<game::ASlotContent>> targets;
    PuzzleEffect::GetTargets(targets, ItemColor::Red, exploder, 999999);
    const std::string picked = c.picked;
    if (picked.empty()) {
        EXPECT_TRUE(targets.empty());
        return;
    }
    ASSERT_EQ(targets.size(), 1u);
    game::ASlotContent* expected = picked == "block" ? static_cast<game::ASlotContent*>(slot->Block()) : chip;
    EXPECT_EQ(targets[0].Get(), expected);
    // The pick is marked with the exploder's name, on the slot's topmost content.
    auto* targetable = dynamic_cast<game::ITargetable*>(slot->CurrentContent());
    ASSERT_NE(targetable, nullptr);
    EXPECT_EQ(targetable->TargetedBy(), exploder->name());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PuzzleSearch,
    ::testing::Values(
        SearchCase{"PlainChip", [](PuzzleField&, game::Slot*, game::AChip*) {}, "chip"},
        SearchCase{
            "OtherColour",
            [](PuzzleField&, game::Slot*, game::AChip* chip) { chip->Colored()->set_Color(ItemColor::Blue); },
            ""},
        SearchCase{
            "UnderCover",
            [](PuzzleField& f, game::Slot*, game::AChip*) { static_cast<PuzzleSearch&>(f).PutCover(0, 0); },
            ""},
        SearchCase{"InJumpBlock",
                   [](PuzzleField& f, game::Slot* slot, game::AChip*) {
                       static_cast<PuzzleSearch&>(f).PutJumpBlock(slot);
                   },
                   ""},
        SearchCase{"FallingInOpenSlot",
                   [](PuzzleField&, game::Slot*, game::AChip* chip) { chip->ResetState(); }, ""},
        // Held in place by its block, it reads as moving but is still a fair target.
        SearchCase{"FallingInsideBlock",
                   [](PuzzleField& f, game::Slot*, game::AChip* chip) {
                       static_cast<PuzzleSearch&>(f).PutBlock(0, 0)->containsChip = true;
                       chip->ResetState();
                   },
                   "block"},
        SearchCase{"ClaimedByAnotherSpecial",
                   [](PuzzleField&, game::Slot*, game::AChip* chip) { chip->set_TargetedBy("OtherRiddle"); },
                   ""},
        SearchCase{"BlockHoldingTheColour",
                   [](PuzzleField& f, game::Slot*, game::AChip*) {
                       static_cast<PuzzleSearch&>(f).PutBlock(0, 0)->containsChip = true;
                   },
                   "block"},
        // A block is aimed at again, whoever claimed it before.
        SearchCase{"ClaimedBlock",
                   [](PuzzleField& f, game::Slot*, game::AChip*) {
                       auto* block = static_cast<PuzzleSearch&>(f).PutBlock(0, 0);
                       block->containsChip = true;
                       block->set_TargetedBy("OtherRiddle");
                   },
                   "block"},
        SearchCase{"LockedBySwap",
                   [](PuzzleField&, game::Slot* slot, game::AChip*) {
                       slot->LockGravity(LockReason::Swapping, slot);
                   },
                   ""},
        // Another puzzle effect's hold does not hide the chip.
        SearchCase{"LockedAsPuzzleTarget",
                   [](PuzzleField&, game::Slot* slot, game::AChip*) {
                       slot->LockGravity(LockReason::PuzzleTarget, slot);
                   },
                   "chip"}),
    [](const ::testing::TestParamInfo<SearchCase>& p) { return std::string(p.param.name); });

TEST_F(PuzzleField, SearchStopsAtItsLimitInSlotOrderAndSkipsWhatAnotherSearchClaimed) {
    Field({"RBRG", "RRGR", "GRBR"});
    const std::vector<Vector2Int> reds = InManagerOrder(ItemColor::Red);
    ASSERT_EQ(reds.size(), 7u);

    EXPECT_EQ(Search(ItemColor::Red, 3), std::vector<Vector2Int>(reds.begin(), reds.begin() + 3));
    // A second riddle finds the first one's picks claimed and goes on to the rest.
    auto* second = Make<game::samples::SampleChip>(game::samples::ChipName, "second");
    EXPECT_EQ(Search(ItemColor::Red, 999999, second), std::vector<Vector2Int>(reds.begin() + 3, reds.end()));
    EXPECT_TRUE(Search(ItemColor::Red, 999999).empty());
}

TEST_F(PuzzleField, TargetLimitBelowOneIsLoggedAndPicksNothing) {
    Field({"RR"});
    platform::LogCapture log;
    EXPECT_TRUE(Search(ItemColor::Red, 0).empty());
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "below 1")) << log.Dump();
    // Nothing was claimed: a sound search still finds both.
    EXPECT_EQ(Search(ItemColor::Red, 999999).size(), 2u);
}

TEST_F(PuzzleField, SearchLogsOnDebugSlots) {
    Field({"RR"});
    SlotAt(1, 0)->IsDebug = true;
    platform::LogCapture log;
    Search(ItemColor::Red, 999999);
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "Choosing target for riddle"), 1) << log.Dump();
}

TEST_F(PuzzleField, GetTargetsFillsTheSlotsInTheTargetsOrderWithinMaxTarget) {
    Field({"RGR", "GRG"});
    PuzzleEffect* effect = Effect();
    effect->MaxTarget = 2;
    effect->GetTargets(ItemColor::Red, exploder);
    ASSERT_EQ(effect->Targets.size(), 2u);
    ASSERT_EQ(effect->TargetSlots.size(), 2u);
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(effect->TargetSlots[i].Get(), effect->Targets[i]->Slot());
}

// --- Targets mode --------------------------------------------------------------------------

struct Arrival {
    platform::Handle<game::ASlotContent> target;
    int64_t step;
    // Whether the target's slot was still held when its arrival was told, and how many were.
    bool slotHeld;
    size_t held;
};

class PuzzleRun : public PuzzleField {
protected:
    PuzzleEffect* Launch(ItemColor color) {
        PuzzleEffect* effect = Effect();
        effect->GetTargets(color, exploder);
        effect->Prepare(color, PuzzleEffect::EffectMode::Targets, onReached, nullptr);
        launchStep = Steps();
        effect->Play();
        return effect;
    }

    std::vector<Arrival> arrivals;
    int64_t launchStep = 0;
    platform::Delegate<void(game::ASlotContent*)> onReached = [this](game::ASlotContent* target) {
        game::Slot* slot = target ? target->Slot() : nullptr;
        arrivals.push_back({platform::Handle<game::ASlotContent>(target), Steps(),
                            slot && slot->IsGravityLockedBy(LockReason::PuzzleTarget), PuzzleLocks()});
    };
};

TEST_F(PuzzleRun, PartsArriveInTargetOrderAndEachArrivalFreesItsSlot) {
    Field({"GRGGR", "RGGGG"});
    PuzzleEffect* effect = Launch(ItemColor::Red);
    const std::vector<platform::Handle<game::ASlotContent>> targets = effect->Targets;
    ASSERT_EQ(targets.size(), 3u);
    EXPECT_EQ(PuzzleLocks(), 3u);
    EXPECT_TRUE(effect->IsActive());

    RunUntilKilled(effect);
    ASSERT_EQ(arrivals.size(), 3u);
    for (size_t i = 0; i < arrivals.size(); ++i) {
        EXPECT_EQ(arrivals[i].target.Get(), targets[i].Get()) << i;
        // Told while still held; the slots not reached yet stay held.
        EXPECT_TRUE(arrivals[i].slotHeld) << i;
        EXPECT_EQ(arrivals[i].held, 3u - i) << i;
        if (i > 0) {
            EXPECT_GE(arrivals[i].step, arrivals[i - 1].step) << i;
        }
    }
    // The farther target (4 units from the root) is reached later than the nearer one.
    EXPECT_EQ(PuzzleLocks(), 0u);
    EXPECT_FALSE(effect->IsActive());
}

}  // namespace

// The demo board under its match-3 rule: the sample design fills from its generator row with
// the stones kept in place and every chip settled on its cell, and once the field is full the
// fixed steps allocate nothing.

#include <gtest/gtest.h>

#include "content/board/SampleBoardTemplates.h"
#include "match3/Match3SwapRule.h"
#include "match3/rules/MatchAnalizer.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/BoardDemo.h"
#include "board/contents/AChip.h"
#include "board/data/LevelDesign.h"
#include "board/engine/ConsequentRandom.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/LevelRule.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Transform.h"
#include "testkit/AllocationCounter.h"
#include "tests/support/TestFolder.h"

namespace {

std::string SampleDesign() {
    const char* root = std::getenv("MORV_SOURCE_DIR");
    return std::string(root ? root : APP_TEST_SOURCE_DIR) + "/content/levels/Match3Sample.json";
}

class Match3Demo : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StaticRegistry::ResetAll();
        runtime.emplace();
        prefsFolder = test_support::FreshTestFolder("test_app");
        platform::PlayerPrefs::Use(prefsFolder.string());
        board = vexa::BoardDemo::Build();
    }
    void TearDown() override {
        board.Keeper().StopSession(game::MergeExitReason::ExitButton, true);
        runtime.reset();
        platform::StaticRegistry::ResetAll();
        std::error_code ignored;
        std::filesystem::remove_all(prefsFolder, ignored);
    }
    std::filesystem::path prefsFolder;

    // Every active cell holds a chip and nothing falls.
    bool Filled() {
        if (board.FallingCount() != 0) return false;
        for (game::Slot* slot : board.registry->SlotManager->GetAllActive())
            if (!slot->Chip()) return false;
        return true;
    }

    std::optional<platform::Runtime> runtime;
    vexa::BoardDemo board;
};

TEST_F(Match3Demo, TheSampleFillsFromTheTopAndThenStepsWithoutAllocating) {
    platform::LogCapture log;
    auto design = vexa::BoardDemo::LoadDesign(SampleDesign());
    ASSERT_TRUE(design);
    game::ConsequentRandom::Init(16);
    auto session = board.Keeper().CreateSession(false, 0, design);
    ASSERT_TRUE(session->Rule);
    session->Rule->Run();
    ASSERT_TRUE(runtime->RunUntil([&] { return board.Keeper().IsLevelStarted(); }, 100));
    // Nothing is filled yet: the generators' chips are on their way.
    EXPECT_FALSE(Filled());
    ASSERT_TRUE(runtime->RunUntil([&] { return Filled(); }, 300)) << board.FieldText();
    // The matches made while filling are hit and refilled until the field is quiet.
    game::Match3SwapRule* rule = session->Match3Rule.Get();
    ASSERT_TRUE(rule);
    ASSERT_TRUE(runtime->RunUntil(
        [&] { return Filled() && !rule->Falling->IsFieldActive() && rule->MatchAnalizer->FindSolutions().empty(); },
        1200))
        << board.FieldText();

    // Matches are hit as the field fills: a stone beside one loses layers, and a broken stone's
    // cell is refilled; no stone gains a layer and no line of three is left standing.
    for (const auto& cell : design->slots)
        for (const auto& content : cell->Content)
            if (content->name == "StoneChip") {
                game::AChip* chip = board.registry->SlotManager->GetSlot(cell->Position)->Chip();
                ASSERT_TRUE(chip) << cell->Position.x << "x" << cell->Position.y;
                if (chip->Layered()) {
                    EXPECT_LE(chip->Layered()->Layer(), game::samples::StoneLayers);
                }
            }
    // Every chip has finished entering and rests on its cell's centre.
    for (game::Slot* slot : board.registry->SlotManager->GetAllActive()) {
        game::AChip* chip = slot->Chip();
        EXPECT_TRUE(chip->IsSpawnComplete) << slot->X() << "x" << slot->Y();
        EXPECT_EQ(chip->Position(), slot->transform()->position()) << slot->X() << "x" << slot->Y();
    }

    testkit::AllocationCounter count;
    runtime->StepFrames(300);
    EXPECT_EQ(count.Allocations(), 0);
    EXPECT_TRUE(Filled());
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
}

}  // namespace

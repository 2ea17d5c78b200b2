// A 12-by-9 field with generators along its top row, refilled in the real frame loop (the rule
// steps its own gravity, landings call the matching pass, matched chips run their destruction)
// after every chip was taken away at once.

#include <gtest/gtest.h>

#include <cstdint>

#include "board/contents/AChip.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "platform/math/AnimationCurve.h"
#include "platform/scene/GameObject.h"
#include "testkit/AllocationCounter.h"
#include "testkit/RefillDesign.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using platform::GameObject;

constexpr int kCells = game::SlotManager::Width * game::SlotManager::Height;

class Refill : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        auto hub = GameObject::Create("Hub")->AddComponent<game::Project>();
        hub->AccelerationCurve = platform::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 2.0f);
        auto design = testkit::RefillDesign();
        playing = GameObject::Create("Rule")->AddComponent<game::Match3SwapRule>();
        auto session = platform::MakeRef<game::SessionInfo>();
        session->Rule = playing;
        session->Design = design;
        registry->SessionAssistant->set_CurrentSession(session);
        auto& field = *registry->FieldAssistant;
        field.StartCoroutine(field.Prepare(design));
        for (int frames = 0; !field.IsReady && frames < 600; ++frames) StepFixed(1);
        ASSERT_TRUE(field.IsReady);
        field.RunContents();
        playing->StartLevel();
    }

    int Chips() {
        int n = 0;
        for (game::Slot* slot : Manager().GetAll())
            if (slot->IsActiveSlot && slot->Chip()) ++n;
        return n;
    }
    void Empty() {
        for (game::Slot* slot : Manager().GetAll())
            if (game::AChip* chip = slot->Chip()) chip->DestroyImmediately(game::HitReason::Unknown);
    }
    // Frames until the field is quiet; false when it is still busy after `limit` frames.
    bool RunUntilQuiet(int limit = 6000) {
        for (int frames = 0; frames < limit; ++frames) {
            StepFixed(1);
            if (!playing->Falling->IsFieldActive()) return true;
        }
        return false;
    }

    platform::Handle<game::Match3SwapRule> playing;
};

// Falls, landings, matches, the matched chips' destruction and effects, new chips from the
// generators: once the pools, lists and buffers have grown to what a refill needs, none of it
// allocates.
TEST_F(Refill, RefillingAnEmptiedFieldAllocatesNothingOnceWarm) {
    for (int round = 0; round < 4; ++round) {
        Empty();
        ASSERT_TRUE(RunUntilQuiet()) << "warming refill " << round;
        ASSERT_EQ(Chips(), kCells) << "warming refill " << round;
    }
    Empty();
    const int32_t matchesBefore = playing->MatchDate;
    testkit::AllocationCounter count;
    const bool quiet = RunUntilQuiet();
    const int64_t allocations = count.Allocations();
    ASSERT_TRUE(quiet);
    EXPECT_EQ(Chips(), kCells);
    EXPECT_GT(playing->MatchDate, matchesBefore) << "the refill lined up no match";
    EXPECT_EQ(allocations, 0);
}

}  // namespace

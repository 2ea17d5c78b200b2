#pragma once
// A 12-by-9 field whose top row holds generators, prepared from a design of plain chips in
// three colours, with a playing match-3 rule at 60 frames a second whose gravity the
// benchmark steps itself; shared by the gravity and cascade benchmarks.

#include <cstdint>

#include <benchmark/benchmark.h>

#include "bench/BenchBoard.h"
#include "board/contents/AChip.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Falling.h"
#include "testkit/RefillDesign.h"

namespace match3_bench {

// Enough for the pools and buffers to stop growing but for a rare busier refill.
inline constexpr int kWarmRefills = 12;

struct RefillField : bench::BoardScene {
    RefillField() : BoardScene(60) {
        auto design = testkit::RefillDesign();
        StartSession(design);
        auto& field = *registry->FieldAssistant;
        field.StartCoroutine(field.Prepare(design));
        for (int frames = 0; !field.IsReady && frames < 600; ++frames) runtime->StepFrames(1);
        field.RunContents();
        Falling().Initialize();
        rule->stepGravity = false;
    }
    // What a frame does besides gravity: the destroy routines of matched chips go on, and the
    // matching pass hits what the landings lined up.
    void RestOfTheFrame() {
        runtime->StepFrames(1);
        rule->ProcessMatching();
    }
    int Chips() {
        int n = 0;
        for (game::Slot* slot : registry->SlotManager->GetAll())
            if (slot->IsActiveSlot && slot->Chip()) ++n;
        return n;
    }
    // Once the field is quiet: checks, outside the timing, that it filled up, and empties it
    // again. False, with the run marked failed, when it did not fill.
    bool EmptyOnceQuiet(benchmark::State& state, int64_t& refills) {
        if (Falling().IsFieldActive()) return true;
        state.PauseTiming();
        if (Chips() != game::SlotManager::Width * game::SlotManager::Height) {
            state.SkipWithError("the field did not refill");
            return false;
        }
        Empty();
        ++refills;
        state.ResumeTiming();
        return true;
    }
    // Whole refills before the measured ones, so that the figures are those of a warm field: the
    // content pool holds as many chips as a refill has alive at once, and the lists and
    // buffers have grown to what it needs. False when a refill did not end or did not fill.
    bool WarmUp(int refills) {
        for (int n = 0; n < refills; ++n) {
            Empty();
            for (int steps = 0; Falling().IsFieldActive(); ++steps) {
                if (steps > 20000) return false;
                Falling().Update();
                RestOfTheFrame();
            }
            if (Chips() != game::SlotManager::Width * game::SlotManager::Height) return false;
        }
        return true;
    }
    // Every chip taken out at once; the cells they leave are queued for refilling.
    void Empty() {
        for (game::Slot* slot : registry->SlotManager->GetAll())
            if (game::AChip* chip = slot->Chip()) chip->DestroyImmediately(game::HitReason::Unknown);
    }
};

}  // namespace match3_bench

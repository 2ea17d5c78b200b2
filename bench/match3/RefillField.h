#pragma once
// A 12-by-9 field whose top row holds generators, prepared from a design of plain chips in
// three colours, with a playing match-3 rule at 60 frames a second whose gravity the
// benchmark steps itself; shared by the gravity and cascade benchmarks.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchBoard.h"
#include "board/contents/AChip.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/SlotSettings.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleObstacles.h"
#include "match3/Falling.h"

namespace match3_bench {

struct RefillField : bench::BoardScene {
    RefillField() : BoardScene(60) {
        auto design = platform::MakeRef<game::LevelDesign>();
        design->RulePrefabName = "Match3SwapRule";
        design->colorsToGenerate =
            std::vector<game::ItemColor>{game::ItemColor::Red, game::ItemColor::Green, game::ItemColor::Blue};
        design->LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>();
        for (game::ItemColor color : *design->colorsToGenerate)
            design->LevelProbabilityInfo->ReplaceChipProbability(game::samples::SimpleChipName, color, 1.0f, 0, 0);
        for (int x = 0; x < game::SlotManager::Width; ++x)
            for (int y = 0; y < game::SlotManager::Height; ++y) {
                auto settings = platform::MakeRef<game::SlotSettings>(platform::Vector2Int{x, y});
                if (y == game::SlotManager::Height - 1)
                    settings->Content.push_back(platform::MakeRef<game::SlotContent>(
                        std::string(game::samples::GeneratorName), game::SlotContent::Type::Modifier));
                design->slots.push_back(settings);
            }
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
    // Every chip taken out at once; the cells they leave are queued for refilling.
    void Empty() {
        for (game::Slot* slot : registry->SlotManager->GetAll())
            if (game::AChip* chip = slot->Chip()) chip->DestroyImmediately(game::HitReason::Unknown);
    }
};

}  // namespace match3_bench

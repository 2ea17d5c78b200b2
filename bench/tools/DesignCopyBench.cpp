// The undo history's two costs on a full 12 by 9 design: the deep copy it records after every
// burst of edits, and the by-value comparison it runs on every change notification. Every slot
// holds a coloured chip, every third a layered block, every fifth a cover; five extensions carry
// slot entries and level parameters, and there are goals and chip weights. The figure to watch
// is "us_per_op" (the aim is about 100), for the record's own copy and for the history's.

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "board/data/ItemColor.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/data/SlotSettings.h"
#include "platform/base/Ref.h"
#include "tools/editor/LevelChangesManager.h"

namespace {

using game::LevelDesign;
using game::SlotContent;
using platform::MakeRef;
using platform::Vector2Int;

constexpr int Width = 12;
constexpr int Height = 9;

platform::Ref<SlotContent> Content(const std::string& name, SlotContent::Type type, int color, int layer) {
    auto content = MakeRef<SlotContent>(name, type);
    if (color >= 0) content->Item("color")->set_Color(static_cast<game::ItemColor>(color));
    if (layer >= 0) content->Item(SlotContent::LayerKey)->set_Int(layer);
    return content;
}

LevelDesign FullDesign() {
    LevelDesign design;
    design.Name = "Full";
    design.RulePrefabName = "Match3SwapRule";
    design.colorsToGenerate.emplace();
    for (int c = 0; c < 7; ++c) design.colorsToGenerate->push_back(static_cast<game::ItemColor>(c));
    for (int x = 0; x < Width; ++x)
        for (int y = 0; y < Height; ++y) {
            auto slot = MakeRef<game::SlotSettings>(Vector2Int{x, y});
            const int i = x * Height + y;
            slot->AddContent(Content("SimpleChip", SlotContent::Type::Chip, i % 7, -1));
            if (i % 3 == 0) slot->AddContent(Content("Stone", SlotContent::Type::Block, -1, 1 + i % 3));
            if (i % 5 == 0) slot->AddContent(Content("Ice", SlotContent::Type::Cover, -1, 2));
            design.slots.push_back(slot);
        }
    design.extensions.emplace();
    const char* names[] = {"AntiGravitation", "Walls", "SlotGenerator", "Teleport", "BeeHive"};
    for (int e = 0; e < 5; ++e) {
        auto extension = MakeRef<game::LevelExtensionInfo>(names[e]);
        extension->Item("mode", true)->set_Int(e);
        extension->Item("speed", true)->set_FloatVal(0.5f * static_cast<float>(e));
        for (int x = 0; x < Width; ++x)
            for (int y = e % 2; y < Height; y += 2) {
                auto entry = extension->Item(Vector2Int{x, y}, true);
                entry->Item("Top")->set_Bool((x + y) % 2 == 0);
                entry->Item("v")->set_Int(1 + x % 2);
            }
        design.extensions->push_back(extension);
    }
    design.goals.emplace();
    for (int g = 0; g < 3; ++g) {
        auto goal = MakeRef<game::LevelGoalInfo>("Goal" + std::to_string(g));
        goal->Item("count")->set_Int(10 + g);
        goal->Item("count_3")->set_Int(5);
        design.goals->push_back(goal);
    }
    design.LevelProbabilityInfo = MakeRef<game::LevelProbabilityInfo>();
    for (int c = 0; c < 7; ++c)
        design.LevelProbabilityInfo->ReplaceChipProbability("SimpleChip", static_cast<game::ItemColor>(c), 0.1f, 0, 0);
    design.Item("difficulty")->set_Int(2);
    return design;
}

template <class Op>
void Timed(benchmark::State& state, Op op) {
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        op();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["us_per_op"] = benchmark::Counter(seconds * 1e6 / static_cast<double>(state.iterations()));
}

void BM_DesignClone(benchmark::State& state) {
    const LevelDesign design = FullDesign();
    Timed(state, [&] {
        LevelDesign copy = design.Clone();
        benchmark::DoNotOptimize(copy.slots.data());
    });
}
BENCHMARK(BM_DesignClone);

// The copy the undo history records, which keeps each slot's contents in order.
void BM_HistoryCopy(benchmark::State& state) {
    const LevelDesign design = FullDesign();
    if (!game::editor::CopyDesign(design)->Equals(design)) {
        state.SkipWithError("the history's copy differs from its design");
        return;
    }
    Timed(state, [&] {
        platform::Ref<LevelDesign> copy = game::editor::CopyDesign(design);
        benchmark::DoNotOptimize(copy.get());
    });
}
BENCHMARK(BM_HistoryCopy);

// Two equal designs: the comparison runs to the end, as it does for an edit undone by hand.
// The second is built the same way rather than cloned: the slot record's copy reorders a slot's
// contents, and the comparison follows list order.
void BM_DesignEquals(benchmark::State& state) {
    const LevelDesign design = FullDesign();
    const LevelDesign copy = FullDesign();
    if (!design.Equals(copy)) {
        state.SkipWithError("the copy differs from its design");
        return;
    }
    Timed(state, [&] {
        bool same = design.Equals(copy);
        benchmark::DoNotOptimize(same);
    });
}
BENCHMARK(BM_DesignEquals);

}  // namespace

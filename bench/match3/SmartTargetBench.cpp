// The target choice of single-slot strikes over a full 12-by-9 field: plain chips in five
// colours of which the level generates three, stones and wooden boxes between them, and two
// goals that rate what they collect. One choice, and five instances, with the allocations of
// each; the marks and goal notes are cleared outside the timing.

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/BenchBoard.h"
#include "board/contents/StoneChip.h"
#include "board/data/ItemColorUtils.h"
#include "board/data/LevelDesign.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "content/board/SampleObstacles.h"
#include "board/contents/SimpleChip.h"
#include "features/obstacles/WoodenBox.h"
#include "match3/ALevelGoal.h"
#include "match3/bombs/SmartTargetSelector.h"
#include "platform/scene/GameObject.h"
#include "testkit/AllocationCounter.h"

namespace {

// Times how SmartTargetSelector picks slots on a mixed board while two goals say which content
// they want. TargetField registers the goals with the session, fills the slots at random from a
// fixed seed and creates the selector last. A choice leaves state behind in the slots, the goals
// and the selector, so both benchmarks call Clear after each pass, with the clock stopped, to
// start the next one from the same state. Allocations are read before that, which keeps the
// cleanup out of both figures.
class StoneGoal : public game::ALevelGoal {
public:
    bool CanCollectIt(game::ASlotContent* content) override {
        return dynamic_cast<game::StoneChip*>(content);
    }
};

class RedGoal : public game::ALevelGoal {
public:
    bool CanCollectIt(game::ASlotContent* content) override {
        auto* chip = dynamic_cast<game::SimpleChip*>(content);
        // The null test comes first because the cast fails for content that is not a SimpleChip,
        // and Color must not be called then.
        return chip && chip->Color() == game::ItemColor::Red;
    }
    // Whatever this goal can collect also counts as able to complete it now; StoneGoal keeps the
    // base class's answer instead.
    bool CanCompleteNow(game::ASlotContent* content) override { return CanCollectIt(content); }
};

struct TargetField : bench::BoardScene {
    TargetField() {
        auto design = platform::MakeRef<game::LevelDesign>();
        design->colorsToGenerate =
            std::vector<game::ItemColor>{game::ItemColor::Red, game::ItemColor::Green, game::ItemColor::Blue};
        game::SessionInfo& session = StartSession(design);
        goals.push_back(platform::GameObject::Create("StoneGoal")->AddComponent<StoneGoal>().Get());
        goals.push_back(platform::GameObject::Create("RedGoal")->AddComponent<RedGoal>().Get());
        for (game::ALevelGoal* goal : goals) session.Goals.emplace_back(goal);
        MakeField();

        auto* chipTemplate = pool->GetPrefab<game::SimpleChip>(game::samples::SimpleChipName);
        auto* stoneTemplate = pool->GetPrefab<game::StoneChip>(game::samples::StoneName);
        auto* boxTemplate = pool->GetPrefab<game::WoodenBox>(game::samples::WoodenBoxName);
        std::mt19937 random(2024u);
        // Ten equally likely values: 0 gives a stone, 1 a wooden box and 2 to 9 a chip. Over 108
        // cells that is about 11 stones, 11 boxes and 86 chips.
        std::uniform_int_distribution<int> kind(0, 9);
        std::uniform_int_distribution<int> color(0, 4);
        for (game::Slot* slot : registry->SlotManager->GetAll()) {
            const int k = kind(random);
            if (k == 0) {
                pool->Emit<game::StoneChip>(stoneTemplate, false, true)->Setup(slot, {1, 1});
            } else if (k == 1) {
                pool->Emit<game::WoodenBox>(boxTemplate, false, true)->Setup(slot, {1, 1});
            } else {
                auto* chip = pool->Emit<game::SimpleChip>(chipTemplate, false, true);
                // Drawn for chips alone, so changing the shares of stones and boxes also shifts
                // the colours of the chips that follow.
                chip->set_Color(game::ItemColorUtils::PhysicalColors[static_cast<size_t>(color(random))]);
                chip->Setup(slot, {1, 1});
                chip->TryMatch();
            }
        }
        selector = platform::GameObject::Create("Airplane")->AddComponent<game::SmartTargetSelector>();
    }
    // What the striker's hit and the settled board undo after a choice.
    void Clear() {
        // Marks left standing would carry one pass's choice into the next, and later passes would
        // measure a different board.
        for (game::Slot* slot : registry->SlotManager->GetAll()) slot->IsSelectedAsSmartTarget = false;
        for (game::ALevelGoal* goal : goals) goal->ClearWillBeReachedData();
        selector->ResetRatings();
    }

    // Plain pointers for Clear to walk; this list does not own the goals.
    std::vector<game::ALevelGoal*> goals;
    platform::Handle<game::SmartTargetSelector> selector;
};

void BM_GetTarget(benchmark::State& state) {
    TargetField field;
    int64_t calls = 0, allocations = 0, found = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        game::Slot* target = field.selector->GetTarget(nullptr, false);
        // There is no warm-up call here, so first-time growth is included: 20 allocations in the
        // first of 1000 calls would add 0.02 to allocs/call.
        allocations += count.Allocations();
        if (target) ++found;
        ++calls;
        state.PauseTiming();
        field.Clear();
        state.ResumeTiming();
    }
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(calls));
    // The share of calls that returned a slot; below 1, some calls returned null and may have
    // timed a different path.
    state.counters["found"] = benchmark::Counter(static_cast<double>(found) / static_cast<double>(calls));
}
BENCHMARK(BM_GetTarget)->Unit(benchmark::kMicrosecond);

void BM_GetTargetsForMultipleInstances5(benchmark::State& state) {
    TargetField field;
    int64_t calls = 0, allocations = 0, targets = 0;
    for (auto _ : state) {
        testkit::AllocationCounter count;
        // Bound by reference, so the list is not copied within the timing; its size is read before
        // Clear resets the selector.
        const auto& list = field.selector->GetTargetsForMultipleInstances(nullptr, 5);
        allocations += count.Allocations();
        targets += static_cast<int64_t>(list.size());
        ++calls;
        state.PauseTiming();
        field.Clear();
        state.ResumeTiming();
    }
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(calls));
    // An average below 5 shows that some calls returned fewer targets than the five instances
    // asked for.
    state.counters["targets"] = benchmark::Counter(static_cast<double>(targets) / static_cast<double>(calls));
}
BENCHMARK(BM_GetTargetsForMultipleInstances5)->Unit(benchmark::kMicrosecond);

}  // namespace

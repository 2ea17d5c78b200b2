// One castle-view update during a camera pan: a 50-line facade outline and 20 quest icons,
// the view centre moving along the front of the facade (no fade starts).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/MetaDataEntity.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "testkit/AllocationCounter.h"
#include "world/buildings/CastleView.h"

namespace {

using platform::Vector3;

// Measures OnCameraPositionChange alone: the scene, icons and camera path are built before the
// loop, and the loop only steps through ready positions.
void BM_CastleCameraPositionChange(benchmark::State& state) {
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    root->character()->Init();

    auto object = platform::GameObject::Create("Castle");
    // Kept inactive while the parts and outline are filled in, so the view has its data by the
    // time it is activated below.
    object->SetActive(false);
    auto view = object->AddComponent<game::CastleView>();
    auto facade = platform::GameObject::Create("Facade");
    for (int i = 0; i < 6; ++i) {
        auto part = platform::GameObject::Create("Part" + std::to_string(i));
        part->transform()->SetParent(facade->transform(), false);
        part->AddComponent<platform::SpriteRenderer>();
    }
    view->castleParts = {facade};
    // A stepped facade along y = -x, 50 pieces of about 1.4 each.
    Vector3 at{-25.0f, 25.0f, 0.0f};
    // Even steps go 1 right and odd steps 2 down, each starting where the last ended: (-25, 25),
    // (-24, 25), (-24, 23), and finally (0, -25).
    for (int i = 0; i < 50; ++i) {
        const Vector3 next = i % 2 == 0 ? Vector3{at.x + 1.0f, at.y, 0.0f} : Vector3{at.x, at.y - 2.0f, 0.0f};
        view->contur.push_back({at, next});
        at = next;
    }
    object->SetActive(true);
    for (int i = 0; i < 20; ++i) {
        game::MetaDataEntity* quest = root->metaData()->CreateEntity();
        // The icons lie on a line from (-30, -20) to (-1.5, -10.5).
        quest->AddQuestIcon(platform::GameObject::Create("Icon" + std::to_string(i)),
                            Vector3{-30.0f + 1.5f * static_cast<float>(i), -20.0f + 0.5f * static_cast<float>(i), 0.0f});
    }
    // Lets a second pass before measuring, so work done in it is not counted.
    runtime.StepSeconds(1.0);

    std::vector<Vector3> pan;
    // Half-unit steps at y = -30 take x from -20 to 11.5.
    for (int i = 0; i < 64; ++i) pan.push_back({-20.0f + 0.5f * static_cast<float>(i), -30.0f, -10.0f});
    size_t frame = 0;
    int64_t calls = 0;
    testkit::AllocationCounter count;
    for (auto _ : state) {
        view->OnCameraPositionChange(pan[frame]);
        // After the last position the pan jumps back to the first, and that jump is measured too.
        frame = (frame + 1) % pan.size();
        ++calls;
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(count.Allocations()) / static_cast<double>(calls));
    // Checked after the loop: if the view has gone inactive, the figures are reported as an error.
    if (!view->IsActive()) state.SkipWithError("the pan stays in front of the facade");
}
BENCHMARK(BM_CastleCameraPositionChange)->Unit(benchmark::kNanosecond);

}  // namespace

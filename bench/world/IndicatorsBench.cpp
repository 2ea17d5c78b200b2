// One frame of a camera pan over a location with 100 world indicators: the camera position is
// replaced and every indicator is re-placed for the new view, some inside the screen and some
// held at its edge.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "content/ui/SampleIndicators.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "testkit/AllocationCounter.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"
#include "ui/indicators/IndicatorsView.h"
#include "world/objects/IndicatorsPositionSystem.h"

namespace {

using platform::Handle;
using platform::Vector3;

// The set-up runs once; the timed loop holds just the three calls of a pan step. The position
// system is built after all the indicators exist, and one runtime step runs before timing starts.
void BM_IndicatorsCameraFrame(benchmark::State& state) {
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    game::Contexts& root = *contexts;
    platform::Screen::Set(1080, 1920);
    auto cameraObject = platform::GameObject::Create("Main Camera");
    Handle<platform::Camera> camera = cameraObject->AddComponent<platform::Camera>();
    // Half the visible height in world units. On the 1080 by 1920 screen that makes one unit one
    // pixel, and the view reaches 540 units left and right of the camera.
    camera->orthographicSize = 960.0f;
    cameraObject->transform()->set_position({0.0f, 0.0f, -10.0f});
    root.input()->ReplaceCamera(camera);

    game::samples::RegisterSampleIndicators();
    auto global = platform::GameObject::Create("GlobalUI", platform::TransformKind::Rect);
    // Kept inactive until the hints are installed, so GlobalUI is complete when its object becomes
    // active.
    global->SetActive(false);
    auto globalUI = global->AddComponent<game::GlobalUI>();
    game::samples::InstallSampleHints(*globalUI);
    global->SetActive(true);

    auto canvasObject = platform::GameObject::Create("InteractiveCanvas", platform::TransformKind::Rect);
    canvasObject->AddComponent<platform::Canvas>();
    auto links = canvasObject->AddComponent<game::MetaLinks>();
    links->interactiveCanvasRect =
        Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(canvasObject->transform()));
    links->indicatorsView = canvasObject->AddComponent<game::IndicatorsView>();
    root.metaData()->ReplaceMetaLinks(Handle<game::IMetaLinks>(links.Get()));

    // A 10 by 10 grid 3000 units wide, so a pan keeps some inside the screen and holds the rest.
    for (int i = 0; i < 100; ++i) {
        // i % 10 picks the column and i / 10 the row. For i = 37 that is column 7, row 3: x =
        // -1500 + 2100 = 600 and y = -1500 + 900 = -600. Both axes run from -1500 to 1200.
        const Vector3 at{-1500.0f + 300.0f * static_cast<float>(i % 10), -1500.0f + 300.0f * static_cast<float>(i / 10), 0.0f};
        if (!root.gameUI()->CreateIndicator(i % 2 == 0 ? game::IndicatorType::Task : game::IndicatorType::Building, at))
            state.SkipWithError("an indicator was not made");
    }
    game::IndicatorsPositionSystem positions(contexts);
    positions.Activate();
    // A shorter list would make the frame look cheaper than it is, so the run is marked as failed.
    if (links->indicatorsView->Indicators().size() != 100) state.SkipWithError("the list holds every indicator");
    runtime.Step();

    game::InputEntity* cameraEntity = root.input()->CreateEntity();
    std::vector<Vector3> pan;
    // The pan runs from x = -800 to x = 775 in steps of 25. After the last position the index
    // wraps, so one frame in 64 jumps back by 1575 units.
    for (int i = 0; i < 64; ++i) pan.push_back({-800.0f + 25.0f * static_cast<float>(i), 100.0f, -10.0f});
    size_t frame = 0;
    int64_t calls = 0;
    // Made after the pan list is filled, so the list's own growth stays out of the count.
    testkit::AllocationCounter count;
    for (auto _ : state) {
        // The transform and the entity get the same position before Execute, so the system sees
        // one consistent view whichever of the two it reads.
        cameraObject->transform()->set_position(pan[frame]);
        cameraEntity->ReplaceCameraPosition(pan[frame]);
        positions.Execute();
        frame = (frame + 1) % pan.size();
        ++calls;
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(count.Allocations()) / static_cast<double>(calls));
}
BENCHMARK(BM_IndicatorsCameraFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

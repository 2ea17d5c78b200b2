// One camera move of a player's drag over a location with 100 markers: the marker list places
// every marker for the new camera. Markers lie on a grid wider than the screen, so some are held
// at its edges; the drag moves a world unit at a time, so few cross an edge per move. Reported
// per move, with the heap allocations of a move.

#include <benchmark/benchmark.h>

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

namespace {

using platform::Handle;

void BM_RefreshPositions(benchmark::State& state) {
    const int markers = static_cast<int>(state.range(0));
    platform::harness::TestRuntime runtime;
    game::Contexts& root = *game::Contexts::sharedInstance();
    platform::Screen::Set(1080, 1920);
    auto cameraObject = platform::GameObject::Create("Main Camera");
    auto camera = cameraObject->AddComponent<platform::Camera>();
    camera->orthographicSize = 9.6f;
    root.input()->ReplaceCamera(camera);
    root.shared()->SetLoading(nullptr);

    game::samples::RegisterSampleIndicators();
    auto global = platform::GameObject::Create("GlobalUI", platform::TransformKind::Rect);
    global->SetActive(false);
    auto globalUI = global->AddComponent<game::GlobalUI>();
    game::samples::InstallSampleHints(*globalUI);
    global->SetActive(true);

    auto canvasObject = platform::GameObject::Create("InteractiveCanvas", platform::TransformKind::Rect);
    canvasObject->AddComponent<platform::Canvas>();
    auto links = canvasObject->AddComponent<game::MetaLinks>();
    links->interactiveCanvasRect =
        Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(canvasObject->transform()));
    root.metaData()->ReplaceMetaLinks(Handle<game::IMetaLinks>(links.Get()));
    auto list = canvasObject->AddComponent<game::IndicatorsView>();

    for (int i = 0; i < markers; ++i) {
        const float x = static_cast<float>(i % 10) * 3.0f - 13.5f;
        const float y = static_cast<float>(i / 10) * 4.0f - 18.0f;
        root.gameUI()->CreateIndicator(game::IndicatorType::Task, {x, y, 0.0f});
    }
    list->RefreshIndicators();
    runtime.StepSeconds(1.0);  // the tweens of the first placements end

    platform::Transform& cameraTransform = *cameraObject->transform();
    float step = 0.01f;
    int64_t moves = 0;
    testkit::AllocationCounter allocations;
    for (auto _ : state) {
        platform::Vector3 p = cameraTransform.position();
        if (p.x > 1.0f || p.x < -1.0f) step = -step;
        cameraTransform.set_position({p.x + step, p.y, p.z});
        list->RefreshPositions();
        ++moves;
    }
    state.counters["allocs_per_move"] =
        static_cast<double>(allocations.Allocations()) / static_cast<double>(moves > 0 ? moves : 1);
}
BENCHMARK(BM_RefreshPositions)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace

// Frames of the location's input feature: two fingers held on the screen (touch entities reused,
// the pinch below its threshold), and a glide released toward an edge that runs into the
// bounds' bounce and is thrown again once it settles.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "core/Contexts.h"
#include "core/behaviours/CustomInputModule.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/InputEntity.h"
#include "core/generated/SharedEntity.h"
#include "platform/harness/TestRuntime.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/EventSystem.h"
#include "testkit/AllocationCounter.h"
#include "world/objects/MetaConfig.h"
#include "world/objects/MetaParameters.h"
#include "world_ui/input/InputFeature.h"

namespace {

using platform::Handle;

// Runs the feature from inside the scene's own frame, so a runtime step drives it the way a frame
// would. Execute comes before Cleanup in the same Update.
class FeatureDriver final : public platform::Behaviour {
public:
    FeatureDriver() = default;
    FeatureDriver(const FeatureDriver&) = default;
    game::Feature* feature = nullptr;
    int64_t allocations = 0;  // made by the feature itself, not by the rest of the frame
    void Update() override {
        // Null before Location has finished its set-up and again once its destructor has begun; a
        // frame in either state does nothing.
        if (!feature) return;
        // A fresh counter for this Update, added to the running sum afterwards. What the runtime
        // allocates between two updates is left out.
        testkit::AllocationCounter count;
        feature->Execute();
        feature->Cleanup();
        allocations += count.Allocations();
    }
};

// A camera of size 5 in bounds 40 units wide, the feature driven every frame.
struct Location {
    explicit Location(platform::harness::TestRuntime& runtime) {
        root = game::Contexts::sharedInstance();
        camera = platform::GameObject::Create("Camera")->AddComponent<platform::Camera>();
        camera->orthographicSize = 5.0f;
        camera->transform()->set_position({0.0f, 0.0f, -10.0f});
        root->shared()->SetLoading(nullptr);
        game::InputContext& input = *root->input();
        input.ReplaceInputParameters(game::InputParameters{});
        input.ReplaceCamera(camera);
        // Copied from the transform, so that the entity and the camera start at the same place.
        input.cameraEntity()->ReplaceCameraPosition(camera->transform()->position());
        // Both boxes are the same: centred on the origin, they reach from -20 to 20 in x and y.
        input.ReplaceCameraBounds(platform::Bounds({0, 0, 0}, {40, 40, 0}), platform::Bounds({0, 0, 0}, {40, 40, 0}));
        auto parametersObject = platform::GameObject::Create("Parameters");
        // The config is filled in while the object is inactive, so MetaParameters has it when it
        // is switched on.
        parametersObject->SetActive(false);
        auto parameters = parametersObject->AddComponent<game::MetaParameters>();
        parameters->Config = platform::MakeRef<game::MetaConfig>();
        parameters->Config->questName = "ch0/open_garden";
        parametersObject->SetActive(true);
        auto events = platform::GameObject::Create("EventSystem");
        events->AddComponent<platform::EventSystem>();
        feature = std::make_unique<game::InputFeature>(root, events->AddComponent<game::CustomInputModule>(), "Input feature");
        // Initialize comes before the driver receives the pointer, so the first Update finds a
        // feature that is ready to execute.
        feature->Initialize();
        driver = platform::GameObject::Create("Driver")->AddComponent<FeatureDriver>();
        driver->feature = feature.get();
        runtime.Step();
    }
    // The driver holds a plain pointer and belongs to the scene. It is cleared first, so that no
    // later Update can reach a feature that is torn down or freed. The runtime must outlive this
    // object, which is why the benchmarks declare it first.
    ~Location() {
        driver->feature = nullptr;
        feature->TearDown();
    }
    platform::Ref<game::Contexts> root;
    Handle<platform::Camera> camera;
    std::unique_ptr<game::InputFeature> feature;
    Handle<FeatureDriver> driver;
};

void BM_InputTwoFingersHeld(benchmark::State& state) {
    platform::harness::TestRuntime runtime;
    Location location(runtime);
    platform::InputScript::PressFinger(0, {400, 900});
    platform::InputScript::PressFinger(1, {700, 900});
    // The presses are worked through in these ten frames, and the sum is then set to zero, so the
    // count covers the held state and not the touch-down.
    runtime.StepFrames(10);
    int64_t frames = 0;
    location.driver->allocations = 0;
    for (auto _ : state) {
        // The time covers the whole runtime step, while the allocation count covers the feature
        // alone.
        runtime.Step();
        ++frames;
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(location.driver->allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_InputTwoFingersHeld)->Unit(benchmark::kMicrosecond);

void BM_InputGlideIntoBounce(benchmark::State& state) {
    platform::harness::TestRuntime runtime;
    Location location(runtime);
    game::InputEntity* cameraEntity = location.root->input()->cameraEntity();
    int64_t frames = 0;
    location.driver->allocations = 0;
    for (auto _ : state) {
        // Thrown toward the right edge whenever the last throw has died out.
        if (!cameraEntity->hasMovementSpeed() || cameraEntity->movementSpeed()->value.x == 0.0f) {
            const platform::Vector3 at = location.camera->transform()->position();
            // A camera past x = 10 goes back to the middle to have room for the next glide: from
            // 14 it restarts at 0, from 6 it goes on from 6. Height and depth are kept.
            location.camera->transform()->set_position({at.x > 10.0f ? 0.0f : at.x, at.y, at.z});
            cameraEntity->ReplaceMovementSpeed({40.0f, 0.0f});
        }
        runtime.Step();
        ++frames;
    }
    state.counters["allocations"] =
        benchmark::Counter(static_cast<double>(location.driver->allocations) / static_cast<double>(frames));
}
BENCHMARK(BM_InputGlideIntoBounce)->Unit(benchmark::kMicrosecond);

}  // namespace

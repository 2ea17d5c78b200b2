// GetNearestMignons over 20 idle minions spread over the sample mansion (one path each, to the
// garden), and one frame of a DynamicSortingComparator touching 8 static comparators, which runs
// every frame while a character walks among them.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "platform/harness/TestRuntime.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "testkit/AllocationCounter.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/DynamicSortingComparator.h"
#include "world/objects/SortingComparator.h"

namespace {

using platform::Vector3;
namespace samples = game::samples;

// The timed part is one query against a fixed set of minions. No frame runs inside the loop, so
// nobody walks and each iteration asks the same question.
void BM_GetNearestMignons(benchmark::State& state) {
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    root->character()->Init();
    samples::AddMansionNavMesh();
    for (int i = 0; i < 20; ++i) {
        // Along the hall, corridor and garden.
        const Vector3 at{0.5f + 0.65f * static_cast<float>(i), 1.0f + 0.1f * static_cast<float>(i % 10), 0.0f};
        // The minions stand 0.65 apart in x, from 0.5 to 12.85, while y climbs from 1.0 to 1.9 and
        // starts again at the eleventh.
        game::CharacterEntity* c = root->character()->CreateEntity();
        c->AddName("Minion" + std::to_string(i));
        c->set_isMignon(true);
        c->AddState(game::Meta::Characters::State::Idle, game::Meta::Characters::State::Idle);
        auto navigation = samples::BuildSampleWalker("Minion" + std::to_string(i), at);
        auto view = navigation->gameObject()->AddComponent<game::Meta::Characters::CharacterView>();
        // The view gets its navigation before the entity gets the view, so the entity is not
        // handed a half-filled view.
        view->navigation = navigation;
        c->AddView(platform::Handle<game::ObjectView>(view.Get()));
        c->AddNavigation(navigation);
    }
    size_t found = 0;
    for (auto _ : state) {
        // The result is a new vector in each iteration, so building and freeing it is part of the
        // measured time.
        std::vector<game::CharacterEntity*> nearest = game::CharacterHelper::GetNearestMignons(samples::MansionGardenCentre);
        found = nearest.size();
        benchmark::DoNotOptimize(nearest.data());
    }
    // Size of the last result. It shows how many of the 20 minions the query returned, without
    // which a fast time could simply mean an empty answer.
    state.counters["minions"] = static_cast<double>(found);
}
BENCHMARK(BM_GetNearestMignons)->Unit(benchmark::kMicrosecond);

// Update is called directly and not through the runtime, so physics and the rest of a frame stay
// out of the time. The contacts must therefore exist before the loop starts.
void BM_DynamicSortingFrame(benchmark::State& state) {
    platform::harness::TestRuntime runtime;
    auto object = platform::GameObject::Create("Walker");
    object->AddComponent<platform::Rigidbody2D>();
    object->AddComponent<platform::CircleCollider2D>()->radius = 0.5f;
    auto model = platform::GameObject::Create("Model");
    model->transform()->SetParent(object->transform(), false);
    auto walker = object->AddComponent<game::DynamicSortingComparator>();
    walker->points = {Vector3{}};
    walker->sortingGroup = object->AddComponent<platform::SortingGroup>();
    walker->model = model->transform();
    for (int i = 0; i < 8; ++i) {
        auto other = platform::GameObject::Create("Static" + std::to_string(i));
        // The boxes stay at the origin and reach 2 units to each side. The walker's circle of
        // radius 0.5 lies wholly inside them, so it overlaps all eight.
        other->AddComponent<platform::BoxCollider2D>()->size = {4.0f, 4.0f};
        auto c = other->AddComponent<game::SortingComparator>();
        // Heights run from -0.9 (i = 0) to 0.85 (i = 7). The walker's point is at height 0, so
        // four comparators lie below it and four above; the closest are i = 3 at -0.15 and i = 4
        // at 0.1.
        const float y = -0.9f + 0.25f * static_cast<float>(i);
        if (i % 2 == 0) {
            c->sortingType = game::SortingType::Point;
            c->points = {Vector3{0.3f * static_cast<float>(i), y, 0.0f}};
        } else {
            c->sortingType = game::SortingType::Line;
            // The line rises by 0.1 from left to right and spans x = -1 to 1, so the walker's x of
            // 0 falls in its middle.
            c->points = {Vector3{-1.0f, y, 0.0f}, Vector3{1.0f, y + 0.1f, 0.0f}};
        }
        // The last comparator alone is not a 2D object, so the frame covers both settings.
        c->Is2DObject = i != 7;
    }
    // The contacts come from this step; the check below relies on it.
    runtime.Step();
    if (walker->Collisions().Count() != 8) state.SkipWithError("the walker does not touch the 8 comparators");
    int64_t frames = 0;
    testkit::AllocationCounter count;
    for (auto _ : state) {
        walker->Update();
        benchmark::DoNotOptimize(walker->SortingOrder());
        ++frames;
    }
    state.counters["allocations"] = benchmark::Counter(static_cast<double>(count.Allocations()) / static_cast<double>(frames));
    state.counters["contacts"] = static_cast<double>(walker->Collisions().Count());
}
BENCHMARK(BM_DynamicSortingFrame)->Unit(benchmark::kNanosecond);

}  // namespace

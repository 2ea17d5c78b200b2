/*
 * Supplies the mansion's walkable polygons and a character able to walk on them. The mesh is plain
 * data until it is added to the navigation world, and the instance returned then stands for that
 * addition. The walker is put together while switched off: first the model and its animation
 * states, then the agent and obstacle, then the navigation component that ties them together. Only
 * after that is it switched on and initialised.
 */
#include "content/world/SampleNavMesh.h"

#include "platform/base/Ref.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/NavigationComponent.h"

namespace game::samples {

platform::NavMeshData MansionNavMesh() {
    platform::NavMeshData d;
    // Shared edges need the same end points on both sides, hence the extra points on the hall's
    // and the garden's sides.
    d.polygons.push_back({{{0, 0}, {6, 0}, {6, 1}, {6, 3}, {6, 4}, {0, 4}}, 0});
    // The corridor's ends are the edges from (6, 1) to (6, 3) and from (10, 1) to (10, 3). Both
    // pairs of points also stand in the hall's and garden's outlines, so moving one means moving
    // it in both polygons.
    d.polygons.push_back({{{6, 1}, {10, 1}, {10, 3}, {6, 3}}, 0});
    d.polygons.push_back({{{10, 0}, {14, 0}, {14, 4}, {10, 4}, {10, 3}, {10, 1}}, 0});
    // The garden stops at x = 14 and this begins at x = 16, so the two have no edge or corner in
    // common.
    d.polygons.push_back({{{16, 0}, {19, 0}, {19, 4}, {16, 4}}, 0});
    return d;
}

platform::NavMeshDataInstance AddMansionNavMesh() { return platform::NavMesh::AddNavMeshData(MansionNavMesh()); }

platform::Handle<Meta::Characters::NavigationComponent> BuildSampleWalker(const std::string& name,
                                                                          platform::Vector3 position) {
    using platform::AnimatorControllerParameterType;
    auto go = platform::GameObject::Create(name);
    // Off until the references below are filled in, so the components do not start work half
    // wired.
    go->SetActive(false);
    go->transform()->set_position(position);
    auto model = platform::GameObject::Create("Model");
    model->transform()->SetParent(go->transform(), false);

    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = "SampleWalker";
    for (const char* idle : {"idle", "sneak", "idle_trident", "careful"}) controller->AddState(idle, 1.0f, true);
    controller->AddState("walk", 1.0f, true);
    controller->AddParameter("velocity", AnimatorControllerParameterType::Float);
    // The triggered moments: a work loop that holds until the character leaves work, the others
    // played once and back to idle. Each may play again from itself (a repeated work order).
    controller->AddState("hammering_idle", 1.0f, true);
    controller->AddParameter("hammering_idle", AnimatorControllerParameterType::Trigger);
    // One string names the state, the trigger and the condition, here and in the loop below. The
    // transition starts from any state, so the order to work need not wait for idle.
    auto& work = controller->AddAnyStateTransition("hammering_idle");
    work.conditions = {{platform::AnimatorConditionMode::If, "hammering_idle", 0.0f}};
    work.canTransitionToSelf = true;
    for (const char* once : {"happy", "heal", "injure", "speak", "speak_low", "speak_high"}) {
        controller->AddState(once, 1.0f);
        controller->AddParameter(once, AnimatorControllerParameterType::Trigger);
        auto& to = controller->AddAnyStateTransition(once);
        to.conditions = {{platform::AnimatorConditionMode::If, once, 0.0f}};
        to.canTransitionToSelf = true;
        // This way back has no condition: the exit time alone ends the moment, so without it the
        // character would stay in the played-out state.
        controller->AddTransition(once, "idle").hasExitTime = true;
    }
    // At a velocity of 0.5 idle gives way to walk, and at 0 walk returns to idle. At exactly 0.01
    // neither test holds and the current state stays.
    controller->AddTransition("idle", "walk").conditions = {
        {platform::AnimatorConditionMode::Greater, "velocity", 0.01f}};
    controller->AddTransition("walk", "idle").conditions = {{platform::AnimatorConditionMode::Less, "velocity", 0.01f}};
    auto animator = model->AddComponent<platform::Animator>();
    animator->set_runtimeAnimatorController(controller);

    auto agent = go->AddComponent<platform::NavMeshAgent>();
    agent->speed = SampleWalkerSpeed;
    agent->acceleration = SampleWalkerAcceleration;
    agent->angularSpeed = SampleWalkerAngularSpeed;
    agent->stoppingDistance = SampleWalkerStoppingDistance;
    agent->radius = 0.3f;
    agent->height = 1.5f;
    agent->set_enabled(false);
    auto obstacle = go->AddComponent<platform::NavMeshObstacle>();

    auto animatorComponent = go->AddComponent<Meta::Characters::AnimatorComponent>();
    animatorComponent->Animator = animator;
    auto navigation = go->AddComponent<Meta::Characters::NavigationComponent>();
    navigation->agent = agent;
    navigation->obstacle = obstacle;
    navigation->model = platform::Handle<platform::Transform>(model->transform());
    navigation->animatorComponent = animatorComponent;
    go->SetActive(true);
    // Comes last because the agent, obstacle, model and animator must already be assigned when the
    // navigation initialises.
    navigation->Init();
    return navigation;
}

}  // namespace game::samples

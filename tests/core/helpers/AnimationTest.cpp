// The tool activators of animator states and the trigger reset.

#include <gtest/gtest.h>

#include "core/helpers/AnimationHelpers.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

using namespace game;
using platform::GameObject;
using platform::Handle;

namespace {

// Runs the state callbacks by hand on a small character: OnStateEnter and OnStateExit are called
// directly, and the runtime is stepped in between to let delays pass. The character has two
// branches, a body carrying the animator and a hand carrying the inactive tool, so the tool can be
// reached from the animator only by way of the shared parent. The last test needs no tool and
// builds its own animator to check how triggers are reset.
class ToolActivatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = GameObject::Create("character");
        auto body = GameObject::Create("body");
        body->transform()->SetParent(root->transform());
        auto controller = platform::MakeRef<platform::AnimatorController>();
        controller->AddState("Idle");
        controller->AddState("Work");
        animator = body->AddComponent<platform::Animator>();
        animator->set_runtimeAnimatorController(controller);
        auto hand = GameObject::Create("hand");
        hand->transform()->SetParent(root->transform());
        tool = GameObject::Create("Hammer");
        tool->transform()->SetParent(hand->transform());
        auto toolController = platform::MakeRef<platform::AnimatorController>();
        toolController->AddState("Rest");
        toolController->AddState("Swing");
        tool->AddComponent<platform::Animator>()->set_runtimeAnimatorController(toolController);
        tool->SetActive(false);
        activator._toolName = "Hammer";
        // The waits in the tests are chosen around this half second: 0.2 and 0.3 fall short of it,
        // while 0.3 + 0.3 and 1.0 go past it.
        activator._delayShow = 0.5f;
    }
    platform::harness::TestRuntime runtime;
    Handle<GameObject> root, tool;
    Handle<platform::Animator> animator;
    StateMachineToolActivator activator;
    platform::AnimatorStateInfo info;
};

TEST_F(ToolActivatorTest, ShowsTheToolAfterTheDelayInItsDuplicateState) {
    // The second state added to the tool's controller, so finding it current later shows that it
    // was selected by name and not merely the one the animator began in.
    activator._duplicateAnimatorState = "Swing";
    activator.OnStateEnter(*animator, info, 0);
    EXPECT_EQ(activator.tool(), tool) << "found inactive, under the animator's parent";
    runtime.StepSeconds(0.3);
    EXPECT_FALSE(tool->activeSelf());
    runtime.StepSeconds(0.3);
    EXPECT_TRUE(tool->activeSelf());
    // The tool has only just become active; its own animator gets a frame to run before its state
    // is read.
    runtime.Step();
    EXPECT_EQ(tool->GetComponent<platform::Animator>()->CurrentStateName(), "Swing");
    activator.OnStateExit(*animator, info, 0);
    EXPECT_FALSE(tool->activeSelf());
}

TEST_F(ToolActivatorTest, LeavingTheStateBeforeTheDelayCancelsTheShow) {
    activator.OnStateEnter(*animator, info, 0);
    runtime.StepSeconds(0.2);
    activator.OnStateExit(*animator, info, 0);
    // Brings the time since entry to 1.2 seconds, well past the delay, so a show that was still
    // pending would have happened by now.
    runtime.StepSeconds(1.0);
    EXPECT_FALSE(tool->activeSelf());
}

TEST_F(ToolActivatorTest, AnUnknownToolIsSearchedForAgainOnTheNextEntry) {
    activator._toolName = "Saw";
    activator.OnStateEnter(*animator, info, 0);
    runtime.StepSeconds(1.0);
    activator.OnStateExit(*animator, info, 0);
    EXPECT_FALSE(activator.tool());
    // Renaming the existing object makes the second search succeed. A failed lookup must therefore
    // not be remembered, or tool() would stay empty here.
    tool->set_name("Saw");
    activator.OnStateEnter(*animator, info, 0);
    EXPECT_EQ(activator.tool(), tool);
    runtime.StepSeconds(1.0);
    EXPECT_TRUE(tool->activeSelf());
}

TEST_F(ToolActivatorTest, TheToolDestroyedDuringTheDelayIsNotTouched) {
    activator.OnStateEnter(*animator, info, 0);
    // Destroyed at once, while the show is still pending, so both the end of the delay and the
    // exit below meet a handle whose object is gone.
    platform::Object::DestroyImmediate(Handle<platform::Object>(tool.Get()));
    runtime.StepSeconds(1.0);
    activator.OnStateExit(*animator, info, 0);
    EXPECT_FALSE(runtime.log().Contains(platform::LogType::Exception, ""));
}

TEST_F(ToolActivatorTest, TheDeActivatorHidesEveryMeshUnderTheParent) {
    auto meshA = GameObject::Create("meshA");
    meshA->transform()->SetParent(root->transform());
    meshA->AddComponent<platform::MeshRenderer>();
    auto meshB = GameObject::Create("meshB");
    // The tool is already inactive, so this mesh isn't visible anyway. activeSelf reads the
    // object's own flag, which turns false only if the search reached inactive branches and
    // switched this object itself.
    meshB->transform()->SetParent(tool->transform());  // under an inactive object
    meshB->AddComponent<platform::MeshRenderer>();
    StateMachineToolDeActivator deactivator;
    deactivator.OnStateEnter(*animator, info, 0);
    EXPECT_FALSE(meshA->activeSelf());
    EXPECT_FALSE(meshB->activeSelf());
    // Turned back on so that the second entry has something to hide; without this the last check
    // would pass even if that entry did nothing.
    meshA->SetActive(true);
    deactivator.OnStateEnter(*animator, info, 0);
    EXPECT_FALSE(meshA->activeSelf()) << "the list found on the first entry is kept";
}

TEST(AnimatorExtensionTest, ResetTriggersOnlyWhileActive) {
    platform::harness::TestRuntime runtime;
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->AddState("Idle");
    controller->AddState("Jump");
    controller->AddParameter("jump", platform::AnimatorControllerParameterType::Trigger);
    controller->AddParameter("grounded", platform::AnimatorControllerParameterType::Bool);
    controller->AddTransition("Idle", "Jump").conditions.push_back({platform::AnimatorConditionMode::If, "jump", 0});
    auto go = GameObject::Create("hero");
    auto animator = go->AddComponent<platform::Animator>();
    animator->set_runtimeAnimatorController(controller);
    // The second half deactivates the object with a trigger set; the trigger has to survive that
    // for the final check to mean anything.
    animator->keepAnimatorStateOnDisable = true;
    animator->SetBool("grounded", true);
    // Lets the animator take up Idle before any trigger is set.
    runtime.Step();

    // No frame runs between setting and resetting, so the transition to Jump has no chance to
    // consume the trigger first.
    animator->SetTrigger("jump");
    AnimatorExtension::ResetTriggers(*animator);
    runtime.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the trigger was reset before it fired";
    EXPECT_TRUE(animator->GetBool("grounded")) << "other kinds are left alone";

    animator->SetTrigger("jump");
    // The order matters: the reset has to come while the object is inactive. The trigger then
    // outlives it and takes Idle to Jump in the first step after reactivation.
    go->SetActive(false);
    AnimatorExtension::ResetTriggers(*animator);
    go->SetActive(true);
    runtime.Step();
    EXPECT_EQ(animator->CurrentStateName(), "Jump") << "an inactive animator keeps its triggers";
}

}  // namespace

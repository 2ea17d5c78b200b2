// The global game behaviours: the one registered game mode and the pointer target query.

#include <gtest/gtest.h>

#include "core/behaviours/CustomInputModule.h"
#include "core/behaviours/Gameplay.h"
#include "platform/input/Input.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"

using namespace game;

namespace {

// Runs both behaviours on a stepped test runtime: objects and components are built by hand, frames
// are advanced, and the answers are read afterwards. The Gameplay test has three objects ask in
// turn for the single registration, which is read through static calls. The pointer test feeds a
// scripted touch and a mouse press through an event system and a canvas, then asks the module what
// lies under each pointer id.
TEST(GameplayTest, ASecondInstanceDestroysItselfAndTheFirstKeepsAnswering) {
    platform::harness::TestRuntime runtime;
    auto first = platform::GameObject::Create("gameplay");
    first->AddComponent<Gameplay>()->_type = GameplayType::Match3;
    auto second = platform::GameObject::Create("gameplay copy");
    second->AddComponent<Gameplay>()->_type = GameplayType::Merge;
    runtime.Step();
    EXPECT_FALSE(second) << "the duplicate destroyed its own object";
    // The first object is Match3 and the copy is Merge, so a true answer here would mean the copy
    // had taken over the registration.
    EXPECT_FALSE(Gameplay::IsMerge());

    platform::Object::DestroyImmediate(first);
    auto third = platform::GameObject::Create("gameplay again");
    third->AddComponent<Gameplay>()->_type = GameplayType::Match3;
    runtime.Step();
    EXPECT_TRUE(third) << "registers once the first is gone";
    EXPECT_FALSE(Gameplay::IsMerge());
    EXPECT_EQ(Gameplay::GetDialogueData(), nullptr);
}

TEST(CustomInputModuleTest, AnswersTheObjectUnderEachPointerItHasSeen) {
    platform::harness::TestRuntime runtime;  // a 1080 x 1920 screen
    auto canvasObject = platform::GameObject::Create("Canvas", platform::TransformKind::Rect);
    canvasObject->AddComponent<platform::Canvas>();
    canvasObject->AddComponent<platform::GraphicRaycaster>();
    auto events = platform::GameObject::Create("EventSystem");
    events->AddComponent<platform::EventSystem>();
    auto module = events->AddComponent<CustomInputModule>();
    auto button = platform::GameObject::Create("button", platform::TransformKind::Rect);
    button->transform()->SetParent(canvasObject->transform(), false);
    // With the rect centred on the canvas, 300 x 300 spans 390 to 690 across and 810 to 1110 up,
    // so both the tap at 540, 960 and the mouse at 600, 1000 fall inside.
    static_cast<platform::RectTransform&>(*button->transform()).sizeDelta = {300, 300};
    button->AddComponent<platform::Image>();

    EXPECT_FALSE(module->GetPointerTarget(3)) << "a finger not seen yet";
    platform::InputScript::Tap({540, 960}, 3);
    runtime.StepFrames(3);
    EXPECT_EQ(module->GetPointerTarget(3), button);
    EXPECT_FALSE(module->GetPointerTarget(-1));
    // The mouse counts while no finger touches.
    platform::InputScript::PressMouse(0, {600, 1000});
    runtime.StepFrames(2);
    EXPECT_EQ(module->GetPointerTarget(-1), button) << "-1 is the mouse";
    // Id 7 is never pressed, so no event data exists for it, and asking must not create any.
    EXPECT_FALSE(module->GetPointerTarget(7));
    EXPECT_EQ(module->GetEventData(7), nullptr);
    ASSERT_NE(module->GetEventData(3), nullptr);
    EXPECT_EQ(module->GetEventData(3)->pointerId, 3);
    EXPECT_EQ(module->GetEventData(3)->pointerCurrentRaycast.gameObject, button);
}

}  // namespace

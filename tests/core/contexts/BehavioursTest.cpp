// The global game behaviours: the one registered game mode.

#include <gtest/gtest.h>

#include "core/behaviours/Gameplay.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"

using namespace game;

namespace {

TEST(GameplayTest, ASecondInstanceDestroysItselfAndTheFirstKeepsAnswering) {
    platform::harness::TestRuntime runtime;
    auto first = platform::GameObject::Create("gameplay");
    first->AddComponent<Gameplay>()->_type = GameplayType::Match3;
    auto second = platform::GameObject::Create("gameplay copy");
    second->AddComponent<Gameplay>()->_type = GameplayType::Merge;
    runtime.Step();
    EXPECT_FALSE(second) << "the duplicate destroyed its own object";
    EXPECT_FALSE(Gameplay::IsMerge());

    platform::Object::DestroyImmediate(first);
    auto third = platform::GameObject::Create("gameplay again");
    third->AddComponent<Gameplay>()->_type = GameplayType::Match3;
    runtime.Step();
    EXPECT_TRUE(third) << "registers once the first is gone";
    EXPECT_FALSE(Gameplay::IsMerge());
    EXPECT_EQ(Gameplay::GetDialogueData(), nullptr);
}

}  // namespace

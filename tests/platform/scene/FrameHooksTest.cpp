// The frame calls only the per-frame hooks a behaviour's type may override; these pin that every
// override is still reached, however it is declared and however the behaviour was made.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Overrides out of reach of AddComponent's caller.
class PrivateLate final : public Behaviour {
    void LateUpdate() override { Calls().push_back("PrivateLate.LateUpdate"); }
};

class FixedBase : public Behaviour {
protected:
    void FixedUpdate() override { Calls().push_back("FixedBase.FixedUpdate"); }
};
// Inherits its only hook from a base that overrides it.
class FixedDerived final : public FixedBase {};

// Leaves every frame hook empty.
class Quiet final : public Behaviour {
public:
    void Start() override { Calls().push_back("Quiet.Start"); }
};

class Hooks : public ::testing::Test {
protected:
    void SetUp() override { Calls().clear(); }
    std::vector<std::string> Take() { return std::exchange(Calls(), {}); }
    Runtime rt;
};

TEST_F(Hooks, EveryOverrideRunsBesideBehavioursWithoutOne) {
    auto go = GameObject::Create("go");
    go->AddComponent<Quiet>();
    go->AddComponent<PrivateLate>();
    go->AddComponent<FixedDerived>();
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Quiet.Start", "FixedBase.FixedUpdate", "PrivateLate.LateUpdate"}));

    // A copy keeps its hooks, and runs after the original as it was made later.
    auto copy = Object::Instantiate(go);
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Quiet.Start", "FixedBase.FixedUpdate", "FixedBase.FixedUpdate",
                                                "PrivateLate.LateUpdate", "PrivateLate.LateUpdate"}));

    // Destroying the hooked ones leaves the frame with nothing to call; a new one is called again.
    Object::DestroyImmediate(go);
    Object::DestroyImmediate(copy);
    rt.Step();
    EXPECT_TRUE(Take().empty());
    GameObject::Create("late")->AddComponent<PrivateLate>();
    rt.Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"PrivateLate.LateUpdate"}));
}

}  // namespace
}  // namespace platform

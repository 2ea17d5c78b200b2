// Navigation block points: obstacles made from the meta template, filed by group, cleared by
// group or all at once ("" ), an unknown group clearing nothing, a point asked for again moved
// rather than doubled, and a missing template logged.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/config/MetaPrefabConfig.h"
#include "services/config/ConfigurableRoot.h"
#include "world/characters/NavigationBlockSystem.h"

namespace {

using game::CharacterEntity;
using platform::Handle;
using platform::Vector3;

class NavigationBlocks : public ::testing::Test {
protected:
    void SetUp() override {
        config = platform::MakeRef<game::MetaPrefabConfig>();
        config->navBlockPointPrefab = platform::GameObject::Create("BlockPoint");
        auto configRoot = platform::GameObject::Create("Config")->AddComponent<game::ConfigurableRoot>();
        configRoot->MetaPrefabConfig = config;
        configRoot->TryInjectIntoAssetsContext();
        system = platform::MakeRef<game::NavigationBlockSystem>(root);
    }
    CharacterEntity* Point(const std::string& group, Vector3 at) {
        CharacterEntity* e = root->character()->CreateEntity();
        e->AddNavBlockPoint(group, at);
        return e;
    }
    CharacterEntity* Clear(const std::string& group) {
        CharacterEntity* e = root->character()->CreateEntity();
        e->AddClearBlockNavigation(group);
        return e;
    }
    static Handle<platform::GameObject> ObjectOf(CharacterEntity* e) {
        return e->hasNavigationBlockPointView() ? e->navigationBlockPointView()->navBlockPoint
                                                : Handle<platform::GameObject>();
    }
    int Count(const std::string& group) const {
        const auto* list = system->points().Find(group);
        return list ? static_cast<int>(list->size()) : -1;
    }
    int Entities() const { return root->character()->count(); }

    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    platform::Ref<game::MetaPrefabConfig> config;
    platform::Ref<game::NavigationBlockSystem> system;
};

TEST_F(NavigationBlocks, PointsAreFiledByGroupAndClearedByGroupOrAll) {
    CharacterEntity* a1 = Point("gate", {1, 2, 0});
    CharacterEntity* a2 = Point("gate", {2, 2, 0});
    CharacterEntity* b1 = Point("bridge", {7, 1, 0});
    system->Execute();
    EXPECT_EQ(Count("gate"), 2);
    EXPECT_EQ(Count("bridge"), 1);
    const Handle<platform::GameObject> gate1 = ObjectOf(a1), gate2 = ObjectOf(a2), bridge = ObjectOf(b1);
    ASSERT_TRUE(gate1 && gate2 && bridge);
    EXPECT_NE(gate1, config->navBlockPointPrefab) << "an instance, not the template";
    EXPECT_EQ(gate1->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(bridge->transform()->position(), (Vector3{7, 1, 0}));

    struct Step {
        const char* group;
        int gate, bridge, entities;
        bool gateObjects, bridgeObject;
    };
    const Step steps[] = {
        {"moat", 2, 1, 3, true, true},     // not held: nothing goes, the request does
        {"gate", -1, 1, 1, false, true},   // the group, its objects, its entities and the request
        {"", -1, -1, 0, false, false},     // every group
        {"", -1, -1, 0, false, false},     // nothing left: still no fault
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.group);
        Clear(s.group);
        system->Execute();
        runtime.Step();
        EXPECT_EQ(Count("gate"), s.gate);
        EXPECT_EQ(Count("bridge"), s.bridge);
        EXPECT_EQ(Entities(), s.entities);
        EXPECT_EQ(static_cast<bool>(gate1), s.gateObjects);
        EXPECT_EQ(static_cast<bool>(gate2), s.gateObjects);
        EXPECT_EQ(static_cast<bool>(bridge), s.bridgeObject);
    }
}

// A point whose request is replaced moves (one object, filed once, under its new group); a
// request that both places and clears leaves nothing behind; without a template the point is
// still filed, with an error.
TEST_F(NavigationBlocks, RepeatedRequestsAndAMissingTemplate) {
    CharacterEntity* p = Point("gate", {1, 2, 0});
    system->Execute();
    const Handle<platform::GameObject> first = ObjectOf(p);
    p->ReplaceNavBlockPoint("bridge", {3, 3, 0});
    system->Execute();
    runtime.Step();
    EXPECT_FALSE(first) << "the old obstacle goes";
    ASSERT_TRUE(ObjectOf(p));
    EXPECT_EQ(ObjectOf(p)->transform()->position(), (Vector3{3, 3, 0}));
    EXPECT_EQ(Count("gate"), 0);
    EXPECT_EQ(Count("bridge"), 1);

    CharacterEntity* both = Point("bridge", {4, 4, 0});
    both->AddClearBlockNavigation("bridge");
    system->Execute();
    EXPECT_EQ(Count("bridge"), -1);
    EXPECT_EQ(Entities(), 0);

    config->navBlockPointPrefab = nullptr;
    CharacterEntity* bare = Point("gate", {1, 1, 0});
    system->Execute();
    EXPECT_EQ(Count("gate"), 1);
    EXPECT_FALSE(bare->hasNavigationBlockPointView());
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Error, "block point template is not set"));
    Clear("gate");
    system->Execute();
    EXPECT_EQ(Entities(), 0);
}

}  // namespace

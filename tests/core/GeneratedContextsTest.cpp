// The generated code of the assets, social and gameUI contexts.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "platform/base/Exception.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

using namespace game;

namespace {

// Pins down how the generated accessors behave for components that a context may hold once, and
// the names and indexes they report. Set refuses a second value, Replace creates the entity when
// there is none, and Remove destroys the entity that carries the component. The social context
// covers the case of no components at all. The last test ties a component to a scene object and
// follows the handle past that object's destruction.
TEST(GeneratedContextsTest, SettingTheConfigurationRootTwiceFailsWithThreeLines) {
    AssetsContext assets;
    // A null value still creates the entity and its component, so it is the component's presence,
    // not its value, that makes the second call fail.
    assets.SetConfigurableRoot(nullptr);
    try {
        assets.SetConfigurableRoot(nullptr);
        FAIL() << "no misuse error";
    } catch (const platform::MisuseError& e) {
        EXPECT_EQ(e.Message(),
                  "Could not set ConfigurableRoot!\n"
                  "Assets already has an entity with ConfigurableRootComponent!\n"
                  "You should check if the context already has a configurableRootEntity before setting it or use "
                  "context.ReplaceConfigurableRoot().");
        // The first 17 characters are exactly the prefix "MisuseException: ", with its colon and
        // space.
        EXPECT_EQ(e.ToString().substr(0, 17), "MisuseException: ");
    }
    // The refused call must leave no extra entity behind.
    EXPECT_EQ(assets.count(), 1);
}

TEST(GeneratedContextsTest, NamespacedComponentsNameTheirFullTypeInTheMisuseText) {
    AssetsContext assets;
    assets.SetGameConfig(nullptr);
    try {
        assets.SetGameConfig(nullptr);
        FAIL() << "no misuse error";
    } catch (const platform::MisuseError& e) {
        // The type is named with its namespace, while the suggested method below uses only the
        // short name.
        EXPECT_NE(e.Message().find("Assets already has an entity with Managers.GameConfigComponent!\n"),
                  std::string::npos);
        EXPECT_NE(e.Message().find("use context.ReplaceGameConfig()."), std::string::npos);
    }
}

TEST(GeneratedContextsTest, AssetsLookupFollowsTheFullNames) {
    EXPECT_EQ(AssetsComponentsLookup::TotalComponents, 3);
    // The constants, the names and the types share one numbering, so a new component must shift
    // all three together. By full name the order is C, M, R, which puts GameConfig at 1.
    EXPECT_EQ(AssetsComponentsLookup::ConfigurableRoot, 0);
    EXPECT_EQ(AssetsComponentsLookup::GameConfig, 1);
    EXPECT_EQ(AssetsComponentsLookup::ResourceRoot, 2);
    EXPECT_EQ(AssetsComponentsLookup::componentNames(),
              (std::vector<std::string>{"ConfigurableRoot", "GameConfig", "ResourceRoot"}));
    std::vector<std::string> full;
    for (const auto& t : AssetsComponentsLookup::componentTypes()) full.push_back(t.fullName);
    EXPECT_EQ(full, (std::vector<std::string>{"ConfigurableRootComponent", "Managers.GameConfigComponent",
                                              "ResourceRootComponent"}));
    EXPECT_EQ(AssetsMatcher::GameConfig().ToString(), "AllOf(GameConfig)");
}

TEST(GeneratedContextsTest, ContextReplaceCreatesAndRemoveDestroysTheWholeEntity) {
    AssetsContext assets;
    // On an empty context Replace has nothing to replace and creates the entity itself.
    assets.ReplaceGameConfig(nullptr);
    AssetsEntity* e = assets.gameConfigEntity();
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(assets.hasGameConfig());
    e->AddResourceRoot(nullptr);  // another unique component on the same entity
    // The context finds the component although it was added through the entity and not through the
    // context.
    EXPECT_EQ(assets.resourceRootEntity(), e);
    // Removal destroys the whole entity, so the resource root goes with it and the count drops
    // from 1 to 0. The pointer is read afterwards only to see that the entity is switched off.
    assets.RemoveGameConfig();
    EXPECT_FALSE(e->isEnabled());
    EXPECT_FALSE(assets.hasResourceRoot());
    EXPECT_EQ(assets.count(), 0);
}

TEST(GeneratedContextsTest, TheSocialContextHasNoComponents) {
    SocialContext social;
    EXPECT_EQ(SocialComponentsLookup::TotalComponents, 0);
    EXPECT_TRUE(SocialComponentsLookup::componentNames().empty());
    EXPECT_TRUE(SocialComponentsLookup::componentTypes().empty());
    EXPECT_EQ(social.ToString(), "Social");
    SocialEntity* e = social.CreateEntity();
    EXPECT_EQ(e->totalComponents(), 0);
    // With a total of zero components, even index 0 is out of range, both for an entity and for a
    // group's matcher.
    EXPECT_THROW(e->ReplaceComponent(0, nullptr), platform::IndexOutOfRangeError);
    // The 0 is the creation index of the context's first entity, and the empty brackets list its
    // components.
    EXPECT_EQ(e->ToString(), "Entity_0()");
    EXPECT_THROW(social.GetGroup(SocialMatcher::AllOf({0})), platform::IndexOutOfRangeError);
}

// A UI element that stores its visibility under a name.
struct Panel : platform::Behaviour, IUIActivator {
    void SetActiveUI(bool isActive) override { active = isActive; }
    bool IsActive() override { return active; }
    bool active = false;
};

TEST(GeneratedContextsTest, UIActivatorHoldsItsUIObjectUntilTheObjectIsGone) {
    // Declared first so that it is destroyed last, after the context and the handles that refer to
    // its objects.
    platform::Runtime runtime;
    EXPECT_EQ(GameUIComponentsLookup::componentTypes()[GameUIComponentsLookup::UIActivator].fullName,
              "Data.UI.UIActivatorComponent");
    GameUIContext ui;
    auto go = platform::GameObject::Create("souls_panel");
    auto panel = go->AddComponent<Panel>();
    GameUIEntity* e = ui.CreateEntity();
    // The component holds a handle to the interface, so calls through it reach the same panel that
    // the scene owns.
    e->AddUIActivator("souls_panel", platform::Handle<IUIActivator>(panel.Get()));
    e->uIActivator()->activator->SetActiveUI(true);
    EXPECT_TRUE(panel->IsActive());
    EXPECT_EQ(e->uIActivator()->key, "souls_panel");

    // Destroying the game object takes its panel along. The entity keeps its component, so code
    // that reads the activator must test the handle before using it.
    platform::Object::DestroyImmediate(go);
    EXPECT_FALSE(e->uIActivator()->activator) << "reads as none once the UI object is destroyed";
}

}  // namespace

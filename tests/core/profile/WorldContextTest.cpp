// The world context's decoration mode, castle entity and decoration-state icons.

#include <cstdint>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"

using namespace game;

namespace {

// world() fetches the context from the shared Contexts instance on each call, so the tests hold no
// context of their own. State in the static registry would outlive a test, which is why TearDown
// resets it.
class WorldContextTest : public ::testing::Test {
protected:
    void TearDown() override { platform::StaticRegistry::ResetAll(); }
    WorldContext& world() { return *Contexts::sharedInstance()->world(); }
};

TEST_F(WorldContextTest, DecorationModeSwitchesOnceAndActsOnTheSharedRoot) {
    WorldContext other;  // any world context switches the shared root's
    other.StartDecorationMode();
    other.StartDecorationMode();
    EXPECT_TRUE(world().isDecorationMode());
    // Two starts still give a count of 1, so a repeated start must not add up.
    EXPECT_EQ(world().count(), 1);
    EXPECT_EQ(other.count(), 0);
    world().ExitDecorationMode();
    EXPECT_FALSE(world().isDecorationMode());
    EXPECT_EQ(world().count(), 0);
    // Leaving again without having entered must not take the count below 0.
    world().ExitDecorationMode();
    EXPECT_EQ(world().count(), 0);
}

TEST_F(WorldContextTest, AnEmptiedCastleKeepsItsEntity) {
    world().ReplaceCastle(nullptr);
    WorldEntity* castle = world().castleEntity();
    // The entity is remembered after the first null castle, so this second one shows that it is
    // reused and not made anew.
    world().ReplaceCastle(nullptr);
    EXPECT_TRUE(world().hasCastle());
    EXPECT_EQ(world().castleEntity(), castle);
    EXPECT_FALSE(world().castle()->value.IsSet());
}

// A decoration whose state icons are told apart by their address alone.
class FakeCustomizable final : public platform::Behaviour, public ICustomizable {
public:
    platform::Sprite* GetStateIcon(int32_t stateNumber) override {
        asked = stateNumber;
        // The icon is a number dressed as a pointer and must not be dereferenced: base 200 with
        // state 3 gives address 203.
        return reinterpret_cast<platform::Sprite*>(static_cast<intptr_t>(base + stateNumber));
    }
    int base = 0;
    int asked = -1;
};

TEST_F(WorldContextTest, CustomizableSpriteComesFromTheFirstObjectWithThatExactId) {
    platform::Runtime runtime;
    std::vector<platform::Handle<FakeCustomizable>> made;
    for (auto [id, base] : {std::pair{"Sofa", 100}, std::pair{"Lamp", 200}, std::pair{"Lamp", 300}}) {
        auto decoration = platform::GameObject::Create(id)->AddComponent<FakeCustomizable>();
        decoration->base = base;
        WorldEntity* e = world().CreateEntity();
        e->AddID(id);
        e->AddCustomizable(platform::Handle<ICustomizable>(decoration.Get()));
        made.push_back(decoration);
    }
    // Both lamps match the id. 203 means the first was taken, as the second would answer 303, and
    // its untouched asked shows it was not even queried.
    EXPECT_EQ(world().GetCustomizableSprite("Lamp", 3), reinterpret_cast<platform::Sprite*>(203));
    EXPECT_EQ(made[1]->asked, 3);
    EXPECT_EQ(made[2]->asked, -1);
    // The same letters in another case are a different id.
    EXPECT_EQ(world().GetCustomizableSprite("lamp", 3), nullptr);
    EXPECT_EQ(world().GetCustomizableSprite("Table", 1), nullptr);
    EXPECT_EQ(made[0]->asked, -1);
}

}  // namespace

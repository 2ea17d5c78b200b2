// The contexts root: shared instance, fixed order, reset, the UIActivator index, the cache passes;
// the player data's save requests and named integers.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/Feature.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/PlayerDataMatcher.h"
#include "platform/log/Log.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"

using namespace game;

namespace {

// Checks the object that owns the thirteen entity contexts, from its shared instance down to the
// entities, indexes and events inside it. Some tests build a local Contexts, while others go
// through Contexts::sharedInstance(), which is process-wide state. The fixture therefore resets
// the static registry after each test, so that neither the shared instance nor a static flag
// reaches the next one. The save and named-integer tests follow a call on the player data to the
// request entities it leaves behind.
struct ContextsTest : ::testing::Test {
    void TearDown() override { platform::StaticRegistry::ResetAll(); }
};

// Turning the pointers into names lets a failed order check print readable text. Each entry is
// dereferenced, so the list must hold no null.
std::vector<std::string> Names(const std::vector<platform::ecs::IContext*>& contexts) {
    std::vector<std::string> r;
    for (auto* c : contexts) r.push_back(c->ToString());
    return r;
}

TEST_F(ContextsTest, SharedInstanceIsMadeOnFirstReadAndForgottenOnRuntimeReset) {
    const platform::Ref<Contexts> first = Contexts::sharedInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Contexts::sharedInstance(), first);
    EXPECT_EQ(first->allContexts().size(), 13u);
    // The index lookup throws nothing only if the index is already registered, so the first read
    // must deliver contexts that are ready for key lookups.
    EXPECT_NO_THROW(first->gameUI()->GetEntityIndex("UIActivator"));

    platform::StaticRegistry::ResetAll();
    // The old instance is still held by first, so the new one cannot be given the same address and
    // the comparison is meaningful.
    EXPECT_NE(Contexts::sharedInstance(), first);

    auto mine = platform::MakeRef<Contexts>();
    Contexts::set_sharedInstance(mine);
    EXPECT_EQ(Contexts::sharedInstance(), mine);
}

TEST_F(ContextsTest, AllContextsComeInTheFixedOrderAsANewListEachTime) {
    Contexts contexts;
    auto list = contexts.allContexts();
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Activities", "Assets", "Character", "GameUI", "Input", "MetaData",
                                                     "Network", "Offers", "PlayerData", "Plugins", "Shared", "Social",
                                                     "World"}));
    // Overwriting an entry in the returned list must not reach the contexts: the next call still
    // has the activities context at position 0.
    list[0] = nullptr;
    EXPECT_EQ(contexts.allContexts()[0], contexts.activities());
}

TEST_F(ContextsTest, ConstantsAndStartingState) {
    EXPECT_EQ(Contexts::MaxEnergy, 100);
    EXPECT_STREQ(Contexts::UIActivator, "UIActivator");
    EXPECT_STREQ(Contexts::NetworkServerKey, "current_network_server");
    EXPECT_STREQ(Contexts::DisableTutorialsKey, "DisableTutorials");
    EXPECT_FALSE(Contexts::IsAddressablesInitialized());
    Contexts::set_IsAddressablesInitialized(true);
    EXPECT_TRUE(Contexts::IsAddressablesInitialized());
    // The flag is static and belongs to no instance, so only the registry reset brings it back to
    // false.
    platform::StaticRegistry::ResetAll();
    EXPECT_FALSE(Contexts::IsAddressablesInitialized());

    Contexts contexts;
    // An empty optional means not decided yet, which differs from a stored false.
    EXPECT_FALSE(contexts._isTutorialsDisabled.has_value());
    EXPECT_EQ(contexts.systemsActivateEvent.Count(), 0);
    EXPECT_EQ(contexts.systemsDeactivateEvent.Count(), 0);
    EXPECT_TRUE(contexts.playerData()->timers.Empty());
}

TEST_F(ContextsTest, ResetEmptiesEveryContextAndRestartsItsCreationIndex) {
    Contexts contexts;
    // Three of the thirteen contexts get an entity below, so the loop after the reset covers both
    // used and untouched contexts.
    for (auto* c : contexts.allContexts()) ASSERT_EQ(c->creationIndex(), 0);
    contexts.assets()->CreateEntity();
    contexts.gameUI()->CreateEntity()->AddUIActivator("a", nullptr);
    contexts.social()->CreateEntity();
    contexts.Reset();
    for (auto* c : contexts.allContexts()) {
        EXPECT_EQ(c->count(), 0) << c->ToString();
        EXPECT_EQ(c->creationIndex(), 0) << c->ToString();
    }
    // The key index has to be emptied along with the entities, or it would still answer "a" with
    // an entity that the reset removed.
    EXPECT_EQ(ContextsExtensions::GetEntityWithUIActivator(*contexts.gameUI(), "a"), nullptr);
}

TEST_F(ContextsTest, UIActivatorIndexAnswersByKeyAndForgetsARemovedKey) {
    Contexts contexts;
    GameUIContext& ui = *contexts.gameUI();
    EXPECT_EQ(ContextsExtensions::GetEntityWithUIActivator(ui, "souls_panel"), nullptr);

    GameUIEntity* panel = ui.CreateEntity();
    panel->ReplaceUIActivator("souls_panel", nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUIActivator(ui, "souls_panel"), panel);

    // Replacing the component on the same entity moves its index entry: the old key stops
    // answering and the new one finds the panel.
    panel->ReplaceUIActivator("coins_panel", nullptr);
    EXPECT_EQ(ui.GetEntityWithUIActivator("souls_panel"), nullptr);
    EXPECT_EQ(ContextsExtensions::GetEntityWithUIActivator(ui, "coins_panel"), panel);

    // A key belongs to one entity at a time, so a second entity asking for a key in use is a
    // misuse error and not a silent takeover.
    EXPECT_THROW(ui.CreateEntity()->AddUIActivator("coins_panel", nullptr), platform::MisuseError);

    // The null answer afterwards also shows that the entity refused above did not stay behind
    // under this key.
    panel->RemoveUIActivator();
    EXPECT_EQ(ContextsExtensions::GetEntityWithUIActivator(ui, "coins_panel"), nullptr);
}

// Records the cache passes, standing in for the four contexts that take part.
std::vector<std::string> gCalls;

// The overrides do not call the base, so a pass leaves only a line in gCalls. Base must declare
// both methods virtual, or override will not compile.
template <class Base>
struct Recording : Base {
    explicit Recording(std::string n) : name(std::move(n)) {}
    void Init() override { gCalls.push_back("Init " + name); }
    void TearDown() override { gCalls.push_back("TearDown " + name); }
    std::string name;
};

TEST_F(ContextsTest, HelperCallsExactlyTheFourCachingContextsInOrder) {
    Contexts contexts;
    // Installed out of order, so the walk's order shows.
    contexts.set_playerData(platform::MakeRef<Recording<PlayerDataContext>>("playerData"));
    contexts.set_character(platform::MakeRef<Recording<CharacterContext>>("character"));
    contexts.set_offers(platform::MakeRef<Recording<OffersContext>>("offers"));
    contexts.set_gameUI(platform::MakeRef<Recording<GameUIContext>>("gameUI"));
    // The list is global and would keep lines from an earlier run of this test in the same
    // process.
    gCalls.clear();
    ContextsHelper::Init(contexts);
    ContextsHelper::TearDown(contexts);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Init character", "Init gameUI", "Init offers", "Init playerData",
                                                "TearDown character", "TearDown gameUI", "TearDown offers",
                                                "TearDown playerData"}));
    // Recording can only show calls to the four replaced contexts. This count goes through all
    // thirteen by interface, so a fifth context that starts to offer either pass fails here. A
    // context with both interfaces counts once.
    int offering = 0;
    for (auto* c : contexts.allContexts())
        offering += dynamic_cast<IInitialbleContext*>(c) != nullptr || dynamic_cast<ITearDownContext*>(c) != nullptr;
    EXPECT_EQ(offering, 4);
}

TEST_F(ContextsTest, FeatureWithAndWithoutANameIsAnEmptyList) {
    Feature named("World loop");
    Feature unnamed;
    // With no systems added, the four calls have nothing to run. They pass by returning without an
    // error.
    for (Feature* f : {&named, &unnamed}) {
        EXPECT_EQ(f->executeSystemsCount(), 0);
        EXPECT_EQ(f->initializeSystemsCount(), 0);
        f->Initialize();
        f->Execute();
        f->Cleanup();
        f->TearDown();
    }
}

TEST_F(ContextsTest, TheSystemsEventsReachTheirListeners) {
    Contexts contexts;
    int activated = 0, deactivated = 0;
    contexts.systemsActivateEvent += [&activated] { ++activated; };
    contexts.systemsDeactivateEvent += [&deactivated] { ++deactivated; };
    // One call against two gives the events different totals, so listeners attached to the wrong
    // event would show up as swapped counts.
    contexts.systemsDeactivateEvent.Invoke();
    contexts.systemsActivateEvent.Invoke();
    contexts.systemsActivateEvent.Invoke();
    EXPECT_EQ(deactivated, 1);
    EXPECT_EQ(activated, 2);
}

TEST_F(ContextsTest, SaveRequestsAreEntitiesAndAnUnforcedRepeatIsDropped) {
    PlayerDataContext& data = *Contexts::sharedInstance()->playerData();
    // Four calls leave three entities: the second Merge repeats a waiting request and is dropped,
    // the combined value differs from it and is kept, and the forced one is kept although its
    // value is Merge again.
    data.Save(DataTypes::Merge);
    data.Save(DataTypes::Merge);
    data.Save(DataTypes::Merge | DataTypes::Resources);
    data.SaveForce(DataTypes::Merge, nullptr);
    int merge = 0, both = 0, forced = 0;
    for (PlayerDataEntity* e : *data.GetGroup(PlayerDataMatcher::SaveData())) {
        // Force is tested first because the forced request also carries Merge; in the other order
        // merge would reach 2 and forced 0.
        if (e->saveData()->force) ++forced;
        else if (e->saveData()->value == DataTypes::Merge) ++merge;
        else ++both;
    }
    EXPECT_EQ(merge, 1);
    EXPECT_EQ(both, 1);
    EXPECT_EQ(forced, 1);
}

TEST_F(ContextsTest, NamedIntegersLiveInTheKeyValueStoreAsText) {
    PlayerDataContext& data = *Contexts::sharedInstance()->playerData();
    data.SetIntValue("OrdersCompleted", 3);
    // Without the key-value component the write is lost quietly and the read returns the caller's
    // default, here -1.
    EXPECT_EQ(data.GetIntValue("OrdersCompleted", -1), -1) << "nothing is stored without the store";

    data.ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
    data.SetIntValue("OrdersCompleted", 3);
    EXPECT_EQ(data.GetKeyValueInternal("OrdersCompleted"), "3");
    EXPECT_EQ(data.GetIntValue("OrdersCompleted", -1), 3);
    EXPECT_EQ(data.GetGroup(PlayerDataMatcher::SaveData())->count(), 1) << "a change asks for the resources part";

    (*data.keyValueData()->value)["OrdersCompleted"] = "three";
    // The entry now holds text that is no number. The capture has to exist before the read to
    // catch its error, and the default is 7, so the earlier 3 could not pass for it.
    platform::LogCapture log;
    EXPECT_EQ(data.GetIntValue("OrdersCompleted", 7), 7);
    EXPECT_EQ(log.Count(platform::LogType::Error), 1);
}

}  // namespace

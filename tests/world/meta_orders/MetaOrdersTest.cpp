// The location's running quests as orders on the merge board: the order each quest gets, the one
// earn-coins order that follows the coins, the board switches and tutorials quest progress sets,
// and the way back from a completed quest order to the quest's task.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/session/SessionAssistant.h"
#include "core/contexts/MetaDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/SharedContext.h"
#include "core/generated/SharedEntity.h"
#include "merge/mode/MergeController.h"
#include "merge/mode/EnergyBehaviour.h"
#include "merge_ui/TutorialManager.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/ecs/Group.h"
#include "platform/tween/Tween.h"
#include "tests/merge/orders/OrdersFixture.h"
#include "ui/loading/Loading.h"
#include "world/quests/MetaOrdersSystem.h"

namespace {

using game::QuestType;
using game::Resource;
using game::ResourceType;
using merge_test::ItemData;
using merge_test::OrderType;
using QuestOrder = game::orders::QuestOrderData;

// Builds a dialogue database with two quests whose states the tests vary: the first argument
// drives the terminable orders, the second the reward-collection tutorial. The states are pasted
// in unescaped, so they must be plain words.
std::string Database(const char* q12State, const char* collectRewardsState = "active") {
    return std::string(R"json({"items": [
        {"id": 1, "fields": {"Name": "ch1/q12", "State": ")json") +
           q12State + R"json("}},
        {"id": 2, "fields": {"Name": "ch0/q12", "State": ")json" +
           collectRewardsState + R"json("}}
    ]})json";
}

// A test creates quest entities first, then calls Build, then looks at the orders the session
// assistant holds. Coin changes go through CoinsBecome, which runs the system by hand.
class MetaOrders : public merge_test::OrdersBoard {
protected:
    void SetUp() override {
        OrdersBoard::SetUp();
        // The dialogue manager is a shared instance, so loading here replaces quest states left by
        // an earlier test.
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database("active")));
        data->ReplaceActiveLocation("Mansion");
    }

    // A quest entity as the location caches it: type, cost, reward, target and scene.
    game::MetaDataEntity* Quest(const std::string& name, QuestType type, std::vector<Resource> cost,
                                std::optional<std::vector<Resource>> reward = std::nullopt,
                                const std::string& target = "", const std::string& scene = "") {
        // The optional parts are added only when given, because their absence matters: a coin cost
        // without a reward is an ordinary quest, while one with a reward is an earn-coins quest.
        // The condition is added even when the cost is empty.
        game::MetaDataEntity* quest = contexts->metaData()->CreateEntity();
        quest->AddQuestName(name);
        quest->AddQuestType(type);
        game::QuestConditions conditions;
        conditions.resources = std::move(cost);
        quest->AddQuestCondition(conditions);
        if (reward) {
            game::ResourceList list;
            list.elements = *reward;
            quest->AddQuestReward(list);
        }
        if (!target.empty()) quest->AddQuestTarget(target);
        if (!scene.empty()) quest->AddQuestScene(scene);
        return quest;
    }
    // An earn-coins quest: a coin cost and a reward.
    game::MetaDataEntity* EarnCoins(const std::string& name, double coins, QuestType type = QuestType::SimpleAction) {
        return Quest(name, type, {Resource(ResourceType::Coin, coins)}, std::vector<Resource>{Resource(ResourceType::Experience, 5)});
    }

    // Constructing the system hands out the orders, so the quests must exist beforehand. Calling
    // it again stands for opening the board anew and drops the previous system reference.
    void Build() { system = platform::MakeRef<game::MetaOrdersSystem>(game::Contexts::sharedInstance()); }
    // Needs Build first, since system is null until then. The new amount is set before Execute,
    // which is where the system answers to it.
    void CoinsBecome(int32_t coins) {
        data->ReplaceCoins(coins);
        system->Execute();
    }

    // The quest orders, cached or on the board, in the order they were handed over.
    std::vector<std::shared_ptr<QuestOrder>> QuestOrders() const {
        // Orders wait in the cache until LoadOrders puts them on the board, so both lists are
        // searched. The cast leaves out orders that do not come from quests.
        std::vector<std::shared_ptr<QuestOrder>> out;
        for (const auto* list : {&assistant->CachedOrders(), &assistant->Orders()})
            for (const auto& order : *list)
                if (auto quest = std::dynamic_pointer_cast<QuestOrder>(order)) out.push_back(quest);
        return out;
    }
    std::vector<std::string> QuestOrderNames() const {
        std::vector<std::string> names;
        for (const auto& order : QuestOrders()) names.push_back(order->QuestName);
        return names;
    }
    // Returns the first match or null, so a duplicate order goes unnoticed here; tests that care
    // compare the names or the count.
    std::shared_ptr<QuestOrder> OrderOf(const std::string& name) const {
        for (const auto& order : QuestOrders())
            if (order->QuestName == name) return order;
        return nullptr;
    }
    // Lists the requested tutorial steps in the group's order, which the tests compare as well.
    std::vector<std::string> TutorialSteps() const {
        std::vector<std::string> steps;
        for (auto* e : contexts->metaData()->GetGroup(game::MetaDataMatcher::TutorialStep())->GetEntities())
            steps.push_back(e->tutorialStep()->id);
        return steps;
    }

    platform::Ref<game::MetaOrdersSystem> system;
};

TEST_F(MetaOrders, EachQuestButAMiniGameBecomesAnOrderOfItsKindWithItsCostAndReward) {
    // A merge element's name is split at its trailing number, so "Shell12" is Shell at level 12
    // and 2.6 of "Berry3" is two Berry at level 3. Among the rewards, experience becomes
    // ExpElement at level 0, while coins and gems are left out. For rows with ordered false the
    // last three fields are not read.
    struct Case {
        const char* name;
        QuestType type;
        std::vector<Resource> cost;
        std::optional<std::vector<Resource>> reward;
        bool ordered;
        OrderType kind;
        std::vector<ItemData> items;
        std::vector<ItemData> rewards;
    } cases[] = {
        // No reward: the coins are part of the cost, not an earn-coins quest. Amounts truncate;
        // gems are no order item.
        {"simple", QuestType::SimpleAction,
         {Resource(ResourceType::Coin, 30.9), Resource(ResourceType::MergeElement, "Berry3", 2.6),
          Resource(ResourceType::Gem, 5)},
         std::nullopt, true, OrderType::MetaSimpleAction, {ItemData("Coin", 0, 30), ItemData("Berry", 3, 2)}, {}},
        {"magic", QuestType::MagicAction, {Resource(ResourceType::MergeElement, "Shell12", 1)},
         std::vector<Resource>{Resource(ResourceType::Experience, 15), Resource(ResourceType::MergeElement, "Chest2", 1),
                               Resource(ResourceType::Coin, 40), Resource(ResourceType::Gem, 3)},
         true, OrderType::MetaMagicAction, {ItemData("Shell", 12, 1)}, {ItemData("ExpElement", 0, 15), ItemData("Chest", 2, 1)}},
        {"injury", QuestType::Injury, {}, std::nullopt, true, OrderType::MetaInjureAction, {}, {}},
        {"plot", QuestType::Plot, {}, std::nullopt, true, OrderType::MetaBuilding, {}, {}},
        {"building", QuestType::Building, {}, std::nullopt, true, OrderType::MetaBuilding, {}, {}},
        {"mini", QuestType::MiniGame, {Resource(ResourceType::MergeElement, "Berry1", 1)}, std::nullopt, false,
         OrderType::None, {}, {}},
        // A mini-game's coins do not make it the earn-coins order either.
        {"mini coins", QuestType::MiniGame, {Resource(ResourceType::Coin, 1)},
         std::vector<Resource>{Resource(ResourceType::Experience, 1)}, false, OrderType::None, {}, {}},
    };
    // All quests exist before the one Build, so the orders also have to come out right side by
    // side.
    for (const Case& c : cases) Quest(c.name, c.type, c.cost, c.reward);
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto order = OrderOf(c.name);
        ASSERT_EQ(order != nullptr, c.ordered);
        // A mini-game has no order to inspect; the check above has already confirmed that.
        if (!order) continue;
        EXPECT_EQ(order->OrderType, c.kind);
        EXPECT_EQ(order->Items, c.items);
        EXPECT_EQ(order->Rewards, c.rewards);
        EXPECT_TRUE(order->OnComplete) << "completing it leads back to the quest";
    }
    // Seven quests less the two mini-games. The total also catches a second order for the same
    // quest, which OrderOf would hide.
    EXPECT_EQ(QuestOrders().size(), 5u) << "one order per quest";
}

TEST_F(MetaOrders, AQuestWithATargetHasThatMinionAsCustomer) {
    // The customer is an index into this list, so "Kira" gives 1. "Nobody" is not in it and falls
    // back to 0.
    assistant->Icons()._minionsIcons = {{nullptr, "Bob"}, {nullptr, "Kira"}, {nullptr, "Tom"}};
    Quest("kira", QuestType::Plot, {}, std::nullopt, "Kira");
    Quest("stranger", QuestType::Plot, {}, std::nullopt, "Nobody");
    Build();
    EXPECT_EQ(OrderOf("kira")->Customer, 1);
    EXPECT_EQ(OrderOf("stranger")->Customer, 0) << "a target without a portrait gets the first";
}

TEST_F(MetaOrders, OnlyTheCheapestEarnCoinsQuestHasAnOrderAndCoinChangesAddNoSecond) {
    EarnCoins("hundred", 100);
    EarnCoins("fifty", 50.7);
    // At 10 coins this would be the cheapest, so it would take the order if mini-games were not
    // left out.
    EarnCoins("mini", 10, QuestType::MiniGame);
    Build();
    EXPECT_EQ(QuestOrderNames(), std::vector<std::string>{"fifty"});
    // The cost of 50.7 is cut to 50, not rounded up.
    EXPECT_EQ(OrderOf("fifty")->Items, std::vector<ItemData>{ItemData("Coin", 0, 50)});

    // Not yet loaded: the order waits in the cache, and the cache counts.
    CoinsBecome(20);
    EXPECT_EQ(QuestOrders().size(), 1u);
    // Loading with no saved orders moves the cached order onto the board, so the next coin change
    // has to find it there instead of in the cache.
    assistant->LoadOrders({});
    ASSERT_EQ(assistant->CachedOrders().size(), 0u);
    // The amount has now been below the cost (20) and above it (70), and neither change may add an
    // order for "hundred" or a second one for "fifty".
    CoinsBecome(70);
    EXPECT_EQ(QuestOrderNames(), std::vector<std::string>{"fifty"});

    // The quest done in the location: the next board brings up the next cheapest.
    platform::Ref<QuestOrder> done;
    // Confirms that the board finds the order by its quest name before the quest is removed.
    ASSERT_TRUE(assistant->ContainMetaOrder("fifty", done));
    game::MetaDataEntity* fifty = nullptr;
    for (auto* q : contexts->metaData()->GetGroup(game::MetaDataMatcher::QuestName())->GetEntities())
        if (q->questName()->value == "fifty") fifty = q;
    fifty->Destroy();
    // With "fifty" destroyed, "hundred" is the cheapest earn-coins quest left, and the new system
    // has to give it an order.
    Build();
    EXPECT_NE(OrderOf("hundred"), nullptr);
}

TEST_F(MetaOrders, OfEqualEarnCoinsQuestsTheFirstInTheGroupHasTheOrder) {
    EarnCoins("one", 50);
    EarnCoins("two", 50);
    Build();
    // The expected name is read from the group, so the test does not depend on the group keeping
    // the order of creation.
    auto quests = contexts->metaData()->GetGroup(game::MetaDataMatcher::QuestName())->GetEntities();
    EXPECT_EQ(QuestOrderNames(), std::vector<std::string>{quests.front()->questName()->value});
}

TEST_F(MetaOrders, QuestProgressSwitchesTheBoardsFeatures) {
    // Generation is off while ch0/q1 is among the quests. Terminable orders are on once ch1/q12
    // has succeeded; the two switches do not depend on each other.
    struct Case {
        const char* q12State;
        bool withFirstQuest;
        bool generation, terminable;
    } cases[] = {
        {"active", false, true, false},
        {"success", false, true, true},
        {"active", true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.q12State) + (c.withFirstQuest ? " with ch0/q1" : ""));
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database(c.q12State)));
        // Generation starts on and the terminable switch starts opposite to what is expected, so
        // Build has to set the latter itself in every case.
        assistant->ToggleGeneration(true);
        assistant->ToggleTerminableOrders(!c.terminable);
        game::MetaDataEntity* first = c.withFirstQuest ? Quest("ch0/q1", QuestType::SimpleAction, {}) : nullptr;
        Build();
        EXPECT_EQ(assistant->IsGenerationEnabled(), c.generation);
        EXPECT_EQ(assistant->IsTerminableOrdersEnabled(), c.terminable);
        // Removed so that a case added after this one would not inherit the quest.
        if (first) first->Destroy();
    }
}

TEST_F(MetaOrders, TheSecondQuestAsksForItsBoardTutorialsAndTheCompleteStepOnceAffordable) {
    // With 10 of 40 coins only the information step is requested. Reaching exactly 40 is enough
    // for the complete step, and the earlier request stays in the list.
    data->ReplaceCoins(10);
    EarnCoins("ch0/q2", 40);
    Build();
    EXPECT_EQ(TutorialSteps(), std::vector<std::string>{"Order2Info"});
    CoinsBecome(40);
    EXPECT_EQ(TutorialSteps(), (std::vector<std::string>{"Order2Info", "Order2Complete"}));
}

TEST_F(MetaOrders, TheBuildingInfoTutorialsFollowTheSecondQuestAndEndForLaterQuests) {
    auto* tutorials = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>().Get();
    registry->TutorialManager = tutorials;
    // The tutorial flags live in the session's design, which the loop replaces, so a session has
    // to be running.
    StartMergeSession();
    // While ch0/q2 is the quest, the step after the last completed one is requested. With
    // Order2Info3 done nothing more is requested, even though the two before it are not marked. A
    // later quest marks all three as done, but only if ch0/q2 has succeeded.
    struct Case {
        const char* quest;
        const char* secondQuestState;
        std::vector<std::string> complete;
        std::vector<std::string> requested;
        std::vector<std::string> completeAfter;
    } cases[] = {
        {"ch0/q2", "active", {}, {"Order2Info"}, {}},
        {"ch0/q2", "active", {"Order2Info"}, {"Order2Info2"}, {"Order2Info"}},
        {"ch0/q2", "active", {"Order2Info", "Order2Info2"}, {"Order2Info3"}, {"Order2Info", "Order2Info2"}},
        {"ch0/q2", "active", {"Order2Info3"}, {}, {"Order2Info3"}},
        // A later quest, once the second has succeeded, ends the tutorials it no longer needs.
        {"ch0/q5", "success", {}, {}, {"Order2Info", "Order2Info2", "Order2Info3"}},
        {"ch0/q5", "active", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quest) + " " + c.secondQuestState + " after " + std::to_string(c.complete.size()));
        // A database holding just ch0/q2, whose state is what the last two cases differ in.
        const std::string db = std::string(R"json({"items": [{"id": 1, "fields": {"Name": "ch0/q2", "State": ")json") +
                               c.secondQuestState + R"json("}}]})json";
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(db));
        // A fresh design: no tutorial flags from the case before.
        registry->SessionAssistant->CurrentSession()->Design = platform::MakeRef<game::LevelDesign>();
        for (const std::string& id : c.complete) tutorials->MarkTutorAsCompleted(id);
        game::MetaDataEntity* quest = EarnCoins(c.quest, 40);
        Build();
        EXPECT_EQ(TutorialSteps(), c.requested);
        std::vector<std::string> completeAfter;
        // The flags are read back in a fixed order, so the list can be compared whatever order
        // they were marked in.
        for (const char* id : {"Order2Info", "Order2Info2", "Order2Info3"})
            if (tutorials->IsTutorialComplete(id)) completeAfter.push_back(id);
        EXPECT_EQ(completeAfter, c.completeAfter);
        // Both the quest and the requested steps have to go, or the next case would count them as
        // its own.
        quest->Destroy();
        for (auto* step : contexts->metaData()->GetGroup(game::MetaDataMatcher::TutorialStep())->GetEntities())
            step->Destroy();
    }
}

// Sets up the state in which a quest order is completed: the loading entity active and the loading
// view shown, so a test can tell which of them the way back takes down.
class MetaOrdersReturn : public MetaOrders {
protected:
    void SetUp() override {
        MetaOrders::SetUp();
        loading = contexts->shared()->SetLoading(nullptr);
        loading->set_isActive(true);
        game::Loading::set_IsLoadingViewShown(true);
    }
    // Save requests are entities that stay until something destroys them. Here the test itself
    // plays the part of the writer.
    std::vector<game::PlayerDataEntity*> SaveRequests() {
        return data->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities();
    }
    // A failed ASSERT leaves just this helper, so the calling test goes on.
    void ExpectFocusOn(const std::string& quest) {
        game::MetaDataContext& meta = *contexts->metaData();
        ASSERT_TRUE(meta.hasFocus());
        EXPECT_EQ(meta.focus()->target, game::FocusTarget::Quest);
        EXPECT_EQ(meta.focus()->value, quest);
        ASSERT_TRUE(meta.hasFocusBehaviour());
        EXPECT_EQ(meta.focusBehaviour()->type, game::FocusBehaviourType::FocusOnTaskBehaviour);
        EXPECT_EQ(meta.focusBehaviour()->delay, 0.f);
    }
    // Calls the order's own completion handler with the order itself; the null check has to come
    // first because the order is dereferenced.
    void Complete(const std::string& quest) {
        auto order = OrderOf(quest);
        ASSERT_NE(order, nullptr);
        order->OnComplete(*order);
    }

    game::SharedEntity* loading = nullptr;
};

TEST_F(MetaOrdersReturn, AQuestOfThisLocationReturnsWithoutReloadAndFocusesItsTask) {
    // The scene equals the active location "Mansion". The second quest names no scene, which has
    // to count as this location too.
    Quest("here", QuestType::Plot, {}, std::nullopt, "", "Mansion");
    Quest("unscened", QuestType::Plot, {});
    Build();
    for (const char* name : {"here", "unscened"}) {
        SCOPED_TRACE(name);
        // Cleared so that the focus set in the first pass cannot serve for the second.
        contexts->metaData()->ReplaceFocus(game::FocusTarget::None, "");
        // The list of unloaded scenes keeps growing, so the test measures from its present size
        // and expects exactly one more.
        const size_t before = game::Loading::UnloadedScenes().size();
        Complete(name);
        ExpectFocusOn(name);
        ASSERT_EQ(game::Loading::UnloadedScenes().size(), before + 1);
        EXPECT_EQ(game::Loading::UnloadedScenes().back(), "Merge");
        EXPECT_FALSE(game::Loading::IsLoadingViewShown());
        EXPECT_TRUE(SaveRequests().empty()) << "no save, no reload";
        EXPECT_EQ(data->activeLocation()->value, "Mansion");
    }

    // Not a quest order: nothing happens.
    const size_t before = game::Loading::UnloadedScenes().size();
    game::orders::OrderData plain;
    // Called directly, because a plain order has no quest to lead back to and was given no
    // completion handler.
    system->MoveToMeta(plain);
    EXPECT_EQ(game::Loading::UnloadedScenes().size(), before);
}

TEST_F(MetaOrdersReturn, AQuestOfAnotherLocationSavesBeforeSwitchingThenFocusesOnceTheLocationHasLoaded) {
    Quest("garden", QuestType::Plot, {}, std::nullopt, "", "Garden");
    Build();
    bool tweenFinished = false;
    // The test never advances time, so this 30 second call can finish only if the way back
    // completes running tweens at once.
    platform::Tweens::DelayedCall(30.f, [&tweenFinished] { tweenFinished = true; });
    // Taken so that its release can be seen: the forced save has to go ahead although saving was
    // locked.
    data->LockSave(nullptr);

    Complete("garden");
    EXPECT_EQ(game::Loading::UnloadedScenes().back(), "Merge");
    EXPECT_TRUE(game::Loading::IsLoadingViewShown()) << "the view stays over the reload";
    EXPECT_TRUE(tweenFinished) << "running tweens are completed";
    EXPECT_EQ(platform::Tweens::TotalActiveTweens(), 0);
    EXPECT_FALSE(data->hasSaveDataLock());
    std::vector<game::PlayerDataEntity*> requests = SaveRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(static_cast<int>(requests[0]->saveData()->value), 30);
    EXPECT_TRUE(requests[0]->saveData()->force);
    EXPECT_EQ(data->activeLocation()->value, "Mansion") << "not before the forced save is written";
    EXPECT_EQ(contexts->metaData()->GetGroup(game::MetaDataMatcher::MetaReload())->count(), 0);
    EXPECT_TRUE(loading->isActive());

    // The callback is copied out first, because destroying the request also removes the component
    // that holds it. Calling it then reports the save as written, and only after that may the
    // location change.
    platform::Delegate<void()> written = requests[0]->saveData()->onComplete;
    requests[0]->Destroy();
    written();
    EXPECT_FALSE(loading->isActive());
    EXPECT_EQ(data->activeLocation()->value, "Garden");
    // One reload request with the dark loading, made together with the change of the active
    // location.
    auto reloads = contexts->metaData()->GetGroup(game::MetaDataMatcher::MetaReload())->GetEntities();
    ASSERT_EQ(reloads.size(), 1u);
    EXPECT_TRUE(reloads[0]->metaReload()->DarkLoading);
    // The forced request was destroyed above, so this one is new: an ordinary save of the
    // resources, asked for after the switch.
    requests = SaveRequests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->saveData()->value, game::DataTypes::Resources);
    EXPECT_FALSE(requests[0]->saveData()->force);
    EXPECT_FALSE(contexts->metaData()->hasFocus()) << "the focus waits for the location";

    // The notice names the quest's own scene, and the focus held back until now is set.
    game::Loading::NotifySceneLoaded("Garden");
    ExpectFocusOn("garden");
    // The handler ran once and is gone.
    contexts->metaData()->ReplaceFocus(game::FocusTarget::None, "");
    game::Loading::NotifySceneLoaded("Garden");
    EXPECT_EQ(contexts->metaData()->focus()->target, game::FocusTarget::None);
}

// The board's own controller is up: a quest order ends the board session, and the controller's
// energy follows the reward-collection quest.
class MetaOrdersWithController : public MetaOrdersReturn {
protected:
    void SetUp() override {
        MetaOrdersReturn::SetUp();
        mergeController = platform::GameObject::Create("MergeController")->AddComponent<game::MergeController>();
        ASSERT_EQ(game::MergeController::SharedInstance(), mergeController.Get());
        // It makes its energy when it starts.
        runtime->StepFrames(1);
        // The tests use the energy without checking it again, so SetUp stops here if it was not
        // made.
        ASSERT_NE(mergeController->EnergyBehaviour(), nullptr);
        StartMergeSession();
        // Subscribed last, so stops during the set-up are not recorded.
        game::Project::OnSessionStop() += onStop;
    }
    void TearDown() override {
        // The event does not belong to the fixture and the handler holds a pointer to it, so it
        // has to be taken off before the fixture is destroyed.
        game::Project::OnSessionStop() -= onStop;
        MetaOrdersReturn::TearDown();
    }

    std::vector<game::MergeExitReason> stops;
    // Kept as a member so that subscribing and unsubscribing pass the same delegate.
    platform::Delegate<void(game::MergeExitReason)> onStop = [this](game::MergeExitReason reason) {
        stops.push_back(reason);
    };
    platform::Handle<game::MergeController> mergeController;
};

TEST_F(MetaOrdersWithController, CompletingAQuestOrderEndsTheBoardSessionAsAQuestCompletion) {
    Quest("here", QuestType::Plot, {}, std::nullopt, "", "Mansion");
    Quest("garden", QuestType::Plot, {}, std::nullopt, "", "Garden");
    Build();
    for (const char* name : {"here", "garden"}) {
        SCOPED_TRACE(name);
        // Completing an order ends the session, so each pass needs a new one. The stops are
        // cleared afterwards, in case starting anew recorded one.
        StartMergeSession();
        stops.clear();
        Complete(name);
        // Holds for both locations: for "garden" the session ends at once, without waiting for the
        // forced save to be written.
        EXPECT_EQ(stops, std::vector<game::MergeExitReason>{game::MergeExitReason::QuestComplete});
        EXPECT_EQ(registry->SessionAssistant->CurrentSession(), nullptr);
        EXPECT_EQ(game::Loading::UnloadedScenes().back(), "Merge");
    }

    // Not a quest order: the board stays.
    StartMergeSession();
    stops.clear();
    game::orders::OrderData plain;
    system->MoveToMeta(plain);
    EXPECT_TRUE(stops.empty());
    // With no stop recorded and the session still there, the plain order has left the board
    // running.
    EXPECT_NE(registry->SessionAssistant->CurrentSession(), nullptr);
}

TEST_F(MetaOrdersWithController, TheRewardCollectionTutorialIsOfferedOnceItsQuestHasSucceeded) {
    // The value before is the opposite of the expected one in every row, so Build has to switch
    // the tutorial off as well as on. A state of "none" counts like one still active.
    struct Case {
        const char* state;
        bool before, available;
    } cases[] = {
        {"active", true, false},
        {"success", false, true},
        {"none", true, false},
    };
    // The energy belongs to the controller, so the same object is used across all the builds
    // below.
    game::EnergyBehaviour* energy = mergeController->EnergyBehaviour();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        // The first state stays the same in every row, so any difference comes from the
        // reward-collection quest ch0/q12.
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database("active", c.state)));
        energy->UpdateCollectRewardsTutorialAvailability(c.before);
        Build();
        EXPECT_EQ(energy->IsCollectRewardsTutorialAvailable(), c.available);
    }
}

}  // namespace

/*
 * Loads a small dialogue database into the shared DialogueManager and listens to its events, so a
 * test can set off a trigger and then read what it reached. Started conversations and quest
 * changes arrive through handlers that fill the fixture's vectors, while save requests are read on
 * demand from the player data entities. Fake buildings and UI activators are placed on entities as
 * interfaces, and the test keeps a raw pointer to look into them. A test that works with the
 * trigger asset installs it before it makes the system that reads it.
 */
#pragma once
// A small quest database with two conversations, the designer's trigger asset on a
// configuration root, and the little the triggers reach: a building of a set state, UI
// activators that record what they are told, and the player's save requests.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/GameUIEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/WorldEntity.h"
#include "core/ui/IUIActivator.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/CustomTriggerConfig.h"
#include "world/buildings/IBuilding.h"

namespace triggers_test {

using platform::Handle;
using DState = platform::dialogue::QuestState;

// Each conversation opens with an entry without text that links to the one with the line, and each
// link names the conversation's own id, so the ids must stay in step. The quests all begin
// unassigned, so a quest found active was started by the test. Tests refer to quests and
// conversations by these exact names and titles.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}],
  "items": [
    {"id": 1, "fields": {"Name": "q/one", "State": "unassigned"}},
    {"id": 2, "fields": {"Name": "q/two", "State": "unassigned"}},
    {"id": 3, "fields": {"Name": "q/three", "State": "unassigned"}}
  ],
  "variables": [{"id": 1, "fields": {"Name": "Chapter", "Initial Value": ""}}],
  "conversations": [
    {"id": 1, "fields": {"Title": "cs/A"}, "actor": 1, "conversant": 1, "entries": [
      {"id": 0, "actor": 1, "conversant": 1, "fields": {}, "links": [{"conversation": 1, "entry": 1}]},
      {"id": 1, "actor": 1, "conversant": 1, "fields": {"Dialogue Text": "A."}}]},
    {"id": 2, "fields": {"Title": "cs/B"}, "actor": 1, "conversant": 1, "entries": [
      {"id": 0, "actor": 1, "conversant": 1, "fields": {}, "links": [{"conversation": 2, "entry": 1}]},
      {"id": 1, "actor": 1, "conversant": 1, "fields": {"Dialogue Text": "B."}}]}
  ]
})json";

// The two states are independent: the setter changes only the building state, and CurrentState()
// goes on returning Destroyed until a test writes the field itself.
struct FakeBuilding : platform::Behaviour, game::IBuilding {
    game::BuildingState current = game::BuildingState::Destroyed;
    game::BuildingState building = game::BuildingState::Destroyed;
    game::BuildingState CurrentState() const override { return current; }
    game::BuildingState BuildingState() const override { return building; }
    void set_BuildingState(game::BuildingState value) override { building = value; }
};

struct FakeActivator : platform::Behaviour, game::IUIActivator {
    // Every call is kept, repeats included, so a test can check how often and in which order the
    // element was switched.
    void SetActiveUI(bool isActive) override { told.push_back(isActive); }
    // The last call decides: after true and then false the answer is false. The test for empty
    // comes first because back() must not be called on an empty vector.
    bool IsActive() override { return !told.empty() && told.back(); }
    std::vector<bool> told;
};

// Stores the value in the field that belongs to the type; SkipTutorial has none, so its value is
// ignored. isActive is copied for every type.
inline game::TriggerAction Action(game::TriggerActionType type, const std::string& value, bool isActive = false) {
    game::TriggerAction action;
    action.type = type;
    switch (type) {
        case game::TriggerActionType::StartQuest: action.questName = value; break;
        case game::TriggerActionType::SetUIActive: action.uiElement = value; break;
        case game::TriggerActionType::StartConversation: action.conversation = value; break;
        case game::TriggerActionType::SkipTutorial: break;
    }
    action.isActive = isActive;
    return action;
}

// A derived fixture that has its own SetUp must call this one first, as the handlers and the
// controller are set up there.
class TriggersFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running, so no test goes on without its
        // quests and conversations.
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        controller = platform::GameObject::Create("Dialogue")->AddComponent<platform::dialogue::ConversationController>();
        R().playerData()->Init();
        Log().QuestStateChanged() += [this](const std::string& quest) { questChanges.push_back(quest); };
        // The event passes an object and not a title, so the handler asks the controller which
        // conversation has just started.
        controller->conversationStarted() += [this](Handle<platform::GameObject>) {
            conversations.push_back(controller->lastConversationStarted());
        };
    }

    // The root holds the asset as the triggers see it when their system is made.
    void InstallTriggers(const game::CustomTriggerConfig& config) {
        auto object = platform::GameObject::Create("Config");
        // Inactive until the asset is attached, so the root does not wake without its triggers.
        object->SetActive(false);
        object->AddComponent<game::ConfigurableRoot>()->CustomTriggers = platform::MakeRef<game::CustomTriggerConfig>(config);
        object->SetActive(true);
    }

    // Sets only the building state and leaves the current one at Destroyed. The component belongs
    // to its scene object, so the returned pointer is for looking, not for deleting.
    FakeBuilding* PlaceBuilding(const std::string& id, game::BuildingState building) {
        auto fake = platform::GameObject::Create(id)->AddComponent<FakeBuilding>();
        fake->building = building;
        game::WorldEntity* entity = R().world()->CreateEntity();
        entity->AddID(id);
        entity->AddBuilding(Handle<game::IBuilding>(fake.Get()));
        return fake.Get();
    }

    FakeActivator* PlaceActivator(const std::string& key) {
        auto fake = platform::GameObject::Create(key)->AddComponent<FakeActivator>();
        R().gameUI()->CreateEntity()->AddUIActivator(key, Handle<game::IUIActivator>(fake.Get()));
        return fake.Get();
    }

    // Reads the requests that exist at this moment and leaves them in place, so asking does not
    // use them up.
    static std::vector<game::DataTypes> SaveRequests() {
        std::vector<game::DataTypes> types;
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            types.push_back(e->saveData()->value);
        return types;
    }
    static size_t Count(const platform::ecs::Matcher& matcher) {
        return R().metaData()->GetGroup(matcher)->count();
    }

    static platform::dialogue::DialogueManager& Dialogue() { return platform::dialogue::DialogueManager::Instance(); }
    static platform::dialogue::QuestLog& Log() { return Dialogue().questLog(); }
    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }
    std::string LastConversation() const { return controller->lastConversationStarted(); }

    // Declared first, so it is built before the other members and destroyed after them; the
    // controller's handle refers to an object made while it runs.
    platform::harness::TestRuntime runtime;
    Handle<platform::dialogue::ConversationController> controller;
    std::vector<std::string> questChanges;
    // The titles started, in order.
    std::vector<std::string> conversations;
};

}  // namespace triggers_test

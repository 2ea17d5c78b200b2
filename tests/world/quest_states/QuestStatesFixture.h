/*
 * Sets up a complete quest scene for each test and offers short ways to change it and read the
 * result. SetUp loads the database, then builds camera, UI, quest data and player data, in an
 * order that the later steps rely on. A test then moves a quest with SetState(), which changes the
 * log and tells the dialogue bridge, and reads the outcome from the quest's entity, its icon, the
 * player's actions or the save requests. Contexts and dialogue manager are shared instances, so
 * the helpers, the game code and the test all work on the same state.
 */
#pragma once
// A small quest database played in the "Garden" location: the sample markers on an interactive
// canvas, the sample HUD whose left panel the test shows and hides, a conversation controller,
// costs and rewards from the designer's quest data, and a building the test may place.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/ui/SampleIndicators.h"
#include "content/world/SampleNavMesh.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/WorldEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/device/Application.h"
#include "platform/content/Content.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "testkit/QuestsConfig.h"
#include "testkit/audio/AudioRecorder.h"
#include "services/config/ConfigurableRoot.h"
#include "tests/support/IndicatorCanvas.h"
#include "ui/config/MetaLinks.h"
#include "services/config/QuestsDataConfig.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/HUD.h"
#include "ui/hud/HUDPanel.h"
#include "ui/config/ObjectView.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "world/buildings/IBuilding.h"
#include "world/quests/DialogueSystemWrapper.h"
#include "world/quests/QuestHelper.h"

namespace quest_states_test {

using DState = platform::dialogue::QuestState;
using game::BuildingState;
using platform::Handle;

// "q/plain" and "q/second" are plain quests of the Garden; "q/talk" closes with a conversation;
// "q/build" asks for the building "tower" in State2 (its hints have no terms); "q/away" belongs to another location;
// "q/hurt" is an injury and "q/work" a work quest.
constexpr const char* Database = R"json({
  "actors": [{"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}}],
  "items": [
    {"id": 1, "fields": {"Name": "q/plain", "State": "unassigned", "QuestType": "SimpleAction", "Scene": "Garden",
      "Position": "(1, 2, 0)", "Hint": "find_the_gardener|repair_the_fountain|find_the_gardener"}},
    {"id": 2, "fields": {"Name": "q/second", "State": "unassigned", "QuestType": "Plot", "Scene": "Garden",
      "Position": "(3, 4, 0)", "Hint": "repair_the_fountain"}},
    {"id": 3, "fields": {"Name": "q/talk", "State": "unassigned", "QuestType": "MagicAction", "Scene": "Garden",
      "Conversation": "cs/End", "Hint": "repair_the_fountain|find_the_gardener"}},
    {"id": 4, "fields": {"Name": "q/build", "State": "unassigned", "QuestType": "Building", "Scene": "Garden",
      "Hint": "no_such_hint|nor_this"}},
    {"id": 5, "fields": {"Name": "q/away", "State": "unassigned", "QuestType": "Plot", "Scene": "Beach"}},
    {"id": 6, "fields": {"Name": "q/hurt", "State": "unassigned", "QuestType": "Injury", "Scene": "Garden"}},
    {"id": 7, "fields": {"Name": "q/work", "State": "unassigned", "QuestType": "Work", "Scene": "Garden"}}
  ],
  "conversations": [
    {"id": 1, "fields": {"Title": "cs/End"}, "actor": 1, "conversant": 1, "entries": [
      {"id": 0, "actor": 1, "conversant": 1, "fields": {}, "links": [{"conversation": 1, "entry": 1}]},
      {"id": 1, "actor": 1, "conversant": 1, "fields": {"Dialogue Text": "Done."}, "sequence": "Delay(1000)"}]},
    {"id": 2, "fields": {"Title": "cs/SaveAndUnlock"}, "saveAfterConversation": true, "needUnLockSave": true,
     "actor": 1, "conversant": 1, "entries": []},
    {"id": 3, "fields": {"Title": "cs/SaveOnly"}, "saveAfterConversation": true, "actor": 1, "conversant": 1,
     "entries": []}
  ]
})json";

// A building whose finished step the test sets; records what the quest side sets.
struct FakeBuilding : platform::Behaviour, game::IBuilding {
    // The type is written with its namespace because the method BuildingState() below hides the
    // plain name inside this struct.
    game::BuildingState current = game::BuildingState::Destroyed;
    // The step that the quest side asks for. It is kept apart from `current`, so a building can be
    // under way to one state while its finished step is still an older one.
    game::BuildingState building = game::BuildingState::Destroyed;
    game::BuildingState CurrentState() const override { return current; }
    game::BuildingState BuildingState() const override { return building; }
    // Records the request and nothing more: `current` stays as it is until the test changes it, so
    // construction never finishes by itself.
    void set_BuildingState(game::BuildingState value) override { building = value; }
};

class QuestStatesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed load leaves SetUp at once, before anything is built on the missing quests.
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        // Fixes a portrait screen before camera and canvas are made, so positions do not depend on
        // the machine that runs the test.
        platform::Screen::Set(1080, 1920);
        auto cameraObject = platform::GameObject::Create("Main Camera");
        cameraObject->set_tag("MainCamera");
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        // The game code gets its camera from the input context, so the object alone would not be
        // enough.
        R().input()->ReplaceCamera(camera);
        controller = platform::GameObject::Create("Dialogue")->AddComponent<platform::dialogue::ConversationController>();

        // The sample markers are registered before any test asks the UI context to create one.
        game::samples::RegisterSampleIndicators();
        globalUI = testsupport::InstallHintsGlobalUI();
        // After the global UI, whose enabling replaces the HUD.
        hud = game::samples::BuildSampleHud(game::Contexts::sharedInstance()).hud;
        auto canvasObject = testsupport::InstallInteractiveCanvas(R());
        canvas = canvasObject->transform();
        // Supplies the texts behind the hint tokens in the database, on which the hint tests rely.
        game::samples::AddSampleHintTerms(game::LocalizationHelper::DefaultTermTable());

        // The config is filled completely before it is installed below. "q/away", "q/hurt" and
        // "q/work" get no entry, so they are quests without designer data.
        auto config = platform::MakeRef<game::QuestsDataConfig>();
        AddQuestData(*config, "q/plain", 30, 5);
        AddQuestData(*config, "q/second", 30, 5);
        // Two zeros give an entry that exists but has neither cost nor reward, unlike a quest with
        // no entry.
        AddQuestData(*config, "q/talk", 0, 0);
        // Starts from a cost of 10 coins and a reward of 1 gem; the building and the worker are
        // then added to the same condition, so this quest needs all three.
        game::QuestsData build = QuestData("q/build", 10, 1);
        build.Condition.buildingCondition = {"tower", BuildingState::State2};
        build.Condition.resources.push_back(game::Resource(game::ResourceType::Mignon, 1));  // one worker
        config->QuestsData().Add("q/build", build);
        testkit::InstallQuestsConfig(config);

        // Matches the "Scene" of all the quests except "q/away", which is set at the Beach.
        R().playerData()->ReplaceActiveLocation("Garden");
        // 100 coins cover the 30, 30 and 10 of the three priced quests and leave 30. Starting with
        // no gems means that a gem found later came from a reward.
        R().playerData()->ReplaceCoins(100);
        R().playerData()->ReplaceGems(0);
        // Comes last, so that sounds made while the UI was built do not count in a test.
        audio.Clear();
    }

    // Coins become a cost and gems a reward. An amount of 0 adds no element at all, so 30 and 5
    // give one resource in each list, while 0 and 0 leave both empty.
    static game::QuestsData QuestData(const std::string& name, int32_t coins, int32_t gems) {
        game::QuestsData data(name);
        if (coins) data.Condition.resources.push_back(game::Resource(game::ResourceType::Coin, coins));
        if (gems) data.Rewards.elements.push_back(game::Resource(game::ResourceType::Gem, gems));
        return data;
    }
    static void AddQuestData(game::QuestsDataConfig& config, const std::string& name, int32_t coins, int32_t gems) {
        config.QuestsData().Add(name, QuestData(name, coins, gems));
    }

    static platform::dialogue::DialogueManager& Dialogue() { return platform::dialogue::DialogueManager::Instance(); }
    static platform::dialogue::QuestLog& Log() { return Dialogue().questLog(); }

    // The quest log changes and the dialogue bridge marks it, as the dialogue system does.
    static void SetState(const std::string& quest, DState state) {
        // The log must change first, because the bridge is given just the quest's name and not its
        // new state.
        Log().SetQuestState(quest, state);
        game::DialogueSystemWrapper::QuestStateChange(quest);
    }

    // The pointer starts as null, so a lookup that sets nothing gives null, and callers can use
    // that to check that a quest has no entity.
    game::MetaDataEntity* Quest(const std::string& name) {
        game::MetaDataEntity* entity = nullptr;
        game::QuestHelper::GetQuestEntity(name, entity);
        return entity;
    }
    Handle<platform::GameObject> Icon(const std::string& name) {
        game::MetaDataEntity* entity = Quest(name);
        // Gives a null handle both for a quest without an entity and for one without an icon, so
        // the component is not read before it is known to exist.
        return entity && entity->hasQuestIcon() ? entity->questIcon()->value : nullptr;
    }

    // Hides without an animation, so the panel's state can be checked without stepping frames.
    void HideLeftPanel() { hud->LeftPanel->HideInstant(nullptr); }
    // The cast calls Show() as the base panel declares it, with no callback.
    void ShowLeftPanel() { static_cast<game::BasePanel&>(*hud->LeftPanel).Show(nullptr); }

    // What the save system does when it sees the lock: runs the lock's completion steps.
    void GrantSaveLock() {
        // Without a lock there is nothing to grant, so the call may be made at any time.
        if (!R().playerData()->hasSaveDataLock()) return;
        // The event is copied before it runs, so a step that removes or replaces the lock does not
        // take away the event being called.
        platform::Event<> steps = R().playerData()->saveDataLock()->onComplete;
        steps();
    }

    // The id must be the one named in the quest's condition, "tower" for "q/build". The returned
    // pointer belongs to the scene object, so the test may change `current` through it but must
    // not delete it.
    FakeBuilding* PlaceBuilding(const std::string& id, BuildingState current) {
        auto object = platform::GameObject::Create(id);
        auto building = object->AddComponent<FakeBuilding>();
        building->current = current;
        game::WorldEntity* entity = R().world()->CreateEntity();
        entity->AddID(id);
        entity->AddBuilding(Handle<game::IBuilding>(building.Get()));
        // Remembers the latest building only; a second call replaces the entity of the first.
        buildingEntity = entity;
        return building.Get();
    }

    // A free minion with a view, as a building quest needs before it may start.
    void AddMinion(const std::string& name) {
        game::CharacterEntity* minion = R().character()->CreateEntity();
        minion->AddName(name);
        // This mark makes the character count as the worker that "q/build" asks for.
        minion->set_isMignon(true);
        minion->AddState(game::Meta::Characters::State::Idle, game::Meta::Characters::State::Idle);
        Handle<game::Meta::Characters::NavigationComponent> navigation = game::samples::BuildSampleWalker(name, {});
        // The view sits on the walker's own object and gets its navigation before the entity
        // receives either of them, so code that reacts to the new view finds it complete.
        auto view = navigation->gameObject()->AddComponent<game::Meta::Characters::CharacterView>();
        view->navigation = navigation;
        minion->AddView(Handle<game::ObjectView>(view.Get()));
        minion->AddNavigation(navigation);
    }

    std::vector<game::PlayerDataEntity*> Actions() {
        // Returns the action entities that exist at this moment, so a test asks again after each
        // change.
        return R().playerData()->GetGroup(game::PlayerDataMatcher::Action())->GetEntities();
    }
    std::vector<game::PlayerDataEntity*> SaveRequests() {
        return R().playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities();
    }

    // Declared first, so it is built before the members below and destroyed after them.
    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    // Static, because the static helpers and derived fixtures reach the shared contexts through it
    // as well.
    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }
    Handle<platform::Camera> camera;
    Handle<platform::dialogue::ConversationController> controller;
    Handle<game::HUD> hud;
    Handle<game::GlobalUI> globalUI;
    platform::Transform* canvas = nullptr;
    // Stays null until PlaceBuilding() has been called.
    game::WorldEntity* buildingEntity = nullptr;
};

}  // namespace quest_states_test

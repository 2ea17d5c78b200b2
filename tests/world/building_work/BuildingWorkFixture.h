#pragma once
// A building step on the sample mansion: three minions in the hall and corridor, the building
// "House" in the garden, two work quests naming it, the sample HUD, a camera move that ends
// after its duration, and the building systems with the character systems they drive, run in
// the location tree's order. The building and its effector are small fakes that keep what
// they were asked; the fake building ends a step as the building model does: its minions go,
// the HUD and the important action are given back and it signals Finish.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/WorldEntity.h"
#include "core/meta/MetaDataTypes.h"
#include "core/data/Resource.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/harness/TestRuntime.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "services/player/CooldownSystem.h"
#include "testkit/QuestsConfig.h"
#include "testkit/SampleWalker.h"
#include "testkit/audio/AudioRecorder.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/config/ObjectView.h"
#include "services/config/QuestsDataConfig.h"
#include "ui/hud/HUD.h"
#include "world/buildings/Building.h"
#include "world/buildings/BuildingCooldownSystem.h"
#include "world/buildings/BuildingEffector.h"
#include "world/buildings/BuildingsControlSystem.h"
#include "world/buildings/IBuilding.h"
#include "world/buildings/IBuildingEffector.h"
#include "world/buildings/QuestBuildingConditionSystem.h"
#include "world/characters/CharacterBuildingSystem.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterNavigationSystem.h"
#include "world/characters/CharacterStateSystem.h"
#include "world/characters/CharacterView.h"
#include "world/characters/MignonWorkSystem.h"
#include "world/characters/NavigationComponent.h"
#include "world/quests/DialogueSystemWrapper.h"
#include "world/quests/QuestHelper.h"
#include "world/quests/QuestsStatesSystem.h"
#include "world/reactions/CharacterFlyEffect.h"

namespace building_work_test {

using game::BuildingSignal;
using game::BuildingState;
using game::CharacterEntity;
using game::DataTypes;
using game::WorldEntity;
using game::Meta::Characters::State;
using platform::Handle;
using platform::Vector3;
using DState = platform::dialogue::QuestState;

// "q/house" and "q/porch" both ask for the House in State2; "q/house" costs 10 coins and two
// minions, "q/porch" one minion.
constexpr const char* Database = R"json({
  "actors": [
    {"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
    {"id": 2, "fields": {"Name": "Ada", "IsMignon": true, "Scene": "Mansion"}},
    {"id": 3, "fields": {"Name": "Bo", "IsMignon": true, "Scene": "Mansion"}},
    {"id": 4, "fields": {"Name": "Cy", "IsMignon": true, "Scene": "Mansion"}}],
  "items": [
    {"id": 1, "fields": {"Name": "q/house", "State": "unassigned", "QuestType": "Work", "Scene": "Mansion"}},
    {"id": 2, "fields": {"Name": "q/porch", "State": "unassigned", "QuestType": "Work", "Scene": "Mansion"}}
  ]
})json";

// The camera move, reduced to what the systems rely on: it ends after its duration on the
// dialogue clock.
class CameraToFake final : public platform::dialogue::SequencerCommand {
public:
    static int& Played() {
        static int played = 0;
        return played;
    }

protected:
    void Start() override {
        ++Played();
        endAt_ = platform::dialogue::Sequencer::Now() + GetParameterAsFloat(2, 0);
    }
    void Update() override {
        if (platform::dialogue::Sequencer::Now() >= endAt_) StopSuccessful();
    }

private:
    double endAt_ = 0;
};

// Keeps what the work asked of it; every animation ends at once.
struct FakeEffector : platform::Behaviour, game::IBuildingEffector {
    std::vector<Vector3> positions;
    size_t next = 0;
    int prepared = 0;
    int workAnimations = 0;
    std::vector<std::string> arrived;
    std::vector<std::string> left;

    void PrepareWorkAnimation() override { ++prepared; }
    void StartAnimationWork() override { ++workAnimations; }
    void CompleteWorkAnimation(platform::Delegate<void()> callback) override {
        if (callback) callback();
    }
    void FinishWorkAnimation(platform::Delegate<void()> callback) override {
        if (callback) callback();
    }
    void StartBuildingMignonAnimation(CharacterEntity* minion, platform::Delegate<void()> callback) override {
        arrived.push_back(minion->name()->value);
        if (callback) callback();
    }
    void FinishBuildingMignonAnimation(CharacterEntity* minion, platform::Delegate<void()> callback) override {
        left.push_back(minion->name()->value);
        if (callback) callback();
    }
    Vector3 GetNextMignonPosition() override { return next < positions.size() ? positions[next++] : Vector3{12, 2, 0}; }
};

// The building model in its least form: status, states, timer id; the end of a step releases
// the minions and gives back the HUD and the important action before signalling Finish.
struct FakeBuilding : platform::Behaviour, game::IBuilding {
    WorldEntity* entity = nullptr;
    Handle<FakeEffector> effector;
    game::BuildingState current = game::BuildingState::Destroyed;
    game::BuildingState building = game::BuildingState::Destroyed;
    bool inWork = false;
    std::string timerId;
    std::vector<int32_t> finished;
    int completed = 0;

    game::BuildingState CurrentState() const override { return current; }
    game::BuildingState BuildingState() const override { return building; }
    void set_BuildingState(game::BuildingState value) override { building = value; }
    std::string TimerID() const override { return timerId; }
    Handle<game::IBuildingEffector> BuildingEffector() const override { return effector; }
    void StartWork() override {
        timerId = entity->hasBuildingTimer() ? entity->buildingTimer()->timerId : std::string();
        inWork = true;
    }
    // Finishing effects take time: the end comes on a later frame, as the effectors' waits do.
    static std::vector<platform::Delegate<void()>>& Deferred() {
        static std::vector<platform::Delegate<void()>> deferred;
        return deferred;
    }
    void FinishWork(int32_t state) override {
        finished.push_back(state);
        WorldEntity* e = entity;
        Deferred().push_back([e] {
            game::CharacterHelper::CharactersFromBuilding(e);
            game::Contexts::sharedInstance()->metaData()->RemoveImportantAction("Building");
            if (Handle<game::HUD> hud = game::HUD::Instance()) hud->Show("Building");
            e->ReplaceBuildingSignal(BuildingSignal::Finish);
        });
    }
    void CompleteWork() override {
        ++completed;
        if (current == game::BuildingState::Destroyed) current = building;
        inWork = false;
    }
    bool InWork() const override { return inWork; }
};

class BuildingWorkFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        platform::dialogue::SequencerCommands::Register<CameraToFake>("CameraTo");
        CameraToFake::Played() = 0;
        platform::SceneManager::RegisterScene("Mansion", [] {});
        platform::SceneManager::LoadScene("Mansion");
        runtime.Step();
        auto cameraObject = platform::GameObject::Create("Main Camera");
        cameraObject->set_tag("MainCamera");
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        R().input()->ReplaceCamera(camera);
        R().character()->Init();
        R().playerData()->ReplaceActiveLocation("Mansion");
        R().playerData()->ReplaceCoins(100);
        hud = game::samples::BuildSampleHud(game::Contexts::sharedInstance()).hud;
        mesh = game::samples::AddMansionNavMesh();

        config = platform::MakeRef<game::QuestsDataConfig>();
        AddQuest("q/house", 10, 2);
        AddQuest("q/porch", 0, 1);
        testkit::InstallQuestsConfig(config);
        audio.Clear();
        FakeBuilding::Deferred().clear();
    }
    void TearDown() override { platform::dialogue::SequencerCommands::Unregister("CameraTo"); }

    void AddQuest(const std::string& name, int32_t coins, int32_t minions) {
        game::QuestsData data(name);
        if (coins) data.Condition.resources.push_back(game::Resource(game::ResourceType::Coin, coins));
        if (minions) data.Condition.resources.push_back(game::Resource(game::ResourceType::Mignon, minions));
        data.Condition.buildingCondition = {"House", BuildingState::State2};
        config->QuestsData().Remove(name);
        config->QuestsData().Add(name, data);
    }

    CharacterEntity* AddMinion(const std::string& name, Vector3 position, State state = State::Idle) {
        CharacterEntity* c = R().character()->CreateEntity();
        c->AddName(name);
        c->set_isMignon(true);
        c->AddState(state, state);
        c->AddScene("Mansion");
        testkit::GiveSampleWalker(c, name, position);
        return c;
    }
    // Ada in the corridor is nearest the garden, then Bo, then Cy at the hall's far end.
    void AddMinions() {
        ada = AddMinion("Ada", {9.0f, 2.0f, 0.0f});
        bo = AddMinion("Bo", {5.0f, 2.0f, 0.0f});
        cy = AddMinion("Cy", {1.0f, 2.0f, 0.0f});
    }

    FakeBuilding* PlaceHouse(const std::string& id = "House", Vector3 at = {12.0f, 2.0f, 0.0f}) {
        auto object = platform::GameObject::Create(id);
        object->transform()->set_position(at);
        auto fake = object->AddComponent<FakeBuilding>();
        fake->effector = object->AddComponent<FakeEffector>();
        fake->effector->positions = {{11.5f, 2.0f, 0.0f}, {12.5f, 2.0f, 0.0f}, {12.0f, 1.0f, 0.0f}};
        WorldEntity* entity = R().world()->CreateEntity();
        entity->AddID(id);
        entity->AddView(object);
        entity->AddBuilding(Handle<game::IBuilding>(fake.Get()));
        fake->entity = entity;
        house = entity;
        return fake.Get();
    }

    // The quest as the dialogue bridge reports it: known and active, then grantable.
    void ActivateQuest(const std::string& quest) {
        Log().SetQuestState(quest, DState::Active);
        game::DialogueSystemWrapper::QuestStateChange(quest);
    }
    void GrantQuest(const std::string& quest) {
        game::QuestHelper::SetNextQuestState(quest);
        game::DialogueSystemWrapper::QuestStateChange(quest);
    }
    // What the save system does when it sees the lock: runs the lock's completion steps.
    void GrantSaveLock() {
        if (!R().playerData()->hasSaveDataLock()) return;
        platform::Event<> steps = R().playerData()->saveDataLock()->onComplete;
        steps();
    }

    // The quest is known, then granted; the save lock is granted as the save system would.
    void StartQuest(const std::string& quest) {
        ActivateQuest(quest);
        Frame();
        GrantQuest(quest);
        Frame();
        GrantSaveLock();
    }

    void StartSystems() {
        quests = std::make_unique<game::QuestsStatesSystem>(game::Contexts::sharedInstance());
        cooldowns = std::make_unique<game::CooldownSystem>(game::Contexts::sharedInstance());
        buildingCooldown = std::make_unique<game::BuildingCooldownSystem>(game::Contexts::sharedInstance());
        control = std::make_unique<game::BuildingsControlSystem>(game::Contexts::sharedInstance());
        condition = std::make_unique<game::QuestBuildingConditionSystem>(game::Contexts::sharedInstance());
        navigationSystem = std::make_unique<game::CharacterNavigationSystem>(game::Contexts::sharedInstance(), "Mansion");
        states = std::make_unique<game::CharacterStateSystem>(game::Contexts::sharedInstance());
        work = std::make_unique<game::MignonWorkSystem>(game::Contexts::sharedInstance());
        actorBuilding = std::make_unique<game::CharacterBuildingSystem>(game::Contexts::sharedInstance());
        cooldowns->Initialize();
        for (platform::ecs::IReactiveSystem* s : Reactive()) s->Activate();
    }
    std::vector<platform::ecs::IReactiveSystem*> Reactive() {
        return {quests.get(), cooldowns.get(), buildingCooldown.get(), control.get(), condition.get(),
                navigationSystem.get(), states.get(), work.get(), actorBuilding.get()};
    }

    // One frame of the location loop in its order, then the engine's frame; the save requests
    // are taken as the save system would take them.
    void Frame() {
        for (platform::ecs::IReactiveSystem* s : Reactive()) s->Execute();
        runtime.Step();
        std::vector<platform::Delegate<void()>> ends;
        ends.swap(FakeBuilding::Deferred());
        for (auto& end : ends) end();
        for (game::PlayerDataEntity* request :
             R().playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities()) {
            saves.push_back(static_cast<int32_t>(request->saveData()->value));
            request->Destroy();
        }
    }
    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds / 0.02 + 0.5);
        for (int i = 0; i < frames; ++i) Frame();
    }
    template <class Pred>
    bool RunUntil(Pred done, int maxFrames = 1500) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    static platform::dialogue::DialogueManager& Dialogue() { return platform::dialogue::DialogueManager::Instance(); }
    static platform::dialogue::QuestLog& Log() { return Dialogue().questLog(); }
    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }
    static std::string ActorBuilding(const std::string& name) {
        return Dialogue().lua().GetActorField(name, "BuildingId").asString();
    }
    std::vector<game::MetaDataEntity*> Triggers(const platform::ecs::Matcher& matcher) {
        return R().metaData()->GetGroup(matcher)->GetEntities();
    }
    bool HudLocked() const { return hud->IsLockedBy("Building", true, true, true, true); }

    platform::harness::TestRuntime runtime;
    testkit::AudioRecorder audio;
    Handle<platform::Camera> camera;
    Handle<game::HUD> hud;
    platform::NavMeshDataInstance mesh;
    platform::Ref<game::QuestsDataConfig> config;
    CharacterEntity* ada = nullptr;
    CharacterEntity* bo = nullptr;
    CharacterEntity* cy = nullptr;
    WorldEntity* house = nullptr;
    std::vector<int32_t> saves;

    std::unique_ptr<game::QuestsStatesSystem> quests;
    std::unique_ptr<game::CooldownSystem> cooldowns;
    std::unique_ptr<game::BuildingCooldownSystem> buildingCooldown;
    std::unique_ptr<game::BuildingsControlSystem> control;
    std::unique_ptr<game::QuestBuildingConditionSystem> condition;
    std::unique_ptr<game::CharacterNavigationSystem> navigationSystem;
    std::unique_ptr<game::CharacterStateSystem> states;
    std::unique_ptr<game::MignonWorkSystem> work;
    std::unique_ptr<game::CharacterBuildingSystem> actorBuilding;
};

// The same step with the real building and its construction effector, and minions that fly as
// the effector moves them.
class RealBuildingFixture : public BuildingWorkFixture {
protected:
    void SetUp() override {
        BuildingWorkFixture::SetUp();
        game::Meta::Characters::CharacterFlyEffect::RegisterLookAtStandIn();
    }
    void TearDown() override {
        platform::dialogue::SequencerCommands::Unregister("ChLookAt");
        BuildingWorkFixture::TearDown();
    }

    // The House in the garden, not yet awake, with one construction effector for every state and
    // three start positions; a test adds what it needs, then wakes it with WakeHouse.
    Handle<game::Building> RealHouse() {
        auto object = platform::GameObject::Create("House");
        object->SetActive(false);
        object->transform()->set_position({12.0f, 2.0f, 0.0f});
        Handle<game::Building> building = object->AddComponent<game::Building>();
        building->set_ID("House");
        auto child = platform::GameObject::Create("Effector");
        child->transform()->SetParent(object->transform());
        auto effector = child->AddComponent<game::BuildingEffector>();
        effector->mignonStartPositions = {{11.5f, 2.0f, 0.0f}, {12.5f, 2.0f, 0.0f}, {12.0f, 1.0f, 0.0f}};
        building->stateEffectors = {Handle<game::ABuildingEffector>(effector.Get())};
        return building;
    }
    Handle<game::Building> WakeHouse(Handle<game::Building> building) {
        building->gameObject()->SetActive(true);
        house = building->Entity();
        return building;
    }

    // The systems started and "q/house" started on the building; true once the building works.
    bool StartHouseWork(const Handle<game::Building>& building) {
        StartSystems();
        StartQuest("q/house");
        return RunUntil([&] { return building->InWork(); }, 900);
    }

    // A minion that can fly, as the construction effector moves it.
    CharacterEntity* FlyingMinion(const std::string& name, Vector3 at) {
        CharacterEntity* c = AddMinion(name, at);
        platform::GameObject* object = c->view()->view->gameObject();
        auto fly = object->AddComponent<game::Meta::Characters::CharacterFlyEffect>();
        fly->_targetTransform = object->transform();
        fly->_delayToFly = 0.1f;
        fly->_speedFlying = 0.4f;
        c->AddAnimator(c->navigation()->value->animatorComponent);
        return c;
    }
    void AddFlyingMinions() {
        ada = FlyingMinion("Ada", {9.0f, 2.0f, 0.0f});
        bo = FlyingMinion("Bo", {5.0f, 2.0f, 0.0f});
        cy = FlyingMinion("Cy", {1.0f, 2.0f, 0.0f});
    }
};

}  // namespace building_work_test

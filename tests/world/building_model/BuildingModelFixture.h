/*
 * Builds small buildings for the tests and stands in for their animations, so that a test decides
 * when each stage of a step ends. SetUp makes the sample HUD and prepares the character and player
 * data contexts; after it, MakeBuilding and AddMinion fill the scene and the contexts, and Shown
 * and SaveRequests read the outcome back. A step's end runs in two stages: FinishWorkAnimation and
 * CompleteWorkAnimation each leave a callback in the recorder, and Release hands control back to
 * the building.
 */
#pragma once
// A building on its own scene object with recording effectors, the sample HUD, and the shared
// contexts of a test runtime. Effectors hold their callbacks until the test lets them run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ui/SampleHud.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/data/DataTypes.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/WorldEntity.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/hud/HUD.h"
#include "world/buildings/ABuildingEffector.h"
#include "world/buildings/Building.h"

namespace building_model_test {

using game::BuildingState;
using game::BuildingStatus;
using platform::Handle;

// Counts calls and keeps callbacks, so a test can look at the building between two stages.
struct RecordingEffector : game::ABuildingEffector {
    int startAnimationWork = 0;
    int finishWorkAnimation = 0;
    int completeWorkAnimation = 0;
    std::vector<game::CharacterEntity*> leaving;
    std::vector<platform::Delegate<void()>> pending;

    void StartAnimationWork() override { ++startAnimationWork; }
    void FinishWorkAnimation(platform::Delegate<void()> callback) override {
        ++finishWorkAnimation;
        pending.push_back(std::move(callback));
    }
    void CompleteWorkAnimation(platform::Delegate<void()> callback) override {
        ++completeWorkAnimation;
        pending.push_back(std::move(callback));
    }
    // The callback is dropped, so nothing that waits for a minion to have left will run in these
    // tests.
    void FinishBuildingMignonAnimation(game::CharacterEntity* minion, platform::Delegate<void()>) override {
        leaving.push_back(minion);
    }
    // Runs the callbacks held so far (not those they add).
    void Release() {
        std::vector<platform::Delegate<void()>> now;
        // The end of one stage makes the building start the next, which pushes onto pending while
        // the loop below runs. Swapping first keeps the loop's iterators valid and limits a call
        // to one stage.
        now.swap(pending);
        for (auto& callback : now)
            if (callback) callback();
    }
};

class BuildingModelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        hud = game::samples::BuildSampleHud(game::Contexts::sharedInstance()).hud;
        R().character()->Init();
        R().playerData()->Init();
    }

    static game::Contexts& R() { return *game::Contexts::sharedInstance(); }

    // A Building "House" with `effectors` recording effectors on children, a default object and
    // `states` state objects, all active as a scene builds them.
    Handle<game::Building> MakeBuilding(int effectors, int states, const std::string& id = "House") {
        auto object = platform::GameObject::Create(id);
        // Inactive until the id, effectors and state objects are attached, so that the building
        // does not wake half built.
        object->SetActive(false);
        auto building = object->AddComponent<game::Building>();
        building->set_ID(id);
        for (int i = 0; i < effectors; ++i) {
            auto child = platform::GameObject::Create("Effector" + std::to_string(i));
            child->transform()->SetParent(object->transform());
            auto effector = child->AddComponent<RecordingEffector>();
            building->stateEffectors.push_back(Handle<game::ABuildingEffector>(effector.Get()));
            // Recorders pile up over all buildings of a test; one that makes several has to clear
            // the list first if index 0 is to belong to the newest.
            recorders.push_back(effector);
        }
        auto defaultObject = platform::GameObject::Create("Default");
        defaultObject->transform()->SetParent(object->transform());
        building->_defaultStateObject._objects.push_back(defaultObject);
        for (int i = 0; i < states; ++i) {
            auto stateObject = platform::GameObject::Create("State" + std::to_string(i));
            stateObject->transform()->SetParent(object->transform());
            building->_statesObjects.push_back(game::BuildingStateObject{{stateObject}});
        }
        object->SetActive(true);
        return building;
    }

    // Which of default, state 0, state 1 ... are active.
    static std::vector<bool> Shown(const game::Building& building) {
        // State i sits at index i + 1, behind the default object. Only the first object of each
        // entry is read, which suits MakeBuilding, as it gives each entry one.
        std::vector<bool> shown{building._defaultStateObject._objects[0]->activeSelf()};
        for (const auto& state : building._statesObjects) shown.push_back(state._objects[0]->activeSelf());
        return shown;
    }

    // Reads the requests without removing them.
    std::vector<game::DataTypes> SaveRequests() {
        std::vector<game::DataTypes> types;
        for (game::PlayerDataEntity* e : R().playerData()->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            types.push_back(e->saveData()->value);
        return types;
    }

    game::CharacterEntity* AddMinion(const std::string& name, game::Meta::Characters::State state,
                                     const std::string& buildingId, bool mignon = true) {
        game::CharacterEntity* c = R().character()->CreateEntity();
        c->AddName(name);
        c->set_isMignon(mignon);
        c->AddState(state, state);
        // No component at all for an empty id, rather than one holding an empty string.
        if (!buildingId.empty()) c->AddBuildingId(buildingId);
        return c;
    }

    // Declared first, so the runtime exists before the handles below and outlives them.
    platform::harness::TestRuntime t;
    Handle<game::HUD> hud;
    std::vector<Handle<RecordingEffector>> recorders;
};

}  // namespace building_model_test

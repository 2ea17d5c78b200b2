// The building model over a small building with recording effectors: effectors by state with
// their stand-ins, the saved record and its restore, the end of a step (with a clip, without
// one, through a decoration choice), completion and the price of finishing at once.

#include <any>
#include <string>
#include <vector>

#include "BuildingModelFixture.h"
#include "core/data/Cooldown.h"
#include "core/generated/AssetsContext.h"
#include "core/meta/MetaDataTypes.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "services/config/BuildingBoostConfig.h"
#include "services/player/CooldownSystem.h"
#include "services/time/ServerTime.h"
#include "services/config/ConfigurableRoot.h"
#include "world/buildings/BuildingSaver.h"
#include "world/buildings/Customizable.h"
#include "world/buildings/EmptyBuildingEffector.h"

namespace building_model_test {
namespace {

using platform::LogType;
using CharState = game::Meta::Characters::State;

using BuildingModelTest = BuildingModelFixture;

TEST_F(BuildingModelTest, NewBuildingHasNoWorkAndRegistersItselfAsItsEntitysBuilding) {
    Handle<game::Building> building = MakeBuilding(1, 0);
    EXPECT_EQ(building->Status(), BuildingStatus::NotStarted);
    // Two separate states: CurrentState is the one kept from completed work, BuildingState the
    // step being built. Destroyed is -1 and State1 is 0, so a step's number is also its index in
    // stateEffectors and _statesObjects.
    EXPECT_EQ(building->CurrentState(), BuildingState::Destroyed);
    EXPECT_EQ(building->BuildingState(), BuildingState::Destroyed);
    EXPECT_EQ(building->TimerID(), "");
    EXPECT_FALSE(building->InWork());

    game::WorldEntity* entity = building->Entity();
    ASSERT_NE(entity, nullptr);
    ASSERT_TRUE(entity->hasBuilding());
    EXPECT_EQ(entity->building()->target.Get(), static_cast<game::IBuilding*>(building.Get()));
    EXPECT_EQ(entity->iD()->value, "House");
    // No work root set: the object's own transform.
    EXPECT_EQ(building->BuildingRoot().Get(), building->transform());
}

TEST_F(BuildingModelTest, EffectorOfAStateIsItsEntryOrTheFirstOneAndIsBoundToTheBuilding) {
    Handle<game::Building> building = MakeBuilding(2, 0);
    struct Case {
        int32_t state;
        int expected;
        bool warned;
    };
    // Past the end and below 0 (no step chosen yet) both take the first entry.
    const Case cases[] = {{0, 0, false}, {1, 1, false}, {2, 0, false}, {5, 0, false}, {-1, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        t.log().Clear();
        Handle<game::IBuildingEffector> effector = building->GetEffectorForState(c.state);
        EXPECT_EQ(effector.Get(), static_cast<game::IBuildingEffector*>(recorders[static_cast<size_t>(c.expected)].Get()));
        EXPECT_EQ(t.log().Contains(LogType::Warning, "effector for building House"), c.warned);
        EXPECT_EQ(t.log().Count(LogType::Error), 0);
    }
    for (const auto& recorder : recorders) EXPECT_EQ(recorder->BuildingEntity(), building->Entity());

    // The reader hands out the building state's effector.
    building->set_BuildingState(BuildingState::State2);
    EXPECT_EQ(building->BuildingEffector().Get(), static_cast<game::IBuildingEffector*>(recorders[1].Get()));
    // Falling back to the first entry added nothing to the list.
    EXPECT_EQ(building->stateEffectors.size(), 2u);
}

TEST_F(BuildingModelTest, EmptyEffectorListOrEntryGetsAStandInThatStillEndsTheStep) {
    // An empty list: logged, and the stand-in is kept as entry 0.
    Handle<game::Building> empty = MakeBuilding(0, 0, "Shed");
    Handle<game::IBuildingEffector> first = empty->GetEffectorForState(0);
    EXPECT_TRUE(t.log().Contains(LogType::Error, "effector for building Shed is empty. please add effector!"));
    ASSERT_EQ(empty->stateEffectors.size(), 1u);
    EXPECT_NE(dynamic_cast<game::EmptyBuildingEffector*>(empty->stateEffectors[0].Get()), nullptr);
    EXPECT_EQ(empty->GetEffectorForState(0).Get(), first.Get());
    EXPECT_EQ(t.log().CountContaining(LogType::Error, "please add effector!"), 1);

    // An empty entry: logged, and a new stand-in each time, never stored.
    Handle<game::Building> hole = MakeBuilding(0, 0, "Well");
    // The list has one entry, but its handle is null; this is handled differently from the empty
    // list.
    hole->stateEffectors.push_back(Handle<game::ABuildingEffector>());
    t.log().Clear();
    // Two requests give two objects and two messages, so code that needs one effector through a
    // whole step has to keep the handle it got.
    Handle<game::IBuildingEffector> a = hole->GetEffectorForState(0);
    Handle<game::IBuildingEffector> b = hole->GetEffectorForState(0);
    EXPECT_EQ(t.log().CountContaining(LogType::Error, "effector for building Well is empty. pleas add effector"), 2);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a.Get(), b.Get());
    EXPECT_FALSE(hole->stateEffectors[0]);
    EXPECT_EQ(dynamic_cast<game::ABuildingEffector*>(a.Get())->BuildingEntity(), hole->Entity());

    // The stand-in still waits and calls back, so the building raises Finish.
    hole->set_BuildingState(BuildingState::State1);
    hole->FinishWork(0);
    t.StepSeconds(1.6);
    ASSERT_TRUE(hole->Entity()->hasBuildingSignal());
    EXPECT_EQ(hole->Entity()->buildingSignal()->value, game::BuildingSignal::Finish);
}

TEST_F(BuildingModelTest, SavedRecordIsJsonWithEnumsAsNumbers) {
    game::BuildingSaveData fresh;
    // A new record differs from a new building: its BuildState is State1, not Destroyed.
    EXPECT_EQ(fresh.BuildState, BuildingState::State1);
    // The field names and enum numbers are the save format. Renumbering BuildingState would give
    // saved records another meaning.
    EXPECT_EQ(platform::JsonUtility::ToJson(fresh), R"({"Status":0,"State":-1,"TimerId":"","BuildState":0})");

    Handle<game::Building> building = MakeBuilding(1, 3);
    auto saver = building->gameObject()->AddComponent<game::BuildingSaver>();
    EXPECT_EQ(saver->buildingObject.Get(), building.Get());
    building->set_BuildingState(BuildingState::State2);
    building->Entity()->ReplaceBuildingTimer("Building_House/State2");
    building->StartWork();
    // StartWork turned Status into 1. State stays -1 because no step was completed, while
    // BuildState is 1 for State2.
    EXPECT_EQ(saver->RecordData(), R"({"Status":1,"State":-1,"TimerId":"Building_House/State2","BuildState":1})");
}

TEST_F(BuildingModelTest, CopyOfABuildingPointsAtItsOwnPartsAndStartsWithoutWork) {
    Handle<game::Building> original = MakeBuilding(2, 2, "Template");
    original->_anchor = game::BuildingIndicatorAnchor::Bounds;
    // Work in progress on the original gives the later checks their force: a copy that took over
    // its state would be in State2 and in work.
    original->set_BuildingState(BuildingState::State2);
    original->StartWork();

    Handle<platform::GameObject> copyObject = platform::Object::Instantiate(Handle<platform::GameObject>(original->gameObject()));
    Handle<game::Building> copy = copyObject->GetComponent<game::Building>();
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->_anchor, game::BuildingIndicatorAnchor::Bounds);
    EXPECT_EQ(copy->BuildingState(), BuildingState::Destroyed);
    EXPECT_FALSE(copy->InWork());
    EXPECT_EQ(copy->BuildingRoot().Get(), copy->transform());
    ASSERT_EQ(copy->stateEffectors.size(), 2u);
    ASSERT_EQ(copy->_statesObjects.size(), 2u);
    // A reference copied as it stands would still point into the original; the parent shows that
    // each one now leads to the copy's own child.
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(copy->stateEffectors[i]->transform()->parent(), copy->transform()) << i;
        EXPECT_EQ(copy->_statesObjects[i]._objects[0]->transform()->parent(), copy->transform()) << i;
    }
    EXPECT_EQ(copy->_defaultStateObject._objects[0]->transform()->parent(), copy->transform());
    // Its own entity, and its effectors bind to it.
    ASSERT_NE(copy->Entity(), nullptr);
    EXPECT_NE(copy->Entity(), original->Entity());
    copy->GetEffectorForState(1);
    EXPECT_EQ(dynamic_cast<game::ABuildingEffector*>(copy->stateEffectors[1].Get())->BuildingEntity(), copy->Entity());
}

// One saved text and what the building must look like after it. The enum fields follow the
// record's numbers: State -1 is Destroyed, BuildState 2 is State3.
struct RestoreCase {
    const char* name;
    const char* text;
    BuildingStatus status;
    BuildingState state;
    BuildingState buildState;
    const char* timer;
    int workAnimations;             // on effector 0
    std::vector<bool> shown;        // default, state 0, 1, 2
};

TEST_F(BuildingModelTest, RestoreTakesTheRecordAndResumesAStepSavedInWork) {
    const RestoreCase cases[] = {
        // In work before any step was completed: the timer and the work animation come back,
        // and the default objects stay.
        {"in work", R"({"Status":1,"State":-1,"TimerId":"Building_House/State1","BuildState":0})",
         BuildingStatus::InWork, BuildingState::Destroyed, BuildingState::State1, "Building_House/State1", 1,
         {true, true, true, true}},
        // A completed step: only the saved building state's objects show.
        {"completed", R"({"Status":0,"State":0,"TimerId":"","BuildState":2})", BuildingStatus::NotStarted,
         BuildingState::State1, BuildingState::State3, "", 0, {false, false, false, true}},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        // MakeBuilding appends, so without this index 0 would be the recorder of the round before.
        recorders.clear();
        // Puts three seconds on the timer named by the first record. Without it the restore would
        // warn and end the step, and the check for a quiet log below would fail.
        R().playerData()->SetTimer("Building_House/State1", game::ServerTime::Now().AddSeconds(3));
        Handle<game::Building> building = MakeBuilding(1, 3);
        auto saver = building->gameObject()->AddComponent<game::BuildingSaver>();
        saver->ApplyData(c.text);

        EXPECT_EQ(building->Status(), c.status);
        EXPECT_EQ(building->CurrentState(), c.state);
        EXPECT_EQ(building->BuildingState(), c.buildState);
        EXPECT_EQ(building->TimerID(), c.timer);
        // Every restored building carries a timer component, an empty id included.
        ASSERT_TRUE(building->Entity()->hasBuildingTimer());
        EXPECT_EQ(building->Entity()->buildingTimer()->timerId, c.timer);
        EXPECT_EQ(recorders[0]->startAnimationWork, c.workAnimations);
        EXPECT_EQ(Shown(*building), c.shown);
        EXPECT_EQ(t.log().Count(LogType::Error) + t.log().Count(LogType::Warning), 0) << t.log().Dump();
        // Gone at once, not at the end of a frame, so the next round's building does not share the
        // id "House" with it.
        platform::Object::DestroyImmediate(Handle<platform::Object>(building->gameObject()));
    }
}

TEST_F(BuildingModelTest, RecordThatDoesNotReadLeavesTheBuildingAsTheSceneBuiltIt) {
    Handle<game::Building> building = MakeBuilding(1, 3);
    auto saver = building->gameObject()->AddComponent<game::BuildingSaver>();
    // Three ways to be unreadable: cut off, an array instead of an object, and text where a number
    // is expected.
    const char* texts[] = {"{\"Status\":1,", "[1, 2]", R"({"Status":"InWork","BuildState":2})"};
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        t.log().Clear();
        saver->ApplyData(text);
        EXPECT_TRUE(t.log().Contains(LogType::Error, "BuildingSaver: the saved building"));
        EXPECT_EQ(building->Status(), BuildingStatus::NotStarted);
        // The third text holds a BuildState of 2 that would read on its own. It must not be taken
        // either: a record counts whole or not at all.
        EXPECT_EQ(building->BuildingState(), BuildingState::Destroyed);
        // The missing timer component tells that no restore took place, as a record that is taken
        // sets one even for an empty id.
        EXPECT_FALSE(building->Entity()->hasBuildingTimer());
        EXPECT_EQ(Shown(*building), (std::vector<bool>{true, true, true, true}));
    }
    // A record of another kind handed to the building.
    t.log().Clear();
    // ApplyData takes a std::any, so a wrong type shows at run time and not when compiling.
    building->ApplyData(std::any(42));
    EXPECT_TRUE(t.log().Contains(LogType::Error, "is not a building's"));
    EXPECT_FALSE(building->Entity()->hasBuildingTimer());

    // A saver without a building keeps its record.
    auto lone = platform::GameObject::Create("Lone")->AddComponent<game::BuildingSaver>();
    // The text is still parsed and kept although there is no building to hand it to: State 1 comes
    // out as State2.
    lone->ApplyData(R"({"Status":0,"State":1,"TimerId":"x","BuildState":1})");
    EXPECT_TRUE(t.log().Contains(LogType::Warning, "DecorateObjectSaver error: not found object"));
    EXPECT_EQ(lone->buildingSaveData.State, BuildingState::State2);
}

TEST_F(BuildingModelTest, RestoredInWorkWithoutItsTimerEndsTheStepInsteadOfWaitingForever) {
    ASSERT_FALSE(R().playerData()->HasTimer("Building_House/State1"));
    Handle<game::Building> building = MakeBuilding(1, 0);
    game::BuildingSaveData record;
    record.Status = BuildingStatus::InWork;
    record.TimerId = "Building_House/State1";
    // The any holds a pointer to the record, not a copy of it. std::any matches the exact type, so
    // a record passed by value would be of another kind.
    building->ApplyData(std::any(&record));
    EXPECT_TRUE(t.log().Contains(LogType::Warning, "its timer \"Building_House/State1\" is gone"));
    // The restore puts the timer back under its old id, already run out, so the cooldown system
    // can treat it like one that ended normally.
    ASSERT_TRUE(R().playerData()->HasTimer("Building_House/State1"));
    game::PlayerDataEntity* timer = R().playerData()->GetTimer("Building_House/State1");
    EXPECT_TRUE(timer->cooldown()->value->IsComplete());
    // The cooldown system marks it completed on its next run, as it does a timer that ran out.
    game::CooldownSystem cooldowns(game::Contexts::sharedInstance());
    cooldowns.Execute();
    EXPECT_TRUE(timer->isCooldownCompleted());
    // The mark alone does not end the work: nothing in this test reacts to it, so the building is
    // still in work with its animation started.
    EXPECT_TRUE(building->InWork());
    EXPECT_EQ(recorders[0]->startAnimationWork, 1);
}

TEST_F(BuildingModelTest, CompletionKeepsTheFirstCompletedStateAndAsksForASave) {
    Handle<game::Building> building = MakeBuilding(1, 2);
    building->set_BuildingState(BuildingState::State1);
    building->StartWork();
    building->CompleteWork();
    // A second step, completed in State2, must not overwrite the State1 kept by the first.
    building->set_BuildingState(BuildingState::State2);
    building->StartWork();
    building->CompleteWork();
    EXPECT_EQ(building->CurrentState(), BuildingState::State1);
    EXPECT_EQ(building->Status(), BuildingStatus::NotStarted);
    const auto saves = SaveRequests();
    ASSERT_FALSE(saves.empty());
    EXPECT_EQ(static_cast<int32_t>(saves.back()), 26);
}

TEST_F(BuildingModelTest, FinishWorkPlaysTheBuildingStatesEffectorThenReleasesTheHudAndRaisesFinish) {
    Handle<game::Building> building = MakeBuilding(2, 2);
    building->set_BuildingState(BuildingState::State2);
    // The action and the HUD lock carry the same key, "Building"; the step's end has to release
    // both under it.
    R().metaData()->AddImportantAction("Building");
    hud->Hide("Building");
    ASSERT_TRUE(hud->IsLockedBy("Building"));

    // The argument does not choose the effector: the building state does.
    building->FinishWork(0);
    EXPECT_EQ(recorders[0]->finishWorkAnimation, 0);
    EXPECT_EQ(recorders[1]->finishWorkAnimation, 1);
    EXPECT_EQ(recorders[1]->completeWorkAnimation, 0);
    // Ends the first stage: its callback makes the building ask the same effector for
    // CompleteWorkAnimation, whose callback the second Release runs. Finish must not be raised
    // between the two.
    recorders[1]->Release();
    EXPECT_EQ(recorders[1]->completeWorkAnimation, 1);
    EXPECT_FALSE(building->Entity()->hasBuildingSignal());
    recorders[1]->Release();

    ASSERT_TRUE(building->Entity()->hasBuildingSignal());
    EXPECT_EQ(building->Entity()->buildingSignal()->value, game::BuildingSignal::Finish);
    EXPECT_FALSE(R().metaData()->IsImportantAction());
    // Each flag is asked on its own, so a failure points at the part that is still locked.
    EXPECT_FALSE(hud->IsLockedBy("Building", true, false, false, false));
    EXPECT_FALSE(hud->IsLockedBy("Building", false, true, false, false));
    EXPECT_FALSE(hud->IsLockedBy("Building", false, false, true, false));
    EXPECT_FALSE(hud->IsLockedBy("Building", false, false, false, true));
}

TEST_F(BuildingModelTest, BuildingWithoutAClipSwitchesAtOnceAndWithOneReleasesTheMinionsAfterIt) {
    for (const bool withClip : {false, true}) {
        SCOPED_TRACE(withClip);
        recorders.clear();
        // Two ids keep the minions of the first round out of the second round's count, as they are
        // looked up by building id.
        Handle<game::Building> building = MakeBuilding(1, 3, withClip ? "Clip" : "Plain");
        if (withClip) {
            auto animation = building->gameObject()->AddComponent<platform::Animation>();
            auto clip = platform::MakeRef<platform::AnimationClip>();
            clip->name = "finish";
            clip->length = 1.0f;
            animation->AddClip(clip, "finish");
            animation->clip = clip;
            // Off, so that isPlaying below shows that the building started the clip.
            animation->playAutomatically = false;
            building->_animation = animation;
        }
        AddMinion(withClip ? "C1" : "P1", CharState::InWork, building->ID());
        AddMinion(withClip ? "C2" : "P2", CharState::InWork, building->ID());
        building->set_BuildingState(BuildingState::State2);
        building->FinishWork(1);
        recorders[0]->Release();
        recorders[0]->Release();

        if (!withClip) {
            // State2 is index 1, third in the list after the default object.
            EXPECT_EQ(Shown(*building), (std::vector<bool>{false, false, true, false}));
            EXPECT_EQ(recorders[0]->leaving.size(), 2u);
            continue;
        }
        EXPECT_TRUE(building->_animation->isPlaying());
        // The clip lasts 1 s: at 0.9 the minions are still there, at 1.1 they have been sent off.
        t.StepSeconds(0.9);
        EXPECT_TRUE(recorders[0]->leaving.empty());
        t.StepSeconds(0.2);
        EXPECT_EQ(recorders[0]->leaving.size(), 2u);
    }
}

// A building with the Customizable side added. SetView notes its numbers, so a test can tell
// whether the step's end picked a look by itself.
struct FakeDecoration : game::ABuilding, game::Customizable {
    std::vector<int32_t> views;
    void SetView(int32_t number) override { views.push_back(number); }
    // The rest of the choice is not reached by a building step's end.
    bool GetIndicator(Handle<game::IndicatorView>&) override { return false; }
    void SetPreview(int32_t) override {}
    void SetViewWithAnimation(int32_t) override {}
    void Finish() override {}
    std::vector<bool> GetCustomizableStates() override { return {}; }
    int32_t GetUnlockedStates() override { return 0; }
    const game::Meta::World::BaseCustomizableState* GetState(int32_t) override { return nullptr; }
    platform::Sprite* GetStateIcon(int32_t) override { return nullptr; }
};

TEST_F(BuildingModelTest, DecorationFinishesOnlyAfterItsChoiceOutsideTheAutomaticTest) {
    // The automatic test comes second, because the status set in the shared context is not taken
    // back.
    for (const bool autoTest : {false, true}) {
        SCOPED_TRACE(autoTest);
        if (autoTest) R().metaData()->ReplaceAutoTest(game::AutoTestStatus::Playing);
        auto object = platform::GameObject::Create(autoTest ? "Bench" : "Arch");
        object->SetActive(false);
        auto decoration = object->AddComponent<FakeDecoration>();
        auto effector = object->AddComponent<RecordingEffector>();
        decoration->stateEffectors.push_back(Handle<game::ABuildingEffector>(effector.Get()));
        object->SetActive(true);
        game::WorldEntity* entity = decoration->Entity();
        decoration->set_BuildingState(BuildingState::State1);
        decoration->FinishWork(0);
        effector->Release();
        effector->Release();

        if (autoTest) {
            // With the automatic test playing, the step's end sets view 0 itself and raises the
            // building signal without waiting for a choice.
            EXPECT_EQ(decoration->views, std::vector<int32_t>{0});
            EXPECT_FALSE(entity->hasDecorationSignal());
            ASSERT_TRUE(entity->hasBuildingSignal());
            continue;
        }
        ASSERT_TRUE(entity->hasDecorationSignal());
        // The step halts here: the signal starts the choice, and what remains of the step waits in
        // the callback on the entity.
        EXPECT_EQ(entity->decorationSignal()->value, game::DecorationSignal::Start);
        EXPECT_EQ(entity->decorationSignal()->source, game::DecorationSource::None);
        EXPECT_FALSE(entity->hasBuildingSignal());
        ASSERT_TRUE(entity->hasDecorationCompleteCallback());
        // Copied first, since running it removes the component that holds it.
        platform::Delegate<void()> done = entity->decorationCompleteCallback()->value;
        done();
        ASSERT_TRUE(entity->hasBuildingSignal());
        EXPECT_EQ(entity->buildingSignal()->value, game::BuildingSignal::Finish);
        EXPECT_FALSE(entity->hasDecorationCompleteCallback());
        // Outside the automatic test the look is left to the choice, so SetView was not called.
        EXPECT_TRUE(decoration->views.empty());
    }
}

TEST_F(BuildingModelTest, BoostPriceIsTheConfiguredCoinsForTheTimeLeft) {
    auto config = platform::MakeRef<game::BuildingBoostConfig>();
    auto configObject = platform::GameObject::Create("Config");
    configObject->SetActive(false);
    configObject->AddComponent<game::ConfigurableRoot>()->BuildingBoostConfig = config;
    configObject->SetActive(true);
    R().playerData()->ReplaceCoins(10);

    Handle<game::Building> building = MakeBuilding(1, 0);
    // Starts with a gem, so that the call must be seen to clear the list and not just to leave it
    // empty.
    std::vector<game::Resource> price{game::Resource(game::ResourceType::Gem, 1)};
    // No running timer: false and an empty list.
    EXPECT_FALSE(building->TryGetBoostBuildingResources(price));
    EXPECT_TRUE(price.empty());

    // Sets up a step in progress: the timer's id on the entity, the timer in the player data with
    // three seconds left, and the status in work.
    building->Entity()->ReplaceBuildingTimer("Building_House/State1");
    R().playerData()->SetTimer("Building_House/State1", game::ServerTime::Now().AddSeconds(3));
    building->StartWork();
    struct Case {
        int32_t coins;
        bool payable;
    };
    // An empty table is free; a price above the player's coins is refused.
    for (const Case c : {Case{0, true}, Case{5, true}, Case{50, false}}) {
        SCOPED_TRACE(c.coins);
        // The config is shared with the root, so a change of the table counts from the next call
        // on.
        config->buildingBoostCost.clear();
        if (c.coins) config->buildingBoostCost.push_back(game::BuildingBoostData{c.coins, 10});
        // The player has 10 coins: 0 and 5 can be paid, 50 cannot.
        EXPECT_EQ(building->TryGetBoostBuildingResources(price), c.payable);
        // The list is rewritten, not appended to: after three rounds it still holds one entry. A
        // refusal fills it too, with 50 coins, and a free boost gives an entry of 0.
        ASSERT_EQ(price.size(), 1u);
        EXPECT_EQ(price[0].type, game::ResourceType::Coin);
        EXPECT_EQ(price[0].value, c.coins);
    }
}

}  // namespace
}  // namespace building_model_test

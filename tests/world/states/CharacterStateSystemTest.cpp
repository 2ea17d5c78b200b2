// Characters following their State: the trigger of each state, reactions stopped, a minion
// leaving work shown again, a snap onto the mesh unless the character leaves work, lastState kept
// in place without a new run, the state's name written to the actor, and the reactivation
// playing every state again.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "core/Contexts.h"
#include "content/world/SampleNavMesh.h"
#include "core/generated/CharacterEntity.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Animator.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "ui/config/ObjectView.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/CharacterStateSystem.h"

namespace {

using game::CharacterEntity;
using game::ObjectEnableSource;
using game::ReactionState;
using game::Meta::Characters::State;
using platform::Handle;
using platform::Vector3;

// Both actors start with the state "None", so a state read later from the actor field was written
// there by the system.
constexpr const char* Database = R"json({
  "actors": [
    {"id": 1, "fields": {"Name": "Pip", "IsActive": true, "IsMignon": true, "State": "None"}},
    {"id": 2, "fields": {"Name": "Bo", "IsActive": true, "IsMignon": true, "State": "None"}}
  ]
})json";

// States other than idle are entered by a trigger of the same name. idle has none, so entering it
// shows a cross-fade and not a trigger.
platform::Ref<platform::AnimatorController> Controller() {
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->AddState("idle", 1.0f, true);
    for (const char* name : {"hammering_idle", "sweep", "heal", "injure"}) {
        controller->AddState(name, 1.0f, true);
        controller->AddParameter(name, platform::AnimatorControllerParameterType::Trigger);
        platform::AnimatorStateTransition& to = controller->AddAnyStateTransition(name);
        to.conditions.push_back({platform::AnimatorConditionMode::If, name, 0.0f});
        to.canTransitionToSelf = true;  // a trigger fired again plays again
    }
    return controller;
}

class CharacterStates : public ::testing::Test {
protected:
    // Make registers a handler that writes into this object by reference, so a Character has to
    // stay where it is while its animator can still enter states.
    struct Character {
        CharacterEntity* entity = nullptr;
        Handle<platform::Animator> animator;
        Handle<game::ObjectView> view;
        std::vector<std::string> played;  // states entered since the last Run
    };

    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        mesh = game::samples::AddMansionNavMesh();
    }

    // A minion of the active scene hidden by its building, mid-work, with a reaction playing,
    // standing a unit off the hall's upper edge.
    void Make(Character& c, const std::string& name) {
        Handle<platform::GameObject> go = platform::GameObject::Create(name);
        go->transform()->set_position(OffMesh);
        c.animator = go->AddComponent<platform::Animator>();
        c.animator->set_runtimeAnimatorController(Controller());
        Handle<game::Meta::Characters::AnimatorComponent> component =
            go->AddComponent<game::Meta::Characters::AnimatorComponent>();
        component->Animator = c.animator;
        component->SetWorkAnimation("sweep");
        c.view = go->AddComponent<game::ObjectView>();
        // Hidden by the building alone. Whether this source is later removed is how the tests tell
        // that a minion was released from work.
        c.view->SetEnable(false, ObjectEnableSource::Building);
        c.animator->Play("sweep");
        // The update makes sweep the current state before the handler below is added, so the
        // starting animation is not recorded as played.
        c.animator->Update(0.0f);
        c.animator->StateEntered() += [&c](std::string_view s) { c.played.emplace_back(s); };
        c.entity = contexts->character()->CreateEntity();
        c.entity->AddName(name);
        c.entity->AddAnimator(component);
        c.entity->AddView(Handle<game::ObjectView>(c.view));
        // Starts as Play so that a stop by the system is visible as a change to Terminated.
        c.entity->AddReactionState(ReactionState::Play);
        // The active scene's name makes the character belong to this mesh. A test for another
        // location replaces it.
        c.entity->AddScene(platform::SceneManager::GetActiveScene().name());
    }
    // Whether the character was sent instantly to the nearest mesh point.
    static bool Snapped(const Character& c) {
        if (!c.entity->hasPosition() || !c.entity->hasNavigationAction()) return false;
        EXPECT_EQ(c.entity->navigationAction()->action, game::NavigationAction::Move);
        EXPECT_TRUE(c.entity->position()->instantly);
        EXPECT_EQ(c.entity->position()->targets.size(), 1u);
        return Vector3::Distance(c.entity->position()->targets.front(), OnMesh) < 1e-4f;
    }
    // Runs the system once and then updates the animators by zero seconds, so triggers and
    // cross-fades take effect without time passing. The record is cleared first and holds only
    // what this run caused. A character that was not made has no animator and is skipped.
    void Run() {
        for (Character* c : {&pip, &bo}) c->played.clear();
        system.Execute();
        for (Character* c : {&pip, &bo})
            if (c->animator) c->animator->Update(0.0f);
    }
    static std::string ActorState(const std::string& name) {
        return platform::dialogue::DialogueManager::Instance().lua().GetActorField(name, "State").asString();
    }

    // One unit straight above the expected point, so the nearest place on the mesh is known and
    // easy to tell from where the character stands.
    static constexpr Vector3 OffMesh{3.0f, 5.0f, 0.0f};
    static constexpr Vector3 OnMesh{3.0f, 4.0f, 0.0f};

    platform::harness::TestRuntime t;
    platform::NavMeshDataInstance mesh;
    platform::Ref<game::Contexts> contexts = game::Contexts::sharedInstance();
    // Built from the contexts, so it has to be declared after them.
    game::CharacterStateSystem system{contexts};
    Character pip, bo;
};

// The previous state matters as much as the new one. Idle after InWork releases the minion but
// does not snap it, while Idle after ProcessStartWork does both. Idle after Injure plays heal
// instead of idle and stops reactions. Idle after Idle plays nothing and still snaps.
TEST_F(CharacterStates, EachStatePlaysItsPartAndIsWrittenToTheActor) {
    struct Case {
        State state, lastState;
        std::vector<std::string> played;
        bool terminated;  // reactions stopped
        bool shown;       // released by the building
        bool snapped;     // put back on the mesh
    } cases[] = {
        {State::InWork, State::ProcessStartWork, {"sweep"}, true, false, false},
        {State::ProcessStartWork, State::Idle, {}, true, false, false},
        {State::Injure, State::Idle, {"injure"}, true, false, false},
        {State::Idle, State::InWork, {"idle"}, false, true, false},  // keeps its work place
        {State::Idle, State::ProcessStartWork, {"idle"}, false, true, true},
        {State::Idle, State::Injure, {"heal"}, true, false, true},
        {State::Idle, State::Idle, {}, false, false, true},
        {State::None, State::Idle, {}, false, false, false},
        {State::UnderPlayerControl, State::UnderPlayerControl, {}, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string name = platform::EnumInfo<State>::ToString(c.state) + " after " +
                                 platform::EnumInfo<State>::ToString(c.lastState);
        SCOPED_TRACE(name);
        // Every case gets a new character in the same starting condition: hidden, in sweep,
        // reacting and off the mesh.
        Make(pip, "Pip");
        pip.entity->AddState(c.state, c.lastState);
        Run();
        EXPECT_EQ(pip.played, c.played);
        EXPECT_EQ(pip.entity->reactionState()->value, c.terminated ? ReactionState::Terminated : ReactionState::Play);
        // The view counts as released when the building is no longer among the sources that hide
        // it.
        EXPECT_EQ(!pip.view->activitySources.Contains(ObjectEnableSource::Building), c.shown);
        EXPECT_EQ(Snapped(pip), c.snapped);
        EXPECT_EQ(pip.entity->state()->lastState, c.state) << "kept in place";
        EXPECT_EQ(ActorState("Pip"), platform::EnumInfo<State>::ToString(c.state));

        // Setting lastState did not collect the character again.
        pip.entity->ReplaceReactionState(ReactionState::Play);
        Run();
        EXPECT_TRUE(pip.played.empty());
        EXPECT_EQ(pip.entity->reactionState()->value, ReactionState::Play);

        pip.entity->Destroy();
        // Drops the handles and the record together with the destroyed entity, so the next Make
        // starts from empty fields.
        pip = Character{};
    }
}

// Two characters are used to show both sides: one whose state changed during the pause and one
// whose state did not. Both must play after Activate.
TEST_F(CharacterStates, ReactivationPlaysEveryNamedCharactersStateAgain) {
    Make(pip, "Pip");
    Make(bo, "Bo");
    pip.entity->AddState(State::InWork, State::ProcessStartWork);
    bo.entity->AddState(State::Injure, State::Idle);
    Run();
    ASSERT_EQ(pip.played, std::vector<std::string>{"sweep"});
    ASSERT_EQ(bo.played, std::vector<std::string>{"injure"});

    // Paused under a board scene: state changes wait.
    system.Deactivate();
    // Changed while the system is paused. The run plays nothing and the actor still reads InWork,
    // because the name is written only when the state is handled.
    pip.entity->ReplaceState(State::Idle, State::InWork);
    Run();
    EXPECT_TRUE(pip.played.empty());
    EXPECT_EQ(ActorState("Pip"), "InWork");

    system.Activate();
    Run();
    EXPECT_EQ(pip.played, std::vector<std::string>{"idle"}) << "the change made while paused";
    EXPECT_TRUE(!pip.view->activitySources.Contains(ObjectEnableSource::Building));
    // Nothing changed for this character. It plays because activation collects every named
    // character, and the controller lets injure be entered from itself.
    EXPECT_EQ(bo.played, std::vector<std::string>{"injure"}) << "the same state played again";
    EXPECT_EQ(ActorState("Pip"), "Idle");
    EXPECT_EQ(ActorState("Bo"), "Injure");

    // The state replayed is the one in place, with the lastState the first run left.
    pip.entity->ReplaceState(State::InWork, State::Idle);
    Run();
    system.Activate();
    Run();
    // Run clears the record at its start, so this single sweep belongs to the replay and not to
    // the run before it.
    EXPECT_EQ(pip.played, std::vector<std::string>{"sweep"});
    EXPECT_EQ(pip.entity->state()->lastState, State::InWork);
}

// Going from Injure to Idle snaps a character of the active scene, as the table above shows. Only
// the scene's name differs here, so it alone must prevent the snap.
TEST_F(CharacterStates, ACharacterOfAnotherLocationIsNotSnappedOntoThisMesh) {
    Make(pip, "Pip");
    pip.entity->ReplaceScene("Beach");
    pip.entity->AddState(State::Idle, State::Injure);
    Run();
    // The state itself is still played. Belonging to another location holds back only the
    // placement on the mesh.
    EXPECT_EQ(pip.played, std::vector<std::string>{"heal"});
    EXPECT_FALSE(pip.entity->hasPosition());
}

}  // namespace

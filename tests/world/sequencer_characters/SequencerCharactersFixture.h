/*
 * Gives tests of character sequencer commands a small running world and the means to advance it.
 * SetUp loads the dialogue database, fills the contexts with points, a camera and two character
 * entities, and registers the commands last. A test starts a command text with Play, then moves
 * time on with Frame, Seconds or RunUntil, which execute the navigation system before stepping the
 * runtime. Stepping the runtime directly would leave the system unexecuted. Outcomes are read back
 * through At, Distance, Ended and ActorField.
 */
#pragma once
// The sample mansion with the heroine Vexa in the hall and the cook in the corridor, the
// navigation system carrying out their orders each frame, named points, a main camera over the
// hall, a conversation "Cutscene" whose fields name targets, and the character commands known.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/InputEntity.h"
#include "platform/device/Application.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/characters/CharacterNavigationSystem.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "world/characters/NavigationPoints.h"
#include "world/sequencer/CharacterSequencerCommands.h"

namespace seqtest {

using game::CharacterEntity;
using platform::Handle;
using platform::Vector3;

// The positions of actors 1 and 2 repeat VexaStart and CookStart as text, so change them together.
// The Gardener is inactive and gets no entity in SetUp, so he is known to the database alone.
inline constexpr const char* Database = R"json({
  "actors": [
    {"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true, "IsActive": true, "Position": "(1, 2, 0)"}},
    {"id": 2, "fields": {"Name": "Cook", "IsActive": true, "Position": "(8, 2, 0)"}},
    {"id": 3, "fields": {"Name": "Gardener", "IsActive": false}}
  ],
  "conversations": [
    {"id": 7, "fields": {"Title": "Cutscene", "Target": "Garden/gate", "Spot": "(3, 3, 0)"},
     "actor": 1, "conversant": 2, "entries": [
      {"id": 0, "actor": 1, "conversant": 2, "fields": {}, "sequence": "", "links": [{"conversation": 7, "entry": 1}]},
      {"id": 1, "actor": 1, "conversant": 2, "fields": {"Dialogue Text": "Off we go"}, "sequence": "None()"}
    ]}
  ]
})json";

inline const Vector3 VexaStart{1.0f, 2.0f, 0.0f};
inline const Vector3 CookStart{8.0f, 2.0f, 0.0f};
// Registered below as point "door" of group "Hall", 4 units from Vexa and 3 from the cook.
inline const Vector3 HallDoor{5.0f, 2.0f, 0.0f};
inline const Vector3 GardenGate{12.0f, 2.0f, 0.0f};

class SequencerCharacters : public ::testing::Test {
protected:
    // A database that does not load stops SetUp here with the log as its message, and gtest then
    // skips the test body, so no test runs on null handles.
    void SetUp() override {
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database)) << log.Dump();
        controller = platform::GameObject::Create("Dialogue Manager")
                         ->AddComponent<platform::dialogue::ConversationController>();
        root->character()->Init();
        root->playerData()->ReplaceActiveLocation("Mansion");
        points = platform::GameObject::Create("Points")->AddComponent<game::NavigationPoints>();
        auto hall = platform::MakeRef<game::NavigationPointsGroup>();
        hall->title = "Hall";
        hall->points = {{"door", HallDoor}};
        // Group title and point name together form the path "Garden/gate" that the conversation's
        // Target field holds; renaming either one means changing the database too.
        auto garden = platform::MakeRef<game::NavigationPointsGroup>();
        garden->title = "Garden";
        garden->points = {{"gate", GardenGate}};
        points->groups = {hall, garden};
        root->world()->ReplacePoints(Handle<game::IPoints>(points.Get()));

        platform::Screen::Set(1000, 1000);
        auto cameraObject = platform::GameObject::Create("Main Camera");
        cameraObject->set_tag("MainCamera");
        cameraObject->transform()->set_position({3.0f, 2.0f, -10.0f});
        camera = cameraObject->AddComponent<platform::Camera>();
        // Half the view height: 10 units over 1000 pixels, so 100 pixels to a unit. From (3, 2)
        // the square view spans x -2 to 8 and y -3 to 7, which leaves the garden gate at x 12
        // outside.
        camera->orthographicSize = 5.0f;
        root->input()->ReplaceCamera(camera);

        system = platform::MakeRef<game::CharacterNavigationSystem>(root, "Mansion");
        vexa = Make("Vexa", VexaStart);
        cook = Make("Cook", CookStart);
        game::RegisterCharacterSequencerCommands();
    }

    // View and walker sit on one game object, and the view gets its navigation and animator before
    // the entity receives it. The entity belongs to the character context; callers hold a plain
    // pointer.
    CharacterEntity* Make(const std::string& name, Vector3 at) {
        CharacterEntity* e = root->character()->CreateEntity();
        e->AddName(name);
        e->AddState(game::Meta::Characters::State::Idle, game::Meta::Characters::State::Idle);
        Handle<game::Meta::Characters::NavigationComponent> walker = game::samples::BuildSampleWalker(name, at);
        Handle<game::Meta::Characters::CharacterView> view =
            walker->gameObject()->AddComponent<game::Meta::Characters::CharacterView>();
        view->navigation = walker;
        view->animator = walker->animatorComponent;
        e->AddView(Handle<game::ObjectView>(view.Get()));
        e->AddNavigation(walker);
        e->AddAnimator(walker->animatorComponent);
        return e;
    }

    // One frame, the orders written so far carried out first as the tree's navigation system does.
    void Frame() {
        system->Execute();
        runtime.Step();
    }
    void Seconds(double seconds) {
        // Counts 0.02 s to a frame. The added half rounds to the nearest frame, so a quotient just
        // under a whole number does not lose one: 1.0 s gives 50.
        for (int i = 0; i < static_cast<int>(seconds / 0.02 + 0.5); ++i) Frame();
    }
    // Frames until `done`; false when it never came.
    bool RunUntil(const std::function<bool()>& done, double maxSeconds = 20.0) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // default limit allows 1000 frames, and the last one is judged by the check after the
        // loop.
        for (int i = 0; i < static_cast<int>(maxSeconds / 0.02); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    // An empty handle counts as ended, so a sequencer that is already gone needs no separate
    // check.
    static bool Ended(const Handle<platform::dialogue::Sequencer>& s) { return !s || !s->isPlaying(); }
    static Vector3 At(CharacterEntity* e) { return e->navigation()->value->transform()->position(); }
    // Depth is dropped: (0, 0, 5) and (3, 4, 0) are 5 apart.
    static float Distance(Vector3 a, Vector3 b) {
        return Vector3::Distance(Vector3{a.x, a.y, 0.0f}, Vector3{b.x, b.y, 0.0f});
    }
    static std::string ActorField(const std::string& actor, const std::string& field) {
        return platform::dialogue::DialogueManager::Instance().lua().GetActorField(actor, field).asString();
    }
    // Runs no frame itself, so a test can look at the state before the first order is carried out.
    Handle<platform::dialogue::Sequencer> Play(const std::string& text) {
        return platform::dialogue::Sequencer::Play(text);
    }

    // Members are built in this order and destroyed in reverse, so the runtime exists before the
    // contexts and the navigation mesh and outlives them both.
    platform::harness::TestRuntime runtime;
    platform::LogCapture log;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    platform::NavMeshDataInstance mesh = game::samples::AddMansionNavMesh();
    Handle<platform::dialogue::ConversationController> controller;
    Handle<game::NavigationPoints> points;
    Handle<platform::Camera> camera;
    platform::Ref<game::CharacterNavigationSystem> system;
    CharacterEntity* vexa = nullptr;
    CharacterEntity* cook = nullptr;
};

}  // namespace seqtest

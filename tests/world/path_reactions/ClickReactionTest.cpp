// The player's response to a tap on the sample mansion: a walk with the click effect and a
// sound, the hint of a blocked area, the bark of an unreachable place, talking to a tapped idle
// character, choosing and using a tapped idle spot; and the system's rules for what counts as
// a tap on the world.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/ui/SampleIndicators.h"
#include "content/ui/SampleWindows.h"
#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/InputEntity.h"
#include "core/generated/SharedEntity.h"
#include "core/world/IPoints.h"
#include "platform/base/Dictionary.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/SequencerCommand.h"
#include "platform/harness/TestRuntime.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "testkit/Loading.h"
#include "testkit/LocationScene.h"
#include "testkit/NamedPoints.h"
#include "testkit/SampleWalker.h"
#include "testkit/audio/AudioRecorder.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hints/HintPanel.h"
#include "ui/windows/WindowsController.h"
#include "world/characters/CharacterNavigationSystem.h"
#include "world/characters/CharacterPart.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/BlockedLocationHandler.h"
#include "world/objects/IdleObject.h"
#include "world/reactions/CharacterClickReactionSystem.h"
#include "world/reactions/CharacterReactionSystem.h"
#include "world/reactions/ClickReaction.h"
#include "world/reactions/DialogueReaction.h"
#include "world/reactions/ReactionData.h"
#include "world/reactions/ReactionsManager.h"
#include "world/reactions/SequencerReaction.h"

namespace {

using game::CharacterEntity;
using game::ClickReaction;
using game::IdleObject;
using game::NavigationAction;
using game::ReactionState;
using game::ReactionType;
using game::Meta::Characters::CharacterView;
using game::Meta::Characters::NavigationComponent;
using game::Meta::Characters::State;
using platform::GameObject;
using platform::Handle;
using platform::Vector3;
namespace samples = game::samples;

// Plays taps on the sample mansion and follows what the player does until the reaction ends. Tests
// on Tap build a ClickReaction by hand, give it to the player and start it; tests on TapSystem
// create input entities and let the click system make the reaction. Movement needs the navigation
// system to run before each runtime step, which Walk and the last test's frame helper do. Barks
// and spot sequences report through the shared Said() list, and finishes made through Click are
// counted in finishedCount.
constexpr const char* Database = R"json({
  "actors": [
    {"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true}},
    {"id": 2, "fields": {"Name": "Cook"}}
  ]
})json";

constexpr Vector3 PlayerStart{1.0f, 2.0f, 0.0f};

// The sequencer creates the commands by type, so they hold no pointer to the test and write to
// this static list instead. It outlives a test, which is why SetUp empties it.
std::vector<std::string>& Said() {
    static std::vector<std::string> said;
    return said;
}

// "Bark(who, text)" and "Mark(text)": note what they were given and end at once.
class BarkCommand final : public platform::dialogue::SequencerCommand {
protected:
    // For the parameters "Vexa" and "gui/Inaccessible" the entry reads "bark Vexa:
    // gui/Inaccessible". Stop() ends the command at once, so a bark never holds up its sequence.
    void Start() override {
        Said().push_back("bark " + GetParameter(0) + ": " + GetParameter(1));
        Stop();
    }
};
class MarkCommand final : public platform::dialogue::SequencerCommand {
protected:
    void Start() override {
        Said().push_back(GetParameter(0));
        Stop();
    }
};

// A dialogue the player may start with one listener.
class FakeDialogue final : public game::SequencerReaction {
public:
    explicit FakeDialogue(std::string listener) : listener_(std::move(listener)) {}

protected:
    // The conditions always hold, so the listener's name alone decides whether a tap leads to this
    // dialogue.
    bool CheckReactionConditions() override { return true; }
    bool CheckReactionOtherTargets(const std::string& other) override { return other == listener_; }
    // Notes who started it and plays nothing, so the dialogue stays the player's current reaction
    // for the test to look at.
    void StartReaction(const std::string& who) override { target = who; }

private:
    std::string listener_;
};

class Tap : public ::testing::Test {
protected:
    Tap() : t(Config()) {}
    // Static because the constructor calls it to build the first member, before the rest of the
    // fixture exists. The sample windows are registered from the runtime's start callback.
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        config.onStart = [] { samples::RegisterSampleWindows(); };
        return config;
    }

    void SetUp() override {
        // This flag and the sequencer commands registered below are static state that outlasts the
        // fixture; TearDown puts them back.
        game::Contexts::set_IsAddressablesInitialized(true);
        ASSERT_TRUE(platform::dialogue::DialogueManager::Instance().LoadDatabase(Database));
        platform::dialogue::SequencerCommands::Register<BarkCommand>("Bark");
        platform::dialogue::SequencerCommands::Register<MarkCommand>("Mark");
        Said().clear();
        audio.Clear();
        testkit::EnterLocation(*root, t, "Mansion");
        root->shared()->SetLoading(platform::MakeRef<testkit::NoLoading>());
        // Idle spots name the place to stand at, and the world looks that name up here. Spot()
        // adds an entry for each spot it makes.
        points = GameObject::Create("Points")->AddComponent<testkit::NamedPoints>();
        root->world()->ReplacePoints(Handle<game::IPoints>(points.Get()));

        globalUI = GameObject::Create("GlobalUI")->AddComponent<game::GlobalUI>();
        samples::InstallSampleHints(*globalUI);
        Handle<GameObject> effect = GameObject::Create("ClickEffect");
        globalUI->clickEffect = effect->AddComponent<platform::ParticleSystem>();
        // Stopped first, so that a playing effect later on can only come from a tap.
        globalUI->clickEffect->Stop();
        controller = game::WindowsController::Create(samples::SampleWindowsConfig());

        player = Character("Vexa", PlayerStart, State::UnderPlayerControl);
        ground = GameObject::Create("Ground");
    }
    void TearDown() override {
        platform::dialogue::SequencerCommands::Unregister("Bark");
        platform::dialogue::SequencerCommands::Unregister("Mark");
        game::Contexts::set_IsAddressablesInitialized(false);
    }

    // Makes an entity with a name and state and gives it a sample walker standing at the given
    // place. The entity belongs to the character context; callers get a plain pointer and do not
    // delete it.
    CharacterEntity* Character(const std::string& name, Vector3 at, State state) {
        CharacterEntity* e = root->character()->CreateEntity();
        e->AddName(name);
        e->AddState(state, state);
        testkit::GiveSampleWalker(e, name, at);
        return e;
    }

    // `at` is where the object stands and `point` is where its user walks to: the armchair is at
    // (5, 3) and is used from (5, 2). The object stays inactive until its fields are set, so the
    // spot registers with its item and point filled in.
    Handle<IdleObject> Spot(const std::string& name, Vector3 at, Vector3 point, Handle<GameObject> parent = {}) {
        Handle<GameObject> object = GameObject::Create(name);
        object->SetActive(false);
        if (parent) object->transform()->SetParent(parent->transform(), false);
        // Set after parenting, as a world position, so `at` holds whatever the parent is.
        object->transform()->set_position(at);
        auto idle = object->AddComponent<IdleObject>();
        idle->item = name;
        idle->point = name;
        // Character0 is replaced by the user's name, so Vexa on "armchair" leaves the entry "Vexa
        // used armchair". The delay keeps the sequence running for half a second after that entry,
        // which lets a test act while the spot is in use.
        idle->sequence = {"Mark(Character0 used " + name + "); Delay(0.5)"};
        object->SetActive(true);
        points->points[name] = point;
        return idle;
    }

    platform::Ref<ClickReaction> Click(Vector3 at, Handle<GameObject> on) {
        auto click = platform::MakeRef<ClickReaction>(player, at, on);
        // Subscribed before the start, because a reaction may finish within Start(), as it does
        // for a hidden player.
        click->OnFinished() += [this] { ++finishedCount; };
        player->ReplaceReaction(click);
        // The player came in through the constructor, so the name passed here has no effect.
        click->Start("ignored");
        return click;
    }
    // Navigation is not part of the runtime step, so the player moves only while both run in turn.
    // Tests that call t.Step() or t.StepSeconds() alone let time pass with the player standing
    // still.
    void Walk(int frames) {
        for (int i = 0; i < frames; ++i) {
            navigation.Execute();
            t.Step();
        }
    }
    // Read from the view, which is where the player stands now; the entity's position component
    // holds the path still to walk.
    Vector3 PlayerAt() const { return player->view()->view->transform()->position(); }
    // Gives an empty text when there is no hint panel or label, so a check fails instead of
    // crashing.
    std::string HintText() const {
        auto* hint = dynamic_cast<game::HintPanel*>(globalUI->LocationHintPanel().Get());
        return hint && hint->_description ? hint->_description->text() : std::string();
    }
    bool HintShown() const {
        auto* hint = dynamic_cast<game::HintPanel*>(globalUI->LocationHintPanel().Get());
        return hint && hint->IsShown();
    }

    // Declared first, so the runtime is built before the members below it and destroyed after
    // them.
    platform::harness::TestRuntime t;
    testkit::AudioRecorder audio;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    platform::NavMeshDataInstance mesh = samples::AddMansionNavMesh();
    game::CharacterNavigationSystem navigation{root, "Mansion"};
    Handle<testkit::NamedPoints> points;
    Handle<game::GlobalUI> globalUI;
    Handle<game::WindowsController> controller;
    CharacterEntity* player = nullptr;
    Handle<GameObject> ground;
    int finishedCount = 0;
};

TEST_F(Tap, APlainTapWalksThereWithTheEffectAndASoundAndStaysUntilStopped) {
    // Fixes the random pick of the click sound, which makes the expected name "candies_4".
    platform::EngineRandom::ForceInt(4);
    const Vector3 to{4.0f, 2.0f, 0.0f};
    platform::Ref<ClickReaction> click = Click(to, ground);
    EXPECT_TRUE(click->IsOnlyMovement());
    EXPECT_EQ(audio.Played(), std::vector<std::string>{"candies_4"});
    EXPECT_EQ(globalUI->clickEffect->transform()->position(), to);
    EXPECT_TRUE(globalUI->clickEffect->isPlaying());
    Walk(200);
    EXPECT_LT(Vector3::Distance(PlayerAt(), to), 0.5f);
    EXPECT_FALSE(click->Finished()) << "a plain move does not finish by itself";
    EXPECT_EQ(finishedCount, 0);

    // A plain move stays the player's reaction after arrival, until something stops it. Stopping
    // reports the finish once, drops the remaining path and tells navigation to stop.
    click->Stop();
    EXPECT_TRUE(click->Finished());
    EXPECT_EQ(finishedCount, 1);
    EXPECT_TRUE(player->position()->targets.empty());
    EXPECT_EQ(player->navigationAction()->action, NavigationAction::Stop);
}

// Where no complete path leads: a blocked area's hint, the mesh point within 2 units, or a bark.
TEST_F(Tap, PlacesWithoutACompletePath) {
    struct Case {
        const char* name;
        Vector3 at;
        bool blocked;
        bool finished;
        std::vector<std::string> said;
        bool moves;
        Vector3 movedTo;
    };
    // The point (30, 30) appears twice: the handler on the tapped object alone turns the bark into
    // a hint. The point (3, 5.5) is 1.5 units from the mesh at (3, 4), inside the limit of 2, so
    // the player goes there instead.
    const Case cases[] = {
        {"a blocked area shows its hint", {30.0f, 30.0f, 0.0f}, true, false, {}, false, {}},
        {"just off the mesh: the nearest mesh point", {3.0f, 5.5f, 0.0f}, false, false, {}, true, {3.0f, 4.0f, 0.0f}},
        {"far off the mesh", {30.0f, 30.0f, 0.0f}, false, true, {"bark Vexa: gui/Inaccessible"}, false, {}},
        {"beyond the gap", samples::MansionPavilionCentre, false, true, {"bark Vexa: gui/Inaccessible"}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Said().clear();
        finishedCount = 0;
        // Clears the path left by the previous case, so that an empty target list says something
        // about this tap.
        player->ReplacePosition({}, false, nullptr);
        Handle<GameObject> on = GameObject::Create("Area");
        if (c.blocked) on->AddComponent<game::BlockedLocationHandler>()->localizationToken = "hints/rubble";
        platform::Ref<ClickReaction> click = Click(c.at, on);
        // Navigation is not run, so the targets are still as the click set them and the last one
        // can be compared with the expected end.
        t.Step();
        EXPECT_EQ(click->Finished(), c.finished);
        // A bark ends the click at once, while a shown hint or a walk keeps it open until the
        // Stop() below.
        EXPECT_EQ(finishedCount, c.finished ? 1 : 0);
        EXPECT_EQ(Said(), c.said);
        EXPECT_EQ(HintShown(), c.blocked);
        if (c.moves) {
            ASSERT_FALSE(player->position()->targets.empty());
            EXPECT_LT(Vector3::Distance(player->position()->targets.back(), c.movedTo), 0.05f);
        } else {
            EXPECT_TRUE(player->position()->targets.empty());
        }
        if (c.blocked) {
            EXPECT_EQ(HintText(), "hints/rubble");
            // 1.4 s is just short of the hint's 1.5 s and the next 0.3 s passes it. The closed
            // hint also leaves the panel hidden for the next case.
            t.StepSeconds(1.4);
            EXPECT_TRUE(HintShown());
            t.StepSeconds(0.3);
            EXPECT_FALSE(HintShown()) << "the hint closes after 1.5 s";
        }
        click->Stop();
    }
}

TEST_F(Tap, AHiddenPlayerDoesNotMoveAndTheClickEndsAtOnce) {
    // Hides the player's view; the entity itself stays and still receives the reaction.
    player->view()->view->gameObject()->SetActive(false);
    platform::Ref<ClickReaction> click = Click({4.0f, 2.0f, 0.0f}, ground);
    EXPECT_TRUE(click->Finished());
    EXPECT_EQ(finishedCount, 1);
    EXPECT_TRUE(player->position()->targets.empty());
}

TEST_F(Tap, ATappedIdleCharacterIsTalkedToWhenThePlayerHasADialogueForIt) {
    CharacterEntity* cook = Character("Cook", {4.0f, 2.0f, 0.0f}, State::Idle);
    Handle<GameObject> body = GameObject::Create("CookBody");
    // The tapped body is a separate object from the cook's walker. The EntityID is what leads from
    // it to the cook's entity.
    body->AddComponent<game::Meta::Characters::CharacterPart>()->EntityID = "Cook";
    struct Case {
        const char* name;
        State cookState;
        std::string listener;
        bool talks;
    };
    // Talking needs both an idle character and a dialogue that accepts it as listener. The second
    // and third cases take away one of the two and end in a plain walk.
    const Case cases[] = {
        {"idle, with a dialogue", State::Idle, "Cook", true},
        {"busy", State::InWork, "Cook", false},
        {"no dialogue for it", State::Idle, "Gardener", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        audio.Clear();
        cook->ReplaceState(c.cookState, State::Idle);
        auto reactions = platform::MakeRef<game::ReactionsManager::Reactions>();
        const platform::Ref<game::IReaction> dialogue = platform::MakeRef<FakeDialogue>(c.listener);
        (*reactions)[ReactionType::Dialogue] = {dialogue};
        player->ReplaceAllReactions(reactions);
        // Reset to Idle, so that Play in the talking case must have been set by this tap.
        player->ReplaceReactionState(ReactionState::Idle);
        platform::Ref<ClickReaction> click = Click({4.0f, 2.5f, 0.0f}, body);
        if (c.talks) {
            // The click has handed over: the dialogue took its place as the player's reaction, and
            // no click sound was played.
            EXPECT_EQ(player->reaction()->value, dialogue);
            EXPECT_EQ(player->reactionState()->value, ReactionState::Play);
            EXPECT_TRUE(audio.Played().empty());
        } else {
            EXPECT_EQ(player->reaction()->value, platform::Ref<game::IReaction>(click));
            EXPECT_TRUE(click->IsOnlyMovement()) << "falls through to a plain move";
            EXPECT_EQ(audio.Played().size(), 1u);
        }
        click->Stop();
    }
}

// Of several spots under the tapped object the nearest within 10 units wins (the later one on a
// tie); with none that close, the first.
TEST_F(Tap, TheNearestSpotUnderTheTappedObjectIsChosen) {
    struct Case {
        const char* name;
        std::vector<Vector3> spots;
        Vector3 tap;
        int chosen;
    };
    // In the first case the only spot is 18 units away and is still chosen. In the second the
    // distances are 2.5 and 0.5, in the third 2 and 2, and in the last 12 and 12, both past the
    // limit of 10.
    const Case cases[] = {
        {"one spot", {{20.0f, 2.0f, 0.0f}}, {2.0f, 2.0f, 0.0f}, 0},
        {"the nearer one", {{2.0f, 2.0f, 0.0f}, {5.0f, 2.0f, 0.0f}}, {4.5f, 2.0f, 0.0f}, 1},
        {"a tie goes to the later", {{2.0f, 2.0f, 0.0f}, {6.0f, 2.0f, 0.0f}}, {4.0f, 2.0f, 0.0f}, 1},
        {"both 12 away: the first", {{-8.0f, 2.0f, 0.0f}, {16.0f, 2.0f, 0.0f}}, {4.0f, 2.0f, 0.0f}, 0},
    };
    // Differs from where the spots stand, so the target position shows which spot was chosen:
    // index 0 leads to (2, 1), index 1 to (5, 3).
    const Vector3 destinations[] = {{2.0f, 1.0f, 0.0f}, {5.0f, 3.0f, 0.0f}};
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Spots from earlier rounds stay in the scene and the points are keyed by name, so the
        // round number keeps the names apart.
        Handle<GameObject> parent = GameObject::Create("Furniture" + std::to_string(round));
        for (size_t i = 0; i < c.spots.size(); ++i)
            Spot("r" + std::to_string(round) + "s" + std::to_string(i), c.spots[i], destinations[i], parent);
        ++round;
        platform::Ref<ClickReaction> click = Click(c.tap, parent);
        EXPECT_FALSE(click->IsOnlyMovement());
        EXPECT_EQ(click->TargetPosition(), destinations[c.chosen]);
        click->Stop();
    }
}

TEST_F(Tap, ATappedSpotPulsesTheCharacterGoesThereAndThePlayFinishesTheReaction) {
    Handle<IdleObject> spot = Spot("armchair", {5.0f, 3.0f, 0.0f}, {5.0f, 2.0f, 0.0f});
    platform::Ref<ClickReaction> click = Click({5.0f, 3.0f, 0.0f}, spot->gameObject());
    EXPECT_TRUE(audio.Played().empty()) << "no click sound on a spot";
    // The pulse takes about 0.6 s and changes the height alone: near its middle y is 1.015 and x
    // still 1. Navigation does not run during these steps, so the pulse is checked before the
    // player sets off.
    t.StepSeconds(0.3);
    EXPECT_NEAR(spot->transform()->localScale().y, 1.015f, 1e-4f);
    EXPECT_FLOAT_EQ(spot->transform()->localScale().x, 1.0f);
    t.StepSeconds(0.32);
    EXPECT_FLOAT_EQ(spot->transform()->localScale().y, 1.0f) << "there and back";
    Walk(300);
    EXPECT_LT(Vector3::Distance(PlayerAt(), {5.0f, 2.0f, 0.0f}), 0.5f);
    EXPECT_EQ(Said(), std::vector<std::string>{"Vexa used armchair"});
    // At most the sequence's 0.5 s delay is left after the walk, and 0.6 s covers it.
    t.StepSeconds(0.6);
    EXPECT_TRUE(click->Finished()) << "the spot's sequence has ended";
    EXPECT_EQ(finishedCount, 1);
}

// The click system over one input entity per case; each either gives the player a new click
// reaction or leaves the player alone.
class TapSystem : public Tap {
protected:
    void SetUp() override {
        Tap::SetUp();
        // A failed ASSERT in Tap::SetUp() returns from that function alone. Without this check the
        // set-up would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        camera = GameObject::Create("Camera")->AddComponent<platform::Camera>();
        root->input()->ReplaceCamera(camera);
        system = platform::MakeRef<game::CharacterClickReactionSystem>(root);
    }

    // One entity stands for one finger: where it went down, where it is now, what it touched and
    // whether it has lifted. Two calls before the system runs make a two-finger touch.
    game::InputEntity* Touch(platform::Vector2 from, platform::Vector2 to, Handle<GameObject> on, bool up = true) {
        game::InputEntity* input = root->input()->CreateEntity();
        input->AddStartTouchPosition({from.x, from.y, 0.0f});
        input->set_isTouchUp(up);
        input->AddTouchTarget(on);
        input->AddTouchPosition(to);
        inputs.push_back(input);
        return input;
    }
    // Destroys the touches of the last case and forgets the pointers, so none is destroyed twice
    // or seen by the next run of the system.
    void ClearInputs() {
        for (game::InputEntity* input : inputs) input->Destroy();
        inputs.clear();
    }

    Handle<platform::Camera> camera;
    platform::Ref<game::CharacterClickReactionSystem> system;
    std::vector<game::InputEntity*> inputs;
};

TEST_F(TapSystem, OnlyATapOnTheWorldMakesAClickReaction) {
    const platform::Vector2 at{400.0f, 300.0f};
    struct Case {
        const char* name;
        std::function<void()> arrange;
        bool reacts;
    };
    Handle<GameObject> uiObject = GameObject::Create("Button");
    uiObject->set_layer(platform::LayerMask::NameToLayer("UI"));
    Handle<GameObject> gone = GameObject::Create("Gone");
    // The first two cases pin the allowed movement: (3, 4) is 5 pixels long and passes, 6 pixels
    // do not. The window case has to stay last, because the loop does not close the window it
    // opens.
    const Case cases[] = {
        {"moved 5 pixels", [&] { Touch(at, at + platform::Vector2{3.0f, 4.0f}, ground); }, true},
        {"moved 6 pixels", [&] { Touch(at, at + platform::Vector2{6.0f, 0.0f}, ground); }, false},
        {"still touching", [&] { Touch(at, at, ground, false); }, false},
        {"on the UI layer", [&] { Touch(at, at, uiObject); }, false},
        {"on an object already gone",
         [&] {
             platform::Object::DestroyImmediate(Handle<platform::Object>(gone.Get()));
             Touch(at, at, gone);
         },
         false},
        {"two fingers",
         [&] {
             Touch(at, at, ground);
             Touch(at, at, ground);
         },
         false},
        {"during an important action",
         [&] {
             root->metaData()->AddImportantAction("cs");
             Touch(at, at, ground);
         },
         false},
        {"while a window is open",
         [&] {
             controller->Show(std::string(samples::SettingsWindowName));
             t.StepFrames(2);
             Touch(at, at, ground);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the reaction of an earlier case would be taken for the answer to this one.
        if (player->hasReaction()) player->RemoveReaction();
        c.arrange();
        system->Execute();
        ASSERT_EQ(player->hasReaction(), c.reacts);
        if (c.reacts) {
            auto click = std::dynamic_pointer_cast<ClickReaction>(player->reaction()->value);
            ASSERT_TRUE(click);
            // The offset of (3, 4) belongs to the first case, the one that reacts. The target
            // comes from where the finger lifted, not from where it went down, and its z is set to
            // 0.
            const Vector3 world = camera->ScreenToWorldPoint({at.x + 3.0f, at.y + 4.0f, 0.0f});
            EXPECT_EQ(click->TargetPosition(), (Vector3{world.x, world.y, 0.0f}));
            EXPECT_EQ(player->reactionState()->value, ReactionState::Play);
            click->Stop();
        }
        ClearInputs();
        // Lifts the important action of its case, which would otherwise block the taps after it.
        root->metaData()->RemoveAllImportantActions();
    }
}

TEST_F(TapSystem, ATapEndsTheDialogueThePlayerIsIn) {
    auto data = platform::MakeRef<game::DialogueReactionData>();
    data->dialogueListener = "Cook";
    auto dialogue = platform::MakeRef<game::DialogueReaction>(data);
    int ended = 0;
    // Counts finishes, to show that the dialogue is properly ended once and not just swapped for
    // the new click reaction.
    dialogue->OnFinished() += [&ended] { ++ended; };
    player->ReplaceReaction(dialogue);
    Touch({100.0f, 100.0f}, {100.0f, 100.0f}, ground);
    system->Execute();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(std::dynamic_pointer_cast<ClickReaction>(player->reaction()->value));
}

TEST_F(Tap, StoppingWhileASpotsSequencePlaysFinishesOnce) {
    Handle<IdleObject> spot = Spot("stool", {3.0f, 3.0f, 0.0f}, {3.0f, 2.0f, 0.0f});
    spot->_isNeedAnimationOnClick = false;
    platform::Ref<ClickReaction> click = Click({3.0f, 3.0f, 0.0f}, spot->gameObject());
    // Walks a frame at a time and leaves at the first entry, so the sequence is still inside its
    // 0.5 s delay when the click is stopped. The limit of 300 frames keeps a player who never
    // arrives from hanging the test.
    for (int frame = 0; frame < 300 && Said().empty(); ++frame) Walk(1);
    ASSERT_EQ(Said(), std::vector<std::string>{"Vexa used stool"});
    ASSERT_FALSE(click->Finished());
    EXPECT_EQ(spot->transform()->localScale(), (Vector3{1.0f, 1.0f, 1.0f})) << "no pulse when the spot asks for none";
    click->Stop();
    EXPECT_TRUE(click->Finished());
    EXPECT_EQ(finishedCount, 1);
    // Longer than the rest of the delay, so a late end of the spot's sequence would show up as a
    // second finish.
    t.StepSeconds(1.0);
    EXPECT_EQ(finishedCount, 1);
}

// With the reaction system running the reactions: a second tap replaces the first walk, and a
// tap on an idle character hands the player over to the dialogue.
TEST_F(TapSystem, TapsInTurnReplaceThePlayersReaction) {
    game::CharacterReactionSystem reactions(root, platform::MakeRef<game::ReactionsManager>());
    // The order matters: the click system turns the touch into a reaction, the reaction system
    // runs it, navigation moves the player, and then the runtime advances the frame.
    const auto frame = [&] {
        system->Execute();
        reactions.Execute();
        navigation.Execute();
        t.Step();
    };
    // Touches are given in screen pixels, so the world point goes through the camera first. The
    // touch is removed after one frame; left in place, it would count as a new tap in every later
    // frame.
    const auto tapAt = [&](Vector3 world, Handle<GameObject> on) {
        const Vector3 screen = camera->WorldToScreenPoint(world);
        Touch({screen.x, screen.y}, {screen.x, screen.y}, on);
        frame();
        ClearInputs();
    };
    tapAt({4.0f, 2.0f, 0.0f}, ground);
    auto first = std::dynamic_pointer_cast<ClickReaction>(player->reaction()->value);
    ASSERT_TRUE(first);
    for (int i = 0; i < 10; ++i) frame();
    EXPECT_GT(PlayerAt().x, PlayerStart.x) << "on its way";
    tapAt({2.0f, 1.0f, 0.0f}, ground);
    // The click system finishes the running walk before the new reaction takes over, so the first
    // click does not stay open.
    EXPECT_TRUE(first->Finished()) << "stopped by the next tap";
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_LT(Vector3::Distance(PlayerAt(), {2.0f, 1.0f, 0.0f}), 0.5f);

    CharacterEntity* cook = Character("Cook", {5.0f, 2.0f, 0.0f}, State::Idle);
    (void)cook;
    auto all = platform::MakeRef<game::ReactionsManager::Reactions>();
    const platform::Ref<game::IReaction> dialogue = platform::MakeRef<FakeDialogue>("Cook");
    (*all)[ReactionType::Dialogue] = {dialogue};
    player->ReplaceAllReactions(all);
    Handle<GameObject> body = GameObject::Create("CookBody");
    body->AddComponent<game::Meta::Characters::CharacterPart>()->EntityID = "Cook";
    tapAt({5.0f, 2.5f, 0.0f}, body);
    // One more frame without a touch: the dialogue must stay the player's reaction and not be
    // replaced again.
    frame();
    EXPECT_EQ(player->reaction()->value, dialogue);
    // FakeDialogue stores the name it is started with, so "Vexa" here shows that it was started
    // for the player and not merely assigned.
    EXPECT_EQ(std::dynamic_pointer_cast<FakeDialogue>(dialogue)->Target(), "Vexa") << "the dialogue has started";
}

}  // namespace

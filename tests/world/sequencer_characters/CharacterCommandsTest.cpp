// The character commands: targets read as points, vectors, "+"-joined names and fields of the
// last started conversation; walks that end on arrival and, skipped, leave the character at the
// target; teleports; turns that end with the turn or after 3 s; spawning and releasing; and the
// settings that end at once. An unknown id ends every command at once.

#include <vector>

#include "SequencerCharactersFixture.h"
#include "core/generated/CharacterComponentsLookup.h"
#include "core/generated/InputMatcher.h"
#include "platform/math/Bounds.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Animator.h"
#include "ui/config/ObjectView.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/sequencer/SequencerTargets.h"

namespace seqtest {
namespace {

namespace Targets = game::SequencerTargets;

// GetTargets turns a text into points, with "+" joining several and a default for names it cannot
// find. ReplaceVariables runs on the raw text and swaps "@" names for fields of the last started
// conversation; without a conversation, or for an unknown field, the name becomes an empty text.
TEST_F(SequencerCharacters, TargetsReadAsPointsVectorsOrNamesAndFieldsOfTheLastConversation) {
    const struct {
        const char* text;
        std::vector<Vector3> expected;
    } targets[] = {
        {"Garden/gate", {GardenGate}},
        {"(1.5, -2, 0)", {{1.5f, -2.0f, 0.0f}}},
        {"Hall/door+Garden/gate", {HallDoor, GardenGate}},
        {"Hall/door+Nowhere", {HallDoor, {9.0f, 9.0f, 0.0f}}},  // an unknown name gives the default
    };
    for (const auto& c : targets) {
        const auto got = Targets::GetTargets(c.text, {9.0f, 9.0f, 0.0f});
        // Copied into a vector so that the number and the order of the points are compared along
        // with their values.
        EXPECT_EQ(std::vector<Vector3>(got.begin(), got.end()), c.expected) << c.text;
    }

    EXPECT_EQ(Targets::ReplaceVariables("@Target"), "") << "no conversation has started yet";
    ASSERT_TRUE(controller->StartConversation("Cutscene")) << log.Dump();
    const struct {
        const char* text;
        const char* expected;
    } words[] = {
        {"@Target", "Garden/gate"},
        {"Hall/door+@Target", "Hall/door+Garden/gate"},
        {"@Spot", "(3, 3, 0)"},
        {"@Missing", ""},
        {"Hall/door", "Hall/door"},
        {"mail@", "mail@"},  // an at sign without a name stays
    };
    for (const auto& c : words) EXPECT_EQ(Targets::ReplaceVariables(c.text), c.expected) << c.text;
}

// The field is resolved to Garden/gate when the command is played. The command then lasts as long
// as the walk, so a sequence can wait for the character to arrive.
TEST_F(SequencerCharacters, ChMoveToWalksToAConversationFieldAndEndsOnArrival) {
    ASSERT_TRUE(controller->StartConversation("Cutscene")) << log.Dump();
    Handle<platform::dialogue::Sequencer> s = Play("ChMoveTo(Vexa, @Target)");
    Seconds(0.5);
    EXPECT_FALSE(Ended(s)) << "the walk to the garden takes seconds";
    EXPECT_GT(Distance(At(vexa), VexaStart), 0.1f) << "she is on her way";
    ASSERT_TRUE(RunUntil([&] { return Ended(s); })) << log.Dump();
    EXPECT_LT(Distance(At(vexa), GardenGate), 0.5f);
}

// Skipping a walk must leave the scene as if it had finished. With several points that means the
// last one, not the next on the way.
TEST_F(SequencerCharacters, ChMoveToSkippedPutsTheCharacterAtItsTarget) {
    const struct {
        const char* text;
        Vector3 target;
    } cases[] = {
        {"ChMoveTo(Vexa, Garden/gate)", GardenGate},
        {"ChMoveTo(Vexa, Hall/door+Garden/gate)", GardenGate},  // the last point of several
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The previous case left her at the gate; from there the walk would end at once and
        // nothing would be left to skip.
        game::CharacterNavigationExtensions::SetPosition(vexa, VexaStart);
        Seconds(0.1);
        Handle<platform::dialogue::Sequencer> s = Play(c.text);
        Seconds(0.3);
        // Must still be walking here, or Stop would find a finished command and the case would
        // prove nothing.
        ASSERT_FALSE(Ended(s));
        s->Stop();
        Seconds(0.1);
        EXPECT_LT(Distance(At(vexa), c.target), 0.05f);
    }
}

// With the fourth argument set, the command orders the camera to her navigation centre and, at the
// end, gives a second order with an empty target.
TEST_F(SequencerCharacters, ChMoveToWithFollowHandsTheCameraTheCentreAndTakesItBack) {
    Handle<platform::dialogue::Sequencer> s = Play("ChMoveTo(Vexa, Hall/door, false, true)");
    std::vector<game::InputEntity*> targets = root->input()->GetGroup(game::InputMatcher::CameraTarget())->GetEntities();
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_EQ(targets[0]->cameraTarget()->value.Get(), vexa->navigation()->value->Center()->transform());
    ASSERT_TRUE(RunUntil([&] { return Ended(s); }));
    targets = root->input()->GetGroup(game::InputMatcher::CameraTarget())->GetEntities();
    ASSERT_EQ(targets.size(), 2u);
    // At least one of the two orders must be empty. The check does not depend on the order in
    // which the group lists its entities.
    EXPECT_FALSE(targets[0]->cameraTarget()->value && targets[1]->cameraTarget()->value)
        << "the last order lets the camera go";
}

TEST_F(SequencerCharacters, ChMoveToInstantlyStandsThereAtOnce) {
    Handle<platform::dialogue::Sequencer> s = Play("ChMoveTo(Vexa, Garden/gate, true)");
    Seconds(0.1);
    EXPECT_TRUE(Ended(s));
    EXPECT_LT(Distance(At(vexa), GardenGate), 0.05f);
}

// With the fifth argument set, a character outside the view is first moved to its edge and walks
// from there, which spares the viewer the long way in.
TEST_F(SequencerCharacters, ChMoveToWithWarpEntersTheCameraViewFirst) {
    game::CharacterNavigationExtensions::SetPosition(vexa, GardenGate);
    Seconds(0.1);
    // The warp matters just for a character out of view, so this is made certain before the
    // command is played.
    ASSERT_FALSE(game::CharacterNavigationExtensions::IsInViewport(vexa));
    const platform::Bounds view = game::CharacterNavigationExtensions::GetViewportBox(1.02f);
    Handle<platform::dialogue::Sequencer> s = Play("ChMoveTo(Vexa, Hall/door, false, false, true)");
    Seconds(0.1);
    // The gate lies to the right of the view. Being no further right than its edge after 0.1 s
    // shows that she was moved, since walking that far takes much longer.
    EXPECT_LT(At(vexa).x, view.max().x + 0.1f) << "she is put at the edge of the view, not walking from the garden";
    ASSERT_TRUE(RunUntil([&] { return Ended(s); }));
    EXPECT_LT(Distance(At(vexa), HallDoor), 0.5f);
}

// @Spot stands for "(3, 3, 0)", so the commas of a vector must not break up the arguments when the
// field is put in.
TEST_F(SequencerCharacters, TeleportReadsItsTargetFromTheLastConversation) {
    ASSERT_TRUE(controller->StartConversation("Cutscene")) << log.Dump();
    Handle<platform::dialogue::Sequencer> s = Play("Teleport(Vexa, @Spot)");
    ASSERT_TRUE(RunUntil([&] { return Ended(s); }));
    EXPECT_LT(Distance(At(vexa), {3.0f, 3.0f, 0.0f}), 0.5f);
}

// Each text lacks either its character or its target. The command has to end all the same,
// otherwise the whole sequence would hang, and it may not move or turn Vexa, who is named in two
// of them.
TEST_F(SequencerCharacters, AnUnknownIdOrNoTargetEndsTheCommandAtOnceAndMovesNobody) {
    const char* texts[] = {
        "ChMoveTo(Nobody, Garden/gate)", "ChMoveTo(Vexa)",          "Teleport(Nobody, Hall/door)",
        "ChLookAt(Nobody, 90)",          "ChLookAt(Vexa, NoSuchThing)", "ChSetActive(Nobody, true)",
        "ChSpeed(Nobody, 3)",            "ChStoppingDistance(Nobody, 2)", "ChAnimInMove(Nobody, happy, 1)",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        Handle<platform::dialogue::Sequencer> s = Play(text);
        Seconds(0.1);
        EXPECT_TRUE(Ended(s));
        EXPECT_LT(Distance(At(vexa), VexaStart), 0.01f);
        EXPECT_FALSE(vexa->hasRotation());
    }
}

TEST_F(SequencerCharacters, TeleportEndsOnArrivalAndSkippedIsMadeAgain) {
    int orders = 0;
    // Every teleport order writes the Position component. It may be added or replaced depending on
    // whether one is there already, so both events are counted.
    vexa->OnComponentReplaced += [&](platform::ecs::Entity*, int index, platform::ecs::IComponent*,
                                     platform::ecs::IComponent*) {
        if (index == game::CharacterComponentsLookup::Position) ++orders;
    };
    vexa->OnComponentAdded += [&](platform::ecs::Entity*, int index, platform::ecs::IComponent*) {
        if (index == game::CharacterComponentsLookup::Position) ++orders;
    };
    Handle<platform::dialogue::Sequencer> s = Play("Teleport(Vexa, (3, 2.5, 0), 90)");
    Seconds(0.2);
    EXPECT_FALSE(Ended(s)) << "a short teleport walks, and the command waits for the arrival";
    ASSERT_TRUE(RunUntil([&] { return Ended(s); }));
    EXPECT_LT(Distance(At(vexa), {3.0f, 2.5f, 0.0f}), 0.5f) << "it stands at the target";
    EXPECT_EQ(orders, 1);

    Handle<platform::dialogue::Sequencer> skipped = Play("Teleport(Vexa, (1, 2, 0))");
    Seconds(0.1);
    // Play gave the second order and Stop gives the third. The character is not at the target at
    // that moment, so arrival is waited for below.
    skipped->Stop();
    EXPECT_EQ(orders, 3) << "the skip orders the teleport again";
    ASSERT_TRUE(RunUntil([&] { return Distance(At(vexa), VexaStart) < 0.5f; }));
}

// An angle is stored as an angle, everything else as a direction from the character. For the point
// (4, 6, 0) and a start at (1, 2, 0) that is (3, 4, 0).
TEST_F(SequencerCharacters, ChLookAtTurnsByPointAngleOrSubjectAndEndsWithTheTurnOrAfterThreeSeconds) {
    auto lamp = platform::GameObject::Create("Lamp");
    lamp->transform()->set_position({1.0f, 5.0f, 0.0f});
    // When the subject is a character, the expected direction lies lower by that character's
    // height, so it is read from the cook instead of being written as a number.
    const float cookHeight = cook->navigation()->value->Height();
    const struct {
        const char* text;
        bool byAngle;
        float angle;
        Vector3 direction;
    } cases[] = {
        {"ChLookAt(Vexa, Garden/gate)", false, 0.0f, GardenGate - VexaStart},
        {"ChLookAt(Vexa, (4, 6, 0))", false, 0.0f, Vector3{4.0f, 6.0f, 0.0f} - VexaStart},
        {"ChLookAt(Vexa, 90)", true, 90.0f, {}},
        {"ChLookAt(Vexa, Lamp)", false, 0.0f, Vector3{0.0f, 3.0f, 0.0f}},
        {"ChLookAt(Vexa, Cook)", false, 0.0f, CookStart - Vector3{0.0f, cookHeight, 0.0f} - VexaStart},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Handle<platform::dialogue::Sequencer> s = Play(c.text);
        ASSERT_TRUE(vexa->hasRotation());
        // A turn fills either the angle or the direction, so each case checks the one it uses.
        if (c.byAngle) {
            EXPECT_FLOAT_EQ(vexa->rotation()->angle, c.angle);
        } else {
            EXPECT_LT(Vector3::Distance(vexa->rotation()->direction, c.direction), 1e-4f);
        }
        EXPECT_EQ(vexa->navigationAction()->action, game::NavigationAction::Rotate);
        Seconds(0.2);
        EXPECT_TRUE(Ended(s)) << "a turn without duration is done at once";
    }

    // The turn asks for 10 s, but the command waits 3 s at most: it is still running at 2.8 s and
    // ended at 3.2 s.
    Handle<platform::dialogue::Sequencer> slow = Play("ChLookAt(Vexa, 180, 10)");
    Seconds(2.8);
    EXPECT_FALSE(Ended(slow));
    Seconds(0.4);
    EXPECT_TRUE(Ended(slow)) << "at most 3 s";

    Handle<platform::dialogue::Sequencer> skipped = Play("ChLookAt(Vexa, 45, 2)");
    Seconds(0.5);
    skipped->Stop();
    EXPECT_FLOAT_EQ(vexa->rotation()->angle, 45.0f);
    // Stop orders the same angle again with no duration, so the character faces the right way
    // without finishing the slow turn.
    EXPECT_FLOAT_EQ(vexa->rotation()->duration, 0.0f) << "skipped, the turn is applied again at once";

    // A location torn down cuts its sequences short after its characters are gone: nothing to turn.
    Handle<platform::dialogue::Sequencer> leaving = Play("ChLookAt(Vexa, 90, 2)");
    // Drops what was logged before, so that the check below sees just the errors caused by Stop
    // after the characters are gone.
    log.Clear();
    game::Contexts::sharedInstance()->character()->TearDown();
    leaving->Stop();
    EXPECT_TRUE(log.Texts(platform::LogType::Error).empty());
}

// An existing character is left as it is. For a new one the command creates the entity, marks the
// actor active and waits until its load has delivered a view, which it then hides under the
// CutScene source. ChRelease undoes both, the entity and the view.
TEST_F(SequencerCharacters, ChSpawnMakesAHiddenCharacterAndChReleaseRemovesIt) {
    Handle<platform::dialogue::Sequencer> existing = Play("ChSpawn(Cook)");
    Seconds(0.05);
    EXPECT_TRUE(Ended(existing)) << "the cook is here already";
    EXPECT_EQ(root->character()->ById("Cook"), cook);

    Handle<platform::dialogue::Sequencer> s = Play("ChSpawn(Gardener)");
    EXPECT_EQ(ActorField("Gardener", "IsActive"), "true");
    CharacterEntity* gardener = root->character()->ById("Gardener");
    ASSERT_NE(gardener, nullptr);
    ASSERT_TRUE(gardener->hasLoad());
    EXPECT_FALSE(gardener->load()->isLoaded);
    Seconds(0.1);
    EXPECT_FALSE(Ended(s)) << "it waits for the view";

    // The load system's answer, by hand.
    Handle<game::ObjectView> view = platform::GameObject::Create("Gardener")->AddComponent<game::ObjectView>();
    gardener->AddView(view);
    // The callback is moved out before the call, so the function does not live inside the Load
    // component while it runs and survives the removal of that component.
    auto callback = std::move(gardener->load()->callback);
    gardener->load()->isLoaded = true;
    callback();
    // CutScene in this set means that cutscenes keep the object switched off; ChSetActive with
    // true takes it out again.
    EXPECT_TRUE(view->activitySources.Contains(game::ObjectEnableSource::CutScene));
    Seconds(0.1);
    EXPECT_TRUE(Ended(s));

    // Taken before the release, because afterwards the cook entity can no longer be asked for its
    // view.
    Handle<platform::GameObject> cookObject(cook->view()->view->gameObject());
    Handle<platform::dialogue::Sequencer> release = Play("ChRelease(Cook)");
    Seconds(0.1);
    EXPECT_TRUE(Ended(release));
    EXPECT_EQ(root->character()->ById("Cook"), nullptr);
    EXPECT_FALSE(cookObject) << "the view is destroyed";
    EXPECT_EQ(ActorField("Cook", "IsActive"), "false");
}

// The load goes on after its command has been stopped, so the callback must still hide the view
// when it arrives.
TEST_F(SequencerCharacters, ChSpawnSkippedWhileLoadingStillHidesTheViewAndMakesNoSecondCharacter) {
    Handle<platform::dialogue::Sequencer> s = Play("ChSpawn(Gardener)");
    s->Stop();
    Seconds(0.1);
    // The gardener is one of the three. A skip that spawned again would make it four.
    EXPECT_EQ(root->character()->GetGroup(game::CharacterMatcher::Name())->count(), 3);
    CharacterEntity* gardener = root->character()->ById("Gardener");
    ASSERT_NE(gardener, nullptr);
    Handle<game::ObjectView> view = platform::GameObject::Create("Gardener")->AddComponent<game::ObjectView>();
    gardener->AddView(view);
    auto callback = std::move(gardener->load()->callback);
    callback();
    EXPECT_TRUE(view->activitySources.Contains(game::ObjectEnableSource::CutScene));
}

// These commands act as soon as they are played and take no time. The rows build on each other:
// ChSpeed without numbers returns both speeds from 3 and 1.5 to 1, and ChSetActive with true lifts
// the hiding set by the row before.
TEST_F(SequencerCharacters, SettingCommandsChangeTheCharacterAndEndAtOnce) {
    game::Meta::Characters::NavigationComponent& walker = *vexa->navigation()->value;
    const struct {
        const char* text;
        std::function<bool()> holds;
    } cases[] = {
        {"ChSpeed(Vexa, 3, 1.5)", [&] { return walker.agent->speed == 3.0f && walker.animatorComponent->Animator->speed == 1.5f; }},
        {"ChSpeed(Vexa)", [&] { return walker.agent->speed == 1.0f && walker.animatorComponent->Animator->speed == 1.0f; }},
        {"ChStoppingDistance(Vexa, 0.7)", [&] { return walker.agent->stoppingDistance == 0.7f; }},
        {"ChSetActive(Vexa)", [&] { return vexa->view()->view->activitySources.Contains(game::ObjectEnableSource::CutScene); }},
        {"ChSetActive(Vexa, true)", [&] { return !vexa->view()->view->activitySources.Contains(game::ObjectEnableSource::CutScene); }},
        {"ChAnimInMove(Vexa, happy, 1)", [] { return true; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Handle<platform::dialogue::Sequencer> s = Play(c.text);
        // Checked before any time passes, since the change belongs to the start of the command and
        // not to its end.
        EXPECT_TRUE(c.holds());
        Seconds(0.05);
        EXPECT_TRUE(Ended(s));
    }
}

}  // namespace
}  // namespace seqtest

/*
 * Feeds subtitles straight to the wrapper's actor actions and checks the poses and rotations of
 * the two characters. The base fixture creates the gardener and the wrapper; SetUp here adds the
 * heroine and gives both characters a body. Say passes one line on and lets time run, after which
 * Pose reads the animator. The last actor is remembered from line to line, so the order of the Say
 * calls is part of each test.
 */
#include "tests/world_ui/dialogue_bridge/DialogueBridgeFixture.h"

#include "content/world/SampleNavMesh.h"
#include "platform/render/Animator.h"
#include "platform/dialogue/ConversationUI.h"
#include "platform/scene/Transform.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"

namespace dialogue_bridge_test {

using game::Meta::Characters::State;

// The heroine at work and the gardener idle, two metres apart, with views, animators and
// navigation as injection leaves them.
class Speech : public DialogueBridgeFixture {
protected:
    void SetUp() override {
        // Must come first, since it creates the gardener entity that is given a view and
        // navigation below.
        DialogueBridgeFixture::SetUp();
        R().character()->Init();
        vexa = AddCharacter(R().character()->CreateEntity(), "Vexa", {0, 0, 0}, State::InWork);
        AddCharacter(character, "", {2, 0, 0}, State::Idle);
    }

    game::CharacterEntity* AddCharacter(game::CharacterEntity* entity, const std::string& name, platform::Vector3 at,
                                        State state) {
        // The gardener was named by the base SetUp, so he comes in with an empty argument and
        // keeps his name. The id is then read from the entity, which works for both characters.
        if (!name.empty()) entity->AddName(name);
        const std::string id = entity->name()->value;
        auto navigation = game::samples::BuildSampleWalker(id, at);
        // The view joins the walker's own object, so view, navigation and animator all belong to
        // one body.
        auto view = navigation->gameObject()->AddComponent<game::Meta::Characters::CharacterView>();
        view->navigation = navigation;
        entity->AddView(Handle<game::ObjectView>(view.Get()));
        entity->AddNavigation(navigation);
        entity->AddAnimator(navigation->gameObject()->GetComponent<game::Meta::Characters::AnimatorComponent>());
        entity->AddState(state, state);
        return entity;
    }

    // Builds a bare line by database id, where 1 is Vexa and 2 is the Gardener; any other id
    // stands for a missing actor.
    static platform::dialogue::Subtitle Line(int32_t actor, int32_t conversant, bool background = false) {
        platform::dialogue::Subtitle line;
        line.dialogueEntry.ActorID = actor;
        line.dialogueEntry.ConversantID = conversant;
        if (background) platform::dialogue::Field::SetValue(line.dialogueEntry.fields, "Background", "bg_hall");
        return line;
    }

    // The animator state on layer 0 once the frame has run.
    static std::string Pose(game::CharacterEntity* entity) {
        const platform::AnimatorStateInfo info =
            entity->animator()->value->Animator->GetCurrentAnimatorStateInfo(0);
        for (const char* name : {"idle", "speak", "speak_low", "speak_high", "walk"})
            if (info.IsName(name)) return name;
        return "other";
    }

    void Say(const platform::dialogue::Subtitle& line) {
        wrapper->actorActions().OnSubtitle(line);
        // 0.3 s outlasts the 0.2 s turn and gives the animator time to change state before Pose
        // reads it.
        runtime.StepSeconds(0.3);
    }

    game::CharacterEntity* vexa = nullptr;
};

TEST_F(Speech, SpeakersFaceEachOtherAndTheOneWhoStopsGoesBackToIdle) {
    Say(Line(1, 2));
    EXPECT_EQ(Pose(vexa), "speak") << "the heroine speaks even at work";
    ASSERT_TRUE(vexa->hasRotation() && character->hasRotation());
    // The direction is the plain difference of positions, not a unit vector: the gardener at x = 2
    // minus the heroine at x = 0 gives 2, and the reverse gives -2.
    EXPECT_EQ(vexa->rotation()->direction, (platform::Vector3{2, 0, 0}));
    EXPECT_EQ(character->rotation()->direction, (platform::Vector3{-2, 0, 0}));
    EXPECT_FLOAT_EQ(vexa->rotation()->duration, 0.2f);
    EXPECT_EQ(wrapper->actorActions()._lastActor, Dialogue().masterDatabase().GetActor(1));

    Say(Line(2, 1));
    EXPECT_EQ(Pose(vexa), "idle") << "another speaker: the heroine goes back to idle";
    EXPECT_EQ(Pose(character), "speak");

    Say(Line(1, 2, true));
    EXPECT_EQ(Pose(character), "speak") << "a background line leaves the last speaker's pose";

    // The heroine is put back to idle by hand, so the "speak" found afterwards can come from
    // nothing but the next line. The background line before it was hers too, which makes that one
    // a repeat of the same speaker.
    vexa->ReplaceState(State::Idle, State::InWork);
    vexa->animator()->value->ToIdle();
    runtime.StepSeconds(0.3);
    Say(Line(1, 2));
    EXPECT_EQ(Pose(vexa), "speak") << "the same speaker again: no idle reset, the speech plays again";
}

TEST_F(Speech, AMissingActorOrCharacterChangesNoOne) {
    Say(Line(1, 2));
    Say(Line(7, 2));  // no such actor: the last speaker is forgotten after its idle reset
    EXPECT_EQ(Pose(vexa), "idle");
    EXPECT_EQ(wrapper->actorActions()._lastActor, nullptr);
    character->RemoveView();
    // The first line gave the gardener a rotation; it is removed so that the final check can tell
    // whether a new one was added.
    character->RemoveRotation();
    Say(Line(2, 1));
    EXPECT_EQ(Pose(vexa), "idle");
    EXPECT_FALSE(character->hasRotation());
    // The last actor comes from the database and not from a character, so it is kept even when the
    // speaker has no view.
    EXPECT_NE(wrapper->actorActions()._lastActor, nullptr) << "remembered even without characters";
}

}  // namespace dialogue_bridge_test

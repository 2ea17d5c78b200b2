// The world commands: tap points and long taps on world points, world animators, instantiated
// content and objects shown or hidden with their fade.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/harness/TestRuntime.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"
#include "world/PoolComponent.h"
#include "world/characters/AbstractWorldAnimator.h"
#include "world/sequencer/SequencerTapCommands.h"
#include "world/sequencer/WorldSequencerCommands.h"

namespace {

using platform::GameObject;
using platform::Handle;
using platform::LogType;
using platform::Vector2;
using platform::Vector3;
using platform::dialogue::Sequencer;

// Shared base for the world command tests. GoogleTest builds a new fixture object for each test,
// so the runtime and the camera handle start afresh every time; tests then play a command as text,
// move time on by stepping the runtime and look at the scene between steps.
class WorldCommands : public ::testing::Test {
protected:
    // The commands are registered before anything else because the tests name them in the text
    // they play. The screen size and the camera together fix how world points map to pixels, so
    // changing either moves the pixel that a scripted finger touches.
    void SetUp() override {
        game::RegisterWorldSequencerCommands();
        platform::Screen::Set(1080, 1920);
        Handle<GameObject> cameraObject = GameObject::Create("Main Camera");
        cameraObject->set_tag("MainCamera");
        camera = cameraObject->AddComponent<platform::Camera>();
        camera->orthographic = true;
        camera->orthographicSize = 5.0f;
        cameraObject->transform()->set_position({0.0f, 0.0f, -10.0f});
    }

    // The screen position of a world point, for the test's finger.
    Vector2 Screen(Vector3 world) const {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Starts the text and runs one frame before returning, so a command that ends at once or
    // within that frame is already over when the caller looks. Tests that need the state before
    // the first frame call Sequencer::Play themselves.
    Handle<Sequencer> Play(const std::string& text) {
        Handle<Sequencer> sequencer = Sequencer::Play(text);
        runtime.Step();
        return sequencer;
    }
    // The handle is tested first because it can be empty once a sequencer has ended; an empty
    // handle and a sequencer that has stopped playing both count as not running.
    static bool Running(const Handle<Sequencer>& s) { return s && s->isPlaying(); }

    // Declared before the camera handle, so it is destroyed after it: members go in reverse order,
    // and those of derived fixtures go before both.
    platform::harness::TestRuntime runtime;
    Handle<platform::Camera> camera;
};

TEST_F(WorldCommands, ATapEndsTheTapPointOnlyWithinItsRadius) {
    struct Case {
        const char* name;
        Vector3 tap;
        bool ends;
    } cases[] = {
        {"1.4 units right", {3.4f, 1.0f, 0.0f}, true},
        {"1.6 units right", {3.6f, 1.0f, 0.0f}, false},
        {"1.4 units down", {2.0f, -0.4f, 0.0f}, true},
        {"1.06 units on both axes (1.5 apart)", {3.06f, 2.06f, 0.0f}, true},
        {"1.1 units on both axes (1.56 apart)", {3.1f, 2.1f, 0.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Handle<Sequencer> sequencer = Play("ActivateWorldTapPoint((2, 1, 0))");
        ASSERT_TRUE(Running(sequencer));
        Handle<GameObject> marker = GameObject::Find("TapStep");
        ASSERT_TRUE(marker) << "the marker stands at the point";
        EXPECT_EQ(marker->transform()->position(), (Vector3{2.0f, 1.0f, 0.0f}));
        runtime.StepSeconds(1.0);
        EXPECT_TRUE(Running(sequencer)) << "nothing but a tap ends it";
        // The tap is given as a screen position, so the world point goes through the camera first.
        // The command reacts only as frames run, hence the steps before the result is read.
        platform::InputScript::Tap(Screen(c.tap));
        runtime.StepFrames(3);
        EXPECT_EQ(!Running(sequencer), c.ends);
        // Only the cases that missed still have a live sequencer here. It is closed and given a
        // frame to go, or its tap point would still be waiting when the next case taps.
        if (sequencer) sequencer->Close();
        runtime.Step();
    }
    EXPECT_EQ(runtime.log().Count(LogType::Error), 0);
}

TEST_F(WorldCommands, TheTapThatEndsTheTapPointPlaysTheClickEffectWhereItLanded) {
    Handle<GameObject> global = GameObject::Create("GlobalUI");
    // The object stays inactive until clickEffect is assigned, so whatever the component does on
    // activation finds the field filled.
    global->SetActive(false);
    Handle<game::GlobalUI> ui = global->AddComponent<game::GlobalUI>();
    Handle<GameObject> effect = GameObject::Create("ClickEffect");
    effect->SetActive(false);
    ui->clickEffect = effect->AddComponent<platform::ParticleSystem>();
    // Without this, activating the effect object below could start the particles, and isPlaying
    // would no longer prove that the tap did it.
    ui->clickEffect->main.playOnAwake = false;
    effect->SetActive(true);
    global->SetActive(true);

    Handle<Sequencer> sequencer = Play("ActivateWorldTapPoint((0, 0, 0))");
    // Two units from the centre is outside the 1.5 radius. The second tap, at (0.5, 0.5), is about
    // 0.71 away and so inside.
    platform::InputScript::Tap(Screen({2.0f, 0.0f, 0.0f}));
    runtime.StepFrames(3);
    EXPECT_FALSE(ui->clickEffect->isPlaying()) << "a tap outside plays nothing";
    platform::InputScript::Tap(Screen({0.5f, 0.5f, 0.0f}));
    runtime.StepFrames(2);
    EXPECT_FALSE(Running(sequencer));
    EXPECT_TRUE(ui->clickEffect->isPlaying());
    const Vector3 at = ui->clickEffect->transform()->position();
    // The effect's place is derived from a screen position, so the world point has been to pixels
    // and back; the tolerance allows for rounding on the way.
    EXPECT_NEAR(at.x, 0.5f, 0.01f);
    EXPECT_NEAR(at.y, 0.5f, 0.01f);
}

// Covers the ways a tap point goes without a finger: a name that resolves to no point gives a
// warning and ends, a playing automatic test ends it unaided, and a paused one leaves it waiting.
TEST_F(WorldCommands, ATapPointWithoutAPointEndsAtOnceAndTheAutomaticTestNeedsNoTap) {
    Handle<Sequencer> unknown = Play("ActivateWorldTapPoint(Nowhere)");
    EXPECT_FALSE(Running(unknown));
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "Nowhere"));
    EXPECT_FALSE(GameObject::Find("TapStep")) << "no marker for a point that does not resolve";

    game::Contexts::sharedInstance()->metaData()->ReplaceAutoTest(game::AutoTestStatus::Playing);
    // Played without the helper, whose extra frame could already let the automatic test finish the
    // command before the running check.
    Handle<Sequencer> tap = Sequencer::Play("ActivateWorldTapPoint((0, 0, 0))");
    EXPECT_TRUE(Running(tap)) << "the tap point waits for its late step";
    runtime.StepFrames(2);
    EXPECT_FALSE(Running(tap));
    Handle<Sequencer> longTap = Sequencer::Play("ActivateWorldLongTapPoint((0, 0, 0))");
    // Counts commands, not the sequencer: the command is finished inside Play, while the sequencer
    // is only required to be over after the next frame.
    ASSERT_EQ(longTap->activeCommandCount(), 0) << "the long tap ends at once";
    runtime.Step();
    EXPECT_FALSE(Running(longTap));

    game::Contexts::sharedInstance()->metaData()->ReplaceAutoTest(game::AutoTestStatus::Paused);
    Handle<Sequencer> paused = Play("ActivateWorldTapPoint((0, 0, 0))");
    runtime.StepFrames(3);
    EXPECT_TRUE(Running(paused)) << "a paused test player taps nothing";
}

// Adds the fill image that the long tap command shows, reached through the MetaLinks stored in the
// shared metadata context.
class LongTap : public WorldCommands {
protected:
    void SetUp() override {
        WorldCommands::SetUp();
        Handle<GameObject> root = GameObject::Create("Links");
        links = root->AddComponent<game::MetaLinks>();
        Handle<GameObject> imageObject = GameObject::Create("LongTapImage");
        image = imageObject->AddComponent<platform::Image>();
        // Starts hidden, so finding it active later proves that the command showed it.
        imageObject->SetActive(false);
        links->longClickImage = image;
        game::Contexts::sharedInstance()->metaData()->ReplaceMetaLinks(Handle<game::IMetaLinks>(links.Get()));
    }
    Handle<game::MetaLinks> links;
    Handle<platform::Image> image;
};

// One sequencer lives through three attempts that must not count and ends on the fourth. The hold
// it needs is about 0.9 s: the last press is still waiting at 0.8 s and done by 0.95 s.
TEST_F(LongTap, ReleasingEarlyHidesTheFillAndKeepsWaitingWhileHoldingTheTimeEnds) {
    Handle<Sequencer> sequencer = Play("ActivateWorldLongTapPoint((1, 1, 0))");
    ASSERT_TRUE(Running(sequencer));

    platform::InputScript::PressFinger(0, Screen({1.5f, 1.0f, 0.0f}));
    runtime.StepSeconds(0.25);
    EXPECT_TRUE(image->gameObject()->activeSelf()) << "the fill shows at the finger while held";
    // A quarter of a second out of 0.9 s fills about 0.28 of the image; the wide limits leave room
    // for frame rounding.
    EXPECT_GT(image->fillAmount(), 0.15f);
    EXPECT_LT(image->fillAmount(), 0.4f);
    runtime.StepSeconds(0.25);
    platform::InputScript::ReleaseFinger(0);
    runtime.StepFrames(2);
    EXPECT_TRUE(Running(sequencer)) << "released at 0.5 s";
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_EQ(image->fillAmount(), 0.0f);

    // Leaving the circle while held cancels as well.
    platform::InputScript::PressFinger(0, Screen({1.0f, 1.0f, 0.0f}));
    runtime.StepSeconds(0.5);
    platform::InputScript::MoveFinger(0, Screen({3.0f, 1.0f, 0.0f}));
    // The finger has now been down for 0.5 + 0.6 = 1.1 s, longer than the hold needs, so a timer
    // that kept running outside the circle would have ended the command.
    runtime.StepSeconds(0.6);
    EXPECT_TRUE(Running(sequencer)) << "the finger left the circle";
    EXPECT_FALSE(image->gameObject()->activeSelf());
    platform::InputScript::ReleaseFinger(0);
    runtime.StepFrames(2);

    // A touch begun outside does not start the timer when it slides in.
    platform::InputScript::PressFinger(0, Screen({4.0f, 1.0f, 0.0f}));
    // This frame lets the press be seen outside the circle. Without it, press and move could
    // arrive together and look like a touch begun inside.
    runtime.Step();
    platform::InputScript::MoveFinger(0, Screen({1.0f, 1.0f, 0.0f}));
    runtime.StepSeconds(1.2);
    EXPECT_TRUE(Running(sequencer));
    // The finger must be up for a while, or the next press would not be a new touch.
    platform::InputScript::ReleaseFinger(0);
    runtime.StepFrames(2);

    platform::InputScript::PressFinger(0, Screen({1.0f, 0.0f, 0.0f}));
    // Still waiting here also shows that held time is not carried over: the 0.5 s of an earlier
    // attempt plus 0.8 s would be well past the limit.
    runtime.StepSeconds(0.8);
    EXPECT_TRUE(Running(sequencer));
    runtime.StepSeconds(0.15);
    EXPECT_FALSE(Running(sequencer)) << "held for 0.9 s";
    EXPECT_FALSE(image->gameObject()->activeSelf());
    platform::InputScript::ReleaseFinger(0);
    runtime.Step();
}

TEST_F(LongTap, CutShortWhileHeldHidesTheFill) {
    Handle<Sequencer> sequencer = Play("ActivateWorldLongTapPoint((0, 0, 0))");
    platform::InputScript::PressFinger(0, Screen({0.0f, 0.0f, 0.0f}));
    runtime.StepSeconds(0.3);
    ASSERT_TRUE(image->gameObject()->activeSelf());
    // No frame runs between the stop and the checks, so the clean-up has to happen inside Stop
    // itself.
    sequencer->Stop();
    EXPECT_FALSE(image->gameObject()->activeSelf());
    EXPECT_EQ(image->fillAmount(), 0.0f);
}

// A world animator whose animation ends when the test says.
class TestAnimator final : public game::Meta::World::AbstractWorldAnimator {
public:
    TestAnimator() = default;
    // Copies the base part only, so a copy starts with an empty record of played animations.
    // Declaring this constructor removes the implicit default one, which is why that is asked for
    // above.
    TestAnimator(const TestAnimator& o) : AbstractWorldAnimator(o) {}
    std::vector<std::string> played;

protected:
    // Records the name and never reports an end, so the command goes on waiting until the test
    // calls CompleteAnimation.
    void Animate(const std::string& animationName) override { played.push_back(animationName); }
    void Dispose() override {}
};

TEST_F(WorldCommands, AnimateWorldPlaysEveryMatchingAnimatorAndEndsWhenAllHavePlayed) {
    // The identifier is set while the object is inactive, so it is already in place when
    // activation wakes the animator.
    auto make = [](const char* id) {
        Handle<GameObject> object = GameObject::Create(std::string("Animator ") + id);
        object->SetActive(false);
        Handle<TestAnimator> animator = object->AddComponent<TestAnimator>();
        animator->identifier = id;
        object->SetActive(true);
        return animator;
    };
    // Two animators share one identifier, which tests both that all matches play and that the
    // command waits for the last of them; the gate must stay untouched.
    Handle<TestAnimator> door1 = make("door"), door2 = make("door"), gate = make("gate");

    Handle<Sequencer> sequencer = Play("AnimateWorld(door, open)");
    EXPECT_EQ(door1->played, std::vector<std::string>{"open"});
    EXPECT_EQ(door2->played, std::vector<std::string>{"open"});
    EXPECT_TRUE(gate->played.empty());
    EXPECT_TRUE(Running(sequencer));
    door1->CompleteAnimation();
    runtime.Step();
    EXPECT_TRUE(Running(sequencer)) << "one door is still moving";
    door2->CompleteAnimation();
    runtime.Step();
    EXPECT_FALSE(Running(sequencer));

    EXPECT_FALSE(Running(Play("AnimateWorld(window, open)"))) << "no animator has that identifier";

    Handle<Sequencer> cut = Play("AnimateWorld(gate, swing)");
    ASSERT_TRUE(Running(cut));
    cut->Stop();
    gate->CompleteAnimation();  // the animation goes on; its end reaches no command
    runtime.Step();
    EXPECT_EQ(runtime.log().Count(LogType::Error) + runtime.log().Count(LogType::Exception), 0);
}

TEST_F(WorldCommands, InstantiateMakesTheContentUnderItsParentOrWarns) {
    platform::Content::RegisterTemplate("Chest", [] { return GameObject::Create("Chest"); });
    Handle<GameObject> room = GameObject::Create("Room");
    // Makes loading take frames, so there is a time when the command is waiting and can be
    // observed or cut short.
    platform::Content::set_loadFrames(2);

    struct Case {
        const char* text;
        const char* warning;
    } failures[] = {
        {"Instantiate(, Room)", "SequencerCommandInstantiate warning: empty prefab name or parent name."},
        {"Instantiate(Chest)", "SequencerCommandInstantiate warning: empty prefab name or parent name."},
        {"Instantiate(Chest, Attic)", "SequencerCommandInstantiate warning: cannot find parent with name - Attic"},
        {"Instantiate(Barrel, Room)", "Barrel"},
    };
    // The helper runs a single frame, so these failures must end the command within it, including
    // the unregistered Barrel, which does not wait out the load.
    for (const Case& c : failures) {
        SCOPED_TRACE(c.text);
        EXPECT_FALSE(Running(Play(c.text)));
        EXPECT_TRUE(runtime.log().Contains(LogType::Warning, c.warning));
    }
    EXPECT_EQ(room->transform()->childCount(), 0);

    Handle<Sequencer> sequencer = Sequencer::Play("Instantiate(Chest, Room)");
    EXPECT_TRUE(Running(sequencer)) << "the copy is made in a later frame";
    // The limit of 10 frames turns a command that never ends into a failed test instead of an
    // endless loop.
    ASSERT_TRUE(runtime.RunUntil([&] { return !Running(sequencer); }, 10));
    ASSERT_EQ(room->transform()->childCount(), 1);
    EXPECT_EQ(room->transform()->GetChild(0)->gameObject()->name(), "Chest");

    // Cut short, the copy is still made and named; nothing reaches the ended command.
    Handle<Sequencer> cut = Sequencer::Play("Instantiate(Chest, Room)");
    // Stopped before any frame has run, while the load is still pending. Five frames then outlast
    // the two-frame load, and the child count of 2 includes the chest from the first run.
    cut->Stop();
    runtime.StepFrames(5);
    ASSERT_EQ(room->transform()->childCount(), 2);
    EXPECT_EQ(room->transform()->GetChild(1)->gameObject()->name(), "Chest");
    EXPECT_EQ(runtime.log().Count(LogType::Error) + runtime.log().Count(LogType::Exception), 0);
}

// Builds a hidden statue with two sprite children. Both are made the same way and differ in name
// and order only; the one ending in _sh is the shadow.
class ShowWithEffect : public WorldCommands {
protected:
    void SetUp() override {
        WorldCommands::SetUp();
        statue = GameObject::Create("Statue");
        body = Sprite(statue, "Statue_body");
        shadow = Sprite(statue, "Statue_sh");
        statue->SetActive(false);
    }
    static Handle<platform::SpriteRenderer> Sprite(const Handle<GameObject>& parent, const char* name) {
        Handle<GameObject> child = GameObject::Create(name);
        child->transform()->SetParent(parent->transform(), false);
        return child->AddComponent<platform::SpriteRenderer>();
    }
    Handle<GameObject> statue;
    Handle<platform::SpriteRenderer> body, shadow;
};

// Follows a show and then a hide through a half-second fade, and checks objects with nothing to
// fade. At 0.25 s the limits on alpha are loose, so the curve of the fade is free; at about 0.6 s
// the end values must be exact.
TEST_F(ShowWithEffect, SpritesFadeInOverHalfASecondAndTheObjectEndsAsAsked) {
    Handle<Sequencer> show = Play("SetActiveWithEffect(Statue)");
    EXPECT_TRUE(statue->activeSelf()) << "a shown object is seen fading in";
    runtime.StepSeconds(0.25);
    EXPECT_TRUE(Running(show));
    EXPECT_GT(body->color.a, 0.2f);
    EXPECT_LT(body->color.a, 0.9f);
    EXPECT_LT(statue->transform()->localScale().x, 1.0f);
    runtime.StepSeconds(0.35);
    EXPECT_FALSE(Running(show));
    EXPECT_EQ(body->color.a, 1.0f);
    EXPECT_EQ(shadow->color.a, 1.0f);
    EXPECT_EQ(statue->transform()->localScale(), (Vector3{1.0f, 1.0f, 1.0f}));

    Handle<Sequencer> hide = Play("SetActiveWithEffect(Statue, false)");
    EXPECT_TRUE(statue->activeSelf()) << "hidden only once the fade is done";
    runtime.StepSeconds(0.6);
    EXPECT_FALSE(Running(hide));
    EXPECT_FALSE(statue->activeSelf());
    EXPECT_EQ(body->color.a, 0.0f);

    Handle<GameObject> plain = GameObject::Create("Plain");
    EXPECT_FALSE(Running(Play("SetActiveWithEffect(Plain, false)"))) << "no sprites: set at once";
    EXPECT_FALSE(plain->activeSelf());
    EXPECT_FALSE(Running(Play("SetActiveWithEffect(Ghost)")));
}

// Three sparks are pooled for one sprite that should sparkle, so a spark wrongly given to the
// shadow would show up as the second one being active.
TEST_F(ShowWithEffect, TheMagicSparklesOnEverySpriteButTheShadows) {
    Handle<GameObject> poolObject = GameObject::Create("Pool");
    Handle<game::Meta::World::PoolComponent> pool = poolObject->AddComponent<game::Meta::World::PoolComponent>();
    std::vector<Handle<GameObject>> sparks;
    for (int i = 0; i < 3; ++i) {
        sparks.push_back(GameObject::Create("Spark"));
        sparks.back()->SetActive(false);
    }
    pool->pool.push_back({"Vexa_magic", sparks});
    // Moved away from the origin, where the statue and the shadow stay, so the spark's position
    // tells which sprite it was placed on.
    body->transform()->set_position({4.0f, 2.0f, 0.0f});

    Play("SetActiveWithEffect(Statue, true, false)");
    EXPECT_FALSE(sparks[0]->activeSelf()) << "no magic unless asked";
    // Lets the first fade finish before the statue is hidden by hand, so the second show starts
    // from a settled object.
    runtime.StepSeconds(1.0);

    statue->SetActive(false);
    Play("SetActiveWithEffect(Statue, true, true)");
    EXPECT_TRUE(sparks[0]->activeSelf());
    EXPECT_EQ(sparks[0]->transform()->position(), (Vector3{4.0f, 2.0f, 0.0f})) << "at the body";
    EXPECT_FALSE(sparks[1]->activeSelf()) << "the shadow gets none";
    runtime.StepSeconds(5.5);
    EXPECT_FALSE(sparks[0]->activeSelf()) << "back in the pool after its time";
}

TEST_F(ShowWithEffect, ALaterFadeOfTheSameObjectEndsTheEarlierOneFirst) {
    Handle<Sequencer> show = Play("SetActiveWithEffect(Statue)");
    runtime.StepSeconds(0.2);
    Handle<Sequencer> hide = Play("SetActiveWithEffect(Statue, false)");
    // Only about 0.2 s of the half second has passed, so the show cannot have ended by its own
    // time; the hide ended it. Left running, both fades would write the same sprite colours.
    EXPECT_FALSE(Running(show)) << "the show was completed";
    runtime.StepSeconds(0.6);
    EXPECT_FALSE(Running(hide));
    EXPECT_FALSE(statue->activeSelf()) << "the later command decides";
    EXPECT_EQ(body->color.a, 0.0f);
}

TEST_F(ShowWithEffect, TheEndOfTheSubtitleCompletesTheFade) {
    // Created before the command is played, so the command can find it and listen for the end of
    // the line.
    Handle<platform::dialogue::ConversationController> controller =
        GameObject::Create("Dialogue System")->AddComponent<platform::dialogue::ConversationController>();
    Handle<Sequencer> show = Play("SetActiveWithEffect(Statue)");
    runtime.StepSeconds(0.1);
    ASSERT_TRUE(Running(show));
    // The sprite must be opaque as soon as Invoke returns, with no frame between; the sequencer
    // itself is checked only after the next frame.
    controller->conversationLineEnded().Invoke(platform::dialogue::Subtitle{});
    EXPECT_EQ(body->color.a, 1.0f);
    runtime.Step();
    EXPECT_FALSE(Running(show));
    EXPECT_TRUE(statue->activeSelf());
    EXPECT_EQ(controller->conversationLineEnded().Count(), 0) << "the command let go of the line's end";
}

// Stopping must leave the same end state as a finished fade, full alpha and full scale, and must
// do so before the next frame.
TEST_F(ShowWithEffect, CutShortTheFadeCompletesAtOnce) {
    Handle<Sequencer> show = Play("SetActiveWithEffect(Statue, true)");
    runtime.StepSeconds(0.1);
    ASSERT_TRUE(Running(show));
    show->Stop();
    EXPECT_TRUE(statue->activeSelf());
    EXPECT_EQ(body->color.a, 1.0f);
    EXPECT_EQ(statue->transform()->localScale(), (Vector3{1.0f, 1.0f, 1.0f}));
    // Runs well past the fade's normal end, so anything left over from it that still acts has time
    // to show up in the log.
    runtime.StepSeconds(1.0);
    EXPECT_EQ(runtime.log().Count(LogType::Error) + runtime.log().Count(LogType::Exception), 0);
}

}  // namespace

// The location's lights: the saved darkness strength switching the 2D lighting, the global light
// going off at the next scene load, and the numbered scene lights with their clips and saved
// states.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Light2D.h"
#include "platform/scene/GameObject.h"
#include "ui/config/MetaLinks.h"
#include "ui/config/ObjectView.h"
#include "ui/loading/Loading.h"
#include "world/lights/GlobalLight.h"
#include "world/lights/GlobalLightSaver.h"
#include "world/lights/SceneLightComponent.h"
#include "world/lights/SceneLights.h"
#include "world/lights/SequencerCommandSceneLights.h"

namespace {

using platform::GameObject;
using platform::Handle;
using platform::LogType;

// Base fixture: tests read the lighting through the manager, where darknessColor.a is the strength
// of the darkness and the active flag of its game object is the on/off switch.
class Lights : public ::testing::Test {
protected:
    // Derived fixtures call this first, so the lighting manager exists before they create lights
    // of their own.
    void SetUp() override {
        // A loader that is not loading, so the location's own objects may unsubscribe.
        game::Contexts::sharedInstance()->shared()->SetLoading(nullptr);
        manager = GameObject::Create("Lighting")->AddComponent<platform::LightingManager2D>();
    }

    // Declared before the handles, so it is constructed first and, members being destroyed in
    // reverse order, outlives them.
    platform::harness::TestRuntime runtime;
    Handle<platform::LightingManager2D> manager;
};

// The darkness is one minus the saved value, so 0.13 gives 0.87. The switch is on for a darkness
// above zero; 1.5 gives -0.5, which is stored unclamped and counts as off.
TEST_F(Lights, TheSavedStrengthSetsTheDarknessAndTheSwitch) {
    struct Case {
        const char* text;
        float alpha;
        bool on;
    } cases[] = {
        {R"({"intenseValue":1})", 0.0f, false},
        {R"({"intenseValue":0.13})", 0.87f, true},
        {R"({"intenseValue":0})", 1.0f, true},
        {R"({"intenseValue":1.5})", -0.5f, false},
    };
    Handle<game::GlobalLightSaver> saver = GameObject::Create("Light")->AddComponent<game::GlobalLightSaver>();
    // One saver runs through the cases in order, so the second has to switch on again what the
    // first switched off.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        saver->ApplyData(c.text);
        EXPECT_FLOAT_EQ(manager->darknessColor.a, c.alpha);
        EXPECT_EQ(saver->IsLightActive(), c.on);
        EXPECT_EQ(manager->gameObject()->activeSelf(), c.on);
    }

    // The strength is written past the saver, so the record has to come from the manager: 1 - 0.25
    // = 0.75. Both numbers are exact as floats, which lets the text be compared literally.
    manager->darknessColor.a = 0.25f;
    EXPECT_EQ(saver->RecordData(), R"({"intenseValue":0.75})");
    // This saver has no game object and has applied no data, so a value kept per saver could not
    // give 0.75 here.
    game::GlobalLightSaver fresh;
    EXPECT_EQ(fresh.RecordData(), R"({"intenseValue":0.75})") << "the recorded strength is the scene's";
}

TEST_F(Lights, ASavedStrengthThatDoesNotReadChangesNothing) {
    Handle<game::GlobalLightSaver> saver = GameObject::Create("Light")->AddComponent<game::GlobalLightSaver>();
    // Half strength lies between the extremes, so a bad text that reset the darkness to 0 or to 1
    // would show.
    saver->ApplyData(R"({"intenseValue":0.5})");
    // A cut-off object, an array in place of an object and a word in place of a number each log
    // one error. The empty text means there is no save and logs nothing.
    struct Case {
        const char* text;
        int errors;
    } cases[] = {{"{\"intenseValue\":", 1}, {"[1]", 1}, {"{\"intenseValue\":\"bright\"}", 1}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Made anew for each case, so the count covers this one ApplyData call.
        platform::LogCapture log;
        saver->ApplyData(c.text);
        EXPECT_FLOAT_EQ(manager->darknessColor.a, 0.5f);
        EXPECT_TRUE(saver->IsLightActive());
        EXPECT_EQ(log.Count(LogType::Error), c.errors) << log.Dump();
    }
}

TEST_F(Lights, TheGlobalLightFollowsItsSaverAndGoesOffAtTheNextLoad) {
    manager->gameObject()->SetActive(false);
    auto location = GameObject::Create("GlobalLight");
    // Inactive while its components are added, so the light is first shown at SetActive(true),
    // when the save has already been applied.
    location->SetActive(false);
    Handle<game::GlobalLightSaver> saver = location->AddComponent<game::GlobalLightSaver>();
    Handle<game::GlobalLight> light = location->AddComponent<game::GlobalLight>();

    saver->ApplyData(R"({"intenseValue":1})");
    location->SetActive(true);
    EXPECT_FALSE(manager->gameObject()->activeSelf()) << "a saved strength of 1 keeps the lighting off";
    EXPECT_TRUE(light->_subscription);

    // A strength of 0.2 leaves a darkness of 0.8, so the lighting has to be on when the light is
    // shown again. With no load running, hiding drops the subscription at once and showing takes
    // out a new one.
    saver->ApplyData(R"({"intenseValue":0.2})");
    location->SetActive(false);
    EXPECT_FALSE(light->_subscription);
    location->SetActive(true);
    EXPECT_TRUE(manager->gameObject()->activeSelf());

    game::Loading::NotifySceneLoaded("Match3");
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    EXPECT_FALSE(light->_subscription);
    // Switched on by hand, so a handler that survived the first notice would be caught turning it
    // off again.
    manager->gameObject()->SetActive(true);
    game::Loading::NotifySceneLoaded("Match3");
    EXPECT_TRUE(manager->gameObject()->activeSelf()) << "one load notice per showing";
}

TEST_F(Lights, ALoadKeepsTheGlobalLightListeningWhileItsSceneGoes) {
    // The active loading entity is what differs from the test above: hiding the light now keeps
    // its subscription, because the notice that switches the lighting off is still to come.
    game::Contexts::sharedInstance()->shared()->loadingEntity()->set_isActive(true);
    Handle<game::GlobalLight> light = GameObject::Create("GlobalLight")->AddComponent<game::GlobalLight>();
    light->gameObject()->SetActive(false);
    EXPECT_TRUE(light->_subscription);
    game::Loading::NotifySceneLoaded("Location2");
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    EXPECT_FALSE(light->_subscription);

    // The light has had its notice and let go, so destroying it must leave no handler for the next
    // notice to call.
    platform::Object::DestroyImmediate(light->gameObject());
    game::Loading::NotifySceneLoaded("Location3");  // nothing left listening

    // A location taken away by the load before its notice: the lighting goes off with it.
    manager->gameObject()->SetActive(true);
    Handle<game::GlobalLight> other = GameObject::Create("GlobalLight")->AddComponent<game::GlobalLight>();
    other->gameObject()->SetActive(false);
    // Hiding during a load leaves the lighting on, which shows that the destruction below is what
    // switches it off.
    ASSERT_TRUE(manager->gameObject()->activeSelf());
    platform::Object::DestroyImmediate(other->gameObject());
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    // Nothing is checked after this call; it has to get through without reaching the destroyed
    // light.
    game::Loading::NotifySceneLoaded("Location4");
}

// Adds four numbered lights, a light's number being its position in elements. What is lit (On) and
// what would be saved (Saved) are read separately, because they differ while a hide clip plays or
// while the saved list is short.
class SceneLightsTest : public Lights {
protected:
    void SetUp() override {
        Lights::SetUp();
        lights = GameObject::Create("Lights")->AddComponent<game::SceneLights>();
        for (int i = 0; i < 4; ++i) {
            auto go = GameObject::Create("Light" + std::to_string(i));
            Handle<platform::Animation> animation = go->AddComponent<platform::Animation>();
            animation->AddClip(platform::AnimationClip::Make("show", 0.3f), "show");
            animation->AddClip(platform::AnimationClip::Make("hide", 1.2f), "hide");
            Handle<game::SceneLightComponent> light = go->AddComponent<game::SceneLightComponent>();
            // The light plays its clips by name, so the two names below must match those given to
            // AddClip.
            light->_animation = animation;
            light->animShowName = "show";
            light->animHideName = "hide";
            lights->elements.push_back(light);
        }
    }
    // One digit per light with light 0 leftmost, so "1011" means light 1 is off. Every light is
    // dereferenced, so this must not be called once one has been destroyed.
    std::string On() const {
        std::string on;
        for (const auto& e : lights->elements) on += e->gameObject()->activeSelf() ? '1' : '0';
        return on;
    }
    // As long as the saved list itself, so a list not yet filled gives an empty string.
    std::string Saved() const {
        std::string saved;
        for (bool b : lights->data.active) saved += b ? '1' : '0';
        return saved;
    }

    Handle<game::SceneLights> lights;
};

TEST_F(SceneLightsTest, AnIndexOutsideTheLightsIsLoggedAndChangesNothing) {
    // One past the last light, further beyond, and below zero.
    for (int index : {4, 5, -1}) {
        SCOPED_TRACE(index);
        platform::LogCapture log;
        lights->ShowElement(index);
        lights->HideElement(index);
        // Two errors for each index, one from showing and one from hiding.
        EXPECT_EQ(log.CountContaining(LogType::Error, "Light not found element with index:" + std::to_string(index)), 2)
            << log.Dump();
        // The index is checked before the list is filled from the lights; the other way round this
        // would read "1111".
        EXPECT_EQ(Saved(), "") << "the state list is not filled either";
        EXPECT_EQ(On(), "1111");
    }
}

TEST_F(SceneLightsTest, ShortSavedStatesApplyToTheirLightsAndTheRestFillInOnUse) {
    lights->elements[2]->gameObject()->SetActive(true);
    // Lights 2 and 3 get different states, so the entries the short save lacks can be told apart
    // when they are filled in.
    lights->elements[3]->gameObject()->SetActive(false);
    lights->ApplyData(R"({"active":[false,true]})");
    EXPECT_EQ(On(), "0110") << "lights 0 and 1 follow the save at once";
    EXPECT_EQ(Saved(), "01");

    // The list has to reach index 3: entry 2 is taken from light 2, which is on, and entry 3
    // becomes on because it is shown, turning "01" into "0111".
    lights->ShowElement(3);
    EXPECT_EQ(Saved(), "0111") << "light 2's own state, then light 3 shown";
    EXPECT_EQ(On(), "0111");
    EXPECT_TRUE(lights->elements[3]->_animation->IsPlaying("show"));
    EXPECT_EQ(lights->RecordData(), R"({"active":[false,true,true,true]})");

    lights->ApplyData("");
    EXPECT_EQ(Saved(), "0111") << "an empty text is no save";
    platform::LogCapture log;
    // A word where a list belongs and a cut-off object log one error each and leave the earlier
    // states in place.
    lights->ApplyData(R"({"active":"all"})");
    lights->ApplyData("{");
    EXPECT_EQ(log.Count(LogType::Error), 2) << log.Dump();
    EXPECT_EQ(Saved(), "0111");
    lights->ApplyData(R"({"active":[true,false,false,false,true,true]})");
    EXPECT_EQ(On(), "1000") << "states beyond the lights are kept but touch nothing";
}

TEST_F(SceneLightsTest, HidingWaitsForTheClipAndMissingLightsOnlyKeepTheirState) {
    // The empty list is first filled from the lights as "1111", then entry 1 is cleared. The state
    // changes at once, while the object stays on until its clip ends.
    lights->HideElement(1);
    EXPECT_TRUE(lights->elements[1]->_animation->IsPlaying("hide"));
    EXPECT_EQ(Saved(), "1011");
    // The hide clip lasts 1.2 seconds: after 1.0 it is still running, after 1.8 it is over.
    runtime.StepSeconds(1.0);
    EXPECT_EQ(On(), "1111") << "the hide clip is still playing";
    runtime.StepSeconds(0.8);
    EXPECT_EQ(On(), "1011");

    // Shown again while its hide clip plays: the light stays on.
    lights->HideElement(2);
    runtime.StepSeconds(0.2);
    lights->ShowElement(2);
    // Long enough for both clips to end, so a switch-off left over from the interrupted hide would
    // have happened by now.
    runtime.StepSeconds(3.0);
    EXPECT_EQ(On(), "1011");

    lights->HideElement(1);  // already off: nothing to play, stays off
    runtime.StepSeconds(1.0);
    EXPECT_EQ(On(), "1011");

    platform::Object::DestroyImmediate(lights->elements[0]->gameObject());
    lights->elements[3]->gameObject()->SetActive(false);
    lights->data.active.clear();
    // The cleared list is filled again: light 0 is gone and counts as off, light 1 was hidden
    // above, light 2 is on and light 3 was switched off by hand, giving "0010".
    lights->HideElement(0);
    EXPECT_EQ(Saved(), "0010") << "a missing light counts as off, the others as they stand";
    // Applying a save has to pass over the destroyed light and still keep its entry.
    lights->ApplyData(R"({"active":[true,true,true,true]})");
    EXPECT_EQ(Saved(), "1111");
}

class SceneLightsCommand : public SceneLightsTest {
protected:
    void SetUp() override {
        SceneLightsTest::SetUp();
        // Has to come before the first Play, since the sequencer finds the command by its name.
        game::SequencerCommandSceneLights::Register();
        Handle<game::MetaLinks> links = GameObject::Create("Links")->AddComponent<game::MetaLinks>();
        // The command reaches the numbered lights through these links.
        links->lights = lights->gameObject();
        game::Contexts::sharedInstance()->metaData()->ReplaceMetaLinks(Handle<game::IMetaLinks>(links.Get()));

        // A named character with its own light.
        auto view = GameObject::Create("Vexa")->AddComponent<game::ObjectView>();
        characterLight = GameObject::Create("VexaLight")->AddComponent<platform::Light2D>();
        // Parented to the character's view, so it belongs to the character and stays out of
        // elements and On().
        characterLight->transform()->SetParent(view->transform());
        game::CharacterEntity* character = game::Contexts::sharedInstance()->character()->CreateEntity();
        character->AddName("Vexa");
        character->AddView(view);
    }

    // Plays the text and reports whether the sequence had finished one frame later.
    bool Play(const std::string& text) {
        Handle<platform::dialogue::Sequencer> sequencer = platform::dialogue::Sequencer::Play(text);
        runtime.Step();
        // An empty handle means the sequencer is already gone, which counts as finished.
        return !sequencer || !sequencer->isPlaying();
    }

    Handle<platform::Light2D> characterLight;
};

TEST_F(SceneLightsCommand, ShowsAndHidesTheLocationsLightsByMode) {
    // The cases share the same lights, so each row gives the state left by all rows so far. "Show"
    // with a capital is another mode and hides light 0, which is already off.
    struct Case {
        const char* text;
        const char* on;     // after the clips
        const char* saved;
        int errors;
    } cases[] = {
        {"SceneLights(1, hide)", "1011", "1011", 0},
        {"SceneLights(1, show)", "1111", "1111", 0},
        {"SceneLights(, dim)", "0111", "0111", 0},   // any other mode hides; the index defaults to 0
        {"SceneLights(0, Show)", "0111", "0111", 0},  // modes match exactly
        {"SceneLights(3, show, 9, 9)", "0111", "0111", 0},
        {"SceneLights(4, show)", "0111", "0111", 1},
        {"SceneLights()", "1111", "1111", 0},  // no mode shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::LogCapture log;
        EXPECT_TRUE(Play(c.text)) << "the command ends at once";
        // Longer than the 1.2 second hide clip, so On() sees the final state.
        runtime.StepSeconds(2.0);
        EXPECT_EQ(On(), c.on);
        EXPECT_EQ(Saved(), c.saved);
        EXPECT_EQ(log.Count(LogType::Error), c.errors) << log.Dump();
    }
}

TEST_F(SceneLightsCommand, GlobalTweensTheDarknessAndSwitchesTheLightingOffAtZero) {
    manager->darknessColor.a = 0.8f;
    // The third argument is the darkness to reach and the fourth the seconds it takes. After 0.45
    // seconds the value is under way; after another 0.7 the second is over.
    EXPECT_TRUE(Play("SceneLights(0, global, 0, 1)")) << "the tween goes on without the command";
    runtime.StepSeconds(0.45);
    EXPECT_GT(manager->darknessColor.a, 0.0f);
    EXPECT_LT(manager->darknessColor.a, 0.8f);
    EXPECT_TRUE(manager->gameObject()->activeSelf());
    EXPECT_TRUE(characterLight->enabled());
    runtime.StepSeconds(0.7);
    EXPECT_FLOAT_EQ(manager->darknessColor.a, 0.0f);
    EXPECT_FALSE(manager->gameObject()->activeSelf());
    EXPECT_FALSE(characterLight->enabled());
    EXPECT_EQ(On(), "1111") << "the numbered lights are not touched";

    // Darkness brought back: the lighting is on again and stays on.
    characterLight->set_enabled(true);
    Play("SceneLights(0, global, 0.6)");
    // The lighting is back on within the single frame Play runs, not when the tween ends.
    EXPECT_TRUE(manager->gameObject()->activeSelf());
    runtime.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(manager->darknessColor.a, 0.6f);
    EXPECT_TRUE(manager->gameObject()->activeSelf());
    EXPECT_TRUE(characterLight->enabled());
}

TEST_F(SceneLightsCommand, WithoutLinksOrLightingTheCommandOnlyWarns) {
    platform::Object::DestroyImmediate(manager->gameObject());
    game::Contexts::sharedInstance()->metaData()->metaLinksEntity()->Destroy();
    platform::LogCapture log;
    // One command of each kind, run with the manager and the links entity both gone: two warnings
    // in all, and both commands still end.
    EXPECT_TRUE(Play("SceneLights(0, global, 0, 0); SceneLights(1, hide)"));
    runtime.StepSeconds(1.0);
    EXPECT_EQ(log.Count(LogType::Warning), 2) << log.Dump();
    EXPECT_EQ(log.Count(LogType::Error), 0) << log.Dump();
    EXPECT_EQ(On(), "1111");
}

}  // namespace

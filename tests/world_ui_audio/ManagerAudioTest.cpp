// The audio manager over a small sound table: pool reuse, the per-call overrides, fades and
// stops walked newest first, pause and resume, the clip switch, and the scene objects' lists.

#include <string>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/audio/Audio.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "world_loops/WorldLoop.h"
#include "world_ui_audio/ControllerAudio.h"
#include "world_ui_audio/ManagerAudio.h"
#include "world_ui_audio/ManagerAudioConfig.h"
#include "world_ui_audio/SettingsAudioInstance.h"
#include "world_ui_audio/SharedAudioCalls.h"

namespace {

using game::ControllerAudio;
using game::ManagerAudio;
using game::TAudio;
using platform::AudioSource;
using platform::GameObject;
using platform::Handle;
using platform::LogType;

// One row of the sound table. Fields left out of the braces give a one-second sound that does not
// loop, fade in or wait.
struct Sound {
    const char* name;
    float length = 1.0f;
    bool loop = false;
    float fadeIn = 0.0f;
    float delayTime = 0.0f;
};

// Holds a config with four sounds but starts no manager, so a case can first act with none alive.
// An id outside the four, such as window_open, stands for a sound without an asset.
class ManagerAudioTest : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime;
    platform::Ref<game::ManagerAudioConfig> config = platform::MakeRef<game::ManagerAudioConfig>();
    // Empty until Install runs.
    Handle<ManagerAudio> manager;

    // The lengths carry the timing of the cases: click is over after 0.5 s, chest_open lasts 2 s,
    // and the two looping sounds never end by themselves.
    void SetUp() override {
        AddSound({"click", 0.5f});
        AddSound({"music_garden", 10.0f, true});
        AddSound({"amb_garden", 10.0f, true, 1.0f, 0.5f});
        AddSound({"chest_open", 2.0f});
    }

    // Must run before Install, because the table is built from soundsAssets when the manager
    // starts.
    void AddSound(const Sound& sound) {
        auto s = platform::MakeRef<game::SettingsAudioInstance>();
        s->name = sound.name;
        s->audioClip = platform::AudioClip::Make(sound.name, sound.length);
        s->loop = sound.loop;
        s->fadeIn = sound.fadeIn;
        s->delayTime = sound.delayTime;
        config->soundsAssets.push_back(s);
    }

    // Activates the object only once the config is set, then steps one frame so that the manager
    // has started before the case uses it.
    Handle<ManagerAudio> Install() {
        Handle<GameObject> home = GameObject::Create("ManagerAudio");
        home->SetActive(false);
        manager = home->AddComponent<ManagerAudio>();
        manager->managerAudioConfig = config;
        home->SetActive(true);
        runtime.Step();
        return manager;
    }

    // Pool sources keep the order in which they were created. The checked access makes a missing
    // source fail the test instead of reading past the end.
    Handle<AudioSource> Pool(size_t i) const { return manager->audioSources.at(i); }
};

TEST_F(ManagerAudioTest, QuickPlaysTakeNewPoolSourcesAndAFinishedOneIsReused) {
    Install();
    EXPECT_EQ(ManagerAudio::SharedInstance(), manager);
    manager->PlayAudioClip(TAudio::click);
    manager->PlayAudioClip(TAudio::click);
    ASSERT_EQ(manager->audioSources.size(), 2u);
    EXPECT_TRUE(Pool(0)->isPlaying());
    EXPECT_TRUE(Pool(1)->isPlaying());

    // 0.6 s is longer than the 0.5 s click, so both sources are idle and the next sound takes the
    // first of them.
    runtime.StepSeconds(0.6);
    EXPECT_FALSE(Pool(0)->isPlaying());
    manager->PlayAudioClip(TAudio::chest_open);
    EXPECT_EQ(manager->audioSources.size(), 2u) << "the pool grows only when every source is busy";
    EXPECT_EQ(Pool(0)->clip->name, "chest_open");
    // Two plays on the same source, the click and then the chest, prove that it was reused and not
    // replaced.
    EXPECT_EQ(Pool(0)->PlayCount(), 2);
}

// A delayed sound's source is busy while it waits: the music and the ambience of a location both
// start after the same delay, each on its own source.
TEST_F(ManagerAudioTest, DelayedSoundsKeepTheirSourcesWhileTheyWait) {
    Install();
    // The third argument is a delay in seconds. If the pool judged a source only by whether it is
    // audible, the second call would take the waiting music's source and the music would never
    // start.
    manager->PlayAudioClip(TAudio::music_garden, std::nullopt, 1.0f);
    manager->PlayAudioClip(TAudio::chest_open, std::nullopt, 1.0f);
    ASSERT_EQ(manager->audioSources.size(), 2u);
    // 1.1 s is just past the delay, and the chest sound still has most of its 2 s to run.
    runtime.StepSeconds(1.1);
    EXPECT_TRUE(manager->IfPlaying(TAudio::music_garden));
    EXPECT_TRUE(manager->IfPlaying(TAudio::chest_open));
}

TEST_F(ManagerAudioTest, NothingPlaysWithoutAnEntryOrForNone) {
    Install();
    manager->PlayAudioClip(TAudio::None);
    // A valid id whose asset is missing. The lookup gives no clip, and the manager must not take a
    // pool source for it.
    manager->PlayAudioClip(TAudio::window_open);
    manager->PlayAudioClip(std::vector<TAudio>{});
    EXPECT_TRUE(manager->audioSources.empty());
    // A fading stop of a sound that does not play must not leave a volume change behind.
    manager->StopAudio(TAudio::window_open, 1.0f);
    EXPECT_TRUE(manager->audioSourcesVolumeChangeList.empty());
}

TEST_F(ManagerAudioTest, OverridesDecideVolumeLoopAndStartTime) {
    Install();
    struct Case {
        const char* what;
        ManagerAudio::OptionalSettings settings;
        bool loop;
        float volume;
        float time;
    };
    // The sound itself loops. Settings{} has loop false, so merely passing an override turns the
    // loop off. In the last row the second value is the loop, the third the start time (3 s into a
    // 10 s clip) and the fourth the volume.
    const Case cases[] = {
        {"no overrides: the sound's own loop", std::nullopt, true, 1.0f, 0.0f},
        {"a given override always decides the loop", ManagerAudio::Settings{}, false, 1.0f, 0.0f},
        {"volume and start time", ManagerAudio::Settings{0.0f, true, 3.0f, 0.25f}, true, 0.25f, 3.0f},
    };
    for (const Case& c : cases) {
        // Stops the previous row's music at once, so that the search by id below can find only the
        // source this row started.
        manager->StopAudioAll();
        manager->PlayAudioClip(TAudio::music_garden, c.settings);
        Handle<AudioSource> source = manager->FindAudioSources(TAudio::music_garden);
        ASSERT_TRUE(source) << c.what;
        EXPECT_EQ(source->loop, c.loop) << c.what;
        EXPECT_FLOAT_EQ(source->volume, c.volume) << c.what;
        EXPECT_FLOAT_EQ(source->time(), c.time) << c.what;
    }
}

TEST_F(ManagerAudioTest, StopByIdFadesOnlyTheFirstSourceWithoutAFade) {
    Install();
    manager->PlayAudioClip(TAudio::music_garden);
    manager->PlayAudioClip(TAudio::music_garden);
    // The first stop gives Pool(0) a change. The second passes over it for that reason and takes
    // Pool(1), so two calls stop two copies of the same sound.
    manager->StopAudio(TAudio::music_garden, 1.0f);
    manager->StopAudio(TAudio::music_garden, 1.0f);
    ASSERT_EQ(manager->audioSourcesVolumeChangeList.size(), 2u);
    EXPECT_EQ(manager->audioSourcesVolumeChangeList[0].audioSource, Pool(0));
    EXPECT_EQ(manager->audioSourcesVolumeChangeList[1].audioSource, Pool(1));

    runtime.StepSeconds(0.5);
    // Half of a one-second fade from 1 should leave 0.5. The tolerance covers the frame steps and
    // the first frame, which is spent on the delay.
    EXPECT_NEAR(Pool(0)->volume, 0.5f, 0.03f);
    runtime.StepSeconds(0.6);
    EXPECT_FALSE(Pool(0)->isPlaying());
    // 1.1 s in all is past the end of both fades, and a source that reaches 0 this way is stopped,
    // not left playing silently.
    EXPECT_FALSE(Pool(1)->isPlaying());
    EXPECT_TRUE(manager->audioSourcesVolumeChangeList.empty());
}

TEST_F(ManagerAudioTest, ADelayedFadeInStartsOnlyAfterItsDelay) {
    Install();
    manager->PlayAudioClip(TAudio::amb_garden);  // delay 0.5 s, fade-in 1 s
    Handle<AudioSource> source = Pool(0);
    // The volume is set to 0 as soon as the sound is requested, so nothing is heard at full volume
    // before the fade begins.
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    runtime.StepSeconds(0.4);
    EXPECT_FLOAT_EQ(source->volume, 0.0f);
    EXPECT_FALSE(source->isPlaying());
    // One second has now passed: 0.5 s of delay and about 0.5 s of the one-second fade, so the
    // volume should be near 0.5. The wide bounds allow for frame steps.
    runtime.StepSeconds(0.6);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GT(source->volume, 0.3f);
    EXPECT_LT(source->volume, 0.7f);
    // The fade ends about 1.5 s after the call, so at 2 s the volume is full and the change has
    // been removed from the list.
    runtime.StepSeconds(1.0);
    EXPECT_FLOAT_EQ(source->volume, 1.0f);
    EXPECT_TRUE(manager->audioSourcesVolumeChangeList.empty());
}

// Sources with a change in progress are passed over by a stop, so a looping sound that was
// still fading in used to play on for ever.
TEST_F(ManagerAudioTest, AStopDuringAFadeInStillReachesTheSound) {
    Install();
    manager->PlayAudioClip(TAudio::amb_garden);
    // With a delay of 0.5 s, 0.8 s is about 0.3 s into the fade-in, so the source has a rising
    // change when the stop arrives.
    runtime.StepSeconds(0.8);
    manager->StopAudio(TAudio::amb_garden, 0.5f);
    runtime.StepSeconds(1.0);
    EXPECT_FALSE(Pool(0)->isPlaying());
    // Both changes must be gone, the rise as well as the fall. A rise left in the list would go on
    // working on a stopped source.
    EXPECT_TRUE(manager->audioSourcesVolumeChangeList.empty());
}

TEST_F(ManagerAudioTest, AFadingStopAllOvertakesAFadeIn) {
    Install();
    manager->PlayAudioClip(TAudio::amb_garden);
    runtime.StepSeconds(0.8);
    // The first argument is the fade time and the second its delay. The fall of 0.2 s would end
    // long before the fade-in, which still has about 0.7 s to go, so the two compete for the same
    // source.
    manager->StopAudioAll(0.2f, 0.0f);
    runtime.StepSeconds(0.3);
    EXPECT_FALSE(Pool(0)->isPlaying()) << "the newer change of the source wins";
    EXPECT_TRUE(manager->audioSourcesVolumeChangeList.empty()) << "the fade-in is dropped";
}

TEST_F(ManagerAudioTest, TheManagerOutlivesSceneLoadsAndClearsItsSourcesWhenDestroyed) {
    // Registers a scene without a manager, so a manager found after the load can only be the one
    // from before it.
    platform::SceneManager::RegisterScene("Next", [] { GameObject::Create("next"); });
    Install();
    manager->PlayAudioClip(TAudio::music_garden);
    Handle<AudioSource> source = Pool(0);
    platform::SceneManager::LoadScene("Next");
    runtime.Step();
    ASSERT_TRUE(manager);
    EXPECT_EQ(ManagerAudio::SharedInstance(), manager);
    EXPECT_TRUE(source->isPlaying());

    platform::Object::Destroy(Handle<platform::Object>(manager->gameObject()));
    // Destruction takes effect during the frame, hence the step. A handle tests false once its
    // object is gone, which is how the last two lines see that the shared instance was cleared and
    // the pool source removed.
    runtime.Step();
    EXPECT_FALSE(ManagerAudio::SharedInstance());
    EXPECT_FALSE(source);
}

TEST_F(ManagerAudioTest, AStopPrefersASourceWithoutAFade) {
    Install();
    manager->PlayAudioClip(TAudio::music_garden);
    manager->PlayAudioClip(TAudio::music_garden);
    // Pool(0) now has a change and Pool(1) has none, so the search skips the earlier source. The
    // fades last 10 s and no frame runs, so no change can end during this case.
    manager->ChangeVolume(Pool(0), 0.5f, 10.0f, 0.0f);
    EXPECT_EQ(manager->FindAudioSources(TAudio::music_garden), Pool(1));
    // Both sources now have a change. Pool(1) is heading for 0 and is out, while Pool(0), heading
    // for 0.5, may still be picked.
    manager->ChangeVolume(Pool(1), 0.0f, 10.0f, 0.0f);
    EXPECT_EQ(manager->FindAudioSources(TAudio::music_garden), Pool(0)) << "failing that, a rising one";
    // Pool(0) now carries two changes. The one to 0 is enough to rule it out, so a further stop
    // would find nothing to do.
    manager->ChangeVolume(Pool(0), 0.0f, 10.0f, 0.0f);
    EXPECT_FALSE(manager->FindAudioSources(TAudio::music_garden)) << "sources already fading out are left alone";
}

TEST_F(ManagerAudioTest, StopAllAtOnceOrOverASecond) {
    Install();
    struct Case {
        float speed;
        double after;
        bool playingAfter;
    };
    // With a fade time of 0 the sources must be silent without a single frame. With one second
    // they still play at 0.5 s and have stopped at 1.1 s.
    for (const Case c : {Case{0.0f, 0.0, false}, Case{1.0f, 0.5, true}, Case{1.0f, 1.1, false}}) {
        manager->PlayAudioClip(TAudio::music_garden);
        Handle<GameObject> tree = GameObject::Create("tree");
        // The second copy plays on a source of the tree object, outside the pool, so the case
        // covers both kinds of source.
        manager->PlayAudioClip(tree.Get(), TAudio::music_garden);
        manager->StopAudioAll(c.speed, 0.0f);
        if (c.after > 0) runtime.StepSeconds(c.after);
        EXPECT_EQ(Pool(0)->isPlaying(), c.playingAfter) << c.speed << " after " << c.after;
        EXPECT_EQ(manager->IfPlaying(TAudio::music_garden, tree.Get()), c.playingAfter);
        // Leaves no source playing and no fade running, so that the next row's music takes Pool(0)
        // again, the source the checks look at.
        manager->StopAudioAll();
        runtime.Step();
    }
}

TEST_F(ManagerAudioTest, ResumeLeavesASourceAtPositionZeroPaused) {
    Install();
    manager->PlayAudioClip(TAudio::music_garden);
    manager->PlayAudioClip(TAudio::chest_open, ManagerAudio::Settings{}, 0.0f);
    // Moves the music and the chest sound to about 0.5 s, so both have a position above 0 when
    // they are paused.
    runtime.StepSeconds(0.5);
    manager->PlayAudioClip(TAudio::click);  // not yet advanced: position 0
    manager->PauseAudioAll();
    // The pause itself must hold for half a second. That would be enough for the click to finish
    // if it were still running.
    runtime.StepSeconds(0.5);
    EXPECT_FALSE(Pool(0)->isPlaying());
    manager->ResumeAudioAll();
    EXPECT_TRUE(Pool(0)->isPlaying());
    EXPECT_TRUE(Pool(1)->isPlaying());
    EXPECT_FALSE(Pool(2)->isPlaying()) << "a paused source at position 0 is not resumed";
}

TEST_F(ManagerAudioTest, SwitchAudioClipKeepsOnlyTheRise) {
    Install();
    // Starts at 0.5 so that the final volume of 1 can only come from the rise that the switch
    // adds.
    manager->PlayAudioClip(TAudio::music_garden, ManagerAudio::Settings{0.0f, true, -1.0f, 0.5f});
    // Adds two changes to one source: a fall to 0 for the old clip and a rise for the new one. By
    // 0.25 s the clip has been swapped and the fall dropped; the rise is finished by 0.55 s.
    manager->SwitchAudioClip(TAudio::music_garden, TAudio::chest_open, true, 0.5f, 0.0f);
    ASSERT_EQ(manager->audioSourcesVolumeChangeList.size(), 2u);
    runtime.StepSeconds(0.25);
    EXPECT_EQ(Pool(0)->clip->name, "chest_open");
    EXPECT_EQ(manager->audioSourcesVolumeChangeList.size(), 1u) << "the fade to 0 was for the old clip";
    runtime.StepSeconds(0.3);
    EXPECT_FLOAT_EQ(Pool(0)->volume, 1.0f);
    EXPECT_TRUE(Pool(0)->isPlaying());
}

TEST_F(ManagerAudioTest, ChangingTheVolumeOfAMissingObjectSourceWarns) {
    Install();
    Handle<GameObject> tree = GameObject::Create("tree");
    // The tree has never played a click, so there is no source to change. The call must only log,
    // naming the id and the wanted volume, and add no change.
    manager->ChangeVolume(tree.Get(), TAudio::click, 0.5f);
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "AudioSource Not Found, click, volme to:0.5"));
    EXPECT_TRUE(manager->audioSourcesVolumeChangeList.empty());
}

TEST_F(ManagerAudioTest, AnObjectStopDropsItsRecordSoTheNextSoundGetsANewSource) {
    Install();
    Handle<GameObject> tree = GameObject::Create("tree");
    manager->PlayAudioClip(tree.Get(), TAudio::music_garden);
    ASSERT_EQ(manager->objectAudioSources.size(), 1u);
    // Kept before the stop because the record that leads to this source is removed by that call,
    // while the source itself plays on for another frame.
    Handle<AudioSource> first = manager->objectAudioSources[0].audioSources[0];
    EXPECT_FLOAT_EQ(first->spatialBlend, 0.4f);
    EXPECT_FLOAT_EQ(first->maxDistance, 40.0f);
    manager->StopAudio(tree.Get(), TAudio::music_garden);
    EXPECT_TRUE(manager->objectAudioSources.empty());
    // The first step uses up the delay and the second ends the sound. Code that needs silence
    // after such a stop has to let two frames pass.
    runtime.Step();
    EXPECT_TRUE(first->isPlaying()) << "a change's first frame only runs its delay out, even a delay of 0";
    runtime.Step();
    EXPECT_FALSE(first->isPlaying());
}

// Code that names its sounds as text reaches the shared manager; with none alive it plays nothing.
TEST_F(ManagerAudioTest, SoundsNamedAsTextPlayThroughTheSharedManager) {
    // With no manager alive these four calls have nothing to reach. There is nothing to check
    // afterwards; the case passes this part if they simply return.
    game::SharedAudioCalls::PlayAudioClip("click");
    game::SharedAudioCalls::StopAudio("click");
    game::SharedAudioCalls::StopAudioAll(1.0f, 0.0f);
    game::SharedAudioCalls::PlayMetaMusic(1.0f, 1.0f);

    Install();
    game::SharedAudioCalls::PlayAudioClip("click");
    game::SharedAudioCalls::PlayAudioClip("TAudio_task_on");
    game::SharedAudioCalls::PlayAudioClip("Click");
    ASSERT_EQ(manager->audioSources.size(), 1u) << "only an exact id name with an asset plays";
    // Which of the two names is picked is left open, so only the growth of the pool from one
    // source to two is checked.
    game::SharedAudioCalls::PlayAudioClip(std::vector<std::string>{"chest_open", "music_garden"});
    EXPECT_EQ(manager->audioSources.size(), 2u) << "one name of a list";
    EXPECT_TRUE(manager->IfPlaying(TAudio::click));
    game::SharedAudioCalls::StopAudio("click");
    // Two frames, since a stop without a fade time still goes through a change whose first frame
    // is its delay.
    runtime.StepFrames(2);
    EXPECT_FALSE(manager->IfPlaying(TAudio::click));
}

// The id form of the shared calls, and what an observer of the manager hears: each call as
// asked for, in order, whether or not the table has the id; nothing for None or a name that is no
// id; a location's music once, not as the stop of everything it starts with.
TEST_F(ManagerAudioTest, SharedCallsByIdAndTheCallsAnObserverHears) {
    game::SharedAudioCalls::PlayAudioClip(TAudio::click);
    game::SharedAudioCalls::StopAudio(TAudio::click);

    Install();
    std::vector<std::string> heard;
    // The text is looked up by the numeric value of the call, so the array must list the kinds in
    // the order of the Call enum. A new kind inserted in that enum has to be inserted here too.
    manager->OnCall += [&](ManagerAudio::Call call, TAudio id) {
        const char* kinds[] = {"play", "stop", "stop all", "meta music", "core music"};
        heard.push_back(std::string(kinds[static_cast<int>(call)]) + " " + game::TAudioName(id));
    };
    game::SharedAudioCalls::PlayAudioClip(TAudio::click);
    game::SharedAudioCalls::PlayAudioClip(TAudio::window_open);
    game::SharedAudioCalls::PlayAudioClip(TAudio::None);
    // No id has this name, so the call ends before the observer is told, just like the None above
    // it.
    game::SharedAudioCalls::PlayAudioClip("bark_show");
    game::SharedAudioCalls::PlayAudioClip("chest_open");
    game::SharedAudioCalls::StopAudio(TAudio::click);
    game::SharedAudioCalls::StopAudioAll(0.0f, 0.0f);
    // The fixture's config has no chapter or board music, so both music calls carry None. They are
    // reported all the same, unlike a plain play of None.
    game::SharedAudioCalls::PlayMetaMusic(1.0f, 0.0f);
    manager->PlayCoreMusic();
    EXPECT_EQ(heard, (std::vector<std::string>{"play click", "play window_open", "play chest_open", "stop click",
                                               "stop all None", "meta music None", "core music None"}));
    EXPECT_EQ(manager->audioSources.size(), 2u) << "the id without an entry is heard but plays nothing";
}

class ControllerAudioTest : public ManagerAudioTest {
protected:
    // The events are assigned while the object is inactive, so the controller's hooks see the full
    // list when activation runs them. After the step its start sounds are already playing.
    Handle<ControllerAudio> MakeController(std::vector<ControllerAudio::EventsHolder> events) {
        Handle<GameObject> object = GameObject::Create("lamp");
        object->SetActive(false);
        Handle<ControllerAudio> controller = object->AddComponent<ControllerAudio>();
        controller->events = std::move(events);
        object->SetActive(true);
        runtime.Step();
        return controller;
    }
};

TEST_F(ControllerAudioTest, VolumeByZoom) {
    Install();
    // The single click event is there to keep the controller enabled; a controller with no events
    // switches itself off.
    Handle<ControllerAudio> controller = MakeController({{ControllerAudio::EventTypes::Click, TAudio::click, "", 0, {}}});
    Handle<AudioSource> own = controller->gameObject()->AddComponent<AudioSource>();
    struct Case {
        float size, volume;
    };
    // The volume falls in a straight line from 1 at size 4 to 0.5 at size 11. Size 7.5 is halfway,
    // giving 1 - 0.5 * 3.5 / 7 = 0.75. Below 4 it stays at 1, as the row with size 3 shows.
    for (const Case c : {Case{3.0f, 1.0f}, Case{4.0f, 1.0f}, Case{11.0f, 0.5f}, Case{7.5f, 0.75f}}) {
        controller->ChangeVolumeByZoom(c.size);
        EXPECT_FLOAT_EQ(own->volume, c.volume) << "size " << c.size;
    }
}

// The start sounds play on pool sources; the disable step used to look for them among the
// object's positional sources only, so a looping start sound outlived its object.
TEST_F(ControllerAudioTest, DisablingStopsItsLoopingStartSoundButNoOtherCallersSource) {
    Install();
    // Takes Pool(0) first, so the controller's start sound lands on Pool(1). A stop by id alone
    // would pick Pool(0) and silence the wrong caller.
    manager->PlayAudioClip(TAudio::music_garden);  // another caller's source of the same id
    Handle<ControllerAudio> controller = MakeController({{ControllerAudio::EventTypes::Start, TAudio::music_garden, "", 0, {}}});
    ASSERT_EQ(manager->audioSources.size(), 2u);
    EXPECT_TRUE(Pool(1)->isPlaying());

    controller->gameObject()->SetActive(false);
    runtime.StepFrames(2);
    EXPECT_FALSE(Pool(1)->isPlaying());
    EXPECT_TRUE(Pool(0)->isPlaying());
}

TEST_F(ControllerAudioTest, AFreedStartSourceTakenByAnotherCallerIsLeftAlone) {
    Install();
    Handle<ControllerAudio> controller = MakeController({{ControllerAudio::EventTypes::Start, TAudio::click, "", 0, {}}});
    // The controller's click has ended, so its source is free and the other caller's click reuses
    // it; the pool size of 1 confirms that. Source and id now both match the controller's start
    // sound, so neither is enough to decide whether the controller may stop it.
    runtime.StepSeconds(0.6);
    manager->PlayAudioClip(TAudio::click);
    ASSERT_EQ(manager->audioSources.size(), 1u);
    controller->gameObject()->SetActive(false);
    runtime.Step();
    EXPECT_TRUE(Pool(0)->isPlaying());
}

TEST_F(ControllerAudioTest, AControllerWithoutEventsSwitchesItselfOff) {
    Install();
    Handle<ControllerAudio> controller = MakeController({});
    EXPECT_FALSE(controller->enabled());
}

}  // namespace

namespace {

// The location loop copies the manager from its template only while no manager lives.
class LocationAudioTest : public ManagerAudioTest {
protected:
    // Unlike Install, the builder sets the config on an active object. That works because hooks do
    // not run on a template. The builder uses the fixture's config, so the copies play the same
    // four sounds.
    Handle<ManagerAudio> Template() {
        platform::Content::RegisterTemplate("ManagerAudio", [this] {
            Handle<GameObject> root = GameObject::Create("ManagerAudio");
            root->AddComponent<ManagerAudio>()->managerAudioConfig = config;
            return root;
        });
        return platform::Content::GetTemplate("ManagerAudio")->GetComponent<ManagerAudio>();
    }

    // Starts a location the way a scene would: player data first, then a loop that receives its
    // template while still inactive. Two frames let the loop start and the copied manager run its
    // own start.
    void StartLocation(const Handle<ManagerAudio>& audioTemplate) {
        game::Contexts::sharedInstance()->playerData()->Init();
        Handle<GameObject> object = GameObject::Create("World loop");
        object->SetActive(false);
        object->AddComponent<game::WorldLoop>()->managerAudioTemplate = audioTemplate;
        object->SetActive(true);
        runtime.StepFrames(2);
    }
};

TEST_F(LocationAudioTest, TheLoopCopiesTheTemplateOnlyWhenNoManagerLives) {
    const Handle<ManagerAudio> audioTemplate = Template();
    EXPECT_FALSE(ManagerAudio::SharedInstance()) << "a template runs no hooks";
    StartLocation(audioTemplate);
    const Handle<ManagerAudio> copy = ManagerAudio::SharedInstance();
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, audioTemplate);
    // Playing a sound proves that the copy is a started manager with a working table and not
    // merely an object of the right type.
    copy->PlayAudioClip(TAudio::click);
    EXPECT_TRUE(copy->IfPlaying(TAudio::click));

    // A second loop with the same template. The count of 1 below shows that it made no further
    // copy, and also that the template itself is not counted among the living objects.
    StartLocation(audioTemplate);
    EXPECT_EQ(ManagerAudio::SharedInstance(), copy) << "a living manager is kept";
    EXPECT_EQ(platform::Object::FindObjectsOfType<ManagerAudio>().size(), 1u);
}

}  // namespace

/*
 * Checks audio playback by stepping a runtime frame by frame and asking the source whether it
 * still plays. Sources get a generated clip of a given length, so every expected end follows from
 * length, pitch and frame time. The mixer test needs no frames and checks how exposed values are
 * set, read and cleared.
 */
#include <gtest/gtest.h>

#include "platform/audio/Audio.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"

namespace platform {
namespace {

class AudioTest : public ::testing::Test {
protected:
    Handle<AudioSource> Source(float length, bool playOnAwake = false) {
        auto go = GameObject::Create("speaker");
        auto s = go->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->clip = AudioClip::Make("tap", length);
        return s;
    }
    Runtime rt;  // 0.02 s frames
};

TEST_F(AudioTest, EndsAfterLengthOverPitchOnUnscaledTime) {
    struct Case {
        float pitch;
        bool loop;
        int framesPlaying;  // frames that still play
    };
    // The 0.2 s clip lasts 10 frames at pitch 1, so 9 still play and the tenth ends it. Pitch 2
    // halves that to 5 frames; pitch -0.5 counts by its size and doubles it to 20. The loop runs
    // for 20 clip lengths.
    for (const Case& c : {Case{1.0f, false, 9}, Case{2.0f, false, 4}, Case{-0.5f, false, 19}, Case{1.0f, true, 200}}) {
        SCOPED_TRACE(c.pitch);
        auto s = Source(0.2f);
        s->pitch = c.pitch;
        s->loop = c.loop;
        Time::set_timeScale(0.0f);  // audio ignores it
        s->Play();
        rt.StepFrames(c.framesPlaying);
        EXPECT_TRUE(s->isPlaying());
        rt.StepFrames(1);
        EXPECT_EQ(s->isPlaying(), c.loop);
    }
}

TEST_F(AudioTest, DelayPauseStopAndPlayOnAwake) {
    auto s = Source(1.0f);
    s->PlayDelayed(0.1f);
    EXPECT_FALSE(s->isPlaying());
    // Five frames of 0.02 s make up the 0.1 s delay.
    rt.StepFrames(5);
    EXPECT_TRUE(s->isPlaying());
    s->Pause();
    rt.StepFrames(100);
    EXPECT_FALSE(s->isPlaying());
    s->UnPause();
    EXPECT_TRUE(s->isPlaying());
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(s->time(), 0.0f);
    auto music = Source(10.0f, true);
    // The flag was set after the component was added, so the object is switched off and on to make
    // it count.
    music->gameObject()->SetActive(false);
    music->gameObject()->SetActive(true);
    EXPECT_TRUE(music->isPlaying());
    music->PlayOneShot(AudioClip::Make("coin", 0.1f), 0.5f);
    ASSERT_EQ(music->OneShots().size(), 1u);
    EXPECT_EQ(music->OneShots()[0].clip, "coin");
}

TEST_F(AudioTest, MixerExposedVolumes) {
    AudioMixer mixer;
    mixer.Expose("SoundsVolume", 0.0f);
    mixer.Expose("MusicVolume", 0.0f);
    EXPECT_TRUE(mixer.SetFloat("MusicVolume", -80.0f));
    float v = 1.0f;
    EXPECT_TRUE(mixer.GetFloat("MusicVolume", v));
    EXPECT_EQ(v, -80.0f);
    // A name that was not exposed is refused, and reading it overwrites v with 0 instead of
    // leaving the -80.
    EXPECT_FALSE(mixer.SetFloat("Master", -10.0f));
    EXPECT_FALSE(mixer.GetFloat("Master", v));
    EXPECT_EQ(v, 0.0f);
    EXPECT_TRUE(mixer.ClearFloat("MusicVolume"));
    mixer.GetFloat("MusicVolume", v);
    EXPECT_EQ(v, 0.0f);
    auto group = mixer.AddGroup("Master/Sounds");
    EXPECT_EQ(mixer.FindMatchingGroups("Sounds").front(), group);
    EXPECT_EQ(group->audioMixer, &mixer);
}

}  // namespace
}  // namespace platform

/*
 * Checks what a content shows and plays: sounds by name, animation clips through two kinds of
 * animator, pop-up texts and effects. Sounds are collected by a listener on the project's
 * SoundCall, while animations are driven frame by frame and read back from the player. Texts and
 * effects go through the effect manager, which needs their templates in the pool first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SlotsFixture.h"
#include "board/contents/Presentation.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"

namespace {

using game::ContentAnimator;
using game::ContentSound;
using game::ItemColor;
using slots_test::GameObject;
using slots_test::Handle;

class Presentation : public slots_test::BoardScene {
protected:
    slots_test::SampleChip* ChipTemplateCopy() {
        return pool->Emit(pool->GetPrefab<slots_test::SampleChip>(game::samples::ChipName));
    }
};

TEST_F(Presentation, SoundsPlayByNameOnlyWhenTheSessionAllows) {
    std::vector<std::string> played;
    // Kept in a variable because the same delegate has to be removed at the end. It writes to the
    // local `played`, so it must not stay subscribed after the test returns.
    platform::Delegate<void(const std::string&)> listener = [&](const std::string& id) {
        played.push_back(id);
    };
    game::Project::SoundCall() += listener;
    auto sound = GameObject::Create("Sounding")->AddComponent<ContentSound>();
    sound->Clips = {{"Press", "tap"}};
    // Called by hand, as the clips were filled in only after AddComponent.
    sound->Awake();  // the table as designed

    sound->Play("Press");  // no session
    auto* session = StartSession(false);
    sound->Play("Press");  // session not playing
    sound->OnlyDuringSession = false;
    sound->Play("Press");
    sound->Play("Missing");
    session->Play(true);
    sound->OnlyDuringSession = true;
    sound->Play("Press");
    // Five calls give two sounds: "Press" with the session rule switched off, and "Press" once the
    // session plays. The first two are held back by the rule, and "Missing" has no entry.
    EXPECT_EQ(played, (std::vector<std::string>{"tap", "tap"}));
    game::Project::SoundCall() -= listener;

    std::vector<std::string> names;
    auto* chip = ChipTemplateCopy();
    // The names come in alphabetical order, and the caller's vector is the one that gets filled.
    chip->Sound->GetClipNamesNoAlloc(names);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Awake", "Destroying", "Flashing", "Landing", "Press", "Unpress"}));
}

class Animated : public Presentation {
protected:
    // The clip gets a name of its own, "clip_" and the key, so the tests can tell the key given to
    // Play from the clip the player runs. Automatic play is off, so nothing runs before Play is
    // called. `player` refers to the animator made last.
    Handle<ContentAnimator> MakeAnimator(const char* clipName, float length, bool loop) {
        auto object = GameObject::Create("Animated");
        player = object->AddComponent<platform::Animation>();
        player->playAutomatically = false;
        auto animator = object->AddComponent<ContentAnimator>();
        animator->Clips = {
            {clipName, platform::AnimationClip::Make(std::string("clip_") + clipName, length, loop)}};
        animator->Awake();
        return animator;
    }
    float PlayTime(const char* clipName) { return (*player)[std::string("clip_") + clipName]->time; }
    Handle<platform::Animation> player;
};

TEST_F(Animated, CompletingALoopingClipWaitsForTheEndOfItsCycle) {
    auto animator = MakeAnimator("Flashing", 1.0f, true);
    animator->Play("Flashing");
    (*player)["clip_Flashing"]->time = 2.35f;
    animator->Complete("Flashing");
    // The clip advances 0.02 s a frame; its time modulo 1 s first falls to 0.1 s or below just
    // past 3 s, about 33 frames on; it is rewound, and stopped one frame later.
    runtime->StepFrames(30);
    // 2.35 + 30 × 0.02 = 2.95 s, still inside the third cycle, so Complete must not have stopped
    // the clip yet.
    EXPECT_TRUE(player->IsPlaying("clip_Flashing"));
    EXPECT_GT(PlayTime("Flashing"), 2.9f);
    runtime->StepFrames(5);
    EXPECT_FALSE(player->IsPlaying("clip_Flashing"));
    EXPECT_LT(PlayTime("Flashing"), 0.1f);
    // Once the clip has stopped, no clip is current: the name is empty and the duration 0.
    EXPECT_EQ(animator->CurrentClip(), "");
    EXPECT_EQ(animator->CurrentAnimDuration(), 0.0f);
}

TEST_F(Animated, UnscaledClipsRunWhileTimeStandsStill) {
    struct {
        bool ignoreTimeScale;
        bool advances;
    } cases[] = {{true, true}, {false, false}};
    for (const auto& c : cases) {
        auto animator = MakeAnimator("Awake", 5.0f, false);
        animator->IgnoreTimeScale = c.ignoreTimeScale;
        animator->Play("Awake");
        platform::Time::set_timeScale(0.0f);
        runtime->StepFrames(5);
        // The time scale is global, so it is put back before the check and before the next case
        // makes its animator.
        platform::Time::set_timeScale(1.0f);
        EXPECT_EQ(PlayTime("Awake") > 0.0f, c.advances);
    }
}

TEST_F(Animated, AnimatorsKnowWhetherAClipIsComplete) {
    auto animator = MakeAnimator("Press", 0.1f, false);
    // A key without a clip is ignored and does not become the current one.
    animator->Play("Unknown");
    EXPECT_EQ(animator->CurrentClip(), "");
    animator->Play("Press");
    EXPECT_TRUE(player->IsPlaying("clip_Press"));
    EXPECT_FALSE(animator->IsComplete("Press"));
    // A clip that is not running counts as complete, so waiting for one that was not started ends
    // at once.
    EXPECT_TRUE(animator->IsComplete("Awake"));
    // Six frames of 0.02 s make 0.12 s, just past the clip's 0.1 s.
    runtime->StepFrames(6);
    EXPECT_TRUE(animator->IsComplete("Press"));

    auto object = GameObject::Create("Native");
    auto engine = object->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->AddState("Idle", 1.0f);
    controller->AddState("Press", 0.5f);
    controller->AddParameter("Press", platform::AnimatorControllerParameterType::Trigger);
    // Play reaches the state through the trigger of the same name, so it takes a frame before the
    // engine reports "Press". ForceState below needs none for the duration to change.
    controller->AddAnyStateTransition("Press").conditions.push_back(
        {platform::AnimatorConditionMode::If, "Press", 0.0f});
    engine->set_runtimeAnimatorController(controller);
    auto native = object->AddComponent<game::NativeContentAnimator>();
    native->animator = engine;
    native->Play("Press");
    runtime->StepFrames(1);
    EXPECT_EQ(engine->CurrentStateName(), "Press");
    EXPECT_EQ(native->CurrentAnimDuration(), 0.5f);
    native->ForceState("Idle");
    EXPECT_EQ(native->CurrentAnimDuration(), 1.0f);
    native->Play("NoSuchClip");  // passed on unchanged; the duration stays
    EXPECT_EQ(native->CurrentAnimDuration(), 1.0f);
    EXPECT_EQ(native->CurrentClip(), "NoSuchClip");
}

class TextEffect : public game::PopUpTextEffect {};

TEST_F(Presentation, PopUpTextsAreLimitedWhileAlive) {
    auto textTemplate = GameObject::Create("Text")->AddComponent<TextEffect>();
    textTemplate->killAfterLifetime = false;  // alive until killed
    pool->Items.push_back({textTemplate, ""});
    pool->RefreshContents();
    auto& effects = *registry->EffectManager;
    effects._popupTextEffect = textTemplate;
    std::vector<game::PopUpTextEffect*> shown;
    // Ten texts fill the limit, so the eleventh call returns null. Killing one makes room for
    // exactly one more, and the count is 10 again.
    for (int i = 0; i < 10; ++i) shown.push_back(effects.ShowText("key", {}, "+"));
    EXPECT_EQ(effects.ShowText("key", {}, "+"), nullptr);
    shown.front()->Kill();
    auto* next = effects.ShowText("next", {}, "");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->Key, "next");
    EXPECT_EQ(effects.CurrentCount(), 10);
}

// Runs until it is killed.
class ColouredEffect : public game::AEffect {
public:
    bool IsComplete() override { return false; }

protected:
    void Launch() override {}
};

TEST_F(Presentation, EffectsByNameFallBackToTheFirstOfTheirTypeAndKeepTheirColourForUnknown) {
    auto effectTemplate = GameObject::Create("Sparks")->AddComponent<ColouredEffect>();
    pool->Items.push_back({effectTemplate, ""});
    pool->RefreshContents();
    platform::LogCapture log;
    // The unknown name is logged, but the effect still plays, from the first template of the
    // requested type. Callers therefore get an effect even when the name is wrong, as long as the
    // pool has one of that type.
    auto* played =
        registry->EffectManager->PlayEffect<ColouredEffect>("Missing", {1, 2, 0}, ItemColor::Unknown);
    ASSERT_NE(played, nullptr);
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Not found prefab with name Missing !"));
    EXPECT_EQ(played->Original.Get(), effectTemplate.Get());
    EXPECT_EQ(played->LastColor, ItemColor::Unknown);
    EXPECT_TRUE(played->IsStarted());
    EXPECT_EQ(played->transform()->position().y, 2.0f);
    // This call passes no name, only a position and a colour, and so picks the template by type
    // alone.
    auto* red = registry->EffectManager->PlayEffect<ColouredEffect>({}, ItemColor::Red);
    EXPECT_EQ(red->LastColor, ItemColor::Red);
}

}  // namespace

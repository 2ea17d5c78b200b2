#pragma once
// How a board content shows and sounds its life: its sound table, and its two animators (the
// state-machine one driven by trigger, state and bool names, the clip list on the legacy clip
// player), both over the platform's animation stand-ins.

#include <string>
#include <string_view>
#include <vector>

#include "board/Fwd.h"
#include "platform/base/Dictionary.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animation;
class Animator;
struct AnimationClip;
struct AnimationState;
}  // namespace platform

namespace game {

// Maps the content's sound names to the game's sound ids and asks the hub to play them.
class ContentSound : public platform::Behaviour {
public:
    struct Sound {
        std::string Name;
        std::string Clip;
        friend bool operator==(const Sound&, const Sound&) = default;
    };

    std::vector<Sound> Clips;
    bool OnlyDuringSession = true;

    RunTime* RunTimeData() const;
    void Awake() override;
    // Kept only when given.
    void Inject(RunTime* runtime);
    void Play(std::string_view clipName);
    // The sound names of every part of the object that has them, sorted, into the caller's list.
    std::vector<std::string>& GetClipNamesNoAlloc(std::vector<std::string>& cache) const;

private:
    platform::Dictionary<std::string, std::string> _clips;
    platform::Handle<RunTime> _runTimeData;
};

// The common base of the two animators: the clip last played and its timer.
class ABaseAnimator : public platform::Behaviour {
public:
    bool IgnoreTimeScale = false;

    virtual void Play(const std::string& clipName) = 0;
    // Waits while the clip is current and its time is not up.
    virtual platform::Routine Wait(const std::string& clipName) = 0;
    virtual void SetState(const std::string& clipName, bool state) = 0;

    bool IsComplete() const { return _animTimer > _currentAnimDuration; }
    // True when another clip is current or the timer has passed the duration.
    bool IsComplete(const std::string& animation) const;
    const std::string& CurrentClip() const { return _currentClip; }
    float CurrentAnimDuration() const { return _currentAnimDuration; }
    void FixedUpdate() override;

protected:
    std::string _currentClip;
    float _animTimer = 0.0f;
    float _currentAnimDuration = 0.0f;
};

// Drives the object's state-machine animator by trigger, state and bool names.
class NativeContentAnimator : public ABaseAnimator {
public:
    platform::Handle<platform::Animator> animator;

    platform::Animator* Animator() const;
    void Play(const std::string& clipName) override;
    void PlayImmediate(const std::string& stateName, float crossFadeTime);
    platform::Routine Wait(const std::string& clipName) override;
    void SetState(const std::string& clipName, bool state) override;
    void ResetTrigger(const std::string& trigger);
    // Clears every trigger parameter.
    void ResetTriggers();
    platform::Routine PlayAndWait(std::string clipName);
    void ForceState(const std::string& name);
    platform::Routine ForceStateAndWait(std::string name);
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void UpdateCurrentData(const std::string& clipName);
};

// Plays the object's clip list on its legacy clip player, can let a looping clip end its cycle,
// and keeps clips running while the game's time stands still.
class ContentAnimator : public ABaseAnimator {
public:
    struct Clip {
        std::string Name;
        platform::Ref<platform::AnimationClip> AnimationClip;
        friend bool operator==(const Clip& a, const Clip& b) { return a.Name == b.Name; }
        std::string ToString() const;
    };

    std::vector<Clip> Clips;

    void Awake() override;
    void Update() override;
    void Play(const std::string& clipName) override;
    platform::Routine PlayAndWait(std::string clipName);
    void Complete(const std::string& clipName);
    void ResetAnimation(const std::string& clipName);
    void SetState(const std::string& clipName, bool state) override {
        (void)clipName;
        (void)state;
    }
    platform::Routine Wait(const std::string& clipName) override;
    std::vector<std::string> GetClipNames() const;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void StartClip(const std::string& clipName);
    platform::Routine CompleteRoutine(std::string clipName);
    platform::AnimationState* StateOf(const std::string& clipName);

    platform::Handle<platform::Animation> _animation;
    platform::Dictionary<std::string, platform::Ref<platform::AnimationClip>> _clips;
};

}  // namespace game

/*
 * Plays a content's sounds and animations by name. ContentSound turns a name into a sound id and
 * passes it to the project's sound call, provided a session exists. Both animators share the
 * base's record of current clip, duration and timer: starting a clip sets the record, FixedUpdate
 * advances the timer, and the completion tests and waiting loops compare the two.
 * NativeContentAnimator takes durations from the controller's motions, ContentAnimator from its
 * own clip table, which Awake must fill before a clip can play.
 */
#include "board/contents/Presentation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "board/contents/Capabilities.h"
#include "board/engine/AObject.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "platform/loop/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"

namespace game {

// Clearing first lets a repeated Awake rebuild the table. The runtime comes from the board object
// on the same game object if there is one, otherwise from a search by type; if both fail, Inject
// keeps whatever was given earlier.
void ContentSound::Awake() {
    _clips.Clear();
    for (const Sound& sound : Clips) _clips.Add(sound.Name, sound.Clip);
    platform::Handle<RunTime> runtime;
    if (platform::Handle<AObject> board = GetComponent<AObject>()) runtime = board->RunTimeInstance();
    if (!runtime) runtime = platform::Object::FindObjectOfType<RunTime>();
    Inject(runtime.Get());
}

RunTime* ContentSound::RunTimeData() const {
    return _runTimeData.Get();
}

void ContentSound::Inject(RunTime* runtime) {
    if (runtime) _runTimeData = platform::Handle<RunTime>(runtime);
}

// Stays silent without a runtime, a session assistant or a current session, even when
// OnlyDuringSession is off. A name missing from the table is silent too.
void ContentSound::Play(std::string_view clipName) {
    RunTime* runtime = _runTimeData.Get();
    if (!runtime || !runtime->SessionAssistant) return;
    SessionInfo* session = runtime->Current();
    if (!session) return;
    const std::string* id = _clips.Find(std::string(clipName));
    // Outside a playing session only tables that play always are heard.
    if (OnlyDuringSession && !session->IsPlaying()) return;
    if (id) Project::SoundCall().Invoke(*id);
}

// The list is not cleared: names already in it stay, are not added twice and are sorted together
// with the new ones. Empty names are skipped.
std::vector<std::string>& ContentSound::GetClipNamesNoAlloc(std::vector<std::string>& cache) const {
    for (int i = 0; i < gameObject()->ComponentCount(); ++i) {
        auto* sounded = dynamic_cast<ISounded*>(gameObject()->ComponentAt(i));
        if (!sounded) continue;
        for (const std::string& name : sounded->GetSoundNames())
            if (!name.empty() && std::find(cache.begin(), cache.end(), name) == cache.end())
                cache.push_back(name);
    }
    std::sort(cache.begin(), cache.end());
    return cache;
}

bool ABaseAnimator::IsComplete(const std::string& animation) const {
    // The comparison is strict: with a duration of 1, a timer at exactly 1 is still running. The
    // waiting loops use the matching <=, so they end just when this turns true.
    return animation != _currentClip || _animTimer > _currentAnimDuration;
}

void ABaseAnimator::FixedUpdate() {
    _animTimer += platform::Time::fixedDeltaTime();
}

platform::Animator* NativeContentAnimator::Animator() const {
    return animator.Get();
}
void NativeContentAnimator::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(animator);
}
void ContentAnimator::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_animation);
}

// The duration is found by the motion's name, not by the state's or trigger's. If no motion bears
// the name, the clip and timer are still set but the duration keeps its previous value.
void NativeContentAnimator::UpdateCurrentData(const std::string& clipName) {
    if (platform::Animator* engine = Animator())
        if (platform::Ref<platform::AnimatorController> controller = engine->runtimeAnimatorController())
            for (const platform::AnimatorState& state : controller->states)
                if (state.motion && state.motion->name == clipName) {
                    _currentAnimDuration = state.motion->length;
                    break;
                }
    _currentClip = clipName;
    _animTimer = 0.0f;
}

// One name serves as both the trigger and the motion looked up for the duration, so the two must
// be named alike in the controller.
void NativeContentAnimator::Play(const std::string& clipName) {
    if (platform::Animator* engine = Animator()) engine->SetTrigger(clipName);
    UpdateCurrentData(clipName);
}

// Leaves the current clip, duration and timer alone, so IsComplete and Wait go on describing the
// clip recorded before the cross-fade.
void NativeContentAnimator::PlayImmediate(const std::string& stateName, float crossFadeTime) {
    if (platform::Animator* engine = Animator()) engine->CrossFadeInFixedTime(stateName, crossFadeTime);
}

platform::Routine NativeContentAnimator::Wait(const std::string& clipName) {
    while (_currentClip == clipName && _animTimer <= _currentAnimDuration) co_yield nullptr;
}

void NativeContentAnimator::SetState(const std::string& clipName, bool state) {
    if (platform::Animator* engine = Animator()) engine->SetBool(clipName, state);
}

void NativeContentAnimator::ResetTrigger(const std::string& trigger) {
    if (platform::Animator* engine = Animator()) engine->ResetTrigger(trigger);
}

void NativeContentAnimator::ResetTriggers() {
    platform::Animator* engine = Animator();
    if (!engine) return;
    // Only parameters of trigger type are reset; bools set through SetState keep their values.
    for (const platform::AnimatorControllerParameter& parameter : engine->parameters())
        if (parameter.type == platform::AnimatorControllerParameterType::Trigger)
            engine->ResetTrigger(parameter.name);
}

// Play must come first because it sets the duration that the wait uses. The length is fixed at
// that moment, so starting another clip does not cut this wait short, unlike Wait.
platform::Routine NativeContentAnimator::PlayAndWait(std::string clipName) {
    Play(clipName);
    co_yield AObject::WaitForSecondsAsFixedFrames(_currentAnimDuration);
}

// Enters the state directly from its beginning, without a trigger. The name must also be the
// motion's name for the duration to be found.
void NativeContentAnimator::ForceState(const std::string& name) {
    if (platform::Animator* engine = Animator()) engine->Play(name, 0, 0.0f);
    UpdateCurrentData(name);
}

platform::Routine NativeContentAnimator::ForceStateAndWait(std::string name) {
    ForceState(name);
    co_yield AObject::WaitForSecondsAsFixedFrames(_currentAnimDuration);
}

std::string ContentAnimator::Clip::ToString() const {
    return "Clip: " + Name + ":" + (AnimationClip ? AnimationClip->name : std::string("null"));
}

void ContentAnimator::Awake() {
    _animation = GetComponent<platform::Animation>();
    _clips.Clear();
    // Entries without a clip are left out, so a name found in the table has a clip that can be
    // used unchecked. When a name is listed twice, the later entry wins.
    for (const Clip& clip : Clips)
        if (clip.AnimationClip) _clips[clip.Name] = clip.AnimationClip;
    if (!_animation) return;
    // The player knows each clip by the clip's own name, not by the name in the table, so calls to
    // the player must translate first, as StateOf does.
    for (const auto& pair : _clips) _animation->AddClip(pair.Value, pair.Value->name);
}

platform::AnimationState* ContentAnimator::StateOf(const std::string& clipName) {
    const platform::Ref<platform::AnimationClip>* clip = _clips.Find(clipName);
    if (!clip || !_animation) return nullptr;
    return (*_animation)[(*clip)->name];
}

void ContentAnimator::Update() {
    if (!IgnoreTimeScale || _currentClip.empty() || IsComplete()) return;
    // Any time scale that is not practically zero leaves the clip to the player. At zero, the
    // clip's state is pushed on by unscaled time here; the base's timer is not touched.
    if (std::fabs(platform::Time::timeScale()) >= std::numeric_limits<float>::min()) return;
    if (platform::AnimationState* state = StateOf(_currentClip))
        state->time += platform::Time::unscaledDeltaTime();
}

// The name must be in the table, which both callers check first. Without a player, the clip,
// duration and timer are still recorded, so waits run their course.
void ContentAnimator::StartClip(const std::string& clipName) {
    const platform::Ref<platform::AnimationClip>& clip = _clips.At(clipName);
    _currentClip = clipName;
    _currentAnimDuration = clip->length;
    _animTimer = 0.0f;
    if (_animation) _animation->Play(clip->name);
}

// An unlisted name changes nothing: the clip already playing stays current.
void ContentAnimator::Play(const std::string& clipName) {
    if (_clips.ContainsKey(clipName)) StartClip(clipName);
}

// Ends early when another clip becomes current. The name is taken by value because it is compared
// again after each yield, when the caller's string may be gone.
platform::Routine ContentAnimator::PlayAndWait(std::string clipName) {
    if (!_clips.ContainsKey(clipName)) co_return;
    StartClip(clipName);
    while (_currentClip == clipName && _animTimer <= _currentAnimDuration) co_yield nullptr;
}

void ContentAnimator::Complete(const std::string& clipName) {
    if (_clips.ContainsKey(clipName)) StartCoroutine(CompleteRoutine(clipName));
}

platform::Routine ContentAnimator::CompleteRoutine(std::string clipName) {
    const platform::Ref<platform::AnimationClip> clip = _clips.At(clipName);
    // Position within the current cycle: a clip of length 2 at time 5.3 gives 1.3 and the routine
    // waits; at 6.05 it gives 0.05, within the 0.1 allowed, and it goes on. A missing state or
    // zero length gives 0, which ends the wait and avoids a division by zero.
    auto playTime = [&]() -> float {
        platform::AnimationState* state = StateOf(clipName);
        return state && clip->length > 0.0f ? std::fmod(state->time, clip->length) : 0.0f;
    };
    while (playTime() > 0.1f) co_yield nullptr;
    // The clip is rewound and given one frame at its start before it is stopped.
    if (platform::AnimationState* state = StateOf(clipName)) state->time = 0.0f;
    co_yield nullptr;
    if (_animation) _animation->Stop(clip->name);
    // Clearing the name ends a PlayAndWait still running for this clip and keeps Update from
    // pushing it on.
    _currentClip.clear();
    _currentAnimDuration = 0.0f;
}

// The clip stays current but its duration becomes 0, so it counts as complete as soon as the timer
// is above 0.
void ContentAnimator::ResetAnimation(const std::string& clipName) {
    platform::AnimationState* state = StateOf(clipName);
    if (!_clips.ContainsKey(clipName)) return;
    if (state) state->time = 0.0f;
    if (_animation) _animation->Stop(_clips.At(clipName)->name);
    _currentAnimDuration = 0.0f;
}

platform::Routine ContentAnimator::Wait(const std::string& clipName) {
    (void)clipName;
    co_return;
}

std::vector<std::string> ContentAnimator::GetClipNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < gameObject()->ComponentCount(); ++i)
        if (auto* animated = dynamic_cast<IAnimated*>(gameObject()->ComponentAt(i)))
            for (const std::string& name : animated->GetAnimationNames()) names.push_back(name);
    // Sorting must come first, since unique removes only neighbouring duplicates.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace game

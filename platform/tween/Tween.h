#pragma once
// Frame-driven tweens, advanced in the update phase on scaled time (or unscaled, SetUpdate(true)).
//
// Callbacks, in the order they fire: OnStart (first update after the delay), OnUpdate (every
// update), OnStepComplete (end of each loop), OnComplete (once, at the end), OnKill (when the
// tween is killed, which a finished tween is unless SetAutoKill(false)). Kill() fires OnKill only;
// Complete() jumps to the end and fires OnUpdate, OnStepComplete, OnComplete, then OnKill.
// A tween whose target object is destroyed dies silently: no callback fires.
//
// Tweens are plain objects held by Ref; a killed tween stays readable (IsActive() is false).
// Tweens inside a sequence are driven by it: their callbacks fire as the sequence reaches them;
// Kill and Complete on them are misuse. Yoyo playback runs a sequence's callbacks forwards only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Recycled.h"
#include "platform/base/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Color.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"
#include "platform/tween/Ease.h"

namespace platform {

class Object;
class Sequence;

enum class LoopType : int32_t { Restart = 0, Yoyo = 1 };

using TweenCallback = std::function<void()>;

class Tween {
public:
    virtual ~Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    // ---- options ----
    Tween& SetEase(Ease ease);
    Tween& SetEase(const AnimationCurve& curve);
    Tween& SetDelay(float seconds);
    // loops: -1 for ever; 0 and 1 both mean once.
    Tween& SetLoops(int32_t loops, LoopType type = LoopType::Restart);
    // The duration given at creation becomes a speed in units per second.
    Tween& SetSpeedBased(bool speedBased = true);
    Tween& SetUpdate(bool ignoreTimeScale);
    Tween& SetAutoKill(bool autoKill);
    // A scene object (the tween dies with it) or any identity for Kill/Complete by target.
    Tween& SetTarget(const Object* target);
    Tween& SetTarget(const void* target);
    Tween& SetId(std::string id);
    Tween& OnStart(TweenCallback cb);
    Tween& OnUpdate(TweenCallback cb);
    Tween& OnStepComplete(TweenCallback cb);
    Tween& OnComplete(TweenCallback cb);
    Tween& OnKill(TweenCallback cb);

    // ---- control ----
    void Play();
    void Pause();
    void TogglePause();
    // Back to the start (start values applied, delay again unless told otherwise) and playing.
    void Restart(bool includeDelay = true);
    // Jumps to `to` seconds (loops included, delay excluded) without callbacks.
    void Goto(float to, bool andPlay = false);
    // To the end at once; completion fires once (with callbacks unless told otherwise).
    void Complete(bool withCallbacks = true);
    // OnKill only, unless `complete`, which completes first.
    void Kill(bool complete = false);

    bool IsActive() const noexcept { return active_; }
    bool IsPlaying() const noexcept { return active_ && playing_ && !complete_; }
    bool IsComplete() const noexcept { return complete_; }
    bool IsNested() const noexcept { return parent_ != nullptr; }
    // Per loop, or all loops (infinity for endless loops).
    float Duration(bool includeLoops = true) const;
    float Elapsed(bool includeLoops = true) const;
    int32_t CompletedLoops() const noexcept { return completedLoops_; }
    int32_t Loops() const noexcept { return loops_; }
    float Delay() const noexcept { return delay_; }
    Ease GetEase() const noexcept { return ease_; }
    const void* Target() const noexcept { return target_; }
    const std::string& Id() const noexcept { return id_; }
    bool IgnoresTimeScale() const noexcept { return ignoreTimeScale_; }

    // ---- driven by the tween manager and by sequences ----
    // Root tweens run on the runtime's exact microsecond clock.
    void Advance(int64_t dtUs);
    // Span inside a parent sequence: delay plus every loop.
    float Span() const { return delay_ + Duration(true); }
    // Seeks to `total` seconds after the delay; callbacks fire when `fire`.
    void Seek(double total, bool fire, bool forceDone = false);
    void RewindSilently();
    bool TargetDestroyed() const;
    void KillSilently();

protected:
    Tween() = default;
    // Start values are read here, at the first update after the delay.
    virtual void OnStartup() {}
    // `local` in [0, duration] within loop `loopIndex`.
    virtual void ApplyAt(int32_t loopIndex, double local);
    // Eased progress in [0, 1] (beyond it for overshooting eases).
    virtual void Evaluate(float eased) { (void)eased; }
    virtual void OnRewind() {}
    virtual void OnLoopRestart() {}
    // A killed tween takes what it holds with it.
    virtual void OnKilled() {}
    // Speed-based tweens report the distance they cover.
    virtual float Distance() const { return 0.0f; }
    float LoopProgress(int32_t loopIndex, double local) const;
    void Fire(const TweenCallback& cb);

    float duration_ = 0.0f;
    Ease ease_ = Ease::OutQuad;
    AnimationCurve curve_;

private:
    friend class Sequence;
    friend class TweenManager;
    void EnsureStarted(bool fire);
    int64_t DelayUs() const;
    void CheckRoot(const char* what) const;

    float delay_ = 0.0f;
    int64_t runUs_ = 0;  // root tweens: time since play, delay included
    double elapsed_ = 0.0;
    int32_t loops_ = 1;
    int32_t completedLoops_ = 0;
    LoopType loopType_ = LoopType::Restart;
    bool active_ = true;
    bool playing_ = true;
    bool started_ = false;
    bool complete_ = false;
    bool autoKill_ = true;
    bool speedBased_ = false;
    bool ignoreTimeScale_ = false;
    bool hasTargetObject_ = false;
    bool firing_ = false;  // the running Seek fires callbacks
    const void* target_ = nullptr;
    Handle<Object> targetObject_;
    Sequence* parent_ = nullptr;
    std::string id_;
    TweenCallback onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

// A timeline of tweens, intervals and callbacks. Append puts an item at the current end, Join at
// the start of the last appended or inserted item, Insert at a given time. Its ease (Linear
// unless set) maps the sequence's own time.
class Sequence final : public Tween {
public:
    Sequence();
    Sequence& Append(const Ref<Tween>& tween);
    Sequence& Join(const Ref<Tween>& tween);
    Sequence& Insert(float atPosition, const Ref<Tween>& tween);
    Sequence& Prepend(const Ref<Tween>& tween);
    Sequence& AppendInterval(float interval);
    Sequence& PrependInterval(float interval);
    Sequence& AppendCallback(TweenCallback cb);
    Sequence& InsertCallback(float atPosition, TweenCallback cb);

protected:
    void ApplyAt(int32_t loopIndex, double local) override;
    void OnRewind() override;
    void OnLoopRestart() override;
    void OnKilled() override;

private:
    struct Item {
        float start;
        Ref<Tween> tween;     // null for a callback
        TweenCallback callback;
    };
    void Adopt(const Ref<Tween>& tween);
    void AddItem(float start, const Ref<Tween>& tween);
    std::vector<Item, RecyclingAllocator<Item>> items_;
    float lastStart_ = 0.0f;
    double prevTime_ = -1.0;
    bool fireNext_ = true;
};

// Interpolation of the value kinds a generic tween accepts.
float TweenLerp(float a, float b, float t);
Vector2 TweenLerp(Vector2 a, Vector2 b, float t);
Vector3 TweenLerp(Vector3 a, Vector3 b, float t);
Vector4 TweenLerp(Vector4 a, Vector4 b, float t);
Color TweenLerp(Color a, Color b, float t);
float TweenDistance(float a, float b);
float TweenDistance(Vector2 a, Vector2 b);
float TweenDistance(Vector3 a, Vector3 b);
float TweenDistance(Vector4 a, Vector4 b);
float TweenDistance(Color a, Color b);

// A tween of a value from the getter's value (read at start) to `end`.
template <class T>
class ValueTweener final : public Tween {
public:
    ValueTweener(std::function<T()> getter, std::function<void(T)> setter, T end, float duration)
        : getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {
        duration_ = duration;
    }
    // Starts from `from` instead of the getter's value.
    ValueTweener& From(T from) {
        from_ = from;
        hasFrom_ = true;
        return *this;
    }
    T StartValue() const { return start_; }
    T EndValue() const { return end_; }
    // New end, and a fresh start value from the getter when `snapStartValue`.
    void ChangeEndValue(T end, bool snapStartValue = false) {
        end_ = end;
        if (snapStartValue && getter_) start_ = getter_();
    }

protected:
    void OnStartup() override { start_ = hasFrom_ ? from_ : (getter_ ? getter_() : T{}); }
    void Evaluate(float eased) override {
        if (setter_) setter_(TweenLerp(start_, end_, eased));
    }
    float Distance() const override { return TweenDistance(getter_ ? getter_() : T{}, end_); }

private:
    std::function<T()> getter_;
    std::function<void(T)> setter_;
    T start_{}, end_{}, from_{};
    bool hasFrom_ = false;
};

// Class-wide tween operations.
namespace Tweens {

template <class T>
Ref<ValueTweener<T>> To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration);

// A value pushed along `direction` and sprung back: a damped oscillation of `vibrato` half-waves
// ending at the start value; swings back past the start are scaled by `elasticity` (0..1).
Ref<Tween> Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 direction,
                 float duration, int32_t vibrato = 10, float elasticity = 1.0f);
// Random offsets (EngineRandom) of up to `strength`, shrinking to zero (or, without `fadeOut`,
// keeping their size); ends at the start value.
Ref<Tween> Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                 Vector3 strength, int32_t vibrato = 10, float randomness = 90.0f, bool fadeOut = true);
// Calls `callback` after `delay` seconds (unscaled unless told otherwise).
Ref<Sequence> DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);
Ref<Sequence> NewSequence();

// Root tweens with the target (or id); returns how many were affected.
int32_t Kill(const void* target, bool complete = false);
int32_t KillById(const std::string& id, bool complete = false);
int32_t Complete(const void* target, bool withCallbacks = true);
int32_t KillAll(bool complete = false);
int32_t CompleteAll(bool withCallbacks = true);
int32_t Pause(const void* target);
int32_t Play(const void* target);
bool IsTweening(const void* target);
int32_t TotalActiveTweens();
int32_t TotalPlayingTweens();
// Kept for callers that size the pools; storage grows on demand.
void SetTweensCapacity(int32_t tweeners, int32_t sequences);

void Register(const Ref<Tween>& tween);

}  // namespace Tweens

template <class T>
Ref<ValueTweener<T>> Tweens::To(std::function<T()> getter, std::function<void(T)> setter, T end, float duration) {
    auto t = MakeRecycled<ValueTweener<T>>(std::move(getter), std::move(setter), end, duration);
    Register(t);
    return t;
}

}  // namespace platform

/*
 * Keeps the root tweens in a manager that hands each one the frame's time. Advance turns that time
 * into a position after the delay, Seek starts the tween when needed and walks it through its
 * loops, and ApplyAt eases the progress and passes it to Evaluate. A Sequence replaces ApplyAt and
 * seeks its children with the same Seek, so nested tweens get their time from the parent and not
 * from the manager. User callbacks can kill a tween in the middle of a step, which is why active_
 * is read again after them.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/loop/Guarded.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/math/Mathf.h"
#include "platform/random/EngineRandom.h"
#include "platform/scene/Object.h"

namespace platform {

// The root tweens of the live runtime, advanced once per update phase.
class TweenManager final : public IFrameService {
public:
    TweenManager() : runtime_(&Runtime::Current()) {
        tweens_.reserve(256);
        runtime_->AddFrameService(FramePhase::Update, this, FrameOrder::Tweens);
    }
    // The runtime may already be gone or replaced by now, so the service is removed just when the
    // current runtime is still the one it was added to.
    ~TweenManager() override {
        if (Runtime::TryCurrent() == runtime_) runtime_->RemoveFrameService(FramePhase::Update, this);
    }
    static TweenManager& Get() { return StaticState<TweenManager>::Get(); }

    // May be called from a callback during a pass and reallocate the list, so the loops below go
    // by index and not by iterator.
    void Add(Ref<Tween> t) { tweens_.push_back(std::move(t)); }

    void OnFramePhase(FramePhase) override {
        const int64_t dt = runtime_->DeltaUs();
        const int64_t udt = runtime_->UnscaledDeltaUs();
        const size_t n = tweens_.size();  // tweens made during the pass start next frame
        for (size_t i = 0; i < n; ++i) {
            // A plain pointer is enough: the list entry keeps the tween alive, and entries are
            // erased after the loop.
            Tween* t = tweens_[i].get();
            // A nested tween is moved by its sequence; advancing it here as well would count its
            // time twice.
            if (!t->IsActive() || t->IsNested()) continue;
            if (t->TargetDestroyed()) {
                t->KillSilently();
                continue;
            }
            t->Advance(t->IgnoresTimeScale() ? udt : dt);
        }
        // Erasing after the loop keeps the indices stable. A tween that joined a sequence also
        // leaves the list here, and the sequence's item then holds it.
        std::erase_if(tweens_, [](const Ref<Tween>& t) { return !t->IsActive() || t->IsNested(); });
    }

    // Runs op on each active root tween that pred accepts and returns how many there were. Tweens
    // added by callbacks meanwhile are not visited, and killed ones stay in the list until the
    // next frame pass.
    template <class Pred, class Op>
    int32_t ForEach(Pred pred, Op op) {
        int32_t count = 0;
        const size_t n = tweens_.size();
        for (size_t i = 0; i < n; ++i) {
            Ref<Tween> t = tweens_[i];  // kept alive while its callbacks run
            if (!t->IsActive() || t->IsNested() || !pred(*t)) continue;
            op(*t);
            ++count;
        }
        return count;
    }

private:
    Runtime* runtime_;
    std::vector<Ref<Tween>> tweens_;
};

// ---- options ----

Tween& Tween::SetEase(Ease ease) {
    ease_ = ease;
    return *this;
}
Tween& Tween::SetEase(const AnimationCurve& curve) {
    // Custom makes the easing read curve_, which ApplyAt passes along for every ease.
    ease_ = Ease::Custom;
    curve_ = curve;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    delay_ = seconds < 0.0f ? 0.0f : seconds;
    return *this;
}
Tween& Tween::SetLoops(int32_t loops, LoopType type) {
    // Leaves loops_ at -1 for endless or at 1 and above: -3 becomes -1 and 0 becomes 1. Duration
    // and Seek rely on this range.
    loops_ = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    loopType_ = type;
    return *this;
}
// When set, the duration is read as units per second until the tween starts; EnsureStarted then
// turns it into seconds.
Tween& Tween::SetSpeedBased(bool speedBased) {
    speedBased_ = speedBased;
    return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
    ignoreTimeScale_ = ignoreTimeScale;
    return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
    autoKill_ = autoKill;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    target_ = target;
    targetObject_ = Handle<Object>(const_cast<Object*>(target));
    // An empty handle looks the same for a destroyed target and for none at all; this flag tells
    // them apart.
    hasTargetObject_ = target != nullptr;
    return *this;
}
// A plain address is just an identity for lookups such as Tweens::Kill. Nothing watches its
// lifetime, so the handle of an earlier Object target is cleared.
Tween& Tween::SetTarget(const void* target) {
    target_ = target;
    targetObject_ = {};
    hasTargetObject_ = false;
    return *this;
}
Tween& Tween::SetId(std::string id) {
    id_ = std::move(id);
    return *this;
}
Tween& Tween::OnStart(TweenCallback cb) {
    onStart_ = std::move(cb);
    return *this;
}
Tween& Tween::OnUpdate(TweenCallback cb) {
    onUpdate_ = std::move(cb);
    return *this;
}
Tween& Tween::OnStepComplete(TweenCallback cb) {
    onStepComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnComplete(TweenCallback cb) {
    onComplete_ = std::move(cb);
    return *this;
}
Tween& Tween::OnKill(TweenCallback cb) {
    onKill_ = std::move(cb);
    return *this;
}

// ---- control ----

void Tween::CheckRoot(const char* what) const {
    if (parent_)
        throw MisuseError(std::string("Tween::") + what + " was called on a tween inside a sequence.",
                          "Control the sequence that holds it.");
}

// Does nothing on a killed tween. A completed one does not move again through Play alone, because
// Advance stops at complete_; Restart or Goto clears that.
void Tween::Play() {
    CheckRoot("Play");
    if (active_) playing_ = true;
}
void Tween::Pause() {
    CheckRoot("Pause");
    playing_ = false;
}
void Tween::TogglePause() { playing_ ? Pause() : Play(); }

void Tween::Restart(bool includeDelay) {
    CheckRoot("Restart");
    if (!active_) return;
    RewindSilently();
    // runUs_ counts the delay too, so starting it at DelayUs() skips the wait. With a delay of 0.5
    // s it begins at 500000.
    runUs_ = includeDelay ? 0 : DelayUs();
    playing_ = true;
}

// `to` is in seconds after the delay and counts across loops. Going back rewinds first and then
// seeks forward, and no callbacks fire on the way.
void Tween::Goto(float to, bool andPlay) {
    CheckRoot("Goto");
    if (!active_) return;
    if (to < elapsed_) RewindSilently();
    if (to < 0.0f) to = 0.0f;
    // The clock has to match the new position, or the next Advance would jump back to the old one.
    // With a delay of 0.5 s, going to 2 s sets 2500000.
    runUs_ = DelayUs() + static_cast<int64_t>(std::llround(static_cast<double>(to) * 1e6));
    Seek(to, false);
    playing_ = andPlay && !complete_;
}

// An endless tween has an infinite Duration(true), but the forced Seek replaces that total before
// using it. Seek leaves the killing to this method when forced.
void Tween::Complete(bool withCallbacks) {
    CheckRoot("Complete");
    if (!active_ || complete_) return;
    Seek(Duration(true), withCallbacks, true);
    // Without callbacks a finished tween still goes away.
    if (active_ && complete_ && autoKill_) {
        if (withCallbacks) Kill();
        else KillSilently();
    }
}

void Tween::Kill(bool complete) {
    CheckRoot("Kill");
    if (!active_) return;
    if (complete) Complete(true);
    // With auto-kill on, Complete has already killed the tween; this second check keeps OnKill
    // from firing twice.
    if (!active_) return;
    // Cleared before any handler runs, so a Kill from inside OnKill returns at once.
    active_ = false;
    playing_ = false;
    OnKilled();
    Fire(onKill_);
}

// Has no root check, because a sequence calls it on its children and the manager on tweens whose
// target is gone.
void Tween::KillSilently() {
    if (!active_) return;
    active_ = false;
    playing_ = false;
    OnKilled();
}

bool Tween::TargetDestroyed() const { return hasTargetObject_ && !targetObject_; }

// Before a speed-based tween starts, duration_ still holds the speed, and so does this result.
float Tween::Duration(bool includeLoops) const {
    if (!includeLoops) return duration_;
    if (loops_ < 0) return std::numeric_limits<float>::infinity();
    return duration_ * static_cast<float>(loops_);
}

float Tween::Elapsed(bool includeLoops) const {
    if (includeLoops) return static_cast<float>(elapsed_);
    // A finished tween has completedLoops_ equal to loops_; the cap makes it report the end of its
    // last loop. With 3 loops of 2 s, 6 s elapsed gives 6 - 4 = 2 and not 0.
    const int32_t whole = loops_ < 0 ? completedLoops_ : std::min(completedLoops_, loops_ - 1);
    return static_cast<float>(elapsed_ - static_cast<double>(duration_) * whole);
}

int64_t Tween::DelayUs() const { return static_cast<int64_t>(std::llround(static_cast<double>(delay_) * 1e6)); }

void Tween::Fire(const TweenCallback& cb) {
    if (!cb) return;
    // A copy runs: the handler may set its own slot again, which would free it mid-call.
    const TweenCallback run = cb;
    Guarded(run);
}

// ---- time ----

void Tween::EnsureStarted(bool fire) {
    if (started_) return;
    started_ = true;
    OnStartup();
    if (speedBased_) {
        const float speed = duration_;
        // Distance needs the ends that OnStartup has just set. A distance of 6 at speed 2 gives 3
        // seconds; a speed of zero or less gives no duration, and the tween finishes at once.
        duration_ = speed > 0.0f ? Distance() / speed : 0.0f;
    }
    if (fire) Fire(onStart_);
}

// Time adds up in whole microseconds, so rounding does not pile up. While the delay lasts nothing
// is started: with a 0.5 s delay, a step from 480000 to 513000 seeks to 0.013 s.
void Tween::Advance(int64_t dtUs) {
    if (!active_ || !playing_ || complete_) return;
    runUs_ += dtUs;
    const int64_t intoUs = runUs_ - DelayUs();
    if (intoUs < 0) return;
    Seek(static_cast<double>(intoUs) / 1e6, true);
}

// Odd yoyo loops run backwards, and since the flip comes before the ease, the way back retraces
// the same curve. With a duration of 2, loop 1 at 0.5 s gives 1 - 0.25 = 0.75. Zero duration
// counts as the end and avoids a division.
float Tween::LoopProgress(int32_t loopIndex, double local) const {
    if (duration_ <= 0.0f) return 1.0f;
    double t = local / static_cast<double>(duration_);
    if (loopType_ == LoopType::Yoyo && (loopIndex % 2) == 1) t = 1.0 - t;
    return static_cast<float>(t);
}

void Tween::ApplyAt(int32_t loopIndex, double local) {
    Evaluate(EaseValue(ease_, &curve_, LoopProgress(loopIndex, local)));
}

// `total` is the time after the delay, counted over all loops. forceDone ends the tween whatever
// the total is, and a duration of zero or less does the same.
void Tween::Seek(double total, bool fire, bool forceDone) {
    // ApplyAt does not receive `fire`, so a sequence reads this field to decide whether its
    // callbacks may run.
    firing_ = fire;
    EnsureStarted(fire);
    if (!active_) return;
    const bool endless = loops_ < 0;
    const double d = duration_;
    // Durations are floats and clocks whole microseconds: ends within the tolerance count as reached.
    const double eps = 1e-6;
    // The float 0.3 is slightly above 0.3 as a double, so a clock at 300000 microseconds would
    // fall just short of the end without the tolerance.
    const bool done = forceDone || d <= 0.0 || (!endless && total + eps >= d * loops_);
    int32_t loopsDone;
    double local;
    if (done) {
        // An endless tween told to complete ends at the end of its current loop.
        loopsDone = endless ? completedLoops_ + 1 : loops_;
        local = d;
        total = d * loopsDone;
    } else {
        // The tolerance can round up to a loop that is not quite reached, which makes the
        // remainder slightly negative; the next line lifts it to zero.
        loopsDone = static_cast<int32_t>(std::floor((total + eps) / d));
        local = std::max(0.0, total - d * loopsDone);
    }
    if (total < elapsed_) {
        // Backwards (a yoyo parent or Goto): no callbacks, no completion.
        completedLoops_ = loopsDone;
        elapsed_ = total;
        complete_ = false;
        ApplyAt(loopsDone, local);
        return;
    }
    // Index of the loop to show. When done, that is the last loop at its full length: 3 finished
    // loops show loop 2, not the start of a fourth.
    const int32_t last = done ? loopsDone - 1 : loopsDone;
    // One long frame can span several loops. Each is applied at its end and reports its own step,
    // so no OnStepComplete is lost.
    for (int32_t i = completedLoops_; i < last; ++i) {
        ApplyAt(i, d);
        if (fire) {
            Fire(onStepComplete_);
            if (!active_) return;
        }
        completedLoops_ = i + 1;
        // A sequence puts its children back here so that they can play again. Yoyo loops go on
        // from where the last one ended.
        if (loopType_ == LoopType::Restart) OnLoopRestart();
    }
    completedLoops_ = loopsDone;
    // Stored before applying and before OnUpdate, so handlers see the new position.
    elapsed_ = total;
    ApplyAt(last, local);
    if (fire) {
        Fire(onUpdate_);
        if (!active_) return;
    }
    // A sequence goes on seeking children that have ended; checking complete_ makes the completion
    // callbacks fire once per run.
    if (done && !complete_) {
        complete_ = true;
        playing_ = false;
        if (fire) {
            Fire(onStepComplete_);
            if (!active_) return;
            Fire(onComplete_);
            if (!active_) return;
            // A nested tween stays active after its end, because its sequence may rewind it or
            // play it backwards.
            if (autoKill_ && !parent_ && !forceDone) Kill();
        }
    }
}

// OnRewind comes first, so a sequence resets its children and its previous time before it is
// applied at 0. A tween that has not started has no start value to write back. The clock runUs_ is
// left to the caller.
void Tween::RewindSilently() {
    elapsed_ = 0.0;
    completedLoops_ = 0;
    complete_ = false;
    OnRewind();
    firing_ = false;
    if (started_) ApplyAt(0, 0.0f);
}

// ---- sequences ----

Sequence::Sequence() { ease_ = Ease::Linear; }

// All checks come before the first change, so a refused tween stays as it was.
void Sequence::Adopt(const Ref<Tween>& tween) {
    if (!tween) throw ArgumentError("tween", "A sequence cannot hold a null tween.");
    if (tween.get() == this) throw MisuseError("A sequence cannot hold itself.", "Nest a new sequence instead.");
    if (tween->parent_) throw MisuseError("The tween is already inside a sequence.", "Each tween belongs to one sequence.");
    if (!tween->active_) throw MisuseError("A killed tween cannot join a sequence.", "Create a new tween.");
    if (started_) throw MisuseError("A sequence cannot change once it has started.", "Build it before the next frame.");
    tween->parent_ = this;
    // A tween paused before joining counts as playing again, because Play throws on it from now
    // on.
    tween->playing_ = true;
}

// Keeps duration_ at the latest end and remembers the start for Join. With duration 2, appending a
// span of 1.5 starts at 2 and gives 3.5; joining a span of 3 then also starts at 2 and gives 5.
void Sequence::AddItem(float start, const Ref<Tween>& tween) {
    Adopt(tween);
    items_.push_back({start, tween, {}});
    lastStart_ = start;
    duration_ = std::max(duration_, start + tween->Span());
}

Sequence& Sequence::Append(const Ref<Tween>& tween) {
    AddItem(duration_, tween);
    return *this;
}
Sequence& Sequence::Join(const Ref<Tween>& tween) {
    AddItem(lastStart_, tween);
    return *this;
}
Sequence& Sequence::Insert(float atPosition, const Ref<Tween>& tween) {
    AddItem(atPosition, tween);
    return *this;
}
Sequence& Sequence::Prepend(const Ref<Tween>& tween) {
    Adopt(tween);
    const float span = tween->Span();
    for (Item& it : items_) it.start += span;
    items_.insert(items_.begin(), Item{0.0f, tween, {}});
    // A Join after this runs beside the prepended tween.
    lastStart_ = 0.0f;
    duration_ += span;
    return *this;
}
Sequence& Sequence::AppendInterval(float interval) {
    duration_ += interval;
    return *this;
}
Sequence& Sequence::PrependInterval(float interval) {
    for (Item& it : items_) it.start += interval;
    duration_ += interval;
    return *this;
}
Sequence& Sequence::AppendCallback(TweenCallback cb) { return InsertCallback(duration_, std::move(cb)); }
Sequence& Sequence::InsertCallback(float atPosition, TweenCallback cb) {
    // A null tween marks the item as a callback. lastStart_ stays put, so a later Join still lines
    // up with the last tween.
    items_.push_back({atPosition, nullptr, std::move(cb)});
    duration_ = std::max(duration_, atPosition);
    return *this;
}

void Sequence::ApplyAt(int32_t loopIndex, double local) {
    const double d = duration_;
    double time;
    if (ease_ == Ease::Linear) {
        // Kept in double so children and callbacks line up with the microsecond clock.
        time = d > 0.0 ? local : 0.0;
        if (loopType_ == LoopType::Yoyo && (loopIndex % 2) == 1) time = d - time;
    } else {
        // An overshooting ease can give a time outside the sequence; the clamp further down keeps
        // each child within its own span.
        time = static_cast<double>(EaseValue(ease_, &curve_, LoopProgress(loopIndex, local))) * d;
    }
    const double eps = 1e-6;
    const bool forward = time >= prevTime_;
    // Callbacks stay quiet when time runs backwards, as in the second half of a yoyo, and during
    // silent seeks.
    const bool fire = forward && firing_;
    (void)d;
    // By position, each item read again after every call: a callback may add to this sequence.
    for (size_t i = 0; i < items_.size(); ++i) {
        const float start = items_[i].start;
        if (!items_[i].tween) {
            // A callback fires when its position lies after the previous time and not after the
            // current one. At position 1, a step from 0.99 to 1.01 fires it and the next step does
            // not.
            if (fire && prevTime_ + eps < start && start <= time + eps) {
                Fire(items_[i].callback);
                if (!IsActive()) return;
            }
            continue;
        }
        // This reference keeps the child alive if a callback changes the item list during the
        // Seek.
        const Ref<Tween> held = items_[i].tween;
        Tween& child = *held;
        if (!child.active_) continue;
        if (child.TargetDestroyed()) {
            child.KillSilently();
            continue;
        }
        // A child not yet reached is left alone, so it does not read its start value too early.
        // One that has started still gets a Seek, which takes it back to its start when time runs
        // backwards.
        if (time + eps < start && !child.started_) continue;
        const double span = child.Span();
        // For a child starting at 1 with a delay of 0.5, time 1.8 gives 0.3 into the child.
        double into = std::clamp(time - start, 0.0, span) - child.delay_;
        if (into < 0.0) {
            // Within the delay, a child that has already moved is returned to its start; the
            // others are skipped.
            if (!child.started_ || child.elapsed_ == 0.0) continue;
            into = 0.0;
        }
        child.Seek(into, fire);
        if (!IsActive()) return;
    }
    // Set last, since the callback check above compares against the time of the previous call.
    prevTime_ = time;
}

// Goes from last to first: when several children drive the same value, the earliest one writes its
// start value last and so decides the result.
void Sequence::OnRewind() {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it)
        if (it->tween && it->tween->active_) it->tween->RewindSilently();
    // Lies before position 0, so that a callback at 0 fires again when the next loop begins.
    prevTime_ = -1.0;
}

void Sequence::OnLoopRestart() { OnRewind(); }

// Children go with the sequence, and their OnKill handlers are not called.
void Sequence::OnKilled() {
    for (Item& it : items_)
        if (it.tween) it.tween->KillSilently();
}

// ---- value kinds ----

float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
// Unclamped like the other kinds, so overshooting eases can pass the end.
Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return Vector3::LerpUnclamped(a, b, t); }
Vector4 TweenLerp(Vector4 a, Vector4 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
}
Color TweenLerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
// The distances serve speed-based tweens, as units to be divided by the speed.
float TweenDistance(float a, float b) { return std::fabs(b - a); }
float TweenDistance(Vector2 a, Vector2 b) { return Vector2::Distance(a, b); }
float TweenDistance(Vector3 a, Vector3 b) { return Vector3::Distance(a, b); }
float TweenDistance(Vector4 a, Vector4 b) {
    const Vector4 d{b.x - a.x, b.y - a.y, b.z - a.z, b.w - a.w};
    return Mathf::Sqrt(d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w);
}
// Alpha counts like the other channels: a fade from 1 to 0 has distance 1 and takes half a second
// at speed 2.
float TweenDistance(Color a, Color b) { return TweenDistance(Vector4{a.r, a.g, a.b, a.a}, Vector4{b.r, b.g, b.b, b.a}); }

// ---- punch and shake ----

namespace {

class PunchTweener final : public Tween {
public:
    // vibrato is at least 1 and elasticity is held to 0 to 1, which Evaluate relies on.
    PunchTweener(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 dir, float duration,
                 int32_t vibrato, float elasticity)
        : getter_(std::move(g)), setter_(std::move(s)), direction_(dir), vibrato_(vibrato < 1 ? 1 : vibrato),
          elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
        duration_ = duration;
    }

protected:
    void OnStartup() override { start_ = getter_ ? getter_() : Vector3::zero(); }
    void Evaluate(float eased) override {
        // Damped sine: `vibrato` half-waves, amplitude falling linearly to zero at the end.
        const double s = std::sin(3.14159265358979323846 * static_cast<double>(vibrato_) * static_cast<double>(eased));
        // With vibrato 10, progress 0.05 is the first peak: 1 * 0.95. At 0.15 the swing is -0.85,
        // which elasticity 0.5 cuts to -0.425; elasticity 0 removes the backward swings.
        double f = s * (1.0 - static_cast<double>(eased));
        if (f < 0.0) f *= static_cast<double>(elasticity_);
        // Lands exactly on the start value, and keeps an ease above 1 from swinging again.
        if (eased >= 1.0f) f = 0.0;
        if (setter_) setter_(start_ + direction_ * static_cast<float>(f));
    }

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 direction_, start_;
    int32_t vibrato_;
    float elasticity_;
};

class ShakeTweener final : public Tween {
public:
    ShakeTweener(std::function<Vector3()> g, std::function<void(Vector3)> s, float duration, Vector3 strength,
                 int32_t vibrato, float randomness, bool fadeOut)
        : getter_(std::move(g)), setter_(std::move(s)), strength_(strength), vibrato_(vibrato < 1 ? 1 : vibrato),
          randomness_(randomness), fadeOut_(fadeOut) {
        duration_ = duration;
        // Linear progress spaces the changes of offset evenly in time.
        ease_ = Ease::Linear;
    }

protected:
    void OnStartup() override { start_ = getter_ ? getter_() : Vector3::zero(); }
    void Evaluate(float eased) override {
        if (!setter_) return;
        if (eased >= 1.0f) {
            setter_(start_);
            return;
        }
        // A new offset `vibrato` times per second of the shake's progress.
        const int32_t step = static_cast<int32_t>(eased * static_cast<float>(vibrato_));
        // Progress is cut into vibrato_ equal steps, and one offset is held for a whole step. With
        // vibrato 10, progress 0.37 is step 3, and a new offset is drawn at 0.4.
        if (step != lastStep_) {
            lastStep_ = step;
            // randomness_ is in degrees to either side of the +x direction, so 180 covers the full
            // circle and 0 shakes along x alone.
            const float angle = EngineRandom::Range(-randomness_, randomness_) * 0.0174532924f;
            const Vector2 dir{Mathf::Cos(angle), Mathf::Sin(angle)};
            // With fade-out the strength shrinks with progress: an offset drawn at 0.75 has a
            // quarter of it.
            const float k = fadeOut_ ? 1.0f - eased : 1.0f;
            offset_ = Vector3{strength_.x * dir.x * k, strength_.y * dir.y * k, 0.0f};
        }
        setter_(start_ + offset_);
    }
    // -1 matches no step, so the first Evaluate after a rewind draws a new offset.
    void OnRewind() override { lastStep_ = -1; }

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 strength_, start_, offset_;
    int32_t vibrato_;
    float randomness_;
    bool fadeOut_;
    int32_t lastStep_ = -1;
};

}  // namespace

namespace Tweens {

void Register(const Ref<Tween>& tween) { TweenManager::Get().Add(tween); }

Ref<Tween> Punch(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 direction,
                 float duration, int32_t vibrato, float elasticity) {
    Ref<Tween> t = MakeRecycled<PunchTweener>(std::move(getter), std::move(setter), direction, duration, vibrato, elasticity);
    Register(t);
    return t;
}

Ref<Tween> Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                 Vector3 strength, int32_t vibrato, float randomness, bool fadeOut) {
    Ref<Tween> t = MakeRecycled<ShakeTweener>(std::move(getter), std::move(setter), duration, strength, vibrato,
                                              randomness, fadeOut);
    Register(t);
    return t;
}

// Registered at once, so it runs without further calls. If it is later nested, the manager drops
// it and the parent drives it.
Ref<Sequence> NewSequence() {
    auto s = MakeRecycled<Sequence>();
    Register(s);
    return s;
}

// An empty sequence whose length is the delay. The callback sits in the OnStepComplete slot, so
// the caller's OnComplete stays free, and with loops set it runs once per loop. A delay of 0 fires
// at the first advance, not inside this call.
Ref<Sequence> DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    Ref<Sequence> s = NewSequence();
    s->AppendInterval(delay);
    s->OnStepComplete(std::move(callback));
    s->SetUpdate(ignoreTimeScale);
    return s;
}

int32_t Kill(const void* target, bool complete) {
    return TweenManager::Get().ForEach([&](Tween& t) { return t.Target() == target; },
                                       [&](Tween& t) { t.Kill(complete); });
}
int32_t KillById(const std::string& id, bool complete) {
    return TweenManager::Get().ForEach([&](Tween& t) { return t.Id() == id; }, [&](Tween& t) { t.Kill(complete); });
}
// Finished tweens that are still kept, with auto-kill off, are neither completed again nor
// counted.
int32_t Complete(const void* target, bool withCallbacks) {
    return TweenManager::Get().ForEach([&](Tween& t) { return t.Target() == target && !t.IsComplete(); },
                                       [&](Tween& t) { t.Complete(withCallbacks); });
}
int32_t KillAll(bool complete) {
    return TweenManager::Get().ForEach([](Tween&) { return true; }, [&](Tween& t) { t.Kill(complete); });
}
int32_t CompleteAll(bool withCallbacks) {
    return TweenManager::Get().ForEach([](Tween& t) { return !t.IsComplete(); },
                                       [&](Tween& t) { t.Complete(withCallbacks); });
}
int32_t Pause(const void* target) {
    return TweenManager::Get().ForEach([&](Tween& t) { return t.Target() == target; }, [](Tween& t) { t.Pause(); });
}
int32_t Play(const void* target) {
    return TweenManager::Get().ForEach([&](Tween& t) { return t.Target() == target; }, [](Tween& t) { t.Play(); });
}
bool IsTweening(const void* target) {
    return TweenManager::Get().ForEach([&](Tween& t) { return t.Target() == target && t.IsPlaying(); }, [](Tween&) {}) > 0;
}
// Counts root tweens: a sequence counts as one, whatever it holds.
int32_t TotalActiveTweens() {
    return TweenManager::Get().ForEach([](Tween&) { return true; }, [](Tween&) {});
}
int32_t TotalPlayingTweens() {
    return TweenManager::Get().ForEach([](Tween& t) { return t.IsPlaying(); }, [](Tween&) {});
}
// Both capacities are ignored; the manager's list grows as needed.
void SetTweensCapacity(int32_t, int32_t) {}

}  // namespace Tweens

}  // namespace platform

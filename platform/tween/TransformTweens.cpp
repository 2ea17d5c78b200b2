/*
 * Builds tweens that move, rotate, scale, punch, shake or walk a path with a transform. Plain
 * value tweens go through Access, which wraps a handle in a getter and setter, and then through
 * Make, MakePunch or MakeShake into the Tweens factories. Rotations and paths have tween classes
 * of their own, because their end or route depends on the pose found at startup, and Registered
 * hands them to the tween manager. Each tween made here has its transform as target, stored as an
 * Object address, and DOKill and DOComplete find it by that same address.
 */
#include "platform/tween/TransformTweens.h"

#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"
#include "platform/scene/Transform.h"

namespace platform {
namespace {

// Getter and setter over a transform handle: a destroyed transform reads as T{} and ignores sets.
template <class T, class Get, class Set>
std::pair<std::function<T()>, std::function<void(T)>> Access(Transform& t, Get get, Set set) {
    // A tween can outlive the reference, so both lambdas carry a copy of this handle and resolve
    // it again on each call.
    Handle<Transform> h(&t);
    return {[h, get]() -> T {
                Transform* p = h.Get();
                return p ? get(*p) : T{};
            },
            [h, set](T v) {
                if (Transform* p = h.Get()) set(*p, v);
            }};
}

// The cast to Object picks the SetTarget overload that notices destruction. DOKill and DOComplete
// cast the same way, so the stored address compares equal to theirs.
Ref<Tween> Targeted(Ref<Tween> tw, Transform& t) {
    tw->SetTarget(static_cast<const Object*>(&t));
    return tw;
}

template <class T, class Get, class Set>
Ref<Tween> Make(Transform& t, Get get, Set set, T end, float duration) {
    auto [g, s] = Access<T>(t, get, set);
    return Targeted(Tweens::To<T>(std::move(g), std::move(s), end, duration), t);
}

template <class Get, class Set>
Ref<Tween> MakePunch(Transform& t, Get get, Set set, Vector3 punch, float duration, int32_t vibrato, float elasticity) {
    auto [g, s] = Access<Vector3>(t, get, set);
    return Targeted(Tweens::Punch(std::move(g), std::move(s), punch, duration, vibrato, elasticity), t);
}

template <class Get, class Set>
Ref<Tween> MakeShake(Transform& t, Get get, Set set, float duration, float strength, int32_t vibrato, float randomness) {
    auto [g, s] = Access<Vector3>(t, get, set);
    return Targeted(Tweens::Shake(std::move(g), std::move(s), duration, Vector3{strength, strength, strength}, vibrato, randomness), t);
}

// Returns an end at most 180 degrees from `from`, not wrapped back into a 0 to 360 range. From 350
// to 10 the difference is -340, which becomes +20, so the end is 370 and the tween runs forward
// through 360. A difference of exactly 180 keeps its sign.
float ShortestEnd(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d < -180.0f) d += 360.0f;
    return from + d;
}

// Fast works on each axis alone. FastBeyond360 keeps the end as given, so 0 to 720 makes two full
// turns. LocalAxisAdd sums the Euler angles: from (0, 90, 0) with (0, 45, 0) ends at (0, 135, 0).
Vector3 RotationEnd(Vector3 from, Vector3 end, RotateMode mode) {
    switch (mode) {
        case RotateMode::Fast: return {ShortestEnd(from.x, end.x), ShortestEnd(from.y, end.y), ShortestEnd(from.z, end.z)};
        case RotateMode::FastBeyond360: return end;
        case RotateMode::LocalAxisAdd: return from + end;
    }
    // Reached for a mode value without an enumerator, such as 2; the end is then taken literally.
    return end;
}

// Rotation tweens read the start angles when they start, so the end depends on them.
class RotateTweener final : public Tween {
public:
    RotateTweener(Handle<Transform> h, bool local, Vector3 end, RotateMode mode, float duration)
        : h_(h), local_(local), end_(end), mode_(mode) {
        // A base class member cannot stand in the initializer list, so it is assigned here.
        duration_ = duration;
    }

protected:
    // Runs once, at the first Seek after the delay. A rotation placed later in a sequence
    // therefore starts from the angles the earlier ones left behind.
    void OnStartup() override {
        Transform* p = h_.Get();
        from_ = p ? (local_ ? p->localEulerAngles() : p->eulerAngles()) : Vector3::zero();
        to_ = RotationEnd(from_, end_, mode_);
    }
    void Evaluate(float e) override {
        Transform* p = h_.Get();
        if (!p) return;
        // Unclamped, because eases that overshoot give values outside 0 to 1 and the rotation has
        // to follow them past its end.
        const Vector3 v = Vector3::LerpUnclamped(from_, to_, e);
        if (local_) p->set_localEulerAngles(v);
        else p->set_eulerAngles(v);
    }
    // Length of the angle difference in degrees, used when the tween is speed based: a turn of (0,
    // 90, 0) at speed 45 takes 2 seconds.
    float Distance() const override { return Vector3::Distance(from_, to_); }

private:
    Handle<Transform> h_;
    bool local_;
    // end_ holds the angles as requested; from_ and to_ are set by OnStartup and stay the same
    // across loops and rewinds.
    Vector3 end_, from_, to_;
    RotateMode mode_;
};

// Walks a polyline at even speed over the eased progress. samples_ and lengths_ run in parallel:
// lengths_[i] is the distance along the path from the first sample to samples_[i].
class PathTweener final : public Tween {
public:
    PathTweener(Handle<Transform> h, bool local, std::vector<Vector3> points, PathType type, float duration)
        : h_(h), local_(local), waypoints_(std::move(points)), type_(type) {
        duration_ = duration;
    }

protected:
    // The current position becomes the first point, so callers pass just the points to reach. From
    // the origin through (3, 0, 0) and (3, 4, 0), a linear path gets lengths 0, 3 and 7.
    void OnStartup() override {
        Transform* p = h_.Get();
        std::vector<Vector3> all;
        all.reserve(waypoints_.size() + 1);
        all.push_back(p ? (local_ ? p->localPosition() : p->position()) : Vector3::zero());
        all.insert(all.end(), waypoints_.begin(), waypoints_.end());
        samples_ = SamplePath(all, type_);
        lengths_.assign(samples_.size(), 0.0f);
        for (size_t i = 1; i < samples_.size(); ++i)
            lengths_[i] = lengths_[i - 1] + Vector3::Distance(samples_[i - 1], samples_[i]);
    }
    float Distance() const override { return lengths_.empty() ? 0.0f : lengths_.back(); }
    void Evaluate(float e) override {
        Transform* p = h_.Get();
        if (!p || samples_.empty()) return;
        const Vector3 v = At(e);
        if (local_) p->set_localPosition(v);
        else p->set_position(v);
    }

private:
    // Finds the segment that holds the distance e * total and interpolates inside it. With lengths
    // 0, 3, 7 and e = 0.5, s is 3.5, i stops at 2 and k is 0.5 / 4 = 0.125, which gives (3, 0.5,
    // 0).
    Vector3 At(float e) const {
        // Progress outside 0 to 1 is held at the ends, so an overshooting ease does not leave the
        // path. A path without waypoints has a single sample, and the lookup below needs two.
        if (e <= 0.0f || samples_.size() == 1) return samples_.front();
        if (e >= 1.0f) return samples_.back();
        const float s = e * lengths_.back();
        size_t i = 1;
        while (i + 1 < lengths_.size() && lengths_[i] < s) ++i;
        const float seg = lengths_[i] - lengths_[i - 1];
        // Repeated points make a segment of zero length; taking its end avoids a division by zero.
        const float k = seg > 0.0f ? (s - lengths_[i - 1]) / seg : 1.0f;
        return Vector3::LerpUnclamped(samples_[i - 1], samples_[i], k);
    }
    Handle<Transform> h_;
    bool local_;
    std::vector<Vector3> waypoints_, samples_;
    std::vector<float> lengths_;
    PathType type_;
};

// The curve passes through p1 at t = 0 and p2 at t = 1; p0 and p3 just bend it, the slope at p1
// being half of p2 - p0.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.0f * p1) + (p2 - p0) * t + (2.0f * p0 - 5.0f * p1 + 4.0f * p2 - p3) * t2 +
                   (3.0f * p1 - p0 - 3.0f * p2 + p3) * t3);
}

// Tweens made directly with MakeRecycled are unknown to the manager until this call, and without
// it no frame would advance them. Register comes first because the next line moves the reference
// away.
Ref<Tween> Registered(Ref<Tween> tw, Transform& t) {
    Tweens::Register(tw);
    return Targeted(std::move(tw), t);
}

}  // namespace

// Returns the points unchanged for linear paths and for fewer than two points. Otherwise the
// result has (points - 1) * samples + 1 entries: 3 points with 10 samples give 21.
std::vector<Vector3> SamplePath(const std::vector<Vector3>& pts, PathType type, int samples) {
    if (type == PathType::Linear || pts.size() < 2) return pts;
    std::vector<Vector3> out;
    out.reserve((pts.size() - 1) * static_cast<size_t>(samples) + 1);
    out.push_back(pts.front());
    const size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // Uniform Catmull-Rom; the ends repeat their neighbours mirrored.
        const Vector3 p1 = pts[i], p2 = pts[i + 1];
        // For two points at 0 and 10 the mirrored neighbours are -10 and 20, so the curve becomes
        // a straight, evenly spaced line.
        const Vector3 p0 = i == 0 ? p1 + (p1 - p2) : pts[i - 1];
        const Vector3 p3 = i + 2 < n ? pts[i + 2] : p2 + (p2 - p1);
        // k starts at 1 because the previous segment already added this one's first point. The
        // last sample is p2 itself, so corners are hit without rounding error.
        for (int k = 1; k <= samples; ++k)
            out.push_back(k == samples ? p2 : CatmullRom(p0, p1, p2, p3, static_cast<float>(k) / static_cast<float>(samples)));
    }
    return out;
}

Ref<Tween> DOMove(Transform& t, Vector3 end, float d) {
    return Make<Vector3>(t, [](Transform& p) { return p.position(); }, [](Transform& p, Vector3 v) { p.set_position(v); }, end, d);
}
// The setter reads the position again and replaces one axis, so a tween of another axis can run at
// the same time. The other single-axis position and scale tweens work the same way.
Ref<Tween> DOMoveX(Transform& t, float end, float d) {
    return Make<float>(t, [](Transform& p) { return p.position().x; },
                       [](Transform& p, float v) { Vector3 q = p.position(); q.x = v; p.set_position(q); }, end, d);
}
Ref<Tween> DOMoveY(Transform& t, float end, float d) {
    return Make<float>(t, [](Transform& p) { return p.position().y; },
                       [](Transform& p, float v) { Vector3 q = p.position(); q.y = v; p.set_position(q); }, end, d);
}
Ref<Tween> DOLocalMove(Transform& t, Vector3 end, float d) {
    return Make<Vector3>(t, [](Transform& p) { return p.localPosition(); },
                         [](Transform& p, Vector3 v) { p.set_localPosition(v); }, end, d);
}
Ref<Tween> DOLocalMoveX(Transform& t, float end, float d) {
    return Make<float>(t, [](Transform& p) { return p.localPosition().x; },
                       [](Transform& p, float v) { Vector3 q = p.localPosition(); q.x = v; p.set_localPosition(q); }, end, d);
}
Ref<Tween> DOLocalMoveY(Transform& t, float end, float d) {
    return Make<float>(t, [](Transform& p) { return p.localPosition().y; },
                       [](Transform& p, float v) { Vector3 q = p.localPosition(); q.y = v; p.set_localPosition(q); }, end, d);
}
Ref<Tween> DOScale(Transform& t, Vector3 end, float d) {
    return Make<Vector3>(t, [](Transform& p) { return p.localScale(); }, [](Transform& p, Vector3 v) { p.set_localScale(v); }, end, d);
}
Ref<Tween> DOScale(Transform& t, float end, float d) { return DOScale(t, Vector3{end, end, end}, d); }
Ref<Tween> DOScaleX(Transform& t, float end, float d) {
    return Make<float>(t, [](Transform& p) { return p.localScale().x; },
                       [](Transform& p, float v) { Vector3 q = p.localScale(); q.x = v; p.set_localScale(q); }, end, d);
}
Ref<Tween> DOScaleY(Transform& t, float end, float d) {
    return Make<float>(t, [](Transform& p) { return p.localScale().y; },
                       [](Transform& p, float v) { Vector3 q = p.localScale(); q.y = v; p.set_localScale(q); }, end, d);
}
// The tweened value is the amount added so far, running from zero to `by`, and each step adds just
// the change. If the value goes from 0.2 to 0.3, the scale grows by 0.1, whatever other tweens did
// to it in between.
Ref<Tween> DOBlendableScaleBy(Transform& t, Vector3 by, float d) {
    Handle<Transform> h(&t);
    // Shared, because getter and setter are separate function objects that must see the same
    // running amount.
    auto applied = std::make_shared<Vector3>(Vector3::zero());
    auto tw = Tweens::To<Vector3>([applied]() { return *applied; },
                                  [h, applied](Vector3 v) {
                                      Transform* p = h.Get();
                                      if (!p) return;
                                      p->set_localScale(p->localScale() + (v - *applied));
                                      *applied = v;
                                  },
                                  by, d);
    tw->SetTarget(static_cast<const Object*>(&t));
    return tw;
}
Ref<Tween> DORotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) {
    return Registered(MakeRecycled<RotateTweener>(Handle<Transform>(&t), false, endEuler, mode, d), t);
}
Ref<Tween> DOLocalRotate(Transform& t, Vector3 endEuler, float d, RotateMode mode) {
    return Registered(MakeRecycled<RotateTweener>(Handle<Transform>(&t), true, endEuler, mode, d), t);
}
Ref<Tween> DOPunchPosition(Transform& t, Vector3 punch, float d, int32_t vibrato, float elasticity) {
    return MakePunch(t, [](Transform& p) { return p.localPosition(); }, [](Transform& p, Vector3 v) { p.set_localPosition(v); },
                     punch, d, vibrato, elasticity);
}
Ref<Tween> DOPunchScale(Transform& t, Vector3 punch, float d, int32_t vibrato, float elasticity) {
    return MakePunch(t, [](Transform& p) { return p.localScale(); }, [](Transform& p, Vector3 v) { p.set_localScale(v); },
                     punch, d, vibrato, elasticity);
}
Ref<Tween> DOPunchRotation(Transform& t, Vector3 punch, float d, int32_t vibrato, float elasticity) {
    return MakePunch(t, [](Transform& p) { return p.localEulerAngles(); },
                     [](Transform& p, Vector3 v) { p.set_localEulerAngles(v); }, punch, d, vibrato, elasticity);
}
// The strength goes to all three axes, but the shake offsets x and y and leaves z at its start
// value.
Ref<Tween> DOShakePosition(Transform& t, float d, float strength, int32_t vibrato, float randomness) {
    return MakeShake(t, [](Transform& p) { return p.localPosition(); }, [](Transform& p, Vector3 v) { p.set_localPosition(v); },
                     d, strength, vibrato, randomness);
}
Ref<Tween> DOShakeScale(Transform& t, float d, float strength, int32_t vibrato, float randomness) {
    return MakeShake(t, [](Transform& p) { return p.localScale(); }, [](Transform& p, Vector3 v) { p.set_localScale(v); },
                     d, strength, vibrato, randomness);
}
Ref<Tween> DOPath(Transform& t, std::vector<Vector3> waypoints, float d, PathType type) {
    return Registered(MakeRecycled<PathTweener>(Handle<Transform>(&t), false, std::move(waypoints), type, d), t);
}
Ref<Tween> DOLocalPath(Transform& t, std::vector<Vector3> waypoints, float d, PathType type) {
    return Registered(MakeRecycled<PathTweener>(Handle<Transform>(&t), true, std::move(waypoints), type, d), t);
}

namespace {
// Make works on Transform, so the lambdas cast back down. That cast is valid because the handle
// was made from a RectTransform.
template <class T, class Get, class Set>
Ref<Tween> MakeRect(RectTransform& t, Get get, Set set, T end, float d) {
    return Make<T>(
        t, [get](Transform& p) { return get(static_cast<RectTransform&>(p)); },
        [set](Transform& p, T v) { set(static_cast<RectTransform&>(p), v); }, end, d);
}
}  // namespace

Ref<Tween> DOAnchorPos(RectTransform& t, Vector2 end, float d) {
    return MakeRect<Vector2>(t, [](RectTransform& p) { return p.anchoredPosition; },
                             [](RectTransform& p, Vector2 v) { p.anchoredPosition = v; }, end, d);
}
// Writes the one component in place, so a tween of the other axis is not disturbed.
Ref<Tween> DOAnchorPosX(RectTransform& t, float end, float d) {
    return MakeRect<float>(t, [](RectTransform& p) { return p.anchoredPosition.x; },
                           [](RectTransform& p, float v) { p.anchoredPosition.x = v; }, end, d);
}
Ref<Tween> DOAnchorPosY(RectTransform& t, float end, float d) {
    return MakeRect<float>(t, [](RectTransform& p) { return p.anchoredPosition.y; },
                           [](RectTransform& p, float v) { p.anchoredPosition.y = v; }, end, d);
}
Ref<Tween> DOSizeDelta(RectTransform& t, Vector2 end, float d) {
    return MakeRect<Vector2>(t, [](RectTransform& p) { return p.sizeDelta; },
                             [](RectTransform& p, Vector2 v) { p.sizeDelta = v; }, end, d);
}

// Returns how many tweens were killed. Tweens nested in a sequence are skipped, because their
// sequence controls them.
int32_t DOKill(Transform& t, bool complete) { return Tweens::Kill(static_cast<const Object*>(&t), complete); }
// Completes with callbacks, and does not count tweens that had already finished.
int32_t DOComplete(Transform& t) { return Tweens::Complete(static_cast<const Object*>(&t), true); }

}  // namespace platform

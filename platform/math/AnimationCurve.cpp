/*
 * Evaluates a keyed curve and edits its keys. Evaluation first brings the time into the key range
 * by the wrap mode, then finds the segment around it and blends the two keys with a cubic Hermite.
 * Everything relies on `keys_` being sorted with no two equal times, which `set_keys`, `AddKey`
 * and `MoveKey` each preserve. `Slope` shares the segment code, so a key added by time and value
 * gets tangents that fit the existing curve.
 */
#include "platform/math/AnimationCurve.h"

#include <cmath>

#include "platform/base/Exception.h"
#include "platform/base/Sort.h"
#include "platform/math/Mathf.h"

namespace platform {

namespace {
// One infinite tangent facing the segment is enough to make it a step; the tangents on the far
// sides of both keys do not matter.
bool Stepped(const Keyframe& a, const Keyframe& b) { return std::isinf(a.outTangent) || std::isinf(b.inTangent); }

// The segment's Hermite value and its slope at `time`.
void EvaluateSegment(const Keyframe& k0, const Keyframe& k1, float time, float& value, float& slope) {
    const float dt = k1.time - k0.time;
    if (dt <= 0.0f || Stepped(k0, k1)) {
        // A step holds the earlier key's value up to the later key's time.
        value = time >= k1.time ? k1.value : k0.value;
        slope = 0.0f;
        return;
    }
    const float t = (time - k0.time) / dt;
    // Tangents are value per unit of time, while the blend runs over t from 0 to 1, so they are
    // scaled by the segment's length.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    const float t2 = t * t;
    const float t3 = t2 * t;
    const float a = 2.0f * t3 - 3.0f * t2 + 1.0f;
    const float b = t3 - 2.0f * t2 + t;
    const float c = t3 - t2;
    const float d = -2.0f * t3 + 3.0f * t2;
    value = a * k0.value + b * m0 + c * m1 + d * k1.value;
    // Derivatives of the four weights by t. The division by `dt` below turns the result back into
    // a slope per unit of time.
    const float da = 6.0f * t2 - 6.0f * t, db = 3.0f * t2 - 4.0f * t + 1.0f, dc = 3.0f * t2 - 2.0f * t, dd = -6.0f * t2 + 6.0f * t;
    slope = (da * k0.value + db * m0 + dc * m1 + dd * k1.value) / dt;
}

float WrapTime(float time, float start, float end, WrapMode mode) {
    const float length = end - start;
    if (length <= 0.0f) return start;
    // For keys from 1 to 3, time 3.5 lies 2.5 past the start: looping gives 0.5 and so 1.5,
    // ping-pong runs back to 1.5 and so 2.5.
    if (mode == WrapMode::Loop) return start + Mathf::Repeat(time - start, length);
    if (mode == WrapMode::PingPong) return start + Mathf::PingPong(time - start, length);
    return Mathf::Clamp(time, start, end);
}
}  // namespace

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    // Equal times would divide by zero in the tangent below.
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    // Giving both facing tangents the chord's slope makes the cubic a straight line: from (0, 0)
    // to (2, 6) both are 3.
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)};
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve{Keyframe(timeStart, valueStart)};
    return AnimationCurve{Keyframe(timeStart, valueStart, 0.0f, 0.0f), Keyframe(timeEnd, valueEnd, 0.0f, 0.0f)};
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    // Equal values with zero tangents leave the cubic flat; equal times give a single key.
    return EaseInOut(timeStart, value, timeEnd, value);
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // A segment needs two keys, so a lone key answers for every time and wrap mode.
    if (keys_.size() == 1) return keys_[0].value;
    const float start = keys_.front().time, end = keys_.back().time;
    if (time < start) {
        // Modes other than looping and ping-pong hold the end key's value. A time exactly on an
        // end key is not wrapped.
        if (preWrapMode != WrapMode::Loop && preWrapMode != WrapMode::PingPong) return keys_.front().value;
        time = WrapTime(time, start, end, preWrapMode);
    } else if (time > end) {
        if (postWrapMode != WrapMode::Loop && postWrapMode != WrapMode::PingPong) return keys_.back().value;
        time = WrapTime(time, start, end, postWrapMode);
    }
    // Stops at the second-last key so that `i + 1` stays valid. A time on an inner key picks the
    // segment starting there: with keys at 0, 1 and 2, time 1 gives i = 1, and time 2 also gives i
    // = 1, evaluated at its end.
    size_t i = 0;
    while (i + 2 < keys_.size() && time >= keys_[i + 1].time) ++i;
    float value, slope;
    EvaluateSegment(keys_[i], keys_[i + 1], time, value, slope);
    return value;
}

float AnimationCurve::Slope(float time) const {
    // Zero on and beyond the end keys, so a key added there by time and value gets flat tangents.
    if (keys_.size() < 2 || time <= keys_.front().time || time >= keys_.back().time) return 0.0f;
    size_t i = 0;
    while (i + 2 < keys_.size() && time >= keys_[i + 1].time) ++i;
    float value, slope;
    EvaluateSegment(keys_[i], keys_[i + 1], time, value, slope);
    return slope;
}

void AnimationCurve::set_keys(std::vector<Keyframe> keys) {
    // The sort must be stable: the loop below keeps the first of equal times, which has to be the
    // first one the caller gave.
    StableSort(keys, [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    keys_.clear();
    for (const Keyframe& k : keys)
        if (keys_.empty() || keys_.back().time != k.time) keys_.push_back(k);
}

void AnimationCurve::CheckIndex(int index) const {
    if (index < 0 || index >= length()) throw IndexOutOfRangeError("Index out of bounds.");
}

const Keyframe& AnimationCurve::operator[](int index) const {
    CheckIndex(index);
    return keys_[static_cast<size_t>(index)];
}

int AnimationCurve::AddKey(const Keyframe& key) {
    size_t i = 0;
    while (i < keys_.size() && keys_[i].time < key.time) ++i;
    // Times are compared exactly, so keys a tiny step apart are both kept. On a clash the curve is
    // left unchanged.
    if (i < keys_.size() && keys_[i].time == key.time) return -1;
    keys_.insert(keys_.begin() + static_cast<std::ptrdiff_t>(i), key);
    return static_cast<int>(i);
}

int AnimationCurve::AddKey(float time, float value) {
    // Read before the insert, while the curve still has its old shape.
    const float slope = Slope(time);
    return AddKey(Keyframe(time, value, slope, slope));
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
    CheckIndex(index);
    const Keyframe old = keys_[static_cast<size_t>(index)];
    // Erased first, so a key that keeps its own time does not clash with itself. `old` is a copy
    // because the erase destroys the original.
    keys_.erase(keys_.begin() + index);
    const int at = AddKey(key);
    // Negative only when a different key holds the new time. Putting `old` back cannot clash, as
    // its time was just freed, and it returns to its former index.
    if (at >= 0) return at;
    // Another key holds that time: put the old one back.
    return AddKey(old);
}

void AnimationCurve::RemoveKey(int index) {
    CheckIndex(index);
    keys_.erase(keys_.begin() + index);
}

}  // namespace platform

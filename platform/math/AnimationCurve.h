#pragma once
// The engine's animation curve: keys with in and out tangents, cubic Hermite between keys,
// a stepped segment where a tangent is infinite, and the value held flat beyond the ends
// unless the wrap mode loops or ping-pongs. Key weights are kept for saving but not used.

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace platform {

enum class WrapMode : int32_t { Default = 0, Once = 1, Clamp = 1, Loop = 2, PingPong = 4, ClampForever = 8 };
enum class WeightedMode : int32_t { None = 0, In = 1, Out = 2, Both = 3 };

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    float inWeight = 0.0f;
    float outWeight = 0.0f;
    WeightedMode weightedMode = WeightedMode::None;

    constexpr Keyframe() = default;
    constexpr Keyframe(float t, float v) : time(t), value(v) {}
    constexpr Keyframe(float t, float v, float in, float out) : time(t), value(v), inTangent(in), outTangent(out) {}
    constexpr Keyframe(float t, float v, float in, float out, float inW, float outW)
        : time(t), value(v), inTangent(in), outTangent(out), inWeight(inW), outWeight(outW) {}
    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys) { set_keys(std::vector<Keyframe>(keys)); }
    explicit AnimationCurve(std::vector<Keyframe> keys) { set_keys(std::move(keys)); }

    // A straight line; one key when both times are equal.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    // 0 for a curve without keys.
    float Evaluate(float time) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    // Sorted by time; of keys at the same time the first stays.
    void set_keys(std::vector<Keyframe> keys);
    int length() const { return static_cast<int>(keys_.size()); }
    const Keyframe& operator[](int index) const;

    // The index of the new key, or -1 when a key already sits at that time.
    int AddKey(const Keyframe& key);
    // A key on the curve as it stands: its tangents follow the curve's slope there.
    int AddKey(float time, float value);
    // Replaces the key at `index` (re-sorted by time); returns its new index.
    int MoveKey(int index, const Keyframe& key);
    void RemoveKey(int index);
    void ClearKeys() { keys_.clear(); }

    WrapMode preWrapMode = WrapMode::ClampForever;
    WrapMode postWrapMode = WrapMode::ClampForever;

    bool operator==(const AnimationCurve& o) const {
        return keys_ == o.keys_ && preWrapMode == o.preWrapMode && postWrapMode == o.postWrapMode;
    }

private:
    float Slope(float time) const;
    void CheckIndex(int index) const;

    std::vector<Keyframe> keys_;
};

}  // namespace platform

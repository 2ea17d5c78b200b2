#pragma once
// Skeletal animation stand-in. The data asset lists animations with their durations and bones
// with setup positions. Track entries advance on scaled time x the component's timeScale; a
// looping entry raises Complete at each loop end, a single one at its end (then it holds its
// last pose and stays current, as the runtime's entries do).

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/math/Vectors.h"
#include "platform/render/StandIns.h"
#include "platform/scene/Component.h"

namespace platform {

struct SkeletonDataAsset {
    struct AnimationData {
        std::string name;
        float duration = 1.0f;
    };
    struct BoneData {
        std::string name;
        Vector2 position;  // setup pose, skeleton space
    };
    std::string name;
    std::vector<AnimationData> animations;
    std::vector<BoneData> bones;
    std::vector<std::string> skins{"default"};
    const AnimationData* FindAnimation(std::string_view animationName) const;
};

class TrackEntry {
public:
    std::string animationName;
    bool loop = false;
    float trackTime = 0.0f;
    float animationEnd = 0.0f;  // the animation's duration
    float timeScale = 1.0f;
    float delay = 0.0f;
    int32_t trackIndex = 0;
    bool IsComplete() const { return trackTime >= animationEnd; }
    Event<TrackEntry&> Complete;
    Event<TrackEntry&> End;  // replaced or cleared
};

class Bone {
public:
    std::string name;
    float x = 0.0f, y = 0.0f;
    Vector2 setup;
};

class Skeleton {
public:
    float r = 1.0f, g = 1.0f, b = 1.0f, a = 1.0f;
    float ScaleX = 1.0f, ScaleY = 1.0f;
    std::string skinName = "default";
    Color GetColor() const { return {r, g, b, a}; }
    void SetColor(Color c) {
        r = c.r;
        g = c.g;
        b = c.b;
        a = c.a;
    }
    // Bones to their setup positions and the colour to white.
    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetSkin(std::string name) { skinName = std::move(name); }
    Bone* FindBone(std::string_view name);
    std::vector<Bone> bones;
    int32_t setupPoseCount = 0;
};

class SkeletonAnimation;

class SpineAnimationState {
public:
    explicit SpineAnimationState(SkeletonAnimation& owner) : owner_(&owner) {}
    // ArgumentError when the data has no such animation.
    Ref<TrackEntry> SetAnimation(int32_t trackIndex, std::string_view animationName, bool loop);
    // Queued after the track's current entry (after its end plus `delay`; at once on an empty track).
    Ref<TrackEntry> AddAnimation(int32_t trackIndex, std::string_view animationName, bool loop, float delay);
    Ref<TrackEntry> GetCurrent(int32_t trackIndex) const;
    void ClearTrack(int32_t trackIndex);
    void ClearTracks();
    float TimeScale = 1.0f;
    // Any entry's completion, after the entry's own event.
    Event<TrackEntry&> Complete;

    void Update(float delta);

private:
    struct Track {
        Ref<TrackEntry> current;
        std::vector<Ref<TrackEntry>> queue;
    };
    Ref<TrackEntry> Make(int32_t trackIndex, std::string_view name, bool loop);
    void EndEntry(const Ref<TrackEntry>& e);
    Track& TrackAt(int32_t index);
    SkeletonAnimation* owner_;
    std::vector<Track> tracks_;
};

class SkeletonAnimation final : public Behaviour, public IStandIn {
public:
    SkeletonAnimation();
    SkeletonAnimation(const SkeletonAnimation& o);
    ~SkeletonAnimation() override;

    Ref<SkeletonDataAsset> skeletonDataAsset() const { return data_; }
    void set_skeletonDataAsset(Ref<SkeletonDataAsset> data);
    // Started on track 0 when the component first wakes, unless empty.
    std::string AnimationName;
    bool loop = false;
    float timeScale = 1.0f;
    bool unscaledTime = false;

    SpineAnimationState& AnimationState() { return state_; }
    platform::Skeleton& Skeleton() { return skeleton_; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void StandInUpdate(float deltaTime, float unscaledDeltaTime) override;

private:
    Ref<SkeletonDataAsset> data_;
    SpineAnimationState state_;
    platform::Skeleton skeleton_;
};

// Keeps its object at a bone of a skeleton, each late update.
class BoneFollower final : public Behaviour {
public:
    BoneFollower() = default;
    BoneFollower(const BoneFollower&) = default;
    Handle<SkeletonAnimation> skeletonRenderer;
    std::string boneName;
    bool followXYPosition = true;
    void LateUpdate() override;
};

}  // namespace platform

/*
 * Plays named animations on numbered tracks and moves objects along with bones. Each frame
 * StandInUpdate passes a scaled delta to SpineAnimationState::Update, which advances the current
 * entry of each track, raises its events and promotes queued entries. Handlers run in the middle
 * of that walk and may change the same tracks, so Update goes by index and looks at the track
 * again after they return. Update does not move bones: their positions come from the data asset
 * and the setup-pose calls.
 */
#include "platform/render/Skeleton.h"

#include "platform/base/Exception.h"
#include "platform/loop/Guarded.h"
#include "platform/scene/GameObject.h"

namespace platform {

const SkeletonDataAsset::AnimationData* SkeletonDataAsset::FindAnimation(std::string_view n) const {
    for (const AnimationData& a : animations)
        if (a.name == n) return &a;
    return nullptr;
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    ++setupPoseCount;
    for (Bone& bone : bones) {
        bone.x = bone.setup.x;
        bone.y = bone.setup.y;
    }
}

void Skeleton::SetSlotsToSetupPose() { r = g = b = a = 1.0f; }

Bone* Skeleton::FindBone(std::string_view n) {
    for (Bone& bone : bones)
        if (bone.name == n) return &bone;
    return nullptr;
}

// ---- animation state ----

SpineAnimationState::Track& SpineAnimationState::TrackAt(int32_t index) {
    if (index < 0) throw ArgumentOutOfRangeError("trackIndex", "Track indexes start at 0.");
    // Tracks below the index are created too, without a current entry: index 2 on an empty list
    // makes tracks 0, 1 and 2. The resize can move the tracks in memory, so a Track reference must
    // not be kept across another call.
    if (static_cast<size_t>(index) >= tracks_.size()) tracks_.resize(static_cast<size_t>(index) + 1);
    return tracks_[static_cast<size_t>(index)];
}

Ref<TrackEntry> SpineAnimationState::Make(int32_t trackIndex, std::string_view name, bool loop) {
    const Ref<SkeletonDataAsset> data = owner_->skeletonDataAsset();
    const SkeletonDataAsset::AnimationData* a = data ? data->FindAnimation(name) : nullptr;
    // Thrown before SetAnimation or AddAnimation touches a track, so an unknown name leaves what
    // is playing as it was.
    if (!a) throw ArgumentError("animationName", "Animation not found: " + std::string(name));
    auto e = std::make_shared<TrackEntry>();
    e->animationName = a->name;
    e->animationEnd = a->duration;
    e->loop = loop;
    e->trackIndex = trackIndex;
    return e;
}

void SpineAnimationState::EndEntry(const Ref<TrackEntry>& e) {
    if (e && !e->End.Empty()) Guarded([&] { e->End.Invoke(*e); });
}

Ref<TrackEntry> SpineAnimationState::SetAnimation(int32_t trackIndex, std::string_view name, bool loop) {
    Ref<TrackEntry> e = Make(trackIndex, name, loop);
    Track& t = TrackAt(trackIndex);
    // The old entries are moved out and the new one put in place before End is raised, so a
    // handler that asks for the current entry gets the new one. The reference t is not used after
    // the handlers, which may resize tracks_.
    Ref<TrackEntry> old = std::move(t.current);
    std::vector<Ref<TrackEntry>> queued = std::move(t.queue);
    t.current = e;
    t.queue.clear();
    EndEntry(old);
    for (const auto& q : queued) EndEntry(q);
    return e;
}

Ref<TrackEntry> SpineAnimationState::AddAnimation(int32_t trackIndex, std::string_view name, bool loop, float delay) {
    Ref<TrackEntry> e = Make(trackIndex, name, loop);
    e->delay = delay;
    Track& t = TrackAt(trackIndex);
    // An entry that starts at once ignores its delay, since Update reads the delay only from the
    // front of the queue.
    if (!t.current) t.current = e;
    else t.queue.push_back(e);
    return e;
}

Ref<TrackEntry> SpineAnimationState::GetCurrent(int32_t trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return nullptr;
    return tracks_[static_cast<size_t>(trackIndex)].current;
}

void SpineAnimationState::ClearTrack(int32_t trackIndex) {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= tracks_.size()) return;
    Track& t = tracks_[static_cast<size_t>(trackIndex)];
    Ref<TrackEntry> old = std::move(t.current);
    t.current = nullptr;
    t.queue.clear();
    // Only the current entry gets End here, while SetAnimation raises it for the queued ones too.
    EndEntry(old);
}

void SpineAnimationState::ClearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) ClearTrack(static_cast<int32_t>(i));
}

void SpineAnimationState::Update(float delta) {
    for (size_t ti = 0; ti < tracks_.size(); ++ti) {
        // This Ref keeps the entry alive when a handler clears or replaces the track.
        Ref<TrackEntry> e = tracks_[ti].current;
        if (!e) continue;
        const float before = e->trackTime;
        e->trackTime += delta * TimeScale * e->timeScale;
        const float end = e->animationEnd;
        // Also keeps a zero length out of the divisions below.
        if (end <= 0.0f) continue;
        bool completed = false;
        if (e->loop) {
            // One Complete per loop end crossed.
            const auto loopsBefore = static_cast<int64_t>((before + kStandInTimeEpsilon) / end);
            // With end 1, a step from 0.9 to 2.1 gives 0 and 2, so Complete is raised twice. Both
            // counts add the same epsilon, so an end reached a hair early is not counted again
            // next frame.
            const auto loopsAfter = static_cast<int64_t>((e->trackTime + kStandInTimeEpsilon) / end);
            for (int64_t k = loopsBefore; k < loopsAfter; ++k) {
                if (!e->Complete.Empty()) Guarded([&] { e->Complete.Invoke(*e); });
                if (!Complete.Empty()) Guarded([&] { Complete.Invoke(*e); });
                completed = true;
            }
        } else if (before + kStandInTimeEpsilon < end && e->trackTime + kStandInTimeEpsilon >= end) {
            if (!e->Complete.Empty()) Guarded([&] { e->Complete.Invoke(*e); });
            if (!Complete.Empty()) Guarded([&] { Complete.Invoke(*e); });
            completed = true;
        }
        (void)completed;
        if (ti >= tracks_.size() || tracks_[ti].current != e) continue;  // a handler changed the track
        Track& t = tracks_[ti];
        // With end 1 and delay 0.5 the next entry takes over at track time 1.5. For a looping
        // entry, end is the end of its first pass.
        if (!t.queue.empty() && e->trackTime + kStandInTimeEpsilon >= end + t.queue.front()->delay) {
            Ref<TrackEntry> next = t.queue.front();
            t.queue.erase(t.queue.begin());
            t.current = next;
            EndEntry(e);
        }
    }
}

// ---- component ----

SkeletonAnimation::SkeletonAnimation() : state_(*this) {}

// The copy's state must refer to the copy, so it is built afresh and has no tracks. The data asset
// is shared, the skeleton copied.
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : Behaviour(o), IStandIn(o), AnimationName(o.AnimationName), loop(o.loop), timeScale(o.timeScale),
      unscaledTime(o.unscaledTime), data_(o.data_), state_(*this), skeleton_(o.skeleton_) {}

SkeletonAnimation::~SkeletonAnimation() { StandInService::Remove(this); }

void SkeletonAnimation::set_skeletonDataAsset(Ref<SkeletonDataAsset> data) {
    data_ = std::move(data);
    // Bone pointers obtained from FindBone are invalid after this.
    skeleton_.bones.clear();
    if (!data_) return;
    for (const auto& b : data_->bones) skeleton_.bones.push_back({b.name, b.position.x, b.position.y, b.position});
}

void SkeletonAnimation::Awake() {
    // The lookup comes first because SetAnimation throws on a name the asset lacks.
    if (!AnimationName.empty() && data_ && data_->FindAnimation(AnimationName)) state_.SetAnimation(0, AnimationName, loop);
}

void SkeletonAnimation::OnEnable() { StandInService::Add(this); }
void SkeletonAnimation::OnDisable() { StandInService::Remove(this); }

void SkeletonAnimation::StandInUpdate(float dt, float udt) { state_.Update((unscaledTime ? udt : dt) * timeScale); }

void BoneFollower::LateUpdate() {
    SkeletonAnimation* s = skeletonRenderer.Get();
    if (!s || !followXYPosition) return;
    Bone* b = s->Skeleton().FindBone(boneName);
    if (!b) return;
    // The skeleton's own scale is applied before the transform, so a ScaleX of -1 mirrors the
    // followed point.
    const Vector3 world = s->transform()->TransformPoint({b->x * s->Skeleton().ScaleX, b->y * s->Skeleton().ScaleY, 0.0f});
    Vector3 p = transform()->position();
    transform()->set_position({world.x, world.y, p.z});
}

}  // namespace platform

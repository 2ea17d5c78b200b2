#pragma once
// Legacy clip player: clips added by name, one playing at a time; a clip that does not loop
// stops after length / |speed| seconds of scaled time.

#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Animator.h"

namespace platform {

struct AnimationState {
    std::string name;
    Ref<AnimationClip> clip;
    float time = 0.0f;
    float speed = 1.0f;
    bool enabled = false;  // playing
    float length() const { return clip ? clip->length : 0.0f; }
    float normalizedTime() const { return length() > 0.0f ? time / length() : 0.0f; }
};

class Animation final : public Behaviour, public IStandIn {
public:
    Animation() = default;
    Animation(const Animation& o);
    ~Animation() override;

    Ref<AnimationClip> clip;  // the default clip
    bool playAutomatically = true;

    void AddClip(Ref<AnimationClip> clip, std::string name);
    void RemoveClip(std::string_view name);
    Ref<AnimationClip> GetClip(std::string_view name) const;
    int32_t GetClipCount() const { return static_cast<int32_t>(states_.size()); }
    // In the order the clips were added.
    const std::vector<AnimationState>& States() const { return states_; }
    // False when no clip has the name.
    bool Play();
    bool Play(std::string_view name);
    void Stop();
    void Stop(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    // Null when no clip has the name.
    AnimationState* operator[](std::string_view name);

    void OnEnable() override;
    void OnDisable() override;
    void StandInUpdate(float deltaTime, float unscaledDeltaTime) override;

private:
    std::vector<AnimationState> states_;
};

}  // namespace platform

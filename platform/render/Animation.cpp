#include "platform/render/Animation.h"

#include <cmath>

namespace platform {

Animation::Animation(const Animation& o)
    : Behaviour(o), IStandIn(o), clip(o.clip), playAutomatically(o.playAutomatically), states_(o.states_) {
    // A copy keeps names, clips and speeds, but starts with nothing playing.
    for (AnimationState& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
    }
}

Animation::~Animation() { StandInService::Remove(this); }

void Animation::AddClip(Ref<AnimationClip> c, std::string name) {
    for (AnimationState& s : states_)
        if (s.name == name) {
            s.clip = std::move(c);
            return;
        }
    states_.push_back({std::move(name), std::move(c)});
}

void Animation::RemoveClip(std::string_view name) {
    std::erase_if(states_, [&](const AnimationState& s) { return s.name == name; });
}

Ref<AnimationClip> Animation::GetClip(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return s.clip;
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    for (const AnimationState& s : states_)
        if (s.clip == clip) return Play(s.name);
    // The default clip is in no state yet. If another clip already holds its name, AddClip
    // replaces that one.
    AddClip(clip, clip->name);
    return Play(clip->name);
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = (*this)[name];
    if (!target) return false;
    for (AnimationState& s : states_) s.enabled = false;
    target->enabled = true;
    target->time = 0.0f;
    return true;
}

void Animation::Stop() {
    for (AnimationState& s : states_) {
        s.enabled = false;
        s.time = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = (*this)[name]) {
        s->enabled = false;
        s->time = 0.0f;
    }
}

bool Animation::isPlaying() const {
    for (const AnimationState& s : states_)
        if (s.enabled) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name == name) return s.enabled;
    return false;
}

AnimationState* Animation::operator[](std::string_view name) {
    for (AnimationState& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

void Animation::OnEnable() {
    StandInService::Add(this);
    if (playAutomatically && clip && !isPlaying()) Play();
}

void Animation::OnDisable() {
    StandInService::Remove(this);
    // Rewinds everything, so the next OnEnable may autoplay from the start.
    Stop();
}

void Animation::StandInUpdate(float dt, float) {
    for (AnimationState& s : states_) {
        if (!s.enabled) continue;
        s.time += dt * s.speed;
        const float len = s.length();
        // Time is not wrapped for a looping clip, so normalizedTime goes on past 1.
        if (s.clip && s.clip->loop) continue;
        // fabs lets reverse play end too: length 2 at speed -2 stops after 1 s. A state without a
        // clip has length 0 and stops at its first update.
        if (std::fabs(s.time) + kStandInTimeEpsilon >= len) {
            s.enabled = false;
            s.time = 0.0f;
        }
    }
}

}  // namespace platform

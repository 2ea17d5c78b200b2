#pragma once
// A show and a hide timeline on a sample object, played through its own timeline player: the
// timelines are named after the object's name with "Show" and "Hide" after it.

#include <string>

#include "platform/render/Director.h"
#include "platform/scene/GameObject.h"
#include "ui/animations/PlayableAnimation.h"

namespace game::samples::parts {

inline platform::Handle<PlayableAnimation> AddTimelines(const platform::Handle<platform::GameObject>& object,
                                                        const std::string& name, double seconds) {
    platform::Handle<platform::PlayableDirector> director = object->AddComponent<platform::PlayableDirector>();
    platform::Handle<PlayableAnimation> animation = object->AddComponent<PlayableAnimation>();
    animation->Reset();
    animation->Director = director;
    animation->ShowPlayable = platform::PlayableAsset::Make(name + "Show", seconds);
    animation->HidePlayable = platform::PlayableAsset::Make(name + "Hide", seconds);
    return animation;
}

}  // namespace game::samples::parts

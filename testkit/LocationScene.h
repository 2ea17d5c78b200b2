#pragma once
// A location test's stand: the characters' context started and the location's scene loaded as the
// player's active location, as the location's tests need it before adding characters and
// buildings.

#include <string>

#include "core/Contexts.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/Scene.h"

namespace testkit {

inline void EnterLocation(game::Contexts& contexts, platform::harness::TestRuntime& runtime,
                          const std::string& scene) {
    contexts.character()->Init();
    platform::SceneManager::RegisterScene(scene, [] {});
    platform::SceneManager::LoadScene(scene);
    runtime.Step();
    contexts.playerData()->ReplaceActiveLocation(scene);
}

}  // namespace testkit

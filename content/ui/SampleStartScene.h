#pragma once
// The sample start scene "menu": the start screen (play and social login buttons), the loading
// progress panel, and the start scene's loop with the sample loading screen as its template.
// The configuration root the start-up reads (network endpoints, remote tables) is made with the
// scene when no live root is registered, and kept for the run.
//
// To start the game: RegisterSampleScenes(), RegisterSampleLocation(), RegisterSampleStartScene(
// options), then load "menu" as the only scene and step frames until StartScreenLoop::Ready().

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {
class NetworkConfig;
class RemoteConfigs;
}  // namespace game

namespace game::samples {

inline constexpr const char* SampleLoadingScreenTemplate = "SampleLoadingScreen";

struct SampleStartOptions {
    platform::Ref<NetworkConfig> network;        // the root's endpoints; none opens no channel
    platform::Ref<RemoteConfigs> remoteConfigs;  // the root's tables; an empty list when none
    double loadingViewSeconds = 0.5;             // each loading view's show and hide
};

// Registers "menu" (in place of a registration made before) and the loading-screen template.
void RegisterSampleStartScene(SampleStartOptions options = {});

}  // namespace game::samples

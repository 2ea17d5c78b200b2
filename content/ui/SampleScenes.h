#pragma once
// Sample scenes and the loading screen for the scene loader: the location "Mansion" (a location
// root whose meta game set-up ends the loading at once), the location "beach" (a root with no
// set-up), the board "Merge", the scenes "menu" and "start" (the start screen with its play and
// social login buttons), and a loading screen whose two views play timelines of a given length.

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "core/world/ISetup.h"

namespace game {
class Contexts;
class Loading;
class LoadingScreen;
}  // namespace game

namespace game::samples {

// The least meta game set-up: counts its runs, shows the location's root and ends the loading.
class SampleMetaGame final : public platform::Behaviour, public Meta::World::ISetup {
public:
    int setups = 0;
    void Setup() override;
};

struct SampleLoading {
    platform::Ref<Loading> loading;
    platform::Handle<LoadingScreen> screen;
};

// The loading screen object alone (inactive), with the views described below.
platform::Handle<LoadingScreen> BuildSampleLoadingScreen(double viewSeconds = 0.5);

// The loading screen object (inactive, kept across scene loads) with its dark view (silent) and
// default view (with sounds), each timeline `viewSeconds` long; the run's loader over it, set in
// the shared context.
SampleLoading BuildSampleLoading(const platform::Ref<Contexts>& contexts, double viewSeconds = 0.5);

// Registers "Mansion", "beach", "Merge", "menu" and "start" with the scene manager.
void RegisterSampleScenes();

}  // namespace game::samples

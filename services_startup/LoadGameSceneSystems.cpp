/*
 * Turns LoadScene input requests into a single call on the shared scene loader, with the location
 * taken from the player data.
 */
#include "services_startup/LoadGameSceneSystems.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/InputContext.h"
#include "core/generated/SharedContext.h"
#include "core/ui/UIServices.h"
#include "platform/log/Log.h"

namespace game {

// The contexts are held by reference, so they must outlive this system.
LoadGameSceneSystems::LoadGameSceneSystems(Contexts& contexts)
    : ReactiveSystem(contexts.input()->CreateCollector(InputMatcher::LoadScene())), _contexts(contexts) {}

// The batch counts as one signal: three requests in one run give one Load call, and the entities
// themselves are not touched.
void LoadGameSceneSystems::Execute(std::vector<InputEntity*>& /*entities*/) {
    SharedContext& shared = *_contexts.shared();
    if (!shared.hasLoading() || !shared.loading()->value) {
        platform::Debug::LogError("A scene load was asked for before the scene loader exists; nothing is loaded");
        return;
    }
    PlayerDataContext& data = *_contexts.playerData();
    const std::string location = data.hasActiveLocation() ? data.activeLocation()->value : std::string(SceneNames::Mansion);
    shared.loading()->value->Load(location, LoadingScreenType::Default, false);
}

}  // namespace game

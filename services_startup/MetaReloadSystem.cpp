/*
 * Answers MetaReload requests by preparing the contexts for a fresh location and then calling the
 * scene loader. For each request the saved-profile marker and the pending important actions go
 * first, then the interface is cleared, and the load is asked for last.
 */
#include "services_startup/MetaReloadSystem.h"

#include <string>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/SharedContext.h"
#include "core/ui/UIServices.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/DarkPanel.h"
#include "ui/hud/HUD.h"

namespace game {

namespace {

// Checks the pointer while the base class is being built. The collector needs the contexts before
// the _contexts member exists, and the constructor's move happens only after this call has
// finished with them.
MetaDataContext& MetaDataOf(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return *contexts->metaData();
}

// Each part is looked up on its own and skipped when absent, so a scene without a HUD or a windows
// controller still gets the rest cleared. A global UI of another type fails the cast and is
// skipped too.
void ClearInterface(Contexts& contexts) {
    GameUIContext& ui = *contexts.gameUI();
    if (ui.hasGlobalUI())
        if (auto* global = dynamic_cast<GlobalUI*>(ui.globalUI()->value.Get()))
            if (DarkPanel* dark = global->darkPanel.Get()) dark->Hide(true, true);
    if (ui.hasWindowsController())
        if (IWindowsController* windows = ui.windowsController()->value.Get()) windows->HideAllWindows();
    if (platform::Handle<HUD> hud = HUD::From(&contexts)) hud->Reset();
}

}  // namespace

MetaReloadSystem::MetaReloadSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(MetaDataOf(contexts).CreateCollector(MetaDataMatcher::MetaReload())),
      _contexts(std::move(contexts)) {}

void MetaReloadSystem::Execute(std::vector<MetaDataEntity*>& entities) {
    Contexts& contexts = *_contexts;
    PlayerDataContext& data = *contexts.playerData();
    for (MetaDataEntity* entity : entities) {
        // The reloaded location's player-data system then reads the save files again.
        if (data.hasSyncVersion()) data.RemoveSyncVersion();
        contexts.metaData()->RemoveAllImportantActions();
        ClearInterface(contexts);
        // Read from the entity before it is destroyed below. An entity that no longer carries
        // MetaReload gets the default screen.
        const LoadingScreenType type = entity->hasMetaReload() && entity->metaReload()->DarkLoading
                                           ? LoadingScreenType::Dark
                                           : LoadingScreenType::Default;
        SharedContext& shared = *contexts.shared();
        if (shared.hasLoading() && shared.loading()->value) {
            // Removing SyncVersion leaves the active location alone, so the reload returns to the
            // same place.
            const std::string location =
                data.hasActiveLocation() ? data.activeLocation()->value : std::string(SceneNames::Mansion);
            shared.loading()->value->Load(location, type, false);
        } else {
            platform::Debug::LogError("A location reload was asked for before the scene loader exists; nothing is loaded");
        }
        // The request is used up even when there was no loader, so it is logged once and not tried
        // again.
        entity->Destroy();
    }
}

}  // namespace game

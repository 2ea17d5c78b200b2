/*
 * Reads location, window and delay state from the contexts, testing that each component is present
 * before reading it, so callers get an empty, null or zero result instead of touching an absent
 * one.
 */
#include "world_ui/camera/FocusSupport.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/MetaDataEntity.h"
#include "core/ui/UIServices.h"
#include "platform/scene/Object.h"

namespace game::FocusSupport {

std::string ActiveLocation(Contexts& contexts) {
    PlayerDataContext& playerData = *contexts.playerData();
    return playerData.hasActiveLocation() ? playerData.activeLocation()->value : std::string();
}

// A null quest or one without a scene counts as elsewhere. With no active location the comparison
// is with an empty string, so a quest with a named scene does not match.
bool InActiveLocation(Contexts& contexts, const MetaDataEntity* quest) {
    return quest && quest->hasQuestScene() && quest->questScene()->value == ActiveLocation(contexts);
}

IWindowsController* Windows(Contexts& contexts) {
    GameUIContext& ui = *contexts.gameUI();
    return ui.hasWindowsController() ? ui.windowsController()->value.Get() : nullptr;
}

float BehaviourDelay(Contexts& contexts) {
    MetaDataContext& metaData = *contexts.metaData();
    return metaData.hasFocusBehaviour() ? metaData.focusBehaviour()->delay : 0.0f;
}

}  // namespace game::FocusSupport

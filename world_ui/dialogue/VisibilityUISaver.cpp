/*
 * Ties a UI object's visibility to a number in the player's data and registers itself as an
 * activator on an entity of its own, from Awake to OnDestroy. Loading and outside calls both end
 * in SetActiveUI, which keeps the flag, the object and the stored number equal.
 */
#include "world_ui/dialogue/VisibilityUISaver.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/GameUIEntity.h"
#include "platform/scene/GameObject.h"

namespace game {

void VisibilityUISaver::Awake() {
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance()) {
        _entity = contexts->gameUI()->CreateEntity();
        _entity->AddUIActivator(data.name, platform::Handle<IUIActivator>(this));
    }
    Saver::Awake();
}

void VisibilityUISaver::OnDestroy() {
    // The entity may already have been destroyed with its context.
    if (_entity && _entity->isEnabled()) _entity->Destroy();
    _entity = nullptr;
    Saver::OnDestroy();
}

void VisibilityUISaver::ApplyData(const std::string&) {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return;
    // A name never stored reads as 0, hidden. SetActiveUI writes the result back, so a stored 5
    // becomes 0.
    SetActiveUI(contexts->playerData()->GetIntValue(data.name, 0) == 1);
}

void VisibilityUISaver::SetActiveUI(bool isActive) {
    data.isActive = isActive;
    if (uiObject) uiObject->SetActive(isActive);
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        contexts->playerData()->SetIntValue(data.name, isActive ? 1 : 0);
}

void VisibilityUISaver::OnRemap(platform::ObjectRemap& remap) {
    Saver::OnRemap(remap);
    remap.Remap(uiObject);
}

}  // namespace game

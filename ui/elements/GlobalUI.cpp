/*
 * Registers the long-lived UI pieces with the gameUI context and offers shared operations on them.
 * Enabling depends on the contexts already existing, while the quest arrow is created only when
 * first asked for and then reused. Most links are optional and are tested before use.
 */
#include "ui/elements/GlobalUI.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "platform/log/Log.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "ui/elements/BasePanel.h"
#include "ui/hud/DarkPanel.h"
#include "ui/hud/HUD.h"

namespace game {

bool IndicatorsData::TryToGetSetting(IndicatorType indicatorType, IndicatorSetting& setting) {
    for (const IndicatorSetting& s : _settings) {
        if (s.Type == indicatorType) {
            // The first match wins if a type is listed twice.
            setting = s;
            return true;
        }
    }
    // Overwrites whatever the caller passed in, so no earlier setting is mistaken for a result.
    setting = {};
    platform::Debug::LogError("IndicatorsData not found settings for " +
                              platform::EnumInfo<IndicatorType>::ToString(indicatorType));
    return false;
}

void GlobalUI::OnEnable() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // Without a context nothing is queued for later; registration is attempted again only when
    // OnEnable next runs.
    if (!contexts || !contexts->gameUI()) {
        platform::Debug::LogError("GlobalUI enabled before the contexts exist; it is not registered.", this);
        return;
    }
    // A second global UI fails here with the context's own error; the first stays registered.
    contexts->gameUI()->RegisterGlobalUI(platform::Handle<IGlobalUI>(this), hud, canvas);
}

platform::Handle<platform::GameObject> GlobalUI::QuestHintArrow() {
    if (_questHintArrow) return _questHintArrow;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // Nothing is stored on this path, so a later call tries again once a windows controller
    // exists.
    if (!contexts || !contexts->gameUI() || !contexts->gameUI()->hasWindowsController()) return nullptr;
    IWindowsController* controller = contexts->gameUI()->windowsController()->value.Get();
    // The controller is known only by its interface, and the arrow needs a transform as its
    // parent, so the cast finds the component behind it; a controller that is not a component
    // yields no arrow.
    auto* owner = dynamic_cast<platform::Component*>(controller);
    if (!owner || !questHintArrowPrefab) return nullptr;
    _questHintArrow = platform::Object::Instantiate(questHintArrowPrefab, owner->transform());
    return _questHintArrow;
}

void GlobalUI::SetActiveHud(bool isActive) {
    if (hud) hud->gameObject()->SetActive(isActive);
}

void GlobalUI::HidePanels() {
    // Each panel is tested separately, so one that is unset does not keep the others from being
    // hidden.
    if (tutorialPanel) tutorialPanel->HideFull();
    if (_locationhintPanel) _locationhintPanel->Hide(nullptr);
    if (_hintPanel) _hintPanel->Hide(nullptr);
}

// questHintArrowPrefab is not remapped, so a copy keeps the same template, while the live arrow's
// link is.
void GlobalUI::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(fPSCounter);
    remap.Remap(tutorialPanel);
    remap.Remap(tutorialCanvas);
    remap.Remap(_hintPanel);
    remap.Remap(_questHintArrow);
    remap.Remap(canvas);
    remap.Remap(_locationhintPanel);
    remap.Remap(darkPanel);
    remap.Remap(hud);
    remap.Remap(clickEffect);
}

}  // namespace game

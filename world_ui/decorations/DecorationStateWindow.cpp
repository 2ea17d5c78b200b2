/*
 * Eases the camera zoom to a fixed size and puts a marker on customizable objects in the world,
 * then leaves decoration mode once the window has finished hiding. Showing the window starts both
 * steps: the zoom runs as a tween that writes to the camera's input entity, and the markers take
 * their world entities from the customizable group. The important-window flag is raised while
 * showing and lowered in HidingComplete, so those two calls must stay paired.
 */
#include "world_ui/decorations/DecorationStateWindow.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/InputEntity.h"
#include "core/generated/WorldEntity.h"
#include "core/generated/WorldMatcher.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/ecs/Group.h"
#include "platform/render/Camera.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world/buildings/Customizable.h"
#include "world/buildings/IBuilding.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world/buildings/DecorationIndicator.h"

namespace game {

DecorationStateWindow::DecorationStateWindow(const DecorationStateWindow& o)
    : BaseWindow(o), title(o.title), closeButton(o.closeButton) {}

void DecorationStateWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    set_BlockScroll(false);
    // The listener keeps a handle instead of a bare this, so a click that arrives after the window
    // is gone finds null and does nothing.
    const platform::Handle<DecorationStateWindow> self(this);
    if (closeButton)
        closeButton->onClick.AddListener([self] {
            DecorationStateWindow* window = self.Get();
            if (!window) return;
            SharedAudioCalls::PlayAudioClip(TAudio::click);
            window->Close();
        });
}

void DecorationStateWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    if (title) title->set_text(LocalizationHelper::GetStringByToken(TITLE_KEY));
    ZoomOut();
    CreateIndicators();
}

// The start size is read once from the live camera, for example 6.0, and the tween then moves from
// it to 4.0 within one second. Without a camera there is nothing to start from and no tween is
// made.
void DecorationStateWindow::ZoomOut() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->input()->hasCamera() || !contexts->input()->camera()->value) return;
    const float from = contexts->input()->camera()->value->orthographicSize;
    // Two running zooms would both write the camera size, so the earlier one ends before its
    // replacement starts.
    if (_zoom && _zoom->IsActive()) _zoom->Kill();
    const platform::Ref<Contexts> shared = Contexts::sharedInstance();
    auto zoom = platform::Tweens::To<float>(
        [from] { return from; },
        [shared](float size) {
            // Looked up at every step: the location's end destroys input entities and reuses them.
            if (InputEntity* cameraEntity = shared->input()->cameraEntity()) cameraEntity->ReplaceCameraZoom(size);
        },
        ZoomTarget, ZoomSeconds);
    zoom->From(from);
    zoom->SetEase(platform::Ease::InOutSine);
    zoom->SetTarget(static_cast<const platform::Object*>(this));
    _zoom = zoom;
}

void DecorationStateWindow::CreateIndicators() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts) return;
    contexts->gameUI()->ReplaceImportantWindow(true, IndicatorType::Decoration);
    // Copied: showing a marker may create its game-UI entity, never a world entity, but the group
    // is read as it stands now.
    const std::vector<WorldEntity*> entities = contexts->world()->GetGroup(WorldMatcher::Customizable())->GetEntities();
    for (WorldEntity* entity : entities) {
        // Only a destroyed building is passed over; a customizable entity with no building
        // component goes on to the indicator check.
        if (entity->hasBuilding()) {
            IBuilding* building = entity->building()->target.Get();
            if (building && building->CurrentState() == BuildingState::Destroyed) continue;
        }
        auto* target = dynamic_cast<Customizable*>(entity->customizable()->target.Get());
        platform::Handle<IndicatorView> view;
        if (!target || !target->GetIndicator(view) || !view) continue;
        auto* marker = dynamic_cast<DecorationIndicator*>(view.Get());
        if (!marker) continue;
        // The marker gets its entity before it is shown, so it already knows its object when Show
        // runs.
        marker->SetDecorationEntity(entity);
        marker->Show(nullptr);
    }
}

void DecorationStateWindow::HidingComplete() {
    if (Contexts* contexts = Contexts::sharedInstance().get())
        contexts->gameUI()->ReplaceImportantWindow(false, IndicatorType::Decoration);
    BaseWindow::HidingComplete();
    // The contexts are fetched anew because the pointer from above is not carried across the base
    // call.
    if (Contexts* contexts = Contexts::sharedInstance().get()) contexts->world()->ExitDecorationMode();
}

void DecorationStateWindow::OnDestroyAction() {
    // The tween's step holds the contexts and not the window, so without this it would go on
    // changing the zoom after the window's end.
    if (_zoom && _zoom->IsActive()) _zoom->Kill();
    _zoom = nullptr;
    BaseWindow::OnDestroyAction();
}

void DecorationStateWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(title);
    remap.Remap(closeButton);
}

}  // namespace game

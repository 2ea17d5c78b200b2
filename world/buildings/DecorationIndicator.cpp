/*
 * Carries a tap through to a Start signal in two stages: OnClickAction closes the window and
 * subscribes to its hiding, then OnWindowHidden unsubscribes and signals the entity. _window is
 * both the window waited for and the mark that a wait is under way, so StopWaiting clears it on
 * each way out.
 */
#include "world/buildings/DecorationIndicator.h"

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/generated/WorldEntity.h"
#include "ui/windows/BaseWindow.h"
#include "ui/windows/WindowsController.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

void DecorationIndicator::SetDecorationEntity(WorldEntity* entity) {
    _decorationEntity = entity;
    // An entity object can be reused after it is destroyed, so the index is kept beside the
    // pointer: stored as 7 and found as 12, it is another entity and DecorationEntity gives null.
    _decorationCreationIndex = entity ? entity->creationIndex() : -1;
}

WorldEntity* DecorationIndicator::DecorationEntity() const {
    if (!_decorationEntity || !_decorationEntity->isEnabled() ||
        _decorationEntity->creationIndex() != _decorationCreationIndex)
        return nullptr;
    return _decorationEntity;
}

void DecorationIndicator::OnClickAction() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    // A second tap while the window hides would start the decoration twice.
    if (_window) return;
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) return;
    auto* windows = dynamic_cast<WindowsController*>(contexts->gameUI()->windowsController()->value.Get());
    platform::Handle<BaseWindow> top, modeWindow;
    if (!windows || !windows->GetTopWindow(top) || !top) return;
    if (!windows->GetWindowInstance(WindowType::DecorationStateWindow, modeWindow) || top != modeWindow) return;
    _window = top;
    const platform::Handle<DecorationIndicator> self(this);
    _onWindowHidden = platform::Delegate<void()>([self] {
        if (DecorationIndicator* indicator = self.Get()) indicator->OnWindowHidden();
    });
    // Subscribed before Close, so that hiding which completes within that call is still noticed.
    _window->OnHiddenAction += _onWindowHidden;
    _window->Close();
}

void DecorationIndicator::OnWindowHidden() {
    StopWaiting();
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts) return;
    contexts->gameUI()->ReplaceImportantWindow(true, IndicatorType::None);
    WorldEntity* entity = DecorationEntity();
    // A signal still waiting for the decoration systems is left to them.
    if (entity && !entity->hasDecorationSignal()) entity->AddDecorationSignal(DecorationSignal::Start, DecorationSource::Indicator);
}

void DecorationIndicator::StopWaiting() {
    // Taking the handler off needs the same delegate that was added, which is why it lives in a
    // field.
    if (_window) _window->OnHiddenAction -= _onWindowHidden;
    _window = nullptr;
}

void DecorationIndicator::OnDestroyAction() {
    StopWaiting();
    IndicatorView::OnDestroyAction();
}

}  // namespace game

/*
 * Opens an offer's window from the HUD and fills it with that offer's data. A click is stopped
 * when the device is offline; otherwise the base button opens the window and OnShownWindowAction
 * later looks the offer up by OfferID and initialises it. OfferID therefore has to be set before
 * the button is used.
 */
#include "activities/offers/OfferButton.h"

#include "activities/offers/IOfferWindow.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/OffersContext.h"
#include "platform/device/Application.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"

namespace game {

void OfferButton::SetTime(const std::string& time) {
    _time = time;
    if (timer) timer->set_text(time);
}

bool OfferButton::ShowConnectionProblem() {
    if (platform::Application::internetReachability() != platform::NetworkReachability::NotReachable) return false;
    Contexts* contexts = Contexts::sharedInstance().get();
    // True is returned even when there is no window manager and the problem is just logged, so an
    // offline click never reaches the base button.
    if (contexts && contexts->gameUI()->hasWindowsController())
        contexts->gameUI()->FailConnectDialog();
    else
        platform::Debug::LogError("No connection, and no window manager to say so.");
    return true;
}

void OfferButton::OnClickAction() {
    if (ShowConnectionProblem()) return;
    WindowButton::OnClickAction();
}

void OfferButton::OnShownWindowAction(IWindow* window) {
    WindowButton::OnShownWindowAction(window);
    auto* offerWindow = dynamic_cast<IOfferWindow*>(window);
    if (!offerWindow) return;
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    OffersEntity* entity = nullptr;
    // Looked up when the window appears, not at the click, because the offer may have ended in
    // between; the window then stays uninitialised and the error is logged.
    if (!contexts || !contexts->offers()->OffersData.TryGetValue(OfferID, entity) || !entity || !entity->hasData() ||
        !entity->data()->value) {
        platform::Debug::LogError("The offer button of \"" + OfferID + "\" found no such offer for its window.");
        return;
    }
    // The record is optional: an entity without a trackable component passes null.
    offerWindow->Initialize(entity->data()->value,
                            entity->hasTrackable() ? entity->trackable()->value : platform::Ref<OfferTrackableData>());
}

void OfferButton::OnRemap(platform::ObjectRemap& remap) {
    WindowButton::OnRemap(remap);
    remap.Remap(timer);
}

}  // namespace game

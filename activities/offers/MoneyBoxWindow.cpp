/*
 * Shows how full the money box is and lets it be bought from half full on. Initialize reads the
 * coins and the capacity into fields, and UpdateData and CanBuy work from those fields, so a later
 * change of the coins shows after the next Initialize. The timer label is fed by the offer
 * behaviour's event; the window remembers that behaviour weakly and unsubscribes before it listens
 * anew or is destroyed.
 */
#include "activities/offers/MoneyBoxWindow.h"

#include <string>

#include "activities/offers/IOfferBehaviour.h"
#include "core/Contexts.h"
#include "core/activities/OfferData.h"
#include "core/contexts/OffersContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {

// Handles may be left unset, so a window without some of these parts still works.
void SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

template <class T>
void SetActive(const platform::Handle<T>& component, bool active) {
    if (component) component->gameObject()->SetActive(active);
}

}  // namespace

// Copies the handles but not the coins, the capacity or the subscription: a copy starts with the
// defaults and listens to nothing until its own Initialize.
MoneyBoxWindow::MoneyBoxWindow(const MoneyBoxWindow& o)
    : OfferWindow(o),
      states(o.states),
      progressBar(o.progressBar),
      progressBarImage(o.progressBarImage),
      timer(o.timer),
      coinsCount(o.coinsCount),
      fullCoinsCount(o.fullCoinsCount),
      halfCoinsCount(o.halfCoinsCount),
      checkBox(o.checkBox),
      cannotBuyButton(o.cannotBuyButton) {}

void MoneyBoxWindow::Initialize(const platform::Ref<OfferData>& offer,
                                const platform::Ref<OfferTrackableData>& record) {
    OfferWindow::Initialize(offer, record);
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    _currentCoins = contexts ? contexts->playerData()->GetIntValue(CoinsKey, 0) : 0;
    _maxValue = offer ? offer->GetParameter<int32_t>(MaxValueParameter, DefaultMaxValue) : DefaultMaxValue;
    if (_maxValue <= 0) {
        // An empty box has no half to sell from and no fill to show.
        platform::Debug::LogError("Offer " + (offer ? offer->ID : std::string()) + ": \"MaxValue\" " +
                                  std::to_string(_maxValue) + " is no capacity; the money box holds " +
                                  std::to_string(DefaultMaxValue) + ".");
        _maxValue = DefaultMaxValue;
    }
    // Comes after both numbers are settled, as every text and state is derived from them.
    UpdateData();

    // Initialize may run again on the same window; without this each run would add another
    // handler.
    StopListening();
    OffersEntity* entity = nullptr;
    // With no running behaviour the window still shows the box, but the timer label gets no
    // updates.
    if (!offer || !contexts || !contexts->offers()->OffersData.TryGetValue(offer->ID, entity) || !entity ||
        !entity->hasBehaviour() || !entity->behaviour()->value)
        return;
    const platform::Ref<IOfferBehaviour>& behaviour = entity->behaviour()->value;
    behaviour->OnTimerUpdate += platform::Bind(this, &MoneyBoxWindow::OnTimerText);
    _listenedBehaviour = behaviour;
}

void MoneyBoxWindow::UpdateData() {
    OfferWindow::UpdateData();
    const int32_t half = _maxValue / 2;
    if (coinsCount) coinsCount->set_text(std::to_string(_currentCoins));
    if (fullCoinsCount) fullCoinsCount->set_text(std::to_string(_maxValue));
    if (halfCoinsCount) halfCoinsCount->set_text(std::to_string(half));
    // With a capacity of 5000, 2499 coins give state 0, 2500 give state 1 and 5000 or more give
    // state 2. The half is an integer division, the same as in CanBuy, so the display and the
    // purchase check agree for odd capacities too.
    const size_t state = _currentCoins < half ? 0 : _currentCoins < _maxValue ? 1 : 2;
    for (size_t i = 0; i < states.size(); ++i) SetActive(states[i], i == state);
    SetActive(progressBar, state != 2);
    // For 3000 of 5000 coins the fill is 0.6. Both sides are cast first, since an integer division
    // would give 0.
    if (state != 2 && progressBarImage)
        progressBarImage->set_fillAmount(static_cast<float>(_currentCoins) / static_cast<float>(_maxValue));
    SetActive(checkBox, state != 0);
    SetActive(halfCoinsCount, state == 0);
    SetActive(buyButton, state != 0);
    // Only ever disables: from half full on, the base class's UpdateData decides whether the
    // button reacts.
    if (state == 0 && buyButton) buyButton->set_interactable(false);
    SetActive(cannotBuyButton, state == 0);
}

void MoneyBoxWindow::OnBuyButton() {
    if (!CanBuy()) return;
    OfferWindow::OnBuyButton();
}

void MoneyBoxWindow::OnTimerText(const std::string& text) {
    if (timer) timer->set_text(text);
}

void MoneyBoxWindow::StopListening() {
    // The behaviour may have ended before the window; then its event is gone too and only the
    // reference is cleared.
    if (const platform::Ref<IOfferBehaviour> behaviour = _listenedBehaviour.lock())
        behaviour->OnTimerUpdate -= platform::Bind(this, &MoneyBoxWindow::OnTimerText);
    _listenedBehaviour.reset();
}

void MoneyBoxWindow::OnDestroyAction() {
    StopListening();
    OfferWindow::OnDestroyAction();
}

// Covers the same handles as the copy constructor, so a new handle field has to be added in both
// places.
void MoneyBoxWindow::OnRemap(platform::ObjectRemap& remap) {
    OfferWindow::OnRemap(remap);
    for (auto& state : states) remap.Remap(state);
    remap.Remap(progressBar);
    remap.Remap(progressBarImage);
    remap.Remap(timer);
    remap.Remap(coinsCount);
    remap.Remap(fullCoinsCount);
    remap.Remap(halfCoinsCount);
    remap.Remap(checkBox);
    remap.Remap(cannotBuyButton);
}

}  // namespace game

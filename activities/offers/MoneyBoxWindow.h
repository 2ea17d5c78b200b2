#pragma once
// The money box: an offer window that also shows how full the box is (the player data's
// "MoneyBoxCoins" against the offer's "MaxValue") and sells it only from half full on. Its timer
// label shows the offer's time left while the window lives.

#include <cstdint>
#include <vector>

#include "activities/offers/OfferWindow.h"
#include "platform/base/Event.h"

namespace platform {
class Image;
}

namespace game {

class IOfferBehaviour;

class MoneyBoxWindow : public OfferWindow {
public:
    static constexpr const char* CoinsKey = "MoneyBoxCoins";
    static constexpr const char* MaxValueParameter = "MaxValue";
    static constexpr int32_t DefaultMaxValue = 5000;

    MoneyBoxWindow() = default;
    MoneyBoxWindow(const MoneyBoxWindow& o);

    // Below half, from half, full.
    std::vector<platform::Handle<platform::GameObject>> states;
    platform::Handle<platform::GameObject> progressBar;
    platform::Handle<platform::Image> progressBarImage;
    platform::Handle<platform::TextLabel> timer;
    platform::Handle<platform::TextLabel> coinsCount;
    platform::Handle<platform::TextLabel> fullCoinsCount;
    platform::Handle<platform::TextLabel> halfCoinsCount;
    platform::Handle<platform::GameObject> checkBox;
    platform::Handle<platform::Button> cannotBuyButton;

    void Initialize(const platform::Ref<OfferData>& offer,
                    const platform::Ref<OfferTrackableData>& record) override;
    void UpdateData() override;
    // Buys only from half full on; below that the button does nothing.
    void OnBuyButton() override;

    int32_t currentCoins() const noexcept { return _currentCoins; }
    int32_t maxValue() const noexcept { return _maxValue; }
    bool CanBuy() const noexcept { return _currentCoins >= _maxValue / 2; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnDestroyAction() override;

private:
    void StopListening();
    void OnTimerText(const std::string& text);

    int32_t _currentCoins = 0;
    int32_t _maxValue = DefaultMaxValue;
    // The behaviour whose time-left texts the timer label shows; released with the window.
    platform::WeakRef<IOfferBehaviour> _listenedBehaviour;
};

}  // namespace game

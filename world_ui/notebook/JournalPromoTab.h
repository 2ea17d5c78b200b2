#pragma once
// The journal's promotion sub-tab: the player buys rating points for coins (the first promotion
// is free) and watches the bar fill, with the status window announcing every status gained.
// The animation runs on this tab's own object, so it ends early when that object goes inactive;
// the journal already holds the new rating by then.

#include <vector>

#include "activities/journal/Journal.h"
#include "platform/base/Ref.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"
#include "world_ui/notebook/JournalTab.h"

namespace platform {
class Image;
class Slider;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class JournalPromoTab : public JournalTab {
public:
    // Coins per rating point.
    static constexpr int PointPrice = 10;
    // The first promotion's slider runs 1 .. this.
    static constexpr int FirstPromoPoints = 13;
    static constexpr float BarAnimationSeconds = 1.5f;
    static constexpr float LabelRefreshSeconds = 0.25f;
    // Unscaled seconds the bar waits for the status window to show before it goes on without it.
    static constexpr float StatusWindowWaitSeconds = 3.0f;

    JournalPromoTab() = default;
    // A copy keeps the designer's fields, not the animation.
    JournalPromoTab(const JournalPromoTab& o);

    // Icon sprites by purchase tier.
    std::vector<platform::Ref<platform::Sprite>> _promos;
    platform::Handle<platform::Slider> _promoSlider;
    platform::Handle<platform::Image> _promoIcon;
    platform::Handle<platform::TextLabel> _rateLabel;
    platform::Handle<platform::TextLabel> _statusLabel;
    platform::Handle<platform::TextLabel> _maxStatusLabel;
    platform::Handle<platform::TextLabel> _nextStatusLabel;
    platform::Handle<platform::TextLabel> _priceLabel;
    platform::Handle<platform::TextLabel> _scoreLabel;
    platform::Handle<platform::Button> _purchaseButton;
    platform::Handle<platform::Image> _progressBar;

    void UpdateData() override;
    // The slider over the points the coins pay for, kept at lastVal when that is still in reach.
    void UpdateSlider(float lastVal);
    void UpdateVisual(float val, const RatingData& rating);
    void ToggleInteractions(bool value);
    void PromoSliderValueChangedHandler(float value);
    void PurchaseButtonClickedHandler();
    platform::Routine AnimateProgressBar(RatingData currentData);

    bool IsAnimating() const noexcept { return _isAnimating; }
    // The tier UpdateVisual last chose for the icon.
    int PromoTier() const noexcept { return _promoTier; }
    // The tier for that price and coin balance; never past the last of `tiers` sprites.
    static int IconTier(int price, int coins, int tiers);

    void Awake() override;
    void OnEnable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    float SliderValue() const;

    bool _isAnimating = false;
    int _promoTier = 0;
};

}  // namespace game

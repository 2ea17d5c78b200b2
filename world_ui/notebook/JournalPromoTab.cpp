/*
 * Sells rating points and plays the resulting climb of the progress bar. The slider sets the
 * number of points, and UpdateVisual derives the price, labels, icon and button state from it
 * together with a rating passed in by the caller. That parameter lets the animation draw
 * intermediate ratings while the journal already holds the final one. A purchase takes a snapshot
 * of the old rating, charges coins, applies the points, and then starts a coroutine that moves
 * from the snapshot to the new rating. While it runs, _isAnimating keeps redraws from enabling the
 * button again.
 */
#include "world_ui/notebook/JournalPromoTab.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "activities/journal/IStatusTextWindow.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/data/Resource.h"
#include "core/data/StatisticAction.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "platform/base/EnumInfo.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/math/Mathf.h"
#include "platform/math/Numerics.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"
#include "platform/tween/Ease.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/windows/BaseWindow.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/notebook/JournalText.h"

namespace game {

namespace {

constexpr int LastStatusIndex = static_cast<int>(Journal::LastStatus);

// Entry 0 of the journal's world data is the player's. The rating is returned by value, so it does
// not follow later changes in the journal.
RatingData PlayerRating(const Journal& journal) { return journal.GetWorldData(0); }

void SetLabel(const platform::Handle<platform::TextLabel>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

void EnableLabel(const platform::Handle<platform::TextLabel>& label, bool value) {
    if (label) label->set_enabled(value);
}

// The status window's progress as the animation sees it: shown, then hidden.
struct StatusWindowWait {
    bool shown = false;
    bool hidden = false;
    platform::Handle<BaseWindow> window;
};

}  // namespace

JournalPromoTab::JournalPromoTab(const JournalPromoTab& o)
    : JournalTab(o), _promos(o._promos), _promoSlider(o._promoSlider), _promoIcon(o._promoIcon),
      _rateLabel(o._rateLabel), _statusLabel(o._statusLabel), _maxStatusLabel(o._maxStatusLabel),
      _nextStatusLabel(o._nextStatusLabel), _priceLabel(o._priceLabel), _scoreLabel(o._scoreLabel),
      _purchaseButton(o._purchaseButton), _progressBar(o._progressBar) {}

void JournalPromoTab::Awake() {
    JournalTab::Awake();
    if (_promoSlider) _promoSlider->onValueChanged.AddListener(platform::Bind(this, &JournalPromoTab::PromoSliderValueChangedHandler));
    if (_purchaseButton) _purchaseButton->onClick.AddListener(platform::Bind(this, &JournalPromoTab::PurchaseButtonClickedHandler));
}

// A coroutine cut short by deactivation never reaches its closing lines, so the flag and the
// disabled controls are restored here. Otherwise the tab would come back locked.
void JournalPromoTab::OnEnable() {
    JournalTab::OnEnable();
    _isAnimating = false;
    ToggleInteractions(true);
}

// A missing slider counts as 0, which leaves the purchase button disabled when UpdateVisual runs.
float JournalPromoTab::SliderValue() const { return _promoSlider ? _promoSlider->value() : 0.0f; }

void JournalPromoTab::ToggleInteractions(bool value) {
    if (_promoSlider) _promoSlider->set_enabled(value);
    if (_purchaseButton) _purchaseButton->set_interactable(value);
}

void JournalPromoTab::PromoSliderValueChangedHandler(float value) {
    const Journal* journal = Journal::SharedInstance();
    if (!journal) return;
    UpdateVisual(value, PlayerRating(*journal));
}

void JournalPromoTab::UpdateData() {
    const Journal* journal = Journal::SharedInstance();
    if (!journal) {
        platform::Debug::LogWarning("JournalPromoTab: no ratings journal is in place; the tab stays as it is");
        return;
    }
    const RatingData rating = PlayerRating(*journal);
    // A negative score marks a player whose first, free promotion is still to come. The slider
    // then ignores the coin balance and starts at its maximum of 13.
    if (rating.Score < 0) {
        if (_promoSlider) {
            _promoSlider->set_minValue(1.0f);
            _promoSlider->set_maxValue(static_cast<float>(FirstPromoPoints));
            _promoSlider->SetValueWithoutNotify(static_cast<float>(FirstPromoPoints));
        }
    } else {
        // Passing 0 means there is no position to keep, so the slider starts at about half of what
        // the coins can buy.
        UpdateSlider(0.0f);
    }
    UpdateVisual(SliderValue(), rating);
}

// The maximum is the number of whole points the balance covers. With 57 coins it is 5, so a
// lastVal of 4 is kept, while 8 is out of reach and becomes 5 / 2 = 2. With 9 coins the range is 0
// to 0, and the value is 0.
void JournalPromoTab::UpdateSlider(float lastVal) {
    if (!_promoSlider) return;
    const int a = platform::TruncToInt32(static_cast<float>(ContextsResources::Coins()) / static_cast<float>(PointPrice));
    const float max = static_cast<float>(std::max(a, 0));
    _promoSlider->set_minValue(a > 0 ? 1.0f : 0.0f);
    _promoSlider->set_maxValue(max);
    const float value = lastVal > 0.0f && lastVal <= max ? lastVal : static_cast<float>(std::max(a, 0) / 2);
    // Setting the value without notifying avoids a redraw through the slider's handler, so callers
    // must call UpdateVisual themselves.
    _promoSlider->SetValueWithoutNotify(value);
}

// Splits the balance into up to five equal steps and counts the steps the price fills, rounded up,
// with the first step as tier 0. With 45 coins there are 4 steps of 11; a price of 30 gives (30 +
// 10) / 11 - 1 = 2. A price of 10 fits in the first step and gives 0.
int JournalPromoTab::IconTier(int price, int coins, int tiers) {
    const int d = coins < 20 ? 1 : coins < 30 ? 2 : coins < 40 ? 3 : coins < 50 ? 4 : 5;
    const int f = coins / d;
    int tier = 0;
    // Coins spent elsewhere after the slider was set can leave nothing per tier; the first
    // tier is then the honest answer, and the tier never passes the last sprite.
    if (f > 0 && price > f) tier = (price + f - 1) / f - 1;
    // The inner max keeps the upper bound at 0 for an empty sprite list, since std::clamp needs
    // its low bound to be no greater than its high one.
    return std::clamp(tier, 0, std::max(tiers - 1, 0));
}

// Redraws from its arguments and the current coin balance, without changing the rating or the
// slider. The animation relies on this to show ratings the journal no longer holds.
void JournalPromoTab::UpdateVisual(float val, const RatingData& rating) {
    const Journal* journal = Journal::SharedInstance();
    if (!journal) return;
    const int status = static_cast<int>(rating.Status);
    const int ceil = journal->GetStatusCeil(status);
    const bool atMax = status >= LastStatusIndex;
    // The negative score of a player before the first promotion is shown as 0.
    const int shownScore = std::max(rating.Score, 0);

    if (_progressBar) {
        float fill = 1.0f;
        // The zero check prevents a division by zero, and Clamp01 turns a negative score into an
        // empty bar. At the last status the bar is simply full.
        if (!atMax) fill = ceil == 0 ? 0.0f : platform::Mathf::Clamp01(static_cast<float>(rating.Score) / static_cast<float>(ceil));
        _progressBar->set_fillAmount(fill);
    }
    EnableLabel(_rateLabel, !atMax);
    EnableLabel(_statusLabel, !atMax);
    EnableLabel(_maxStatusLabel, atMax);
    if (atMax) {
        SetLabel(_nextStatusLabel, LocalizationHelper::GetStringByToken("gui/journal_promo_maxstatus_description"));
    } else {
        // For a score of 20 and a ceiling of 50 the label reads 20/50, and the next-status text
        // below gets 30 as the points still needed.
        SetLabel(_rateLabel, platform::Format("{0}/{1}", shownScore, ceil));
        SetLabel(_statusLabel, LocalizationHelper::GetStringByToken("gui/journal_current_status", "status", StatusName(rating.Status)));
        // Adding 1 gives an existing status because this branch runs only below the last one.
        const std::string next = LocalizationHelper::GetStringByToken(
            "gui/journal_promo_nextstatus", "next", StatusName(static_cast<ReputationStatus>(status + 1)));
        SetLabel(_nextStatusLabel, platform::Strings::Replace(next, "%value%", platform::ToString(ceil - shownScore)));
    }

    // Fractions are dropped before pricing, so 4.9 on the slider costs 40 coins. A NaN or infinite
    // value gives price 0, which also disables the button below.
    const int price = std::isfinite(val) ? platform::TruncToInt32(val) * PointPrice : 0;
    SetLabel(_scoreLabel, val > 0.0f ? LocalizationHelper::GetStringByToken("gui/journal_promo_slider_value", "val", platform::ToString(val)) : "");
    if (rating.Score < 0)
        SetLabel(_priceLabel, LocalizationHelper::GetStringByToken("merge/energy_offer_button_free"));
    else
        SetLabel(_priceLabel, LocalizationHelper::GetStringByToken("gui/journal_promo_purchase_button", "val",
                                                                   platform::ToString(price > 0 ? price : PointPrice)));

    // The free promotion uses the first icon. Otherwise the tier is clamped to the sprite count,
    // so the index below is valid whenever the list is not empty.
    _promoTier = rating.Score < 0 ? 0 : IconTier(price, ContextsResources::Coins(), static_cast<int>(_promos.size()));
    if (_promoIcon && !_promos.empty()) _promoIcon->sprite = _promos[static_cast<size_t>(_promoTier)];
    // The animation redraws this tab several times, and without the second condition each redraw
    // with a positive price would enable the button midway.
    if (_purchaseButton) _purchaseButton->set_interactable(price > 0 && !_isAnimating);
}

void JournalPromoTab::PurchaseButtonClickedHandler() {
    Journal* journal = Journal::SharedInstance();
    Contexts* contexts = Contexts::sharedInstance().get();
    // Both are checked before any coins move, so a failure here costs the player nothing.
    if (!journal || !contexts) {
        platform::Debug::LogError("JournalPromoTab: no ratings journal or contexts; nothing bought");
        return;
    }
    const RatingData rating = PlayerRating(*journal);
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    const bool free = rating.Score < 0;
    // The free promotion grants one point more than the slider shows: 13 on the slider gives 14
    // points.
    const float v = SliderValue() + (free ? 1.0f : 0.0f);
    const int points = platform::TruncToInt32(v);
    const int cost = points * PointPrice;
    // The balance may have dropped since the slider was last set. With 5 points chosen and 40
    // coins left, the cost of 50 is refused, and the slider is rebuilt with a maximum of 4 and a
    // value of 2.
    if (!free && cost > ContextsResources::Coins()) {
        platform::Debug::LogWarning(platform::Format("JournalPromoTab: {0} points cost {1} coins but only {2} are held; nothing bought",
                                                     points, cost, ContextsResources::Coins()));
        UpdateSlider(SliderValue());
        UpdateVisual(SliderValue(), rating);
        return;
    }
    PlayerDataContext& playerData = *contexts->playerData();
    if (!free && cost != 0) {
        // The charge is a negative amount, and it comes before the slider update below, which
        // reads the remaining balance.
        ContextsResources::AddResource(*contexts, Resource(ResourceType::Coin, -static_cast<double>(cost)),
                                       ResourceInfoChange::Create(ResourceInfoCategory::JournalPromo,
                                                                  platform::Format("score_{0}", platform::ToString(v))));
        playerData.Save(DataTypes::Resources);
    }
    // The old rating goes by value into the coroutine as its starting point. Reading the journal
    // again after ApplyPromo would give the new rating and leave nothing to animate.
    const RatingData from = rating;
    journal->ApplyPromo(points);
    SharedAudioCalls::PlayAudioClip(TAudio::chain);
    // The range shrinks with the coins just spent. After buying 6 points with 100 coins, 40 are
    // left, so the maximum is 4 and the slider moves to 2.
    UpdateSlider(SliderValue());
    StartCoroutine(AnimateProgressBar(from));
    // Recording the action and saving do not wait for the bar; the coroutine hands control back at
    // its first yield.
    playerData.CreateAction(ActionType::UpdateRating, ActionParams(points));
    playerData.SaveForce({});
}

platform::Routine JournalPromoTab::AnimateProgressBar(RatingData current) {
    // The journal may be replaced or removed while the bar moves, so it is looked up again after
    // every frame and never held across one.
    const Journal* journal = Journal::SharedInstance();
    // Leaving before the flag is set means the controls are never locked on this path.
    if (!journal) co_return;
    RatingData actual = PlayerRating(*journal);
    // No status lies past the last one; a stored one that does would keep the bar climbing.
    actual.Status = std::min(actual.Status, Journal::LastStatus);
    // The flag must be set before the redraw two lines down, which would otherwise enable the
    // button that ToggleInteractions has just disabled.
    _isAnimating = true;
    ToggleInteractions(false);
    UpdateVisual(SliderValue(), current);

    // Below the final status the bar runs to the ceiling; in the final status it stops at the real
    // score. Going from 40 of 50 to 20 in the next status, the targets are 50 and then 20. The
    // lambda captures by reference, so it sees each new value of current.Status.
    const auto targetFor = [&](int ceilValue) {
        return current.Status < actual.Status ? ceilValue : actual.Score;
    };
    float start = static_cast<float>(current.Score);
    int ceil = journal->GetStatusCeil(static_cast<int>(current.Status));
    int target = targetFor(ceil);
    float timer = 0.0f;
    float visualTimer = 0.0f;
    // A rating below where the animation starts is never reached by going up; stop there.
    while ((current.Score != actual.Score || current.Status != actual.Status) && current.Status <= actual.Status) {
        co_yield platform::WaitForEndOfFrame{};
        if (!(journal = Journal::SharedInstance())) break;
        // Capping at 1 makes the last step land on the target, which lets the loop condition
        // become false. Halfway, at 0.75 s, the easing gives 0.5, so a run from 40 to 50 stands at
        // 45.
        const float progress = std::min(timer / BarAnimationSeconds, 1.0f);
        float s = start + (static_cast<float>(target) - start) * platform::EaseValue(platform::Ease::InOutCubic, progress);
        current.Score = platform::TruncToInt32(s);

        // The last status is excluded because there is none above it; its score may pass the
        // ceiling and still run to the target.
        if (current.Score >= ceil && current.Status != Journal::LastStatus) {
            // A new status starts from zero with its own ceiling and a full animation period. The
            // target is computed last because it depends on the status and ceiling just set.
            current.Score = 0;
            current.Status = static_cast<ReputationStatus>(static_cast<int>(current.Status) + 1);
            timer = 0.0f;
            start = 0.0f;
            ceil = journal->GetStatusCeil(static_cast<int>(current.Status));
            target = targetFor(ceil);
            Contexts* contexts = Contexts::sharedInstance().get();
            // Reported when the climb enters this status, so a player who already had it when the
            // animation began does not trigger it again.
            if (current.Status == ReputationStatus::OtherworldDiamond && contexts)
                contexts->playerData()->CreateAction(ActionType::CompleteRating, ActionParams(1))->set_isStatistic(true);

            IWindowsController* windows =
                contexts && contexts->gameUI()->hasWindowsController() ? ContextsFlags::Windows(*contexts) : nullptr;
            // Without a window manager the status is still gained, and the bar goes on without an
            // announcement.
            if (!windows) {
                platform::Debug::LogError("JournalPromoTab: the status window cannot open: no window manager is in place");
            } else {
                // The callbacks hold their own reference, so a window that shows after the
                // deadline, or after this coroutine has ended, still writes to live memory.
                auto wait = std::make_shared<StatusWindowWait>();
                const std::string text =
                    LocalizationHelper::GetStringByToken("gui/journal_new_status", "status", StatusName(current.Status));
                windows->Show(
                    WindowType::StatusUpgradeWindow,
                    [wait, text](IWindow* window) {
                        wait->shown = true;
                        wait->window = platform::Handle<BaseWindow>(dynamic_cast<BaseWindow*>(window));
                        if (auto* statusWindow = dynamic_cast<IStatusTextWindow*>(window)) {
                            statusWindow->SetStatusText(text);
                            statusWindow->SetOnHidden([wait] { wait->hidden = true; });
                        } else {
                            // A window without this interface can't report that it was hidden, so
                            // it counts as hidden at once and the bar does not wait for it.
                            wait->hidden = true;
                        }
                    },
                    WindowSource::Default);
                // The window manager may drop the request without a word (an unknown window, one
                // already up, a request it queued and lost, a window it failed to make); the bar
                // then goes on without the window rather than waiting for ever.
                const float deadline = platform::Time::unscaledTime() + StatusWindowWaitSeconds;
                while (!wait->shown && platform::Time::unscaledTime() < deadline) co_yield platform::WaitForEndOfFrame{};
                if (!wait->shown)
                    platform::Debug::LogWarning(platform::Format(
                        "JournalPromoTab: the status window for {0} did not show within {1} s; the bar goes on without it",
                        platform::EnumInfo<ReputationStatus>::ToString(current.Status), StatusWindowWaitSeconds));
                // Draws the new status at score 0 as soon as the show wait ends, so the tab behind
                // the window already matches the announcement.
                UpdateVisual(SliderValue(), current);
                visualTimer = 0.0f;
                // The value still holds the end of the previous status; resetting it makes the
                // fill below start the new status empty.
                s = 0.0f;
                // A window destroyed without hiding ends the wait too.
                while (wait->shown && !wait->hidden && wait->window) co_yield platform::WaitForEndOfFrame{};
                // The wait may have lasted many frames, and the code below uses the pointer, so it
                // is fetched again here.
                if (!(journal = Journal::SharedInstance())) break;
            }
        }

        // Labels, price and icon are rebuilt only after more than 0.25 s has built up, while the
        // fill below moves on every pass to stay smooth.
        visualTimer += platform::Time::deltaTime();
        if (visualTimer > LabelRefreshSeconds) {
            UpdateVisual(SliderValue(), current);
            visualTimer = 0.0f;
        }
        if (_progressBar) {
            const int currentCeil = journal->GetStatusCeil(static_cast<int>(current.Status));
            _progressBar->set_fillAmount(currentCeil == 0 ? 0.0f : platform::Mathf::Clamp01(s / static_cast<float>(currentCeil)));
        }
        // Time is added after drawing, so the first frame of a run uses progress 0.
        timer += platform::Time::deltaTime();
    }
    // Covers the exits by break, where the loop ended because the lookup failed. The lines below
    // still run, so the controls do not stay locked.
    if (!Journal::SharedInstance())
        platform::Debug::LogWarning("JournalPromoTab: the ratings journal went away while the bar moved; the bar stops");
    // Shows the final rating exactly, since the labels may lag by up to a refresh interval.
    UpdateVisual(SliderValue(), actual);
    _isAnimating = false;
    // Comes after the last redraw, which ran with the flag still set and so left the button
    // disabled. With the slider at 0 there is nothing to buy, and both controls stay off.
    ToggleInteractions(SliderValue() > 0.0f);
}

// The sprites in _promos are held by Ref rather than Handle and are not remapped. A new handle
// field needs a line here and in the copy constructor.
void JournalPromoTab::OnRemap(platform::ObjectRemap& remap) {
    JournalTab::OnRemap(remap);
    remap.Remap(_promoSlider);
    remap.Remap(_promoIcon);
    remap.Remap(_rateLabel);
    remap.Remap(_statusLabel);
    remap.Remap(_maxStatusLabel);
    remap.Remap(_nextStatusLabel);
    remap.Remap(_priceLabel);
    remap.Remap(_scoreLabel);
    remap.Remap(_purchaseButton);
    remap.Remap(_progressBar);
}

}  // namespace game

/*
 * Fills a pool of cells from the avatar config, tracks which one is selected and stores the
 * confirmed id. Init first lets CheckConfig unlock entries, then fills the cells and subscribes to
 * their taps. A tap travels from the cell's button through its index to SelectNewIcon, which
 * either moves the selection or shows the unlock hint. Hiding the window drops the tap
 * subscriptions, so Init has to run again before the cells respond.
 */
#include "activities/photofeed/IconSelectWindow.h"

#include <algorithm>
#include <string>

#include "activities_common/TrackableConfig.h"
#include "activities/offers/OffersHelper.h"
#include "activities/photofeed/AvatarsConfig.h"
#include "activities/photofeed/PhotoFeedCommon.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "activities/photofeed/IconSelectPopup.h"

namespace game {

void VoriruredIcon::Start() {
    // The flag keeps a repeated Start from adding a second listener, which would report each tap
    // twice.
    if (_bound || !selfButton) return;
    _bound = true;
    selfButton->onClick.AddListener(platform::Bind(this, &VoriruredIcon::Click));
}

void VoriruredIcon::Click() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    // The cell reports only its position; the window decides whether that means a selection or a
    // hint.
    OnButtonClick.Invoke(Index);
}

void VoriruredIcon::SetSprite(const platform::Ref<platform::Sprite>& picture) {
    if (icon) icon->sprite = picture;
}

void VoriruredIcon::Selected(bool selected) {
    if (checker) checker->SetActive(selected);
}

void VoriruredIcon::SetAvailable(bool value) {
    IsAvailable = value;
    // The overlay marks a locked cell, so it is active exactly when the avatar is not available.
    if (availableImage) availableImage->SetActive(!value);
}

void VoriruredIcon::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(checker);
    remap.Remap(availableImage);
    remap.Remap(icon);
    remap.Remap(selfButton);
}

void IconSelectWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    // The flag keeps the listeners single if the window awakes again.
    if (_bound) return;
    _bound = true;
    if (confirmButton) confirmButton->onClick.AddListener(platform::Bind(this, &IconSelectWindow::ApplyNewIcon));
    if (_scrollRect) {
        const platform::Handle<IconSelectWindow> self(this);
        _scrollRect->onValueChanged.AddListener([self](const platform::Vector2&) {
            IconSelectWindow* window = self.Get();
            // Only a drag by the player hides the hint; a scroll value that changes without one
            // leaves it up.
            if (window && window->_scrollRect && window->_scrollRect->isDragging()) window->HidePopup();
        });
    }
}

void IconSelectWindow::Init(int32_t currentId, const platform::Ref<AvatarsConfig>& config) {
    _currentId = currentId;
    _config = config;
    if (!_config) {
        platform::Debug::LogError("IconSelectWindow: no avatars configured");
        return;
    }
    // Unlocks are worked out before the cells are filled, because each cell copies its
    // availability from the entry.
    CheckConfig();
    AvatarInfo& current = _config->GetDataById(currentId);
    const int32_t count = _config->GetSpritesCount();
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i);
        // The pool grows only when it is shorter than the config: with 4 cells and 6 avatars,
        // positions 4 and 5 create new cells and the rest are reused.
        if (iconsPool.size() <= at) {
            if (!iconTemplate) {
                platform::Debug::LogError("IconSelectWindow: no cell template for avatar " + std::to_string(i));
                // Without a template the loop ends here, and the cells made earlier remain in use.
                break;
            }
            iconsPool.push_back(platform::Object::Instantiate(iconTemplate, iconsRoot ? iconsRoot.Get() : transform()));
        }
        const platform::Handle<VoriruredIcon>& cell = iconsPool[at];
        if (!cell) continue;
        const AvatarInfo& entry = _config->GetDataByIndex(i);
        cell->gameObject()->SetActive(true);
        cell->SetSprite(entry.sprite);
        cell->SetAvailable(entry.IsCollected());
        cell->Index = i;
        cell->ID = entry.id;
        cell->Selected(false);
        // Cells are reused from one Init to the next. Removing the handler before adding it leaves
        // one subscription per cell, so a tap is not handled twice.
        cell->OnButtonClick -= platform::Bind(this, &IconSelectWindow::SelectNewIcon);
        cell->OnButtonClick += platform::Bind(this, &IconSelectWindow::SelectNewIcon);
    }
    // Cells beyond the config's length are hidden and kept for a later, longer config.
    for (size_t i = static_cast<size_t>(count); i < iconsPool.size(); ++i)
        if (iconsPool[i]) iconsPool[i]->gameObject()->SetActive(false);

    const int32_t cells = static_cast<int32_t>(iconsPool.size());
    if (_currentId >= cells) _currentId = cells;
    selectedIcon = nullptr;
    // The search stops at the config's count, because the hidden cells after it still carry ids
    // from an earlier fill.
    for (int32_t i = 0; i < std::min(cells, count); ++i) {
        const platform::Handle<VoriruredIcon>& cell = iconsPool[static_cast<size_t>(i)];
        if (cell && cell->ID == _currentId) {
            selectedIcon = cell;
            break;
        }
    }
    // No cell bears the id: the second cell, or the first when there is only one.
    if (!selectedIcon && count > 0 && cells > 0)
        selectedIcon = iconsPool[static_cast<size_t>(std::min({1, count - 1, cells - 1}))];
    if (selectedIcon) selectedIcon->Selected(true);
    if (!current.IsCollected()) current.SetCollected();
}

// An entry opens from one of two sources, the saved record first and the player's statistic
// second. An unlock found through the statistic is written to the record, so later runs no longer
// depend on that statistic.
void IconSelectWindow::CheckConfig() {
    if (!_config || _config->GetSpritesCount() == 0) return;
    OffersHelper::LoadTrackableConfig();
    TrackableConfig* saved = TrackableConfig::Saved();
    // The loop below reads AvatarsData without a null check, so the record is created here when it
    // is absent.
    if (saved && !saved->AvatarsData) saved->AvatarsData = platform::MakeRef<AvatarsData>();
    Contexts* contexts = PhotoFeed::ContextsOr(nullptr);
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    bool added = false;
    for (int32_t k = 0; k < _config->GetSpritesCount(); ++k) {
        AvatarInfo& entry = _config->_data[static_cast<size_t>(k)];
        if (entry.IsCollected()) continue;
        bool stored = false;
        // The record is keyed by position in the config and not by avatar id, so the order of the
        // entries is part of what is saved.
        if (saved && saved->AvatarsData->Avatars.TryGetValue(k, stored) && stored) {
            entry.SetCollected();
            continue;
        }
        // Without player data the statistics cannot be asked, but the saved record still applies
        // to the remaining entries.
        if (!data) continue;
        // Reaching the count is enough: a condition of 10 opens at 10, not at 11.
        if (data->GetStatistic(entry.ActionType, entry.Params.Parameter1, entry.Params.Parameter2) >= entry.Params.Count) {
            entry.SetCollected();
            if (saved) {
                saved->AvatarsData->Avatars.Set(k, true);
                added = true;
            }
        }
    }
    // The player data is saved once after the loop, and only when the record gained an entry.
    if (added && data) data->Save(DataTypes::Events);
}

void IconSelectWindow::SelectNewIcon(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= iconsPool.size()) return;
    const platform::Handle<VoriruredIcon>& cell = iconsPool[static_cast<size_t>(index)];
    // Tapping the selected cell again changes nothing.
    if (!cell || cell == selectedIcon) return;
    // The old mark is cleared before selectedIcon moves on, so only one cell shows the checker.
    if (cell->IsAvailable) {
        if (selectedIcon) selectedIcon->Selected(false);
        selectedIcon = cell;
        cell->Selected(true);
        return;
    }
    // A locked cell leaves the selection as it was and only explains how to unlock it.
    if (!iconSelectPopup || !_config) return;
    const AvatarInfo& entry = _config->GetDataByIndex(index);
    // The popup is attached to the cell before it is shown, so it does not appear over the
    // previously tapped one.
    if (auto* rect = dynamic_cast<platform::RectTransform*>(cell->transform())) iconSelectPopup->SetPosition(*rect);
    iconSelectPopup->Show(entry.ActionType, entry.Params);
}

void IconSelectWindow::ApplyNewIcon() {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    if (!selectedIcon) {
        Close();
        return;
    }
    // The avatar's id is stored, not the cell's index, so the choice does not depend on display
    // order.
    const int32_t id = selectedIcon->ID;
    Contexts* contexts = PhotoFeed::ContextsOr(nullptr);
    if (PlayerDataContext* data = contexts ? contexts->playerData() : nullptr)
        data->SetIntValue(PhotoFeed::PlayerIconIndexKey, id);
    // Listeners run after the id is stored, so one that reads PlayerIconId already gets the new
    // value. They are told even when there is no player data to store it in.
    OnIconConfirmed.Invoke(id);
    Close();
}

void IconSelectWindow::OnHideAction() {
    BaseWindow::OnHideAction();
    // This undoes the subscription made in Init.
    for (const platform::Handle<VoriruredIcon>& cell : iconsPool)
        if (cell) cell->OnButtonClick -= platform::Bind(this, &IconSelectWindow::SelectNewIcon);
    HidePopup();
}

void IconSelectWindow::HidePopup() {
    // The hint goes at once, and its countdown is cancelled with it.
    if (iconSelectPopup) iconSelectPopup->HideInstant();
}

void IconSelectWindow::OnRemap(platform::ObjectRemap& remap) {
    // The handles remapped here are the ones the copy constructor carries over; the pool and the
    // selection start empty in a copy.
    BaseWindow::OnRemap(remap);
    remap.Remap(confirmButton);
    remap.Remap(iconTemplate);
    remap.Remap(iconsRoot);
    remap.Remap(_scrollRect);
    remap.Remap(iconSelectPopup);
}

}  // namespace game

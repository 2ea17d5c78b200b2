/*
 * Ties a drop-down and its label to the performance level in the shared context, using the
 * option's index as the level's enum value. Enabling rebuilds the option texts, selects the stored
 * level and subscribes the label to language changes. A choice by the player is range-checked,
 * stored in the context and then shown in the label.
 */
#include "ui/buttons/ChangeQualityDropdown.h"

#include "core/Contexts.h"
#include "core/localization/LocalizationHelper.h"
#include "core/shared/SharedTypes.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {

// The shared context's level; Low while the game has not set one.
int32_t CurrentLevel() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->shared()->hasDevicePerfomanceType()) return static_cast<int32_t>(DevicePerfomanceType::Low);
    return static_cast<int32_t>(contexts->shared()->devicePerfomanceType()->value);
}

}  // namespace

void ChangeQualityDropdown::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(_label);
    remap.Remap(_dropdown);
}

void ChangeQualityDropdown::Awake() {
    if (_dropdown) _dropdown->onValueChanged.AddListener(platform::Bind(this, &ChangeQualityDropdown::OnValueChanged));
}

void ChangeQualityDropdown::OnEnable() {
    if (_dropdown) {
        std::vector<std::string> texts;
        texts.reserve(_options.size());
        for (const std::string& token : _options) texts.push_back(LocalizationHelper::GetStringByToken(token));
        // Cleared first, so the texts of an earlier enabling do not stay in the list beside the
        // new ones.
        _dropdown->ClearOptions();
        _dropdown->AddOptions(texts);
        // Set without notifying, because onValueChanged would lead into OnValueChanged and write
        // the level back as if the player had chosen it.
        _dropdown->SetValueWithoutNotify(CurrentLevel());
    }
    Relabel();
    // Paired with the removal in OnDisable, so repeated enabling does not pile up subscriptions.
    platform::LocalizationManager::OnLocalizeEvent() += platform::Bind(this, &ChangeQualityDropdown::Relabel);
}

void ChangeQualityDropdown::OnDisable() {
    platform::LocalizationManager::OnLocalizeEvent() -= platform::Bind(this, &ChangeQualityDropdown::Relabel);
}

void ChangeQualityDropdown::OnValueChanged(int32_t index) {
    // High serves as the upper bound, so a level added above it is refused here until this check
    // changes. The test also keeps the cast below within the enum's range.
    if (index < 0 || index > static_cast<int32_t>(DevicePerfomanceType::High)) {
        platform::Debug::LogError("The quality drop-down has no level " + std::to_string(index) + ".");
        return;
    }
    if (Contexts* contexts = Contexts::sharedInstance().get())
        contexts->shared()->ReplaceDevicePerfomanceType(static_cast<DevicePerfomanceType>(index));
    Relabel();
}

void ChangeQualityDropdown::Relabel() {
    if (!_label) return;
    // The drop-down's own value wins, and the context is asked when no drop-down is set. With
    // three tokens, index 2 shows the third one, while index 3 logs a warning and empties the
    // label.
    const int32_t index = _dropdown ? _dropdown->value() : CurrentLevel();
    // A list shorter than the levels is designer data gone wrong: say so and show nothing.
    if (index < 0 || index >= static_cast<int32_t>(_options.size())) {
        platform::Debug::LogWarning("The quality drop-down has no option token for level " + std::to_string(index) + ".");
        _label->set_text("");
        return;
    }
    _label->set_text(LocalizationHelper::GetStringByToken(_options[static_cast<size_t>(index)]));
}

}  // namespace game

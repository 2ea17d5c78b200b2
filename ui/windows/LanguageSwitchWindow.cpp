/*
 * Shows the stored language as the selected toggle and switches the game's language when another
 * one is turned on. Awake subscribes to every toggle, show marks the stored one without raising
 * its event, and a later change runs through OnToggleValueChanged to ChangeLanguage, which applies
 * and saves it. A toggle's place under the group serves as its language index, so the order of the
 * children must match the order of the enabled languages.
 */
#include "ui/windows/LanguageSwitchWindow.h"

#include <string>
#include <vector>

#include "core/helpers/TimeHelper.h"
#include "platform/l10n/Localization.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {

// The language toggles: the toggle group's children that carry a toggle, in sibling order.
std::vector<platform::Toggle*> Toggles(platform::ToggleGroup* group) {
    // The result holds raw pointers and is rebuilt at each use. Show picks a toggle by its place
    // in this list, while a click uses its sibling index; the two agree as long as every child of
    // the group carries a toggle.
    std::vector<platform::Toggle*> toggles;
    if (!group) return toggles;
    platform::Transform* parent = group->transform();
    for (int i = 0; i < parent->childCount(); ++i)
        if (platform::Handle<platform::Toggle> toggle = parent->GetChild(i)->GetComponent<platform::Toggle>())
            toggles.push_back(toggle.Get());
    return toggles;
}

}  // namespace

void LanguageSwitchWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    platform::ToggleGroup* group = toggleGroup.Get();
    if (!group) {
        platform::Debug::LogError("Window " + ID + " has no toggle group: no language can be chosen");
        return;
    }
    for (platform::Toggle* toggle : Toggles(group)) {
        // A copied toggle does not keep its group.
        if (toggle->group() != group) toggle->set_group(group);
        // The listener holds handles and checks both, so a call does nothing once the window or
        // the toggle can no longer be resolved.
        platform::Handle<platform::Toggle> handle(toggle);
        platform::Handle<LanguageSwitchWindow> self(this);
        toggle->onValueChanged.AddListener([self, handle](bool) {
            if (LanguageSwitchWindow* window = self.Get())
                if (platform::Toggle* t = handle.Get()) window->OnToggleValueChanged(t);
        });
    }
}

void LanguageSwitchWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    inited = true;
    const std::vector<platform::Toggle*> toggles = Toggles(toggleGroup.Get());
    if (toggles.empty()) {
        platform::Debug::LogError("Window " + ID + " has no language toggles");
        return;
    }
    int index = platform::PlayerPrefs::GetInt(LanguagePreference, 0);
    // With three toggles, 0 to 2 are accepted; a stored 5 falls back to 0 for display only, and
    // the preference itself is not rewritten here.
    if (index < 0 || index >= static_cast<int>(toggles.size())) {
        platform::Debug::LogWarning("The stored language " + std::to_string(index) +
                                    " has no toggle; the first is shown");
        index = 0;
    }
    platform::Toggle* selected = toggles[static_cast<size_t>(index)];
    // Selecting without notification keeps a mere opening of the window from playing the click,
    // reloading the language and saving the preference.
    selected->SetIsOnWithoutNotify(true);
    _lastToggle = platform::Handle<platform::Toggle>(selected);
    SetMaterial(selected, true);
}

void LanguageSwitchWindow::OnDisableAction() {
    BaseWindow::OnDisableAction();
    inited = false;
}

void LanguageSwitchWindow::OnToggleValueChanged(platform::Toggle* toggle) {
    // Switching languages changes two toggles, the one going off and the one going on; the isOn
    // test lets only the second through. The inited test drops changes that come before the first
    // show or after a disable.
    if (!inited || !toggle || !toggle->isOn()) return;
    // The old label is reset before the new one is highlighted, so when both are the same toggle
    // it still ends up highlighted.
    if (platform::Toggle* last = _lastToggle.Get()) SetMaterial(last, false);
    ChangeLanguage(toggle->transform()->GetSiblingIndex());
    _lastToggle = platform::Handle<platform::Toggle>(toggle);
    SetMaterial(toggle, true);
}

void LanguageSwitchWindow::ChangeLanguage(int langId) {
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    const std::vector<platform::LanguageData> languages = platform::LocalizationManager::GetAllLanguages();
    if (langId < 0 || langId >= static_cast<int>(languages.size())) {
        platform::Debug::LogError("Language " + std::to_string(langId) + " is not among the " +
                                  std::to_string(languages.size()) +
                                  " enabled languages; the language stays");
        return;
    }
    // The language is made current before the reload, and the index is saved only after the range
    // check above has passed, so a rejected index never reaches the preference.
    platform::LocalizationManager::SetCurrentLanguage(languages[static_cast<size_t>(langId)].name);
    TimeHelper::ReloadLanguage();
    platform::PlayerPrefs::SetInt(LanguagePreference, langId);
    platform::PlayerPrefs::Save();
}

void LanguageSwitchWindow::SetMaterial(platform::Toggle* toggle, bool enabled) {
    if (!toggle) return;
    if (platform::Handle<platform::TextLabel> label =
            toggle->GetComponentInChildren<platform::TextLabel>(true))
        label->fontSharedMaterial = enabled ? _textEnabled : _textDisabled;
}

void LanguageSwitchWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(toggleGroup);
}

}  // namespace game

/*
 * Gathers one chapter's figures and hands them to the shared progress view. SetData takes quest
 * and mini-game progress from QuestHelper, contacts from a JSON record in the player's data or
 * from the configured fallback, and chests from an integer kept per chapter. globalChapterName is
 * the lookup key for all four, while SetState only switches the tab's look and mainRoot.
 */
#include "world_ui/notebook/NotebookHistoryItem.h"

#include <optional>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world/quests/QuestHelper.h"
#include "world/sequencer/NotebookContacts.h"
#include "world_ui/notebook/NotebookProgressView.h"

namespace game {

namespace {

// None when the text is empty or not that record.
std::optional<NotebookContacts> ReadContacts(const std::string& text) {
    // CurrentContacts passes an empty text when the player has no record, which is normal and so
    // returns before the warning.
    if (text.empty()) return std::nullopt;
    try {
        std::vector<std::string> wrongKinds;
        std::optional<NotebookContacts> record = platform::JsonUtility::FromJson<NotebookContacts>(text, wrongKinds);
        // A non-empty wrongKinds rejects the whole record, just as a parse error does, and both
        // end at the warning below.
        if (record && wrongKinds.empty()) return record;
    } catch (const platform::JsonError&) {
    }
    platform::Debug::LogWarning("NotebookHistoryItem: \"Contacts\" is not a contacts record; the configured counts show");
    return std::nullopt;
}

}  // namespace

void NotebookHistoryItem::Awake() {
    if (locationButton) locationButton->onClick.AddListener(platform::Bind(this, &NotebookHistoryItem::OnLocationButton));
}

void NotebookHistoryItem::OnDestroy() {
    if (locationButton) locationButton->onClick.RemoveAllListeners();
}

void NotebookHistoryItem::SetState(bool value) {
    if (value)
        Enable();
    else
        Disable();
    if (mainRoot) mainRoot->SetActive(value);
}

int32_t NotebookHistoryItem::CurrentContacts() const {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return currContacts;
    const std::string text = contexts->playerData()->GetStringValue(NotebookContacts::Key, "");
    // The first contact with this chapter's name wins, and a stored 0 is returned as 0, not
    // replaced by currContacts.
    if (const std::optional<NotebookContacts> record = ReadContacts(text))
        for (const NotebookContact& contact : record->contacts)
            if (contact.location == globalChapterName) return contact.value;
    return currContacts;
}

void NotebookHistoryItem::SetData(NotebookProgressView& progressView) {
    if (locationDescription) locationDescription->set_text(LocalizationHelper::GetStringByToken(localizeToken));
    ProgressWrapper plot;
    QuestHelper::GetQuestChapterProgress(globalChapterName, plot.currentValue, plot.maxValue);
    const ProgressWrapper contacts{CurrentContacts(), maxContacts};
    ProgressWrapper secrets;
    // The total that QuestHelper reports is received here but not shown; the maximum is the
    // configured maxSecrets. With 2 found, a reported total of 5 and maxSecrets 4, the view gets 2
    // of 4, or 50%.
    int32_t secretsTotal = 0;
    QuestHelper::GetMiniGamesChapterProgress(globalChapterName, secrets.currentValue, secretsTotal);
    secrets.maxValue = maxSecrets;
    int32_t chests = 0;
    // For the chapter "Castle" the key is "FindBox_Castle"; without contexts or a stored value the
    // count is 0.
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        chests = contexts->playerData()->GetIntValue(FindBoxKeyPrefix + globalChapterName, 0);
    progressView.Init(plot, contacts, secrets, chests);
}

void NotebookHistoryItem::OnRemap(platform::ObjectRemap& remap) {
    SelectableTabView::OnRemap(remap);
    remap.Remap(locationButton);
    remap.Remap(locationDescription);
    remap.Remap(mainRoot);
}

}  // namespace game

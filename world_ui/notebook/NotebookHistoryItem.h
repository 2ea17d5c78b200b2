#pragma once
// One chapter tab of the notebook's history page: the chapter's description and, when selected,
// its figures: story quests done, contacts made, secrets found and chests opened.

#include <cstdint>
#include <string>

#include "platform/scene/Handle.h"
#include "world_ui/notebook/SelectableTabView.h"

namespace platform {
class Button;
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class NotebookProgressView;

class NotebookHistoryItem : public SelectableTabView {
public:
    static constexpr const char* FindBoxKeyPrefix = "FindBox_";

    NotebookHistoryItem() = default;
    NotebookHistoryItem(const NotebookHistoryItem& o) = default;

    int32_t maxContacts = 0;
    // The contacts shown while the player's record has none for the chapter.
    int32_t currContacts = 0;
    int32_t maxSecrets = 0;
    platform::Handle<platform::Button> locationButton;
    std::string globalChapterName;
    std::string localizeToken;
    platform::Handle<platform::TextLabel> locationDescription;
    platform::Handle<platform::GameObject> mainRoot;

    void SetState(bool value);
    void SetData(NotebookProgressView& progressView);
    const platform::Handle<platform::Button>& GetTabButton() const noexcept { return tabButton; }
    // The chapter's contacts in the player's record, else currContacts.
    int32_t CurrentContacts() const;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnLocationButton() {}
};

}  // namespace game

#pragma once
// One quest card of the notebook: the quest's picture, title and colour by quest type, the
// resources it still needs with a tick for each the player has, and a button that takes the
// player to the quest here or in another location.

#include <string>
#include <vector>

#include "core/meta/MetaDataTypes.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "core/world/Land.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class MetaDataEntity;
class NotebookWindow;

class NotebookTaskItem : public platform::Behaviour {
public:
    struct NotebookResourceWrapper {
        platform::Handle<platform::GameObject> root;
        platform::Handle<platform::Image> icon;
        platform::Handle<platform::Image> checker;
        platform::Handle<platform::TextLabel> count;
    };
    struct TaskBackgroundWrapper {
        platform::Color fontPresetColor;
        platform::Color tabColor;
        QuestType type = QuestType::SimpleAction;
    };

    NotebookTaskItem() = default;
    // A copy keeps the designer's fields, not the quest it showed.
    NotebookTaskItem(const NotebookTaskItem& o);

    platform::Handle<platform::Image> taskBackground;
    platform::Handle<platform::Button> completeButton;
    platform::Handle<platform::Image> taskImage;
    platform::Handle<platform::TextLabel> taskTitle;
    platform::Handle<platform::GameObject> requiredItemsRoot;
    std::vector<NotebookResourceWrapper> resources;
    platform::Color defaultBackgroundColor;
    platform::Color defaultColor;
    std::vector<TaskBackgroundWrapper> backgrounds;

    void SetWindow(NotebookWindow* window);
    void SetData(const std::string& questName);
    void SetBackground(QuestType type);
    void SetQuestViewState();
    void SetFindBoxInfo(const std::string& text);
    void OnCompleteButton();
    void OpenTaskWindow(MetaDataEntity* entity);
    void FindBoxFlow();
    void Enable();
    void Disable();

    const std::string& TaskName() const noexcept { return _taskName; }
    QuestType GetQuestType() const noexcept { return _questType; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The template's own picture and title, which a quest without them keeps.
    void RememberTemplateLook();
    void TravelOnHidden();
    // Drops the travel waiting for the notebook to hide, if any.
    void CancelTravel();
    platform::Ref<platform::Sprite> _templateSprite;
    std::string _templateTitle;
    bool _templateLookKept = false;

    QuestConditions _condition;
    std::string _taskName;
    QuestType _questType = QuestType::SimpleAction;
    platform::Handle<NotebookWindow> _window;
    Meta::World::NextScene _nextScene;
    // Set from the go press that closed the notebook until its hide travels or the card is put away.
    bool _travelPending = false;
    // A later picture load wins over an earlier one that arrives late.
    uint32_t _spriteRequest = 0;
};

}  // namespace game

#pragma once
// One row of the notebook's daily-task section: the chore's character icon, description, and its
// progress or done mark. Its button leads to the character's task window.

#include "activities_common/DailyTaskTrackable.h"
#include "platform/base/Ref.h"
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class Image;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class IDailyTasksConfig;

class DailyTaskItem : public platform::Behaviour {
public:
    DailyTaskItem() = default;
    // A copy keeps the designer's fields, not the chore.
    DailyTaskItem(const DailyTaskItem& o);

    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::Image> _back;
    platform::Handle<platform::Image> _mark;
    platform::Ref<platform::Sprite> _backSprite;
    platform::Ref<platform::Sprite> _backSpriteCompleted;
    platform::Handle<platform::TextLabel> _title;
    platform::Handle<platform::TextLabel> _progress;
    platform::Color _colorCompleted = platform::Color::white();
    platform::Color _colorNoneCompleted = platform::Color::white();
    platform::Handle<platform::Button> _button;
    DailyTaskTrackable _task;

    // A chore is open while the statistic collectors hold an unfinished entry for it; any other
    // chore shows done. Without a config the icon and the title keep what they showed.
    void SetData(const IDailyTasksConfig* config, const DailyTaskTrackable& task, bool allTaskCompleted);
    void MarkCompleted();
    // Hides all windows and opens the task window on the row's chore.
    void OnClick();

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game

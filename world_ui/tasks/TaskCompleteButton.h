#pragma once
// The task window's complete button: a button whose caption, sprite and text material follow one
// of its designer visuals, and a requirement slot drawn on it.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/buttons/BaseButton.h"

namespace platform {
class Image;
class Material;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class RequiredElement;

enum class TaskCompleteButtonVariant : int32_t { Buy = 0, Watch = 1, SpeedUp = 2, Heal = 3 };
PLATFORM_ENUM(TaskCompleteButtonVariant, Buy, Watch, SpeedUp, Heal)

struct TaskCompleteButtonVisual {
    TaskCompleteButtonVariant Variant = TaskCompleteButtonVariant::Buy;
    // Localisation token of the caption.
    std::string Token;
    platform::Ref<platform::Sprite> Sprite;
    // The caption's material.
    platform::Ref<platform::Material> Materil;
};

class TaskCompleteButton : public BaseButton {
public:
    TaskCompleteButton() = default;
    TaskCompleteButton(const TaskCompleteButton& o) = default;

    std::vector<TaskCompleteButtonVisual> _visual;
    platform::Handle<platform::Image> _image;
    platform::Handle<platform::TextLabel> _title;
    platform::Handle<::game::RequiredElement> _requiredElement;

    const platform::Handle<::game::RequiredElement>& RequiredElement() const noexcept { return _requiredElement; }

    // Applies the first visual of that variant; without one the button keeps its look.
    void SetVariant(TaskCompleteButtonVariant variant);
    void SetVisual(const TaskCompleteButtonVisual& visual);

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game

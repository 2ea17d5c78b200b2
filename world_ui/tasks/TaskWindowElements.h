#pragma once
// The task window's fixed layout, handed to the view attached to it. Designer data.

#include <vector>

#include "platform/scene/Handle.h"

namespace platform {
class Button;
class GameObject;
class Image;
class ObjectRemap;
class RectTransform;
class TextLabel;
}  // namespace platform

namespace game {

class DailyTaskRequirementElement;
class LootBoxInfoPopup;
class RequiredElement;
class ResourceElement;
class TaskCompleteButton;
class TaskThinksPopup;

struct TaskWindowElements {
    // The portrait.
    platform::Handle<platform::Image> Character;
    platform::Handle<platform::TextLabel> Header;
    // Above the requirements.
    platform::Handle<platform::TextLabel> ConditionHeader;
    platform::Handle<::game::TaskCompleteButton> CompleteButton;
    platform::Handle<platform::Button> CancelButton;
    platform::Handle<platform::Button> InfoButton;
    platform::Handle<platform::GameObject> TimerRoot;
    platform::Handle<platform::TextLabel> TimerText;
    platform::Handle<::game::LootBoxInfoPopup> LootBoxInfoPopup;
    platform::Handle<TaskThinksPopup> ThinksPopup;
    std::vector<platform::Handle<RequiredElement>> RequieredItems;
    platform::Handle<DailyTaskRequirementElement> DailyTaskRequieredItem;
    platform::Handle<platform::RectTransform> RequiredLayout;
    std::vector<platform::Handle<ResourceElement>> RewardItems;
    platform::Handle<platform::RectTransform> RewardsLayout;

    // A copied window points at its own copies.
    void Remap(platform::ObjectRemap& remap);
};

}  // namespace game

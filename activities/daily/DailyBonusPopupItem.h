#pragma once
// One day of the daily bonus window: its title, its looks by status and its reward slots.

#include <cstdint>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class GameObject;
class Image;
class TextLabel;
}  // namespace platform

namespace game {

enum class DailyBonusItemStatus : int32_t { Closed = 0, Opened = 1, NeedOpen = 2, OpenAnimation = 3 };
PLATFORM_ENUM(DailyBonusItemStatus, Closed, Opened, NeedOpen, OpenAnimation)

// One reward slot: its picture and its amount.
struct DailyItem {
    platform::Handle<platform::Image> ImageComponent;
    platform::Handle<platform::TextLabel> TextComponent;
};

class DailyBonusPopupItem : public platform::Behaviour {
public:
    DailyBonusPopupItem() = default;
    DailyBonusPopupItem(const DailyBonusPopupItem& o) = default;

    platform::Handle<platform::TextLabel> Title;
    platform::Handle<platform::Image> ForeGroundImagemage;
    platform::Handle<platform::GameObject> BackGroundImagemage;
    platform::Handle<platform::Image> WinImage;
    platform::Handle<platform::GameObject> CompleteMark;
    std::vector<DailyItem> Items;
    platform::Handle<platform::Animator> animator;

    void SetStatus(DailyBonusItemStatus status);
    DailyBonusItemStatus Status() const noexcept { return _status; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnable() override;

private:
    void ShowRewards(bool value);

    DailyBonusItemStatus _status = DailyBonusItemStatus::Closed;
};

}  // namespace game

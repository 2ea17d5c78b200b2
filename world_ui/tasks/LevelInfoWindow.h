#pragma once
// The player's level, the experience gathered toward the next one on a filling bar, and the
// rewards the level's row lists.

#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class GameObject;
class Image;
class TextLabel;
class Tween;
}  // namespace platform

namespace game {

class LevelInfoWindow final : public BaseWindow {
public:
    static constexpr const char* CounterFormat = "{0}/{1}";
    // Seconds the bar takes to reach its new fill.
    static constexpr float FillDuration = 1.0f;
    // Value and target shown past the last level of the table.
    static constexpr int32_t NoMoreLevelsValue = 100;

    struct RewardObjectWrapper {
        platform::Handle<platform::GameObject> root;
        platform::Handle<platform::Image> icon;
    };

    LevelInfoWindow() = default;
    // A copy keeps the designer's fields, not a running bar tween.
    LevelInfoWindow(const LevelInfoWindow& o);

    platform::Handle<platform::Image> levelProgressFiller;
    platform::Handle<platform::TextLabel> _currentLevel;
    platform::Handle<platform::TextLabel> _levelProgressCounter;
    std::vector<RewardObjectWrapper> _rewards;
    platform::Handle<platform::GameObject> _noMoreLevels;

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnShowAction() override;
    void OnDestroyAction() override;

private:
    void ShowProgress(int32_t value, int32_t target);
    void StopFill();

    platform::Ref<platform::Tween> _fill;
};

}  // namespace game

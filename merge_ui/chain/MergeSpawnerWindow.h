#pragma once
// The window that celebrates a newly obtained spawner grade: an animation, the spawner's icon,
// name and level, its charges and refresh time, and what grew or shrank against the grade
// before. Once the idle loop begins the player may skip to the exit.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "merge_ui/chain/MergeElementInfo.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class SkeletonAnimation;
class TextLabel;
class Tween;
}  // namespace platform

namespace game {

struct ElementInfoWrapper {
    platform::Handle<platform::TextLabel> Value;
    platform::Handle<platform::TextLabel> Delta;
    platform::Handle<platform::RectTransform> deltaRoot;
    platform::Handle<platform::RectTransform> layoutRoot;
    platform::Handle<platform::RectTransform> globalRoot;
};

class MergeSpawnerWindow final : public BaseWindow {
public:
    static constexpr std::string_view leveltoken = "gui/Level";

    MergeSpawnerWindow() = default;
    MergeSpawnerWindow(const MergeSpawnerWindow& o);

    // [0] the rest pose, [1] the idle loop, [2] the exit.
    std::array<std::string, 3> _animatons;
    platform::Handle<platform::SkeletonAnimation> _skeleton;
    platform::Handle<platform::Button> _skipButton;
    platform::Handle<platform::Image> spawnerIcon;
    platform::Handle<platform::TextLabel> spawnerName;
    platform::Handle<platform::TextLabel> spawnerLevel;
    float _skipToSeconds = 2.15f;
    ElementInfoWrapper chargesInfo;
    ElementInfoWrapper timerInfo;

    void Initialize(const MergeElementInfo& info);
    // Called by the layout's animation events.
    void CallSound(const std::string& audio);
    void Skip();
    bool IsSkippable() const { return _isSkippable; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnEnableAction() override;
    void OnDisableAction() override;
    void OnDestroyAction() override;

private:
    void BeginIdle();
    void FillSpawnerInfo(const MergeElementInfo& info);

    platform::Ref<platform::Tween> _tween;
    bool _isSkippable = false;
    bool _wired = false;
};

}  // namespace game

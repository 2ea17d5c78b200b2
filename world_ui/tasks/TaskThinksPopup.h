#pragma once
// The heroine's thought bubble over the task window: a localised remark that shows after a short
// wait, stays a while and hides by itself. A new remark while it is up keeps it up a full stay.

#include <string>
#include <string_view>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class CanvasGroup;
class Sequence;
class TextLabel;
}  // namespace platform

namespace game {

class MetaParameters;
class PlayableAnimation;

class TaskThinksPopup : public platform::Behaviour {
public:
    TaskThinksPopup() = default;
    // A copy starts hidden, with nothing running.
    TaskThinksPopup(const TaskThinksPopup& o);
    ~TaskThinksPopup() override;

    platform::Handle<platform::TextLabel> description;
    platform::Handle<platform::Button> button;
    platform::Handle<platform::CanvasGroup> _canvasGroup;
    platform::Handle<PlayableAnimation> playableAnimation;

    // Takes the location's meta parameters, once.
    void Init();
    // The localised token, then Show.
    void SetData(std::string_view token);
    // The same with every "%" + param + "%" of the text replaced by the value.
    void SetData(std::string_view token, std::string_view param, std::string_view value);
    void Show();
    // With the hide animation.
    void Hide();
    // At once: the object is deactivated.
    void HideInstant();

    bool IsEnabled() const noexcept { return _isEnabled; }
    bool IsInitialized() const noexcept { return _isInitialized; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void KillSequence();
    float ShowDelay() const;
    float HideDelay() const;

    platform::Handle<MetaParameters> _metaParameters;
    bool _isEnabled = false;
    bool _isInitialized = false;
    platform::Ref<platform::Sequence> _tween;
};

}  // namespace game

#pragma once
// The short-lived bubble over a locked avatar icon that tells what unlocks it. It sits at the top
// of the icon and hides by itself a while after the latest show; a show while it is up moves and
// re-texts it and restarts the countdown without playing the show again.

#include <string>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "world/reactions/BasePopup.h"

namespace platform {
class IDisposable;
class RectTransform;
}  // namespace platform

namespace game {

enum class ActionType : int32_t;
struct ActionParams;

class IconSelectPopup : public BasePopup {
public:
    // The parameter that the count texts replace ("%xx%").
    static constexpr const char* CountParameter = "xx";

    IconSelectPopup() = default;
    // A copy keeps the designer's fields, not a running timer.
    IconSelectPopup(const IconSelectPopup& o);
    ~IconSelectPopup() override;

    // Seconds from the latest show to the hide.
    float timeToHide = 2.0f;
    platform::Handle<platform::RectTransform> _rect;

    // Puts the popup under target, at the middle of its top edge.
    void SetPosition(platform::RectTransform& target);
    // A fresh hide timer, the show unless one runs or the popup is up, then the text.
    void Show(ActionType actionType, const ActionParams& data);
    using BasePopup::Show;
    // The text that tells how the action unlocks the icon; empty for an action without one.
    void SetText(ActionType actionType, const ActionParams& data);
    // The text as given: it is already localised.
    void SetText(const std::string& value) override;
    void HideInstant() override;
    void Hide() override;
    // A new one-shot timer of timeToHide seconds that hides the popup; the caller keeps it.
    platform::Ref<platform::IDisposable> GetTimer();

    // Whether a hide timer runs.
    bool HasTimer() const noexcept { return static_cast<bool>(_disposableTimer); }
    // The text SetText(actionType, data) writes.
    static std::string TextFor(ActionType actionType, const ActionParams& data);

    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void DisposeTimer();

    platform::Ref<platform::IDisposable> _disposableTimer;
};

}  // namespace game

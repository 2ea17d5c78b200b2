#pragma once
// The start-up loading's progress: a percentage, a filled bar, a title that cycles through
// loading hints, and the build version and player id.

#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "ui/elements/BasePanel.h"

namespace platform {
class IDisposable;
class Image;
class TextLabel;
}  // namespace platform

namespace game {

class LoadingProgressPanel final : public BasePanel {
public:
    platform::Handle<platform::TextLabel> progressTitle;
    platform::Handle<platform::TextLabel> progressTextView;
    platform::Handle<platform::Image> progressImageView;
    std::vector<std::string> titleTokens;  // localisation tokens of the hints
    float titleNextTextDelay = 1.0f;
    platform::Handle<platform::TextLabel> version;
    platform::Handle<platform::TextLabel> playerId;

    // The percentage (truncated toward zero) and the fill; the title only when `title` is not
    // empty. Each part only when its label or image is set.
    void SetProgress(const std::string& title, float value);
    void UpdateGameInfo();

    void OnShowAction() override;
    void OnHideAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void StartTitleRoutine();
    void StopTitleRoutine();
    // Shows the hint at the index and moves on; false once there is nothing to show.
    bool ShowNextTitle();

    size_t _titleIndex = 0;
    platform::Ref<platform::IDisposable> _titleRoutine;
};

}  // namespace game

#pragma once
// The progress conflict window: this device's progress and the server's side by side (gems,
// coins, level and experience bar of each) with a button for each. Keeping the local progress
// closes at once; loading the server's asks for confirmation, saves everything, then downloads
// under the loading view with all windows hidden and input paused. A failed or late download
// brings the game back with the connection-failure message box.

#include <cstdint>
#include <functional>

#include "platform/scene/Handle.h"
#include "platform/tasks/Task.h"
#include "services/network/NetworkRecords.h"
#include "services/sync/ISelectPlayerDataWindow.h"
#include "ui/windows/BaseWindow.h"

namespace platform {
class Button;
class Image;
class TextLabel;
}  // namespace platform

namespace game {

class SelectPlayerDataWindow final : public BaseWindow, public ISelectPlayerDataWindow {
public:
    // The download is cancelled after this long, and the window stops waiting a little later.
    static constexpr int32_t DownloadCancelMs = 10000;
    static constexpr int32_t DownloadWaitMs = 11000;

    SelectPlayerDataWindow() = default;
    SelectPlayerDataWindow(const SelectPlayerDataWindow& o);

    platform::Handle<platform::Button> localDataSelectButton;
    platform::Handle<platform::Button> remoteDataSelectButton;
    platform::Handle<platform::TextLabel> localGemsCountLabel;
    platform::Handle<platform::TextLabel> localCoinsCountLabel;
    platform::Handle<platform::TextLabel> localLevelCountLabel;
    platform::Handle<platform::Image> localFiller;
    platform::Handle<platform::TextLabel> remoteGemsCountLabel;
    platform::Handle<platform::TextLabel> remoteCoinsCountLabel;
    platform::Handle<platform::TextLabel> remoteLevelCountLabel;
    platform::Handle<platform::Image> remoteFiller;

    void Initialize(const PlayerMetaData& playerMetaData, std::function<void()> onCompleteCutScene) override;
    void SelectLocalData();
    void SelectRemoteData();
    // Any internet reachability; otherwise the connection-failure message box, and false.
    bool CanSelectData();
    // Starts the download routine and returns at once.
    void LoadRemoteData();
    // Refused while a download runs.
    void Close() override;
    void OnDataSelected();
    void CompleteCutSceneIfNeed();
    bool IsLoadData() const noexcept { return _isLoadData; }

    void OnAwakeAction() override;
    void OnHideAction() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Task<void> LoadRemoteDataRoutine();
    void SetButtonsInteractable(bool value);

    std::function<void()> _onCompleteCutScene;
    bool _isLoadData = false;
};

}  // namespace game

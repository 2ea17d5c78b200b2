/*
 * Fills both halves of the choice and carries out the button the player presses. Initialize sets
 * the labels and bars and stores the cut-scene callback, which OnHideAction runs while it is still
 * set. The local button starts the client's call and closes the window without waiting for the
 * result. The remote button goes through a chain of callbacks, from the message box to SaveForce
 * to LoadRemoteDataRoutine, and each link checks a handle because the window may be gone by then.
 * While the routine waits, _isLoadData makes Close do nothing.
 */
#include "ui/windows/SelectPlayerDataWindow.h"

#include <memory>
#include <string>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ResourceServices.h"
#include "core/flags/ContextsFlags.h"
#include "core/contexts/InputContext.h"
#include "core/generated/NetworkContext.h"
#include "core/generated/SharedContext.h"
#include "core/localization/LocalizationHelper.h"
#include "core/log/Log.h"
#include "platform/device/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/tasks/Async.h"
#include "platform/tasks/Cancellation.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/sync/PlayerRemoteDataClient.h"
#include "ui/loading/Loading.h"
#include "ui/loading/LoadingScreen.h"
#include "ui/loading/LoadingView.h"
#include "world_ui_audio/ManagerAudio.h"

namespace game {

namespace {

void SetLabel(const platform::Handle<platform::TextLabel>& label, int32_t value) {
    if (label) label->set_text(std::to_string(value));
}

// The level's share of its experience; a full bar without the level's entry.
float Fill(IPlayerLevelConfigs* levels, int32_t level, int32_t experience) {
    // Without level data the bar shows full instead of failing.
    if (!levels) return 1.0f;
    platform::Ref<PlayerLevelData> data;
    // An entry with zero experience is treated like a missing one, because the division below
    // would have a zero divisor.
    if (!levels->TryGetLevel(level, data) || !data || data->Experience == 0) return 1.0f;
    // Both sides are cast before dividing: 50 of 200 gives 0.25, where integer division would give
    // 0. The result is not clamped here, so 250 of 200 gives 1.25.
    return static_cast<float>(experience) / static_cast<float>(data->Experience);
}

// The result is null both when the network context holds no client and when the client it holds is
// of another type, so callers need only one check.
platform::Ref<PlayerRemoteDataClient> SyncClient(Contexts& contexts) {
    NetworkContext& network = *contexts.network();
    if (!network.hasPlayerRemoteDataClient()) return nullptr;
    return std::dynamic_pointer_cast<PlayerRemoteDataClient>(network.playerRemoteDataClient()->value);
}

}  // namespace

// The callback and the loading flag are left out on purpose of the list, so a copy starts with no
// callback and able to close. A new widget handle has to be added both here and in OnRemap.
SelectPlayerDataWindow::SelectPlayerDataWindow(const SelectPlayerDataWindow& o)
    : BaseWindow(o),
      localDataSelectButton(o.localDataSelectButton),
      remoteDataSelectButton(o.remoteDataSelectButton),
      localGemsCountLabel(o.localGemsCountLabel),
      localCoinsCountLabel(o.localCoinsCountLabel),
      localLevelCountLabel(o.localLevelCountLabel),
      localFiller(o.localFiller),
      remoteGemsCountLabel(o.remoteGemsCountLabel),
      remoteCoinsCountLabel(o.remoteCoinsCountLabel),
      remoteLevelCountLabel(o.remoteLevelCountLabel),
      remoteFiller(o.remoteFiller) {}

void SelectPlayerDataWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(localDataSelectButton);
    remap.Remap(remoteDataSelectButton);
    remap.Remap(localGemsCountLabel);
    remap.Remap(localCoinsCountLabel);
    remap.Remap(localLevelCountLabel);
    remap.Remap(localFiller);
    remap.Remap(remoteGemsCountLabel);
    remap.Remap(remoteCoinsCountLabel);
    remap.Remap(remoteLevelCountLabel);
    remap.Remap(remoteFiller);
}

void SelectPlayerDataWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    if (localDataSelectButton) localDataSelectButton->onClick.AddListener(platform::Bind(this, &SelectPlayerDataWindow::SelectLocalData));
    if (remoteDataSelectButton)
        remoteDataSelectButton->onClick.AddListener(platform::Bind(this, &SelectPlayerDataWindow::SelectRemoteData));
}

// The remote side comes from the given record and the local side from the player data context. The
// callback replaces one left from an earlier call and may be empty.
void SelectPlayerDataWindow::Initialize(const PlayerMetaData& playerMetaData, std::function<void()> onCompleteCutScene) {
    SetLabel(remoteGemsCountLabel, playerMetaData.Gem);
    SetLabel(remoteCoinsCountLabel, playerMetaData.Coins);
    SetLabel(remoteLevelCountLabel, playerMetaData.Level);
    PlayerDataContext& data = *Contexts::sharedInstance()->playerData();
    // A component that is not there yet counts as 0, so a fresh profile shows zeros instead of
    // reading a missing value.
    const int32_t coins = data.hasCoins() ? data.coins()->value : 0;
    const int32_t gems = data.hasGems() ? data.gems()->value : 0;
    const int32_t level = data.hasLevel() ? data.level()->value : 0;
    const int32_t experience = data.hasExperience() ? data.experience()->Exp : 0;
    SetLabel(localCoinsCountLabel, coins);
    SetLabel(localGemsCountLabel, gems);
    SetLabel(localLevelCountLabel, level);
    _onCompleteCutScene = std::move(onCompleteCutScene);
    IPlayerLevelConfigs* levels = ResourceServices::Get().levelConfigs.get();
    if (remoteFiller) remoteFiller->set_fillAmount(Fill(levels, playerMetaData.Level, playerMetaData.Experience));
    if (localFiller) localFiller->set_fillAmount(Fill(levels, level, experience));
}

// This tests only that the device has a connection, not that the server answers. A silent server
// is handled by the time limits in LoadRemoteDataRoutine.
bool SelectPlayerDataWindow::CanSelectData() {
    if (platform::Application::internetReachability() != platform::NetworkReachability::NotReachable) return true;
    Contexts::sharedInstance()->gameUI()->FailConnectDialog();
    return false;
}

void SelectPlayerDataWindow::SelectLocalData() {
    if (!CanSelectData()) return;
    // Without a client nothing is sent, yet the window still closes. The started task is not
    // awaited, so its outcome does not reach this window.
    if (platform::Ref<PlayerRemoteDataClient> client = SyncClient(*Contexts::sharedInstance()))
        client->SelectLocalPriorityData().Forget();
    OnDataSelected();
}

void SelectPlayerDataWindow::SelectRemoteData() {
    if (!CanSelectData()) return;
    const std::string title = LocalizationHelper::GetStringByToken("gui/network_problem_title");
    const std::string body = LocalizationHelper::GetStringByToken("gui/ProgressUploadWarningBody");
    const std::string button = LocalizationHelper::GetStringByToken("gui/LoadButton");
    const std::string cancel = LocalizationHelper::GetStringByToken("gui/CancelButton");
    // The box's callbacks can run long after this method has returned, so they hold a handle to
    // the window and their own copies of the texts.
    platform::Handle<SelectPlayerDataWindow> self(this);
    Contexts::sharedInstance()->gameUI()->windowsController()->value->Show(
        WindowType::MessageBoxWindow,
        [self, title, body, button, cancel](IWindow* window) {
            auto* box = dynamic_cast<IMessageBoxWindow*>(window);
            if (!box) {
                Log::MessageError("The message box window is not a message box.");
                return;
            }
            // Only the confirming button gets a handler. The null one leaves this window open with
            // nothing changed.
            box->SetMessageTwoBtns(
                title, body, button, cancel,
                [self] {
                    if (!self) return;
                    // The download starts from the completion callback of the save, never beside
                    // it, and the window is checked again because it may have gone during the
                    // save.
                    Contexts::sharedInstance()->playerData()->SaveForce(platform::Delegate<void()>([self] {
                        if (self) self->LoadRemoteData();
                    }));
                },
                nullptr);
        },
        WindowSource::Default);
}

void SelectPlayerDataWindow::LoadRemoteData() { LoadRemoteDataRoutine().Forget(); }

void SelectPlayerDataWindow::SetButtonsInteractable(bool value) {
    if (localDataSelectButton) localDataSelectButton->set_interactable(value);
    if (remoteDataSelectButton) remoteDataSelectButton->set_interactable(value);
}

// After the co_await the window may no longer exist, so from there on members are reached only
// through self, and the lambdas capture the contexts instead of the window.
platform::Task<void> SelectPlayerDataWindow::LoadRemoteDataRoutine() {
    platform::Handle<SelectPlayerDataWindow> self(this);
    Contexts& contexts = *Contexts::sharedInstance();
    SetButtonsInteractable(false);
    platform::CancellationTokenSource source;
    source.CancelAfter(DownloadCancelMs);
    platform::Ref<PlayerRemoteDataClient> client = SyncClient(contexts);
    // Without a client the task is already finished with false, so the wait below ends at once and
    // the failure branch runs.
    platform::Task<bool> download =
        client ? client->SelectRemotePriorityData(source.Token()) : platform::Task<bool>::FromResult(false);
    // Set before the first wait, so a Close during the download is refused.
    _isLoadData = true;

    platform::Handle<LoadingView> view = Loading::DefaultView(contexts);
    const auto hideEverything = [&contexts] {
        ContextsFlags::Windows(contexts)->HideAllWindows();
        contexts.input()->set_isPause(true);
    };
    // With a loading view the windows are hidden from its callback; without one the same step runs
    // directly, so input is paused either way.
    if (view) view->ShowWithAnimation(platform::Delegate<void()>(hideEverything)).Subscribe();
    else hideEverything();

    // The delay ends the wait even when the download does not react to its cancellation.
    co_await platform::Async::WhenAny(download, platform::Async::Delay(DownloadWaitMs));
    // Completion is tested first, so Result is read only from a finished task. A download that
    // returns true after 10.5 seconds still counts as failed, because cancellation was requested
    // at 10.
    const bool succeeded = download.IsCompletedSuccessfully() && download.Result() && !source.IsCancellationRequested();
    if (!succeeded) {
        const auto backToGame = [&contexts] {
            contexts.input()->set_isPause(false);
            if (const platform::Handle<ManagerAudio> audio = ManagerAudio::SharedInstance()) audio->ResumeAudioAll();
            contexts.gameUI()->FailConnectDialog();
        };
        if (view) view->HideWithAnimation(platform::Delegate<void()>(backToGame)).Subscribe();
        else backToGame();
    } else {
        source.Dispose();
        contexts.input()->set_isPause(false);
        // With the callback cleared, a later hide no longer runs it.
        if (self) self->_onCompleteCutScene = nullptr;
    }
    if (!self) co_return;
    // The flag has to be cleared before Close, which would otherwise return without closing.
    self->_isLoadData = false;
    self->Close();
}

void SelectPlayerDataWindow::Close() {
    if (_isLoadData) return;
    BaseWindow::Close();
}

void SelectPlayerDataWindow::OnDataSelected() { Close(); }

void SelectPlayerDataWindow::CompleteCutSceneIfNeed() {
    if (_onCompleteCutScene) _onCompleteCutScene();
}

// The base class finishes its own hide work before the callback runs.
void SelectPlayerDataWindow::OnHideAction() {
    BaseWindow::OnHideAction();
    CompleteCutSceneIfNeed();
}

}  // namespace game

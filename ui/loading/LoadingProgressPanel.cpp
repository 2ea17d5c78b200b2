/*
 * Drives the loading panel's labels: showing resets the progress, fills in the game information
 * and starts a timer that walks through shuffled titles; hiding sets the progress to full and
 * stops that timer. ShowNextTitle tells by its result whether a title could be shown, which
 * decides whether the timer starts or goes on.
 */
#include "ui/loading/LoadingProgressPanel.h"

#include <cmath>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/helpers/BuildInfo.h"
#include "platform/device/Application.h"
#include "platform/l10n/Localization.h"
#include "platform/random/EngineRandom.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"

namespace game {

void LoadingProgressPanel::OnShowAction() {
    BasePanel::OnShowAction();
    SetProgress("", 0.0f);
    UpdateGameInfo();
    StartTitleRoutine();
}

void LoadingProgressPanel::OnHideAction() {
    BasePanel::OnHideAction();
    SetProgress("", 1.0f);
    StopTitleRoutine();
}

void LoadingProgressPanel::SetProgress(const std::string& title, float value) {
    // Truncated, so 0.999 reads 99% and only a full value reads 100%.
    if (platform::TextLabel* label = progressTextView.Get())
        label->set_text(std::to_string(static_cast<int>(std::trunc(value * 100.0f))) + "%");
    if (platform::Image* image = progressImageView.Get()) image->set_fillAmount(value);
    // An empty title keeps the current text; the show and hide calls pass one.
    if (platform::TextLabel* label = progressTitle.Get(); label && !title.empty()) label->set_text(title);
}

void LoadingProgressPanel::UpdateGameInfo() {
    if (platform::TextLabel* label = version.Get(); label && DevHelper::GetAppVersion() != -1)
        label->set_text("Version: " + platform::Application::version());
    platform::TextLabel* label = playerId.Get();
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!label || !contexts) return;
    PlayerDataContext& playerData = *contexts->playerData();
    if (playerData.hasUserId() && !playerData.userId()->value.empty())
        label->set_text("Player ID: " + playerData.userId()->value);
}

void LoadingProgressPanel::StartTitleRoutine() {
    StopTitleRoutine();
    // Fisher-Yates shuffle in place, from the last token down; with none or one the loop does not
    // run.
    for (size_t i = titleTokens.size(); i > 1; --i)
        std::swap(titleTokens[i - 1], titleTokens[static_cast<size_t>(platform::EngineRandom::Range(0, static_cast<int32_t>(i)))]);
    _titleIndex = 0;
    if (!ShowNextTitle()) return;
    // The timer holds a handle, since a tick may come after the panel is gone.
    platform::Handle<LoadingProgressPanel> self(this);
    _titleRoutine = platform::Observables::Interval(titleNextTextDelay).Subscribe([self](int64_t) {
        LoadingProgressPanel* panel = self.Get();
        if (panel && !panel->ShowNextTitle()) panel->StopTitleRoutine();
    });
    platform::AddTo(_titleRoutine, this);
}

void LoadingProgressPanel::StopTitleRoutine() {
    // Moved out first, so the member is already empty while the routine is disposed and a repeated
    // stop does nothing.
    if (platform::Ref<platform::IDisposable> routine = std::move(_titleRoutine)) routine->Dispose();
}

bool LoadingProgressPanel::ShowNextTitle() {
    platform::TextLabel* label = progressTitle.Get();
    if (!label || titleTokens.empty()) return false;
    // Guards against a list that has become shorter since the last tick.
    if (_titleIndex >= titleTokens.size()) _titleIndex = 0;
    const std::string& token = titleTokens[_titleIndex];
    label->set_text(platform::LocalizationManager::GetTranslation(token).value_or(token));
    // With three tokens the index runs 0, 1, 2, 0.
    _titleIndex = (_titleIndex + 1) % titleTokens.size();
    return true;
}

void LoadingProgressPanel::OnRemap(platform::ObjectRemap& remap) {
    BasePanel::OnRemap(remap);
    remap.Remap(progressTitle);
    remap.Remap(progressTextView);
    remap.Remap(progressImageView);
    remap.Remap(version);
    remap.Remap(playerId);
}

}  // namespace game

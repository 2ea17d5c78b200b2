/*
 * Fills the level window at each show: it resets what an earlier show left visible, reads the
 * level from the player data and looks up that level's row in the remote levels table. A row gives
 * reward icons and an experience target; with no row the no-more-levels mark appears beside a full
 * bar. Both paths end in ShowProgress, which keeps the bar's tween in _fill so that StopFill can
 * end it before the next one starts or the window is destroyed.
 */
#include "world_ui/tasks/LevelInfoWindow.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/resources/ContextsResources.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"

namespace game {

// _fill stays empty here: with a shared tween, StopFill in one window would kill the bar animation
// of the other.
LevelInfoWindow::LevelInfoWindow(const LevelInfoWindow& o)
    : BaseWindow(o),
      levelProgressFiller(o.levelProgressFiller),
      _currentLevel(o._currentLevel),
      _levelProgressCounter(o._levelProgressCounter),
      _rewards(o._rewards),
      _noMoreLevels(o._noMoreLevels) {}

void LevelInfoWindow::OnShowAction() {
    BaseWindow::OnShowAction();
    // The loop below turns on just the slots it fills, so without this reset a level with two
    // rewards shown after one with three would keep the third icon.
    for (const RewardObjectWrapper& reward : _rewards)
        if (reward.root) reward.root->SetActive(false);
    if (_noMoreLevels) _noMoreLevels->SetActive(false);

    Contexts* contexts = _contexts ? _contexts.get() : Contexts::sharedInstance().get();
    PlayerDataContext* data = contexts ? contexts->playerData() : nullptr;
    const int32_t level = data && data->hasLevel() ? data->level()->value : 0;
    if (_currentLevel) _currentLevel->set_text(std::to_string(level));

    platform::Ref<PlayerLevelsConfigData> levels;
    // Without the table only the level number is refreshed; the counter and the bar keep what they
    // had.
    if (!RemoteConfigs::TryGetConfigByType(contexts, ConfigType::PlayerLevelConfig, levels) || !levels) return;

    const PlayerLevelData* row = levels->Levels().Find(level);
    if (!row) {
        if (_noMoreLevels) _noMoreLevels->SetActive(true);
        ShowProgress(NoMoreLevelsValue, NoMoreLevelsValue);
        return;
    }
    size_t slot = 0;
    for (const Resource& reward : row->Rewards.elements) {
        // Rewards beyond the designed slots are not shown. A slot counts as used even if its root
        // or icon is unset.
        if (slot >= _rewards.size()) break;
        const RewardObjectWrapper& wrapper = _rewards[slot++];
        if (wrapper.root) wrapper.root->SetActive(true);
        if (!wrapper.icon) continue;
        wrapper.icon->sprite = ContextsResources::ResourceIcon(contexts, reward);
    }
    ShowProgress(data && data->hasExperience() ? data->experience()->Exp : 0, row->Experience);
}

// With 30 of 120 the counter reads "30/120" and the bar runs to 0.25. The counter is written at
// once, while the bar takes FillDuration to catch up.
void LevelInfoWindow::ShowProgress(int32_t value, int32_t target) {
    if (_levelProgressCounter) _levelProgressCounter->set_text(platform::Format(CounterFormat, value, target));
    if (!levelProgressFiller) return;
    // A level that needs no experience is already complete; dividing by it would give no number.
    const float fill = target > 0 ? static_cast<float>(value) / static_cast<float>(target) : 1.0f;
    StopFill();
    _fill = platform::DOFillAmount(*levelProgressFiller, fill, FillDuration);
}

void LevelInfoWindow::StopFill() {
    // A show during the previous fill must not have two tweens fight over the bar.
    if (_fill && _fill->IsActive()) _fill->Kill();
    _fill = nullptr;
}

void LevelInfoWindow::OnDestroyAction() {
    // The tween drives the bar's image, so it ends before the base class tears the window down.
    StopFill();
    BaseWindow::OnDestroyAction();
}

void LevelInfoWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(levelProgressFiller);
    remap.Remap(_currentLevel);
    remap.Remap(_levelProgressCounter);
    for (RewardObjectWrapper& reward : _rewards) {
        remap.Remap(reward.root);
        remap.Remap(reward.icon);
    }
    remap.Remap(_noMoreLevels);
}

}  // namespace game

/*
 * Draws one chore as open or done and sends a tap on to its task window. SetData stores the chore
 * and asks OpenEntry for its unfinished collector entry: an entry gives the open look with its
 * progress, none gives the look set by MarkCompleted. The icon and title then come from the
 * config. The row does not watch the statistics, so a change there shows only at the next SetData.
 */
#include "world_ui/notebook/DailyTaskItem.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/StatisticData.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/ui/UIServices.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "world_ui/tasks/CharacterTaskIndicator.h"
#include "activities/TaskActivityModels.h"

namespace game {

namespace {

// The collector entry of an unfinished chore; none when the chore counts as done.
const CollectorActionParams* OpenEntry(const DailyTaskTrackable& task) {
    // Null is also the answer while the contexts or the statistic data are absent, so a row drawn
    // then takes the done look. The entry belongs to the statistic data; callers read it at once
    // and do not keep it.
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts) return nullptr;
    PlayerDataContext& playerData = *contexts->playerData();
    if (!playerData.hasStatisticData() || !playerData.statisticData()->value) return nullptr;
    const CollectorActionParams* entry = playerData.statisticData()->value->FindEntry(task.Type, task.ID);
    return entry && !entry->IsCompleted() ? entry : nullptr;
}

void SetActive(const platform::Behaviour* element, bool value) {
    if (element) element->gameObject()->SetActive(value);
}

}  // namespace

DailyTaskItem::DailyTaskItem(const DailyTaskItem& o)
    : Behaviour(o),
      _icon(o._icon),
      _back(o._back),
      _mark(o._mark),
      _backSprite(o._backSprite),
      _backSpriteCompleted(o._backSpriteCompleted),
      _title(o._title),
      _progress(o._progress),
      _colorCompleted(o._colorCompleted),
      _colorNoneCompleted(o._colorNoneCompleted),
      _button(o._button) {}

void DailyTaskItem::Awake() {
    if (_button) _button->onClick.AddListener(platform::Bind(this, &DailyTaskItem::OnClick));
}

void DailyTaskItem::OnDestroy() {
    if (_button) _button->onClick.RemoveListener(platform::Bind(this, &DailyTaskItem::OnClick));
}

void DailyTaskItem::SetData(const IDailyTasksConfig* config, const DailyTaskTrackable& task, bool allTaskCompleted) {
    // Stored first, because the lookup below reads _task and OnClick later passes it on.
    _task = task;
    if (const CollectorActionParams* entry = OpenEntry(_task)) {
        // This branch reverses every change MarkCompleted makes, since the same row can be filled
        // again after it has shown a finished chore.
        SetActive(_mark.Get(), false);
        if (_progress) {
            _progress->gameObject()->SetActive(true);
            _progress->set_text(entry->GetProgress());
        }
        if (_back) _back->sprite = _backSprite;
        if (_title) _title->color = _colorNoneCompleted;
        if (_button) _button->set_interactable(true);
    } else {
        MarkCompleted();
    }
    if (!config) return;
    // A null icon leaves the previous sprite in place.
    if (platform::Ref<platform::Sprite> icon = config->CharacterIcon(_task.Character); icon && _icon)
        _icon->sprite = std::move(icon);
    if (!_title) return;
    if (allTaskCompleted) {
        _title->gameObject()->SetActive(false);
    } else {
        _title->set_text(config->GetDescription(_task.Character, _task.ID));
        // Needed as well as the text, because an earlier call with the whole day done may have
        // hidden the title.
        _title->gameObject()->SetActive(true);
    }
}

// Touches widgets only and saves nothing; the next SetData decides the look again from the
// collector entry. Switching the button off keeps a tap on a done row from opening the task
// window.
void DailyTaskItem::MarkCompleted() {
    SetActive(_mark.Get(), true);
    SetActive(_progress.Get(), false);
    if (_back) _back->sprite = _backSpriteCompleted;
    if (_button) _button->set_interactable(false);
    if (_title) _title->color = _colorCompleted;
}

void DailyTaskItem::OnClick() {
    // Hiding comes before opening; in the reverse order it could close the task window just
    // requested.
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        if (IWindowsController* windows = ContextsFlags::Windows(*contexts)) windows->HideAllWindows();
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    CharacterTaskIndicator::OpenTaskWindow(_task);
}

void DailyTaskItem::OnRemap(platform::ObjectRemap& remap) {
    // Only the handles are remapped; the sprites and colours keep the values the copy constructor
    // took over.
    Behaviour::OnRemap(remap);
    remap.Remap(_icon);
    remap.Remap(_back);
    remap.Remap(_mark);
    remap.Remap(_title);
    remap.Remap(_progress);
    remap.Remap(_button);
}

}  // namespace game

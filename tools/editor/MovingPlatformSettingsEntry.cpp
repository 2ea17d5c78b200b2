/*
 * Ties the input fields and the path switch of one settings entry to a moving platform's record.
 * Initialize fills the widgets without notifying, so showing a record does not count as editing
 * it. Finished edits go through SetValue, which writes a number that differs into the record and
 * raises DataChanged. The switch puts the same record into the class-wide DrawPathData, so the
 * entry and its readers share one object.
 */
#include "tools/editor/MovingPlatformSettingsEntry.h"

#include <optional>
#include <string>

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/FieldInfo.h"

namespace game::editor {

void MovingPlatformSettingsEntry::Initialize(platform::Ref<MovingPlatformData> data) {
    _data = std::move(data);
    // The check on _data matters: with no record here and none being drawn, the two empty
    // references would compare equal and the switch would show on.
    if (_isDrawPathMode) _isDrawPathMode->SetIsOnWithoutNotify(_data && DrawPathData() == _data);
    if (!_data) return;
    if (_movesBeforeStart) _movesBeforeStart->SetTextWithoutNotify(std::to_string(_data->MovesBeforeStart));
    if (_movesToIdle) _movesToIdle->SetTextWithoutNotify(std::to_string(_data->MovesToIdle));
    // A record without a step shows 0 until the designer types one.
    const int32_t step = _data->MoveDistance.empty() ? 0 : _data->MoveDistance.front();
    if (_moveDistance) _moveDistance->SetTextWithoutNotify(std::to_string(step));
}

void MovingPlatformSettingsEntry::MovesBeforeStartInputHandler(const std::string& text) {
    if (_data) SetValue(_data->MovesBeforeStart, text);
}

void MovingPlatformSettingsEntry::MovesToIdleInputHandler(const std::string& text) {
    if (_data) SetValue(_data->MovesToIdle, text);
}

void MovingPlatformSettingsEntry::MoveDistanceInputHandler(const std::string& text) {
    if (!_data) return;
    // Parsed here as well as in SetValue, so that unreadable text does not add a step to an empty
    // list.
    std::optional<int32_t> value = ReadNumber(text);
    if (!value) return;
    if (_data->MoveDistance.empty()) {
        // An empty list already shows as 0, so typing 0 leaves it empty. Typing 3 first adds a 0,
        // which SetValue then finds different, replaces with 3 and reports.
        if (*value == 0) return;
        _data->MoveDistance.push_back(0);
    }
    SetValue(_data->MoveDistance.front(), text);
}

void MovingPlatformSettingsEntry::SetValue(int32_t& field, const std::string& text) {
    std::optional<int32_t> value = ReadNumber(text);
    // Text that does not read as a number, or repeats the current value, changes nothing and
    // raises no event.
    if (!value || field == *value) return;
    field = *value;
    DataChanged.Invoke(_data);
}

void MovingPlatformSettingsEntry::IsDrawPathModeChanged(bool isDrawing) {
    set_DrawPathData(isDrawing ? _data : platform::Ref<MovingPlatformData>());
    // The slots' info is refreshed after DrawPathData has changed, so the refresh works with the
    // new choice.
    if (FieldDesign* design = FieldDesign::Instance(); design && design->Info()) design->Info()->UpdateSlotsInfo();
}

void MovingPlatformSettingsEntry::Awake() {
    if (_movesBeforeStart)
        _movesBeforeStart->onEndEdit.AddListener(Bind(this, &MovingPlatformSettingsEntry::MovesBeforeStartInputHandler));
    if (_movesToIdle) _movesToIdle->onEndEdit.AddListener(Bind(this, &MovingPlatformSettingsEntry::MovesToIdleInputHandler));
    if (_moveDistance)
        _moveDistance->onEndEdit.AddListener(Bind(this, &MovingPlatformSettingsEntry::MoveDistanceInputHandler));
    if (_isDrawPathMode)
        _isDrawPathMode->onValueChanged.AddListener(Bind(this, &MovingPlatformSettingsEntry::IsDrawPathModeChanged));
}

void MovingPlatformSettingsEntry::OnRemap(platform::ObjectRemap& remap) {
    EnumeratedEntry::OnRemap(remap);
    remap.Remap(_movesBeforeStart);
    remap.Remap(_movesToIdle);
    remap.Remap(_moveDistance);
    remap.Remap(_isDrawPathMode);
}

}  // namespace game::editor

/*
 * Shows two integer parameters of a content record in input fields and writes the designer's edits
 * back to that record. Both field handlers lead to one setter, which drops text that is no number
 * and values already stored, and raises DataChanged only after a write. Initialize may be given an
 * empty reference; the setter then ignores edits.
 */
#include "tools/editor/ChipCollectorEntry.h"

#include <optional>
#include <string>
#include <string_view>

#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "features/obstacles/JarOfJam.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::editor {

namespace {

// The parameter's integer; a missing or unreadable one reads as 0 and is not created by reading.
int32_t ReadParameter(game::SlotContent& content, std::string_view key) {
    if (!content.HasParameter(key)) return 0;
    const auto parameter = content.Item(key);
    return parameter->IsReadable() ? parameter->Int() : 0;
}

}  // namespace

void ChipCollectorEntry::Initialize(platform::Ref<game::SlotContent> content) {
    _data = std::move(content);
    if (!_data) return;
    // Filled without notifying, so showing a record does not count as an edit.
    if (_count) _count->SetTextWithoutNotify(std::to_string(ReadParameter(*_data, JarOfJam::CountKey)));
    if (_order) _order->SetTextWithoutNotify(std::to_string(ReadParameter(*_data, JarOfJam::OrderKey)));
}

void ChipCollectorEntry::CountChangedHandler(const std::string& text) { SetValue(JarOfJam::CountKey, text); }

void ChipCollectorEntry::OrderChangedHandler(const std::string& text) { SetValue(JarOfJam::OrderKey, text); }

void ChipCollectorEntry::SetValue(std::string_view key, const std::string& text) {
    if (!_data) return;
    std::optional<int32_t> value = ReadNumber(text);
    // A missing parameter compares as 0, so typing 0 or clearing the field writes nothing for it,
    // while clearing a field whose stored value is 5 stores 0.
    if (!value || ReadParameter(*_data, key) == *value) return;
    _data->Item(key)->set_Int(*value);
    DataChanged.Invoke(_data);
}

void ChipCollectorEntry::Awake() {
    if (_count) _count->onEndEdit.AddListener(Bind(this, &ChipCollectorEntry::CountChangedHandler));
    if (_order) _order->onEndEdit.AddListener(Bind(this, &ChipCollectorEntry::OrderChangedHandler));
}

void ChipCollectorEntry::OnRemap(platform::ObjectRemap& remap) {
    EnumeratedEntry::OnRemap(remap);
    remap.Remap(_count);
    remap.Remap(_order);
}

}  // namespace game::editor

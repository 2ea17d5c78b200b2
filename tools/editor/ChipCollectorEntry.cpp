#include "tools/editor/ChipCollectorEntry.h"

#include "board/data/SlotSettings.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::editor {

void ChipCollectorEntry::Initialize(platform::Ref<game::SlotContent> content) { _data = std::move(content); }
void ChipCollectorEntry::CountChangedHandler(const std::string&) {}
void ChipCollectorEntry::OrderChangedHandler(const std::string&) {}
void ChipCollectorEntry::Awake() {}
void ChipCollectorEntry::OnRemap(platform::ObjectRemap& remap) {
    EnumeratedEntry::OnRemap(remap);
    remap.Remap(_count);
    remap.Remap(_order);
}

}  // namespace game::editor

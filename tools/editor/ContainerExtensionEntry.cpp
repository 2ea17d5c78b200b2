#include "tools/editor/ContainerExtensionEntry.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::editor {

void EnumeratedEntry::SetNumber(int32_t) {}
void EnumeratedEntry::OnRemap(platform::ObjectRemap& remap) { remap.Remap(_number); }

void ContentEntry::Initialize(const game::ContentData& data) { _contentData = data; }
void ContentEntry::Awake() {}
void ContentEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_contentIcon);
    remap.Remap(_contentCount);
    remap.Remap(_removeContentButton);
}

ContainerExtensionEntry::ContainerExtensionEntry() = default;
ContainerExtensionEntry::ContainerExtensionEntry(const ContainerExtensionEntry& o)
    : EnumeratedEntry(o), ISlotActionHandler(o), _excludedContent(o._excludedContent),
      _contentEntriesCount(o._contentEntriesCount), _addContentButton(o._addContentButton),
      _contentsLayout(o._contentsLayout), _dropAreaButton(o._dropAreaButton),
      _dropAreaButtonText(o._dropAreaButtonText), _exportSettingsButton(o._exportSettingsButton),
      _contentEntryPrefab(o._contentEntryPrefab) {}

void ContainerExtensionEntry::Initialize(game::BoxData* data) { _data = data; }
void ContainerExtensionEntry::AddContentEntry(const game::ContentData&) {}
void ContainerExtensionEntry::AddContentClickHandler() {}
void ContainerExtensionEntry::DropAreaClickHandler() {}
void ContainerExtensionEntry::ExportSettingsButtonClickHandler() {}
void ContainerExtensionEntry::ApplySlotAction(bool, platform::Vector2Int) {}
void ContainerExtensionEntry::ApplySlotBorderAction(platform::Vector2Int, Side, bool) {}
bool ContainerExtensionEntry::IsExcluded(const std::string& contentName) const {
    return _excludedContent.contains(contentName);
}
void ContainerExtensionEntry::Awake() {}
void ContainerExtensionEntry::OnDisable() {}
void ContainerExtensionEntry::OnRemap(platform::ObjectRemap& remap) {
    EnumeratedEntry::OnRemap(remap);
    remap.Remap(_addContentButton);
    remap.Remap(_contentsLayout);
    remap.Remap(_dropAreaButton);
    remap.Remap(_dropAreaButtonText);
    remap.Remap(_exportSettingsButton);
    remap.Remap(_contentEntryPrefab);
}

bool MultiColorPickerExtensionEntry::IsExcluded(const std::string& contentName) const {
    return contentName != "SimpleChip";
}

}  // namespace game::editor

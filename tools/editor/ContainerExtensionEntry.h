#pragma once
// The box contents editor: the settings entry of one box block or explosion accumulator. It lists
// the container's contents with their counts, adds and removes contents through the content
// chooser and, for a box, paints the drop area on the field. The section that made the entry
// stores the record whenever the entry reports a change.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board/data/MergeRecords.h"
#include "features/obstacles/BoxData.h"
#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/Fwd.h"
#include "platform/widgets/ListViewIcons.h"
#include "tools/editor/ISlotActionHandler.h"

namespace game::editor {

// A settings entry shown with its number in the section's list.
class EnumeratedEntry : public platform::Behaviour {
public:
    EnumeratedEntry() = default;
    EnumeratedEntry(const EnumeratedEntry& o) : Behaviour(o), _number(o._number) {}

    platform::Handle<platform::TextLabel> _number;

    void SetNumber(int32_t number);
    void OnRemap(platform::ObjectRemap& remap) override;

    // What a designer's number input means: 0 for an empty text, the integer it holds, or
    // nothing for any other text (which then changes nothing).
    static std::optional<int32_t> ReadNumber(const std::string& text);
};

// One content line: icon, count and remove button. It edits the record it was given in place.
class ContentEntry : public platform::Behaviour {
public:
    ContentEntry() = default;
    ContentEntry(const ContentEntry& o)
        : Behaviour(o), _contentIcon(o._contentIcon), _contentCount(o._contentCount),
          _removeContentButton(o._removeContentButton) {}

    platform::Handle<platform::Image> _contentIcon;
    platform::Handle<platform::InputField> _contentCount;
    platform::Handle<platform::Button> _removeContentButton;
    platform::Event<platform::Handle<ContentEntry>> Remove;
    platform::Event<platform::Handle<ContentEntry>> Changed;

    const game::ContentData& Data() const { return _contentData; }
    game::ContentData& Data() { return _contentData; }
    void Initialize(const game::ContentData& data);

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void CountChangedHandler(const std::string& text);
    void RemoveClickHandler();

    game::ContentData _contentData;
};

class ContainerExtensionEntry : public EnumeratedEntry, public ISlotActionHandler {
public:
    ContainerExtensionEntry();
    ContainerExtensionEntry(const ContainerExtensionEntry& o);

    std::set<std::string> _excludedContent;
    int32_t _contentEntriesCount = 8;
    platform::Handle<platform::Button> _addContentButton;
    platform::Handle<platform::GameObject> _contentsLayout;
    platform::Handle<platform::Button> _dropAreaButton;
    platform::Handle<platform::TextLabel> _dropAreaButtonText;
    platform::Handle<platform::Button> _exportSettingsButton;
    platform::Handle<ContentEntry> _contentEntryPrefab;

    // Raised with the edited record whenever it is to be stored.
    platform::Event<game::BoxData&> DataChanged;
    // Raised when the designer asks to copy the record to other boxes.
    platform::Event<game::BoxData&> ExportSettings;

    // Starts editing `data`, which the section owns and keeps alive while the entry lives.
    void Initialize(game::BoxData* data);
    void AddContentEntry(const game::ContentData& data);
    const std::vector<platform::Handle<ContentEntry>>& Entries() const { return _entries; }
    const std::vector<platform::ListViewIconsItemDescription>& Descriptions() const { return _descriptions; }
    bool IsEditingDropArea() const { return _isEditingDropArea; }

    void AddContentClickHandler();
    void DropAreaClickHandler();
    void ExportSettingsButtonClickHandler();

    void ApplySlotAction(bool isRemoving, platform::Vector2Int coord) override;
    void ApplySlotBorderAction(platform::Vector2Int coord, Side side, bool isRemoving) override;
    virtual bool IsExcluded(const std::string& contentName) const;

    void Awake() override;
    void OnDisable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    // The captions of the drop-area button: while painting, and otherwise.
    static constexpr const char* ApplyDropAreaCaption = "<b>Применить!</b>";
    static constexpr const char* DropAreaCaption = "Область дропа";

protected:
    void CreateContentEntry(const game::ContentData& data);
    void RemoveContentEntry(platform::Handle<ContentEntry> entry);
    void ContentEntryChangedHandler(platform::Handle<ContentEntry> entry);
    void UpdateBoxData();
    void UpdateDescriptions();
    void ContentChosenHandler(const platform::ListViewIconsItemDescription& offer);
    void UpdateFieldInfo();
    void UpdateAddButton();
    // Gives the field back and stores the painted area.
    void EndDropAreaEditing();
    void ClearEntries();

    std::vector<platform::Handle<ContentEntry>> _entries;
    std::vector<platform::ListViewIconsItemDescription> _descriptions;
    game::BoxData* _data = nullptr;
    bool _isEditingDropArea = false;
};

// The accumulator's editor: only the simple chip's variants.
class MultiColorPickerExtensionEntry final : public ContainerExtensionEntry {
public:
    using ContainerExtensionEntry::ContainerExtensionEntry;
    bool IsExcluded(const std::string& contentName) const override;
};

}  // namespace game::editor

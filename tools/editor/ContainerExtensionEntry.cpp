/*
 * Edits a container record through a list of content lines and a paintable drop area. Lines hold
 * their own copies of the content data; a change, an addition or a removal rebuilds the record's
 * contents from all lines, raises DataChanged and recomputes what the chooser may offer. Painting
 * works differently: it changes the record's area directly and raises DataChanged once, when
 * painting ends. Loading must not take the rebuilding path, because the lines are then still being
 * made from the record.
 */
#include "tools/editor/ContainerExtensionEntry.h"

#include <algorithm>
#include <string>

#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/contents/SlotContents.h"
#include "board/data/ItemColor.h"
#include "board/data/RealColors.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/FieldInfo.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/UIController.h"

namespace game::editor {

namespace {

constexpr int32_t UnknownIndex = static_cast<int32_t>(ItemColor::Unknown);
constexpr int32_t UniversalIndex = static_cast<int32_t>(ItemColor::Universal);

// The catalogue's template of that name; none when the loaded pool lacks it.
ASlotContent* CatalogueTemplate(const std::string& name) {
    const auto& catalogue = LevelEditor::ContentInfo();
    auto found = catalogue.find(name);
    return found == catalogue.end() ? nullptr : found->second.Get();
}

}  // namespace

// ---- EnumeratedEntry ----

void EnumeratedEntry::SetNumber(int32_t number) {
    if (_number) _number->SetText(std::to_string(number));
}

void EnumeratedEntry::OnRemap(platform::ObjectRemap& remap) { remap.Remap(_number); }

std::optional<int32_t> EnumeratedEntry::ReadNumber(const std::string& text) {
    if (text.empty()) return 0;
    int32_t value = 0;
    if (!platform::TryParseInt32(text, value)) return std::nullopt;
    return value;
}

// ---- ContentEntry ----

void ContentEntry::Initialize(const game::ContentData& data) {
    // The line keeps a copy, so a new count reaches the container's record only when the owning
    // entry collects its lines in UpdateBoxData.
    _contentData = data;
    if (_contentIcon) {
        ASlotContent* content = CatalogueTemplate(data.Name);
        // A name the catalogue lacks clears the icon, but the line stays and its data is kept.
        _contentIcon->sprite = content ? content->GetIcon(data.Index) : platform::Ref<platform::Sprite>();
    }
    if (_contentCount) _contentCount->SetTextWithoutNotify(std::to_string(data.Count));
}

void ContentEntry::Awake() {
    if (_removeContentButton) _removeContentButton->onClick.AddListener(Bind(this, &ContentEntry::RemoveClickHandler));
    if (_contentCount) _contentCount->onValueChanged.AddListener(Bind(this, &ContentEntry::CountChangedHandler));
}

void ContentEntry::CountChangedHandler(const std::string& text) {
    std::optional<int32_t> count = EnumeratedEntry::ReadNumber(text);
    // Half-typed text such as a lone minus sign leaves the last good count in force, while an
    // emptied field counts as 0.
    if (!count) return;
    // A container cannot hold fewer than nothing.
    _contentData.Count = std::max(0, *count);
    Changed.Invoke(platform::Handle<ContentEntry>(this));
}

void ContentEntry::RemoveClickHandler() { Remove.Invoke(platform::Handle<ContentEntry>(this)); }

void ContentEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_contentIcon);
    remap.Remap(_contentCount);
    remap.Remap(_removeContentButton);
}

// ---- ContainerExtensionEntry ----

ContainerExtensionEntry::ContainerExtensionEntry() : _excludedContent{"BoxBlock", "Candy", "Pet"} {}

// Copies the settings and the widget handles only. The lines, the offers, the edited record, the
// painting state and the event subscribers start empty in the copy.
ContainerExtensionEntry::ContainerExtensionEntry(const ContainerExtensionEntry& o)
    : EnumeratedEntry(o), ISlotActionHandler(o), _excludedContent(o._excludedContent),
      _contentEntriesCount(o._contentEntriesCount), _addContentButton(o._addContentButton),
      _contentsLayout(o._contentsLayout), _dropAreaButton(o._dropAreaButton),
      _dropAreaButtonText(o._dropAreaButtonText), _exportSettingsButton(o._exportSettingsButton),
      _contentEntryPrefab(o._contentEntryPrefab) {}

void ContainerExtensionEntry::Awake() {
    // Each control is optional: an entry laid out without one of these buttons simply lacks that
    // function.
    if (_addContentButton)
        _addContentButton->onClick.AddListener(Bind(this, &ContainerExtensionEntry::AddContentClickHandler));
    if (_dropAreaButton) _dropAreaButton->onClick.AddListener(Bind(this, &ContainerExtensionEntry::DropAreaClickHandler));
    if (_exportSettingsButton)
        _exportSettingsButton->onClick.AddListener(Bind(this, &ContainerExtensionEntry::ExportSettingsButtonClickHandler));
}

// Can be called again for another record: the old lines go first. A null record leaves an empty
// list.
void ContainerExtensionEntry::Initialize(game::BoxData* data) {
    ClearEntries();
    _data = data;
    if (_data)
        for (const game::ContentData& content : _data->Contents) CreateContentEntry(content);
    // Needed here as well as in CreateContentEntry, which never runs for a record without
    // contents.
    UpdateAddButton();
    // Comes after the lines are made, since variants that already have a line are taken off the
    // offers.
    UpdateDescriptions();
}

void ContainerExtensionEntry::AddContentEntry(const game::ContentData& data) {
    CreateContentEntry(data);
    UpdateBoxData();
}

// Adds the line on screen and to the list but leaves the record alone; callers that mean an edit
// follow it with UpdateBoxData.
void ContainerExtensionEntry::CreateContentEntry(const game::ContentData& data) {
    if (!_contentEntryPrefab) return;
    platform::Transform* parent = _contentsLayout ? _contentsLayout->transform() : transform();
    platform::Handle<ContentEntry> entry = platform::Object::Instantiate(_contentEntryPrefab, parent);
    // The template itself waits hidden in the scene.
    entry->gameObject()->SetActive(true);
    // Filled before the handlers are attached, so setting up a line cannot reach the record.
    entry->Initialize(data);
    entry->Changed += Bind(this, &ContainerExtensionEntry::ContentEntryChangedHandler);
    entry->Remove += Bind(this, &ContainerExtensionEntry::RemoveContentEntry);
    _entries.push_back(entry);
    UpdateAddButton();
}

// Takes the handle by value, so it can still be used to destroy the object after its list element
// is erased. A line that is not in the list is ignored, so a repeated request does nothing.
void ContainerExtensionEntry::RemoveContentEntry(platform::Handle<ContentEntry> entry) {
    auto found = std::find(_entries.begin(), _entries.end(), entry);
    if (found == _entries.end()) return;
    entry->Changed -= Bind(this, &ContainerExtensionEntry::ContentEntryChangedHandler);
    entry->Remove -= Bind(this, &ContainerExtensionEntry::RemoveContentEntry);
    _entries.erase(found);
    platform::Object::Destroy(entry->gameObject());
    UpdateAddButton();
    UpdateBoxData();
}

void ContainerExtensionEntry::ClearEntries() {
    for (const platform::Handle<ContentEntry>& entry : _entries) {
        // A line destroyed elsewhere leaves an empty handle, which has nothing to detach.
        if (!entry) continue;
        entry->Changed -= Bind(this, &ContainerExtensionEntry::ContentEntryChangedHandler);
        entry->Remove -= Bind(this, &ContainerExtensionEntry::RemoveContentEntry);
        platform::Object::Destroy(entry->gameObject());
    }
    _entries.clear();
}

void ContainerExtensionEntry::ContentEntryChangedHandler(platform::Handle<ContentEntry>) { UpdateBoxData(); }

void ContainerExtensionEntry::UpdateAddButton() {
    if (!_addContentButton) return;
    // With the default limit of 8 the button shows at 7 lines and hides at 8. The limit only hides
    // the button: a record loaded with more contents still gets a line for each.
    _addContentButton->gameObject()->SetActive(static_cast<int32_t>(_entries.size()) < _contentEntriesCount);
    // Among the lines, the button comes after the last one.
    if (_contentsLayout && _addContentButton->transform()->parent() == _contentsLayout->transform())
        _addContentButton->transform()->SetAsLastSibling();
}

// Rebuilds the contents from the lines, so their order in the record is the order of the lines.
void ContainerExtensionEntry::UpdateBoxData() {
    if (!_data) return;
    _data->Contents.clear();
    for (const platform::Handle<ContentEntry>& entry : _entries)
        if (entry) _data->Contents.push_back(entry->Data());
    DataChanged.Invoke(*_data);
    // An added variant must leave the offers and a removed one must come back.
    UpdateDescriptions();
}

// Walks the catalogue and lists each variant that may be added, then takes off those already
// present.
void ContainerExtensionEntry::UpdateDescriptions() {
    _descriptions.clear();
    auto offer = [this](ASlotContent* content, const std::string& name, int32_t variant) {
        platform::ListViewIconsItemDescription description;
        // The universal variant has its own value but borrows the icon of the unknown colour.
        description.Icon = content->GetIcon(variant == UniversalIndex ? UnknownIndex : variant);
        description.Name = name;
        // Content without variants is passed as -1 and gets the unknown index, the same value
        // ContentChosenHandler stores, so the comparison below finds it once it is added.
        description.Value = variant < 0 ? UnknownIndex : variant;
        _descriptions.push_back(std::move(description));
    };
    for (const auto& [name, handle] : LevelEditor::ContentInfo()) {
        ASlotContent* content = handle.Get();
        // Only content that fills a single slot by itself is offered. IsExcluded is virtual, which
        // lets a derived entry narrow the list without its own loop.
        if (!content || dynamic_cast<ACover*>(content) || dynamic_cast<ASlotModifier*>(content) ||
            content->RectangularSize() != platform::Vector2Int(1, 1) || content->IsDetailOfExtension() || IsExcluded(name))
            continue;
        // Colour is tested before skins, so content with both is offered by colour. With 5 real
        // colours it gives 6 offers, 0 to 4 and the universal one; skinned content with 3 skins
        // gives 0 to 2.
        if (content->HasOwnColor()) {
            for (int32_t color = 0; color < RealColors::GetColorsCount(); ++color) offer(content, name, color);
            offer(content, name, UniversalIndex);
        } else if (auto* skinned = dynamic_cast<ISkinned*>(content)) {
            for (int32_t skin = 0; skin < skinned->GetSkinsCount(); ++skin) offer(content, name, skin);
        } else {
            offer(content, name, -1);
        }
    }
    // A variant joins a container once through the chooser; its count says how many.
    std::erase_if(_descriptions, [this](const platform::ListViewIconsItemDescription& description) {
        return std::any_of(_entries.begin(), _entries.end(), [&](const platform::Handle<ContentEntry>& entry) {
            // Name and index must both match: a line for colour 0 of a chip leaves its colour 1 on
            // offer.
            return entry && entry->Data().Name == description.Name && entry->Data().Index == description.Value;
        });
    });
}

void ContainerExtensionEntry::AddContentClickHandler() {
    platform::Handle<UIController> host = UIController::Instance();
    if (!host) return;
    host->ShowContentChooseWindow(_descriptions,
                                  [self = platform::Handle<ContainerExtensionEntry>(this)](
                                      const platform::ListViewIconsItemDescription& offer) {
                                      // The entry may be gone by the time the designer chooses;
                                      // the choice is then dropped.
                                      if (self) self->ContentChosenHandler(offer);
                                  });
}

void ContainerExtensionEntry::ContentChosenHandler(const platform::ListViewIconsItemDescription& offer) {
    // New content starts with a count of 1, which the designer then edits in its line.
    AddContentEntry(game::ContentData(offer.Name, 1, offer.Value < 0 ? UnknownIndex : offer.Value));
}

// One button both starts and ends painting; the flag tells which click this is.
void ContainerExtensionEntry::DropAreaClickHandler() {
    if (_isEditingDropArea) {
        EndDropAreaEditing();
        return;
    }
    _isEditingDropArea = true;
    if (_dropAreaButtonText) _dropAreaButtonText->SetText(ApplyDropAreaCaption);
    ISlotActionHandlerExtension::InterceptSlotAction(this);
    UpdateFieldInfo();
}

// Reached from the button and from OnDisable. Clearing the flag first makes ApplySlotAction ignore
// any further strokes.
void ContainerExtensionEntry::EndDropAreaEditing() {
    _isEditingDropArea = false;
    if (_dropAreaButtonText) _dropAreaButtonText->SetText(DropAreaCaption);
    if (FieldDesign* design = FieldDesign::Instance(); design && design->Info()) design->Info()->Clear();
    ISlotActionHandlerExtension::ReturnSlotAction(this);
    // ApplySlotAction has already written the area into the record, but reported nothing; this
    // single event covers the whole painting session.
    if (_data) DataChanged.Invoke(*_data);
}

void ContainerExtensionEntry::OnDisable() {
    // Painting ended by the section's rebuild keeps what was painted, as an apply would.
    if (_isEditingDropArea) EndDropAreaEditing();
}

void ContainerExtensionEntry::ApplySlotAction(bool isRemoving, platform::Vector2Int coord) {
    if (!_isEditingDropArea || !_data) return;
    std::vector<platform::Vector2Int>& area = _data->Area;
    auto found = std::find(area.begin(), area.end(), coord);
    // A slot is added at most once, however often a drag crosses it. Painting a coordinate that
    // has no slot settings acts like removing, so an area cell whose slot is gone can be cleared
    // by either stroke.
    if (!isRemoving && FieldDesign::GetSlotSettings(coord)) {
        if (found == area.end()) area.push_back(coord);
    } else if (found != area.end()) {
        area.erase(found);
    }
    UpdateFieldInfo();
}

void ContainerExtensionEntry::ApplySlotBorderAction(platform::Vector2Int, Side, bool) {
    // Borders cannot be edited while the drop area is painted.
}

void ContainerExtensionEntry::UpdateFieldInfo() {
    FieldDesign* design = FieldDesign::Instance();
    FieldInfo* info = design ? design->Info() : nullptr;
    if (!info) return;
    // Redrawn as a whole after each stroke, so erased cells lose their highlight too.
    info->Clear();
    if (_data)
        for (platform::Vector2Int coord : _data->Area) info->HighLightSlot(coord);
}

void ContainerExtensionEntry::ExportSettingsButtonClickHandler() {
    if (_data) ExportSettings.Invoke(*_data);
}

bool ContainerExtensionEntry::IsExcluded(const std::string& contentName) const {
    return _excludedContent.contains(contentName);
}

void ContainerExtensionEntry::OnRemap(platform::ObjectRemap& remap) {
    // The copy constructor takes over the handles as they are, so a new handle member needs a line
    // both there and here.
    EnumeratedEntry::OnRemap(remap);
    remap.Remap(_addContentButton);
    remap.Remap(_contentsLayout);
    remap.Remap(_dropAreaButton);
    remap.Remap(_dropAreaButtonText);
    remap.Remap(_exportSettingsButton);
    remap.Remap(_contentEntryPrefab);
}

// ---- MultiColorPickerExtensionEntry ----

bool MultiColorPickerExtensionEntry::IsExcluded(const std::string& contentName) const {
    // Replaces the base check altogether, so the set of excluded names has no effect here.
    return contentName != "SimpleChip";
}

}  // namespace game::editor

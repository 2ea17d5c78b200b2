/*
 * Builds settings entries for the palette's active mechanic or, failing that, for the field's
 * instance of the selected extension, and writes their edits back into the level. Mechanic, level
 * and mode events, and enabling, lead to UpdateExtensionSettings, which clears the section, asks
 * BuildForActiveMechanic first and then picks a builder by the extension's type. Box and
 * accumulator entries edit a record parsed from stored text, which the handler from StoreBoxData
 * serializes back. _extensionData collects the objects made, so that ClearSection can destroy
 * them. OnEnable does nothing until Start has run.
 */
#include "tools/editor/MechanicSettingsSection.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <set>
#include <utility>

#include "board/contents/ASlotContent.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/obstacles/BoxBlock.h"
#include "features/obstacles/BoxData.h"
#include "features/obstacles/ExplosionAccumulator.h"
#include "features/obstacles/JarOfJam.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/MovingField.h"
#include "match3/goals/EscapeChip.h"
#include "merge_ui/Dialogue.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "tools/editor/AntiGravitationSettingsEntry.h"
#include "tools/editor/ChipCollectorEntry.h"
#include "tools/editor/ContainerExtensionEntry.h"
#include "tools/editor/DialogueSettingsEntry.h"
#include "tools/editor/EscapeBlockSettingsEntry.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/MechanicsPanel.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"
#include "tools/editor/UIController.h"

namespace game::editor {

namespace {

// Names under which StoredAt looks contents up in a slot's settings; they have to equal the names
// used there.
constexpr std::string_view BoxBlockName = "BoxBlock";
constexpr std::string_view AccumulatorName = "ExplosionAccumulator";
constexpr std::string_view JarName = "JarOfJam";

// The record a "boxdata" text holds; a new empty one when the text is missing, empty or does
// not read, so that looking at a box never rewrites it.
std::shared_ptr<BoxData> ReadBoxData(const platform::Ref<SlotContent>& content, std::string_view key) {
    auto record = std::make_shared<BoxData>();
    if (!content || !content->HasParameter(key)) return record;
    const std::string text = content->Item(key)->Text;
    try {
        std::vector<std::string> wrongKinds;
        // The result is taken only as a whole: one entry in wrongKinds is enough to show the box
        // as empty. A null result also leaves the empty record, but without a warning.
        auto read = platform::JsonUtility::FromJson<BoxData>(text, wrongKinds);
        // A record read only in part would lose the rest at its next write-back.
        if (read && wrongKinds.empty())
            *record = std::move(*read);
        else if (read)
            platform::Debug::LogWarning("The settings section shows a boxdata with fields of the wrong kind as empty.");
    } catch (const platform::Exception& e) {
        platform::Debug::LogWarning("The settings section shows an unreadable boxdata as empty: " + e.Message());
        *record = BoxData{};
    }
    return record;
}

// The content of that name in the settings of the slot at `at`; none without either.
platform::Ref<SlotContent> StoredAt(std::optional<platform::Vector2Int> at, std::string_view name,
                                    platform::Ref<SlotSettings>& settings) {
    // The out parameter is assigned on every call and can be set even when the result is null. A
    // non-null result does guarantee non-null settings, which callers rely on when they read
    // Position.
    settings = at ? FieldDesign::GetSlotSettings(*at) : nullptr;
    return settings ? settings->GetContentByName(name) : nullptr;
}

// Stores a container entry's changed record in the content's parameter and redraws the slot. The
// handler keeps the record the entry edits alive as long as the entry.
auto StoreBoxData(std::shared_ptr<BoxData> record, platform::Ref<SlotContent> stored, std::string_view key,
                  platform::Vector2Int coord) {
    // `key` is held as a view, so its text has to outlive the entry. The record is written back
    // whole, and before UpdateSlot, so that the new text is in place when the slot is redrawn.
    return [record = std::move(record), stored = std::move(stored), key, coord](BoxData& changed) {
        stored->Item(key)->Text = platform::JsonUtility::ToJson(changed);
        if (FieldDesign* design = FieldDesign::Instance()) design->UpdateSlot(coord);
    };
}

// A missing editor or session gives an empty handle, so callers test the result before using it.
platform::Handle<FieldAssistant> LiveField(const platform::Handle<LevelEditor>& editor) {
    platform::Handle<SessionAssistant> session = editor ? editor->SessionAssistant() : platform::Handle<SessionAssistant>{};
    return session ? session->FieldAssistant() : platform::Handle<FieldAssistant>{};
}

}  // namespace

MechanicSettingsSection::MechanicSettingsSection() = default;
// Copies the references but none of the run-time state: the entries on show, the lock, the
// subscription, the started flag and the remembered editor begin afresh in the copy.
MechanicSettingsSection::MechanicSettingsSection(const MechanicSettingsSection& o)
    : Behaviour(o), _mechanicName(o._mechanicName), _settingsSection(o._settingsSection),
      _dialogueEntry(o._dialogueEntry), _escapeBlockEntry(o._escapeBlockEntry),
      _multiColorPickerExtensionEntry(o._multiColorPickerExtensionEntry),
      _containerExtensionEntryPrefab(o._containerExtensionEntryPrefab),
      _gravityExtensionEntryPrefab(o._gravityExtensionEntryPrefab),
      _chipCollectorEntryPrefab(o._chipCollectorEntryPrefab), _movingFieldEntryPrefab(o._movingFieldEntryPrefab) {}
MechanicSettingsSection::~MechanicSettingsSection() = default;

// Covers the same nine fields as the copy constructor; a new reference field has to be added in
// both places.
void MechanicSettingsSection::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_mechanicName);
    remap.Remap(_settingsSection);
    remap.Remap(_dialogueEntry);
    remap.Remap(_escapeBlockEntry);
    remap.Remap(_multiColorPickerExtensionEntry);
    remap.Remap(_containerExtensionEntryPrefab);
    remap.Remap(_gravityExtensionEntryPrefab);
    remap.Remap(_chipCollectorEntryPrefab);
    remap.Remap(_movingFieldEntryPrefab);
}

void MechanicSettingsSection::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    MechanicsPanel::ActiveMechanicChanged() += platform::Bind(this, &MechanicSettingsSection::MechanicChangedHandler);
    // The instance is remembered so that OnDestroy unsubscribes from the very editor subscribed to
    // here, whatever LevelEditor::Instance() returns by then.
    _editor = LevelEditor::Instance();
    if (_editor) {
        _editor->LevelChanged += platform::Bind(this, &MechanicSettingsSection::LevelChangedHandler);
        _editor->EditorModeChanged += platform::Bind(this, &MechanicSettingsSection::EditorModeChangedHandler);
    }
}

void MechanicSettingsSection::Start() {
    // Has to be set before the OnEnable call below, which would otherwise return at its first
    // check and leave the section unbuilt.
    _started = true;
    Subscribe();
    OnEnable();
}

void MechanicSettingsSection::OnEnable() {
    // The first enabling comes before the editor is there; Start rebuilds then.
    if (!_started) return;
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    platform::Handle<SessionAssistant> session = editor ? editor->SessionAssistant() : platform::Handle<SessionAssistant>{};
    // During test play the entries of design mode stay as they were. A match-3 test play runs
    // without a board session, so the editor's mode is asked as well.
    if ((session && session->CurrentSession()) || (editor && !editor->IsDesignMode())) return;
    UpdateExtensionSettings();
}

// Takes off what Subscribe attached. Clearing the editor and the flag afterwards lets a later
// Subscribe start over.
void MechanicSettingsSection::OnDestroy() {
    if (!_subscribed) return;
    MechanicsPanel::ActiveMechanicChanged() -= platform::Bind(this, &MechanicSettingsSection::MechanicChangedHandler);
    if (_editor) {
        _editor->LevelChanged -= platform::Bind(this, &MechanicSettingsSection::LevelChangedHandler);
        _editor->EditorModeChanged -= platform::Bind(this, &MechanicSettingsSection::EditorModeChangedHandler);
    }
    _editor = {};
    _subscribed = false;
}

void MechanicSettingsSection::MechanicChangedHandler(platform::Handle<MechanicEntry> currentMechanic) {
    // Without an entry or its content the title is blanked, not left at the previous name. It
    // follows the mechanic even while the section is locked, because the lock is tested only in
    // UpdateExtensionSettings.
    if (_mechanicName)
        _mechanicName->SetText(currentMechanic && currentMechanic->Content() ? currentMechanic->Content()->name()
                                                                             : std::string());
    UpdateExtensionSettings();
}

void MechanicSettingsSection::LevelChangedHandler(platform::Ref<LevelDesign>) { UpdateExtensionSettings(); }

void MechanicSettingsSection::EditorModeChangedHandler(bool isDesignMode) {
    // Leaving design mode keeps the entries as they are; coming back rebuilds them.
    if (isDesignMode) UpdateExtensionSettings();
}

void MechanicSettingsSection::ClearSection() {
    for (const auto& object : _extensionData)
        if (object) {
            // Disabled at once, so an entry that borrowed the field gives it back before the next
            // one borrows it.
            object->SetActive(false);
            platform::Object::Destroy(object);
        }
    _extensionData.clear();
}

// Clones a prefab under the settings section, or under this object when no section is set. An
// empty prefab gives an empty handle, which callers have to test. The caller also has to add the
// clone's game object to _extensionData, or ClearSection will not destroy it.
template <class T>
platform::Handle<T> MechanicSettingsSection::Make(const platform::Handle<T>& prefab) {
    if (!prefab) return {};
    platform::Transform* parent = _settingsSection ? _settingsSection->transform() : transform();
    platform::Handle<T> entry = platform::Object::Instantiate(prefab, parent);
    // Switched on explicitly, so the entry shows whatever active state the prefab is kept in.
    entry->gameObject()->SetActive(true);
    return entry;
}

void MechanicSettingsSection::UpdateExtensionSettings() {
    // The lock wins over every trigger: while it is set, neither the entries nor the drawn path
    // are touched.
    if (_isLocked) return;
    // Reset ahead of the checks below, so a path set by an earlier entry does not linger when the
    // rebuild stops early.
    MovingPlatformSettingsEntry::set_DrawPathData(nullptr);
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    // These checks come before ClearSection, so without a level or while hidden the old entries
    // stay. A section changed while hidden catches up in OnEnable.
    if (!editor || !editor->CurrentLevel() || !gameObject()->activeInHierarchy()) return;
    ClearSection();
    // True means the active mechanic claims the section, even if it made no entries, and the
    // selected extension is then not looked at.
    if (BuildForActiveMechanic()) return;

    platform::Handle<ALevelExtension> selected = MechanicsPanel::SelectedExtension();
    if (!selected) return;
    platform::Handle<FieldAssistant> field = LiveField(editor);
    // The palette's extension serves only to name the one wanted; the entries have to work on the
    // field's own instance. The loop does not stop at a match, so the last extension of that name
    // is taken.
    platform::Handle<ALevelExtension> live;
    if (field)
        for (const auto& extension : field->Extensions)
            if (extension && extension->name() == selected->name()) live = extension;

    // Tested on the selected extension and not on the live one, because a dialogue may still be
    // absent from the level and is then added here. The entry is made first, so without a prefab
    // nothing is added to the level. If there is no live extension even after that, Init receives
    // null.
    if (dynamic_cast<Dialogue*>(selected.Get())) {
        auto entry = Make(_dialogueEntry);
        if (!entry) return;
        if (!live)
            if (FieldDesign* design = FieldDesign::Instance()) live = design->AddExtension(selected);
        entry->Init(live ? live->Data() : nullptr);
        _extensionData.push_back(platform::Handle<platform::GameObject>(entry->gameObject()));
        return;
    }
    if (!live) return;
    // The run-time type of the live extension picks the builder; any other type leaves the section
    // empty.
    if (auto* boxes = dynamic_cast<BoxBlockExtension*>(live.Get())) {
        BuildBoxes(platform::Handle<BoxBlockExtension>(boxes));
    } else if (auto* gravity = dynamic_cast<AntiGravitation*>(live.Get())) {
        auto entry = Make(_gravityExtensionEntryPrefab);
        if (!entry) return;
        entry->Initialize(platform::Handle<AntiGravitation>(gravity));
        _extensionData.push_back(platform::Handle<platform::GameObject>(entry->gameObject()));
    } else if (auto* jars = dynamic_cast<JarOfJamExtension*>(live.Get())) {
        // Runs before BuildJars, which reads the static JarOfJamExtension::Jars() and not this
        // instance.
        jars->UpdateContents();
        BuildJars();
    } else if (auto* moving = dynamic_cast<MovingFieldExtension*>(live.Get())) {
        BuildPlatforms(moving);
    }
}

// The result says whether the active mechanic owns the section, not whether an entry was made:
// accumulators without a live field still give true. That keeps UpdateExtensionSettings from going
// on to the selected extension.
bool MechanicSettingsSection::BuildForActiveMechanic() {
    platform::Handle<MechanicEntry> active = MechanicsPanel::ActiveMechanic();
    ALiveContent* content = active ? active->Content().Get() : nullptr;
    // A null content fails this cast and the accumulator cast below, so having no active mechanic
    // ends in false.
    if (dynamic_cast<EscapeChip*>(content)) {
        if (auto entry = Make(_escapeBlockEntry)) {
            entry->Init(platform::Handle<MechanicSettingsSection>(this));
                _extensionData.push_back(platform::Handle<platform::GameObject>(entry->gameObject()));
        }
        return true;
    }
    if (!dynamic_cast<ExplosionAccumulator*>(content)) return false;
    platform::Handle<FieldAssistant> field = LiveField(LevelEditor::Instance());
    platform::Ref<SlotManager> slots = field ? field->SlotManager() : nullptr;
    if (!slots) return true;
    int32_t number = 0;
    for (Slot* slot : slots->GetAllActive()) {
        if (!slot || !dynamic_cast<ExplosionAccumulator*>(slot->Block())) continue;
        // Counted before the stored content is looked up, so a skipped accumulator still uses up
        // its number. With three accumulators and nothing stored for the second, the entries read
        // 1 and 3.
        ++number;
        const platform::Vector2Int coord = slot->Coord();
        platform::Ref<SlotSettings> settings;
        platform::Ref<SlotContent> stored = StoredAt(coord, AccumulatorName, settings);
        if (!stored) continue;
        auto entry = Make(_multiColorPickerExtensionEntry);
        if (!entry) return true;
        std::shared_ptr<BoxData> record = ReadBoxData(stored, ExplosionAccumulator::BoxDataKey);
        entry->DataChanged += StoreBoxData(record, stored, ExplosionAccumulator::BoxDataKey, coord);
        // The entry gets a raw pointer; the handler attached above owns the record and keeps it
        // alive after this turn of the loop. Attaching first also means a change raised during
        // Initialize would be stored.
        entry->Initialize(record.get());
        entry->SetNumber(number);
        _extensionData.push_back(platform::Handle<platform::GameObject>(entry->gameObject()));
    }
    return true;
}

void MechanicSettingsSection::BuildBoxes(platform::Handle<BoxBlockExtension> boxes) {
    const auto self = platform::Handle<MechanicSettingsSection>(this);
    int32_t number = 0;
    for (const auto& box : boxes->Boxes) {
        // The number is the box's place in the list plus one, skipped boxes included: the box at
        // index 2 shows as 3 even if index 1 made no entry. ExportBoxSettingsHandler takes the
        // zero-based index instead.
        ++number;
        platform::Ref<SlotSettings> settings;
        platform::Ref<SlotContent> stored = StoredAt(box ? box->LastSlotPosition() : std::nullopt, BoxBlockName, settings);
        if (!stored) continue;
        auto entry = Make(_containerExtensionEntryPrefab);
        if (!entry) return;
        std::shared_ptr<BoxData> record = ReadBoxData(stored, BoxBlock::BoxDataKey);
        // `settings` cannot be null here, since StoredAt finds a content only through it.
        const platform::Vector2Int coord = settings->Position;
        entry->DataChanged += StoreBoxData(record, stored, BoxBlock::BoxDataKey, coord);
        // Captures handles instead of raw pointers, so the section and the extension can be tested
        // for being gone when the export is asked for or answered.
        entry->ExportSettings += [self, boxes](BoxData& source) {
            platform::Handle<UIController> host = UIController::Instance();
            if (!host || !boxes) return;
            // The picker is given the full list size, not the number of entries made, so its range
            // matches the list's indices. The record is copied into the callback, which then does
            // not depend on the entry's record still existing or being unchanged.
            host->ShowNumbersPicker(ExportQuestion, static_cast<int32_t>(boxes->Boxes.size()),
                                    [self, boxes, copy = source](const std::vector<int32_t>& positions) {
                                        if (self) self->ExportBoxSettingsHandler(boxes, copy, positions);
                                    });
        };
        entry->Initialize(record.get());
        entry->SetNumber(number);
        _extensionData.push_back(platform::Handle<platform::GameObject>(entry->gameObject()));
    }
}

void MechanicSettingsSection::ExportBoxSettingsHandler(platform::Handle<BoxBlockExtension> containerExtension,
                                                       const BoxData& data, const std::vector<int32_t>& numbersToExport) {
    if (!containerExtension) return;
    // Serialized once, so every chosen box receives the same text.
    const std::string json = platform::JsonUtility::ToJson(data);
    std::vector<platform::Vector2Int> written;
    for (int32_t position : numbersToExport) {
        // With three boxes, positions 0 to 2 pass, while -1 and 3 are skipped.
        if (position < 0 || position >= static_cast<int32_t>(containerExtension->Boxes.size())) continue;
        const auto& box = containerExtension->Boxes[static_cast<size_t>(position)];
        platform::Ref<SlotSettings> settings;
        platform::Ref<SlotContent> stored = StoredAt(box ? box->LastSlotPosition() : std::nullopt, BoxBlockName, settings);
        if (!stored) continue;
        stored->Item(BoxBlock::BoxDataKey)->Text = json;
        // Positions may repeat or lead to the same slot, so each coordinate is kept once. For {0,
        // 0, 2}, with the two boxes in different slots, the text is written three times and two
        // slots are redrawn.
        if (std::find(written.begin(), written.end(), settings->Position) == written.end())
            written.push_back(settings->Position);
    }
    FieldDesign* design = FieldDesign::Instance();
    // Redrawing waits until all texts are written and walks the collected coordinates, so it does
    // not depend on the box list staying unchanged meanwhile.
    for (platform::Vector2Int coord : written)
        if (design) design->UpdateSlot(coord);
}

void MechanicSettingsSection::BuildJars() {
    // One count runs through all colours: two jars of the first colour and one of the second get
    // 1, 2 and 3. A jar without stored content uses up its number too.
    int32_t number = 0;
    for (const auto& colour : JarOfJamExtension::Jars()) {
        for (const auto& jar : colour.second) {
            ++number;
            platform::Ref<SlotSettings> settings;
            platform::Ref<SlotContent> stored = StoredAt(jar ? jar->LastSlotPosition() : std::nullopt, JarName, settings);
            if (!stored) continue;
            auto entry = Make(_chipCollectorEntryPrefab);
            if (!entry) return;
                const platform::Vector2Int coord = settings->Position;
            // Here the entry hands back a whole content, which replaces the slot's block, where
            // box entries rewrite one parameter's text. The handler therefore holds the slot's
            // settings and not the content it started from.
            entry->DataChanged += [settings, coord](platform::Ref<SlotContent> changed) {
                settings->set_Block(changed);
                if (FieldDesign* design = FieldDesign::Instance()) design->UpdateSlot(coord);
            };
            entry->Initialize(stored);
            entry->SetNumber(number);
            _extensionData.push_back(platform::Handle<platform::GameObject>(entry->gameObject()));
        }
    }
}

void MechanicSettingsSection::BuildPlatforms(MovingFieldExtension* field) {
    if (!field->MovingFieldData) return;
    // The handlers hold this handle and not the raw pointer, so a change that arrives after the
    // extension is gone is dropped by their first test.
    const auto live = platform::Handle<MovingFieldExtension>(field);
    for (const auto& platformData : field->MovingFieldData->PlatformData) {
        auto entry = Make(_movingFieldEntryPrefab);
        if (!entry) return;
        entry->Initialize(platformData);
        // Saves and refreshes the extension as a whole, whichever platform changed, and only then
        // tells the editor. It is attached after Initialize, so a change raised during that call
        // is not saved.
        entry->DataChanged += [live](platform::Ref<MovingPlatformData>) {
            if (!live) return;
            live->SaveData();
            live->UpdateContents();
            if (platform::Handle<LevelEditor> editor = LevelEditor::Instance()) editor->OnDesignChanged();
        };
        _extensionData.push_back(platform::Handle<platform::GameObject>(entry->gameObject()));
        // Read after the push_back, on a list ClearSection emptied before the build, so the first
        // platform gets 1, the second 2 and so on.
        entry->SetNumber(static_cast<int32_t>(_extensionData.size()));
    }
}

}  // namespace game::editor

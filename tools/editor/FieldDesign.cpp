// The field design model: the slot action's dispatch, adding and removing slots, the extension
// bookkeeping, platform painting and the slot refresh.
#include "tools/editor/FieldDesign.h"

#include <algorithm>

#include "board/contents/ASlotContent.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/topology/MovingField.h"
#include "features/topology/MovingFieldData.h"
#include "features/topology/MovingWays.h"
#include "features/topology/Teleport.h"
#include "features/topology/Walls.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/loop/Routine.h"
#include "tools/editor/BorderActions.h"
#include "tools/editor/ExpandActions.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldInfo.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/MechanicsPanel.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"

namespace game::editor {

namespace {
// The design made last, or null. The constructor sets it, and the destructor clears it only if no
// newer design has taken its place.
FieldDesign*& Current() {
    static FieldDesign* instance = nullptr;
    return instance;
}

// The board rebuilds the slot first; the overlay and the editor hear of it once that is done.
platform::Routine RefreshSlot(platform::Handle<FieldAssistant> assistant, platform::Ref<SlotSettings> settings,
                              platform::Vector2Int coord) {
    co_yield assistant->UpdateSlotContents(settings);
    // The design and the editor are looked up again after the wait, since either may have gone
    // while the board was rebuilding the slot.
    if (FieldDesign* design = FieldDesign::Instance(); design && design->Info()) design->Info()->UpdateInfoFor(coord);
    if (auto editor = LevelEditor::Instance()) editor->OnFieldChanged();
}

// An empty text holds no platforms; any other text must read as moving-field data.
bool IsReadable(const std::string& text) {
    // The parsed value is thrown away; only whether parsing throws counts.
    try {
        (void)platform::JsonUtility::FromJson<MovingFieldData>(text);
        return true;
    } catch (const platform::Exception&) {
        return false;
    }
}
}  // namespace

FieldDesign::FieldDesign(platform::Handle<FieldController> controller) : _controller(controller) { Current() = this; }

FieldDesign::~FieldDesign() {
    if (Current() == this) Current() = nullptr;
}

FieldDesign* FieldDesign::Instance() { return Current(); }

// Null when there is no design, no board or no settings for the coordinate, so callers can ask
// without checking first.
platform::Ref<SlotSettings> FieldDesign::GetSlotSettings(platform::Vector2Int coord) {
    FieldDesign* design = Instance();
    if (!design || !design->_assistant) return nullptr;
    return design->_assistant->SlotSettingsMap.GetValueOrDefault(coord, nullptr);
}

void FieldDesign::UpdateSceneData(platform::Handle<FieldAssistant> assistant) {
    _assistant = assistant;
    // The overlay model survives a scene change and is only pointed at the new board. It has to
    // exist before the actions below are made, because the gravity action keeps a raw pointer to
    // it.
    if (!_fieldInfo)
        _fieldInfo = std::make_unique<FieldInfo>(_controller, assistant);
    else
        _fieldInfo->UpdateSceneData(assistant);
    // Made anew for every scene, so no action keeps state from the last board.
    _expandableExtensions.clear();
    _borderExtensions.clear();
    // The keys are matched against the palette's selected mechanic name. A mechanic whose name is
    // in neither map goes through the ordinary rules alone.
    _expandableExtensions["CryptExtension"] = std::make_unique<ExpandCryptAction>(_controller, this, assistant);
    _expandableExtensions["MovingFieldExtension"] =
        std::make_unique<ExpandMovingPlatformAction>(_controller, this, assistant);
    _expandableExtensions["Teleport"] = std::make_unique<ExpandTeleportAction>(_controller, this, assistant);
    _expandableExtensions["BeeExtension"] = std::make_unique<ExpandBeeAction>(_controller, this, assistant);
    _borderExtensions["AntiGravitation"] =
        std::make_unique<AntigravitationBorderAction>(this, assistant, _fieldInfo.get());
    _borderExtensions["Walls"] = std::make_unique<WallsBorderAction>(this, assistant);
    _borderExtensions["Curtain"] = std::make_unique<CurtainsBorderAction>(this, _controller, assistant);
    _borderExtensions["Octopus"] = std::make_unique<OctopusBorderAction>(this, _controller, assistant);
}

// Rebuilds the coordinate lookup from the level's slot list. The map refers to the level's own
// settings objects, so the two must be kept in step whenever a slot is added, replaced or removed.
// No design leaves the map empty.
void FieldDesign::UpdateSlotsData(const platform::Ref<LevelDesign>& design) {
    if (!_assistant) return;
    _assistant->SlotSettingsMap.Clear();
    if (design)
        for (const auto& settings : design->slots)
            if (settings) _assistant->SlotSettingsMap.Set(settings->Position, settings);
    UpdateInfo();
}

void FieldDesign::UpdateInfo() {
    if (_fieldInfo) _fieldInfo->UpdateSlotsInfo();
}

// Asked of the editor each time rather than stored, so a level change is followed at once. It is
// null without an editor, and callers check for that.
platform::Ref<LevelDesign> FieldDesign::Design() const {
    auto editor = LevelEditor::Instance();
    return editor ? editor->CurrentLevel() : nullptr;
}

platform::Ref<SlotManager> FieldDesign::Slots() const { return _assistant ? _assistant->SlotManager() : nullptr; }

void FieldDesign::RefreshInfo(platform::Vector2Int coord) {
    if (_fieldInfo) _fieldInfo->UpdateInfoFor(coord);
}

void FieldDesign::AnnounceChange() {
    if (auto editor = LevelEditor::Instance()) editor->OnFieldChanged();
}

// Keeps a coordinate once, however often one action touches it, so its slot is not rebuilt twice
// in the same pass.
void FieldDesign::Queue(platform::Vector2Int coord) {
    if (std::find(_slotsToUpdate.begin(), _slotsToUpdate.end(), coord) == _slotsToUpdate.end())
        _slotsToUpdate.push_back(coord);
}

// Tries the rules from the most special to the most general, and the first that takes the action
// ends it: border mechanics, growing from the drag's start slot, moving platforms, making a
// missing slot, rectangular content, then a plain add or remove. The order matters; growing a
// platform, for example, must be tried before the platform rule, which takes every action that
// reaches it while its mechanic is selected. Nothing is edited while the board is still updating.
void FieldDesign::ApplySlotAction(bool isRemoving, platform::Vector2Int coord) {
    if (!MechanicsPanel::ActiveMechanic() || !_assistant || _assistant->UpdateInProgress()) return;
    const std::string name = MechanicsPanel::GetSelectedMechanicName();
    if (auto border = _borderExtensions.find(name);
        border != _borderExtensions.end() && border->second->DisallowSlotAction(isRemoving, coord))
        return;
    if (auto expand = _expandableExtensions.find(name);
        expand != _expandableExtensions.end() && expand->second->TryApply(isRemoving, coord))
        return;
    if (TryApplyForMovingField(coord, isRemoving)) return;
    // Painting on an empty place only makes the slot. The selected mechanic is not put on it by
    // this action; that takes another one.
    if (!_assistant->SlotSettingsMap.ContainsKey(coord) && !isRemoving) {
        AddNewSlot(coord);
        return;
    }
    if (TryApplyForRectangularContent(coord, isRemoving)) return;
    // False from either means that the action ends here, with no extension bookkeeping and no slot
    // refresh.
    if (!(isRemoving ? TryRemoveMechanic(coord) : TryAddMechanic(coord))) return;

    if (platform::Handle<ALevelExtension> selected = MechanicsPanel::SelectedExtension()) {
        // The selected extension is the palette's; the live one is the board's own, found by the
        // same name. Content is registered only with the live one.
        platform::Handle<ALevelExtension> live = GetExtension(selected->name());
        if (!isRemoving) {
            if (!live) live = AddExtension(selected);
            if (live) {
                // A live extension whose record left the design with its last slot takes the
                // record back: otherwise the slot would be registered with data no save holds.
                auto design = Design();
                if (const platform::Ref<LevelExtensionInfo>& data = live->Data(); data && design) {
                    if (!design->extensions) design->extensions.emplace();
                    if (std::find(design->extensions->begin(), design->extensions->end(), data) ==
                        design->extensions->end())
                        design->extensions->push_back(data);
                }
                live->AddContent(coord);
            }
        } else if (live) {
            live->RemoveContent(coord);
            const platform::Ref<LevelExtensionInfo> data = live->Data();
            auto design = Design();
            // The record leaves the level with its last setting, so no empty record is saved. The
            // live extension stays on the board and still holds the record, which is why adding
            // may have to put it back.
            if (data && !data->HasAnySettings() && design && design->extensions)
                std::erase(*design->extensions, data);
        }
    }

    // The slot may have lost its settings during the action, and then there is nothing to refresh.
    if (_assistant->SlotSettingsMap.ContainsKey(coord)) Queue(coord);
    // The queue is taken over and emptied before the refreshes start, so anything queued from then
    // on belongs to a later pass instead of changing the list being walked.
    const std::vector<platform::Vector2Int> queued = std::move(_slotsToUpdate);
    _slotsToUpdate.clear();
    for (platform::Vector2Int at : queued) UpdateSlot(at);
}

// Only mechanics with a border action react; for the others, crossing a side means nothing and the
// slot action does the work.
void FieldDesign::ApplySlotBorderAction(platform::Vector2Int coord, Side side, bool isRemoving) {
    if (!_assistant || _assistant->UpdateInProgress()) return;
    if (auto border = _borderExtensions.find(MechanicsPanel::GetSelectedMechanicName());
        border != _borderExtensions.end())
        border->second->Apply(coord, side, isRemoving);
}

platform::Handle<ALevelExtension> FieldDesign::GetExtension(const std::string& name) const {
    if (name.empty() || !_assistant) return {};
    for (const auto& extension : _assistant->Extensions)
        if (extension && extension->name() == name) return extension;
    return {};
}

// Adds the record to the level first and then has the board build the extension from it, so both
// share one record. An empty result means nothing was added, and callers must check for it.
platform::Handle<ALevelExtension> FieldDesign::AddExtension(platform::Handle<ALevelExtension> extension) {
    auto design = Design();
    if (!extension || !design || !_assistant) return {};
    auto info = platform::MakeRef<LevelExtensionInfo>(extension->name());
    if (!design->extensions) design->extensions.emplace();
    design->extensions->push_back(info);
    ALevelExtension* live = _assistant->TryCreateAndSetupExtension(info);
    // No record stays behind for an extension the board could not make.
    if (!live) std::erase(*design->extensions, info);
    return platform::Handle<ALevelExtension>(live);
}

// Starts the refresh and returns without waiting. The overlay update and the change notice follow
// when the routine has finished rebuilding the slot.
void FieldDesign::UpdateSlot(platform::Vector2Int coord) {
    if (!_assistant) return;
    platform::Ref<SlotSettings> settings = _assistant->SlotSettingsMap.GetValueOrDefault(coord, nullptr);
    if (!settings) return;
    _assistant->StartCoroutine(RefreshSlot(_assistant, settings, coord));
}

// Searches by type, so the extension is found whatever its name is; null when the board has none.
MovingFieldExtension* FieldDesign::MovingField() const {
    if (!_assistant) return nullptr;
    for (const auto& extension : _assistant->Extensions)
        if (auto* field = dynamic_cast<MovingFieldExtension*>(extension.Get())) return field;
    return nullptr;
}

BeeExtension* FieldDesign::Bees() const {
    if (!_assistant) return nullptr;
    for (const auto& extension : _assistant->Extensions)
        if (auto* bees = dynamic_cast<BeeExtension*>(extension.Get())) return bees;
    return nullptr;
}

// Answered from the platform data, not from the slots. Adding and removing slots both refuse a
// covered coordinate.
bool FieldDesign::IsUnderPlatform(platform::Vector2Int coord) const {
    MovingFieldExtension* field = MovingField();
    return field && field->MovingFieldData && field->MovingFieldData->GetPlatformAt(coord);
}

// Makes a fresh slot at the coordinate. If the level already lists one there, its settings are
// replaced, not merged, and the extensions are cleared of that coordinate.
void FieldDesign::AddNewSlot(platform::Vector2Int coord) {
    auto design = Design();
    if (!design || !_assistant) return;
    if (IsUnderPlatform(coord)) {
        platform::Debug::LogError("can't add slot on platform!");
        return;
    }
    auto settings = platform::MakeRef<SlotSettings>(coord);
    auto old = std::find_if(design->slots.begin(), design->slots.end(),
                            [coord](const auto& slot) { return slot && slot->Position == coord; });
    if (old != design->slots.end()) {
        const auto index = old - design->slots.begin();
        // Must come before UpdateFieldIn, while the old slot can still be asked for its teleport.
        UpdateExtensionsIn(coord);
        // Same index: the saved level keeps its slots in the order they had.
        design->slots[static_cast<size_t>(index)] = settings;
    } else {
        design->slots.push_back(settings);
    }
    _assistant->UpdateFieldIn(coord, true);
    _assistant->SlotSettingsMap.Set(coord, settings);
    RefreshInfo(coord);
    AnnounceChange();
}

// Takes the slot out of the level's list, the extensions, the board and the lookup map. The
// extensions are cleared while the slot is still on the board, because a teleport is found through
// the live slot.
void FieldDesign::RemoveSlot(platform::Vector2Int coord) {
    auto design = Design();
    if (!design || !_assistant || IsUnderPlatform(coord)) return;
    platform::Ref<SlotSettings> settings = _assistant->SlotSettingsMap.GetValueOrDefault(coord, nullptr);
    std::erase_if(design->slots, [&](const auto& slot) {
        // Settings known to the map are matched by identity. Matching by position is only the
        // fallback for a slot that the map does not hold.
        return slot && (slot == settings || (!settings && slot->Position == coord));
    });
    UpdateExtensionsIn(coord);
    _assistant->UpdateFieldIn(coord, false);
    _assistant->SlotSettingsMap.Remove(coord);
    RefreshInfo(coord);
    AnnounceChange();
}

// Empties the slot's content and drops the bee ways through it, but keeps the slot itself;
// RemoveSlot takes that away. The loop ends because each call removes one entry that is known to
// be in the list.
void FieldDesign::ClearSlot(const platform::Ref<SlotSettings>& settings) {
    if (!settings) return;
    while (!settings->Content.empty()) RemoveContent(settings, settings->Content.back());
    RemoveFromExtensions(settings->Position);
}

// The content passed in may be an element of this same list, as in ClearSlot, so it must not be
// read after the erase. The result is true even when nothing was found.
bool FieldDesign::RemoveContent(const platform::Ref<SlotSettings>& settings, const platform::Ref<SlotContent>& content) {
    auto found = std::find(settings->Content.begin(), settings->Content.end(), content);
    if (found != settings->Content.end()) settings->Content.erase(found);
    return true;
}

// Clears what the extensions and a teleport store for one coordinate, for a slot about to be
// replaced or removed. Each extension then rebuilds from its changed record.
void FieldDesign::UpdateExtensionsIn(platform::Vector2Int coord) {
    auto design = Design();
    if (!design || !_assistant) return;
    auto slots = Slots();
    if (Slot* slot = slots ? slots->GetActiveSlot(coord) : nullptr) {
        if (auto* teleport = dynamic_cast<Teleport*>(slot->TryGetTeleport())) {
            // A teleport's settings may sit on another slot than the one being cleared. If the
            // teleport last stood on (2, 3) and (5, 3) is cleared, its content is removed from the
            // settings at (2, 3), and that slot is queued for a refresh.
            const platform::Vector2Int home = teleport->LastSlotPosition().value_or(coord);
            if (auto settings = _assistant->SlotSettingsMap.GetValueOrDefault(home, nullptr))
                settings->RemoveContent(teleport->name());
            if (home != coord) Queue(home);
        }
    }
    if (!design->extensions) return;
    // A copy: an extension's rebuild must not change the list being walked.
    const std::vector<platform::Ref<LevelExtensionInfo>> infos = *design->extensions;
    for (const auto& info : infos) {
        if (!info) continue;
        platform::Handle<ALevelExtension> extension = GetExtension(info->PrefabName);
        if (!extension) continue;
        if (auto* walls = dynamic_cast<Walls*>(extension.Get())) {
            // Walls lie between slots, so the entry for a side may be stored under another
            // coordinate than this slot's. Each straight side is therefore resolved to its entry
            // first.
            for (Side side : SideExtension::OnlyStraightSides) {
                const WallEntry entry = walls->GetEntry(coord, side);
                info->SetItem(entry.Coordinate, false, nullptr);
                if (WallView* view = Walls::GetWallAt(entry.Coordinate)) {
                    // The wall already on the board is emptied too, so that it agrees with the
                    // changed record.
                    view->Horizontal.Layer = 0;
                    view->Vertical.Layer = 0;
                    view->Refresh();
                }
            }
        } else {
            info->SetItem(coord, false, nullptr);
        }
        extension->UpdateContents();
    }
}

// A way through the slot is dropped whole, not shortened: clearing (1, 0) removes a way over (0,
// 0), (1, 0), (2, 0) entirely, since a gap would split it. Ways that do not touch the slot stay.
void FieldDesign::RemoveFromExtensions(platform::Vector2Int pos) {
    BeeExtension* bees = Bees();
    if (!bees || !bees->Data()) return;
    std::optional<MovingWayCollections> collections = bees->Data()->GetWayCollections();
    if (!collections) return;
    std::erase_if(collections->Ways, [pos](const MovingWay& way) {
        return std::find(way.Positions.begin(), way.Positions.end(), pos) != way.Positions.end();
    });
    // The collection was edited apart from the record, so it has to be saved back before the
    // extension rebuilds from it.
    bees->Data()->SaveWaysCollection(*collections);
    bees->UpdateContents();
}

// Handles every action while the moving field is the selected extension. From then on it returns
// true even if nothing changed or an error was logged, so the ordinary rules never run for
// platforms.
bool FieldDesign::TryApplyForMovingField(platform::Vector2Int coord, bool isRemoving) {
    platform::Handle<ALevelExtension> selected = MechanicsPanel::SelectedExtension();
    if (!dynamic_cast<MovingFieldExtension*>(selected.Get()) || !_assistant) return false;
    // While a platform's path is drawn the strokes belong to the path, not to the platforms.
    if (MovingPlatformSettingsEntry::DrawPathData()) return true;
    MovingFieldExtension* field = MovingField();
    // The extension is made when it is first needed, and the level gets its record along with it.
    if (!field) field = dynamic_cast<MovingFieldExtension*>(AddExtension(selected).Get());
    if (!field || !field->Data()) {
        platform::Debug::LogError("The board has no moving field \"" + selected->name() + "\"; no platform is painted.");
        return true;
    }
    // Painting over data the board could not read would write empty platforms over the stored
    // text; the level keeps it until it is mended by hand.
    if (auto stored = field->Data()->Item(MovingFieldExtension::DataKey, false); stored && !IsReadable(stored->Text)) {
        platform::Debug::LogError("The level's moving field data is not readable; its platforms are not edited.");
        return true;
    }
    if (!field->MovingFieldData) field->MovingFieldData = std::make_unique<MovingFieldData>();
    MovingPlatformData* platform = field->MovingFieldData->GetPlatformAt(coord);
    if (isRemoving) {
        if (!platform) {
            if (auto settings = _assistant->SlotSettingsMap.GetValueOrDefault(coord, nullptr)) {
                // Erasing where no platform stands removes the slot itself. Content and bee ways
                // go first, while the settings are still at hand; RemoveSlot then announces the
                // change, so the steps at the end are skipped.
                ClearSlot(settings);
                RemoveSlot(coord);
            }
            return true;
        }
        field->RemovePlatform(platform);
        field->SaveData();
    } else {
        // Painting over an existing platform changes nothing, but the action still counts as
        // taken.
        if (platform) return true;
        // A platform needs a slot beneath it, and the slot has to come first: AddNewSlot refuses a
        // coordinate that a platform already covers.
        if (!_assistant->SlotSettingsMap.ContainsKey(coord)) AddNewSlot(coord);
        field->AddPlatformData(coord);
    }
    AnnounceChange();
    UpdateInfo();
    return true;
}

}  // namespace game::editor

// The border actions: the gravity direction and the walls go into their extension's slot
// entries, a curtain's direction and path and an octopus's fuzes into the cover or block entry
// of their own slot, which is then rebuilt.
#include "tools/editor/BorderActions.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "board/contents/SlotContents.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/obstacles/Curtain.h"
#include "features/topology/AntiGravitation.h"
#include "features/topology/Walls.h"
#include "match3/goals/Octopus.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/FieldInfo.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/MechanicsPanel.h"

namespace game::editor {

namespace {

using platform::Vector2Int;

// Every lookup goes through the slot manager's maps, so coordinates off the grid (walls on the
// board's edge are keyed there) simply find nothing.
Slot* ActiveSlot(const platform::Handle<FieldAssistant>& assistant, Vector2Int coord) {
    platform::Ref<SlotManager> slots = assistant ? assistant->SlotManager() : nullptr;
    return slots ? slots->GetActiveSlot(coord) : nullptr;
}

platform::Ref<SlotSettings> SettingsAt(const platform::Handle<FieldAssistant>& assistant, Vector2Int coord) {
    return assistant ? assistant->SlotSettingsMap.GetValueOrDefault(coord, nullptr) : nullptr;
}

// A missing parameter, or one whose text does not read as a number, counts as 0 and is not
// created by the reading.
template <class Entry>
int32_t StoredInt(Entry& entry, std::string_view key) {
    if (!entry.HasParameter(key)) return 0;
    platform::Ref<LevelParameter> value = entry.Item(key);
    if (!value->IsReadable()) {
        platform::Debug::LogError("The editor reads \"" + std::string(key) + "\" = \"" + value->Text +
                                  "\" as 0: it is not a number.");
        return 0;
    }
    return value->Int();
}

// The live extension named like the palette's selection, when it is of the class the action
// paints; otherwise one made from `source`.
template <class T>
T* SelectedOrMade(FieldDesign& design, platform::Handle<ALevelExtension> source, bool& made) {
    made = false;
    platform::Handle<ALevelExtension> selected = MechanicsPanel::SelectedExtension();
    if (T* live = dynamic_cast<T*>(design.GetExtension(selected ? selected->name() : std::string()).Get()))
        return live;
    made = true;
    return dynamic_cast<T*>(design.AddExtension(source).Get());
}

void AnnounceFieldChange() {
    if (auto editor = LevelEditor::Instance()) editor->OnFieldChanged();
}

}  // namespace

// ---- Gravity ----

AntigravitationBorderAction::AntigravitationBorderAction(FieldDesign* design, platform::Handle<FieldAssistant> assistant,
                                                         FieldInfo* fieldInfo)
    : AbstractBorderAction(design, assistant), _fieldInfo(fieldInfo) {}

void AntigravitationBorderAction::Apply(Vector2Int coord, Side side, bool isRemoving) {
    if (!_design) return;
    const auto& catalogue = LevelEditor::LevelExtensionInfo();
    const auto source = catalogue.find("AntiGravitation");
    bool made = false;
    AntiGravitation* gravity = SelectedOrMade<AntiGravitation>(
        *_design, source != catalogue.end() ? source->second : platform::Handle<ALevelExtension>{}, made);
    if (made && gravity) AnnounceFieldChange();
    if (!gravity || !gravity->Data()) return;
    Slot* slot = ActiveSlot(_assistant, coord);
    if (!slot) return;
    platform::Ref<SlotExtension> entry = gravity->Data()->Item(slot->Coord(), true);
    const Side target = isRemoving ? Side::Bottom : side;
    bool changed = false;
    for (Side straight : SideExtension::OnlyStraightSides) {
        platform::Ref<LevelParameter> value = entry->Item(platform::ToString(straight));
        const std::string before = value->Text;
        value->set_Bool(straight == target);
        changed = changed || value->Text != before;
    }
    if (!changed) return;
    gravity->UpdateSlotGravity(slot, entry.get());
    if (_fieldInfo) _fieldInfo->UpdateInfoFor(coord);
    if (auto editor = LevelEditor::Instance()) editor->OnDesignChanged();
}

// ---- Walls ----

WallsBorderAction::WallsBorderAction(FieldDesign* design, platform::Handle<FieldAssistant> assistant)
    : AbstractBorderAction(design, assistant) {}

void WallsBorderAction::Apply(Vector2Int coord, Side side, bool isRemoving) {
    if (!_design || !SideExtension::IsStraight(side)) return;
    bool made = false;
    Walls* walls = SelectedOrMade<Walls>(*_design, MechanicsPanel::SelectedExtension(), made);
    if (!walls || !walls->Data()) return;
    // A wall on the board's edge is keyed off the grid, at (12, y) or (x, -1): stored there,
    // since play reads it there, though no slot stands at the key.
    const WallEntry key = walls->GetEntry(coord, side);
    const Vector2Int at = Walls::WallCoord(coord, side);
    LevelExtensionInfo& data = *walls->Data();
    platform::Ref<SlotExtension> entry = data.Item(key.Coordinate, true);
    const std::string_view name = key.IsVertical ? Walls::VerticalKey : Walls::HorizontalKey;
    const int32_t layers = StoredInt(*entry, name);
    if (isRemoving) {
        if (layers > 0) entry->Item(name)->set_Int(layers - 1);
    } else if (layers < walls->LayersCount()) {
        entry->Item(name)->set_Int(layers + 1);
    }
    const int32_t vertical = StoredInt(*entry, Walls::VerticalKey);
    const int32_t horizontal = StoredInt(*entry, Walls::HorizontalKey);
    if (vertical < 1 && horizontal < 1) data.SetItem(key.Coordinate, false, nullptr);
    walls->UpdateViews();
    AnnounceFieldChange();
    // The views skip walls without layers: a wall lowered to none is cleared here.
    if (WallView* view = Walls::GetWallAt(at)) {
        view->Horizontal.Layer = horizontal;
        view->Vertical.Layer = vertical;
        view->Refresh();
    }
}

// ---- Curtains ----

CurtainsBorderAction::CurtainsBorderAction(FieldDesign* design, platform::Handle<FieldController> controller,
                                           platform::Handle<FieldAssistant> assistant)
    : AbstractBorderAction(design, assistant), _controller(controller) {}

std::optional<std::vector<Vector2Int>> CurtainsBorderAction::ReadPath(const std::string& text) {
    if (text.empty()) return std::vector<Vector2Int>{};
    try {
        std::vector<std::string> wrongKinds;
        std::optional<PositionsData> data = platform::JsonUtility::FromJson<PositionsData>(text, wrongKinds);
        if (!data || !wrongKinds.empty()) return std::nullopt;
        return std::move(data->Positions);
    } catch (const platform::Exception&) {
        return std::nullopt;
    }
}

namespace {

// The path in the entry's "coords". A text that does not read stands for an empty path, and is
// kept until a stroke writes a new path over it.
std::vector<Vector2Int> StoredPath(SlotContent& entry, Vector2Int own) {
    if (!entry.HasParameter(Curtain::PositionsParam)) return {};
    const std::string& text = entry.Item(Curtain::PositionsParam)->Text;
    if (auto path = CurtainsBorderAction::ReadPath(text)) return std::move(*path);
    platform::Debug::LogError("The curtain at " + platform::ToString(own) +
                              " has coords that do not read; the editor takes its path as empty: " + text);
    return {};
}

void StorePath(SlotContent& entry, std::vector<Vector2Int> path) {
    PositionsData data;
    data.Positions = std::move(path);
    entry.Item(Curtain::PositionsParam)->Text = platform::JsonUtility::ToJson(data);
}

Curtain* CurtainOf(Slot* slot) { return slot ? dynamic_cast<Curtain*>(slot->Cover.Get()) : nullptr; }

}  // namespace

bool CurtainsBorderAction::DisallowSlotAction(bool isRemoving, Vector2Int coord) {
    Slot* slot = ActiveSlot(_assistant, coord);
    if (!slot) return true;
    // During a drag the curtain mechanic paints no slots: only the press itself may.
    platform::Handle<Slot> start = _controller ? _controller->StartDragSlot() : platform::Handle<Slot>{};
    if (!start || start->Coord() != coord) return true;
    const bool onCurtain = CurtainOf(slot) != nullptr;
    if (onCurtain && isRemoving) Remove(slot);
    return onCurtain;
}

void CurtainsBorderAction::Remove(Slot* slot) {
    Curtain* curtain = CurtainOf(slot);
    if (!curtain || !_design) return;
    const Vector2Int own = curtain->LastSlotPosition().value_or(slot->Coord());
    platform::Ref<SlotSettings> settings = SettingsAt(_assistant, own);
    platform::Ref<SlotContent> entry = settings ? settings->Cover() : nullptr;
    if (!entry) return;
    if (slot->Coord() == own) {
        settings->set_Cover(nullptr);
    } else {
        std::vector<Vector2Int> path = StoredPath(*entry, own);
        const auto cut = std::find(path.begin(), path.end(), slot->Coord());
        // An unreadable path is left as it is: nothing in it could be cut.
        if (cut == path.end()) return;
        path.erase(cut, path.end());
        StorePath(*entry, std::move(path));
    }
    _design->UpdateSlot(own);
}

void CurtainsBorderAction::Apply(Vector2Int coord, Side side, bool isRemoving) {
    // The board lays tape only along straight steps; a diagonal crossing would store a path it
    // refuses.
    if (isRemoving || !_design || !SideExtension::IsStraight(side)) return;
    Curtain* curtain = CurtainOf(ActiveSlot(_assistant, coord));
    if (!curtain) return;
    const Vector2Int own = curtain->LastSlotPosition().value_or(coord);
    platform::Ref<SlotSettings> settings = SettingsAt(_assistant, own);
    platform::Ref<SlotContent> entry = settings ? settings->Cover() : nullptr;
    if (!entry) return;
    const auto direction = static_cast<Side>(StoredInt(*entry, Curtain::DirectionParam));
    if (coord == own && side != direction) {
        // The curtain starts again in the new direction.
        entry->Item(Curtain::DirectionParam)->set_Int(static_cast<int32_t>(side));
        entry->Item(Curtain::PositionsParam)->Text.clear();
    } else {
        std::vector<Vector2Int> path = StoredPath(*entry, own);
        Slot* next = ActiveSlot(_assistant, coord + SideExtension::ToVector2Int(side));
        if (!next || next->Cover) return;
        if (auto at = std::find(path.begin(), path.end(), coord); at != path.end()) path.erase(at + 1, path.end());
        path.push_back(next->Coord());
        StorePath(*entry, std::move(path));
        // A curtain of an older level may have no direction, which the board reads as leaving
        // downwards, so the direction the editor showed is written down with the first step.
        if (!entry->HasParameter(Curtain::DirectionParam))
            entry->Item(Curtain::DirectionParam)->set_Int(static_cast<int32_t>(direction));
    }
    _design->UpdateSlot(own);
}

// ---- Octopus ----

OctopusBorderAction::OctopusBorderAction(FieldDesign* design, platform::Handle<FieldController> controller,
                                         platform::Handle<FieldAssistant> assistant)
    : AbstractBorderAction(design, assistant), _controller(controller) {}

namespace {
Octopus* OctopusOf(Slot* slot) { return slot ? dynamic_cast<Octopus*>(slot->Block()) : nullptr; }
}  // namespace

bool OctopusBorderAction::DisallowSlotAction(bool, Vector2Int) {
    platform::Handle<Slot> start = _controller ? _controller->StartDragSlot() : platform::Handle<Slot>{};
    return start && OctopusOf(ActiveSlot(_assistant, start->Coord()));
}

void OctopusBorderAction::Apply(Vector2Int coord, Side side, bool isRemoving) {
    Slot* slot = ActiveSlot(_assistant, coord);
    Octopus* octopus = OctopusOf(slot);
    if (!octopus || !_design) return;
    const Vector2Int own = octopus->LastSlotPosition().value_or(coord);
    platform::Ref<SlotSettings> settings = SettingsAt(_assistant, own);
    platform::Ref<SlotContent> entry = settings ? settings->Block() : nullptr;
    if (!entry) return;
    const std::string fuze = octopus->GetFuzeName(slot, side, false);
    if (isRemoving) {
        // Across an inner side, or with its last fuze, the whole octopus goes.
        if (fuze.empty() || octopus->GetFuzesCount() == 1)
            settings->set_Block(nullptr);
        else
            entry->Item(fuze)->set_Bool(false);
    } else {
        if (fuze.empty()) return;
        entry->Item(fuze)->set_Bool(true);
    }
    _design->UpdateSlot(own);
}

}  // namespace game::editor

// The expand actions: each drawing step edits the design's record of the mechanic, rebuilds what
// it touched on the board and moves the drag's start slot on, so that one drag draws a whole way,
// rectangle or path slot by slot.
#include "tools/editor/ExpandActions.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "board/contents/ASlotContent.h"
#include "board/contents/SlotContents.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/obstacles/Crypt.h"
#include "features/topology/MovingField.h"
#include "features/topology/MovingFieldData.h"
#include "features/topology/MovingWays.h"
#include "features/topology/Teleport.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/FieldInfo.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/MechanicsPanel.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"

namespace game::editor {

namespace {

constexpr std::string_view BeeExtensionName = "BeeExtension";
constexpr std::string_view TeleportName = "Teleport";

using platform::Vector2Int;

// Straight-line distance: 0 for the same slot, 1 for a straight neighbour and about 1.41 for a
// diagonal one. Callers that refuse anything above 1 therefore accept straight steps only.
float Distance(Vector2Int a, Vector2Int b) {
    const float dx = static_cast<float>(a.x - b.x), dy = static_cast<float>(a.y - b.y);
    return std::sqrt(dx * dx + dy * dy);
}

// Gives the place of the first match, or -1 when the coordinate is not in the list.
template <class List>
std::ptrdiff_t IndexOf(const List& list, Vector2Int coord) {
    auto found = std::find(list.begin(), list.end(), coord);
    return found == list.end() ? -1 : found - list.begin();
}

bool Contains(const std::vector<Vector2Int>& list, Vector2Int coord) {
    return IndexOf(list, coord) >= 0;
}

const Vector2Int StraightSteps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};

// A stored text the board could not read: an edit would write an empty record over it, so the
// level keeps the text until it is mended by hand.
template <class Record>
bool IsUnreadable(const platform::Ref<LevelParameter>& stored) {
    // A missing or empty text holds nothing that an edit could destroy, so it counts as readable.
    if (!stored || stored->Text.empty()) return false;
    try {
        (void)platform::JsonUtility::FromJson<Record>(stored->Text);
        return false;
    } catch (const platform::Exception&) {
        return true;
    }
}

// With `activeOnly` false, inactive slots are returned too, which platform paths and platform
// growth rely on.
Slot* SlotAt(const platform::Handle<FieldAssistant>& assistant, Vector2Int coord, bool activeOnly) {
    platform::Ref<SlotManager> manager = assistant ? assistant->SlotManager() : nullptr;
    if (!manager) return nullptr;
    return activeOnly ? manager->GetActiveSlot(coord) : manager->GetSlot(coord);
}

MovingFieldExtension* MovingFieldOf(const platform::Handle<FieldAssistant>& assistant) {
    if (!assistant) return nullptr;
    for (const auto& extension : assistant->Extensions)
        if (auto* field = dynamic_cast<MovingFieldExtension*>(extension.Get())) return field;
    return nullptr;
}

// The moving field whose data may be edited, with its data made when it had none; none (logged)
// over data that did not read.
MovingFieldExtension* EditableMovingField(const platform::Handle<FieldAssistant>& assistant) {
    MovingFieldExtension* field = MovingFieldOf(assistant);
    if (!field) return nullptr;
    if (field->Data() &&
        IsUnreadable<MovingFieldData>(field->Data()->Item(MovingFieldExtension::DataKey, false))) {
        platform::Debug::LogError(
            "The level's moving field data is not readable; its platforms are not edited.");
        return nullptr;
    }
    if (!field->MovingFieldData) field->MovingFieldData = std::make_unique<MovingFieldData>();
    return field;
}

void AnnounceDesignChange() {
    if (auto editor = LevelEditor::Instance()) editor->OnDesignChanged();
}

std::optional<Vector2Int> StartCoord(const platform::Handle<FieldController>& controller) {
    platform::Handle<Slot> start = controller ? controller->StartDragSlot() : platform::Handle<Slot>();
    if (!start) return std::nullopt;
    return start->Coord();
}

}  // namespace

// ---- Bee ways ----

bool ExpandBeeAction::IsCompatible() {
    return dynamic_cast<BeeExtension*>(MechanicsPanel::SelectedExtension().Get());
}

// Several ways may pass through one slot. The way edited last is preferred so that a drag stays on
// it, and it is matched by Index because every step parses the ways anew and old pointers would
// dangle. Without a match the first way in the list is taken.
MovingWay* ExpandBeeAction::GetWayToConfigure(const std::vector<MovingWay*>& ways) const {
    if (ways.empty()) return nullptr;
    if (_lastModified)
        for (MovingWay* way : ways)
            if (way->Index == _lastModified->Index) return way;
    return ways.front();
}

// An Index has meaning only within one record. When the bees' record is replaced, the remembered
// way is dropped, or a way with the same Index in the new record would be taken for it.
void ExpandBeeAction::FollowRecord(const platform::Ref<LevelExtensionInfo>& record) {
    if (_lastModifiedIn.lock() != record) _lastModified.reset();
    _lastModifiedIn = record;
}

namespace {
// The ways of `collections` whose positions hold `coord`.
std::vector<MovingWay*> WaysThrough(MovingWayCollections& collections, Vector2Int coord) {
    // The pointers lead into `collections.Ways` itself, so they hold only until that vector grows
    // or loses an element.
    std::vector<MovingWay*> ways;
    for (MovingWay& way : collections.Ways)
        if (Contains(way.Positions, coord)) ways.push_back(&way);
    return ways;
}

bool IsWayTextUnreadable(LevelExtensionInfo& data) {
    if (!IsUnreadable<MovingWayCollections>(data.Item(LevelExtensionInfo::MovingWayParameter, false)))
        return false;
    platform::Debug::LogError("The level's bee ways are not readable; they are not edited.");
    return true;
}
}  // namespace

void ExpandBeeAction::ExpandAndConfigure(Vector2Int coord) {
    Slot* slot = SlotAt(_assistant, coord, true);
    const std::optional<Vector2Int> start = StartCoord(_controller);
    // A pointer that jumps over a slot or moves diagonally draws nothing. A plain press passes,
    // since its distance is 0.
    if (!slot || !start || Distance(*start, coord) > 1.0f) return;

    platform::Handle<ALevelExtension> bees = _design->GetExtension(std::string(BeeExtensionName));
    if (!bees) {
        const auto& catalogue = LevelEditor::LevelExtensionInfo();
        if (auto entry = catalogue.find(std::string(BeeExtensionName)); entry != catalogue.end())
            bees = _design->AddExtension(entry->second);
    }
    if (!bees || !bees->Data()) {
        platform::Debug::LogError("The board has no bee extension; no bee way is drawn.");
        return;
    }
    FollowRecord(bees->Data());
    LevelExtensionInfo& data = *bees->Data();
    if (IsWayTextUnreadable(data)) return;
    MovingWayCollections collections = data.GetWayCollections().value_or(MovingWayCollections{});

    // The way is looked up by the drag's start slot, not the target: the target is what gets added
    // to it or cuts it.
    std::vector<MovingWay*> ways = WaysThrough(collections, *start);
    size_t edited = 0;
    if (ways.empty()) {
        // The new way's Index is its place in the list: with two ways stored it gets 2.
        MovingWay way(static_cast<int32_t>(collections.Ways.size()));
        way.Positions.push_back(*start);
        // A press without movement has the target equal to the start and makes a way of one
        // position.
        if (coord != *start) way.Positions.push_back(coord);
        collections.Ways.push_back(std::move(way));
        edited = collections.Ways.size() - 1;
    } else {
        MovingWay& way = *GetWayToConfigure(ways);
        // The place is kept rather than the pointer, so that both branches give the shared code
        // below the same kind of result, valid even after a push_back has moved the vector.
        edited = static_cast<size_t>(&way - collections.Ways.data());
        std::vector<Vector2Int>& positions = way.Positions;
        if (const std::ptrdiff_t at = IndexOf(positions, coord); at >= 0) {
            // Set before TryRemove, which picks its way through GetWayToConfigure and would
            // otherwise be free to take another way crossing this slot.
            _lastModified = way;
            if (at == 0) {
                // A press on the way's first slot takes the way away.
                TryRemove(coord);
                // TryRemove has parsed and saved its own copy of the ways. Going on to save
                // `collections` here would bring the removed way back.
                return;
            }
            // Going back onto the way shortens it to that slot: with A B C D and target C, C and D
            // are erased and C is put back, giving A B C.
            positions.erase(positions.begin() + at, positions.end());
            positions.push_back(coord);
        } else {
            // Never -1 here, because the way was chosen for containing the start slot.
            const std::ptrdiff_t d = IndexOf(positions, *start);
            const bool isLast = d == static_cast<std::ptrdiff_t>(positions.size()) - 1;
            // Stepping beside a later part of the way would make it touch itself: that part goes.
            const bool touchesLater =
                std::any_of(std::begin(StraightSteps), std::end(StraightSteps), [&](Vector2Int step) {
                    const std::ptrdiff_t near = IndexOf(positions, coord + step);
                    return near >= d;
                });
            // Branching off the middle drops the old tail: with A B C D, start B (d = 1) and new
            // slot E, C and D go and the way becomes A B E.
            if (!isLast && touchesLater) positions.erase(positions.begin() + d + 1, positions.end());
            positions.push_back(coord);
        }
    }

    // The slot just reached becomes the start of the next step, which is what lets the distance
    // check above pass for each slot of a longer drag.
    _controller->RestartDragging(coord);
    const MovingWay& way = collections.Ways[edited];
    // A way of one position has no separate end yet, so the first press on a free slot clears no
    // content.
    if (way.Positions.size() > 1)
        for (Vector2Int end : {way.Positions.front(), way.Positions.back()})
            if (platform::Ref<SlotSettings> settings = FieldDesign::GetSlotSettings(end)) {
                // A bee starts and ends its way on an empty slot.
                std::erase_if(settings->Content, [](const platform::Ref<SlotContent>& content) {
                    return content && (content->type == SlotContent::Type::Chip ||
                                       content->type == SlotContent::Type::Block);
                });
                _design->UpdateSlot(end);
            }
    _lastModified = way;
    // All edits so far were made on a parsed copy, so they reach the level only with this save.
    // The extension's contents are updated after it, once the record holds the new ways.
    data.SaveWaysCollection(collections);
    bees->UpdateContents();
}

// Takes away the whole way through the slot, not just the one position. Where several cross,
// GetWayToConfigure chooses, so the way edited last goes first.
void ExpandBeeAction::TryRemove(Vector2Int coord) {
    if (!SlotAt(_assistant, coord, true)) return;
    platform::Handle<ALevelExtension> bees = _design->GetExtension(std::string(BeeExtensionName));
    if (!bees || !bees->Data()) return;
    FollowRecord(bees->Data());
    if (IsWayTextUnreadable(*bees->Data())) return;
    std::optional<MovingWayCollections> collections = bees->Data()->GetWayCollections();
    if (!collections) return;
    std::vector<MovingWay*> ways = WaysThrough(*collections, coord);
    if (ways.empty()) return;
    const MovingWay* removed = GetWayToConfigure(ways);
    collections->Ways.erase(collections->Ways.begin() + (removed - collections->Ways.data()));
    // The numbering below shifts, so a remembered Index could match a different way: after way 1
    // of 0, 1, 2 is removed, the former way 2 is the new 1.
    _lastModified.reset();
    // The indices stay the places in the list, which the board numbers the bees by.
    int32_t index = 0;
    for (MovingWay& way : collections->Ways) way.Index = index++;
    bees->Data()->SaveWaysCollection(*collections);
    bees->UpdateContents();
    if (auto editor = LevelEditor::Instance()) editor->OnFieldChanged();
}

// ---- Crypts ----

namespace {
// The entry's size as the board reads it: a missing or 0 extent is one slot, which is how the
// editor stores a one-slot crypt. Reading does not add the missing keys.
Vector2Int SizeOf(SlotContent& entry) {
    // An unreadable extent also counts as one slot. Negative values pass through unchanged, since
    // their sign tells on which side of the head the crypt lies.
    const auto extent = [&entry](std::string_view key) {
        const auto parameter = entry.HasParameter(key) ? entry.Item(key) : nullptr;
        const int32_t value = parameter && parameter->IsReadable() ? parameter->Int() : 0;
        return value == 0 ? 1 : value;
    };
    return {extent("xsize"), extent("ysize")};
}
}  // namespace

// Grows the crypt under the drag's start slot by one column or row towards the target. The cover
// entry is stored in the settings of the head slot alone, so growth on the head's side has to move
// the entry as well.
void ExpandCryptAction::ExpandAndConfigure(Vector2Int coord) {
    platform::Ref<SlotSettings> target = FieldDesign::GetSlotSettings(coord);
    platform::Handle<Slot> startSlot = _controller ? _controller->StartDragSlot() : platform::Handle<Slot>();
    auto* crypt = startSlot ? dynamic_cast<CryptCover*>(startSlot->Cover.Get()) : nullptr;
    if (!target || !crypt || !crypt->LastSlotPosition()) return;
    const Vector2Int oldHead = *crypt->LastSlotPosition();
    platform::Ref<SlotSettings> cryptSettings = FieldDesign::GetSlotSettings(oldHead);
    platform::Ref<SlotContent> entry = cryptSettings ? cryptSettings->Cover() : nullptr;
    if (!entry) return;
    const std::vector<Vector2Int> cells = crypt->GetCoords();
    const Vector2Int start = startSlot->Coord();

    // A press, or a drag that stays inside the crypt, changes no size and opens the counter's
    // input instead. The callback holds its own reference to the entry, so the entry lives as long
    // as the callback does.
    if (coord == start || Contains(cells, coord)) {
        crypt->SetCounterByInput(
            [entry](int32_t value) { entry->Item(CryptCover::CountParam)->set_Int(value); });
        return;
    }

    const Vector2Int size = SizeOf(*entry);
    // The target lies on the head's side of the start slot: the head moves to keep the corner.
    const bool headMoves = (size.x >= 1 && coord.x < start.x) || (size.y >= 1 && coord.y > start.y) ||
                           (size.x < 0 && coord.x > start.x) || (size.y < 0 && coord.y < start.y);
    // The target must share an edge with a cell of the crypt. When it touches cells both sideways
    // and vertically, the sideways growth wins, and a target touching none changes nothing.
    const bool horizontal =
        Contains(cells, coord + Vector2Int{-1, 0}) || Contains(cells, coord + Vector2Int{1, 0});
    const bool vertical =
        Contains(cells, coord + Vector2Int{0, -1}) || Contains(cells, coord + Vector2Int{0, 1});
    if (!horizontal && !vertical) return;
    // The step follows the sign of the size, so that its magnitude always grows: 2 becomes 3 and
    // -2 becomes -3.
    const Vector2Int step =
        horizontal ? Vector2Int{size.x > 0 ? 1 : -1, 0} : Vector2Int{0, size.y > 0 ? 1 : -1};
    const Vector2Int newSize = size + step;
    Vector2Int newHead = oldHead;
    // For example, head (3,5) with size (2,2), start (3,5) and target (2,5) give step (1,0), so
    // the head moves to (2,5) and the size becomes (3,2). A vertical move adds step.y instead,
    // because a positive height runs from the head towards smaller y.
    if (headMoves) newHead = horizontal ? oldHead + Vector2Int{-step.x, 0} : oldHead + Vector2Int{0, step.y};

    // The whole new rectangle is checked before anything is written: every slot must be active and
    // outside all other crypts. A refused step thus leaves the crypt as it was.
    const std::vector<CryptCover*> crypts = CryptExtension::GetCrypts();
    for (Vector2Int at : Slot::GetRectangularPositions(newHead, newSize)) {
        if (!SlotAt(_assistant, at, true)) return;
        for (CryptCover* other : crypts)
            if (other != crypt && Contains(other->GetCoords(), at)) return;
    }

    if (newHead != oldHead) {
        platform::Ref<SlotSettings> headSettings = FieldDesign::GetSlotSettings(newHead);
        // The entry becomes the new head's cover: another cover there would be lost.
        if (!headSettings || headSettings->Cover()) return;
        _controller->RestartDragging(newHead);
        // The local reference keeps the entry alive between leaving the old head's content and
        // becoming the new head's cover.
        std::erase(cryptSettings->Content, entry);
        headSettings->set_Cover(entry);
    }
    entry->set_RectangularSize(newSize);
    // The old head is rebuilt in either case, as it has a new size or has lost its cover. The new
    // head needs its own rebuild only when the entry moved.
    _design->UpdateSlot(oldHead);
    if (newHead != oldHead) _design->UpdateSlot(newHead);
}

// Any cell of the crypt will do: the crypt is found by its cells, and the cover is then erased
// from its head's settings, where the entry is kept.
void ExpandCryptAction::TryRemove(Vector2Int coord) {
    for (CryptCover* crypt : CryptExtension::GetCrypts()) {
        if (!Contains(crypt->GetCoords(), coord) || !crypt->LastSlotPosition()) continue;
        const Vector2Int head = *crypt->LastSlotPosition();
        if (platform::Ref<SlotSettings> settings = FieldDesign::GetSlotSettings(head)) {
            if (platform::Ref<SlotContent> cover = settings->Cover()) std::erase(settings->Content, cover);
            _design->UpdateSlot(head);
        }
        return;
    }
}

// ---- Moving platforms ----

bool ExpandMovingPlatformAction::IsCompatible() {
    // What the drag must start on depends on the mode: a position of the path while one is being
    // drawn, otherwise a cell of a platform.
    const std::optional<Vector2Int> start = StartCoord(_controller);
    if (!start) return false;
    if (const platform::Ref<MovingPlatformData>& drawn = MovingPlatformSettingsEntry::DrawPathData())
        return Contains(drawn->Path, *start);
    MovingFieldExtension* field = MovingFieldOf(_assistant);
    return field && field->MovingFieldData && field->MovingFieldData->GetPlatformAt(*start);
}

// Tests the platform as it would stand at `position`: each cell it would cover must be an existing
// slot that is inactive or belongs to a platform. An ordinary active slot blocks the path.
bool ExpandMovingPlatformAction::TryAddToPath(Vector2Int position, MovingPlatformData& data,
                                              const MovingFieldData& fieldData) {
    for (Vector2Int cell : data.GetPositions(position)) {
        Slot* slot = SlotAt(_assistant, cell, false);
        if (!slot || (slot->IsActiveSlot && !fieldData.GetPlatformAt(cell))) return false;
    }
    const std::optional<Vector2Int> start = StartCoord(_controller);
    const std::ptrdiff_t from = start ? IndexOf(data.Path, *start) : -1;
    // The path is kept up to and including the start slot: with five positions and the start at
    // index 2, three stay and the new one becomes the fourth. A start that is not on the path
    // keeps all of it.
    const size_t kept = from >= 0 ? static_cast<size_t>(from) + 1 : data.Path.size();
    // Judged on the path as cut, and nothing is cut when the step is refused.
    if (kept == 0 || Distance(position, data.Path[kept - 1]) > 1.0f) return false;
    data.Path.resize(kept);
    data.Path.push_back(position);
    data.IsClosedPath = false;
    _controller->RestartDragging(position);
    return true;
}

void ExpandMovingPlatformAction::ExpandAndConfigure(Vector2Int coord) {
    const std::optional<Vector2Int> start = StartCoord(_controller);
    // Inactive slots are accepted, since a path may run over them and a platform may grow onto
    // them.
    if (!start || !SlotAt(_assistant, coord, false)) return;
    MovingFieldExtension* field = EditableMovingField(_assistant);
    if (!field) return;
    MovingFieldData& fieldData = *field->MovingFieldData;

    if (const platform::Ref<MovingPlatformData> drawn = MovingPlatformSettingsEntry::DrawPathData()) {
        if (coord == *start || !Contains(drawn->Path, *start)) return;
        // Returning to the head closes the loop with a flag instead of storing the head a second
        // time.
        if (coord == drawn->Head)
            drawn->IsClosedPath = true;
        else if (!TryAddToPath(coord, *drawn, fieldData))
            return;
    } else {
        MovingPlatformData* platform = fieldData.GetPlatformAt(*start);
        if (!platform) return;
        std::vector<Vector2Int> cells = platform->GetPositions(platform->Head);
        if (Contains(cells, coord)) return;
        cells.push_back(coord);
        // Checked before any slot is added, so that growth refused for overlapping another
        // platform leaves no new slots behind.
        if (fieldData.HasIntersections(cells, platform)) return;
        for (Vector2Int cell : cells)
            if (!SlotAt(_assistant, cell, true)) _design->AddNewSlot(cell);
        platform->AddPosition(coord);
    }
    // Reached only after a real change, as every refused step has returned above. The data is
    // saved before the contents are updated.
    field->SaveData();
    _design->UpdateInfo();
    AnnounceDesignChange();
    field->UpdateContents();
}

void ExpandMovingPlatformAction::TryRemove(Vector2Int coord) {
    MovingFieldExtension* field = EditableMovingField(_assistant);
    if (!field) return;
    // While a path is drawn, removal only touches that path, and no platform can be deleted.
    if (const platform::Ref<MovingPlatformData> drawn = MovingPlatformSettingsEntry::DrawPathData()) {
        if (Contains(drawn->Path, coord)) {
            drawn->IsClosedPath = false;
            // The cut is made at the drag's start slot, not at `coord`, and takes the start with
            // it: with five positions and the start at index 2, two stay.
            const std::optional<Vector2Int> start = StartCoord(_controller);
            // The head, the path's first position, always stays.
            if (const std::ptrdiff_t at = start ? IndexOf(drawn->Path, *start) : -1; at > 0)
                drawn->Path.erase(drawn->Path.begin() + at, drawn->Path.end());
        }
    } else if (MovingPlatformData* platform = field->MovingFieldData->GetPlatformAt(coord)) {
        field->RemovePlatform(platform);
    }
    field->SaveData();
    _design->UpdateInfo();
    AnnounceDesignChange();
    field->UpdateContents();
}

// ---- Teleports ----

namespace {
// The teleport's exit; none when it has none or its text does not read.
std::optional<Vector2Int> TargetOf(SlotContent& entry) {
    // Asked first so that merely looking for an exit does not add the key to the entry.
    if (!entry.HasParameter(Teleport::ExitKey)) return std::nullopt;
    const auto target = entry.Item(Teleport::ExitKey);
    if (!target->IsReadable()) return std::nullopt;
    return target->Coord();
}
}  // namespace

// Returns the settings of the entrance for either end of a teleport. A slot with its own teleport
// answers for itself, and for others the active slots are searched for a teleport whose exit is
// `coord`. Callers can thus edit the entry whichever end was touched.
platform::Ref<SlotSettings> ExpandTeleportAction::FindTeleportAt(Vector2Int coord) const {
    platform::Ref<SlotSettings> own = FieldDesign::GetSlotSettings(coord);
    if (!own) return nullptr;
    if (own->HasContent(TeleportName)) return own;
    platform::Ref<SlotManager> manager = _assistant ? _assistant->SlotManager() : nullptr;
    if (!manager) return nullptr;
    for (Slot* slot : manager->GetAllActive()) {
        if (!slot || !slot->TryGetTeleport()) continue;
        platform::Ref<SlotSettings> settings = FieldDesign::GetSlotSettings(slot->Coord());
        platform::Ref<SlotContent> entry = settings ? settings->GetContentByName(TeleportName) : nullptr;
        if (entry && TargetOf(*entry) == coord) return settings;
    }
    return nullptr;
}

bool ExpandTeleportAction::IsCompatible() {
    const std::optional<Vector2Int> start = StartCoord(_controller);
    return start && FindTeleportAt(*start);
}


void ExpandTeleportAction::ExpandAndConfigure(Vector2Int coord) {
    if (!SlotAt(_assistant, coord, true)) return;
    const std::optional<Vector2Int> start = StartCoord(_controller);
    platform::Ref<SlotSettings> entrance = start ? FindTeleportAt(*start) : nullptr;
    // Slots that belong to a teleport, this one's included, are passed over.
    if (!entrance || FindTeleportAt(coord)) return;
    platform::Ref<SlotContent> entry = entrance->GetContentByName(TeleportName);
    if (!entry) return;
    // Read before the exit is overwritten, because the slot that stops being the exit must be
    // rebuilt too.
    const std::optional<Vector2Int> old = TargetOf(*entry);
    entry->Item(Teleport::ExitKey)->set_Coord(coord);

    _design->UpdateSlot(entrance->Position);
    // The stored exit may name a slot that has no settings, and such a slot is not updated.
    if (old && FieldDesign::GetSlotSettings(*old)) _design->UpdateSlot(*old);
    _design->UpdateSlot(coord);
    // The drag goes on from the new exit, where FindTeleportAt leads back to the same entrance, so
    // the exit follows the pointer from slot to slot.
    _controller->RestartDragging(coord);
    if (FieldInfo* info = _design->Info()) info->UpdateSlotsInfo();
}

// The teleport is chosen by the drag's start slot, which may be its entrance or its exit. `coord`
// only has to be an active slot.
void ExpandTeleportAction::TryRemove(Vector2Int coord) {
    if (!SlotAt(_assistant, coord, true)) return;
    const std::optional<Vector2Int> start = StartCoord(_controller);
    platform::Ref<SlotSettings> entrance = start ? FindTeleportAt(*start) : nullptr;
    platform::Ref<SlotContent> entry = entrance ? entrance->GetContentByName(TeleportName) : nullptr;
    if (!entry) return;
    // The exit is known only from the entry, so it is read out before the entry is erased, to let
    // both ends be rebuilt.
    const std::optional<Vector2Int> old = TargetOf(*entry);
    std::erase(entrance->Content, entry);
    _design->UpdateSlot(entrance->Position);
    if (old && FieldDesign::GetSlotSettings(*old)) _design->UpdateSlot(*old);
}

}  // namespace game::editor

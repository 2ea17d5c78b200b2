/*
 * Runs a block ringed with fuzes that burn one by one until the last sets off an explosion over
 * the whole field. ApplyContentSettings builds the fuze lists from the level data; two event
 * handlers then burn fuzes, one for chips destroyed next to the block and one for blasts that
 * cover its cells. Both end in HitFuze, which calls Destroy when no fuze is left. Destroying plays
 * the launch while ExplodeAllField runs on the field assistant, and the two meet through the
 * _fieldExploding and _fieldExploded flags.
 */
#include "match3/goals/Octopus.h"

#include <algorithm>
#include <cstdlib>

#include "board/contents/AChip.h"
#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/FieldTopology.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/LevelSettings.h"
#include "match3/bombs/Airplane.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/SimpleBomb.h"
#include "match3/effects/ShakeEffect.h"
#include "match3/mixes/ChipMixes.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace game {
namespace {

// The farthest ring of the field explosion: covers the largest field from any cell.
constexpr int32_t FieldRings = 12;

// The fixed fuze layout by the block's coordinate order (top-left, bottom-left, top-right,
// bottom-right), numbered clockwise from the top of the top-right cell.
struct LayoutEntry {
    // The outer side of the cell on which the fuze sits; the sides facing the block's other cells
    // have none.
    Side side;
    int32_t number;
};
// Indexed by position in GetCoords, so the order of those coordinates must match: index 1, the
// bottom-left cell, gets fuzes 5 and 6.
const std::vector<LayoutEntry> CellLayout[4] = {
    {{Side::Left, 7}, {Side::Top, 8}},
    {{Side::Bottom, 5}, {Side::Left, 6}},
    {{Side::Top, 1}, {Side::Right, 2}},
    {{Side::Right, 3}, {Side::Bottom, 4}},
};

// A blast running along a row meets a cell at its left and right, one along a column at its top
// and bottom.
bool IsRowSide(Side side) { return side == Side::Left || side == Side::Right; }
bool IsColumnSide(Side side) { return side == Side::Top || side == Side::Bottom; }

// Which sides of a cell at `cell` face a blast from `source`.
struct BlastDirection {
    bool row = false;
    bool column = false;
};

// Works out how the blast of this source crosses the cell. If neither flag is set the caller burns
// one random fuze of the cell; with both set it burns every fuze there.
BlastDirection DirectionOf(ALiveContent* source, const std::vector<platform::Vector2Int>& coords,
                           platform::Vector2Int cell) {
    BlastDirection d;
    if (auto* airplane = dynamic_cast<Airplane*>(source)) {
        // An airplane hit covering fewer than two cells has no direction.
        if (coords.size() < 2) return d;
        // An airplane that has lost its last slot gives no direction: one fuze is drawn.
        if (game::Slot* last = airplane->LastSlot()) {
            // With the last slot at (3, 5), a cell at (6, 5) shares the row only, so its left or
            // right fuze burns and its top or bottom one does not.
            d.row = last->Coord().y == cell.y;
            d.column = last->Coord().x == cell.x;
        }
        return d;
    }
    if (source && source->BlastsAlongLines()) {
        // The cast is unchecked: a source that answers true to BlastsAlongLines has to be an
        // ASlotContent.
        auto* content = static_cast<ASlotContent*>(source);
        // The bomb's last position decides if known; a cell at the crossing of both lines gets
        // both flags. Without a position the bomb's type decides, and anything but a
        // HorizontalBomb counts as a column blast.
        if (const auto& last = content->LastSlotPosition()) {
            d.row = last->y == cell.y;
            d.column = last->x == cell.x;
        } else if (dynamic_cast<HorizontalBomb*>(source)) {
            d.row = true;
        } else {
            d.column = true;
        }
        return d;
    }
    if (auto* mix = dynamic_cast<CrossExplosionMix*>(source)) {
        const platform::Vector2Int at = mix->Coord();
        // The mix blasts a band of rows and columns, offset cells to each side of its centre. With
        // offset 1 and the mix at (4, 4), a cell at (5, 7) is 3 rows away but 1 column away, so
        // only column is set.
        d.row = std::abs(at.y - cell.y) <= mix->offset;
        d.column = std::abs(at.x - cell.x) <= mix->offset;
        return d;
    }
    if (dynamic_cast<SimpleBomb*>(source) || dynamic_cast<BigExplosionMix*>(source)) {
        d.row = true;
        d.column = true;
    }
    return d;
}

}  // namespace

// Fuze lists, explosion flags and the subscription flag are not copied: the new octopus gets its
// fuzes from ApplyContentSettings and subscribes in its own OnEnable.
Octopus::Octopus(const Octopus& o)
    : ABlock(o),
      IDestroyable(o),
      IConfigurable(o),
      _icon(o._icon),
      _launchDelay(o._launchDelay),
      _explosionDelay(o._explosionDelay),
      _afterExplosionDelay(o._afterExplosionDelay),
      _nearContentDestroyReasons(o._nearContentDestroyReasons) {}

void Octopus::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(_icon);
}

// Direct hits do nothing, whatever their reason; damage comes only through the fuzes.
int32_t Octopus::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    (void)reason, (void)ignoreLayers, (void)ignoreSpawn;
    return 0;
}

std::string Octopus::FuzeName(int32_t n) { return std::string(FuzeKey) + "_" + std::to_string(n); }

// Takes the animator layer from the last character of the name, so a name ending in _8 plays on
// layer 8. This holds for single-digit fuze numbers only; an empty name or one without a final
// digit gives layer 0.
int32_t Octopus::FuzeLayer(const std::string& fuzeName) {
    const char last = fuzeName.empty() ? '0' : fuzeName.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
}

void Octopus::PlayFuze(const std::string& fuzeName, float normalizedTime) {
    platform::Animator* animator = NativeAnimator ? NativeAnimator->Animator() : nullptr;
    if (animator) animator->Play(fuzeName, FuzeLayer(fuzeName), normalizedTime);
}

// The slot check keeps a null slot from matching a cell whose own handle is empty. The pointer
// returned is good only until the list changes.
Octopus::CellFuzes* Octopus::FindCell(std::vector<CellFuzes>& cells, const game::Slot* slot) const {
    for (CellFuzes& cell : cells)
        if (slot && cell.slot.Get() == slot) return &cell;
    return nullptr;
}

const Octopus::CellFuzes* Octopus::FindCell(const std::vector<CellFuzes>& cells, const game::Slot* slot) const {
    for (const CellFuzes& cell : cells)
        if (slot && cell.slot.Get() == slot) return &cell;
    return nullptr;
}

// Returns true for a fuze that is still unburnt. A missing parameter means unburnt, while a value
// without the boolean prefix or one that fails to parse is logged and taken as burnt.
bool Octopus::ReadFuze(game::Slot* slot, SlotContent* info, const std::string& fuzeName) {
    if (!info || !info->HasParameter(fuzeName)) return true;
    const platform::Ref<LevelParameter> parameter = info->Item(fuzeName);
    if (!parameter->Text.starts_with("$b:")) {
        platform::Debug::LogError(
            Utils::FormatText("Octopus {0}: its {1} \"{2}\" is no truth value; the fuze starts burnt.",
                              WhereOnField(*this, slot), fuzeName, parameter->Text),
            gameObject());
        return false;
    }
    try {
        return parameter->Bool();
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(
            Utils::FormatText("Octopus {0}: its {1} \"{2}\" does not read ({3}); the fuze starts burnt.",
                              WhereOnField(*this, slot), fuzeName, parameter->Text, e.Message()),
            gameObject());
        return false;
    }
}

// Rebuilds both lists from scratch: _fuzesMap keeps the full layout, _fuzes only what is still to
// burn. The explosion flags are reset as well, so nothing carries over from an earlier use.
void Octopus::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    _fuzes.clear();
    _fuzesMap.clear();
    _fieldExploding = false;
    _fieldExploded = false;
    platform::Ref<game::SlotManager> manager = RunTimeInstance() ? SlotManager() : nullptr;
    const std::vector<platform::Vector2Int> coords = GetCoords();
    // The bound of 4 matches the size of CellLayout, whatever number of coordinates the block
    // reports.
    for (size_t i = 0; i < coords.size() && i < 4; ++i) {
        game::Slot* cell = manager ? manager->GetActiveSlot(coords[i]) : nullptr;
        if (!cell) {
            platform::Debug::LogError(
                Utils::FormatText("Octopus {0}: its cell ({1}, {2}) has no active slot; that cell has no fuzes.",
                                  WhereOnField(*this, slot), coords[i].x, coords[i].y),
                gameObject());
            continue;
        }
        CellFuzes all{platform::Handle<game::Slot>(cell), {}};
        for (const LayoutEntry& entry : CellLayout[i]) all.fuzes.emplace_back(entry.side, FuzeName(entry.number));
        _fuzesMap.push_back(all);
    }
    for (const CellFuzes& cell : _fuzesMap) {
        CellFuzes unburnt{cell.slot, {}};
        for (const auto& [side, fuzeName] : cell.fuzes) {
            if (ReadFuze(slot, info, fuzeName))
                unburnt.fuzes.emplace_back(side, fuzeName);
            else
                PlayFuze(fuzeName, 1.0f);
        }
        // Cells without unburnt fuzes are left out, here and in HitFuze, so an empty _fuzes means
        // that nothing is left to burn.
        if (!unburnt.fuzes.empty()) _fuzes.push_back(std::move(unburnt));
    }
}

bool Octopus::HasFuzeAt(game::Slot* slot) {
    const CellFuzes* cell = FindCell(_fuzes, slot);
    return cell && !cell->fuzes.empty();
}

// With fromActive the name is found only while the fuze is unburnt; otherwise the full layout
// answers, burnt or not. An empty string means there is no such fuze.
std::string Octopus::GetFuzeName(game::Slot* slot, Side side, bool fromActive) const {
    const CellFuzes* cell = FindCell(fromActive ? _fuzes : _fuzesMap, slot);
    if (!cell) return {};
    for (const auto& [fuzeSide, fuzeName] : cell->fuzes)
        if (fuzeSide == side) return fuzeName;
    return {};
}

int32_t Octopus::GetFuzesCount() const {
    int32_t count = 0;
    for (const CellFuzes& cell : _fuzes) count += static_cast<int32_t>(cell.fuzes.size());
    return count;
}

// Finds the first unburnt fuze that faces the cell at pos with no wall between them. A fuze on the
// left side of its cell answers only to the cell directly to the left. When nothing fits, the
// result is empty and hitPos and hitSide are left untouched.
std::string Octopus::GetNearestFuzeToHit(platform::Vector2Int pos, platform::Vector2Int& hitPos,
                                         Side& hitSide) const {
    for (const CellFuzes& cell : _fuzes) {
        if (!cell.slot) continue;
        const platform::Vector2Int at = cell.slot->Coord();
        for (const auto& [side, fuzeName] : cell.fuzes) {
            if (at + SideExtension::ToVector2Int(side) != pos) continue;
            if (FieldTopology::IsWallBlocking(at, side)) continue;
            hitPos = at;
            hitSide = side;
            return fuzeName;
        }
    }
    return {};
}

// Burns one fuze; a side that has none or is already burnt is ignored, so repeated hits do no
// harm.
void Octopus::HitFuze(game::Slot* slot, Side hitSide) {
    CellFuzes* cell = FindCell(_fuzes, slot);
    if (!cell) return;
    auto it = std::find_if(cell->fuzes.begin(), cell->fuzes.end(), [&](const auto& f) { return f.first == hitSide; });
    if (it == cell->fuzes.end()) return;
    // The name is copied because the erase below invalidates the iterator.
    const std::string fuzeName = it->second;
    cell->fuzes.erase(it);
    PlayFuze(fuzeName, 0.0f);
    // After this the cell pointer may dangle and must not be used again.
    if (cell->fuzes.empty())
        std::erase_if(_fuzes, [&](const CellFuzes& c) { return c.slot.Get() == slot; });
    if (_fuzes.empty()) Destroy();
}

// A chip burns at most one fuze, and only if its hit reason is among the designer's reasons.
void Octopus::ContentPrepareToDestroyHandler(ASlotContent* content) {
    auto* chip = dynamic_cast<AChip*>(content);
    if (!chip || _fuzes.empty()) return;
    const auto& reasons = _nearContentDestroyReasons;
    if (std::find(reasons.begin(), reasons.end(), chip->HitReason()) == reasons.end()) return;
    std::optional<platform::Vector2Int> at;
    // A chip already taken out of its slot is placed by its last position; with neither, it burns
    // nothing.
    if (game::Slot* slot = chip->Slot())
        at = slot->Coord();
    else
        at = chip->LastSlotPosition();
    if (!at) return;
    platform::Vector2Int hitPos;
    Side hitSide = Side::Null;
    if (GetNearestFuzeToHit(*at, hitPos, hitSide).empty()) return;
    platform::Ref<game::SlotManager> manager = SlotManager();
    if (game::Slot* cell = manager ? manager->GetActiveSlot(hitPos) : nullptr) HitFuze(cell, hitSide);
}

void Octopus::AttackedSlotsHandler(const std::vector<platform::Vector2Int>& coords, ALiveContent* source,
                                   platform::Vector2Int center) {
    (void)center;
    // Its own field explosion and those of other octopuses burn nothing.
    if (dynamic_cast<Octopus*>(source) || _fuzes.empty()) return;
    platform::Ref<game::SlotManager> manager = SlotManager();
    if (!manager) return;
    // Burning the last fuze calls Destroy, so the handle is checked before each further step of
    // the loops.
    platform::Handle<Octopus> self(this);
    for (const platform::Vector2Int& coord : coords) {
        if (!self || _fuzes.empty()) return;
        game::Slot* slot = manager->GetActiveSlot(coord);
        const CellFuzes* cell = FindCell(_fuzes, slot);
        if (!cell) continue;
        const BlastDirection d = DirectionOf(source, coords, slot->Coord());
        // The sides are gathered first and burnt afterwards, because HitFuze erases from the very
        // list being read and may remove the whole cell entry.
        std::vector<Side> toBurn;
        if (d.row || d.column) {
            for (const auto& [side, fuzeName] : cell->fuzes)
                if ((d.row && IsRowSide(side)) || (d.column && IsColumnSide(side))) toBurn.push_back(side);
        } else {
            std::vector<Side> sides;
            for (const auto& fuze : cell->fuzes) sides.push_back(fuze.first);
            // The list has at least one side here, since cells without fuzes are not kept in
            // _fuzes.
            toBurn.push_back(ConsequentRandom::RandomElement(sides));
        }
        for (Side side : toBurn) {
            if (!self) return;
            HitFuze(slot, side);
        }
    }
}

// Waits out the launch delay, starts the field explosion beside the launch animation, and then
// holds the octopus until the blast is done.
platform::Routine Octopus::Destroying() {
    platform::Handle<Octopus> self(this);
    co_yield WaitForSecondsAsFixedFrames(_launchDelay);
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    if (field) {
        _fieldExploding = true;
        // The routine runs on the field assistant rather than on this octopus, and the flag is set
        // before it starts so that the wait at the end knows a blast is due.
        field->StartCoroutine(ExplodeAllField());
    } else {
        platform::Debug::LogError("Octopus launches without a field to explode", gameObject());
    }
    if (NativeAnimator) co_yield NativeAnimator->ForceStateAndWait(std::string(LaunchState));
    co_yield WaitForSecondsAsFixedFrames(_afterExplosionDelay);
    // The field explosion names this octopus as its source and detaches it: with a short launch
    // the octopus stays until the blast has gone off, or other octopuses would take it for a
    // blast without direction.
    while (_fieldExploding && !_fieldExploded && field) co_yield nullptr;
}

// Hits every active slot ring by ring outwards from the octopus, without a pause between rings,
// then reports the blast and detaches the octopus.
platform::Routine Octopus::ExplodeAllField() {
    platform::Handle<Octopus> self(this);
    co_yield WaitForSecondsAsFixedFrames(_explosionDelay);
    if (!self || self->FreeInPool) co_return;
    platform::Ref<game::SlotManager> manager = SlotManager();
    game::Slot* own = Slot() ? Slot() : LastSlot();
    if (!manager || !own) {
        platform::Debug::LogError("Octopus has no slot to explode the field from", gameObject());
        // Marked as done even without a blast, or Destroying would wait on while the field exists.
        _fieldExploded = true;
        co_return;
    }
    platform::Handle<game::Slot> centre(own);
    const platform::Vector2Int centreCoord = own->Coord();
    std::vector<platform::Handle<game::Slot>> slots;
    // Handles are taken up front because hits and listeners can change the board during the loops;
    // each slot is checked again before use.
    for (game::Slot* slot : manager->GetAllActive()) slots.emplace_back(slot);
    std::vector<platform::Vector2Int> hit;
    // Ring 0 is the centre slot itself and ring 1 the cells around it, diagonals included.
    for (int32_t ring = 0; ring <= FieldRings; ++ring) {
        for (const platform::Handle<game::Slot>& slot : slots) {
            if (!slot || Utils::EightSideDistanceTo(slot->Coord(), centreCoord) != ring) continue;
            hit.push_back(slot->Coord());
            Project::BeforeExplosion().Invoke(nullptr, std::vector<game::Slot*>{centre.Get(), slot.Get()},
                                              centreCoord);
            // The listeners just called may have removed the slot.
            if (!slot) continue;
            if (ASlotContent* top = slot->CurrentContent(); top && top->CanReceiveDamage(HitReason::Explosion))
                top->BirthDate = -1;
            slot->HitAndScore(HitReason::Explosion, false);
        }
    }
    if (!self) co_return;
    // Passing this as the source makes octopuses, this one included, ignore the blast in
    // AttackedSlotsHandler.
    Project::ExplosionHit().Invoke(hit, this, centreCoord);
    if (!self) co_return;
    platform::Handle<ContentPool> pool = Content();
    if (ShakeCameraEffect* shake = pool ? pool->Emit<ShakeCameraEffect>() : nullptr)
        shake->Play();
    else
        platform::Debug::LogWarning("Octopus field explosion: no ShakeCameraEffect template; the camera stays still");
    if (game::Slot* slot = Slot()) slot->DetachContent(this);
    // Set last, since it ends the wait in Destroying; by now the blast is reported and the octopus
    // is out of its slot.
    _fieldExploded = true;
}

void Octopus::OnEnable() {
    ABlock::OnEnable();
    // The flag keeps repeated enabling from subscribing twice, which would burn two fuzes for one
    // chip.
    if (_listening) return;
    _listening = true;
    Project::OnSlotContentPrepareToDestroy() += platform::Bind(this, &Octopus::ContentPrepareToDestroyHandler);
    Project::ExplosionHit() += platform::Bind(this, &Octopus::AttackedSlotsHandler);
}

void Octopus::OnDisable() {
    if (_listening) {
        _listening = false;
        Project::OnSlotContentPrepareToDestroy() -= platform::Bind(this, &Octopus::ContentPrepareToDestroyHandler);
        Project::ExplosionHit() -= platform::Bind(this, &Octopus::AttackedSlotsHandler);
    }
    ABlock::OnDisable();
}

void Octopus::OnKill() {
    // With no fuzes left, both event handlers return early even if an event still reaches this
    // octopus.
    _fuzes.clear();
    ABlock::OnKill();
}

}  // namespace game

/*
 * Works out which cells a blast along lines strikes, strikes them wave by wave and flies the
 * rocket visuals. FillStoppersHitPositions walks outward and records the stone that stops each
 * line; Calculate lists the cells in wave order up to those stones, and Hit works through that
 * list. PlayEffect uses the same records to end its flights, but keeps its own timing and hits
 * nothing. The position has to be set before the scan, and the scan run anew before each
 * Calculate, which uses up the records. Carpet lists built by Calculate tell Hit where a carpet
 * spreads from.
 */
#include "match3/bombs/LineExplosion.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "board/contents/ASlotContent.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/ShockWave.h"
#include "board/contents/StoneChip.h"
#include "board/engine/AObject.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/FieldTopology.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "match3/Falling.h"
#include "match3/bombs/SpreadingCarpet.h"
#include "board/contents/effects/ParticleEffect.h"
#include "match3/effects/ParticleKinds.h"
#include "board/contents/effects/Repainter.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"

namespace game {
namespace {

constexpr float WaveRadius = 1.95f;
constexpr float WaveForce = 12.0f;
constexpr float WaveDuration = 0.5f;
constexpr float DelayBetweenWaves = 0.05f;
// An unblocked rocket flies this many cells in FreeFlightTime seconds.
constexpr int32_t FreeFlightCells = 17;
constexpr float FreeFlightTime = 1.7f;
// Free and stopped rockets keep one pace only while FreeFlightCells times this equals
// FreeFlightTime: 17 cells at 0.1 s take 1.7 s, and a stone 3 cells along the main line is reached
// in 0.3 s.
constexpr float TimePerStep = 0.1f;
constexpr float VisualDelay = 0.05f;

constexpr std::array<int32_t, 3> LineOrder = {0, -1, 1};

int32_t CarpetIndex(int32_t line) { return line == 0 ? 0 : (line > 0 ? 1 : 2); }

bool Contains(const std::vector<Side>& sides, Side side) {
    return std::find(sides.begin(), sides.end(), side) != sides.end();
}

// The stopper records, the carpet lists and LineOrder have room for three lines only, so other
// values are cut down with an error logged: 3 becomes 1 and -2 becomes 0.
int32_t ClampOffset(int32_t offset) {
    if (offset == 0 || offset == 1) return offset;
    const int32_t taken = offset > 1 ? 1 : 0;
    platform::Debug::LogError(
        Utils::FormatText("Line explosion offset {0} is neither 0 nor 1; taken as {1}", offset, taken));
    return taken;
}

}  // namespace

// Turns a visual's offset, which counts upwards or to the right on the field, into the line on
// that hand of the flight. Flying right, i = 1 is the line above and so the left one; flying left,
// the line above is the right one.
Slot* LineExplosion::RocketStoppersOnSides::GetSlotInOffsetOrder(Side side, int32_t i) const {
    if (i == 0) return MainLineSlot.Get();
    if (i != 1 && i != -1) return nullptr;
    if (side == Side::Right || side == Side::Bottom) return (i == 1 ? LeftLineSlot : RightLineSlot).Get();
    if (side == Side::Top || side == Side::Left) return (i == 1 ? RightLineSlot : LeftLineSlot).Get();
    // A slanted line is drawn as its main line only.
    return nullptr;
}

platform::Handle<Slot>& LineExplosion::RocketStoppersOnSides::SlotOf(int32_t line) {
    return line == 0 ? MainLineSlot : (line < 0 ? LeftLineSlot : RightLineSlot);
}

bool& LineExplosion::RocketStoppersOnSides::BlockedOf(int32_t line) {
    return line == 0 ? mainLineBlocked : (line < 0 ? leftLineBlocked : rightLineBlocked);
}

// The direction list is borrowed: its owner must keep it alive for as long as the explosion can
// still run.
LineExplosion::LineExplosion(ContentPool* content, const std::vector<Side>* sides, int32_t offset,
                             HitReason hitReason)
    : AbstractExplosion(content, hitReason), _sides(sides), _offset(ClampOffset(offset)) {}

// A copy, so a pass can strike finished sides off it without touching the bomb's list. Without a
// list there are no sides, and the passes end at once.
std::vector<Side> LineExplosion::Sides() const { return _sides ? *_sides : std::vector<Side>{}; }

int32_t LineExplosion::LineOffsetFor(Side side) const { return SideExtension::IsStraight(side) ? _offset : 0; }

// Side lines start beside the centre, not ahead of it: from (4, 4) heading right they begin at (4,
// 5) and (4, 3), so their first cells already belong to wave 0.
platform::Vector2Int LineExplosion::LineStart(Side side, int32_t line) const {
    if (line == 0) return _coord;
    const Side across = SideExtension::RotateSide(side, line < 0 ? 2 : -2);
    return _coord + SideExtension::ToVector2Int(across);
}

void LineExplosion::PlayBurstAt(ContentPool* pool, platform::Vector3 position) {
    if (!pool) return;
    auto* burstTemplate = pool->GetPrefab<ExplosionRocket>(std::function<bool(ExplosionRocket*)>());
    if (!burstTemplate) {
        platform::Debug::LogError("Not found prefab with name ExplosionRocket !");
        return;
    }
    if (auto* burst = pool->Emit<ExplosionRocket>(burstTemplate, false, true)) {
        burst->transform()->set_position(position);
        burst->Play();
    }
}

// A stone stops a rocket only while it has more layers than hits already on their way. With 2
// layers and 1 expected hit it stops one more; with 2 expected hits it no longer counts as a
// stopper.
bool LineExplosion::IsRocketStopper(Slot* slot) {
    auto* stone = slot ? dynamic_cast<StoneChip*>(slot->CurrentContent()) : nullptr;
    return stone && stone->ExpectedLineExplosionHitsCount < stone->Layer();
}

StoneChip* LineExplosion::GetStopperFromSlot(Slot* slot) const {
    if (_ignoreStoppers || !IsRocketStopper(slot)) return nullptr;
    return static_cast<StoneChip*>(slot->CurrentContent());
}

void LineExplosion::CheckForStopperInSlot(Slot* slot, Side side, int32_t lineNumber) {
    StoneChip* stone = GetStopperFromSlot(slot);
    if (!stone) return;
    // Reserves one of the stone's layers for this rocket; Hit takes the reservation back when it
    // strikes the stone.
    ++stone->ExpectedLineExplosionHitsCount;
    RocketStoppersOnSidesInfo[side].SlotOf(lineNumber) = platform::Handle<Slot>(slot);
}

// Walks all lines outward, one cell per round. A side is finished once each of its lines has its
// nearest stone, or once all its cells of the round lie past the field's borders, which ends the
// loop when there is no stone to find.
void LineExplosion::FillStoppersHitPositions(bool ignoreStoppers) {
    _ignoreStoppers = ignoreStoppers;
    RocketStoppersOnSidesInfo.clear();
    std::vector<Side> unfinished = Sides();
    auto activeAt = [this](platform::Vector2Int c) { return _slotManager ? _slotManager->GetActiveSlot(c) : nullptr; };
    for (int32_t k = 0; !unfinished.empty(); ++k) {
        for (Side side : SideExtension::AllSides) {
            if (!Contains(unfinished, side)) continue;
            RocketStoppersOnSides& info = RocketStoppersOnSidesInfo[side];
            const platform::Vector2Int step = SideExtension::ToVector2Int(side);
            const int32_t lines = LineOffsetFor(side);
            bool finished = true;
            bool allOut = true;
            for (int32_t line = -lines; line <= lines; ++line) {
                const platform::Vector2Int cell = LineStart(side, line) + step * k;
                Slot* slot = activeAt(cell);
                // A stone in the first cell of a line blocks it without a counted hit.
                if (k == 0 && GetStopperFromSlot(slot)) {
                    info.SlotOf(line) = platform::Handle<Slot>(slot);
                    info.BlockedOf(line) = true;
                }
                if (!FieldAssistant::IsOutOfMaxBorders(cell, 0)) allOut = false;
            }
            if (!allOut)
                for (int32_t line = -lines; line <= lines; ++line) {
                    const platform::Vector2Int cell = LineStart(side, line) + step * k;
                    if (!info.SlotOf(line))
                        if (Slot* slot = activeAt(cell)) CheckForStopperInSlot(slot, side, line);
                    if (!info.SlotOf(line)) finished = false;
                }
            if (finished || allOut) std::erase(unfinished, side);
        }
    }
}

// Lists cells by distance, so k is the wave in which a cell is struck. A cell crossed by two lines
// is listed once, at the earlier wave: with offset 1 and the centre at (4, 4), the free cell (5,
// 4) is the first of a side line going up and gets wave 0, so the line going right skips it at k =
// 1.
std::vector<platform::Vector2Int> LineExplosion::Calculate() {
    std::vector<Side> unfinished = Sides();
    _affectedCoords.clear();
    _destroyOrder.Clear();
    _slantedCoords.clear();
    ResetCarpetMap();
    std::vector<Side> order = SideExtension::OnlyStraightSides;
    // Slanted lines walk after the straight ones within each wave.
    order.insert(order.end(), SideExtension::OnlySlantedSides.begin(), SideExtension::OnlySlantedSides.end());
    auto slotAt = [this](platform::Vector2Int c) { return _slotManager ? _slotManager->GetSlot(c) : nullptr; };
    for (int32_t k = 0; !unfinished.empty(); ++k) {
        for (Side side : order) {
            if (!Contains(unfinished, side)) continue;
            RocketStoppersOnSides& info = RocketStoppersOnSidesInfo[side];
            const platform::Vector2Int step = SideExtension::ToVector2Int(side);
            const bool straight = SideExtension::IsStraight(side);
            const int32_t lines = LineOffsetFor(side);
            bool allOut = true;
            bool allBlocked = true;
            for (int32_t line = -lines; line <= lines; ++line) {
                if (!FieldAssistant::IsOutOfMaxBorders(LineStart(side, line) + step * k, 1)) allOut = false;
                if (!info.BlockedOf(line)) allBlocked = false;
            }
            if (allOut || allBlocked) {
                std::erase(unfinished, side);
                continue;
            }
            // Runs before the cells are added below, so a carpet found in this cell has already
            // started the list to which the slot is then appended.
            if (straight)
                for (int32_t line : LineOrder)
                    if (line >= -lines && line <= lines) CheckSpreadableCarpet(side, LineStart(side, line) + step * k, line);
            for (int32_t line : LineOrder) {
                if (line < -lines || line > lines) continue;
                const platform::Vector2Int cell = LineStart(side, line) + step * k;
                if (info.BlockedOf(line) || _destroyOrder.ContainsKey(cell)) continue;
                // Every listed cell gets its wave, with a slot or not, so none is listed twice
                // and the hit loop paces every cell by its own wave.
                _destroyOrder.Add(cell, k);
                _affectedCoords.push_back(cell);
                if (!straight) _slantedCoords.insert(cell);
                Slot* slot = slotAt(cell);
                if (!slot) continue;
                if (straight) TryAddSlotToCarpetMap(side, slot, line);
                // Set after the stone's cell is listed, so the stone is struck and only the cells
                // behind it drop out. The flag stays set: another Calculate without a new scan
                // would find the line blocked from its start.
                if (info.SlotOf(line).Get() == slot) info.BlockedOf(line) = true;
            }
        }
    }
    return _affectedCoords;
}

// Each list begins with the slot a carpet spreads from, followed by the slots it may reach. A
// carpet at the centre starts one list per direction, shared by the side lines; failing that, the
// side lines share a list if the next cell has a carpet. A line still without a list gets one at
// the first carpeted cell Calculate meets on it.
void LineExplosion::ResetCarpetMap() {
    _carpetMap.clear();
    _centreHasCarpet = false;
    if (!SpreadingCarpet::Main()) return;
    _centreHasCarpet = HasSpreadableCarpet(_coord);
    Slot* centre = _slotManager ? _slotManager->GetActiveSlot(_coord) : nullptr;
    for (Side side : SideExtension::OnlyStraightSides) {
        std::array<CarpetList, 3>& lines = _carpetMap[side];
        if (_centreHasCarpet) lines[0] = std::make_shared<std::vector<platform::Handle<Slot>>>(
                                  std::vector<platform::Handle<Slot>>{platform::Handle<Slot>(centre)});
        if (_offset != 1) continue;
        CarpetList shared = lines[0];
        const platform::Vector2Int next = _coord + SideExtension::ToVector2Int(side);
        if (!shared && HasSpreadableCarpet(next))
            shared = std::make_shared<std::vector<platform::Handle<Slot>>>(
                std::vector<platform::Handle<Slot>>{platform::Handle<Slot>(_slotManager->GetActiveSlot(next))});
        lines[CarpetIndex(1)] = shared;
        lines[CarpetIndex(-1)] = shared;
    }
}

void LineExplosion::CheckSpreadableCarpet(Side side, platform::Vector2Int coord, int32_t offset) {
    auto it = _carpetMap.find(side);
    if (it == _carpetMap.end()) return;
    CarpetList& list = it->second[static_cast<size_t>(CarpetIndex(offset))];
    // The first carpeted cell stays the start: with carpets at cells 2 and 4 of a line the spread
    // comes from cell 2, and cell 1, passed before the list existed, is not in it.
    if (list || !HasSpreadableCarpet(coord)) return;
    list = std::make_shared<std::vector<platform::Handle<Slot>>>(
        std::vector<platform::Handle<Slot>>{platform::Handle<Slot>(_slotManager->GetActiveSlot(coord))});
}

void LineExplosion::TryAddSlotToCarpetMap(Side side, Slot* slot, int32_t offset) {
    auto it = _carpetMap.find(side);
    if (it == _carpetMap.end()) return;
    if (CarpetList& list = it->second[static_cast<size_t>(CarpetIndex(offset))]) list->emplace_back(slot);
}

void LineExplosion::TrySpreadCarpet(Slot* slot) {
    SpreadingCarpet* carpet = SpreadingCarpet::Main();
    if (!carpet || !slot) return;
    for (auto& [side, lines] : _carpetMap)
        for (const CarpetList& list : lines) {
            // The start of a list needs no spread onto itself, but the search goes on, as the slot
            // may stand further along in another list. The first list that fits ends it, so a slot
            // gets one spread per hit.
            if (!list || list->empty() || list->front().Get() == slot) continue;
            const bool listed = std::any_of(list->begin(), list->end(),
                                            [slot](const platform::Handle<Slot>& h) { return h.Get() == slot; });
            if (!listed) continue;
            carpet->TrySpread({list->front().Get(), slot});
            return;
        }
}

void LineExplosion::TryDestroyWalls(platform::Vector2Int hitCoord) {
    // Slanted lines cross no wall edge-on: their cells damage none.
    if (_slantedCoords.contains(hitCoord)) return;
    const int32_t dx = std::abs(hitCoord.x - _coord.x);
    const int32_t dy = std::abs(hitCoord.y - _coord.y);
    for (Side side : SideExtension::OnlyStraightSides) {
        const platform::Vector2Int next = hitCoord + SideExtension::ToVector2Int(side);
        if (!_destroyOrder.ContainsKey(next) || _slantedCoords.contains(next)) continue;
        // Away from the diagonals only walls crossed along the flight count. With the centre at
        // (0, 0) and offset 1, cell (3, 0) damages the walls towards (2, 0) and (4, 0) but not the
        // one towards (3, 1), which lies between parallel lines; at (1, 1), where dx equals dy,
        // each listed neighbour counts.
        const bool used = dx == dy || (SideExtension::IsHorizontal(side) && dx > dy) ||
                          (SideExtension::IsVertical(side) && dy > dx);
        if (used) FieldTopology::DamageWalls({hitCoord, next}, false);
    }
}

platform::Routine LineExplosion::Hit() {
    // Keeps the explosion alive over the waits below, even if its other owners let go of it.
    const std::shared_ptr<AbstractExplosion> self = weak_from_this().lock();
    if (!_slotManager) co_return;
    // Nothing is listed when, say, every line is blocked at its first cell; the centre alone is
    // hit then.
    if (_affectedCoords.empty()) {
        if (Slot* centre = _slotManager->GetActiveSlot(_coord)) centre->HitAndScore(_hitReason, false);
        co_return;
    }
    const std::vector<platform::Vector2Int> coords = _affectedCoords;
    Falling* falling = _content ? Falling::Of(*_content) : nullptr;
    ALiveContent* attacker = _attacker.Get();
    // Every slot is held before the first hit, so the cells of later waves stay put while the
    // earlier ones are struck; each is let go just before its own hit.
    for (const platform::Vector2Int& coord : coords)
        if (Slot* slot = _slotManager->GetActiveSlot(coord)) {
            Falling::Hold(falling, slot, LockReason::Explosion, attacker);
        }
    int32_t currentWave = _destroyOrder.GetValueOrDefault(coords.front(), 0);
    for (const platform::Vector2Int& coord : coords) {
        if (IsBoardPreparing()) break;
        platform::Handle<Slot> slot(_slotManager->GetActiveSlot(coord));
        platform::Handle<ASlotContent> content(slot ? slot->CurrentContent() : nullptr);
        if (slot) {
            TrySpreadCarpet(slot.Get());
            // Read afresh: a locker gone meanwhile is matched as none.
            Falling::Release(falling, slot.Get(), LockReason::Explosion, _attacker.Get());
            if (slot->IsDebug)
                platform::Debug::LogError(Utils::FormatText("Hit by Rocket: {0} {1}", platform::ToString(coord),
                                                            content ? content->name() : std::string("null")));
            ShockWave::Launch(slot->transform()->position(), WaveRadius, WaveForce, WaveDuration);
        }
        // Goes by cell, not by slot: a listed cell without an active slot still damages its walls.
        TryDestroyWalls(coord);
        OnContentHit(content.Get(), coord);
        if (slot) {
            if (IsBornInCurrentMatch(content.Get())) continue;
            if (content) content->BirthDate = -1;
            // Gives back the reservation made by CheckForStopperInSlot. The test against 0 keeps
            // the count from going negative on a stone that was struck without one.
            if (auto* stone = dynamic_cast<StoneChip*>(slot->Chip()); stone && stone->ExpectedLineExplosionHitsCount > 0)
                --stone->ExpectedLineExplosionHitsCount;
            slot->HitAndScore(_hitReason, false);
        }
        const int32_t wave = _destroyOrder.GetValueOrDefault(coord, currentWave);
        // One pause per change of wave, made after the first cell of the new wave has been struck;
        // the other cells of a wave follow without a wait. Eight waves make 7 pauses of 0.05 s,
        // about 0.35 s in all.
        if (wave != currentWave) {
            currentWave = wave;
            co_yield AObject::WaitForSecondsAsFixedFrames(DelayBetweenWaves);
        }
    }
}

void LineExplosion::PlayEffect(ParticleEffect* line, ParticleEffect* rocket) {
    (void)rocket;
    if (!line || !_content) return;
    for (int32_t i = -_offset; i <= _offset; ++i)
        for (Side side : Sides()) {
            const bool straight = SideExtension::IsStraight(side);
            // A slanted side has its main line only, so it is drawn in the middle round; otherwise
            // offset 1 would emit it three times.
            if (!straight && i != 0) continue;
            platform::Vector3 start = _position;
            if (SideExtension::IsHorizontal(side)) start = start + platform::Vector3::up() * static_cast<float>(i);
            if (SideExtension::IsVertical(side)) start = start + platform::Vector3::right() * static_cast<float>(i);
            platform::Vector3 euler;
            bool turned = true;
            switch (side) {
                case Side::Right: euler = {0.0f, 90.0f, 0.0f}; break;
                case Side::Top: euler = {-90.0f, 0.0f, -90.0f}; break;
                case Side::Left: euler = {0.0f, -90.0f, 0.0f}; break;
                case Side::Bottom: euler = {-270.0f, -90.0f, 0.0f}; break;
                default: turned = false; break;
            }
            auto found = RocketStoppersOnSidesInfo.find(side);
            Slot* stopper = found == RocketStoppersOnSidesInfo.end() ? nullptr : found->second.GetSlotInOffsetOrder(side, i);
            platform::Vector3 end;
            float time = FreeFlightTime;
            const bool blocked = stopper != nullptr;
            if (blocked) {
                end = stopper->transform()->position();
                // A slanted rocket counts its diagonal steps, so it keeps the straight ones' pace.
                const int32_t steps = straight ? Utils::FourSideDistanceTo(_coord, stopper->Coord())
                                               : Utils::EightSideDistanceTo(_coord, stopper->Coord());
                time = TimePerStep * static_cast<float>(steps);
            } else if (_fieldAssistant) {
                end = Utils::To3D(_fieldAssistant->CoordToPos(_coord + SideExtension::ToVector2Int(side) * FreeFlightCells));
            }
            end.z = 0.0f;
            auto* visual = _content->Emit<ParticleEffect>(line, false, true);
            // A line that gets no visual gets no burst either, as the burst is scheduled further
            // down.
            if (!visual) continue;
            visual->transform()->set_position(start);
            if (turned) visual->transform()->set_eulerAngles(euler);
            if (visual->Repainter) visual->Repaint(_color);
            platform::Ref<platform::Tween> move = platform::DOMove(*visual->transform(), end, time);
            move->SetDelay(VisualDelay);
            move->OnComplete([visual = platform::Handle<ParticleEffect>(visual)] {
                if (visual) visual->Kill();
            });
            // A visual killed in flight (a field reset) may be handed out again at once: its old
            // flight must not move or kill the new use.
            visual->Killed += [move] { move->Kill(); };
            // The burst has a flight of its own, so it does not depend on the visual landing.
            if (blocked)
                platform::Tweens::DelayedCall(
                    VisualDelay + time,
                    [pool = _content, end] {
                        if (pool && !BoardSession::IsPreparing(*pool)) PlayBurstAt(pool.Get(), end);
                    },
                    false);
        }
}

}  // namespace game

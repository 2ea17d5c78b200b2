#pragma once
// Rockets flying from a centre in straight (and slanted) directions, one or three lines wide,
// to the field's edge or to a stone chip that will survive the rockets already aimed at it;
// they break walls on their way and carry carpet along.

#include <cstdint>
#include <array>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

#include "board/data/ItemColor.h"
#include "board/engine/Side.h"
#include "match3/bombs/AbstractExplosion.h"
#include "platform/base/Dictionary.h"

namespace game {

class ParticleEffect;
class StoneChip;

class LineExplosion : public AbstractExplosion {
public:
    // The stopper slot found on each of a direction's lines.
    class RocketStoppersOnSides {
    public:
        platform::Handle<Slot> MainLineSlot;
        platform::Handle<Slot> LeftLineSlot;
        platform::Handle<Slot> RightLineSlot;
        bool mainLineBlocked = false;
        bool leftLineBlocked = false;
        bool rightLineBlocked = false;

        // The stopper of the visual line with perpendicular index i (-1, 0, +1). A slanted side
        // has its main line only; other indices and sides give none.
        Slot* GetSlotInOffsetOrder(Side side, int32_t i) const;
        // Line index 0 main, -1 left, +1 right.
        platform::Handle<Slot>& SlotOf(int32_t line);
        bool& BlockedOf(int32_t line);
    };

    // `sides` is the owner's list itself, read afresh at every pass. An offset other than 0 or 1
    // is logged and taken as the nearer of the two.
    LineExplosion(ContentPool* content, const std::vector<Side>* sides, int32_t offset, HitReason hitReason);

    // The pool's first ExplosionRocket burst, played at the position: where a rocket is stopped.
    static void PlayBurstAt(ContentPool* pool, platform::Vector3 position);
    // A stone that the rockets already aimed at it will not break.
    static bool IsRocketStopper(Slot* slot);

    void SetColor(ItemColor color) { _color = color; }
    ItemColor Color() const { return _color; }
    void FillStoppersHitPositions(bool ignoreStoppers);
    // The rocket visuals; `rocket` is taken for the callers' sake, the burst at a blocked end
    // is the pool's first ExplosionRocket template.
    void PlayEffect(ParticleEffect* line, ParticleEffect* rocket);

    int32_t Offset() const { return _offset; }
    // Each reached coordinate's wave.
    const platform::Dictionary<platform::Vector2Int, int32_t>& DestroyOrder() const { return _destroyOrder; }

    std::map<Side, RocketStoppersOnSides> RocketStoppersOnSidesInfo;

protected:
    std::vector<platform::Vector2Int> Calculate() override;
    platform::Routine Hit() override;
    const char* TypeName() const override { return "LineExplosion"; }

private:
    StoneChip* GetStopperFromSlot(Slot* slot) const;
    void CheckForStopperInSlot(Slot* slot, Side side, int32_t lineNumber);
    void ResetCarpetMap();
    void CheckSpreadableCarpet(Side side, platform::Vector2Int coord, int32_t offset);
    void TryAddSlotToCarpetMap(Side side, Slot* slot, int32_t offset);
    void TryDestroyWalls(platform::Vector2Int hitCoord);
    void TrySpreadCarpet(Slot* slot);
    // Lines of a side that the walk and the stoppers know: three for a straight side with
    // offset 1, else the main line only.
    int32_t LineOffsetFor(Side side) const;
    platform::Vector2Int LineStart(Side side, int32_t line) const;
    std::vector<Side> Sides() const;

    using CarpetList = std::shared_ptr<std::vector<platform::Handle<Slot>>>;

    platform::Dictionary<platform::Vector2Int, int32_t> _destroyOrder;
    // Per straight direction the lists of lines 0, +1 and -1, in that order.
    std::map<Side, std::array<CarpetList, 3>> _carpetMap;
    const std::vector<Side>* _sides = nullptr;
    int32_t _offset = 0;
    ItemColor _color = ItemColor::Unknown;
    bool _ignoreStoppers = false;
    bool _centreHasCarpet = false;
    // Coordinates listed by a slanted line: no wall between them and their neighbours is hit.
    std::unordered_set<platform::Vector2Int> _slantedCoords;
};

}  // namespace game

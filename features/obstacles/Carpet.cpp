/*
 * Spreads carpet from slots that have it to others touched by the same match, swap or explosion,
 * and keeps the outlines of neighbouring carpets joined. One carpet in use, the main instance,
 * listens to the project events on behalf of the field. Its handlers gather candidate slots and
 * pass them on to ProcessSpreading, mostly through the filter in TrySpread; there new carpets are
 * taken from the pool, set up, animated and counted. Setup, OnKill and platform moves each redraw
 * the outline of a carpet and of its neighbours, which depends on the leaving flag and platform
 * mark that the carpets read from one another.
 */
#include "features/obstacles/Carpet.h"

#include <algorithm>
#include <string>

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/contents/StoneChip.h"
#include "board/engine/Project.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/topology/MovingPlatform.h"
#include "features/obstacles/CarpetRoll.h"
#include "features/topology/MovingWays.h"
#include "board/contents/SimpleChip.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "match3/goals/EscapeChip.h"
#include "platform/scene/GameObject.h"

namespace game {
namespace {

bool Contains(const std::vector<Slot*>& slots, const Slot* slot) {
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

void AddOnce(std::vector<Slot*>& slots, Slot* slot) {
    if (slot && !Contains(slots, slot)) slots.push_back(slot);
}

// Diagonals are included because the corner pieces of an outline depend on them as well as on the
// straight sides.
constexpr Side NeighbourSides[] = {Side::Left,    Side::Right,      Side::Top,      Side::Bottom,
                                   Side::TopLeft, Side::BottomLeft, Side::TopRight, Side::BottomRight};

}  // namespace

// A null slot gives null, so callers can pass a neighbour or an epicentre without testing it
// first.
Carpet* Carpet::In(const game::Slot* slot) {
    if (!slot) return nullptr;
    for (const platform::Handle<ASlotModifier>& modifier : slot->Modifiers)
        if (auto* carpet = dynamic_cast<Carpet*>(modifier.Get())) return carpet;
    return nullptr;
}

Carpet::Carpet(const Carpet& o)
    : SpreadingCarpet(o),
      _bordersUpdateDelay(o._bordersUpdateDelay),
      effect(o.effect),
      main(o.main),
      layers(o.layers),
      _borders(o._borders) {}

// Has to cover each handle that the copy constructor takes over, including the four side lists and
// eight corner pieces; a handle added there needs a line here too.
void Carpet::OnRemap(platform::ObjectRemap& remap) {
    ASlotModifier::OnRemap(remap);
    remap.Remap(effect);
    remap.Remap(main);
    remap.Remap(layers);
    for (auto* side : {&_borders.leftSide, &_borders.rightSide, &_borders.topSide, &_borders.bottomSide})
        for (auto& piece : *side) remap.Remap(piece);
    for (auto* piece : {&_borders.leftTop_inObject, &_borders.rightTop_inObject, &_borders.rightBottom_inObject,
                        &_borders.leftBottom_inObject, &_borders.leftTopObject, &_borders.rightTopObject,
                        &_borders.rightBottomObject, &_borders.leftBottomObject})
        remap.Remap(*piece);
}

void Carpet::Initialize() {
    ASlotModifier::Initialize();
    // Templates are never initialised, so only a carpet in use can become the main one.
    if (!MainInstance()) {
        set_MainInstance(this);
        // Only the main carpet subscribes, so an event is handled once and not once per carpet on
        // the field.
        Subscribe();
    }
}

void Carpet::Subscribe() {
    // The flag keeps a repeated call from adding the handlers twice; Unsubscribe has to list the
    // same five events.
    if (_listens) return;
    _listens = true;
    Project::SwapAccepted() += platform::Bind(this, &Carpet::SwapSuccessHandler);
    Project::OnCombinationDestroy() += platform::Bind(this, &Carpet::CombinationDestroyHandler);
    Project::BeforeExplosion() += platform::Bind(this, &Carpet::ExplosionHandler);
    Project::BeforePlatformMove() += platform::Bind(this, &Carpet::BeforePlatformMoveHandler);
    Project::AfterPlatformMove() += platform::Bind(this, &Carpet::AfterPlatformMoveHandler);
}

void Carpet::Unsubscribe() {
    if (!_listens) return;
    _listens = false;
    Project::SwapAccepted() -= platform::Bind(this, &Carpet::SwapSuccessHandler);
    Project::OnCombinationDestroy() -= platform::Bind(this, &Carpet::CombinationDestroyHandler);
    Project::BeforeExplosion() -= platform::Bind(this, &Carpet::ExplosionHandler);
    Project::BeforePlatformMove() -= platform::Bind(this, &Carpet::BeforePlatformMoveHandler);
    Project::AfterPlatformMove() -= platform::Bind(this, &Carpet::AfterPlatformMoveHandler);
}

void Carpet::OnDestroy() {
    // The handlers are bound to this object, so they must go before it does. Clearing the main
    // instance then lets the next carpet that is initialised take over the role.
    Unsubscribe();
    if (MainInstance() == this) set_MainInstance(nullptr);
    ASlotModifier::OnDestroy();
}

// Tells whether a slot may take part in a spread, as source or as target. A block other than a Pet
// lets carpet through only while a match is destroying it and if it can contain a chip; a Pet is
// passed over and the chip decides. A slot with no chip is accepted.
bool Carpet::CanSpread(game::Slot* slot) {
    if (!slot || slot->Cover) return false;
    if (ABlock* block = slot->Block(); block && !dynamic_cast<Pet*>(block))
        return block->CanItContainChip() && block->IsDestroying() && block->HitReason() == HitReason::Matching;
    AChip* chip = slot->Chip();
    if (!chip) return true;
    return !dynamic_cast<StoneChip*>(chip) && !dynamic_cast<EscapeChip*>(chip);
}

void Carpet::TrySpread(const std::vector<game::Slot*>& slots) {
    std::vector<game::Slot*> kept;
    for (game::Slot* slot : slots)
        if (CanSpread(slot)) kept.push_back(slot);
    // The source is looked for among the filtered slots only. If the one carpeted slot holds a
    // StoneChip, it is dropped here and nothing spreads to the others.
    ProcessSpreading(kept, true);
}

void Carpet::ProcessSpreading(const std::vector<game::Slot*>& slotsToSpread, bool checkExistence) {
    // With checkExistence, at least one of the slots must already have a carpet to spread from; an
    // empty list therefore ends here too.
    if (checkExistence &&
        std::none_of(slotsToSpread.begin(), slotsToSpread.end(), [](game::Slot* s) { return In(s) != nullptr; }))
        return;
    std::vector<game::Slot*> kept;
    for (game::Slot* slot : slotsToSpread) {
        // Repeats are dropped here, so callers may hand over the same slot several times, as the
        // cross sweeps do. Slots already carpeted served as source above and get no second carpet.
        if (!slot || !slot->IsActiveSlot || In(slot) || Contains(kept, slot)) continue;
        AChip* chip = slot->Chip();
        // The swap handler comes here without going through CanSpread, so these chip and block
        // tests can't rely on that filter.
        if (dynamic_cast<CarpetRoll*>(chip) || dynamic_cast<EscapeChip*>(chip)) continue;
        if (ABlock* block = slot->Block(); block && !block->IsDestroying()) continue;
        kept.push_back(slot);
    }
    generateCarpetList.clear();
    for (game::Slot* slot : kept) generateCarpetList.emplace_back(slot);
    if (kept.empty()) return;

    platform::Handle<ContentPool> pool = Content();
    if (!pool) return;
    std::vector<platform::Handle<Carpet>> laid;
    for (game::Slot* slot : kept) {
        Carpet* carpet = pool->Emit<Carpet>(nullptr, false, true);
        if (!carpet) continue;
        carpet->Setup(slot, {1, 1});
        laid.emplace_back(carpet);
    }
    // Effects start only once each new carpet has been set up. The number reported below is of
    // carpets really laid: with four slots kept and one Emit returning null, it is 3.
    for (const platform::Handle<Carpet>& carpet : laid)
        if (carpet) carpet->ShowEffect();
    if (!laid.empty()) Project::OnCarpetAdded().Invoke(static_cast<int32_t>(laid.size()));
}

void Carpet::CombinationDestroyHandler(const std::vector<ASlotContent*>& contents) {
    std::vector<game::Slot*> slots;
    slots.reserve(contents.size());
    for (ASlotContent* content : contents)
        if (content) slots.push_back(content->LastSlot());
    TrySpread(slots);
}

void Carpet::SwapSuccessHandler(game::Slot* from, game::Slot* to) {
    if (!from || !to) return;
    AChip* fromChip = from->Chip();
    AChip* toChip = to->Chip();
    game::Slot* picked = nullptr;
    // Picks the slot across from the bomb; if both chips are bombs, the one in "to" decides and
    // "from" is picked.
    if (dynamic_cast<IBomb*>(toChip))
        picked = from;
    else if (dynamic_cast<IBomb*>(fromChip))
        picked = to;
    if (!picked) return;
    const bool riddle = dynamic_cast<RiddleBomb*>(fromChip) || dynamic_cast<RiddleBomb*>(toChip);
    // Without a RiddleBomb the picked slot itself must be carpeted: with a bomb in "to" and carpet
    // only under "to", nothing spreads. With a RiddleBomb, carpet under either slot is enough,
    // which ProcessSpreading checks.
    if (!riddle && !In(picked)) return;
    ProcessSpreading({from, to}, true);
}

void Carpet::ExplosionHandler(ASlotContent* bomb, const std::vector<game::Slot*>& attackedSlots,
                              platform::Vector2Int epicentre) {
    platform::Ref<game::SlotManager> manager = SlotManager();
    std::vector<game::Slot*> copy = attackedSlots;
    game::Slot* centre = manager ? manager->GetActiveSlot(epicentre) : nullptr;
    if (!bomb) {
        if (In(centre)) TrySpread(copy);
        return;
    }
    game::Slot* bombSlot = bomb->LastSlot();
    if (In(bombSlot) || In(centre)) {
        // The attacked list may lack the bomb's slot and the centre. They are added so that the
        // carpet found there counts as the source when TrySpread looks for one.
        AddOnce(copy, bombSlot);
        AddOnce(copy, centre);
        TrySpread(copy);
        return;
    }
    // From here on the blast began off the carpet. Only a CrossBomb still spreads it, by carrying
    // it outwards along its arms from the first carpet met.
    if (!dynamic_cast<CrossBomb*>(bomb)) return;
    const std::vector<Side> straight = {Side::Top, Side::Right, Side::Bottom, Side::Left};
    TrySpread(GetSpreadSlotsForCrossRoll(epicentre, copy, straight));
    struct Sweep {
        platform::Vector2Int offset;
        std::vector<Side> sides;
    };
    // These serve a cross wider than one line: the columns beside the epicentre run up and down,
    // the rows beside it left and right. For a plain cross at (4,4), the start (3,4) is attacked
    // as part of the row, but the next slot up or down is not, so the sweep yields at most (3,4),
    // already carpeted, and lays nothing.
    const Sweep sweeps[] = {{{-1, 0}, {Side::Top, Side::Bottom}},
                            {{1, 0}, {Side::Top, Side::Bottom}},
                            {{0, 1}, {Side::Left, Side::Right}},
                            {{0, -1}, {Side::Left, Side::Right}}};
    for (const Sweep& sweep : sweeps) {
        const platform::Vector2Int start = epicentre + sweep.offset;
        const bool attacked =
            std::any_of(copy.begin(), copy.end(), [start](game::Slot* s) { return s && s->Coord() == start; });
        if (attacked) TrySpread(GetSpreadSlotsForCrossRoll(start, copy, sweep.sides));
    }
}

// Walks from startPos along each side and collects slots from the first carpeted one onwards. If
// five attacked slots lie in a line and the third has carpet, the result is the third, fourth and
// fifth; the first two stay bare. The carpeted slot is included, as TrySpread needs a source.
std::vector<game::Slot*> Carpet::GetSpreadSlotsForCrossRoll(platform::Vector2Int startPos,
                                                            const std::vector<game::Slot*>& attackedSlots,
                                                            const std::vector<Side>& sides) const {
    std::vector<game::Slot*> result;
    platform::Ref<game::SlotManager> manager = const_cast<Carpet*>(this)->SlotManager();
    if (!manager) return result;
    for (Side side : sides) {
        const platform::Vector2Int step = SideExtension::ToVector2Int(side);
        // A zero step would keep the walk below on startPos for ever.
        if (step == platform::Vector2Int{0, 0}) continue;
        bool carpetMet = false;
        for (platform::Vector2Int pos = startPos;; pos = pos + step) {
            game::Slot* slot = manager->GetSlot(pos);
            if (!slot) break;
            // Inactive slots are jumped over, so carpet can cross a gap; a missing slot or one
            // that was not attacked ends the arm.
            if (!slot->IsActiveSlot) continue;
            if (!Contains(attackedSlots, slot)) break;
            if (!carpetMet && In(slot)) carpetMet = true;
            if (carpetMet) result.push_back(slot);
        }
    }
    return result;
}

void Carpet::Setup(game::Slot* slot, platform::Vector2Int rectSize) {
    // Cleared before the outlines are drawn, because a pooled carpet may carry these marks from
    // earlier use and GetCarpetNear would then treat it as apart from its neighbours.
    _movingPlatform = nullptr;
    _leaving = false;
    ASlotModifier::Setup(slot, rectSize);
    // The design's carpets are laid one by one: each also closes the outline of those before it.
    if (IsPreparing())
        UpdateBordersNear();
    else
        StartCoroutine(DelayedBordersUpdate());
}

platform::Routine Carpet::DelayedBordersUpdate() {
    platform::Handle<Carpet> self(this);
    co_yield platform::WaitForSeconds{_bordersUpdateDelay};
    // The carpet may be gone by the end of the wait, so the handle is tested before any member is
    // touched.
    if (self) self->TryUpdateBordersNear();
}

void Carpet::TryUpdateBordersNear() {
    if (!IsPreparing()) UpdateBordersNear();
}

Carpet* Carpet::GetCarpetNear(Side side) const {
    game::Slot* own = const_cast<Carpet*>(this)->Slot();
    if (!own || side == Side::Null) return nullptr;
    game::Slot* near = (*own)[side];
    if (!near || !near->IsActiveSlot) return nullptr;
    Carpet* carpet = In(near);
    // Two carpets join only if both carry the same platform mark. At rest both marks are null;
    // during a move, a carried carpet joins those on its own platform and is cut off from those
    // lying still.
    if (!carpet || carpet->_leaving || carpet->_movingPlatform != _movingPlatform) return nullptr;
    return carpet;
}

void Carpet::UpdateBorders() {
    if (!Slot()) return;
    _borders.Reset();
    auto near = [this](Side side) { return GetCarpetNear(side) != nullptr; };
    // The eight flags are plain bools, so a changed order would compile and draw the wrong pieces.
    _borders.Apply(near(Side::Left), near(Side::Right), near(Side::Top), near(Side::Bottom), near(Side::TopLeft),
                   near(Side::BottomLeft), near(Side::TopRight), near(Side::BottomRight));
}

void Carpet::UpdateBordersNear() {
    // Neighbours are found with In and not GetCarpetNear, since those this carpet has just parted
    // from, by leaving or by a platform mark, need redrawing too.
    if (game::Slot* own = Slot())
        for (Side side : NeighbourSides)
            if (Carpet* carpet = In((*own)[side])) carpet->UpdateBorders();
    UpdateBorders();
}

void Carpet::MarkPlatform(SlotPlatform* platform, SlotPlatform* mark) {
    if (!platform) return;
    for (const platform::Handle<game::Slot>& slot : platform->CarriedSlots())
        if (Carpet* carpet = In(slot.Get())) {
            carpet->_movingPlatform = mark;
            // Redrawing the neighbours each time makes the order of slots harmless. With carpets A
            // and B side by side, marking A parts them for a moment; marking B redraws both and
            // joins them again.
            carpet->UpdateBordersNear();
        }
}

void Carpet::BeforePlatformMoveHandler(SlotPlatform* platform) {
    MarkPlatform(platform, platform);
}

void Carpet::AfterPlatformMoveHandler(SlotPlatform* platform) {
    MarkPlatform(platform, nullptr);
}

void Carpet::ShowEffect() {
    StartCoroutine(AwakeAnimation());
}

platform::Routine Carpet::AwakeAnimation() {
    platform::Handle<Carpet> self(this);
    if (main) main->SetActive(false);
    if (effect) {
        // Switching off and then on restarts an effect that was still active.
        effect->SetActive(false);
        effect->SetActive(true);
    }
    if (Animator) co_yield Animator->PlayAndWait("Awake");
    // The carpet may have been destroyed while the animation played. Without an Animator there is
    // no wait, and the main picture returns at once.
    if (!self) co_return;
    if (main) main->SetActive(true);
    if (effect) effect->SetActive(false);
}

void Carpet::OnKill() {
    // Its neighbours close their outlines where it lay.
    _leaving = true;
    // Slot() is needed to reach the neighbours, so this comes before the base class's OnKill. It
    // also redraws this carpet's own outline, which is why the borders are reset after it.
    UpdateBordersNear();
    _borders.Reset();
    ASlotModifier::OnKill();
    _movingPlatform = nullptr;
}

}  // namespace game

/*
 * Builds wall views from the level data and wears them down as explosions and pet moves hit them.
 * UpdateViews reads the data, UpdateWall creates or reuses one view per wall coordinate in
 * WallsMap, and the slots around it then recompute their fall sides. Both event handlers go
 * through TryDestroyWalls to the current extension's DamageBetween, which lowers layers on the
 * views and leaves the level data alone. Initialize must run first, since it registers the current
 * extension and subscribes to the events; OnKill undoes both.
 */
#include "features/topology/Walls.h"

#include "board/contents/EffectManager.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/effects/AEffect.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/math/VectorText.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {
namespace {

// A plain pointer that owns nothing; OnKill has to clear it before the extension goes away.
struct LiveWalls {
    Walls* instance = nullptr;
};

LiveWalls& State() {
    return platform::StaticState<LiveWalls>::Get();
}

bool IsVerticalSide(Side side) {
    return side == Side::Left || side == Side::Right;
}

// The slot and its eight neighbours, in the order their fall sides are recomputed.
constexpr Side NeighbourOrder[] = {Side::Right, Side::TopRight,   Side::Top,    Side::TopLeft,
                                   Side::Left,  Side::BottomLeft, Side::Bottom, Side::BottomRight};

}  // namespace

platform::Vector3 SideDesc::Position() const {
    return _wall ? _wall->transform()->position() : platform::Vector3::zero();
}

void SideDesc::Hit() {
    if (_wall) _wall->set_enabled(false);
}

void SideDesc::SetInstant(int32_t layer) {
    Layer = layer;
    if (_wall) _wall->set_enabled(layer > 0);
}

void WallView::ShowMiddleBlock() {
    if (_middleBlock) _middleBlock->set_enabled(HasVertical() || HasHorizontal());
}

// On a segment with no layers this passes -1 to Hit, which ignores it, so the count never drops
// below zero.
void WallView::DecreaseWall(bool isVertical) {
    SideDesc& side = isVertical ? Vertical : Horizontal;
    Hit(isVertical, side.Layer - 1);
    ShowMiddleBlock();
}

// The layer argument is the count left after the hit, not the damage. It is stored before the
// early returns, so the segment still weakens when there is no effect manager to play the break.
void WallView::Hit(bool isVertical, int32_t layer) {
    if (layer < 0) return;
    SideDesc& side = isVertical ? Vertical : Horizontal;
    side.Layer = layer;
    side.Hit();
    if (!gameObject()) return;
    platform::Handle<game::EffectManager> effects = EffectManager();
    if (!effects) return;
    effects->PlayEffect<AEffect>(isVertical ? "VerticalWallBreak" : "HorizontalWallBreak", side.Position(),
                                 ItemColor::Unknown);
}

void WallView::Refresh() {
    ShowMiddleBlock();
    Vertical.SetInstant(Vertical.Layer);
    Horizontal.SetInstant(Horizontal.Layer);
}

void WallView::Start() {
    ALiveContent::Start();
    if (_started) return;
    _started = true;
    transform()->set_localScale(platform::Vector3::one());
}

// Both segments are emptied because views are pooled: UpdateWall sets one segment at a time, so a
// leftover layer on the other would come back as a wall the level does not have.
void WallView::OnKill() {
    Vertical.SetInstant(0);
    Horizontal.SetInstant(0);
    ALiveContent::OnKill();
}

void WallView::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(_middleBlock);
    remap.Remap(Horizontal._wall);
    remap.Remap(Vertical._wall);
}

std::vector<WallView*> Walls::Views() const {
    std::vector<WallView*> views;
    for (const auto& [coord, view] : WallsMap) views.push_back(view);
    return views;
}

Walls* Walls::Current() {
    return State().instance;
}
// The pointer here and the one in FieldTopology must change together, or the board's blocking
// checks and the damage calls would work on different extensions.
void Walls::set_Current(Walls* walls) {
    State().instance = walls;
    FieldTopology::SetWalls(walls);
}

WallView* Walls::GetWallAt(platform::Vector2Int coordinate) {
    Walls* walls = Current();
    return walls ? walls->WallsMap.GetValueOrDefault(coordinate, nullptr) : nullptr;
}

WallSegments Walls::SegmentsAt(platform::Vector2Int coordinate) {
    const WallView* view = WallsMap.GetValueOrDefault(coordinate, nullptr);
    return view ? WallSegments{true, view->HasVertical(), view->HasHorizontal()} : WallSegments{};
}

// For slot (2, 3), Right gives (3, 3) and Bottom gives (2, 2), while Left and Top stay at (2, 3).
// Two neighbouring slots therefore name their shared edge by the same coordinate.
platform::Vector2Int Walls::WallCoord(platform::Vector2Int slotCoord, Side side) {
    return FieldTopology::WallCoord(slotCoord, side);
}

bool Walls::IsBlocking(platform::Vector2Int coordinate, Side side) {
    return FieldTopology::IsWallBlocking(coordinate, side);
}

// Exist only says that a slot is configured across that side; the starting coordinate itself is
// not checked, which lets UpdateViews ask from outside the field. Diagonal sides keep Exist false.
WallEntry Walls::GetEntry(platform::Vector2Int coord, Side side) {
    WallEntry entry;
    entry.IsVertical = IsVerticalSide(side);
    entry.Coordinate = WallCoord(coord, side);
    if (!SideExtension::IsStraight(side)) return entry;
    const platform::Vector2Int other = coord + SideExtension::ToVector2Int(side);
    platform::Handle<game::FieldAssistant> field = gameObject() ? FieldAssistant() : nullptr;
    entry.Exist = field && field->SlotSettingsMap.ContainsKey(other);
    return entry;
}

// Answers from the level data, so a wall already broken in play still counts here.
bool Walls::IsWall(platform::Vector2Int coord, Side side, LevelExtensionInfo* info) {
    const WallEntry entry = GetEntry(coord, side);
    if (!entry.Exist || !info) return false;
    platform::Ref<SlotExtension> set = info->Item(entry.Coordinate, false);
    if (!set) return false;
    const std::string_view key = entry.IsVertical ? VerticalKey : HorizontalKey;
    return set->HasParameter(key) && set->Item(key)->Int() > 0;
}

void Walls::UpdateViews() {
    LevelExtensionInfo* info = Data().get();
    if (!info) return;
    constexpr Side order[] = {Side::Right, Side::Top, Side::Left, Side::Bottom};
    // The range runs one cell past the field because a border edge is found only from outside. The
    // left wall of slot (0, 0) is seen from (-1, 0) looking Right; from (0, 0) looking Left there
    // is no slot across. An inner edge is met from both sides and simply gets the same layers
    // twice.
    for (int32_t x = -1; x <= FieldAssistant::MaxWidth; ++x) {
        for (int32_t y = -1; y <= FieldAssistant::MaxHeight; ++y) {
            const platform::Vector2Int c{x, y};
            for (Side side : order) {
                if (!IsWall(c, side, info)) continue;
                const platform::Vector2Int w = WallCoord(c, side);
                const bool vertical = IsVerticalSide(side);
                // IsWall has just confirmed that this entry and key exist, so the lookups are not
                // checked again.
                const int32_t layer = info->Item(w, false)->Item(vertical ? VerticalKey : HorizontalKey)->Int();
                UpdateWall(w, layer, vertical);
                UpdateFallingSidesNear(c);
            }
        }
    }
}

void Walls::UpdateWall(platform::Vector2Int coord, int32_t layer, bool vertical) {
    WallView* view = WallsMap.GetValueOrDefault(coord, nullptr);
    if (!view) {
        platform::Handle<ContentPool> pool = Content();
        view = pool ? pool->Emit<WallView>() : nullptr;
        if (!view) {
            platform::Debug::LogError("Walls: no WallView template; the wall at " + platform::ToString(coord) +
                                      " has no view and blocks nothing");
            return;
        }
        view->SetaWallsInstance(this);
        WallsMap[coord] = view;
    }
    view->Coord = coord;
    // Needs a live field assistant; UpdateViews gets here only after GetEntry has found one.
    const platform::Vector2 pos = FieldAssistant()->CoordToPos(coord);
    view->transform()->set_position({pos.x, pos.y, 0.0f});
    (vertical ? view->Vertical : view->Horizontal).SetInstant(layer);
    // The joint depends on both segments, so it is refreshed after the new layer is set.
    view->Refresh();
}

void Walls::UpdateFallingSidesNear(platform::Vector2Int coord) {
    platform::Ref<game::SlotManager> slots = gameObject() ? SlotManager() : nullptr;
    if (!slots) return;
    auto update = [&slots](platform::Vector2Int at) {
        Slot* slot = slots->GetActiveSlot(at);
        if (slot && slot->FallPath) slot->FallPath->UpdateFallingSides();
    };
    update(coord);
    for (Side side : NeighbourOrder) update(coord + SideExtension::ToVector2Int(side));
}

void Walls::TryDestroyWalls(const std::vector<platform::Vector2Int>& slots, bool ignoreLayers) {
    if (Walls* walls = Current()) walls->DamageBetween(slots, ignoreLayers);
}

// Each edge is matched only from the slot whose coordinate holds it, so a pair counts once: with
// (1, 1) and (2, 1), only (2, 1) finds its left neighbour and loses a vertical layer. A coordinate
// listed twice does damage the edge twice.
void Walls::DamageBetween(const std::vector<platform::Vector2Int>& slots, bool ignoreLayers) {
    if (slots.empty()) return;
    auto damage = [this, ignoreLayers](WallView& view, platform::Vector2Int at, bool vertical) {
        SideDesc& side = vertical ? view.Vertical : view.Horizontal;
        if (side.Layer <= 0) return;
        // With 3 layers, ignoreLayers loops down to 0 and plays the break effect three times;
        // otherwise one pass leaves 2.
        do {
            view.DecreaseWall(vertical);
        } while (ignoreLayers && side.Layer > 0);
        // Fall sides change only once the last layer is gone, as a weakened wall still blocks.
        if (side.Layer < 1) UpdateFallingSidesNear(at);
    };
    for (const platform::Vector2Int& at : slots) {
        WallView* view = WallsMap.GetValueOrDefault(at, nullptr);
        if (!view) continue;
        for (const platform::Vector2Int& other : slots) {
            if (other == at) continue;
            if (other == platform::Vector2Int{at.x - 1, at.y}) damage(*view, at, true);
            if (other == platform::Vector2Int{at.x, at.y + 1}) damage(*view, at, false);
        }
    }
}

void Walls::Initialize() {
    ALevelExtension::Initialize();
    set_Current(this);
    // A repeated Initialize must not subscribe again, or one explosion would take several layers.
    if (_listening) return;
    _listening = true;
    Project::ExplosionHit() += platform::Bind(this, &Walls::ExplosionHitHandler);
    Project::PetMove() += platform::Bind(this, &Walls::PetMoveHandler);
}

void Walls::UpdateContents() {
    ALevelExtension::UpdateContents();
    UpdateViews();
}

void Walls::OnKill() {
    // Clears the registration only if it is still this extension's, so a late kill does not
    // unregister a newer one.
    if (Current() == this) set_Current(nullptr);
    WallsMap.Clear();
    if (_listening) {
        _listening = false;
        Project::ExplosionHit() -= platform::Bind(this, &Walls::ExplosionHitHandler);
        Project::PetMove() -= platform::Bind(this, &Walls::PetMoveHandler);
    }
    ALevelExtension::OnKill();
}

void Walls::ExplosionHitHandler(const std::vector<platform::Vector2Int>& coords, ALiveContent* attacker,
                                platform::Vector2Int epicentre) {
    (void)attacker;
    (void)epicentre;
    TryDestroyWalls(coords, false);
}

// A pet breaks the walls between the slots it is given whatever their layers, while an explosion
// takes one layer. Null slots are skipped.
void Walls::PetMoveHandler(const std::vector<Slot*>& slots) {
    std::vector<platform::Vector2Int> coords;
    coords.reserve(slots.size());
    for (const Slot* slot : slots)
        if (slot) coords.push_back(slot->Coord());
    TryDestroyWalls(coords, true);
}

}  // namespace game

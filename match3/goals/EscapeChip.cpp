/*
 * Runs a layered ground chip from its settings to its destruction. ApplyContentSettings reads
 * layers, escapist and buried content, and OnChangeLayer then draws the result and redraws after a
 * layer change. A hit lets the escapist hop to a neighbour after a short wait; when the chip
 * breaks, it makes a last hop or is sent to its goal, and buried content takes over the cell.
 * Since a chip's picture depends on its neighbours, falling, landing, platform moves and death
 * also refresh the chips around. One chip, held in static state, listens to platform moves for all
 * of them.
 */
#include "match3/goals/EscapeChip.h"

#include <algorithm>
#include <optional>
#include <string>

#include "board/contents/EffectManager.h"
#include "board/contents/HitBehaviours.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotLinks.h"
#include "board/contents/LevelSettings.h"
#include "match3/Falling.h"
#include "board/contents/effects/AEffect.h"
#include "match3/goals/ItemFlyingToGoal.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game {
namespace {

struct MainEscapeChip {
    platform::Handle<EscapeChip> chip;
};

platform::Handle<EscapeChip>& MainHandle() {
    return platform::StaticState<MainEscapeChip>::Get().chip;
}

// An empty sprite is assigned as well, which is how callers blank a renderer.
void SetSprite(platform::SpriteRenderer* renderer, platform::Ref<platform::Sprite> sprite, int32_t order) {
    if (!renderer) return;
    renderer->sprite = std::move(sprite);
    renderer->sortingOrder = order;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The escapist.

Escapist::Escapist(const Escapist& o) : ItemFlyingToGoal(o), _icon(o._icon), _layerSprites(o._layerSprites) {}

void Escapist::OnRemap(platform::ObjectRemap& remap) {
    ItemFlyingToGoal::OnRemap(remap);
    remap.Remap(_icon);
}

void Escapist::SetLayer(int32_t layer, int32_t sortingIndex) {
    // Layers up to 3 use entry 2, layer 4 uses entry 1 and layer 5 entry 0. Layer 6 would give -1,
    // which the range check turns into an empty picture.
    const int32_t entry = layer < 3 ? 2 : 5 - layer;
    platform::Ref<platform::Sprite> sprite;
    if (entry >= 0 && entry < static_cast<int32_t>(_layerSprites.size()))
        sprite = _layerSprites[static_cast<size_t>(entry)];
    SetSprite(_icon.Get(), std::move(sprite), sortingIndex);
}

// ---------------------------------------------------------------------------------------------
// The patch art.

bool EscapeChipMultislotArt::IsOccupied(game::Slot* slot) {
    return slot && dynamic_cast<EscapeChip*>(slot->Chip()) != nullptr;
}

// The test is not symmetrical: a chip asking with layer 1 joins a neighbour of 2, but one asking
// with 2 does not join a neighbour of 1.
bool EscapeChipMultislotArt::HasSameLayer(game::Slot* slot, int32_t layer) {
    auto* chip = slot ? dynamic_cast<EscapeChip*>(slot->Chip()) : nullptr;
    return chip && (chip->Layer() >= layer || chip->Layer() > 2);
}

bool EscapeChipMultislotArt::HasSameState(game::Slot* slot, ASlotContent* self) {
    auto* other = slot ? dynamic_cast<EscapeChip*>(slot->Chip()) : nullptr;
    auto* mine = dynamic_cast<EscapeChip*>(self);
    if (!other || !mine) return false;
    if (other->IssMovingOnPlatform() != mine->IssMovingOnPlatform()) return false;
    const bool falling = other->State() == ASlotContent::ContentState::Falling ||
                         mine->State() == ASlotContent::ContentState::Falling;
    if (!falling) return true;
    const platform::Vector3 a = other->transform()->position();
    const platform::Vector3 b = mine->transform()->position();
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    const float squared = dx * dx + dy * dy;
    // Grid steps only: a chip caught mid-fall does not join its neighbours.
    constexpr float Tolerance = 1e-4f;
    // The squared distance is 1 for a straight neighbour and 2 for a diagonal one on a grid of
    // unit steps. Half a step below a neighbour gives 0.25 and does not join.
    return std::abs(squared - 1.0f) < Tolerance || std::abs(squared - 2.0f) < Tolerance;
}

void EscapeChipMultislotArt::SetColor(platform::Color color) {
    for (const auto& part : _part)
        if (part) part->color = color;
}

void EscapeChipMultislotArt::SetSortingIndex(int32_t index) {
    for (const auto& part : _part)
        if (part) part->sortingOrder = index;
}

// ---------------------------------------------------------------------------------------------
// The escape chip.

EscapeChip::EscapeChip(const EscapeChip& o)
    : AChip(o),
      _layerColors(o._layerColors),
      _layerSprites(o._layerSprites),
      _topBorderDecorSprites(o._topBorderDecorSprites),
      _topBorderDecor(o._topBorderDecor),
      _art(o._art),
      _layerDecor(o._layerDecor),
      _layer(o._layer) {}

void EscapeChip::OnRemap(platform::ObjectRemap& remap) {
    AChip::OnRemap(remap);
    for (auto& renderer : _topBorderDecor) remap.Remap(renderer);
    remap.Remap(_art);
    remap.Remap(_layerDecor);
}

EscapeChip* EscapeChip::MainInstance() {
    return MainHandle().Get();
}

Escapist* EscapeChip::CurrentEscapist() const {
    return _escapist.Get();
}

// Layer 1 gives band 0, layer 2 band 1, and layers 3 to 5 band 2. Layer 0 is clamped to band 0, so
// the result can always serve in the sorting sums.
int32_t EscapeChip::Band(int32_t layer) {
    return std::clamp(layer - 1, 0, 2);
}

void EscapeChip::Initialize() {
    AChip::Initialize();
    platform::Handle<EscapeChip>& main = MainHandle();
    // A main chip lying in the pool is replaced too. It has to stop listening first, or each
    // platform move would be handled twice.
    if (!main || main->FreeInPool) {
        if (main && main.Get() != this) main->ListenToPlatforms(false);
        main = platform::Handle<EscapeChip>(this);
        ListenToPlatforms(true);
    }
}

void EscapeChip::ListenToPlatforms(bool listen) {
    // Keeps bindings paired: a repeated call with the same value neither subscribes a second time
    // nor removes a binding that is not there.
    if (listen == _listensToPlatforms) return;
    _listensToPlatforms = listen;
    if (listen) {
        Project::BeforePlatformMove() += platform::Bind(this, &EscapeChip::BeforePlatformMove);
        Project::AfterPlatformMove() += platform::Bind(this, &EscapeChip::AfterPlatformMove);
    } else {
        Project::BeforePlatformMove() -= platform::Bind(this, &EscapeChip::BeforePlatformMove);
        Project::AfterPlatformMove() -= platform::Bind(this, &EscapeChip::AfterPlatformMove);
    }
}

void EscapeChip::BeforePlatformMove(SlotPlatform* platform) {
    MarkPlatformChips(platform, true);
}

void EscapeChip::AfterPlatformMove(SlotPlatform* platform) {
    MarkPlatformChips(platform, false);
}

void EscapeChip::MarkPlatformChips(SlotPlatform* platform, bool moving) {
    if (!platform) return;
    for (const platform::Handle<game::Slot>& slot : platform->CarriedSlots()) {
        if (!slot) continue;
        auto* chip = dynamic_cast<EscapeChip*>(slot->Chip());
        if (!chip) continue;
        // The flag has to change before the redraw, because HasSameState compares it between
        // neighbours.
        chip->set_IssMovingOnPlatform(moving);
        chip->UpdateOwnArt();
        // A chip drawn early in this loop compared itself with carried chips not yet marked.
        // Refreshing the surroundings of each later chip brings it up to date.
        chip->UpdateArt(slot.Get());
    }
}

void EscapeChip::OnDestroy() {
    ReleaseBehaviours();
    ListenToPlatforms(false);
    // Existence is asked first, so that teardown does not reach for a static state that is not
    // there. The role is then left empty until another chip runs Initialize.
    if (platform::StaticState<MainEscapeChip>::Exists() && MainHandle().Get() == this) MainHandle() = {};
    AChip::OnDestroy();
}

void EscapeChip::Setup(game::Slot* slot, platform::Vector2Int rectSize) {
    AChip::Setup(slot, rectSize);
    // A chip can be set up more than once, so the old behaviours go first; otherwise they would be
    // left without their OnDestroy call.
    ReleaseBehaviours();
    _nearMatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    // Every match beside it takes a layer, even two of one turn.
    _nearMatchBeh->CheckMatchDate(false);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
}

// The refs are empty afterwards, so a second call does nothing and both OnKill and OnDestroy can
// use it.
void EscapeChip::ReleaseBehaviours() {
    if (_nearMatchBeh) _nearMatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _nearMatchBeh.reset();
    _nearRiddleBeh.reset();
}

void EscapeChip::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    // The layer has to be set before the escapist is added, because AddEscapist picks its picture
    // and sorting from it. Setting it draws nothing; OnChangeLayer at the end does that.
    set_Layer(ReadLayerSetting(*this, slot, info, GetLayerCount(), name()));
    ReadBuried(slot, info);
    const bool hasEscapist = info && info->HasParameter(EscapistKey) && info->Item(EscapistKey)->Bool();
    SetupEscapist(hasEscapist);
    OnChangeLayer(Layer());
}

void EscapeChip::ReadBuried(game::Slot* slot, SlotContent* info) {
    // Cleared before any early return, so a reused chip cannot keep what an earlier setting
    // buried.
    _buriedChipData.reset();
    if (!info || !info->HasParameter(BuriedChipKey)) return;
    const std::string text = info->Item(BuriedChipKey)->Text;
    if (text.empty()) return;
    std::optional<SlotContent> record;
    // Text that does not parse and a record without a name both end up here, so they share one log
    // message and the same result: nothing buried.
    std::string fault;
    try {
        record = platform::JsonUtility::FromJson<SlotContent>(text);
        if (!record || record->name.empty()) fault = "it names no content";
    } catch (const platform::Exception& e) {
        fault = e.what();
    }
    if (!fault.empty()) {
        // The chip still breaks; only nothing is left in its cell.
        platform::Debug::LogError(Utils::FormatText("{0} {1}: the buried content \"{2}\" does not read ({3}); "
                                                    "nothing is buried.",
                                                    name(), WhereOnField(*this, slot), text, fault),
                                  gameObject());
        return;
    }
    _buriedChipData = platform::MakeRef<SlotContent>(std::move(*record));
}

void EscapeChip::SetupEscapist(bool hasEscapist) {
    if (hasEscapist) {
        // An escapist already present is kept, so applying the settings again does not take a
        // second one from the pool.
        if (!_escapist) AddEscapist(nullptr);
    } else {
        RemoveEscapist();
    }
}

// The chip should hold no escapist when this is called, since the handle is overwritten without
// killing the old one. SetupEscapist and TryEscape check that beforehand.
void EscapeChip::AddEscapist(Escapist* escapist) {
    if (!escapist) {
        platform::Handle<ContentPool> pool = Content();
        escapist = pool ? pool->Emit<Escapist>(nullptr, false, true) : nullptr;
        if (!escapist) {
            platform::Debug::LogError(name() + " " + WhereOnField(*this, nullptr) +
                                          ": no escapist template; the chip holds none.",
                                      gameObject());
            return;
        }
    }
    _escapist = platform::Handle<Escapist>(escapist);
    escapist->transform()->SetParent(transform(), false);
    escapist->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
    // Two above the ground and one above the decoration: at layer 4 the ground sorts at 11, the
    // decoration at 12 and the escapist at 13.
    escapist->SetLayer(_layer, GetSortingIndex() + 2);
}

void EscapeChip::RemoveEscapist() {
    // The member is emptied before Kill, so whatever Kill sets off already sees a chip without an
    // escapist. One that is back in the pool is not killed again.
    platform::Handle<Escapist> escapist = std::move(_escapist);
    _escapist = {};
    if (escapist && !escapist->FreeInPool) escapist->Kill();
}

void EscapeChip::EscapeTo(EscapeChip* other) {
    if (!other || other == this || !_escapist) return;
    Escapist* escapist = _escapist.Get();
    // Let go before the other chip takes it, so that two chips never hold the same escapist.
    _escapist = {};
    other->AddEscapist(escapist);
}

bool EscapeChip::TryEscape() {
    game::Slot* slot = Slot();
    if (!_escapist || !slot) return false;
    // The order of the sides decides which neighbour wins when several are free. Chips being
    // destroyed and chips with an escapist of their own are passed over.
    for (Side side : SideExtension::OnlyStraightSides) {
        game::Slot* near = (*slot)[side];
        auto* other = near ? dynamic_cast<EscapeChip*>(near->Chip()) : nullptr;
        if (!other || other == this || other->IsDestroying() || other->HasEscapist()) continue;
        EscapeTo(other);
        return true;
    }
    return false;
}

platform::Routine EscapeChip::DelayedEscape() {
    co_yield WaitForSecondsAsFixedFrames(0.15f);
    // The board may have changed during the wait, and TryEscape checks escapist, slot and
    // neighbours afresh. If none is free, the escapist stays where it is.
    TryEscape();
}

int32_t EscapeChip::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    (void)ignoreSpawn;
    // The hop is only scheduled here and does not depend on the outcome of the hit. If the hit
    // breaks the chip, EscapeOrDie makes its own attempt without waiting.
    if (_escapist) StartCoroutine(DelayedEscape());
    return AChip::Hit(reason, ignoreLayers, false);
}

void EscapeChip::EscapeOrDie() {
    // During preparation no hop is tried. After a successful hop _escapist is empty, so the part
    // below is skipped.
    if (!IsPreparing()) TryEscape();
    if (_escapist) {
        // Listeners are told while the escapist is still alive and held; only then is it killed.
        Project::ItemFlyToTarget().Invoke(_escapist.Get());
        RemoveEscapist();
    }
}

void EscapeChip::OnCreateDestroyingEffect() {
    AChip::OnCreateDestroyingEffect();
    // Has to come before the chip is detached below, because the search for a free neighbour
    // starts from the chip's own slot.
    EscapeOrDie();
    if (!_buriedChipData) return;
    game::Slot* slot = Slot();
    if (!slot) return;
    // A reference of its own keeps the record alive while the content is created, even if OnKill
    // resets the member in the meantime.
    const platform::Ref<SlotContent> data = _buriedChipData;
    Falling* falling = Falling::Of(*this);
    // Gravity must neither fill nor empty the cell between this chip and what it buried.
    Falling::Hold(falling, slot, Falling::LockReason::ContentReplace, this);
    // The cell has to be free before the buried content is created in it, and both steps lie
    // between Hold and Release.
    slot->DetachContent(static_cast<ASlotContent*>(this));
    if (platform::Handle<game::FieldAssistant> field = FieldAssistant()) field->CreateSlotContent(slot, *data, true);
    Falling::Release(falling, slot, Falling::LockReason::ContentReplace, this);
}

platform::Routine EscapeChip::Destroying() {
    SpawnDestroyingEffect(1);
    co_yield WaitForSecondsAsFixedFrames(0.2f);
}

void EscapeChip::SpawnDestroyingEffect(int32_t layer) {
    if (IsPreparing()) return;
    platform::Handle<RunTime> runtime = RunTimeInstance();
    if (!runtime || !runtime->EffectManager) return;
    // The number completes the effect's name, so layer 3 asks for GroundDestroing3. The name is a
    // lookup key and its spelling has to match the effect's.
    runtime->EffectManager->PlayEffect<AEffect>("GroundDestroing" + std::to_string(layer), Position(),
                                                ItemColor::Unknown);
}

void EscapeChip::OnChangeLayer(int32_t layer) {
    // Compares with the layer last drawn, so it has to run before that is updated. Going from 5 to
    // 4 plays effect 4; the first call starts from 0 and plays none.
    if (layer < _currentLayer) SpawnDestroyingEffect(layer);
    _currentLayer = layer;
    if (layer <= 0) return;
    const int32_t band = Band(layer);
    if (_art) {
        _art->Setup(this);
        // With fewer colours than bands the last one is reused: with two colours, band 2 takes
        // index 1.
        if (!_layerColors.empty())
            _art->SetColor(_layerColors[static_cast<size_t>(std::min<int32_t>(band, static_cast<int32_t>(_layerColors.size()) - 1))]);
        // Each band takes three sorting orders, for ground, decoration and escapist: 5, 6, 7 for
        // band 0 and 8, 9, 10 for band 1. A higher band thus lies wholly above a lower one.
        _art->SetSortingIndex(3 * band + 5);
    }
    platform::Ref<platform::Sprite> decor;
    // Layers 4 and 5 take entries 0 and 1. For the others the sprite stays empty and clears a
    // decoration drawn before.
    if (layer >= 4 && layer - 4 < static_cast<int32_t>(_layerSprites.size()))
        decor = _layerSprites[static_cast<size_t>(layer - 4)];
    SetSprite(_layerDecor.Get(), std::move(decor), 3 * band + 6);
    // This refreshes the chips around the slot but not this one, whose own border follows in the
    // next call.
    if (game::Slot* slot = Slot()) UpdateArt(slot);
    UpdateTopBorder();
    if (_escapist) _escapist->SetLayer(layer, 3 * band + 7);
}

void EscapeChip::UpdateOwnArt() {
    if (_art) _art->UpdateSprite();
}

// When the slot holds no escape chip, one that Falling reports as incoming counts as its neighbour
// already, except during preparation. A chip being destroyed counts as absent, so its neighbours
// close their edges.
EscapeChip* EscapeChip::TryGetChipIn(game::Slot* slot) {
    if (!slot || !slot->IsActiveSlot) return nullptr;
    auto* chip = dynamic_cast<EscapeChip*>(slot->Chip());
    if (!chip && !IsPreparing()) {
        if (Falling* falling = Falling::Of(*this)) chip = dynamic_cast<EscapeChip*>(falling->FindIncomingChip(slot));
    }
    if (chip && chip->IsDestroying()) return nullptr;
    return chip;
}

// Only an equal layer continues the border, unlike HasSameLayer, which also joins unequal ones.
bool EscapeChip::HasBorderPart(Side side) {
    game::Slot* slot = Slot();
    if (!slot) return false;
    EscapeChip* other = TryGetChipIn((*slot)[side]);
    return other && other->Layer() == Layer();
}

void EscapeChip::UpdateTopBorder() {
    if (State() == ContentState::Falling) return;
    game::Slot* slot = Slot();
    if (!slot) return;
    EscapeChip* above = TryGetChipIn((*slot)[Side::Top]);
    // While the chip above is breaking, the border stays as it is. That chip's OnKill refreshes
    // its surroundings later, which redraws this one.
    if (game::Slot* top = (*slot)[Side::Top]; top && top->IsActiveSlot) {
        if (auto* chip = dynamic_cast<EscapeChip*>(top->Chip()); chip && chip->IsDestroying()) return;
    }
    auto show = [this](size_t half, int32_t piece, int32_t order) {
        if (half >= _topBorderDecor.size() || !_topBorderDecor[half]) return;
        platform::Ref<platform::Sprite> sprite;
        if (piece >= 0 && piece < static_cast<int32_t>(_topBorderDecorSprites.size()))
            sprite = _topBorderDecorSprites[static_cast<size_t>(piece)];
        SetSprite(_topBorderDecor[half].Get(), std::move(sprite), order);
    };
    constexpr size_t LeftHalf = 0;
    constexpr size_t RightHalf = 1;
    // Ground at least as high above covers the edge. Piece -1 is outside the list, so both halves
    // get an empty sprite.
    if (above && above->Layer() >= Layer()) {
        show(LeftHalf, -1, 0);
        show(RightHalf, -1, 0);
        return;
    }
    const bool l = HasBorderPart(Side::Left);
    const bool tl = HasBorderPart(Side::TopLeft);
    const bool r = HasBorderPart(Side::Right);
    const bool tr = HasBorderPart(Side::TopRight);
    const int32_t order = 3 * Band(Layer()) + 6;
    // A neighbour on the right without one above it gives piece 0, both give 1, and no neighbour
    // gives 2. The left half follows the same pattern with 3, 4 and 5.
    show(RightHalf, r && !tr ? 0 : (r && tr ? 1 : 2), order);
    show(LeftHalf, l && !tl ? 3 : (l && tl ? 4 : 5), order);
}

void EscapeChip::UpdateArt(game::Slot* slot) {
    if (!slot) return;
    for (Side side : SideExtension::AllSides) {
        EscapeChip* chip = TryGetChipIn((*slot)[side]);
        if (!chip) continue;
        // Calls the chips' own refreshes rather than their UpdateArt, so the update does not
        // spread further across the board from here.
        chip->UpdateOwnArt();
        chip->UpdateTopBorder();
    }
}

void EscapeChip::OnFall(game::Slot* from, game::Slot* to) {
    // Refreshes the chips around the slot being left; those around the new one follow in Landed.
    UpdateArt(from);
    UpdateOwnArt();
    AChip::OnFall(from, to);
}

void EscapeChip::Landed() {
    AChip::Landed();
    UpdateOwnArt();
    // UpdateTopBorder does nothing while the state is Falling, so the border has to be brought up
    // to date after the landing.
    UpdateTopBorder();
    UpdateArt(Slot());
}

void EscapeChip::OnKill() {
    _buriedChipData.reset();
    RemoveEscapist();
    // Fetched before the base call and kept in a handle, because the neighbours are redrawn only
    // after the base has finished and the slot may be gone by then.
    game::Slot* last = LastSlot();
    platform::Handle<game::Slot> lastSlot(last);
    AChip::OnKill();
    ReleaseBehaviours();
    // Without this a chip drawn with 5 layers and reused with 2 would look as if it had lost
    // layers, and OnChangeLayer would ask for a breaking effect.
    _currentLayer = 0;
    // A chip killed during a platform move would otherwise keep the flag, and HasSameState would
    // hold it apart from resting neighbours on its next use.
    _isMovingOnPlatform = false;
    if (lastSlot) UpdateArt(lastSlot.Get());
}

}  // namespace game

/*
 * A box loses layers to hits and, when it breaks, drops the items from its level data onto slots
 * of the field. Destroying takes them unit by unit, asks BoxBlockExtension for a target slot and
 * launches a flight with SpawnContent; ContentArriveHandler later finds the flight by its id,
 * builds the content and closes the flight with EndFlight. Until then a flight locks gravity at
 * its slot, holds the next move and may keep a trail, so OnKill has to close the flights still in
 * the air too. The extension remembers the slots it gave out until the next wait for a move, which
 * keeps units from aiming at the same one.
 */
#include "features/obstacles/BoxBlock.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "board/contents/AChip.h"
#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/HitBehaviours.h"
#include "board/contents/Presentation.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelParameter.h"
#include "board/session/SessionInfo.h"
#include "board/data/SlotSettings.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Easing.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/obstacles/Dough.h"
#include "board/contents/LevelSettings.h"
#include "board/contents/SimpleChip.h"
#include "features/topology/PassThrough.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "match3/bombs/Airplane.h"
#include "match3/bombs/CrossBomb.h"
#include "match3/bombs/PuzzleEffect.h"
#include "match3/bombs/RiddleBomb.h"
#include "match3/bombs/SimpleBomb.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

constexpr int32_t UniversalIndex = static_cast<int32_t>(ItemColor::Universal);
constexpr float DropInterval = 0.35f;
constexpr float EndWait = 0.2f;
constexpr float TrailRaise = 0.15f;
constexpr float ToStartTime = 0.2f;
constexpr float PathTime = 0.3f;

// The kinds a dropped item may replace, in the order they are preferred.
template <class T>
bool IsKind(const AChip* chip) {
    // The test follows inheritance, so a chip derived from T counts as T.
    return dynamic_cast<const T*>(chip) != nullptr;
}
using KindTest = bool (*)(const AChip*);
constexpr KindTest ReplaceableKinds[] = {&IsKind<SimpleChip>, &IsKind<Airplane>, &IsKind<CrossBomb>,
                                         &IsKind<SimpleBomb>, &IsKind<RiddleBomb>};

bool Contains(const std::vector<platform::Vector2Int>& coords, platform::Vector2Int coord) {
    return std::find(coords.begin(), coords.end(), coord) != coords.end();
}

bool HasPassThroughExit(const Slot* slot) {
    return slot->CheckModifier([](ASlotModifier* m) { return dynamic_cast<PassThroughExit*>(m) != nullptr; });
}

}  // namespace

// Items, drop area, extension and flights are not copied: they belong to one box on one field and
// are filled in after the copy is made.
BoxBlock::BoxBlock(const BoxBlock& o)
    : ABlock(o),
      IConfigurable(o),
      ILayered(o),
      IDestroyable(o),
      _layeredIcons(o._layeredIcons),
      _effects(o._effects),
      _boxClosedRend(o._boxClosedRend),
      _flyEffectsPool(o._flyEffectsPool),
      _layer(o._layer) {}

// The handles copied from the template are turned to the copy's own nodes; left alone, a copy
// would animate the template's picture, effects and trails. The layer icons are sprites, not
// nodes, and need no remapping.
void BoxBlock::OnRemap(platform::ObjectRemap& remap) {
    ABlock::OnRemap(remap);
    remap.Remap(_boxClosedRend);
    for (auto& effect : _effects) remap.Remap(effect);
    for (auto& trail : _flyEffectsPool) remap.Remap(trail);
}

void BoxBlock::Initialize() {
    ABlock::Initialize();
    ReleaseBehaviours();
    _nearmatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
}

// The flag is raised after the layer and picture are set, because DestroyEffect returns early
// without it: setting up a box must not play the pulse or a break effect.
void BoxBlock::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    set_Layer(ReadLayerSetting(*this, slot, info, GetLayerCount(), "BoxBlock"));
    ShowClosedPicture();
    initialized = true;
    SetContents(info);
}

// Clears before it reads, so an early return leaves an empty box and not the items of an earlier
// use.
void BoxBlock::SetContents(SlotContent* info) {
    _items.clear();
    _dropArea.clear();
    if (!info || !info->HasParameter(BoxDataKey)) return;
    const std::string text = info->Item(BoxDataKey)->Text;
    std::optional<BoxData> data;
    try {
        std::vector<std::string> wrongKinds;
        data = platform::JsonUtility::FromJson<BoxData>(text, wrongKinds);
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogWarning(
                Utils::FormatText("BoxBlock {0}: its boxdata passes over {1}.", WhereOnField(*this, nullptr), wrong),
                gameObject());
    } catch (const platform::Exception& e) {
        // Still a box: it takes its layers and breaks, holding nothing.
        platform::Debug::LogError(Utils::FormatText("BoxBlock {0}: its boxdata does not read ({1}); the box is empty.",
                                                    WhereOnField(*this, nullptr), e.Message()),
                                  gameObject());
        return;
    }
    if (!data) return;
    _items = std::move(data->Contents);
    for (ContentData& item : _items) {
        // The cap also bounds the time the break takes, as a unit that finds a target costs 0.35
        // seconds. Zero and negative counts need no care here, since the loop in Destroying passes
        // over them.
        if (item.Count > MaxItemCount) {
            platform::Debug::LogWarning(
                Utils::FormatText("BoxBlock {0}: {1} x{2} is more than the field holds; it drops {3}.",
                                  WhereOnField(*this, nullptr), item.Name, item.Count, MaxItemCount),
                gameObject());
            item.Count = MaxItemCount;
        }
    }
    platform::Ref<game::SlotManager> slots = gameObject() ? SlotManager() : nullptr;
    if (!slots) return;
    // Coordinates without an active slot are left out. If none remains, the area is empty and
    // Destroying uses the whole field.
    for (platform::Vector2Int coord : data->Area)
        if (game::Slot* active = slots->GetActiveSlot(coord)) _dropArea.emplace_back(active);
}

void BoxBlock::SetExtension(BoxBlockExtension* controller) {
    _extension = platform::Handle<BoxBlockExtension>(controller);
}

BoxBlockExtension* BoxBlock::Extension() const {
    return _extension.Get();
}

// Takes from the back, so the last entry of the data drops first. The caller must make sure that
// _items is not empty.
ContentData BoxBlock::GetNextContentsItem() {
    ContentData item = std::move(_items.back());
    _items.pop_back();
    return item;
}

void BoxBlock::ShowClosedPicture() {
    if (!_boxClosedRend || _layeredIcons.empty()) return;
    // Layer 1 shows icon 0. With three icons, layer 3 shows icon 2, layer 5 is held at icon 2 and
    // layer 0 at icon 0.
    const int32_t index = std::clamp(_layer - 1, 0, static_cast<int32_t>(_layeredIcons.size()) - 1);
    _boxClosedRend->sprite = _layeredIcons[static_cast<size_t>(index)];
}

void BoxBlock::OnChangeLayer(int32_t layer) {
    ShowClosedPicture();
    DestroyEffect(layer);
    if (Sound) Sound->Play("Destroying");
    if (Animator) Animator->Play("LayerDown");
}

void BoxBlock::DestroyEffect(int32_t layer) {
    if (!initialized) return;
    if (_boxClosedRend) {
        platform::Transform& picture = *_boxClosedRend->transform();
        // A pulse still running is stopped first, and the scale is brought back to 1.0 from
        // wherever it stood. Then it goes up to 1.1 and back, 0.05 + 2 x 0.3 = 0.65 seconds in
        // all; an odd number of loops would leave the picture enlarged.
        platform::DOKill(picture);
        platform::DOScale(picture, 1.0f, 0.05f)->SetEase(platform::Ease::InOutSine);
        platform::DOScale(picture, 1.1f, 0.3f)
            ->SetDelay(0.05f)
            .SetEase(platform::Ease::InOutSine)
            .SetLoops(2, platform::LoopType::Yoyo);
    }
    // The index is the layer just reached, so going from 3 to 2 plays effect 2. A layer without an
    // effect still gets the pulse.
    if (layer < 0 || layer >= static_cast<int32_t>(_effects.size())) return;
    ParticleEffect* effect = _effects[static_cast<size_t>(layer)].Get();
    if (!effect) return;
    effect->gameObject()->SetActive(true);
    BoardSession::PutUnderSceneFolder(*this, effect->transform(), true);
    effect->Play();
}

ItemColor BoxBlock::DrawUniversalColor() {
    SessionInfo* session = BoardSession::Current(*this);
    if (!session || !session->Design || !session->Design->colorsToGenerate ||
        session->Design->colorsToGenerate->empty()) {
        platform::Debug::LogError(
            Utils::FormatText("BoxBlock {0} holds an item of any colour but the level names no colours; it drops "
                              "uncoloured.",
                              WhereOnField(*this, nullptr)),
            gameObject());
        return ItemColor::Unknown;
    }
    return ConsequentRandom::RandomElement(*session->Design->colorsToGenerate);
}

platform::Routine BoxBlock::Destroying() {
    if (Sound) Sound->Play("Destroying");
    // Without an extension to choose slots, or without a pool to take templates from, the box
    // breaks without dropping anything and only the end wait remains.
    platform::Handle<ContentPool> pool = _extension ? Content() : nullptr;
    if (_extension && pool) {
        while (!_items.empty()) {
            ContentData item = GetNextContentsItem();
            // The colour is drawn once per entry, so a universal item with a count of 3 drops
            // three units of the same colour.
            if (item.Index == UniversalIndex) item.Index = static_cast<int32_t>(DrawUniversalColor());
            while (item.Count > 0) {
                // The pool logs a name without a template; that unit is dropped.
                auto* templ = pool->GetPrefab<ASlotContent>(item.Name);
                // Counted down before the tests, so a unit that cannot be dropped is still used up
                // and the loop ends, also when the extension disappears during a wait.
                --item.Count;
                if (!templ || !_extension) continue;
                // Both slot lists are built anew for each unit, because slots can go or change
                // while the routine waits between drops.
                std::vector<game::Slot*> area;
                for (const auto& slot : _dropArea)
                    if (slot) area.push_back(slot.Get());
                std::vector<game::Slot*> whole;
                if (platform::Ref<game::SlotManager> slots = SlotManager()) whole = slots->GetAllActive();
                game::Slot* target = _extension->GetTargetFor(templ, area.empty() ? whole : area);
                // The drop area comes first and the whole field second. With an empty area the
                // first call has already searched the field, so it is not repeated.
                if (!target && !area.empty()) target = _extension->GetTargetFor(templ, whole);
                if (target) {
                    SpawnContent(target, item, templ);
                    if (Match3SwapRule* rule = Match3SwapRule::Of(*this))
                        rule->NeedProcessGravityBeforePlayerMove = true;
                    // Only a launched flight is followed by a pause; a unit without a target takes
                    // no time.
                    co_yield WaitForSecondsAsFixedFrames(DropInterval);
                } else {
                    DropWithoutTarget(templ, item);
                }
            }
        }
    }
    co_yield WaitForSecondsAsFixedFrames(EndWait);
}

// The index is a skin for skinned content and a colour for the rest. A skin out of range becomes
// skin 0, as with index 7 and four skins. Callers pass false for colour when the content was
// already created with it.
void BoxBlock::ApplySkinAndColor(ASlotContent* content, int32_t index, bool colour) {
    if (!content) return;
    if (auto* skinned = dynamic_cast<ISkinned*>(content)) {
        skinned->SetSkin(index >= 0 && index < skinned->GetSkinsCount() ? index : 0);
    } else if (colour) {
        if (IColored* colored = content->Colored()) colored->set_Color(static_cast<ItemColor>(index));
    }
}

void BoxBlock::DropWithoutTarget(ASlotContent* templ, const ContentData& item) {
    platform::Handle<ContentPool> pool = Content();
    auto* unit = pool ? pool->Emit<ASlotContent>(templ, false, true) : nullptr;
    if (!unit) return;
    ApplySkinAndColor(unit, item.Index, true);
    unit->set_Position(Position());
    // Counted as collected by the goals.
    unit->DestroyImmediately(HitReason::Collect);
}

// Books the slot and the next move before anything flies; EndFlight undoes both. The template is
// listed as the activity because the unit itself does not exist until it lands.
void BoxBlock::SpawnContent(game::Slot* target, const ContentData& item, ASlotContent* templ) {
    if (Falling* falling = Falling::Of(*this))
        falling->AddContentToGravityLocker(target, Falling::LockReason::ContentReplace, this);
    platform::Handle<ALiveContent> held(templ);
    if (Match3SwapRule* rule = Match3SwapRule::Of(*this)) rule->BeforePlayerMoveContentActivity.push_back(held);

    Flight flight;
    flight.slot = platform::Handle<game::Slot>(target);
    flight.templ = held;
    flight.item = item;
    // The landing callback carries this id and not a pointer, since _inAir changes while flights
    // are up. Once OnKill has emptied the list the id is not found and a late callback does
    // nothing.
    flight.id = _nextFlightId++;
    const uint64_t id = flight.id;
    platform::Handle<BoxBlock> self(this);

    if (!_flyEffectsPool.empty()) {
        flight.trail = _flyEffectsPool.back();
        _flyEffectsPool.pop_back();
    }
    platform::ParticleSystem* trail = flight.trail.Get();
    if (trail) {
        // The trail is switched off and cleared while it returns to its place in the box, so it
        // draws no streak from its last landing.
        trail->gameObject()->SetActive(false);
        trail->Clear();
        trail->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
        platform::Vector3 start = trail->transform()->position();
        start.y += TrailRaise;
        const platform::Vector3 end = target->transform()->position();
        const auto curve = CurveUtils::CreateCurve(start, end, 0.4f, 3.0f);
        trail->gameObject()->SetActive(true);
        platform::Transform& node = *trail->transform();
        // Two tweens share the node in turn: it rises by 0.15 in 0.2 seconds, and the path,
        // delayed by the same 0.2, then takes it to the slot in 0.3. Changing ToStartTime moves
        // both together.
        platform::DOMove(node, start, ToStartTime);
        flight.tween = platform::DOPath(node, {curve[0], curve[1], curve[2]}, PathTime, platform::PathType::CatmullRom);
        flight.tween->SetDelay(ToStartTime).SetEase(platform::Ease::InSine).OnComplete([self, id] {
            if (self) self->ContentArriveHandler(id);
        });
    } else {
        // A box whose trails are all in the air: the item flies unseen and lands on time.
        flight.tween = platform::Tweens::DelayedCall(
            ToStartTime + PathTime,
            [self, id] {
                if (self) self->ContentArriveHandler(id);
            },
            false);
    }
    _inAir.push_back(std::move(flight));
}

void BoxBlock::ContentArriveHandler(uint64_t flightId) {
    auto it = std::find_if(_inAir.begin(), _inAir.end(), [flightId](const Flight& f) { return f.id == flightId; });
    if (it == _inAir.end()) return;
    // Moved out and erased before any content is touched, so nothing below depends on an iterator
    // into _inAir and OnKill cannot close the same flight a second time.
    Flight flight = std::move(*it);
    _inAir.erase(it);
    game::Slot* target = flight.slot.Get();
    auto* templ = dynamic_cast<ASlotContent*>(flight.templ.Get());
    // If the slot or template has gone, or the session is preparing, nothing is built, but the
    // flight is still closed at the end.
    if (target && templ && !BoardSession::IsPreparing(*this)) {
        // Used where a unit ends without being built: there is no object to name, so the event
        // carries the template.
        const auto announce = [templ] { Project::OnSlotContentPrepareToDestroy().Invoke(templ); };
        if (auto* block = dynamic_cast<ABlock*>(templ)) {
            if (ABlock* there = target->Block()) {
                // A block landing on one of exactly its own class adds a layer instead of a second
                // block: 2 of 3 becomes 3, while at 3 of 3 the unit is only announced. Comparing
                // typeid keeps derived classes from matching, which a dynamic_cast would not.
                ILayered* layered = there->Layered();
                if (!there->IsDestroying() && typeid(*there) == typeid(*block) && layered &&
                    layered->Layer() < layered->GetLayerCount()) {
                    layered->set_Layer(layered->Layer() + 1);
                    layered->OnChangeLayer(layered->Layer());
                } else {
                    announce();
                }
            } else if (AChip* chip = target->Chip()) {
                if (chip->IsDestroying()) {
                    announce();
                } else {
                    // A block that can contain a chip is built around the one standing there; for
                    // other blocks the chip has to go first.
                    if (!block->CanItContainChip()) chip->DestroyImmediately(HitReason::NewContentArrival);
                    SpawnBlock(block, target, flight.item);
                }
            } else if (block->CanFall()) {
                announce();
            } else {
                SpawnBlock(block, target, flight.item);
            }
        } else {
            // Content that is not a block replaces both chip and block. The block is read after
            // the chip is destroyed, so a change caused by that is seen. Anything already being
            // destroyed is left to finish.
            if (AChip* chip = target->Chip(); chip && !chip->IsDestroying())
                chip->DestroyImmediately(HitReason::NewContentArrival);
            if (ABlock* there = target->Block(); there && !there->IsDestroying())
                there->DestroyImmediately(HitReason::NewContentArrival);
            platform::Handle<game::FieldAssistant> field = FieldAssistant();
            ASlotContent* made = field ? field->CreateNewContent(templ, target, {0.0f, 0.0f, 0.0f},
                                                                 static_cast<ItemColor>(flight.item.Index))
                                       : nullptr;
            // The colour went in with CreateNewContent, so only a skin is left to set.
            ApplySkinAndColor(made, flight.item.Index, false);
            if (auto* landed = dynamic_cast<AChip*>(made)) landed->Landed();
        }
    }
    EndFlight(flight);
}

void BoxBlock::SpawnBlock(ABlock* templ, game::Slot* target, const ContentData& info) {
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    ASlotContent* made =
        field ? field->CreateNewContent(templ, target, {0.0f, 0.0f, 0.0f}, static_cast<ItemColor>(info.Index)) : nullptr;
    if (!made) return;
    ApplySkinAndColor(made, info.Index, false);
    if (ILayered* layered = made->Layered()) {
        // The new block starts with one layer whatever its template holds; further units landing
        // on it add the others.
        layered->set_Layer(1);
        layered->OnChangeLayer(1);
    }
    // Dough dropped in holds back the next growth, and the dough goal counts it.
    if (dynamic_cast<DoughChip*>(made) || dynamic_cast<DoughSpawner*>(made)) {
        DoughSpawner::set_SkipNextSpawn(true);
        DoughReaction::UpdateDoughGoal(*this);
    }
}

// Has to run exactly once per flight. Several units of one template can be in the air, each with
// its own equal entry in the rule's list, so one entry is erased and the rest go on holding the
// move.
void BoxBlock::EndFlight(Flight& flight) {
    if (Match3SwapRule* rule = Match3SwapRule::Of(*this)) {
        auto& list = rule->BeforePlayerMoveContentActivity;
        if (auto it = std::find(list.begin(), list.end(), flight.templ); it != list.end()) list.erase(it);
    }
    if (flight.trail) {
        flight.trail->gameObject()->SetActive(false);
        // Trails come back at the front and are taken from the back, so they are used in turn.
        _flyEffectsPool.insert(_flyEffectsPool.begin(), flight.trail);
    }
    if (game::Slot* slot = flight.slot.Get())
        if (Falling* falling = Falling::Of(*this))
            falling->RemoveContentFromGravityLocker(slot, Falling::LockReason::ContentReplace, this);
}

void BoxBlock::OnKill() {
    // Flights cut short by the box leaving still free the move, the slot and the trail.
    std::vector<Flight> flights = std::move(_inAir);
    _inAir.clear();
    for (Flight& flight : flights) {
        // The tween is stopped before the trail goes back to the pool; otherwise it would go on
        // moving a trail that is free and report a landing.
        if (flight.tween) flight.tween->Kill();
        EndFlight(flight);
    }
    BoxBlockExtension* extension = _extension.Get();
    ABlock::OnKill();
    if (IsPreparing() && extension) extension->UpdateContents();
    // Cleared after UpdateContents, because that scan sets the link on the boxes it finds and
    // could still find this one.
    _extension = nullptr;
    _items.clear();
    _dropArea.clear();
    initialized = false;
    ReleaseBehaviours();
}

void BoxBlock::OnDestroy() {
    ReleaseBehaviours();
    ABlock::OnDestroy();
}

void BoxBlock::ReleaseBehaviours() {
    if (_nearmatchBeh) _nearmatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _nearmatchBeh.reset();
    _nearRiddleBeh.reset();
}

bool BoxBlockExtension::IsCompatibleWith(ASlotContent* content) {
    return dynamic_cast<BoxBlock*>(content) != nullptr;
}

void BoxBlockExtension::Setup(platform::Ref<LevelExtensionInfo> info) {
    ALevelExtension::Setup(std::move(info));
    // A repeated Setup must not bind the handler twice. OnKill lowers the flag as it unbinds, so a
    // later Setup binds again.
    if (_listening) return;
    _listening = true;
    Project::OnStartWaitingNextMove() += platform::Bind(this, &BoxBlockExtension::OnStartWaitingNextMove);
}

void BoxBlockExtension::OnStartWaitingNextMove() {
    // Slots given out since the last wait may be chosen again from here on.
    _targets.clear();
}

void BoxBlockExtension::UpdateContents() {
    ALevelExtension::UpdateContents();
    Boxes.clear();
    platform::Ref<game::SlotManager> slots = gameObject() ? SlotManager() : nullptr;
    if (!slots) return;
    for (Slot* slot : slots->GetAllActive()) {
        auto* box = slot ? dynamic_cast<BoxBlock*>(slot->Block()) : nullptr;
        // A box already back in the pool may still be found through its slot; it must not be
        // linked or listed.
        if (!box || box->FreeInPool) continue;
        box->SetExtension(this);
        Boxes.emplace_back(box);
    }
}

void BoxBlockExtension::OnKill() {
    ALevelExtension::OnKill();
    if (_listening) {
        _listening = false;
        Project::OnStartWaitingNextMove() -= platform::Bind(this, &BoxBlockExtension::OnStartWaitingNextMove);
    }
    Boxes.clear();
    _targets.clear();
}

// Picks at random within the best group of slots, or returns null when there is none. Content that
// cannot share a slot takes empty ones and turns to chips only when no slot is empty; content that
// can share looks for chips first. Both searches leave out slots with locked gravity and those
// already in _targets.
game::Slot* BoxBlockExtension::GetTargetFor(ASlotContent* content, const std::vector<game::Slot*>& dropArea) {
    if (!content) return nullptr;
    auto* block = dynamic_cast<ABlock*>(content);
    const bool mayShare = dynamic_cast<PassThroughChip*>(content) != nullptr || (block && block->CanItContainChip());

    std::vector<Slot*> empty;
    for (Slot* slot : dropArea)
        if (slot && slot->IsEmpty() && !slot->IsGravityLocked() && !Contains(_targets, slot->Coord()))
            empty.push_back(slot);
    std::vector<Slot*> candidates = empty;

    if (mayShare || empty.empty()) {
        std::vector<Slot*> chipSlots;
        for (Slot* slot : dropArea) {
            if (!slot) continue;
            AChip* chip = slot->Chip();
            if (!chip || slot->IsBlockedByContent() || slot->IsGravityLocked() || Contains(_targets, slot->Coord()))
                continue;
            if (dynamic_cast<PassThroughChip*>(chip) || chip->State() != ASlotContent::ContentState::Static) continue;
            chipSlots.push_back(slot);
        }
        if (!chipSlots.empty()) {
            candidates.clear();
            // Kinds are not mixed: with four simple chips and one airplane, the four are the
            // candidates, and the airplane's slot is considered only if no simple chip is there.
            for (KindTest isKind : ReplaceableKinds) {
                for (Slot* slot : chipSlots)
                    if (isKind(slot->Chip())) candidates.push_back(slot);
                if (!candidates.empty()) break;
            }
        }
        // Chips of no replaceable kind have emptied the candidates above, so content that can
        // share a slot falls back to the empty ones.
        if (mayShare && candidates.empty() && !empty.empty()) candidates = empty;
    }

    if (candidates.empty()) {
        platform::Debug::Log("BoXBlock target for " + content->name() + " not found!");
        return nullptr;
    }
    // Slots with a PassThroughExit are avoided, first among the candidates, then among the empty
    // slots. If all of them have one, the candidates stay as they were, so a target is still
    // found.
    if (dynamic_cast<PassThroughChip*>(content)) {
        std::vector<Slot*> withoutExit;
        for (Slot* slot : candidates)
            if (!HasPassThroughExit(slot)) withoutExit.push_back(slot);
        if (withoutExit.empty())
            for (Slot* slot : empty)
                if (!HasPassThroughExit(slot)) withoutExit.push_back(slot);
        if (!withoutExit.empty()) candidates = std::move(withoutExit);
    }
    Slot* target = ConsequentRandom::RandomElement(candidates);
    // Asking for a target also reserves it, and the reservation outlasts the landing. Call this
    // only for a unit that will really be launched.
    if (target) _targets.push_back(target->Coord());
    return target;
}

}  // namespace game

/*
 * Runs chips that must fall to an exit slot, the exits themselves and the goal that counts the
 * chips. A chip joins the goal with its own skin index and, when it settles away from an exit,
 * searches for a route and stores it in PathToHolder. The goal reads those routes to score which
 * contents are worth clearing. A chip that settles on an open exit destroys itself; the destroyed
 * event reaches the goal, which counts it at once or when its flight to the counter lands. Chips
 * joining or leaving a goal also make it decide again whether more may be generated.
 */
#include "features/topology/PassThrough.h"

#include <algorithm>
#include <string>

#include "board/contents/BoardSession.h"
#include "board/data/LevelParameter.h"
#include "board/contents/Presentation.h"
#include "board/contents/RuntimeContentManager.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/BaseGenerator.h"
#include "board/slots/FallPath.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/LevelSettings.h"
#include "match3/Falling.h"
#include "match3/Match3SwapRule.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/TargetCounter.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Widgets.h"

namespace game {

namespace {

bool LevelCreatedNow(AObject& object) {
    Match3SwapRule* rule = Match3SwapRule::Of(object);
    return rule && rule->IsLevelCreated();
}

// A content in the way of the chip that an explosion can clear.
bool CanBeBlownAway(ASlotContent* content) {
    // Both conditions are needed: the content must take explosion damage and also be destroyable,
    // otherwise the route search treats it as a wall.
    return content->CanReceiveDamage(HitReason::Explosion) && content->Destroyable();
}

}  // namespace

// ---- skin ----

void PassThroughSkin::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(Icon);
    remap.Remap(Animator);
}

// ---- chip ----

PassThroughChip::PassThroughChip(const PassThroughChip& o) : AChip(o), _icon(o._icon), _skins(o._skins) {}

void PassThroughChip::OnRemap(platform::ObjectRemap& remap) {
    AChip::OnRemap(remap);
    remap.Remap(_icon);
    for (auto& skin : _skins) remap.Remap(skin);
}

PassThroughGoal* PassThroughChip::Goal() const {
    return _goal.Get();
}

PassThroughSkin* PassThroughChip::CurrentSkin() const {
    return _currentSkin.Get();
}

// A chip made while the level is still being built subscribes to LevelCreated, because UpdatePath
// does nothing until _isLevelCreated is set. One made later can search at its first landing.
void PassThroughChip::Initialize() {
    AChip::Initialize();
    _isLevelCreated = LevelCreatedNow(*this);
    if (!_isLevelCreated) ListenToLevelCreated(true);
    JoinGoal();
}

// Moves the chip to the first session goal with its skin index. The old goal drops it and analyses
// first, so that its generation limit no longer counts this chip. With no session or no matching
// goal the chip ends up without a goal.
void PassThroughChip::JoinGoal() {
    PassThroughGoal* current = _goal.Get();
    if (current && current->GetSkinIndex() == _skinIndex) return;
    if (current) {
        current->RemoveElement(this);
        current->AnalyzeGeneration();
    }
    _goal = {};
    SessionInfo* session = BoardSession::Current(*this);
    if (!session) return;
    for (const auto& goal : session->Goals) {
        auto* passThrough = dynamic_cast<PassThroughGoal*>(goal.Get());
        if (!passThrough || passThrough->GetSkinIndex() != _skinIndex) continue;
        _goal = platform::Handle<PassThroughGoal>(passThrough);
        passThrough->AddElement(this);
        passThrough->AnalyzeGeneration();
        return;
    }
}

// A missing skin parameter quietly means skin 0, while text that is not a number is logged and
// also gives 0. The fall subscription made here lasts until OnKill.
void PassThroughChip::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    ListenToFall(true);
    int32_t index = 0;
    if (info && info->HasParameter(SkinKey)) {
        const platform::Ref<LevelParameter> parameter = info->Item(SkinKey);
        try {
            index = parameter->Int();
        } catch (const platform::Exception& e) {
            platform::Debug::LogError(Utils::FormatText("{0} {1}: its skin \"{2}\" is not a number ({3}); it wears skin 0.",
                                                        name(), WhereOnField(*this, slot), parameter->Text, e.Message()),
                                      gameObject());
        }
    }
    SetSkin(index);
}

void PassThroughChip::SetSkin(int32_t index) {
    if (index < 0 || index >= GetSkinsCount()) {
        // Index 0 with an empty skin list is a valid plain chip and is not logged. With 3 skins,
        // index 3 or -1 is logged and becomes 0.
        if (index != 0 || GetSkinsCount() > 0)
            platform::Debug::LogError(Utils::FormatText("{0} {1}: skin {2} is outside its {3} skins; it wears skin 0.",
                                                        name(), WhereOnField(*this, nullptr), index, GetSkinsCount()),
                                      gameObject());
        index = 0;
    }
    const bool changed = index != _skinIndex;
    // Set before JoinGoal, which matches goals by this value.
    _skinIndex = index;
    // The chip is made before its level data is read: a new skin may belong to another goal.
    if (changed && !FreeInPool) JoinGoal();
    if (PassThroughSkin* worn = _currentSkin.Get())
        platform::Object::DestroyImmediate(platform::Handle<platform::Object>(worn->gameObject()));
    _currentSkin = {};
    // Reached with index 0 when there are no skins, or when the list entry is empty. The chip then
    // wears nothing but keeps its index, so it still matches its goal.
    if (index >= GetSkinsCount() || !_skins[static_cast<size_t>(index)]) return;
    platform::Transform* root = Root() ? Root() : transform();
    _currentSkin = platform::Object::Instantiate(_skins[static_cast<size_t>(index)], root, false);
    if (!_currentSkin) return;
    _currentSkin->gameObject()->SetActive(true);
    _currentSkin->transform()->set_localPosition({0.0f, 0.0f, 0.0f});
    if (_icon && _currentSkin->Icon) _icon->sprite = _currentSkin->Icon->sprite;
}

// A negative index asks for the icon shown now; an index past the end gives null.
platform::Ref<platform::Sprite> PassThroughChip::GetIcon(int32_t skinIndex) {
    if (skinIndex < 0) return _icon ? _icon->sprite : nullptr;
    if (skinIndex >= GetSkinsCount()) return nullptr;
    PassThroughSkin* skin = _skins[static_cast<size_t>(skinIndex)].Get();
    return skin && skin->Icon ? skin->Icon->sprite : nullptr;
}

// The flag lets repeated calls through without effect, so the handler is added once and removed
// once.
void PassThroughChip::ListenToFall(bool listen) {
    if (listen == _listensToFall) return;
    _listensToFall = listen;
    if (listen)
        Project::OnAllChipsFall() += platform::Bind(this, &PassThroughChip::AllChipsFallHandler);
    else
        Project::OnAllChipsFall() -= platform::Bind(this, &PassThroughChip::AllChipsFallHandler);
}

void PassThroughChip::ListenToLevelCreated(bool listen) {
    if (listen == _listensToLevelCreated) return;
    _listensToLevelCreated = listen;
    if (listen)
        Project::LevelCreated() += platform::Bind(this, &PassThroughChip::LevelCreatedHandler);
    else
        Project::LevelCreated() -= platform::Bind(this, &PassThroughChip::LevelCreatedHandler);
}

// Replays the landing for a chip that settled while the level was being built, since its route
// search was skipped then. The flag must be refreshed first or UpdatePath would return early
// again. A covered chip is left alone.
void PassThroughChip::LevelCreatedHandler(SessionInfo* session) {
    (void)session;
    _isLevelCreated = LevelCreatedNow(*this);
    game::Slot* slot = Slot();
    if (slot && !slot->IsBlockedByContent()) Landed();
}

// The chip leaves its goal and has it analyse again before the base class cleans up, so the goal
// can allow a replacement to be generated. Both subscriptions are dropped here too.
void PassThroughChip::OnKill() {
    if (PassThroughGoal* goal = _goal.Get()) {
        goal->RemoveElement(this);
        goal->AnalyzeGeneration();
    }
    _goal = {};
    PathToHolder.clear();
    ListenToFall(false);
    ListenToLevelCreated(false);
    AChip::OnKill();
}

void PassThroughChip::AnimateMoving(bool isMoving) {
    PassThroughSkin* skin = _currentSkin.Get();
    if (skin && skin->Animator) skin->Animator->SetBool(_fallAnimationKey, isMoving);
}

void PassThroughChip::FallStarted() {
    AChip::FallStarted();
    game::Slot* slot = Slot();
    // A chip held under a cover does not show the falling animation.
    if (!slot || !slot->IsBlockedByContent()) AnimateMoving(true);
}

void PassThroughChip::Landed() {
    set_State(ContentState::Static);
    // The chip's own landing asks TryCollect once the chip has settled.
    AChip::Landed();
    // The base landing may already have collected the chip through TryCollect, so the slot is
    // asked for again before the animation is stopped.
    if (Slot()) AnimateMoving(false);
}

// Away from an exit this only refreshes the route. On an exit the chip is collected unless a cover
// or a wall in its fall path holds it; then it returns false and stays.
bool PassThroughChip::TryCollect() {
    AChip::TryCollect();
    game::Slot* slot = Slot();
    if (!slot || IsDestroying()) return false;
    if (!PassThroughExit::In(slot)) {
        UpdatePath();
        return false;
    }
    if (slot->IsBlockedByContent() || (slot->FallPath && slot->FallPath->IsBlockedByWall())) return false;
    Destroy();
    return true;
}

platform::Routine PassThroughChip::Destroying() {
    co_yield PlayDestroying();
}

// ---- path search ----

bool PassThroughChip::CanFallTo(game::Slot* slot, Side side) {
    return slot && slot->FallPath && slot->FallPath->HasFallingSide(side);
}

bool PassThroughChip::OnBranch(const game::Slot* slot) const {
    return std::find(_searchBranch.begin(), _searchBranch.end(), slot) != _searchBranch.end();
}

// Rebuilds the route from the chip's present slot. An empty PathToHolder afterwards means that no
// exit can be reached.
void PassThroughChip::UpdatePath() {
    if (!_isLevelCreated) return;
    PathToHolder.clear();
    _searchBranch.clear();
    if (game::Slot* slot = Slot()) TryFindPathRecursive(slot);
    _searchBranch.clear();
}

// Depth-first search that appends slots to PathToHolder on the way down and returns true at the
// first exit found. The result is a usable route, not necessarily the shortest. The chip's own
// slot is listed only when a cover on it has to be cleared first.
bool PassThroughChip::TryFindPathRecursive(game::Slot* slot) {
    if (!slot) return false;
    const auto known = std::find_if(PathToHolder.begin(), PathToHolder.end(),
                                    [slot](const platform::Handle<game::Slot>& s) { return s.Get() == slot; });
    if (known != PathToHolder.end()) PathToHolder.erase(known, PathToHolder.end());
    // A way that ends nowhere leaves nothing behind: only slots towards an exit stay listed.
    const size_t kept = PathToHolder.size();

    if (slot != Slot()) {
        PathToHolder.emplace_back(slot);
    } else if (slot->IsBlockedByContent()) {
        // A clearable cover on the chip is the whole route for now: the list holds just this slot
        // and the search stops, as nothing further matters until the cover is gone. A cover that
        // cannot be cleared does not end the search here.
        ASlotContent* cover = slot->CurrentContent();
        if (cover && cover != this && CanBeBlownAway(cover)) {
            PathToHolder.emplace_back(slot);
            return true;
        }
    }
    if (!slot->FallPath) return false;

    // Only slots on the current branch are barred, which stops loops through portals or turning
    // gravity. A slot that failed on one branch may still be tried from another.
    _searchBranch.push_back(slot);
    bool found = false;
    Falling* falling = Falling::Of(*this);
    // Straight falls are tried before diagonal ones, so a diagonal step is taken only when the
    // straight ones lead nowhere.
    for (Side side : SideExtension::ReorderStrightFirst(slot->FallPath->GetFallingSides())) {
        // From a portal entry the next slot is the teleport target, whichever side is being tried.
        game::Slot* next = slot->IsPortalEntry() ? slot->GetTeleportTarget() : (*slot)[side];
        if (!next || !next->IsActiveSlot || OnBranch(next)) continue;
        if (ASlotContent* content = next->CurrentContent(); content && !CanBeBlownAway(content)) continue;
        // A diagonal step counts only if the falling logic names this very chip as the one coming
        // into that slot; otherwise another chip would take the place.
        if (!SideExtension::IsStraight(side) && (!falling || falling->FindIncomingChip(next) != this)) continue;
        if (PassThroughExit::In(next)) {
            PathToHolder.emplace_back(next);
            found = true;
            break;
        }
        if (TryFindPathRecursive(next)) {
            found = true;
            break;
        }
    }
    _searchBranch.pop_back();
    // Cuts the list back to its length on entry, which also removes this slot. If 2 slots were
    // listed on entry and this one was added as the third, a dead end leaves 2 again.
    if (!found && PathToHolder.size() > kept) PathToHolder.resize(kept);
    return found;
}

// ---- exit ----

PassThroughExit* PassThroughExit::In(const game::Slot* slot) {
    if (!slot) return nullptr;
    for (const auto& modifier : slot->Modifiers)
        if (auto* exit = dynamic_cast<PassThroughExit*>(modifier.Get())) return exit;
    return nullptr;
}

void PassThroughExit::RotateInGravityDirection(game::SlotManager* slotManager) {
    if (!slotManager) return;
    for (game::Slot* slot : slotManager->GetAll()) {
        if (PassThroughExit* exit = In(slot)) exit->TurnToGravity();
    }
}

// Does nothing for an exit without a slot or fall path.
void PassThroughExit::TurnToGravity() {
    game::Slot* slot = Slot();
    // A cell's first exit speaks for the cell; another on it keeps its arrow.
    if (slot && In(slot) != this) return;
    if (slot && slot->FallPath) RotateArrow(slot->FallPath->StrightFallDirection);
}

// The arrow points down at angle 0 and positive angles turn it counterclockwise, so 90 points
// right. Diagonal or null sides leave the rotation as it was.
void PassThroughExit::RotateArrow(Side side) {
    float angle = 0.0f;
    switch (side) {
        case Side::Right: angle = 90.0f; break;
        case Side::Top: angle = 180.0f; break;
        case Side::Left: angle = -90.0f; break;
        case Side::Bottom: angle = 0.0f; break;
        default: return;
    }
    transform()->set_localRotation(platform::Quaternion::Euler(0.0f, 0.0f, angle));
}

// ---- goal ----

PassThroughGoal::PassThroughGoal(const PassThroughGoal& o) : ALevelGoal(o), _skins(o._skins), counter(o.counter) {}

void PassThroughGoal::OnRemap(platform::ObjectRemap& remap) {
    ALevelGoal::OnRemap(remap);
}

void PassThroughGoal::SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) {
    ALevelGoal::SetInfo(std::move(info), session, design);
    // _count falls with each collected chip, while _staticTargetCount keeps the starting number
    // for display.
    _count = _staticTargetCount = ReadParameter("count");
    if (_count < 1)
        platform::Debug::LogWarning(Utils::FormatText("{0}: it asks for {1} chips; the goal is complete at once.",
                                                      name(), _count),
                                    gameObject());
    // The skin is set before the analysis below because the restricted kind's name is built from
    // it.
    SetSkin(ReadParameter(std::string(ASlotContent::SkinKey)));
    AnalyzeGeneration();
}

void PassThroughGoal::SetSkin(int32_t index) {
    // A goal without any skin pictures accepts every non-negative index: index 2 stays 2, so it
    // still counts chips of skin 2, just without an icon.
    if (index < 0 || (!_skins.empty() && index >= GetSkinsCount())) {
        platform::Debug::LogError(Utils::FormatText("{0}: skin {1} is outside its {2} skins; it counts skin 0.", name(),
                                                    index, GetSkinsCount()),
                                  gameObject());
        index = 0;
    }
    _skinIndex = index;
    if (_counter && _counter->ImageOfTarget) _counter->ImageOfTarget->sprite = GetIcon(index);
}

platform::Ref<platform::Sprite> PassThroughGoal::GetIcon(int32_t index) {
    if (index < 0 || index >= GetSkinsCount()) return nullptr;
    return _skins[static_cast<size_t>(index)];
}

// The created counter is remembered because it is also where later flights are aimed. Without a
// counter template, chips are counted with no flight.
std::vector<platform::Handle<TargetCounter>> PassThroughGoal::CreateCounters() {
    if (!counter) return {};
    _counter = platform::Object::Instantiate(counter);
    if (!_counter) return {};
    _counter->SetGoal(this);
    if (_counter->ImageOfTarget) _counter->ImageOfTarget->sprite = GetIcon(_skinIndex);
    return {_counter};
}

void PassThroughGoal::Initialize() {
    ALevelGoal::Initialize();
    if (!_listens) {
        _listens = true;
        Project::OnSlotContentDestroyed() += platform::Bind(this, &PassThroughGoal::OnContentDestroyed);
    }
    // A goal made before its entry is read analyses once SetInfo knows its skin and count.
    if (Info()) AnalyzeGeneration();
}

void PassThroughGoal::OnKill() {
    ALevelGoal::OnKill();
    if (_listens) {
        _listens = false;
        Project::OnSlotContentDestroyed() -= platform::Bind(this, &PassThroughGoal::OnContentDestroyed);
    }
    // Flights still under way must lose their handler, or they would call a goal that has been
    // killed.
    for (const auto& flight : _inAir)
        if (flight) flight->onReach -= platform::Bind(this, &PassThroughGoal::OnEffectOnReach);
    _inAir.clear();
    ElementsOnTheField.clear();
    _generators.clear();
}

void PassThroughGoal::AddElement(PassThroughChip* chip) {
    if (!chip) return;
    for (const auto& element : ElementsOnTheField)
        if (element.Get() == chip) return;
    ElementsOnTheField.emplace_back(chip);
}

// Also sweeps out handles whose chip no longer exists.
void PassThroughGoal::RemoveElement(PassThroughChip* chip) {
    std::erase_if(ElementsOnTheField,
                  [chip](const platform::Handle<PassThroughChip>& e) { return !e || e.Get() == chip; });
}

// Allows or forbids generating this goal's chips, in the main probability runtime and in each
// generator found. Needs the field's main runtime and does nothing without it.
void PassThroughGoal::AnalyzeGeneration() {
    platform::Handle<game::FieldAssistant> field = FieldAssistant();
    ProbabilityRuntime* main = field ? field->MainProbabilityRuntime.get() : nullptr;
    if (!main) return;
    _generators.clear();
    if (platform::Ref<game::RuntimeContentManager> live = RuntimeContentManager())
        live->FindAllNoAlloc(_generators);
    const std::string kind = platform::Format("{0}_{1}", ChipKind, _skinIndex);
    std::erase_if(ElementsOnTheField, [](const platform::Handle<PassThroughChip>& e) { return !e; });
    const auto onField = static_cast<int32_t>(ElementsOnTheField.size());
    // More chips are allowed only while those on the field cannot cover what is still needed. With
    // _count 3 and InAir() 1, 2 are needed: 1 on the field lifts the restriction, 2 set it.
    if (onField < _count - InAir()) {
        main->RemoveRestriction(kind);
        for (BaseGenerator* generator : _generators) generator->TryRemoveRestriction(kind);
    } else {
        main->AddRestriction(kind);
        for (BaseGenerator* generator : _generators) generator->TryAddRestriction(kind);
    }
}

bool PassThroughGoal::CanCollectIt(ASlotContent* content) {
    auto* chip = dynamic_cast<PassThroughChip*>(content);
    return chip && chip->GetSkinIndex() == _skinIndex;
}

// Once the goal is complete, further chips are ignored. Otherwise a chip is counted at once if no
// flight can be made, or else when the flight arrives.
void PassThroughGoal::OnContentDestroyed(ASlotContent* content) {
    if (IsComplete() || !CanCollectIt(content)) return;
    AnalyzeGeneration();
    CollectionEffect* flight =
        _counter ? EmitFlight(content->transform()->position(), _counter->NodeTarget.Get()) : nullptr;
    if (!flight) {
        CountOne();
        return;
    }
    // The cast relies on CanCollectIt having established that the content is a PassThroughChip.
    // The handler and the _inAir entry are in place before Play, so even a flight that ends
    // immediately is counted.
    flight->SetItem(static_cast<ALiveContent*>(content), ItemColor::Unknown);
    flight->onReach += platform::Bind(this, &PassThroughGoal::OnEffectOnReach);
    _inAir.emplace_back(flight);
    flight->Play();
}

void PassThroughGoal::OnEffectOnReach(StrikeEffect* effect) {
    if (effect) effect->onReach -= platform::Bind(this, &PassThroughGoal::OnEffectOnReach);
    // The flight leaves the list before CountOne lowers _count, so one chip is never both listed
    // in flight and already counted.
    std::erase_if(_inAir, [effect](const platform::Handle<StrikeEffect>& e) { return !e || e.Get() == effect; });
    CountOne();
}

void PassThroughGoal::CountOne() {
    Scored = true;
    --_count;
    if (_count <= 0 && _counter) _counter->CompleteGoalParticlePlay();
    Control(false);
    if (_counter) _counter->PlayBounceEffect();
}

// Chips still flying can complete the goal early if there are enough of them, even though _count
// has not yet reached zero.
bool PassThroughGoal::IsComplete() {
    return _count < 1 || EffectsInAirEnoughForGoal();
}

bool PassThroughGoal::CanCompleteNow(ASlotContent* content) {
    (void)content;
    return _count == 1;
}

void PassThroughGoal::GetCurrentCount(std::vector<GoalPropertyInfo>& list) {
    list.push_back(CreateGoalPropInfo(name(), _staticTargetCount, _count));
}

// The double form shows collected out of total, the other passes what remains. With a target of 5
// and _count 2, that is 3 of 5 against 2 remaining.
void PassThroughGoal::ShowValue(TargetCounter* targetCounter, bool fakeShow, bool doubleValue) {
    (void)fakeShow;
    if (!targetCounter) return;
    const bool completed = IsComplete();
    targetCounter->set_IsCompleted(completed);
    if (doubleValue)
        targetCounter->ShowDoubleValue(_staticTargetCount - _count, _staticTargetCount, completed);
    else
        targetCounter->ShowValue(_count, _staticTargetCount, completed);
}

// Returns 0 for content that blocks no route, 100 for content on a route, and 150 when clearing it
// is the last step for the last chip needed.
int32_t PassThroughGoal::EvaluateContent(ASlotContent* content) {
    if (IsComplete() || !content || !content->Slot()) return 0;
    bool isLastStep = false;
    if (!IsBlockingPassThrough(content->Slot()->Coord(), isLastStep)) return 0;
    return isLastStep && CanCompleteNow(content) ? 150 : 100;
}

// Finds the chip whose route contains this position, taking the shortest route when several do; on
// equal lengths the earlier chip in the list wins. isLastStep is meaningful only when the result
// is true.
bool PassThroughGoal::IsBlockingPassThrough(platform::Vector2Int pos, bool& isLastStep) {
    isLastStep = false;
    PassThroughChip* chosen = nullptr;
    for (const auto& element : ElementsOnTheField) {
        PassThroughChip* chip = element.Get();
        if (!chip) continue;
        const bool onPath = std::any_of(chip->PathToHolder.begin(), chip->PathToHolder.end(),
                                        [pos](const platform::Handle<game::Slot>& s) { return s && s->Coord() == pos; });
        if (onPath && (!chosen || chip->PathToHolder.size() < chosen->PathToHolder.size())) chosen = chip;
    }
    if (!chosen) return false;
    platform::Ref<game::SlotManager> slots = SlotManager();
    game::Slot* slot = slots ? slots->GetSlot(pos) : nullptr;
    ASlotContent* content = slot && slot->IsActiveSlot ? slot->CurrentContent() : nullptr;
    int32_t layers = 1;
    if (ILayered* layered = content ? content->Layered() : nullptr) layers = layered->Layer();
    // A cover on the chip's own slot is the last step only with one layer left and an exit in that
    // same slot. Elsewhere the route must consist of this single slot; the layers of the content
    // there are not considered.
    if (content && chosen->Slot() && content->Slot() == chosen->Slot())
        isLastStep = layers == 1 && PassThroughExit::In(chosen->Slot());
    else
        isLastStep = chosen->PathToHolder.size() == 1;
    return true;
}

}  // namespace game

/*
 * Runs a match-3 session in which the player swaps neighbouring chips. Control turns touches into
 * taps for the tap behaviour or drags for SwapByPlayer, which starts the Swap routine; that locks
 * both cells against gravity, moves the chips, and keeps or undoes the exchange. An accepted swap
 * goes on through Swapped to ProcessMatching and MatchSolutions, which hit the matched cells or
 * hand the match to the combination matcher, and the mode then leads on to gravity. The steps
 * share MatchDate, MatchTrick, the last swapped pair and the list of contents that hold matching.
 * Initialize must come before play, and OnKill clears the state so that the rule can be
 * initialised again.
 */
#include "match3/Match3SwapRule.h"

#include <algorithm>
#include <cmath>

#include "board/contents/BoardSession.h"
#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/contents/Reaction.h"
#include "board/contents/ShockWave.h"
#include "board/data/LevelDesign.h"
#include "board/engine/DialogueFlags.h"
#include "board/engine/RunTime.h"
#include "board/engine/Easing.h"
#include "board/engine/Project.h"
#include "board/engine/Utils.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/FieldTopology.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "board/contents/SimpleChip.h"
#include "match3/mixes/AChipMix.h"
#include "match3/rules/AddBonusAction.h"
#include "match3/rules/Baker.h"
#include "match3/rules/FieldData.h"
#include "match3/rules/M3DifficultyTweaker.h"
#include "match3/rules/MoveAnalizer.h"
#include "match3/rules/MoveHint.h"
#include "match3/rules/MoveMolder.h"
#include "match3/rules/Solution.h"
#include "match3/rules/SwapAnimator.h"
#include "match3/rules/TapBehaviour.h"
#include "platform/base/Recycled.h"
#include "platform/log/Log.h"
#include "platform/loop/Time.h"
#include "platform/physics2d/Physics2D.h"
#include "platform/render/Layers.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/ui/EventSystem.h"

namespace game {
namespace {

// Half the arc a plain swap bows out by, in slot units.
constexpr float ArcHeight = 0.2f;
// The arc's sine runs over this, not the exact pi: a slight rest at the end is how it looks.
constexpr float ArcPi = 3.14f;
// A drag counts once it is longer than this share of the slot spacing.
constexpr float DragThreshold = 0.25f;
// Degrees allowed to either side of a straight direction. A drag of (3, 1) lies about 18 degrees
// from right, which passes, and about 72 from up, which does not.
constexpr float DragAngle = 45.0f;

// The hub's slot spacing; a scene without a hub is laid out one unit apart.
float SlotSpacing() {
    platform::Handle<Project> hub = Project::Main();
    return hub ? hub->DistanceBetweenSlots : 1.0f;
}

// No slot counts as inactive, so callers can pass the neighbour beyond the board's edge without a
// test of their own.
bool IsActiveSlot(const Slot* slot) { return slot && slot->IsActiveSlot; }

// A cell without content counts as static. The slot itself must not be null.
bool TopIsStatic(Slot* slot) {
    ASlotContent* top = slot->CurrentContent();
    return !top || top->State() == ASlotContent::ContentState::Static;
}

// An empty cell does not forbid the touch, so a chip may be swapped into it.
bool CanChipBeTouched(AChip* chip) { return !chip || chip->IsInteractable(); }

// A straight blend from one point to the other, with the bow added on top: t = 0 gives `from` plus
// the offset, t = 1 gives `to` plus the offset.
platform::Vector3 ArcPoint(platform::Vector3 from, platform::Vector3 to, float t, platform::Vector3 offset) {
    return platform::Vector3{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t,
                             from.z + (to.z - from.z) * t} +
           offset;
}

}  // namespace

// Gives null when the object's session runs another kind of rule.
Match3SwapRule* Match3SwapRule::Of(AObject& object) {
    return dynamic_cast<Match3SwapRule*>(BoardSession::Rule(object));
}

// MatchAnalizer is read here but not set in this list. Members are built in the order of their
// declaration, so it has to be declared ahead of MoveAnalizer.
Match3SwapRule::Match3SwapRule()
    : MoveAnalizer(platform::MakeRef<game::MoveAnalizer>(this, MatchAnalizer.get())),
      MoveMolder(platform::MakeRef<game::MoveMolder>(this)),
      DifficultyTweaker(platform::MakeRef<game::M3DifficultyTweaker>(this)),
      _tapBehaviour(std::make_unique<rules::TapBehaviour>(this)),
      _addBonusAction(platform::MakeRef<AddBonusAction>(this)) {}

// Settings are copied, but the helpers are built anew because each is given the rule it works for;
// shared ones would keep serving the source rule. Fields missing from the list, such as the
// pressed cell or the chips being swapped, are not carried over.
Match3SwapRule::Match3SwapRule(const Match3SwapRule& o)
    : LevelRule(o),
      _swapAnimator(o._swapAnimator),
      _combinatioMatcher(o._combinatioMatcher),
      shuffleDisabled(o.shuffleDisabled),
      bonusTimeDisabled(o.bonusTimeDisabled),
      BombMixes(o.BombMixes),
      Combinations(o.Combinations),
      AdjacenciesBehaviour(o.AdjacenciesBehaviour),
      Squares(o.Squares),
      SwapDuration(o.SwapDuration),
      MoveAnalizer(platform::MakeRef<game::MoveAnalizer>(this, MatchAnalizer.get())),
      MoveMolder(platform::MakeRef<game::MoveMolder>(this)),
      DifficultyTweaker(platform::MakeRef<game::M3DifficultyTweaker>(this)),
      _tapBehaviour(std::make_unique<rules::TapBehaviour>(this)),
      _addBonusAction(platform::MakeRef<AddBonusAction>(this)) {}

// Covers a rule destroyed without OnKill. The flag keeps the handler from being removed twice.
Match3SwapRule::~Match3SwapRule() {
    if (_subscribed) Project::OnSlotContentDestroyed() -= _onContentDestroyed;
}

// The copy constructor takes these two references over as they are, so they have to go through the
// remap to follow the copied objects.
void Match3SwapRule::OnRemap(platform::ObjectRemap& remap) {
    LevelRule::OnRemap(remap);
    remap.Remap(_combinatioMatcher);
    remap.Remap(_swapAnimator);
}

void Match3SwapRule::Awake() { LevelRule::Awake(); }

// The list is built on the first call, so code that runs during static initialisation elsewhere
// can add to it whatever the order of start-up.
std::vector<void (*)()>& Match3SwapRule::ReactionRegistrations() {
    // Code, not state: filled while the program starts and never reset.
    static std::vector<void (*)()> calls;
    return calls;
}

// The registered functions run before GetReactions asks for this rule's reactions; keep that
// order. They run again at each Initialize, so a registration must bear being repeated.
void Match3SwapRule::Initialize() {
    _hint = std::make_unique<MoveHint>(this);
    _tapBehaviour->Initialize();
    for (void (*registerReactions)() : ReactionRegistrations()) registerReactions();
    _reactions = Reaction::GetReactions(this);
    BlockReactionsBeforeMove = true;
    _addBonusAction->Initialize();
    // Initialize may run more than once without an OnKill in between; a second subscription would
    // handle each destroyed content twice.
    if (!_subscribed) {
        Project::OnSlotContentDestroyed() += _onContentDestroyed;
        _subscribed = true;
    }
    LevelRule::Initialize();
}

void Match3SwapRule::FixedUpdate() {
    if (Falling) Falling->Update();
}

// The playing flag goes up before gravity starts, so whatever Falling->Initialize sets off already
// sees IsPlaying() as true, and IsChipCanBeMoved then demands static chips.
void Match3SwapRule::StartLevel() {
    _isPlaying = true;
    if (SessionInfo* session = Current(); session && session->Design) DefaultMovesOfLvl = session->Design->movesCount;
    if (Falling) Falling->Initialize();
}

void Match3SwapRule::BakeField() {
    Baker = platform::MakeRef<game::Baker>(this);
    Baker->Bake();
}

// A field still in motion answers true without a search, since its final layout is not known yet.
// Once it is quiet, FindMoves fills the session's search record and the count is read from there;
// without a session the answer is false.
bool Match3SwapRule::IsThereAnyMoves() {
    if (Falling && Falling->IsFieldActive()) return true;
    MoveAnalizer->FindMoves();
    SessionInfo* session = Current();
    return session && SearchRecordOf(*session).Moves.Count() > 0;
}

// The helpers drop their state first and the base rule is killed last. Clearing `_subscribed`
// together with the handler is what lets the next Initialize subscribe again.
void Match3SwapRule::OnKill() {
    DifficultyTweaker->OnKill();
    if (Falling) Falling->OnKill();
    _firstMatching = true;
    _targetsReached = false;
    BlockReactionsBeforeMove = false;
    NeedProcessGravityBeforePlayerMove = false;
    BeforePlayerMoveContentActivity.clear();
    _firstSwapping = nullptr;
    _secondSwapping = nullptr;
    if (_combinatioMatcher) _combinatioMatcher->OnKill();
    if (_hint) _hint->OnKill();
    _tapBehaviour->OnKill();
    if (_subscribed) {
        Project::OnSlotContentDestroyed() -= _onContentDestroyed;
        _subscribed = false;
    }
    _reactions.clear();
    _eachMoveReaction = -1;
    _addBonusAction->OnKill();
    LevelRule::OnKill();
}

void Match3SwapRule::PlaySound(const char* name) {
    // A template without a sound player swaps in silence.
    if (Sound) Sound->Play(name);
}

// Keeps the order of first appearance, members before adjacencies, and skips contents that are
// gone. A content that is both member and neighbour is listed once.
std::vector<ASlotContent*> Match3SwapRule::GetUniqSlotsFromSolution(const Solution& solution) const {
    std::vector<ASlotContent*> list;
    auto add = [&list](const auto& contents) {
        for (const auto& h : contents)
            if (h && std::find(list.begin(), list.end(), h.Get()) == list.end()) list.push_back(h.Get());
    };
    add(solution.Contents);
    if (!IgnoreAdjacencies()) add(solution.Adjacencies);
    return list;
}

// --- Input ---

void Match3SwapRule::Control(bool isBegan, bool isPress, const std::vector<platform::RaycastResult>& graphicsUnder,
                             platform::Vector2 point, bool isEnded, int32_t touchIndex) {
    // A touch over the interface drops the pressed cell, so sliding back onto the board does
    // nothing until a new press. The interactiveGUI flag lets such touches through.
    if (!graphicsUnder.empty() && !DialogueFlags::Get().interactiveGUI) {
        _pressedSlot = nullptr;
        return;
    }
    SessionInfo* session = Current();
    // One swap at a time: touches are ignored until the running routine has cleared its two chips.
    if (IsSwapping()) return;
    if (session && (session->IsAllTargetsComplete() || session->NoMovesLeft())) return;
    if (!BeforePlayerMoveContentActivity.empty()) return;

    // A release counts as a tap only from the finger that pressed. A drag that went far enough has
    // already cleared the pressed cell below, so its release is not taken for a tap as well.
    if (isEnded && _pressedSlot && touchIndex == _pressedIndex) {
        Slot* pressed = _pressedSlot.Get();
        if (!pressed->IsBlockedByTutor && Slot::IsInteractive(pressed)) _tapBehaviour->UpdateSelection(pressed);
    }

    if (isBegan) {
        if (!IsClickTimeAllow()) return;
        _startPoint = point;
        const std::string layer = MapLayerName();
        const int32_t mask =
            layer.empty() ? platform::Physics2D::DefaultRaycastLayers : platform::LayerMask::GetMask({layer});
        // The direction is zero, so this tests the point under the finger rather than a line.
        const auto hit = platform::Physics2D::Raycast(point, {0.0f, 0.0f}, platform::Physics2D::Infinity, mask);
        // The collider may sit on a child of the cell, hence the search upwards through the
        // parents.
        Slot* slot = hit.collider ? hit.collider->GetComponentInParent<Slot>(true).Get() : nullptr;
        if (!slot) {
            _pressedSlot = nullptr;
            _pressedIndex = -1;
            return;
        }
        _pressedSlot = slot;
        _pressedIndex = touchIndex;
        Project::OnSlotPress().Invoke(slot);
        if (!DialogueFlags::Get().interactiveGUI) SetClickTime();
    }

    Slot* pressed = _pressedSlot.Get();
    // From here on only the finger that made the press can drag; a second finger is ignored.
    if (!isPress || !pressed || touchIndex != _pressedIndex) return;
    if (!IsActiveSlot(pressed) || pressed->IsBlockedByTutor || !Slot::IsInteractive(pressed)) return;

    const platform::Vector2 drag = point - _startPoint;
    // With a spacing of 1 the finger must travel more than 0.25. A shorter drag leaves the press
    // in place, so the same finger can carry on in a later frame.
    if (drag.magnitude() <= SlotSpacing() * DragThreshold) return;

    for (Side side : SideExtension::OnlyStraightSides) {
        const platform::Vector2Int step = SideExtension::ToVector2Int(side);
        const platform::Vector2 unit{static_cast<float>(step.x), static_cast<float>(step.y)};
        if (platform::Vector2::Angle(drag, unit) > DragAngle) continue;
        if (!pressed->Chip()) continue;
        Slot* near = (*pressed)[side];
        if (!near || near->IsBlockedByTutor || !Slot::IsInteractive(near)) continue;
        SwapByPlayer(pressed, side);
    }
    // The press is spent once the drag is long enough, even if no side could be swapped; otherwise
    // the held finger would try again in each frame.
    _pressedSlot = nullptr;
    _pressedIndex = -1;
    _tapBehaviour->UpdateSelection(nullptr);
}

// Does by code what a finished tap does: the selected cell is set first, then the pressed one goes
// through the same UpdateSelection that Control uses.
void Match3SwapRule::TryTapOnBomb(Slot* pressedSlot, Slot* selectedSlot) {
    _pressedSlot = pressedSlot;
    _tapBehaviour->SetSelectedSlot(selectedSlot);
    _tapBehaviour->UpdateSelection(pressedSlot);
}

// --- Swaps ---

void Match3SwapRule::SwapByPlayer(Slot* slot, Side side) {
    // The neighbour's active test also catches the board's edge, where there is no neighbour.
    // Either cell may lack a chip at this stage.
    if (!IsActiveSlot(slot)) return;
    Slot* near = (*slot)[side];
    if (!IsActiveSlot(near)) return;
    if (FieldTopology::IsWallBlocking(slot->Coord(), side)) return;
    if (slot->Chip() && !TopIsStatic(slot)) return;
    if (near->Chip() && !TopIsStatic(near)) return;
    // Swap holds both its cells with a gravity lock, so this also refuses a cell that another swap
    // is still using.
    if (slot->IsGravityLocked() || near->IsGravityLocked()) return;
    if (slot->IsBlockedByContent() || near->IsBlockedByContent()) return;
    if (!CanChipBeTouched(slot->Chip()) || !CanChipBeTouched(near->Chip())) return;
    // Raised before the outcome is known, so a swap that is later undone has raised it too.
    // SwapAccepted is the event for a swap that holds.
    Project::OnSwap().Invoke(slot->Coord(), side);
    StartCoroutine(Swap(slot, near));
}

// Exchanges the chips at once, with no animation, match search or event. CanSwap has already
// proved the neighbour exists and is active, so `b` needs no test.
bool Match3SwapRule::TrySwap(platform::Vector2Int from, platform::Vector2Int to) {
    platform::Ref<game::SlotManager> slots = SlotManager();
    Slot* a = slots ? slots->GetSlot(from) : nullptr;
    if (!a) return false;
    const Side side = SideExtension::ToSide(to - from);
    if (!CanSwap(a, side)) return false;
    Slot* b = (*a)[side];
    AChip* first = a->Chip();
    AChip* second = b->Chip();
    a->set_Chip(second);
    b->set_Chip(first);
    return true;
}

bool Match3SwapRule::CanSwap(Slot* slot, Side direction) {
    return slot && CanSwapWith(slot, direction, (*slot)[direction]);
}

bool Match3SwapRule::CanSwapWith(Slot* slot, Side direction, Slot* near) {
    if (!slot || !IsActiveSlot(near)) return false;
    return CanSwapWith(SwapSideOf(slot), direction, SwapSideOf(near));
}

// Collects what the swap test needs to know about one cell. No slot gives a record with an empty
// `slot`, which the test refuses.
Match3SwapRule::SwapSide Match3SwapRule::SwapSideOf(Slot* slot) {
    SwapSide side;
    side.slot = slot;
    if (!slot) return side;
    side.active = slot->IsActiveSlot;
    side.blockedByContent = slot->IsBlockedByContent();
    side.chip = slot->Chip();
    side.movable = side.chip && IsChipCanBeMoved(side.chip);
    return side;
}

// One of the cells may be empty but not both, and a chip that is present must be movable. Walls
// are asked about last, after the tests that only read the two records.
bool Match3SwapRule::CanSwapWith(const SwapSide& slot, Side direction, const SwapSide& near) {
    if (!slot.slot || !near.active || near.blockedByContent) return false;
    if (!slot.chip && !near.chip) return false;
    if ((slot.chip && !slot.movable) || (near.chip && !near.movable)) return false;
    return !FieldTopology::IsWallBlocking(slot.slot->Coord(), direction);
}

bool Match3SwapRule::IsChipCanBeMoved(AChip* chip) {
    if (!chip) return false;
    Slot* slot = chip->Slot();
    if (!slot) {
        platform::Debug::LogError("CHIP HAS NO SLOT:" + chip->IdOnTheField());
        return false;
    }
    if (!chip->IsInteractable() || slot->IsBlockedByContent()) return false;
    SessionInfo* session = chip->Current();
    Match3SwapRule* rule = session ? session->Match3Rule.Get() : nullptr;
    // The Static state is demanded only while a match-3 rule is playing; before the start a chip
    // in another state may still be moved.
    return !(rule && rule->IsPlaying()) || chip->State() == ASlotContent::ContentState::Static;
}

// The first complete entry for the pair wins. `result` is written only when true is returned.
bool Match3SwapRule::GetBombMix(const std::string& chipAname, const std::string& chipBname, BombMix& result) const {
    const game::Pair<std::string> wanted(chipAname, chipBname);
    for (size_t i = 0; i < BombMixes.size(); ++i) {
        const BombMix& mix = BombMixes[i];
        if (!mix.IsComplete()) {
            // The flags grow on demand, so each broken entry is reported once rather than at each
            // swap: entry 3 on an empty list makes it four long.
            if (_loggedMixEntries.size() <= i) _loggedMixEntries.resize(i + 1, false);
            if (!_loggedMixEntries[i]) {
                _loggedMixEntries[i] = true;
                platform::Debug::LogError("Mix table entry " + std::to_string(i) + " of " + name() +
                                          " lacks a template and is skipped");
            }
            continue;
        }
        if (mix.Pair() == wanted) {
            result = mix;
            return true;
        }
    }
    return false;
}

// Looks for a match at the cell of the chip that is not the node bomb. When that match earns a
// bomb, its cell is chosen here too, from the last swapped pair, so UpdateLastSwapped has to come
// first.
platform::Ref<Solution> Match3SwapRule::GetAttendantMatch(AChip* nodeBomb, AChip* firstChip, AChip* secondChip) {
    if (!nodeBomb) return nullptr;
    AChip* other = firstChip == nodeBomb ? secondChip : firstChip;
    Slot* slot = other ? other->Slot() : nullptr;
    if (!slot || !MatchAnalizer) return nullptr;
    platform::Ref<Solution> match = MatchAnalizer->GetMatchIn(slot, false);
    if (match && match->Bomb) GetSlotForCollapse(*match);
    return match;
}

void Match3SwapRule::GetSlotForCollapse(Solution& solution) {
    platform::Ref<game::SlotManager> slots = SlotManager();
    if (!slots) return;
    std::vector<Slot*> last;
    for (const auto& h : _lastSwaped)
        if (h) last.push_back(h.Get());
    const platform::Delegate<bool(ASlotContent*)> onlyChips = [](ASlotContent* c) {
        return dynamic_cast<AChip*>(c) != nullptr;
    };
    Slot* slot = solution.GetCenteredSlot(*slots, last, onlyChips);
    if (slot) {
        // A chosen cell leaves the last swapped pair, so the next solution of the same pass is not
        // offered it again.
        std::erase_if(_lastSwaped, [slot](const auto& h) { return h.Get() == slot; });
    } else {
        // No cell passed the chip test, so the search runs again without it and other contents may
        // give the place.
        slot = solution.GetCenteredSlot(*slots, last, platform::Delegate<bool(ASlotContent*)>());
    }
    solution.BombSlot = slot;
}

void Match3SwapRule::UpdateLastSwapped(Slot* a, Slot* b) {
    _lastSwaped.clear();
    _lastSwaped.emplace_back(a);
    _lastSwaped.emplace_back(b);
}

// Adds the match's bomb later than the match itself, so the field, the bomb and its cell are all
// tested again at this point.
void Match3SwapRule::DelayedSpawn(Solution* delayed) {
    auto field = FieldAssistant();
    if (!delayed || !field || !delayed->Bomb || !delayed->BombSlot) return;
    ASlotContent* special = field->Add(delayed->Bomb.Get(), delayed->BombSlot.Get(), delayed->Color, true);
    if (!special) return;
    // Dates the new special to the current match, so that its age can be compared with later hits.
    special->BirthDate = MatchDate;
    if (auto* chip = dynamic_cast<AChip*>(special)) chip->Mover().TryFall();
}

// Also sweeps out contents that no longer exist. Passing null therefore just cleans the list,
// which HoldMultilayer relies on.
void Match3SwapRule::TryRemoveMultilayerMatchContent(ASlotContent* content) {
    if (MultilayerMatchConents.empty()) return;
    std::erase_if(MultilayerMatchConents, [content](const auto& h) { return !h || h.Get() == content; });
}

// Cells and chips are held by handle because the routine waits between frames, and any of them may
// be gone when it resumes. Raw pointers must not be kept across a co_yield.
platform::Routine Match3SwapRule::Swap(Slot* slotA, Slot* slotB) {
    platform::Handle<Slot> a(slotA);
    platform::Handle<Slot> b(slotB);
    if (!a || !b || a.Get() == b.Get()) co_return;
    // The moving chip has to be the top content of its cell. The other cell may be empty, and then
    // `second` stays null throughout.
    platform::Handle<AChip> first(dynamic_cast<AChip*>(a->CurrentContent()));
    if (!first) co_return;
    platform::Handle<AChip> second(b->Chip());

    _firstSwapping = first;
    _secondSwapping = second;
    first->Mover().Reset();
    if (second) second->Mover().Reset();
    // Both cells stay locked until the end of the routine. There is no co_return past this point,
    // so each outcome reaches the release below; an early exit added here would have to free the
    // cells itself.
    Falling->AddContentToGravityLocker(a.Get(), LockReason::Swapping, this);
    Falling->AddContentToGravityLocker(b.Get(), LockReason::Swapping, this);
    const platform::Vector3 posA = a->transform()->position();
    const platform::Vector3 posB = b->transform()->position();
    float progress = 0.0f;

    BombMix mix;
    const bool hasMix = second && GetBombMix(first->name(), second->name(), mix) && mix.Mix;
    PlaySound("SwapBegin");

    bool success = false;
    bool completed = true;
    bool killEverything = false;
    const float duration = SwapDuration;
    if (!hasMix) {
        // The bow is at right angles to the movement: sideways for two cells of one column,
        // upwards otherwise.
        const platform::Vector3 normal = a->X() == b->X() ? platform::Vector3::right() : platform::Vector3::up();
        if (_swapAnimator) {
            co_yield _swapAnimator->Swap(a.Get(), b.Get(), false);
            // Leaves progress as the loop would, so that the way back starts from the far end if
            // it has to run without the animator.
            progress = duration;
        } else {
            while (progress < duration) {
                // Halfway through, t is 0.5 and the sine about 1, so with ArcHeight 0.2 the first
                // chip is 0.2 units off the line to one side and the second 0.2 to the other.
                const float t = std::clamp(EasingFunctions::EaseInOutQuad(progress / duration), 0.0f, 1.0f);
                const float d = std::sin(t * ArcPi);
                if (first) first->set_Position(ArcPoint(posA, posB, t, normal * (d * ArcHeight)));
                if (second) second->set_Position(ArcPoint(posB, posA, t, normal * (-d * ArcHeight)));
                progress += platform::Time::fixedDeltaTime();
                co_yield WaitFixedFrame();
            }
        }
        // Things may have changed during the wait. A second chip that is gone altogether reads as
        // null, and the swap goes on as if into an empty cell.
        if (!first || !a || !b || first->IsDestroying() || (second && second->IsDestroying())) {
            completed = false;
        } else {
            // The loop's last frame falls short of t = 1, so the chips are put exactly in place.
            first->set_Position(posB);
            if (second) second->set_Position(posA);
            // The exchange is provisional: GetMatchIn has to see the new layout before the swap
            // can be judged.
            a->set_Chip(second.Get());
            b->set_Chip(first.Get());
            int32_t count = 0;
            for (Slot* slot : {a.Get(), b.Get()}) {
                platform::Ref<Solution> match = MatchAnalizer->GetMatchIn(slot, false);
                if (match && match->Potential > 0) count += match->Count();
            }
            auto* firstBomb = dynamic_cast<IBomb*>(first.Get());
            auto* secondBomb = dynamic_cast<IBomb*>(second.Get());
            // A swap without a match still holds when either chip is a bomb that goes off by
            // swapping.
            success = count > 0 || (firstBomb && firstBomb->ActivatesBySwap()) ||
                      (secondBomb && secondBomb->ActivatesBySwap());
            if (success) {
                Project::SwapAccepted().Invoke(a.Get(), b.Get());
            } else {
                PlaySound("SwapFailed");
                if (_swapAnimator) {
                    co_yield _swapAnimator->Swap(b.Get(), a.Get(), true);
                } else {
                    // The same path with progress running down, so t falls from 1 to 0. The signs
                    // of the bow are reversed, so the chips return on the opposite side of the
                    // line.
                    while (progress > 0.0f) {
                        const float t = std::clamp(EasingFunctions::EaseInOutQuad(progress / duration), 0.0f, 1.0f);
                        const float d = std::sin(t * ArcPi);
                        if (first) first->set_Position(ArcPoint(posA, posB, t, normal * (-d * ArcHeight)));
                        if (second) second->set_Position(ArcPoint(posB, posA, t, normal * (d * ArcHeight)));
                        progress -= platform::Time::fixedDeltaTime();
                        co_yield WaitFixedFrame();
                    }
                }
                // Tested again after the second wait, before the chips go back to their cells.
                if (!first || !a || !b || first->IsDestroying() || (second && second->IsDestroying())) {
                    completed = false;
                } else {
                    first->set_Position(posA);
                    if (second) second->set_Position(posB);
                    b->set_Chip(second.Get());
                    a->set_Chip(first.Get());
                }
            }
        }
    } else {
        // Both chips travel only when exactly one is a riddle bomb and at least one is a
        // SimpleChip. For any other pair just the first flies, onto a second that stays put.
        const bool bothTravel = (MoveHint::IsRiddleBomb(first.Get()) != MoveHint::IsRiddleBomb(second.Get())) &&
                                (dynamic_cast<SimpleChip*>(first.Get()) || dynamic_cast<SimpleChip*>(second.Get()));
        while (progress < duration) {
            const float t = std::clamp(EasingFunctions::EaseInOutQuad(progress / duration), 0.0f, 1.0f);
            if (first) first->set_Position(ArcPoint(posA, posB, t, {}));
            if (bothTravel && second) second->set_Position(ArcPoint(posB, posA, t, {}));
            progress += platform::Time::fixedDeltaTime();
            co_yield WaitFixedFrame();
        }
        if (!first || !second || !a || !b) {
            completed = false;
        } else {
            first->set_Position(posB);
            if (bothTravel) second->set_Position(posA);
            a->set_Chip(second.Get());
            b->set_Chip(first.Get());
            AChipMix* effect = nullptr;
            if (auto pool = RunTimeInstance() ? RunTimeInstance()->Content : nullptr)
                effect = pool->Emit<AChipMix>(mix.Mix.Get());
            // The second chip stands at posA if both travelled and still at posB if not, so the
            // effect appears where that chip is seen.
            if (effect) effect->transform()->set_position(second->Position());
            // Set before the effect is prepared, because choosing a bomb's cell reads the last
            // swapped pair.
            UpdateLastSwapped(a.Get(), b.Get());
            Project::SwapAccepted().Invoke(a.Get(), b.Get());
            if (effect) {
                effect->Prepare(second.Get(), first.Get());
                // The callback is set after Prepare and before Activate, so it is in place by the
                // time the effect plays.
                if (effect->AttendantMatch && effect->AttendantMatch->Bomb)
                    effect->AttendantMatch->DelayedSpawnCallback = [this](Solution* s) { DelayedSpawn(s); };
                effect->Activate();
                killEverything = effect->IsKillEverything();
            }
            // A mix counts as one trick towards a good move, whether or not an effect could be
            // made.
            ++MatchTrick;
            success = true;
        }
    }

    // Runs while both cells are still locked, so matches are dealt with before gravity can take
    // the chips.
    if (completed && success) Swapped(a.Get(), b.Get(), hasMix ? nullptr : first.Get(), hasMix ? nullptr : second.Get(),
                                      killEverything);

    _firstSwapping = nullptr;
    _secondSwapping = nullptr;
    // Only now may gravity act on the cells. Each is tested since it may have vanished during the
    // waits.
    if (a) Falling->RemoveContentFromGravityLocker(a.Get(), LockReason::Swapping, this);
    if (b) Falling->RemoveContentFromGravityLocker(b.Get(), LockReason::Swapping, this);
    // An undone swap is reported with success false; a swap that lost a chip or cell on the way is
    // not reported at all.
    if (completed) Project::SwapCompleted().Invoke(a.Get(), b.Get(), success);
}

void Match3SwapRule::Swapped(Slot* a, Slot* b, AChip* first, AChip* second, bool killEverything) {
    // For a mix this restores the full pair, since choosing a bomb's cell may have taken one out.
    UpdateLastSwapped(a, b);
    // A pass-through chip swapped onto an exit is collected as if it had fallen there.
    AChip* onA = a ? a->Chip() : nullptr;
    AChip* onB = b ? b->Chip() : nullptr;
    if (onA && onA->IsPassingThrough())
        onA->Landed();
    else if (onB && onB->IsPassingThrough())
        onB->Landed();
    if (!killEverything) ProcessMatching();
    // Only a plain swap sets its special off here; a mix has played both chips.
    if (auto* bomb = dynamic_cast<IBomb*>(first)) {
        // The matching pass just above may already have hit this bomb, and it must not go off
        // twice.
        if (!first->IsDestroying()) bomb->Explode(HitReason::Explosion);
    } else if (auto* other = dynamic_cast<IBomb*>(second)) {
        if (!second->IsDestroying()) other->Explode(HitReason::Explosion);
    }
    // Matching may have changed the mode already. Only a mode still at Wait is moved on, so that
    // gravity follows even when nothing matched.
    if (!killEverything && Mode() == PlayingMode::Wait) set_Mode(PlayingMode::Gravity);
}

// --- Matching ---

void Match3SwapRule::ProcessMatching() {
    SessionInfo* session = Current();
    if (!session || !session->IsPlaying()) return;
    // Refreshes the session's search record, which the next lines and MatchSolutions read.
    MatchAnalizer->UpdateMatchInfo(true);
    if (SearchRecordOf(*session).Matches.Count() > 0) {
        MatchSolutions();
        Project::OnMatch().Invoke(chipDestroySoundsPlayed);
        ++chipDestroySoundsPlayed;
    }
    // Tricks are a mix plus the matches hit directly in MatchSolutions: a mix and two such matches
    // make 3. The count is judged once per pass and then starts again at zero.
    if (MatchTrick >= GoodMoveTricks) Project::OnGoodMoveMade().Invoke();
    MatchTrick = 0;
}

void Match3SwapRule::MatchSolutions() {
    // Raised before any hit, so a special spawned from this pass carries the new number.
    ++MatchDate;
    set_Mode(PlayingMode::Matching);
    SessionInfo* session = Current();
    if (!session) return;
    auto& matches = SearchRecordOf(*session).Matches;
    for (int32_t i = 0; i < matches.Count(); ++i) {
        const platform::Ref<Solution> solution = matches[i];
        if (!solution) continue;
        // A copy: hitting may run a matching pass of its own, which refills the pooled matches.
        platform::ScratchVector<platform::Handle<ASlotContent>> hits;
        // The same choice as in GetUniqSlotsFromSolution: neighbours are left out when adjacencies
        // are ignored.
        const auto& source = IgnoreAdjacencies() ? solution->Contents : solution->Affected;
        hits->assign(source.begin(), source.end());
        const std::vector<platform::Handle<ASlotContent>>& hitList = *hits;
        if (!MultilayerMatchConents.empty()) {
            const bool shared = std::any_of(hitList.begin(), hitList.end(), [this](const auto& h) {
                return std::any_of(MultilayerMatchConents.begin(), MultilayerMatchConents.end(),
                                   [&h](const auto& m) { return m.Get() == h.Get(); });
            });
            // A content still held from an earlier match has not finished with that hit, so the
            // whole solution waits for a later pass.
            if (shared) continue;
        }
        const bool anyPlain = std::any_of(hitList.begin(), hitList.end(),
                                          [](const auto& h) { return dynamic_cast<SimpleChip*>(h.Get()) != nullptr; });
        // Has to come before the hits, which may destroy the members or start a matching pass of
        // their own.
        if (!anyPlain) HoldMultilayer(hitList);
        if (solution->Bomb && _combinatioMatcher) {
            // The matcher needs to know where the bomb goes, so its cell is chosen first. Without
            // a matcher the solution falls through and is hit like a plain match.
            GetSlotForCollapse(*solution);
            _combinatioMatcher->Match(solution);
            continue;
        }
        for (const auto& h : hitList) {
            ASlotContent* content = h.Get();
            if (!content) continue;
            // MatchDate counts up from 0, so -1 is older than any match and the content cannot be
            // refused as born too late.
            content->BirthDate = -1;
            // Read before the hit, after which the content may be gone.
            const platform::Vector3 at = content->Position();
            if (Slot* slot = content->Slot()) slot->Hit(HitReason::Matching, false);
            ShockWave::SmallWave(at);
        }
        ++MatchTrick;
        // The list is built only when somebody listens.
        if (Project::OnCombinationDestroy().Count() > 0)
            Project::OnCombinationDestroy().Invoke(GetUniqSlotsFromSolution(*solution));
    }
}

// Members of a match without a plain chip hold matching while their layers come off. A member
// that lost a layer is let go after the hold time. A member whose hit was refused, or that
// survives on its last layer, would hold matching for ever: it is let go at the same time
// unless it is being destroyed, when its destruction lets it go.
void Match3SwapRule::HoldMultilayer(const std::vector<platform::Handle<ASlotContent>>& hitList) {
    // The delayed call may outlive the rule and the member, so it captures handles to both.
    platform::Handle<Match3SwapRule> self(this);
    for (const auto& h : hitList) {
        if (!h) continue;
        // A member already held is not added twice, though it does get another timed release.
        if (std::none_of(MultilayerMatchConents.begin(), MultilayerMatchConents.end(),
                         [&h](const auto& m) { return m.Get() == h.Get(); }))
            MultilayerMatchConents.push_back(h);
        platform::Handle<ASlotContent> member = h;
        platform::Tweens::DelayedCall(
            MultilayerHoldTime,
            [self, member] {
                Match3SwapRule* rule = self.Get();
                // A call left over from an earlier session must not touch a field that is being
                // prepared again.
                if (!rule || rule->IsPreparing()) return;
                ASlotContent* content = member.Get();
                if (!content) {
                    rule->TryRemoveMultilayerMatchContent(nullptr);
                    return;
                }
                auto* layered = dynamic_cast<ILayered*>(content);
                // A member hit from layer 3 to 2 counts as having lost one and is let go. One at
                // layer 1 is let go only if it is not being destroyed.
                const bool lostLayer = layered && layered->Layer() != 1;
                if (lostLayer || !content->IsDestroying()) rule->TryRemoveMultilayerMatchContent(content);
            },
            true);
    }
}

// The routine is started on the host, so it belongs to that object and not to this rule.
void Match3SwapRule::StartClearingMoves(platform::Behaviour& host) {
    if (MoveMolder) host.StartCoroutine(MoveMolder->ClearMoves());
}

// IsChipCanBeMoved finds the rule through this field; until it is set, chips are not required to
// be static.
void Match3SwapRule::BindToSession(SessionInfo& session) { session.Match3Rule = this; }

// A spent move advances the same counter as a match. It also lifts the block on reactions that
// Initialize put up for the time before the first move.
void Match3SwapRule::OnMoveSpent() {
    ++MatchDate;
    BlockReactionsBeforeMove = false;
}

void Match3SwapRule::OnAttemptSet() {
    if (DifficultyTweaker) DifficultyTweaker->UpdateBonuses();
}

}  // namespace game

/*
 * Covers a path of slots with a tape that starts at a cassette and rolls in one slot per hit.
 * ApplyContentSettings reads side and path from the level data and registers the curtain as cover
 * on each slot. Hit only lowers a target index; a chain of roll-in animations then releases slots
 * from the far end until it has caught up. When no tape is left, one more hit destroys the
 * curtain. The two indexes and _slots are the shared state, and only the animation callback
 * shortens the tape during play.
 */
#include "features/obstacles/Curtain.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "board/contents/HitBehaviours.h"
#include "board/contents/Presentation.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/RunTime.h"
#include "board/engine/Utils.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "features/obstacles/TapeView.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/math/Quaternion.h"
#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace game {

// Takes over the designer values and the direction. The covered slots, both indexes and the hit
// behaviours belong to one placed curtain, and ApplyContentSettings builds them anew.
Curtain::Curtain(const Curtain& o)
    : ACover(o),
      _verticalActionAnimKey(o._verticalActionAnimKey),
      _view(o._view),
      _cassetteAnimator(o._cassetteAnimator),
      _shakeAnimator(o._shakeAnimator),
      _destroyAnimDuration(o._destroyAnimDuration),
      _direction(o._direction) {}

// A handle added to the copy constructor needs its line here too, or a copy would go on driving
// the animators or view of its source.
void Curtain::OnRemap(platform::ObjectRemap& remap) {
    ACover::OnRemap(remap);
    remap.Remap(_view);
    remap.Remap(_cassetteAnimator);
    remap.Remap(_shakeAnimator);
}

std::string Curtain::Where() const {
    const game::Slot* slot = Slot();
    const platform::Vector2Int at = slot ? slot->Coord() : platform::Vector2Int{};
    return Utils::FormatText("{0} at {1}x{2}", name(), at.x, at.y);
}

// May run again on a curtain already set up: the old behaviours are ended before new ones are
// made, and SetupState gives up the old path.
void Curtain::ApplyContentSettings(game::Slot* slot, SlotContent* info) {
    // Every matched chip next to any part gives a hit, however many come in one match.
    ReleaseBehaviours();
    _nearMatchBeh = platform::MakeRef<HitOnNearMatchBehaviour>(this);
    _nearMatchBeh->CheckMatchDate(false);
    _nearRiddleBeh = platform::MakeRef<HitOnNearChipDestroyedByRiddleBehaviour>(this);
    ReadDirection(info);
    ApplyDirection();
    SetupState(slot ? slot : Slot(), info);
}

void Curtain::ReadDirection(SlotContent* info) {
    // Set before any check, so each early return below leaves a usable side.
    _direction = Side::Bottom;
    if (!info || !info->HasParameter(DirectionParam) || info->Item(DirectionParam)->Text.empty()) {
        platform::Debug::LogError(
            Utils::FormatText("Curtain {0} has no \"side\"; its tape leaves downwards.", Where()),
            gameObject());
        return;
    }
    platform::Ref<LevelParameter> parameter = info->Item(DirectionParam);
    int32_t value = -1;
    try {
        value = parameter->Int();
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(
            Utils::FormatText("Curtain {0}: its side \"{1}\" is not a number ({2}); its tape "
                              "leaves downwards.",
                              Where(), parameter->Text, e.Message()),
            gameObject());
        return;
    }
    const auto side = static_cast<Side>(value);
    // The range is tested first, so IsStraight never sees a value outside the enumeration. The
    // test relies on BottomRight being the highest value of Side.
    if (value < 0 || value > static_cast<int32_t>(Side::BottomRight) || !SideExtension::IsStraight(side)) {
        platform::Debug::LogError(
            Utils::FormatText("Curtain {0}: its side {1} is not a straight side; its tape leaves downwards.",
                              Where(), value),
            gameObject());
        return;
    }
    _direction = side;
}

// Turns the numeric value of the side into an angle of 45 degrees per step plus a quarter turn:
// value 0 gives 90, value 2 gives 180. Reordering the Side enumeration would turn the cassette the
// wrong way.
void Curtain::ApplyDirection() {
    if (!_shakeAnimator) return;
    const float angle = 45.0f * static_cast<float>(static_cast<int32_t>(_direction)) + 90.0f;
    _shakeAnimator->transform()->set_localRotation(platform::Quaternion::Euler(0.0f, 0.0f, angle));
}

std::vector<platform::Vector2Int> Curtain::ReadPositions(SlotContent* info) {
    if (!info || !info->HasParameter(PositionsParam)) return {};
    const std::string text = info->Item(PositionsParam)->Text;
    try {
        std::vector<std::string> wrongKinds;
        std::optional<PositionsData> data = platform::JsonUtility::FromJson<PositionsData>(text, wrongKinds);
        // One entry of the wrong kind discards the whole list: a path with a gap would be cut at
        // that point anyway, and the log names the first bad entry.
        if (!wrongKinds.empty()) {
            platform::Debug::LogError(
                Utils::FormatText("Curtain {0}: its coords do not read ({1}); it has no tape.", Where(),
                                  wrongKinds[0]),
                gameObject());
            return {};
        }
        return data ? std::move(data->Positions) : std::vector<platform::Vector2Int>{};
    } catch (const platform::Exception& e) {
        platform::Debug::LogError(
            Utils::FormatText("Curtain {0}: its coords do not read ({1}); it has no tape.", Where(),
                              e.Message()),
            gameObject());
        return {};
    }
}

// Returns the end of a log sentence, or null when the slot can join the tape. The null test has to
// stay first, as the cover test reads the slot. A cover that is this curtain itself is no fault.
const char* Curtain::PathFault(game::Slot* part, platform::Vector2Int at, platform::Vector2Int before,
                               platform::Vector2Int cassette) const {
    if (!part) return "names no active slot";
    const bool taken = std::any_of(_slots.begin(), _slots.end(),
                                   [&](const auto& slot) { return slot && slot->Coord() == at; });
    if (taken || at == cassette) return "repeats a slot";
    if (Utils::FourSideDistanceTo(before, at) != 1) return "is not a straight neighbour of the one before";
    // Registering over another cover would leave that cover without its slot.
    if (part->Cover && part->Cover.Get() != this) return "has a cover already";
    return nullptr;
}

// Lays the tape slot by slot and stops at the first fault, dropping all later positions even if
// they are valid. From a cassette at (4, 4), the path (4, 3), (4, 2), (4, 0) keeps two slots,
// because (4, 0) does not touch (4, 2). Both indexes then start at 1.
void Curtain::SetupState(game::Slot* slot, SlotContent* info) {
    // Set up again, the curtain lets go of its former path first.
    for (const auto& former : _slots)
        if (former && former->Cover.Get() == this) former->DetachPart(this);
    _slots.clear();
    const std::vector<platform::Vector2Int> positions = ReadPositions(info);
    platform::Ref<game::SlotManager> manager = RunTimeInstance() ? SlotManager() : nullptr;
    if (!positions.empty() && (!slot || !manager))
        platform::Debug::LogError(
            Utils::FormatText("Curtain {0} stands on no field; it has no tape.", Where()), gameObject());
    if (slot && manager) {
        // No slot is taken twice, so the tape never holds more slots than the field has.
        platform::Vector2Int before = slot->Coord();
        for (size_t i = 0; i < positions.size(); ++i) {
            const platform::Vector2Int at = positions[i];
            game::Slot* part = manager->GetActiveSlot(at);
            const char* fault = PathFault(part, at, before, slot->Coord());
            if (fault) {
                platform::Debug::LogError(
                    Utils::FormatText("Curtain {0}: its tape ends before position {1} ({2}x{3}), which {4}.",
                                      Where(), i, at.x, at.y, fault),
                    gameObject());
                break;
            }
            part->SetCoverPart(this);
            _slots.emplace_back(part);
            before = at;
        }
    }
    if (_view)
        _view->UpdateView(_slots, this);
    else
        platform::Debug::LogError(
            Utils::FormatText("Curtain {0} has no tape view; its tape is not drawn.", Where()), gameObject());
    // Both indexes name the last slot of the tape, the one farthest from the cassette, or are -1
    // without a tape. _currentPartIndex runs ahead with the hits, _animatedPartIndex follows with
    // the animations.
    _currentPartIndex = static_cast<int32_t>(_slots.size()) - 1;
    _animatedPartIndex = _currentPartIndex;
}

// The remaining tape slots come first and the cassette's own slot last, so the result shrinks as
// the tape rolls in and never loses the cassette while it has a slot.
std::vector<platform::Vector2Int> Curtain::GetCoords() const {
    std::vector<platform::Vector2Int> coords;
    coords.reserve(_slots.size() + 1);
    for (const auto& slot : _slots)
        if (slot) coords.push_back(slot->Coord());
    if (game::Slot* own = Slot()) coords.push_back(own->Coord());
    return coords;
}

// Only notes the hit; the slots are released later, in PartDestroyAnimatedHandler. A tape of three
// slots therefore takes four hits: three to roll it in and one for the bare cassette.
int32_t Curtain::Hit(game::HitReason reason, bool ignoreLayers, bool ignoreSpawn) {
    (void)ignoreLayers, (void)ignoreSpawn;
    if (IsDestroying()) return 0;
    set_HitReason(reason);
    --_currentPartIndex;
    TryStartFolding();
    if (Sound) Sound->Play("LayerDown");
    return 0;
}

void Curtain::TryStartFolding() {
    // A running chain goes on until it has caught up with the new index.
    if (_isFoldingInProgress) return;
    _isFoldingInProgress = true;
    AnimatePartDestroy();
    // The last part has its own closing clip on the cassette, so no looping fold is started for
    // it.
    if (_slots.size() != 1) StartCoroutine(Folding());
}

void Curtain::AnimatePartDestroy() {
    if (_slots.size() == 1)
        AnimateLastTapePartDisappear();
    else
        RollIn();
}

void Curtain::AnimateLastTapePartDisappear() {
    if (_cassetteAnimator)
        _cassetteAnimator->Play(IsHorizontal() ? "cassete_tape_end_horizontal" : "cassete_tape_end_vertical");
    RollIn();
}

void Curtain::RollIn() {
    // The callback may fire after the curtain is gone, so it carries a handle and not this.
    platform::Handle<Curtain> self(this);
    auto done = [self] {
        if (self) self->PartDestroyAnimatedHandler();
    };
    if (_view) {
        _view->AnimatedPartDestroy(done);
        return;
    }
    // Without a view the roll-in keeps its timing, so the chain still ends.
    platform::Tweens::DelayedCall(TapeView::CallBackDelay, done, false)
        ->SetTarget(static_cast<const platform::Object*>(this));
}

// Ends one roll-in: frees the slot at the far end, redraws the tape and decides whether the chain
// goes on. With three slots and two quick hits the target index is 0; after the first release two
// slots remain, 0 is below 1, and a second roll-in starts. After that 0 is not below 0 and the
// chain stops.
void Curtain::PartDestroyAnimatedHandler() {
    if (IsDestroying()) return;
    // Reached when a hit came with no tape left, so this roll-in was the cassette's own.
    if (_animatedPartIndex < 0) {
        Destroy();
        return;
    }
    if (_animatedPartIndex < static_cast<int32_t>(_slots.size())) {
        // Kept in a local handle, since the entry is erased before DetachPart; by then GetCoords
        // no longer lists the slot.
        platform::Handle<game::Slot> released = _slots[static_cast<size_t>(_animatedPartIndex)];
        _slots.erase(_slots.begin() + _animatedPartIndex);
        if (released) released->DetachPart(this);
    }
    if (_view) _view->UpdateView(_slots, this);
    --_animatedPartIndex;
    _isFoldingInProgress = _currentPartIndex < static_cast<int32_t>(_slots.size()) - 1;
    if (_isFoldingInProgress) AnimatePartDestroy();
}

// Runs beside the chain and keeps the cassette turning and shaking until the flag falls, so
// several parts rolled in without a pause share one run. The key is fixed at the start, so the
// same animator switch that was set is cleared.
platform::Routine Curtain::Folding() {
    const std::string key = IsHorizontal() ? std::string(_horizontalActionAnimKey) : _verticalActionAnimKey;
    if (_cassetteAnimator) _cassetteAnimator->SetBool(key, true);
    if (_shakeAnimator) _shakeAnimator->SetBool("isShaking", true);
    while (_isFoldingInProgress) co_yield nullptr;
    if (_shakeAnimator) _shakeAnimator->SetBool("isShaking", false);
    if (_cassetteAnimator) _cassetteAnimator->SetBool(key, false);
}

// Nothing of the curtain is used after the wait, so unlike a routine with several steps it needs
// no check that the curtain still exists.
platform::Routine Curtain::Destroying() {
    if (Sound) Sound->Play("Destroying");
    if (_cassetteAnimator)
        _cassetteAnimator->Play(IsHorizontal() ? "cassete_disappear_horizontal"
                                               : "cassete_disappear_vertical");
    co_yield WaitForSecondsAsFixedFrames(_destroyAnimDuration);
}

void Curtain::OnKill() {
    // Lets a Folding routine that is still waiting leave its loop; a chain that ended in Destroy
    // leaves the flag set.
    _isFoldingInProgress = false;
    _currentPartIndex = -1;
    // Uncovers every slot the tape still lies on, with the cassette's.
    ACover::OnKill();
    ReleaseBehaviours();
    if (_view) _view->OnKill();
}

void Curtain::OnDestroy() {
    ReleaseBehaviours();
    ACover::OnDestroy();
}

// Called on setup, kill and destroy alike. Resetting the references makes a repeated call do
// nothing, and OnDestroy ends each behaviour explicitly before its reference is dropped.
void Curtain::ReleaseBehaviours() {
    if (_nearMatchBeh) _nearMatchBeh->OnDestroy();
    if (_nearRiddleBeh) _nearRiddleBeh->OnDestroy();
    _nearMatchBeh.reset();
    _nearRiddleBeh.reset();
}

}  // namespace game

/*
 * Runs the character booster as a coroutine that waits on scene animations. React compares the
 * session's killed-chip count with the level's amount, spends the count, waits for the character's
 * give animation and then hands over to the derived Action. FlyBooster is there for an Action to
 * use: it tweens the booster object along a curve and waits on a list shared with the tween's
 * callbacks. Since the board can change during a wait, the root is looked up again afterwards and
 * scene objects are held by handles.
 */
#include "features/boosters/CumulitiveBoosterReaction.h"

#include <algorithm>
#include <string>
#include <utility>

#include "board/contents/BoardSession.h"
#include "board/data/LevelDesign.h"
#include "board/engine/AObject.h"
#include "board/engine/Easing.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/Info.h"
#include "board/session/LevelRule.h"
#include "board/session/SessionInfo.h"
#include "features/CumulitiveBooster.h"
#include "features/boosters/CumulitiveBusterDecorations.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace game {
namespace {

// Goes from the root through the runtime and its info to the panel, and returns null as soon as
// one link is missing, so the caller has a single case to check.
platform::Handle<CumulativeBoosterCharacterController> CharacterControllerOf(AObject& root) {
    platform::Handle<RunTime> runtime = root.RunTimeInstance();
    if (!runtime || !runtime->Info || !runtime->Info->CumulitiveUI) return nullptr;
    auto panel = platform::HandleCast<CumulitiveBusterDecorations>(runtime->Info->CumulitiveUI);
    return panel ? panel->CharacterController : nullptr;
}

// Keeps a reaction listening to the give animation for as long as a run waits for it, also
// when the run is dropped while it waits.
struct GiveAnimationListener {
    platform::Handle<CumulativeBoosterCharacterController> controller;
    platform::Delegate<void()> handler;

    GiveAnimationListener(platform::Handle<CumulativeBoosterCharacterController> c,
                          platform::Delegate<void()> h)
        : controller(c), handler(std::move(h)) {
        if (controller) controller->OnGiveObjectAnimationEnd += handler;
    }
    ~GiveAnimationListener() { Stop(); }
    // A copy's destructor would take the handler off while the first listener still waits for it.
    GiveAnimationListener(const GiveAnimationListener&) = delete;
    GiveAnimationListener& operator=(const GiveAnimationListener&) = delete;

    // Clears the controller, so the destructor's second call after an explicit Stop does nothing.
    void Stop() {
        if (controller) controller->OnGiveObjectAnimationEnd -= handler;
        controller = nullptr;
    }
};

}  // namespace

CumulitiveBoosterReaction::CumulitiveBoosterReaction(AObject* match3Root)
    : Reaction(match3Root),
      _flying(platform::MakeRef<std::vector<platform::Handle<platform::GameObject>>>()) {}

platform::Routine CumulitiveBoosterReaction::React(SlotManager* slotManager) {
    (void)slotManager;
    AObject* root = Match3Root.Get();
    SessionInfo* session = root ? BoardSession::Current(*root) : nullptr;
    if (!session) co_return;
    const int32_t amount = session->Design ? session->Design->CumulitiveAmount() : 0;
    // With an amount of 20, a count of 19 ends the run here; 23 goes on, and the surplus 3 are
    // spent with the rest.
    if (session->CumulitiveBonuseKilledChips() < amount) co_return;

    BoosterFeel();
    // Zeroed before the wait, so chips destroyed during the animation or the Action count towards
    // the next charge.
    session->set_CumulitiveBonuseKilledChips(0);
    // Left true by an earlier run, the flag would skip the wait below.
    characterAnimationEnd = false;
    platform::Handle<CumulativeBoosterCharacterController> controller = CharacterControllerOf(*root);
    // Without a character nothing would end the wait.
    if (!controller)
        platform::Debug::LogError(
            "The cumulative booster has no character controller; it acts without the give animation.");
    GiveAnimationListener listener(controller,
                                   platform::Bind(this, &CumulitiveBoosterReaction::AnimationEnd));
    Project::SoundCall().Invoke(std::string(flySound));
    // A character taken away while it gives ends the wait too.
    while (!characterAnimationEnd && listener.controller) co_yield nullptr;
    listener.Stop();

    // The root may have gone during the wait.
    if (AObject* still = Match3Root.Get())
        if (LevelRule* rule = BoardSession::Match3Rule(*still)) rule->MatchDate += 1;
    co_yield Action();
    BoosterUsed();
    co_yield ReactionResult::Gravity;
}

platform::Routine CumulitiveBoosterReaction::FlyBooster(platform::Vector3 targetPosition,
                                                        FlyBoosterAction action) {
    AObject* root = Match3Root.Get();
    SessionInfo* session = root ? BoardSession::Current(*root) : nullptr;
    CumulitiveBooster* booster =
        session ? platform::HandleCast<CumulitiveBooster>(session->CumulitiveBooster).Get() : nullptr;
    platform::Handle<platform::GameObject> object = booster ? booster->BoosterObject : nullptr;
    if (!object) {
        platform::Debug::LogError("The cumulative booster has no object to fly; it acts without the flight.");
        if (action) action();
        co_return;
    }
    // Held by the run itself: the wait reads nothing of the reaction.
    platform::Ref<std::vector<platform::Handle<platform::GameObject>>> flying = _flying;
    // Entered before the first check of the loop below, which would otherwise find the list empty
    // and end the run at once.
    flying->push_back(object);
    booster->SetActiveTrailEffect(true);
    const auto curve =
        CurveUtils::CreateCurve(object->transform()->position(), targetPosition, Percent, Power);
    // The path starts where the object is, the curve's first point.
    platform::DOPath(*object->transform(), {curve[1], curve[2]}, FlyTime, platform::PathType::CatmullRom)
        ->OnComplete([booster = platform::Handle<CumulitiveBooster>(booster), action] {
            // The booster may be destroyed in flight; the action still runs then.
            if (booster) booster->HideBoosterObject();
            if (action) action();
        })
        .OnKill([flying, object] {
            // Removal sits in the kill callback rather than in the completion, so a flight killed
            // early frees the wait too, without the landing action.
            if (auto it = std::find(flying->begin(), flying->end(), object); it != flying->end())
                flying->erase(it);
        });
    while (true) {
        // An object destroyed in flight ends its tween without a callback.
        std::erase_if(*flying, [](const platform::Handle<platform::GameObject>& h) { return !h; });
        // The list belongs to the reaction, not to one run: with two flights overlapping, both
        // runs wait until both objects are gone from it.
        if (flying->empty()) break;
        co_yield nullptr;
    }
}

}  // namespace game

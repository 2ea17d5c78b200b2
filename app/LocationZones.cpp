/*
 * Plays three of the location's close-ups in a fixed order: the storeroom, the chest, then the
 * chess table. Each step finds its object by id and counts as done if an earlier visit solved it.
 * Otherwise it clicks the object, waits for the zone to become the top window and drives it with
 * the pointer events or mouse input a player would cause. Progress is read back from the saved
 * flags, the object's state number and the player data, which the printed lines report. Waits are
 * bounded by a frame count, so a zone that does not react ends in a logged error rather than a
 * hang.
 */
#include "app/LocationZones.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/LocationLevelUp.h"
#include "content/world/SampleLocation.h"
#include "content/world/SampleZones.h"
#include "activities/rewards/RewardWindow.h"
#include "core/Contexts.h"
#include "platform/ui/Graphics.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/Cooldown.h"
#include "core/generated/PlayerDataEntity.h"
#include "core/resources/ContextsResources.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/WorldMatcher.h"
#include "core/ui/UIServices.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/EventSystem.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/InteractiveSaver.h"
#include "world/objects/MGChess.h"
#include "world/objects/MGChessElement.h"
#include "world/objects/MGClickListener.h"
#include "world/objects/MGScratch.h"
#include "world/objects/MGSwapParts.h"
#include "world/objects/WorldHelper.h"
#include "world/objects/ZoomZone.h"

namespace vexa {

namespace {

namespace dialogue = platform::dialogue;

// The bound of a single wait, not of the whole run: at 60 frames a second it is ten seconds.
constexpr int ZoneFrames = 600;

// Two components of one view: the object takes the click and carries the state number, the saver
// holds the flags kept for each state.
struct ZoneObject {
    platform::Handle<game::InteractiveObject> object;
    platform::Handle<game::InteractiveSaver> saver;
};

// Fills both handles from the entity's view and succeeds only when both components are there;
// after false, `found` may be half filled and must not be used.
bool Find(const char* id, ZoneObject& found) {
    game::WorldEntity* entity = nullptr;
    if (!game::WorldHelper::TryToGetWorldEntity(id, game::WorldMatcher::ID(), entity) || !entity->hasView()) {
        platform::Debug::LogError(std::string("The location has no ") + id);
        return false;
    }
    found.object = entity->view()->value->GetComponent<game::InteractiveObject>();
    found.saver = entity->view()->value->GetComponent<game::InteractiveSaver>();
    return found.object && found.saver;
}

// Reads the saved flags afresh at each call, so calls between taps show the progress: objects
// {true, false, true} give "1 0 1". A state outside the saved list gives "none", while a state
// saved without flags gives an empty text.
std::string Flags(const ZoneObject& zone, int32_t state) {
    const std::vector<game::ZoomState>& states = zone.saver->SavedData().zoomStates;
    if (state < 0 || static_cast<size_t>(state) >= states.size()) return "none";
    std::string text;
    for (const bool flag : states[static_cast<size_t>(state)].objects) text += (text.empty() ? "" : " ") + std::string(flag ? "1" : "0");
    return text;
}

// Activates the object and waits for its zone to show.
game::ZoomZone* Open(game::Contexts& contexts, platform::Runtime& runtime, const ZoneObject& zone, const char* name) {
    // The click only asks for the zone, so the top window is read again on each check until it is
    // a zone with the wanted name.
    zone.object->OnClick();
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    game::ZoomZone* shown = nullptr;
    runtime.RunUntil(
        [&] {
            shown = windows ? dynamic_cast<game::ZoomZone*>(windows->GetTopWindow()) : nullptr;
            return shown && shown->ID == name;
        },
        ZoneFrames);
    if (!shown || shown->ID != name) platform::Debug::LogError(std::string("The zone ") + name + " did not open");
    // After a timeout `shown` may be another zone that is on top, so the name is compared once
    // more before the pointer is handed out.
    return shown && shown->ID == name ? shown : nullptr;
}

// Looks at the top window alone: a window of another kind or name on top, or no windows
// controller, also counts as closed.
bool Closed(game::Contexts& contexts, const char* name) {
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    auto* top = windows ? dynamic_cast<game::ZoomZone*>(windows->GetTopWindow()) : nullptr;
    return !top || top->ID != name;
}

// The order of taps is the solution: first element (the key), the two crates, last element (the
// lantern). Success is judged by the conversation that started.
bool SolveStoreroom(game::Contexts& contexts, platform::Runtime& runtime) {
    ZoneObject door;
    if (!Find(game::samples::StoreroomDoorId, door)) return false;
    // Copied before the zone opens, so the later prints keep reading this state's flags even when
    // solving moves the door on to another state.
    const int32_t state = door.object->currentStateNumber;
    if (!door.object->IsUsable()) {
        // The solved close-up's flags belong to the state before the present one: a door now at
        // state 1 shows entry 0, and one at state 0 asks for -1 and prints "none".
        std::printf("vexa: the storeroom's close-up was solved on an earlier visit: flags %s\n", Flags(door, state - 1).c_str());
        return true;
    }
    game::ZoomZone* zone = Open(contexts, runtime, door, game::samples::StoreroomZoneName);
    if (!zone) return false;
    std::printf("vexa: the storeroom's close-up opens on the door's state %d with %zu things, flags %s\n", state,
                zone->elements.size(), Flags(door, state).c_str());
    const auto controller = dialogue::ConversationController::Instance();
    std::string started;
    // Kept in a named delegate so that the same one can be removed later. It writes to the local
    // `started`, so it must come off the event before this function returns.
    const platform::Delegate<void(platform::Handle<platform::GameObject>)> onStart = [&](platform::Handle<platform::GameObject>) {
        started = controller->lastConversationStarted();
    };
    // Subscribed ahead of the first tap, so a conversation that starts during a tap is caught too.
    controller->conversationStarted() += onStart;
    platform::PointerEventData tap;
    // Needs a zone with at least one element; `front` on an empty list is undefined.
    zone->elements.front()->OnPointerClick(tap);
    std::printf("vexa: tapped the key: flags %s\n", Flags(door, state).c_str());
    game::MGSwapParts* crates = zone->GetComponentInChildren<game::MGSwapParts>().Get();
    crates->elements[0]->OnPointerClick(tap);
    crates->elements[1]->OnPointerClick(tap);
    // Lets the game run on after the second crate's tap, so that changes made over several frames
    // are in the flags printed next.
    runtime.StepSeconds(0.6);
    std::printf("vexa: swapped crates A and B: flags %s\n", Flags(door, state).c_str());
    zone->elements.back()->OnPointerClick(tap);
    // Waits for both signs, since the zone's closing and the conversation's start need not fall in
    // the same frame.
    runtime.RunUntil([&] { return Closed(contexts, game::samples::StoreroomZoneName) && !started.empty(); }, ZoneFrames);
    controller->conversationStarted() -= onStart;
    // Lets the conversation finish, within the bound, so that the chest is not clicked while it is
    // still running.
    runtime.RunUntil([&] { return !controller->isConversationActive(); }, ZoneFrames);
    std::printf("vexa: lit the lantern: the zone %s, flags %s, the conversation %s started, the door at state %d\n",
                Closed(contexts, game::samples::StoreroomZoneName) ? "closed" : "is still open", Flags(door, state).c_str(),
                started.empty() ? "none" : started.c_str(), door.object->currentStateNumber);
    if (started != game::samples::StoreroomSolvedConversation) {
        platform::Debug::LogError("The storeroom's close-up did not end in its conversation");
        return false;
    }
    return true;
}

// Drags the mouse through the lid's markers in one held stroke. The zone's closing is the proof of
// success; the marker count is only reported.
bool ScratchChest(game::Contexts& contexts, platform::Runtime& runtime) {
    ZoneObject chest;
    if (!Find(game::samples::ChestId, chest)) return false;
    if (!chest.object->IsUsable()) {
        std::printf("vexa: the chest was scratched clean on an earlier visit\n");
        return true;
    }
    game::ZoomZone* zone = Open(contexts, runtime, chest, game::samples::ChestZoneName);
    if (!zone) return false;
    game::MGScratch* lid = zone->GetComponentInChildren<game::MGScratch>().Get();
    std::printf("vexa: the chest's close-up opens: %zu markers under the lid\n", lid->winPoints.size());
    // One stroke along the markers' row.
    std::vector<platform::Vector2> stroke;
    // The positions are copied first because the lid's own list shrinks as markers are uncovered,
    // which would upset a walk over it. The stroke needs at least one marker to start from.
    for (const auto& marker : lid->winPoints) stroke.push_back(marker.first);
    platform::InputScript::PressMouse(0, stroke.front());
    runtime.Step();
    // Starts at 1 because the press already stands on marker 0: three markers mean one press and
    // two moves. The loop stops once the zone has closed, so `lid` is not read after that.
    for (size_t i = 1; i < stroke.size() && !Closed(contexts, game::samples::ChestZoneName); ++i) {
        std::printf("vexa:   %zu markers still covered\n", lid->winPoints.size());
        platform::InputScript::MoveMouse(stroke[i]);
        runtime.StepFrames(2);
    }
    // Released even when the zone closed halfway, so that no held button carries over into the
    // next close-up.
    platform::InputScript::ReleaseMouse(0);
    runtime.RunUntil([&] { return Closed(contexts, game::samples::ChestZoneName); }, ZoneFrames);
    if (!Closed(contexts, game::samples::ChestZoneName)) {
        platform::Debug::LogError("The chest's lid was stroked end to end and its zone is still open: " +
                                  std::to_string(lid->winPoints.size()) + " markers covered");
        return false;
    }
    std::printf("vexa: the lid is scratched off: the zone closed, flags %s, the chest at state %d\n", Flags(chest, 0).c_str(),
                chest.object->currentStateNumber);
    return true;
}

// The reward window is not part of the game yet: this one grants what it shows once the player
// collects, like the real one.
std::string ChessState(game::Contexts& contexts) {
    const int32_t level = contexts.playerData()->GetIntValue(game::MGChess::LastPlayedLevelKey, 0);
    // `HasTimer` is asked first, and a null timer then stands for a table without one.
    game::PlayerDataEntity* timer =
        contexts.playerData()->HasTimer(game::samples::ChessTableId) ? contexts.playerData()->GetTimer(game::samples::ChessTableId) : nullptr;
    char text[96];
    // A finished cooldown is reported like a missing one; with 90 minutes left the text says
    // "cooling down for 1.5 h".
    if (timer && timer->hasCooldown() && timer->cooldown()->value && !timer->cooldown()->value->IsComplete())
        std::snprintf(text, sizeof text, "stored level %d, cooling down for %.1f h", level,
                      timer->cooldown()->value->LostTime().TotalHours());
    else
        std::snprintf(text, sizeof text, "stored level %d, no cooldown", level);
    return text;
}

// Selects the level's white figure and taps the highlighted square `to`; false when the square is
// not offered.
bool MoveFigure(game::MGChess& chess, platform::Runtime& runtime, platform::Vector2Int to) {
    platform::PointerEventData tap;
    game::MGChessFigure* mover = nullptr;
    // The colour comes from the level's rule. With several figures of that colour, the last in the
    // list is the one moved.
    for (const auto& figure : chess.figures)
        if (figure && figure->figureSet.color == chess.rule.chessColor) mover = figure.Get();
    if (!mover) return false;
    // The figure has to be clicked before the squares are searched, because a square counts as
    // offered only while its object is active.
    mover->OnPointerClick(tap);
    for (const auto& cell : chess.cells) {
        if (!cell || !cell->gameObject()->activeSelf() || cell->currentPosition != to) continue;
        cell->OnPointerClick(tap);
        // The move, and after a miss the slide back.
        runtime.StepSeconds(1.25);
        // Waits out an animation still running after the fixed time, so the caller reads a settled
        // position. True means that the square was tapped, not that the level was won.
        runtime.RunUntil([&] { return !chess.animate; }, ZoneFrames);
        return true;
    }
    return false;
}

// Tries a wrong move before the winning one, to show that the rook returns and no reward comes,
// then collects the reward.
bool PlayChess(game::Contexts& contexts, platform::Runtime& runtime) {
    ZoneObject table;
    if (!Find(game::samples::ChessTableId, table)) return false;
    // An earlier visit is told by the stored level here, not by `IsUsable`; a player without the
    // value reads as 0 and plays.
    if (contexts.playerData()->GetIntValue(game::MGChess::LastPlayedLevelKey, 0) > 0) {
        std::printf("vexa: the chess table was played on an earlier visit: %s\n", ChessState(contexts).c_str());
        return true;
    }
    game::ZoomZone* zone = Open(contexts, runtime, table, game::samples::ChessZoneName);
    // A zone that did not open leaves `chess` null, and the function falls through to the shared
    // failure check at its end.
    game::MGChess* chess = zone ? zone->GetComponentInChildren<game::MGChess>().Get() : nullptr;
    bool won = false;
    if (chess && !chess->figures.empty()) {
        const platform::Vector2Int from = chess->figures.front()->currentPosition;
        std::printf("vexa: the chess table's close-up opens on level %d: %zu figures, the white rook at (%d, %d)\n",
                    chess->_lastPlayedLevel + 1, chess->figures.size(), from.x, from.y);
        // True only when the square was offered and no reward window followed; otherwise the
        // winning move is not tried.
        const bool lost = MoveFigure(*chess, runtime, {0, 3}) && !ShownRewardWindow(contexts);
        const platform::Vector2Int back = chess->figures.front()->currentPosition;
        std::printf("vexa: moved the rook to (0, 3): no win, the rook slid back to (%d, %d)\n", back.x, back.y);
        won = lost && MoveFigure(*chess, runtime, {0, 0});
    }
    game::RewardWindow* reward = won ? WaitForRewardWindow(contexts, runtime, ZoneFrames) : nullptr;
    if (reward) {
        // The window's texts and the coin balance are taken before collecting, which changes the
        // balance and may take the window away.
        const std::string shown = RewardsText(*reward);
        const std::string title = reward->titleElement ? reward->titleElement->text() : std::string();
        const int32_t coins = game::ContextsResources::Coins();
        // From here on `won` also requires that the rewards were collected.
        won = CollectRewards(contexts, runtime, *reward, ZoneFrames);
        runtime.RunUntil([&] { return Closed(contexts, game::samples::ChessZoneName); }, ZoneFrames);
        std::printf("vexa: moved the rook to (0, 0): solved; the reward window shows %s (\"%s\"), collected: coins %d -> %d\n",
                    shown.c_str(), title.c_str(), coins, game::ContextsResources::Coins());
        std::printf("vexa: the chess zone %s; %s; the table at state %d\n",
                    Closed(contexts, game::samples::ChessZoneName) ? "closed" : "is still open", ChessState(contexts).c_str(),
                    table.object->currentStateNumber);
    }
    // The common exit for failures after the table was found: no zone, no figures, a move not
    // offered, a reward not collected or a zone still on top.
    if (!won || !Closed(contexts, game::samples::ChessZoneName)) {
        platform::Debug::LogError("The chess level was not won by its move: " + ChessState(contexts));
        return false;
    }
    return true;
}

}  // namespace

// The chain stops at the first false, so a later close-up is not started on top of one that
// failed.
bool PlayLocationZones(game::Contexts& contexts, platform::Runtime& runtime) {
    return SolveStoreroom(contexts, runtime) && ScratchChest(contexts, runtime) && PlayChess(contexts, runtime);
}

}  // namespace vexa

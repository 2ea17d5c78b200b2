#pragma once
// The main job's run of the sample location's quests: the running quests' icons, the storeroom
// door's two conversations, on the board the quest orders, one of which leads back to its quest,
// and the fountain quest done from its task to its cost, reward and closing conversation.

#include <string>

#include "platform/base/Ref.h"

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
namespace orders {
class OrdersPanel;
}
}  // namespace game

namespace vexa {

// In the location, before the board: hands out the two errands, prints the quest icons and
// activates the storeroom door. False, with a logged error, when a step does not happen.
// The conversation runner of the location: lines are printed and move on by themselves.
void EnsureConversationController();

bool PlayLocationQuests(game::Contexts& contexts, platform::Runtime& runtime);
// Back from the board (the fountain's coin cost would otherwise be the board's cheapest coins
// order, and its reward item would wait on the board): hands out the fountain quest, prints the
// icons and does the quest from its task to its success.
bool PlayFountainQuest(game::Contexts& contexts, platform::Runtime& runtime);

// On the board: prints the quest orders.
void PrintQuestOrders();
// On the board: completes the order of the 50-coin errand through the panel, which takes the
// player back to the location with the camera on the errand's task. False when the board shows
// no such order.
bool CompleteErrandOrder(game::orders::OrdersPanel& panel);
// From the start on, notes each camera focus request as it is made: the location's focus system
// carries a request out (and clears it) within a frame.
void WatchFocus(game::Contexts& contexts);
// Prints the last focus request noted, with the behaviour that runs once the camera is there.
void PrintFocus(const char* when);
// Back from the board by the errand's order: the focus opens the errand's task window once the
// camera is there; prints it and closes it.
bool ShowFocusedTask(game::Contexts& contexts, platform::Runtime& runtime);

}  // namespace vexa

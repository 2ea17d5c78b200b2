#pragma once
// The main job's timed event: the embedded server's sample cup contest, announced when the game
// starts and beginning a minute later on the server's clock. The location shows its HUD button
// with the countdown, the player is registered in a leaderboard group, the board's completed
// order earns cups, the leaderboard lists the group; at the close the server's clock moves past
// the end, the rewards are handed out and the closing conversation for the place plays.

namespace platform {
class Runtime;
}
namespace game {
class Contexts;
}
namespace loopback {
class LoopbackServer;
}

namespace vexa {

struct BoardDemo;
struct MergeScene;

// Sets the server's clock to the game's and, on a new installation (no saved progress yet), lists
// the sample event with its group; by a later start the contest is over and the server no longer
// lists it.
void AddSampleEvent(loopback::LoopbackServer& server);
// The announcement, the registration and the start with its conversation; on a later start, the
// restored event's state. False, logged, when a step does not happen.
bool PlayEventStart(game::Contexts& contexts, platform::Runtime& runtime);
// On the board during the contest: the player hands in a ready merge order, which earns cups.
// False, logged, when no merge order is ready or it earns none.
bool PlayMergeOrderCups(game::Contexts& contexts, platform::Runtime& runtime, BoardDemo& board, MergeScene& scene);
// After the board: the cups, the group's leaderboard and the rows the photo feed's events view
// shows for it.
bool PlayEventCups(game::Contexts& contexts, platform::Runtime& runtime);
// The server's clock past the end: the rewards, the release and the closing conversation.
bool PlayEventEnd(game::Contexts& contexts, platform::Runtime& runtime, loopback::LoopbackServer& server);

}  // namespace vexa

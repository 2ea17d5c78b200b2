#pragma once
// Whether the start scene has gone: set by the start scene's loop, read by whatever waits for the
// game to leave its start scene.

namespace game::StartScreenState {

// False while a start scene lives, true once it has been destroyed; false at the run's start.
bool Ready();
void SetReady(bool ready);

}  // namespace game::StartScreenState

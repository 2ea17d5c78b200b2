#pragma once
// Makes the game's world, interface, reward, flow and audio commands known to sequences.

namespace game {

// Registers every command by its name; registering again replaces nothing but the same classes.
void RegisterWorldSequencerCommands();

}  // namespace game

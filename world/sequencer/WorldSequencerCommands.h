#pragma once
// Makes the game's world, interface, reward, flow and audio commands known to sequences.

#include <string>
#include <vector>

namespace game {

// Registers every command by its name; registering again replaces nothing but the same classes.
void RegisterWorldSequencerCommands();

// Every command the game adds to sequences: the character and camera commands, the world ones
// above, and "Decorate", "Iterate", "SceneLights" and "Bark" from the folders that own what they
// act on. The one call a location's start needs.
void RegisterGameSequencerCommands();

// The names RegisterGameSequencerCommands registers, in the order the story's tools list them.
const std::vector<std::string>& GameSequencerCommandNames();

}  // namespace game

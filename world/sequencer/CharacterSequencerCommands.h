#pragma once
// Makes the game's character and camera commands known to sequences: "ChMoveTo", "Teleport",
// "ChLookAt", "ChSpawn", "ChRelease", "ChSetActive", "ChSpeed", "ChStoppingDistance",
// "ChAnimInMove" and "CameraTo". Registering again replaces the same classes.

namespace game {

void RegisterCharacterSequencerCommands();

}  // namespace game

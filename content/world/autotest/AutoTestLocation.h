#pragma once
// The walkthrough's synthetic location "AutoTest", a small stage for the testers' automatic
// walkthrough: on the sample mansion's ground, it holds the House (a building quest with a timer,
// worked by the minion "Pip"), the statue's decoration, the door "ZoomDoor" (an interactive
// object that opens the storeroom's zoom zone), and the trigger zone "AutoTestZone". Its dialogue
// database (AutoTestDialogue.json beside this header) holds, in this order, "ch0/q1" (a simple
// action whose conversation "cs_at/Reward" opens a reward window and hands out the next two),
// "ch0/simple" (a simple action whose conversation "cs_at/Decorate" opens the decoration window
// and hands out the house and the mini-game), "ch0/injury" (an Injury quest), "ch0/house" (the
// building quest), "ch0/trigger" (a quest handed out by the trigger zone) and, last so that it
// holds up no other, "ch0/minigame" (a MiniGame quest left to the door's zoom zone). A prepared
// save lies under the read-only content's "Saves/ch0/q1/".

#include <string>

namespace game::samples {

inline constexpr const char* AutoTestLocationScene = "AutoTest";
inline constexpr const char* AutoTestZoomDoorName = "ZoomDoor";
inline constexpr const char* AutoTestZoneName = "AutoTestZone";
inline constexpr const char* AutoTestRewardConversation = "cs_at/Reward";
inline constexpr const char* AutoTestDecorateConversation = "cs_at/Decorate";
inline constexpr const char* AutoTestTriggerQuest = "ch0/trigger";

// The dialogue database's path and text ("" when it cannot be read).
std::string AutoTestDialoguePath();
std::string AutoTestDialogueJson();
// The folder the read-only content's "Saves/" of this location lie in (its prepared saves).
std::string AutoTestContentPath();

// Builds the scene's objects into the scene being loaded.
void BuildAutoTestLocation();
// Registers "AutoTest" with the scene manager and the templates it uses with the content registry.
void RegisterAutoTestLocation();

}  // namespace game::samples

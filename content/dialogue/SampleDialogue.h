#pragma once
// The sample dialogue database (SampleDialogue.json beside this header): the player "Vexa"
// (actor 1) and the NPC "Gardener" (actor 2); the quests "ch0/q1" (a plot quest of three
// entries), "ch0/q2" (a building quest that waits for "ch0/q1") and "ch0/heal" (an injury quest
// for the gardener), all in the group "Garden"; the mansion's quests "ch0/q3" (mend the fountain:
// one entry, a closing conversation and a three-part hint), "ch0/coins50" and "ch0/coins100"
// (errands that ask only for coins), in the group "Mansion", their costs and rewards in the
// location's quest data; the item "Garden Key"; the variables "cs", "Location",
// "LocationRewardIndex" and "RemoteData"; the conversation "cs_ch0/Intro" (id 1): START → the
// gardener's line (with a sequence) → the player's responses "I will help." (which makes
// "ch0/q1" active) and "Not now." (only while Variable["RemoteData"] is true) → the gardener's
// thanks; the fountain's closing conversation "cs_ch0/Fountain", and the storeroom door's
// "cs_ch0/DoorKnock" and "cs_ch0/DoorOpens"; the daily chores' tutorial, welcome, decoration and
// reminder, "events/chores/cs_start", "cs_discus", "cs_decor" and "cs_remind" (one line each).

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace game::samples {

// The file's path: under MORV_SOURCE_DIR when ctest sets it, else in the content folder the
// executable was built with, else beside this header (a compiler cache may make that relative).
inline std::string SampleDialoguePath() {
    if (const char* root = std::getenv("MORV_SOURCE_DIR"))
        return std::string(root) + "/content/dialogue/SampleDialogue.json";
#ifdef VEXA_CONTENT_DIR
    return std::string(VEXA_CONTENT_DIR) + "/dialogue/SampleDialogue.json";
#else
    return (std::filesystem::path(__FILE__).parent_path() / "SampleDialogue.json").string();
#endif
}

// The file's text; "" when it cannot be read.
inline std::string SampleDialogueJson() {
    std::ifstream in(SampleDialoguePath(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace game::samples

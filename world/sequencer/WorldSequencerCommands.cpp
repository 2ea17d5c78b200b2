/*
 * Registers the game's command classes with the sequencer under the names that sequences use.
 * RegisterGameSequencerCommands is the outer call: it runs the character and world registrations
 * and then the four classes that register themselves. The name list at the end is a separate table
 * written by hand and is not derived from the registrations.
 */
#include "world/sequencer/WorldSequencerCommands.h"

#include "platform/dialogue/SequencerCommand.h"
#include "world/buildings/SequencerCommandDecorate.h"
#include "world/lights/SequencerCommandSceneLights.h"
#include "world/objects/SequencerCommandIterate.h"
#include "world/reactions/SequencerCommandBark.h"
#include "world/sequencer/CharacterSequencerCommands.h"
#include "world/sequencer/SequencerAudioCommands.h"
#include "world/sequencer/SequencerFlowCommands.h"
#include "world/sequencer/SequencerObjectCommands.h"
#include "world/sequencer/SequencerTapCommands.h"

namespace game {

namespace {

// Takes the name from the class's own CommandName, so T must declare that constant; a class
// without it does not compile.
template <class T>
void Add() {
    platform::dialogue::SequencerCommands::Register<T>(T::CommandName);
}

}  // namespace

// A new class in this group needs its own line here and its name in GameSequencerCommandNames,
// since neither place reads the other.
void RegisterWorldSequencerCommands() {
    Add<SequencerCommandActivateWorldTapPoint>();
    Add<SequencerCommandActivateWorldLongTapPoint>();
    Add<SequencerCommandAnimateWorld>();
    Add<SequencerCommandInstantiate>();
    Add<SequencerCommandSetActiveWithEffect>();
    Add<SequencerCommandOpenWindow>();
    Add<SequencerCommandShowPanel>();
    Add<SequencerCommandHidePanel>();
    Add<SequencerCommandAddResource>();
    Add<SequencerCommandAddReward>();
    Add<SequencerCommandAddContact>();
    Add<SequencerCommandPlayMatch3>();
    Add<SequencerCommandLoadConversation>();
    Add<SequencerCommandPlaySound>();
    Add<SequencerCommandSetMusic>();
    Add<SequencerCommandPlayMusic>();
    Add<SequencerCommandStopMusic>();
}

void RegisterGameSequencerCommands() {
    RegisterCharacterSequencerCommands();
    RegisterWorldSequencerCommands();
    SequencerCommandDecorate::Register();
    SequencerCommandIterate::Register();
    SequencerCommandSceneLights::Register();
    SequencerCommandBark::Register();
}

// The list is built on the first call and kept for the rest of the program, so the returned
// reference stays valid. Adding, renaming or removing a command means changing this table as well.
const std::vector<std::string>& GameSequencerCommandNames() {
    static const std::vector<std::string> names = {
        "CameraTo",      "ChMoveTo",          "Teleport",     "ChLookAt",
        "ChAnimInMove",  "ChSpeed",           "ChStoppingDistance", "ChSpawn",
        "ChRelease",     "ChSetActive",       "Bark",         "Decorate",
        "Iterate",       "AnimateWorld",      "ActivateWorldTapPoint", "ActivateWorldLongTapPoint",
        "AddResource",   "AddReward",         "AddContact",   "OpenWindow",
        "PlayMatch3",    "HidePanel",         "ShowPanel",    "SceneLights",
        "SetActiveWithEffect", "Instantiate", "PlaySound",    "PlayMusic",
        "SetMusic",      "StopMusic",         "LoadConversation"};
    return names;
}

}  // namespace game

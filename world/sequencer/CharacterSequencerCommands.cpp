/*
 * Registers the character and camera commands with the sequencer in one call, each class under its
 * own CommandName.
 */
#include "world/sequencer/CharacterSequencerCommands.h"

#include "platform/dialogue/SequencerCommand.h"
#include "world/sequencer/CharacterSettingCommands.h"
#include "world/sequencer/SequencerCommandCameraTo.h"
#include "world/sequencer/SequencerCommandChLookAt.h"
#include "world/sequencer/SequencerCommandChMoveTo.h"
#include "world/sequencer/SequencerCommandChSpawn.h"
#include "world/sequencer/SequencerCommandTeleport.h"

namespace game {

namespace {

// T has to be a sequencer command class with a static CommandName. That constant is the name
// sequences use, so renaming it breaks the texts that call the command.
template <class T>
void Add() {
    platform::dialogue::SequencerCommands::Register<T>(T::CommandName);
}

}  // namespace

void RegisterCharacterSequencerCommands() {
    Add<SequencerCommandChMoveTo>();
    Add<SequencerCommandTeleport>();
    Add<SequencerCommandChLookAt>();
    Add<SequencerCommandChSpawn>();
    Add<SequencerCommandChRelease>();
    Add<SequencerCommandChSetActive>();
    Add<SequencerCommandChSpeed>();
    Add<SequencerCommandChStoppingDistance>();
    Add<SequencerCommandChAnimInMove>();
    Add<SequencerCommandCameraTo>();
}

}  // namespace game

#include "world/sequencer/WorldSequencerCommands.h"

#include "platform/dialogue/SequencerCommand.h"
#include "world/sequencer/SequencerAudioCommands.h"
#include "world/sequencer/SequencerFlowCommands.h"
#include "world/sequencer/SequencerObjectCommands.h"
#include "world/sequencer/SequencerTapCommands.h"

namespace game {

namespace {

template <class T>
void Add() {
    platform::dialogue::SequencerCommands::Register<T>(T::CommandName);
}

}  // namespace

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

}  // namespace game

#pragma once
// The camera command lives with the game's other sequencer commands.
#include "world/sequencer/SequencerCommandCameraTo.h"

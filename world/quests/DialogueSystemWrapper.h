#pragma once
// The bridge now lives with the dialogue views; this header keeps the world's callers building.
#include "world_ui/dialogue/DialogueSystemWrapper.h"

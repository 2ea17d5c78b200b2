#include "tools/editor/DialogueSettingsEntry.h"

#include "board/data/LevelExtensionInfo.h"

#include "merge_ui/Dialogue.h"

#include <string>

#include "board/data/LevelExtensionInfo.h"

namespace game {

platform::Ref<LevelParameter> Dialogue::GetActionParameter(LevelExtensionInfo& info) {
    return info.Item(ActionsDataKey, true);
}

}  // namespace game

#include "merge_ui/Dialogue.h"

#include <string>

#include "board/data/LevelExtensionInfo.h"

namespace game {

platform::XElement ActionInfo::ToXML(const ActionInfo& info) {
    platform::XElement xml{std::string(info.KindName())};
    info.Serialize(xml);
    return xml;
}

platform::Ref<LevelParameter> Dialogue::GetActionParameter(LevelExtensionInfo& info) {
    return info.Item(ActionsDataKey, true);
}

}  // namespace game

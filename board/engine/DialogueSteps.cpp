/*
 * Writes a step as XML, with the element named by its kind and filled by its own Serialize, and
 * fetches the script's parameter.
 */
#include "board/engine/DialogueSteps.h"

#include <string>

#include "board/data/LevelExtensionInfo.h"

namespace game {

platform::XElement DialogueStep::ToXML(const DialogueStep& step) {
    platform::XElement xml{std::string(step.KindName())};
    step.Serialize(xml);
    return xml;
}

platform::Ref<LevelParameter> DialogueSteps::ActionParameter(LevelExtensionInfo& info) {
    return info.Item(ActionsDataKey, true);
}

}  // namespace game

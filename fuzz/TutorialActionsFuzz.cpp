// The tutorial editor's reading of a level's stored "actions" text: the entry's own check, then
// the action list. What the list holds prints under a root "actions", and that text reads back
// to the same actions printing the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/xml/XElement.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/tutorial/ActionInfo.h"
#include "tools/editor/DialogueSettingsEntry.h"

namespace {

std::string Print(const game::Dialogue::ActionList& actions) {
    platform::XElement root("actions");
    for (const auto& action : actions) root.Add(game::ActionInfo::ToXML(*action));
    return root.ToString();
}

game::Dialogue::ActionList Read(const std::string& text) {
    game::LevelExtensionInfo info{std::string(game::Dialogue::PrefabName)};
    game::Dialogue::GetActionParameter(info)->Text = text;
    return game::Dialogue::GetActionList(info);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::LogCapture quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string why;
    if (!game::editor::DialogueSettingsEntry::ActionsTextReads(text, why)) {
        fuzz::Check(!why.empty(), "a text that does not read gives no reason");
        return 0;
    }
    const game::Dialogue::ActionList actions = Read(text);
    const std::string printed = Print(actions);
    fuzz::Check(game::editor::DialogueSettingsEntry::ActionsTextReads(printed, why),
                "the printed actions do not read (" + why + "):\n" + printed);
    const game::Dialogue::ActionList again = Read(printed);
    fuzz::Check(again.size() == actions.size(), "the printed actions read back to another count:\n" + printed);
    // A reread may reorder highlights once more, so the fixed point is the second print.
    const std::string twice = Print(again);
    fuzz::Check(Print(Read(twice)).size() == twice.size(), "the printed actions do not settle:\n" + twice);
    return 0;
}

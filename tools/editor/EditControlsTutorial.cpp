// The edit-script commands of the tutorial editor; they drive the open "Dialogue" settings
// entry's own list, menu and drop support:
//   tutorial add CLASS      the menu opened on the list's empty area adds an action of CLASS
//   tutorial select I       selects the I-th action (0 first), opening its settings panel
//   tutorial move FROM TO   drops the FROM-th action where the nearest place is TO
//   tutorial delete         the menu opened on the selected action deletes it
#include <charconv>
#include <string>
#include <vector>

#include "merge_ui/tutorial/ActionInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/DialogueSettingsEntry.h"
#include "tools/editor/EditScript.h"

namespace game::editor {

namespace {

// Takes a whole word that is a number from 0 up. "-1" parses but is refused by the last test, and
// out then already holds -1, so it must not be used after a failure.
bool ReadIndex(const std::string& word, int32_t& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// Judges the words alone: counts, number form and the class name. Whether an index fits the list
// is left to RunTutorial, since the list changes as the script runs.
std::string CheckTutorial(const std::vector<std::string>& args) {
    if (args.empty()) return "tutorial needs add, select, move or delete";
    const std::string& what = args[0];
    int32_t index = 0;
    if (what == "add") {
        if (args.size() != 2) return "tutorial add takes an action class";
        if (!ActionInfo::types().ContainsKey(args[1])) return "no tutorial action is named \"" + args[1] + "\"";
        return {};
    }
    if (what == "select") {
        if (args.size() != 2 || !ReadIndex(args[1], index)) return "tutorial select takes an index";
        return {};
    }
    if (what == "move") {
        // Both reads share one variable because just their success matters here; RunTutorial reads
        // the numbers again.
        if (args.size() != 3 || !ReadIndex(args[1], index) || !ReadIndex(args[2], index))
            return "tutorial move takes two indices";
        return {};
    }
    if (what == "delete") return args.size() == 1 ? std::string() : "tutorial delete takes no words";
    return "tutorial needs add, select, move or delete, not \"" + what + "\"";
}

// Picks the first entry that is active in the scene and has its list, so the caller may
// dereference _actionsList at once.
platform::Handle<DialogueSettingsEntry> OpenEntry() {
    for (const auto& entry : platform::Object::FindObjectsOfType<DialogueSettingsEntry>())
        if (entry && entry->gameObject()->activeInHierarchy() && entry->_actionsList) return entry;
    return {};
}

platform::PointerEventData RightPress() {
    platform::PointerEventData e;
    e.button = platform::InputButton::Right;
    return e;
}

bool RunTutorial(const std::vector<std::string>& args, std::string& error) {
    platform::Handle<DialogueSettingsEntry> entry = OpenEntry();
    if (!entry) {
        error = "no tutorial editor is open (pick Dialogue first)";
        return false;
    }
    ListViewDialogueActions& list = *entry->_actionsList;
    if (entry->IsReadOnly() || !list.interactable) {
        error = "the level's tutorial actions do not read; fix them in the level file";
        return false;
    }
    const std::string& what = args[0];
    int32_t first = 0;
    int32_t second = 0;
    // For add this word is a class name and first goes unused. For select and move the check has
    // already proved the numbers.
    if (args.size() > 1) ReadIndex(args[1], first);
    if (args.size() > 2) ReadIndex(args[2], second);
    if (what == "select" || what == "move" || what == "delete") {
        // delete works on the list's current selection, so a script selects first. With three
        // actions, indices 0 to 2 pass and 3 is refused. add skips this test and so also works on
        // an empty list.
        const int32_t index = what == "delete" ? list.SelectedIndex() : first;
        if (index < 0 || index >= list.Count()) {
            error = what == "delete" ? "no action is selected" : "there is no action " + std::to_string(index);
            return false;
        }
    }
    if (what == "select") {
        list.Select(first);
        return true;
    }
    if (what == "move") {
        auto drop = list.GetComponent<ListViewDialogueActionsDropSupport>();
        if (!drop) {
            error = "the actions list takes no drops";
            return false;
        }
        // Just FROM was range-checked above; TO is handed over as it stands, and DropAt decides
        // what it means.
        drop->DropAt(first, second);
        return true;
    }
    // Needed by add and delete alone, so select and move work on a list without a menu.
    ListViewDialogueActionContextMenu* menu = list._contextMenu.Get();
    if (!menu) {
        error = "the actions list has no menu";
        return false;
    }
    auto press = RightPress();
    if (what == "delete") {
        // The right press goes to the selected row, which brings up the menu for that action. If
        // no row is found the press is skipped, and the IsShown test below is what catches a menu
        // that did not open.
        auto row = list.RowFor(list.SelectedIndex());
        if (row) row->OnPointerDown(press);
        if (!menu->IsShown() || !menu->_deleteButton) {
            error = "the menu offers no delete";
            return false;
        }
        menu->_deleteButton->Press();
        return true;
    }
    // Pressed on the list itself rather than on a row, as add needs the menu of the empty area.
    list.OnPointerDown(press);
    // Buttons are matched by their game object's name, which must equal the class name. A class
    // known to ActionInfo but without such a button passes the check and fails here.
    for (const auto& button : menu->ActionButtons())
        if (button && button->gameObject()->name() == args[1]) {
            button->Press();
            return true;
        }
    error = "the menu offers no \"" + args[1] + "\"";
    return false;
}

}  // namespace

void AddTutorialControls(EditControls& controls) {
    controls.verbs["tutorial"] = {"tutorial add CLASS | select I | move FROM TO | delete", CheckTutorial, RunTutorial};
}

}  // namespace game::editor

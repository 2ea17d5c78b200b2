#pragma once
// Scripted painting for the command-line tool and the benchmarks: one command a line, run on the
// open level through the editor's palette and the field controller's own pointer handlers, the
// slot coordinates turned into points on the field image by the inverse of its mapping.
//
//   pick TEMPLATE [COLOUR | skin N]   the palette entry of the template (colour or skin)
//   unpick                            the active entry off
//   press X Y [right]                 a press and release on the slot
//   drag X Y X Y ... [right]          a press on the first slot, the pointer through the others
//   info X Y                          the slot's overlay
//   print                             the board
//   save                              the head panel's Save button (a line error when it is
//                                     disabled: nothing changed since the level was saved)
//
// The controls of the mechanic settings section's entries; each acts on the entry picked last
// (the first one until then). TEXT is one word, or "" for an empty text:
//   entry N                           the section's entry N (1 for the first)
//   addcontent NAME VALUE             the add button, then the chooser's offer NAME with VALUE
//   removecontent LINE                the remove button of content line LINE (1 for the first)
//   contentcount LINE TEXT            the count of content line LINE typed
//   droparea                          the drop-area button
//   exportsettings [N ...]            the export button, then the picker's numbers N and OK
//   count TEXT / order TEXT           the jar's count or order typed
//   movesbeforestart TEXT / movestoidle TEXT / movedistance TEXT
//                                     the platform's inputs typed
//   drawpath on|off                   the platform's path-drawing switch
//   diagonalrestrict on|off           the gravity entry's switch
//   clear                             the gravity entry's clear button
//   escapist on|off / buried on|off   the escape entry's two mode switches
//   cryptcount X Y TEXT               the count typed into the crypt at the slot, whose counter a
//                                     press on it opened
//
// The head panel's commands and the undo hot keys (each waits until the undo history has
// recorded the design):
//   undo                              the Cancel button
//   redo                              Ctrl+Y
//   clearfield                        the Clear field button
//   flip h|v                          a Flip button
//   turn                              the Turn button
//   new NAME                          the New button, NAME typed into the dialog and confirmed
//
// The difficulty tweaker window's inputs (EditControlsTweaks.cpp) and the gameplay settings'
// controls (EditControlsGameplay.cpp) describe their commands beside their code.
//
// Blank lines and lines starting with '#' are skipped.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/data/ItemColor.h"
#include "platform/math/VectorInt.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class InputField;
class Runtime;
}  // namespace platform

namespace game::editor {

class FieldController;
class MechanicEntry;
class NewItemDialog;

struct EditCommand {
    enum class Kind {
        Pick,
        Unpick,
        Press,
        Drag,
        Info,
        Print,
        Save,
        Entry,
        AddContent,
        RemoveContent,
        ContentCount,
        DropArea,
        ExportSettings,
        Count,
        Order,
        MovesBeforeStart,
        MovesToIdle,
        MoveDistance,
        DrawPath,
        DiagonalRestrict,
        Clear,
        Escapist,
        Buried,
        CryptCount,
        Control
    };
    int line = 0;
    Kind kind = Kind::Print;
    std::string templateName;
    ItemColor color = ItemColor::Unknown;
    int skin = -1;
    std::vector<platform::Vector2Int> coords;
    bool right = false;
    // The settings controls: a number (entry, line or offer value), the numbers to export, the
    // text typed and a switch's state.
    int number = 0;
    std::vector<int> numbers;
    std::string text;
    bool on = false;
    // A command of another panel (`templateName` is its verb): the words after the verb.
    std::vector<std::string> args;
};

// Commands that the editor's other panels add to scripts: the words after the verb are checked
// when the script is read and handed to `run` when it runs. A word "" stands for empty text.
struct EditControl {
    std::string usage;
    // Empty when the words read; else why not.
    std::function<std::string(const std::vector<std::string>& args)> check;
    // False, with why, when it cannot be done.
    std::function<bool(const std::vector<std::string>& args, std::string& error)> run;
};
struct EditControls {
    std::map<std::string, EditControl> verbs;
    // Texts that `print` adds after the board.
    std::vector<std::function<std::string()>> reports;
};
// Every panel's commands, gathered once.
const EditControls& EditScriptControls();
// Each panel adds its commands beside its own code.
void AddLevelSettingsControls(EditControls& controls);
void AddTutorialControls(EditControls& controls);
void AddActionPanelControls(EditControls& controls);
void AddHeadPanelControls(EditControls& controls);
void AddTweakerControls(EditControls& controls);
void AddGameplayControls(EditControls& controls);
// The text of a script word: "" is empty.
std::string EditTextWord(const std::string& word);
// Types `text` into the input as the designer does: the text, then the end of editing.
void EditTypeInto(platform::InputField& field, const std::string& text);
// Presses `button` and picks the offer NAME with VALUE in the chooser it opened; false, with
// why, when none opened or it has no such offer (it is then cancelled).
bool EditChooseOffer(platform::Button& button, const std::string& name, int value, std::string& error);
// After a command of the head panel or of the hot keys: the field settles, then the frames pass
// after which the undo history records the design and the panel's Save and Cancel follow it.
void EditSettleAfterCommand();
// Types `name` key by key into the open new-item dialog and presses Create; false, with why,
// when the dialog is not open or refuses the name (filtered out, empty or taken; it is then
// cancelled).
bool EditCreateThroughDialog(NewItemDialog& dialog, const std::string& name, std::string& error);

// None, with "line N: why" in `error`, at the first line that does not read: an unknown command,
// a malformed number or a coordinate outside the 12 by 9 grid.
std::optional<std::vector<EditCommand>> ReadEditScript(const std::string& text, std::string& error);

class EditRunner {
public:
    explicit EditRunner(platform::Runtime& runtime);

    // Every pick names an entry of the palette; false, with the line, otherwise.
    bool Check(const std::vector<EditCommand>& script, std::string& error) const;
    // Runs the commands in order; `out` gets the lines of info, print and save, `board` gives the
    // board's text for print. False, with the line, at the first that cannot be done.
    bool Run(const std::vector<EditCommand>& script, std::string& error,
             const std::function<void(const std::string&)>& out, const std::function<std::string()>& board);

    // The palette entry, or none.
    platform::Handle<MechanicEntry> FindEntry(const EditCommand& pick) const;
    bool Pick(const EditCommand& pick);
    void Unpick();
    void Press(platform::Vector2Int coord, bool right);
    // A press on the first slot, a drag event at each further slot, a release; `afterEach` runs
    // after the press and every drag event once the field has settled.
    void Drag(const std::vector<platform::Vector2Int>& coords, bool right,
              const std::function<void()>& afterEach = nullptr);
    std::string Info(platform::Vector2Int coord) const;
    // False, with why, when the level cannot be written.
    bool Save(std::string& error, std::string& savedName);
    // Steps frames until no slot of the field is being rebuilt.
    void Settle();
    // One settings control; false, with why, when the picked entry has no such control.
    bool RunSettings(const EditCommand& c, std::string& error);

private:
    FieldController* Controller() const;
    void Send(int phase, platform::Vector2Int coord, bool right);

    platform::Runtime& runtime_;
    // The section entry the settings controls act on, from 1.
    int entry_ = 1;
};

}  // namespace game::editor

// The edit-script commands of the level settings section. Each drives the section's own controls:
// text is typed into the inputs, an option is chosen in the dropdown, buttons are pressed and
// the chooser a button opens is answered. TEXT is one word, or "" for an empty text.
//
//   moves TEXT                              the moves typed
//   booster NAME|none                       the booster dropdown's option NAME, or the first one
//   probability add CHIP VALUE              the add button, then the chooser's offer CHIP with VALUE
//   probability remove CHIP COLOUR          the remove button of the chip's line in that colour
//   probability CHIP COLOUR weight|min|max TEXT
//                                           that input of the chip's line typed
//   goal add NAME VALUE                     the add button, then the chooser's offer NAME with VALUE
//   goal count NAME INDEX TEXT              the count of the goal's line INDEX (-1 for a goal
//                                           without colours or skins) typed
//   goal remove NAME INDEX                  the remove button of that goal line
//
// A COLOUR is a colour's name or its number. `print` adds the moves, the booster, the goal lines
// and the probability lines as the section shows them.

#include <charconv>
#include <string>
#include <vector>

#include "board/data/ItemColor.h"
#include "board/data/LevelGoalInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "platform/widgets/ListViewIcons.h"
#include "platform/widgets/Pickers.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/GoalsSection.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelSettingsSection.h"
#include "tools/editor/ProbabilitiesSection.h"

namespace game::editor {

namespace {

using Args = std::vector<std::string>;

// Succeeds when the whole word is one int: from_chars must stop exactly at the end, so "12" and
// "-1" pass while "", "12x", "+5" and a number too big for int fail. A failed read can still have
// changed value, as "12x" leaves 12 in it, so the result has to be tested before value is trusted.
bool ReadNumber(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [at, ec] = std::from_chars(word.data(), end, value);
    return !word.empty() && ec == std::errc() && at == end;
}

// A colour's name (letters first) or its number.
bool ReadColor(const std::string& word, ItemColor& color) {
    // Must come first, since word[0] is looked at next to tell a number from a name.
    if (word.empty()) return false;
    if (word[0] >= '0' && word[0] <= '9') {
        int value = 0;
        if (!ReadNumber(word, value)) return false;
        // The number is cast as it is, without a look at whether ItemColor declares it. A line
        // whose colour has no name can thus still be addressed by its number.
        color = static_cast<ItemColor>(value);
        return true;
    }
    // A leading minus is refused before the name lookup, so "-1" is no colour although ReadNumber
    // would take it.
    return (word[0] < '0' || word[0] > '9') && word[0] != '-' && platform::EnumInfo<ItemColor>::TryParse(word, color);
}

// Falls back to the number when the colour's name comes out empty. ReadColor takes such a number
// back when it is not negative, so a colour printed by the report can be copied into a command.
std::string ColorName(ItemColor color) {
    const std::string name = platform::ToString(color);
    return name.empty() ? std::to_string(static_cast<int>(color)) : name;
}

// The one gate to the section for the Run functions and Report. It hands out a handle only if the
// editor exists, has the section and that section has a level design, so callers test the handle
// and need no check of their own. In both failures error is filled and the handle is empty.
platform::Handle<LevelSettingsSection> Section(std::string& error) {
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    platform::Handle<LevelSettingsSection> section = editor ? editor->_levelSection : platform::Handle<LevelSettingsSection>{};
    if (!section) error = "the editor has no level settings section";
    else if (!section->Design()) {
        error = "the level settings show no level";
        // The section exists here, so an empty handle has to be returned explicitly; falling
        // through to the last return would hand out a section without a level.
        return {};
    }
    return section;
}

void TypeInto(platform::InputField& field, const std::string& text) { EditTypeInto(field, text); }

bool Choose(platform::Button& button, const std::string& name, int value, std::string& error) {
    return EditChooseOffer(button, name, value, error);
}

// Finds the line by chip name and colour together, since one chip can have lines in several
// colours. The first match wins, null entries are skipped, and a missing probabilities section
// gives the same error as a missing line.
platform::Handle<ProbabilityEntry> ProbabilityLine(const LevelSettingsSection& section, const std::string& chip,
                                                   ItemColor color, std::string& error) {
    if (section._probabilitiesSection)
        for (const auto& line : section._probabilitiesSection->Entries())
            if (line && line->Name() == chip && line->Color() == color) return line;
    error = "the probabilities show no line " + chip + " " + ColorName(color);
    return {};
}

// index is compared with the Index the line carries, not with its place in the list. With lines A
// 0, A 2 and B -1, asking for A 2 gives the second entry and asking for A 1 fails.
platform::Handle<GoalEntry> GoalLine(const LevelSettingsSection& section, const std::string& name, int index,
                                     std::string& error) {
    if (section._goalsSection)
        for (const auto& line : section._goalsSection->Entries())
            if (line && line->Info && line->Info->PrefabName == name && line->Index == index) return line;
    error = platform::Format("the goals show no line {0} {1}", name, index);
    return {};
}

// RunMoves reads args[0] without a size test and relies on this count. TEXT itself may be
// anything, a non-number included, because typing odd text is a legitimate thing for a script to
// do.
std::string CheckMoves(const Args& args) { return args.size() == 1 ? std::string() : "moves takes TEXT"; }

bool RunMoves(const Args& args, std::string& error) {
    platform::Handle<LevelSettingsSection> section = Section(error);
    if (!section) return false;
    if (!section->_movesCount) {
        error = "the level settings have no moves input";
        return false;
    }
    TypeInto(*section->_movesCount, EditTextWord(args[0]));
    return true;
}

std::string CheckBooster(const Args& args) { return args.size() == 1 ? std::string() : "booster takes NAME|none"; }

// Whether NAME exists is found out here rather than in CheckBooster, because the options belong to
// the live dropdown.
bool RunBooster(const Args& args, std::string& error) {
    platform::Handle<LevelSettingsSection> section = Section(error);
    if (!section) return false;
    platform::Handle<platform::Dropdown> selector = section->_cumulitiveBoosterSelector;
    if (!selector) {
        error = "the level settings have no booster dropdown";
        return false;
    }
    // Option 0 is reached through the word "none" alone: the loop below starts at 1, so the text
    // shown by option 0 is not accepted as a NAME.
    if (args[0] == "none") {
        selector->set_value(0);
        return true;
    }
    for (size_t i = 1; i < selector->options.size(); ++i)
        if (selector->options[i].text == args[0]) {
            // The dropdown's value is the option's index. With options "-", "A", "B", the word B
            // matches at i = 2 and sets the value to 2.
            selector->set_value(static_cast<int32_t>(i));
            return true;
        }
    error = "the booster dropdown has no option " + args[0];
    return false;
}

// Tells the forms apart by word count first. Three words must start with add or remove; four words
// are an input of a line, even if the first is "add", so "add Red weight 5" addresses a chip
// called add. RunProbability splits the forms the same way, and the two must stay in step.
std::string CheckProbability(const Args& args) {
    const std::string usage =
        "probability takes add CHIP VALUE, remove CHIP COLOUR or CHIP COLOUR weight|min|max TEXT";
    int value = 0;
    ItemColor color = ItemColor::Unknown;
    if (args.size() == 3 && args[0] == "add") return ReadNumber(args[2], value) ? std::string() : "\"" + args[2] + "\" is no value";
    if (args.size() == 3 && args[0] == "remove")
        return ReadColor(args[2], color) ? std::string() : "\"" + args[2] + "\" is no colour";
    if (args.size() != 4) return usage;
    // Tested before the input's name, so a command with both wrong reports the colour.
    if (!ReadColor(args[1], color)) return "\"" + args[1] + "\" is no colour";
    if (args[2] != "weight" && args[2] != "min" && args[2] != "max") return usage;
    return {};
}

bool RunProbability(const Args& args, std::string& error) {
    platform::Handle<LevelSettingsSection> section = Section(error);
    if (!section) return false;
    if (!section->_probabilitiesSection) {
        error = "the level settings have no probabilities";
        return false;
    }
    // Four words are always a line's input, whatever the chip is called.
    const bool lineInput = args.size() == 4;
    if (!lineInput && args[0] == "add") {
        int value = 0;
        // The result can be ignored because CheckProbability has already read this same word
        // successfully. The same holds for the ReadColor calls below.
        ReadNumber(args[2], value);
        if (!section->_probabilitiesSection->AddEntryButton) {
            error = "the probabilities have no add button";
            return false;
        }
        return Choose(*section->_probabilitiesSection->AddEntryButton, args[1], value, error);
    }
    ItemColor color = ItemColor::Unknown;
    if (!lineInput) {
        // In the remove form the chip is args[1] and the colour args[2]; in the input form further
        // down both sit one place earlier.
        ReadColor(args[2], color);
        platform::Handle<ProbabilityEntry> line = ProbabilityLine(*section, args[1], color, error);
        if (!line) return false;
        if (!line->_removeButton) {
            error = "the line has no remove button";
            return false;
        }
        line->_removeButton->Press();
        return true;
    }
    ReadColor(args[1], color);
    platform::Handle<ProbabilityEntry> line = ProbabilityLine(*section, args[0], color, error);
    if (!line) return false;
    // Whatever is neither weight nor min ends up at the max input, which is right only because
    // CheckProbability lets no fourth word through. A new input name has to be added in both
    // places.
    platform::Handle<platform::InputField> input = args[2] == "weight" ? line->_probabilityLabel
                                                   : args[2] == "min"  ? line->_minLabel
                                                                       : line->_maxLabel;
    if (!input) {
        error = "the line has no " + args[2] + " input";
        return false;
    }
    TypeInto(*input, EditTextWord(args[3]));
    return true;
}

// In the three forms args[2] is the number: VALUE for add, INDEX for count and remove. Negative
// numbers pass, which INDEX needs for lines with -1.
std::string CheckGoal(const Args& args) {
    const std::string usage = "goal takes add NAME VALUE, count NAME INDEX TEXT or remove NAME INDEX";
    int value = 0;
    if (args.size() == 3 && (args[0] == "add" || args[0] == "remove"))
        return ReadNumber(args[2], value) ? std::string() : "\"" + args[2] + "\" is no number";
    if (args.size() == 4 && args[0] == "count")
        return ReadNumber(args[2], value) ? std::string() : "\"" + args[2] + "\" is no number";
    return usage;
}

bool RunGoal(const Args& args, std::string& error) {
    platform::Handle<LevelSettingsSection> section = Section(error);
    if (!section) return false;
    if (!section->_goalsSection) {
        error = "the level settings have no goals";
        return false;
    }
    int value = 0;
    // One read serves all forms: value is the amount offered to the chooser for add and the line's
    // Index for count and remove.
    ReadNumber(args[2], value);
    if (args[0] == "add") {
        if (!section->_goalsSection->AddEntryButton) {
            error = "the goals have no add button";
            return false;
        }
        return Choose(*section->_goalsSection->AddEntryButton, args[1], value, error);
    }
    platform::Handle<GoalEntry> line = GoalLine(*section, args[1], value, error);
    if (!line) return false;
    if (args[0] == "remove") {
        if (!line->_removeButton) {
            error = "the goal line has no remove button";
            return false;
        }
        line->_removeButton->Press();
        return true;
    }
    // Refuses a count the designer could not type into: missing, hidden by itself or by a parent,
    // or read-only. The null test has to stay first, as the other two go through the handle.
    if (!line->_toCollect || !line->_toCollect->gameObject()->activeInHierarchy() || line->_toCollect->readOnly) {
        error = platform::Format("the count of goal line {0} {1} cannot be typed", args[1], value);
        return false;
    }
    // CheckGoal allows three verbs, and add and remove have returned by now, so this is count and
    // args[3] exists.
    TypeInto(*line->_toCollect, EditTextWord(args[3]));
    return true;
}

// One line: "Собрать\nВсё" shows on one line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// Returns an empty text when no level is shown; the error from Section is dropped, since having
// nothing to print is no failure of `print`.
std::string Report() {
    std::string error;
    platform::Handle<LevelSettingsSection> section = Section(error);
    if (!section) return {};
    std::string text = "level settings:\n";
    text += "  moves \"" + (section->_movesCount ? section->_movesCount->text() : std::string()) + "\"\n";
    // The options are tested for emptiness before the value is used as an index into them.
    if (platform::Handle<platform::Dropdown> selector = section->_cumulitiveBoosterSelector;
        selector && !selector->options.empty())
        text += "  booster " + selector->options[static_cast<size_t>(selector->value())].text + "\n";
    if (section->_goalsSection)
        for (const auto& line : section->_goalsSection->Entries()) {
            if (!line || !line->Info) continue;
            // Looks at the input's own active flag, not at its parents as RunGoal does, so a count
            // still prints while an enclosing panel is hidden. An input switched off itself prints
            // as -.
            const bool shown = line->_toCollect && line->_toCollect->gameObject()->activeSelf();
            text += platform::Format(
                "  goal {0} {1}: {2} {3}, on field {4}\n", line->Info->PrefabName, line->Index,
                OneLine(line->_toCollectHeader ? line->_toCollectHeader->text() : std::string()),
                shown ? "\"" + line->_toCollect->text() + "\"" : std::string("-"),
                line->_onField ? "\"" + line->_onField->text() + "\"" : std::string("-"));
        }
    if (section->_probabilitiesSection)
        for (const auto& line : section->_probabilitiesSection->Entries()) {
            if (!line) continue;
            // Values go out without quotes here, unlike the goal counts: a missing input prints -,
            // an empty one prints nothing after its label.
            const auto shown = [](const platform::Handle<platform::InputField>& input) {
                return input ? input->text() : std::string("-");
            };
            text += platform::Format("  probability {0} {1}: weight {2}, min {3}, max {4}\n", line->Name(),
                                     ColorName(line->Color()), shown(line->_probabilityLabel), shown(line->_minLabel),
                                     shown(line->_maxLabel));
        }
    return text;
}

}  // namespace

// Each verb gets its usage line, its check and its run; the runs index args without size tests, so
// a check must accept nothing its run cannot index. Calling this twice would replace the verbs but
// add the report a second time.
void AddLevelSettingsControls(EditControls& controls) {
    controls.verbs["moves"] = {"moves TEXT", CheckMoves, RunMoves};
    controls.verbs["booster"] = {"booster NAME|none", CheckBooster, RunBooster};
    controls.verbs["probability"] = {"probability add CHIP VALUE | remove CHIP COLOUR | CHIP COLOUR weight|min|max TEXT",
                                     CheckProbability, RunProbability};
    controls.verbs["goal"] = {"goal add NAME VALUE | count NAME INDEX TEXT | remove NAME INDEX", CheckGoal, RunGoal};
    controls.reports.push_back(Report);
}

}  // namespace game::editor

/*
 * Turns a plain-text script into commands and plays them against the running level editor through
 * the same buttons, fields and pointer events a person would use. ReadEditScript parses the whole
 * text first and gives up at the first bad line, so a script is played either fully parsed or not
 * at all. EditRunner::Check can then compare the picks with the palette before anything is
 * touched, and Run executes the commands in order until one fails. Between steps the runner
 * advances frames until the board has finished rebuilding. The runner remembers which settings
 * entry is selected, and later settings commands act on that entry.
 */
#include "tools/editor/EditScript.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <charconv>
#include <cmath>
#include <sstream>

#include "board/contents/ALiveContent.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelObject.h"
#include "board/session/FieldAssistant.h"
#include "board/slots/Slot.h"
#include "board/slots/SlotManager.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "features/obstacles/Crypt.h"
#include "platform/ui/Widgets.h"
#include "platform/widgets/ListViewIcons.h"
#include "platform/widgets/Pickers.h"
#include "tools/editor/AntiGravitationSettingsEntry.h"
#include "tools/editor/ChipCollectorEntry.h"
#include "tools/editor/ContainerExtensionEntry.h"
#include "tools/editor/EscapeBlockSettingsEntry.h"
#include "tools/editor/FieldController.h"
#include "tools/editor/FieldDesign.h"
#include "tools/editor/FieldInfo.h"
#include "tools/editor/FieldPanel.h"
#include "tools/editor/HeadPanel.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/MechanicSettingsSection.h"
#include "tools/editor/MechanicsPanel.h"
#include "tools/editor/MovingPlatformSettingsEntry.h"
#include "tools/editor/NumbersPickerPopup.h"
#include "tools/editor/UIController.h"
#include "tools/editor/SlotInfoView.h"
#include "tools/editor/TreeViewLevelObject.h"

namespace game::editor {

namespace {

// Frames a slot rebuild may take before it counts as stuck.
constexpr int SettleFrames = 600;

// Puts the script's line number in front of a message. The reader uses it directly, while Save,
// RunSettings and the registered controls report bare reasons that Run wraps here, so wrapping
// inside them as well would print the number twice.
std::string LineError(int line, const std::string& why) { return platform::Format("line {0}: {1}", line, why); }

// Accepts a word only when the number uses up all of it: "12" and "-3" pass, while "12a", "+5", an
// empty word and a value too big for int fail. On "12a" the value has already become 12 when false
// comes back, so callers must not use it after a failure.
bool ReadInt(const std::string& word, int& value) {
    const char* end = word.data() + word.size();
    auto [at, ec] = std::from_chars(word.data(), end, value);
    return ec == std::errc() && at == end && !word.empty();
}

// The settings controls by verb, with the words each takes.
enum class Shape { Nothing, Number, NameValue, LineText, Numbers, Text, Switch, CoordText };
// One row of the table below. Shape decides how ReadEditScript parses the words after the verb,
// and usage completes the error message, so a bare "entry" line is answered with "entry takes
// entry N".
struct SettingsVerb {
    const char* verb;
    EditCommand::Kind kind;
    Shape shape;
    const char* usage;
};
// A new verb that fits an existing shape needs a row here and a case in EditRunner::RunSettings.
// Without the case it still parses, then fails at run time through the default branch there.
constexpr SettingsVerb SettingsVerbs[] = {
    {"entry", EditCommand::Kind::Entry, Shape::Number, "entry N"},
    {"addcontent", EditCommand::Kind::AddContent, Shape::NameValue, "addcontent NAME VALUE"},
    {"removecontent", EditCommand::Kind::RemoveContent, Shape::Number, "removecontent LINE"},
    {"contentcount", EditCommand::Kind::ContentCount, Shape::LineText, "contentcount LINE TEXT"},
    {"droparea", EditCommand::Kind::DropArea, Shape::Nothing, "droparea"},
    {"exportsettings", EditCommand::Kind::ExportSettings, Shape::Numbers, "exportsettings [N ...]"},
    {"count", EditCommand::Kind::Count, Shape::Text, "count TEXT"},
    {"order", EditCommand::Kind::Order, Shape::Text, "order TEXT"},
    {"movesbeforestart", EditCommand::Kind::MovesBeforeStart, Shape::Text, "movesbeforestart TEXT"},
    {"movestoidle", EditCommand::Kind::MovesToIdle, Shape::Text, "movestoidle TEXT"},
    {"movedistance", EditCommand::Kind::MoveDistance, Shape::Text, "movedistance TEXT"},
    {"drawpath", EditCommand::Kind::DrawPath, Shape::Switch, "drawpath on|off"},
    {"diagonalrestrict", EditCommand::Kind::DiagonalRestrict, Shape::Switch, "diagonalrestrict on|off"},
    {"clear", EditCommand::Kind::Clear, Shape::Nothing, "clear"},
    {"escapist", EditCommand::Kind::Escapist, Shape::Switch, "escapist on|off"},
    {"buried", EditCommand::Kind::Buried, Shape::Switch, "buried on|off"},
    {"cryptcount", EditCommand::Kind::CryptCount, Shape::CoordText, "cryptcount X Y TEXT"},
};

// A typed text: one word, or "" for nothing.
std::string TextWord(const std::string& word) { return EditTextWord(word); }

}  // namespace

// Script words are split at whitespace, so an empty text cannot be written as nothing; two quote
// characters stand for it. Other quotes are kept as typed, and a text can hold no spaces.
std::string EditTextWord(const std::string& word) { return word == "\"\"" ? std::string() : word; }

// The text replaces the field's content as a whole, and it is set between activation and
// deactivation, in the order of a person's edit. Keep that order, so that the field is active when
// its text changes and is left inactive afterwards.
void EditTypeInto(platform::InputField& field, const std::string& text) {
    field.ActivateInputField();
    field.set_text(text);
    field.DeactivateInputField();
}

// Presses the button, then looks for the chooser it opened among the live icon pickers. The first
// shown picker with a list settles the result: either an offer matching both name and value is
// selected, or the search ends in an error. With equal offers the first one wins.
bool EditChooseOffer(platform::Button& button, const std::string& name, int value, std::string& error) {
    button.Press();
    for (const auto& picker : platform::Object::FindObjectsOfType<platform::IconPicker>()) {
        if (!picker || !picker->IsShown() || !picker->ListView) continue;
        const auto& offers = picker->ListView->DataSource();
        for (size_t i = 0; i < offers.size(); ++i)
            if (offers[i].Name == name && offers[i].Value == value) {
                picker->ListView->Select(static_cast<int32_t>(i));
                return true;
            }
        // Closes the chooser before reporting the failure, so it does not stay open over the
        // editor and get mistaken for the one opened by a later add command.
        picker->Cancel();
        error = platform::Format("the chooser offers no {0} {1}", name, value);
        return false;
    }
    error = "the add button opened no chooser";
    return false;
}

// Built on the first call and kept for the life of the program, so the reader and the runner look
// verbs up in the same table. Each Add function puts its own verbs or reports into the shared
// object, and a new group of controls has to be added to this list to be found.
const EditControls& EditScriptControls() {
    static const EditControls controls = [] {
        EditControls all;
        AddLevelSettingsControls(all);
        AddTutorialControls(all);
        AddActionPanelControls(all);
        AddHeadPanelControls(all);
        AddTweakerControls(all);
        AddGameplayControls(all);
        return all;
    }();
    return controls;
}

// Returns nullopt with error filled at the first bad line, never a partial script. A text with
// nothing but blank lines and comments is valid and gives an empty list. Nothing here asks the
// editor about its palette or entries; that is left to Check and Run.
std::optional<std::vector<EditCommand>> ReadEditScript(const std::string& text, std::string& error) {
    std::vector<EditCommand> script;
    std::istringstream lines(text);
    std::string raw;
    int number = 0;
    while (std::getline(lines, raw)) {
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in a text editor.
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream in(raw);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        // The first word exists and has at least one character here, because extraction from a
        // stream never yields an empty word. A # starts a comment only at the beginning of a line:
        // in "press 1 2 # x" the last two words are read as a coordinate and refused.
        if (words.empty() || words[0][0] == '#') continue;
        EditCommand c;
        c.line = number;
        const std::string& verb = words[0];
        // Returns nullopt itself, so a branch can set the error and leave the reader in one
        // statement. The bool helpers below set the error themselves, and their callers return
        // nullopt without calling this, which would overwrite the more exact message.
        const auto fail = [&](const std::string& why) {
            error = LineError(number, why);
            return std::nullopt;
        };
        // The coordinates of words [from, to): pairs of whole numbers on the 12 by 9 grid.
        const auto coords = [&](size_t from, size_t to) -> bool {
            // The range is half open. For "drag 1 2 3 4" the call is coords(1, 5), which appends
            // (1,2) and (3,4) to the command. An empty range succeeds and adds nothing, so callers
            // that need a coordinate must check the count afterwards.
            if ((to - from) % 2 != 0) {
                error = LineError(number, "coordinates come in pairs");
                return false;
            }
            for (size_t i = from; i < to; i += 2) {
                platform::Vector2Int p;
                if (!ReadInt(words[i], p.x) || !ReadInt(words[i + 1], p.y)) {
                    error = LineError(number, "\"" + words[i] + " " + words[i + 1] + "\" is no coordinate");
                    return false;
                }
                if (FieldAssistant::IsOutOfMaxBorders(p, 0)) {
                    error = LineError(number, platform::Format("{0}x{1} is outside the 12 x 9 field", p.x, p.y));
                    return false;
                }
                c.coords.push_back(p);
            }
            return true;
        };
        if (verb == "pick") {
            c.kind = EditCommand::Kind::Pick;
            // Two words name a template alone, three add a colour, and four add the word skin and
            // its number. Whatever is left out keeps the command's default, which FindEntry
            // compares as well, so a pick without a colour does not match an entry of just any
            // colour.
            if (words.size() < 2 || words.size() > 4) return fail("pick takes TEMPLATE [COLOUR | skin N]");
            c.templateName = words[1];
            if (words.size() == 3) {
                // The colour must start with a letter, so a word such as "3" is refused before the
                // enum parser sees it. The cast to unsigned char is needed because isalpha is
                // undefined for negative char values.
                const bool named = std::isalpha(static_cast<unsigned char>(words[2][0])) != 0;
                if (!named || !platform::EnumInfo<ItemColor>::TryParse(words[2], c.color))
                    return fail("\"" + words[2] + "\" is no colour");
            } else if (words.size() == 4) {
                if (words[2] != "skin") return fail("pick takes TEMPLATE [COLOUR | skin N]");
                if (!ReadInt(words[3], c.skin) || c.skin < 0) return fail("\"" + words[3] + "\" is no skin number");
            }
        } else if (verb == "unpick" || verb == "print" || verb == "save") {
            if (words.size() != 1) return fail(verb + " takes nothing");
            c.kind = verb == "unpick" ? EditCommand::Kind::Unpick
                     : verb == "print" ? EditCommand::Kind::Print
                                       : EditCommand::Kind::Save;
        } else if (verb == "press" || verb == "drag" || verb == "info") {
            size_t end = words.size();
            // A trailing "right" is taken off before the coordinates are read. "drag 1 2 3 4
            // right" has six words, so end drops from 6 to 5 and the pairs start at words 1 and 3.
            // For info the word is not special and fails as a coordinate.
            if (verb != "info" && words.back() == "right") {
                c.right = true;
                --end;
            }
            if (!coords(1, end)) return std::nullopt;
            c.kind = verb == "press" ? EditCommand::Kind::Press
                     : verb == "drag" ? EditCommand::Kind::Drag
                                      : EditCommand::Kind::Info;
            // These counts are checked after parsing because coords accepts an empty range:
            // "press" alone and "press 1 2 3 4" both get through it and are stopped here.
            if (c.kind != EditCommand::Kind::Drag && c.coords.size() != 1) return fail(verb + " takes one coordinate");
            if (c.kind == EditCommand::Kind::Drag && c.coords.empty()) return fail("drag takes coordinates");
        } else if (const auto* settings = std::find_if(std::begin(SettingsVerbs), std::end(SettingsVerbs),
                                                        [&](const SettingsVerb& v) { return verb == v.verb; });
                   settings != std::end(SettingsVerbs)) {
            c.kind = settings->kind;
            const size_t args = words.size() - 1;
            const auto usage = [&] { return fail(std::string(settings->verb) + " takes " + settings->usage); };
            // Entries, content lines and picker numbers count from 1 in a script. RunSettings
            // subtracts 1 to index its lists and tests only the upper bound, so it relies on zero
            // and negative numbers being refused here.
            const auto positive = [&](const std::string& word, int& value) {
                if (ReadInt(word, value) && value >= 1) return true;
                error = LineError(number, "\"" + word + "\" is no number from 1");
                return false;
            };
            switch (settings->shape) {
                case Shape::Nothing:
                    if (args != 0) return usage();
                    break;
                case Shape::Number:
                    if (args != 1) return usage();
                    if (!positive(words[1], c.number)) return std::nullopt;
                    break;
                case Shape::NameValue:
                    if (args != 2) return usage();
                    c.templateName = words[1];
                    // Unlike the line and entry numbers, this value may be zero or negative, since
                    // it is compared with the value of an offer and not used as an index.
                    if (!ReadInt(words[2], c.number)) return fail("\"" + words[2] + "\" is no value");
                    break;
                case Shape::LineText:
                    if (args != 2) return usage();
                    if (!positive(words[1], c.number)) return std::nullopt;
                    c.text = TextWord(words[2]);
                    break;
                case Shape::Numbers:
                    // An empty list is allowed: "exportsettings" alone leads to the picker being
                    // confirmed without this command switching anything on.
                    for (size_t i = 1; i < words.size(); ++i) {
                        int n = 0;
                        if (!positive(words[i], n)) return std::nullopt;
                        c.numbers.push_back(n);
                    }
                    break;
                case Shape::Text:
                    if (args != 1) return usage();
                    c.text = TextWord(words[1]);
                    break;
                case Shape::Switch:
                    if (args != 1 || (words[1] != "on" && words[1] != "off")) return usage();
                    c.on = words[1] == "on";
                    break;
                case Shape::CoordText:
                    if (args != 3) return usage();
                    if (!coords(1, 3)) return std::nullopt;
                    c.text = TextWord(words[3]);
                    break;
            }
        } else if (auto control = EditScriptControls().verbs.find(verb); control != EditScriptControls().verbs.end()) {
            c.kind = EditCommand::Kind::Control;
            c.templateName = verb;
            // A control receives its words as written, so "" is still two quote characters here
            // and is not yet an empty text.
            c.args.assign(words.begin() + 1, words.end());
            // The check is optional and answers with the reason for refusing, where an empty
            // string means the words are fine. Running it while reading reports a malformed
            // control before any command has changed the board.
            if (const std::string why = control->second.check ? control->second.check(c.args) : std::string();
                !why.empty())
                return fail(why);
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
        script.push_back(std::move(c));
    }
    return script;
}

EditRunner::EditRunner(platform::Runtime& runtime) : runtime_(runtime) {}

// Looked up again on each use instead of being stored, so the runner holds no pointer to a panel
// that may have gone away meanwhile. Null means there is no editor or no field panel, and callers
// have to test for it.
FieldController* EditRunner::Controller() const {
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    if (!editor || !editor->_fieldPanel) return nullptr;
    return editor->_fieldPanel->Controller().Get();
}

// Template name, colour and skin must all be equal, and the first such entry is returned. An empty
// handle covers both a missing palette and a missing entry.
platform::Handle<MechanicEntry> EditRunner::FindEntry(const EditCommand& pick) const {
    platform::Handle<MechanicsPanel> palette = MechanicsPanel::Instance();
    if (!palette) return {};
    for (const platform::Handle<MechanicEntry>& entry : palette->Entries()) {
        if (!entry || !entry->Content() || entry->Content()->name() != pick.templateName) continue;
        if (entry->ItemColor() == pick.color && entry->SkinIndex() == pick.skin) return entry;
    }
    return {};
}

// Tests only what can be known before the script starts: that there is a field panel and that each
// pick has its palette entry. The other commands depend on the state earlier ones leave behind, so
// their failures appear in Run.
bool EditRunner::Check(const std::vector<EditCommand>& script, std::string& error) const {
    if (!Controller()) {
        error = "the editor has no field panel";
        return false;
    }
    for (const EditCommand& c : script) {
        if (c.kind != EditCommand::Kind::Pick || FindEntry(c)) continue;
        std::string what = c.templateName;
        if (c.color != ItemColor::Unknown) what += " " + platform::ToString(c.color);
        if (c.skin >= 0) what += platform::Format(" skin {0}", c.skin);
        error = LineError(c.line, "the palette has no entry " + what);
        return false;
    }
    return true;
}

bool EditRunner::Pick(const EditCommand& pick) {
    platform::Handle<MechanicEntry> entry = FindEntry(pick);
    if (!entry) return false;
    // Picking the active entry again would switch it off.
    if (MechanicsPanel::ActiveMechanic().Get() != entry.Get()) entry->Clicked.Invoke(entry);
    return true;
}

void EditRunner::Unpick() {
    // A click on the active entry switches it off, so unpicking is a second click. With nothing
    // active the command does nothing and still counts as done.
    if (platform::Handle<MechanicEntry> active = MechanicsPanel::ActiveMechanic()) active->Clicked.Invoke(active);
}

void EditRunner::Settle() {
    FieldController* controller = Controller();
    platform::Handle<FieldAssistant> field = controller ? controller->Assistant() : platform::Handle<FieldAssistant>{};
    if (!field || !field->UpdateInProgress()) return;
    // Tests the handle again on each check because frames run in between and the assistant may
    // disappear during them; a vanished field counts as settled.
    runtime_.RunUntil([&] { return !field || !field->UpdateInProgress(); }, SettleFrames);
}

// 0 press, 1 drag, 2 release.
void EditRunner::Send(int phase, platform::Vector2Int coord, bool right) {
    FieldController* controller = Controller();
    if (!controller || !controller->Assistant()) return;
    auto manager = controller->Assistant()->SlotManager();
    Slot* slot = manager ? manager->GetSlot(coord) : nullptr;
    if (!slot) return;
    const platform::Vector3 p = slot->transform()->position();
    platform::PointerEventData e;
    e.position = controller->FieldPositionToScreenPoint({p.x, p.y});
    e.button = right ? platform::InputButton::Right : platform::InputButton::Left;
    e.dragging = phase == 1;
    if (phase == 0) controller->OnPointerDown(e);
    else if (phase == 1) controller->OnDrag(e);
    else controller->OnPointerUp(e);
}

void EditRunner::Press(platform::Vector2Int coord, bool right) {
    Send(0, coord, right);
    // The press can start a slot rebuild, and the release looks the slot up again by its
    // coordinate, so the board must be at rest between the two.
    Settle();
    Send(2, coord, right);
}

// Visits exactly the listed coordinates and fills in none between them. For (1,2) and (3,4) it
// sends a press at (1,2), a drag at (3,4) and a release at (3,4); a single coordinate comes down
// to a plain press and release. The callback runs after the press and after each drag step once
// the board has settled, but not after the release.
void EditRunner::Drag(const std::vector<platform::Vector2Int>& coords, bool right,
                      const std::function<void()>& afterEach) {
    if (coords.empty()) return;
    Send(0, coords.front(), right);
    Settle();
    if (afterEach) afterEach();
    for (size_t i = 1; i < coords.size(); ++i) {
        Send(1, coords[i], right);
        Settle();
        if (afterEach) afterEach();
    }
    Send(2, coords.back(), right);
}

std::string EditRunner::Info(platform::Vector2Int coord) const {
    std::string text = platform::Format("info {0} {1}:", coord.x, coord.y);
    FieldController* controller = Controller();
    FieldInfo* info = controller && controller->Field() ? controller->Field()->Info() : nullptr;
    platform::Handle<SlotInfoView> view = info ? info->ViewAt(coord) : platform::Handle<SlotInfoView>{};
    if (!view) return text + " no view\n";
    text += " tags [";
    // The active index is inclusive: 1 lists tags 0 and 1, and -1 lists none. The second test
    // keeps an index beyond the tag list from reading past its end.
    for (int32_t i = 0; i <= view->_activeTagIndex && i < static_cast<int32_t>(view->_tags.size()); ++i) {
        const auto& tag = view->_tags[static_cast<size_t>(i)];
        if (i > 0) text += ", ";
        text += tag && tag->sprite ? tag->sprite->name : std::string("-");
    }
    text += "], text \"" + (view->_number ? view->_number->text() : std::string()) + "\"";
    if (view->_icon && view->_icon->gameObject()->activeSelf()) {
        // The angle is rounded first and then wrapped, so 359.7 becomes 360 and prints as 0
        // instead of showing a full turn.
        const float angle = view->_icon->transform()->localEulerAngles().z;
        text += platform::Format(", icon {0} {1}", view->_icon->sprite ? view->_icon->sprite->name : std::string("-"),
                                 static_cast<int>(std::lround(angle)) % 360);
    }
    return text + "\n";
}

bool EditRunner::Save(std::string& error, std::string& savedName) {
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    platform::Handle<LevelsPanel> panel = editor ? editor->LevelsPanel() : platform::Handle<LevelsPanel>{};
    platform::Handle<TreeViewLevelObject> list = panel ? panel->LevelsList() : platform::Handle<TreeViewLevelObject>{};
    platform::Ref<LevelObject> entry = list ? list->CurrentLevel() : nullptr;
    // An entry can only have come through a live editor, so the second test may use the editor
    // without checking it again. Both are required: a selected line in the list and a level that
    // is actually loaded.
    if (!entry || !editor->CurrentLevel()) {
        error = "no level is open in the levels list";
        return false;
    }
    platform::Handle<HeadPanel> head = editor->HeadPanel();
    if (!head || !head->_saveButton) {
        error = "the editor has no Save button";
        return false;
    }
    // The history records the last edit after a quiet, and Save follows it a frame late.
    EditSettleAfterCommand();
    // The button's state is the sign of unsaved changes. It is read only after the settling above,
    // because an edit made just before would not show in it yet.
    if (!head->_saveButton->interactable()) {
        error = "nothing to save: " + entry->Name + " has no changes";
        return false;
    }
    head->_saveButton.Get()->Press();
    EditSettleAfterCommand();
    // A written level is the saved state, so Save goes off again.
    if (head->_saveButton->interactable()) {
        error = "the level " + entry->Name + " could not be written";
        return false;
    }
    savedName = entry->Name;
    return true;
}

namespace {

void TypeInto(platform::InputField& field, const std::string& text) { EditTypeInto(field, text); }

void Click(platform::Button& button) { button.Press(); }

}  // namespace

// Runs one settings command against the open settings section and returns false with a reason that
// carries no line number. Except for the crypt counter and the entry command itself, the work is
// done on the entry chosen last, by finding its component and operating that component's control.
bool EditRunner::RunSettings(const EditCommand& c, std::string& error) {
    using Kind = EditCommand::Kind;
    if (c.kind == Kind::CryptCount) {
        // The crypt on the board's slot: the extension's list holds only crypts with a colour.
        FieldController* controller = Controller();
        platform::Handle<FieldAssistant> field = controller ? controller->Assistant() : platform::Handle<FieldAssistant>{};
        Slot* slot = field && field->SlotManager() ? field->SlotManager()->GetSlot(c.coords.front()) : nullptr;
        if (auto* crypt = slot ? dynamic_cast<CryptCover*>(slot->Cover.Get()) : nullptr) {
            // The counter takes a text only while its editor is open, so the script has to press
            // the crypt in an earlier command.
            if (!crypt->CounterEditor().interactable) {
                error = platform::Format("the crypt's counter at {0}x{1} is not open: press the crypt first",
                                         c.coords.front().x, c.coords.front().y);
                return false;
            }
            crypt->EndCounterEdit(c.text);
            return true;
        }
        error = platform::Format("no crypt at {0}x{1}", c.coords.front().x, c.coords.front().y);
        return false;
    }
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    platform::Handle<MechanicSettingsSection> section =
        editor ? editor->_mechanicSection : platform::Handle<MechanicSettingsSection>{};
    if (!section) {
        error = "the editor has no mechanic settings section";
        return false;
    }
    const auto& entries = section->ExtensionData();
    if (c.kind == Kind::Entry) {
        if (c.number > static_cast<int>(entries.size())) {
            error = platform::Format("the section shows {0} entries, not {1}", entries.size(), c.number);
            return false;
        }
        // The choice is kept as a number from 1, not as a handle, and holds for later commands
        // until another entry command changes it. If the section is rebuilt, the same number then
        // refers to whatever stands in that place.
        entry_ = c.number;
        return true;
    }
    // The bound is tested again because the list may have become shorter since the entry was
    // chosen. With entry_ at 3 and two entries left, the handle stays empty and the command fails
    // below.
    platform::Handle<platform::GameObject> object =
        entry_ <= static_cast<int>(entries.size()) ? entries[static_cast<size_t>(entry_ - 1)]
                                                   : platform::Handle<platform::GameObject>{};
    const auto missing = [&](const char* control) {
        error = platform::Format("entry {0} has no {1}", entry_, control);
        return false;
    };
    if (!object) return missing("such control");
    // A handle is empty when the entry lacks that component, so each case below tests the one it
    // needs. This is how "count" on a platform entry ends in "has no count input".
    auto box = object->GetComponent<ContainerExtensionEntry>();
    auto jar = object->GetComponent<ChipCollectorEntry>();
    auto platformEntry = object->GetComponent<MovingPlatformSettingsEntry>();
    auto gravity = object->GetComponent<AntiGravitationSettingsEntry>();
    auto escape = object->GetComponent<EscapeBlockSettingsEntry>();
    // Reads the command's number as a content line counted from 1, so it suits removecontent and
    // contentcount. For addcontent the same field holds the offer's value and must not go through
    // here.
    const auto line = [&]() -> platform::Handle<ContentEntry> {
        if (!box || c.number > static_cast<int>(box->Entries().size())) return {};
        return box->Entries()[static_cast<size_t>(c.number - 1)];
    };
    const auto type = [&](platform::Handle<platform::InputField> field, const char* control) {
        if (!field) return missing(control);
        TypeInto(*field, c.text);
        return true;
    };
    const auto toggle = [&](platform::Handle<platform::Toggle> field, const char* control) {
        if (!field) return missing(control);
        field->set_isOn(c.on);
        return true;
    };
    switch (c.kind) {
        case Kind::AddContent: {
            if (!box || !box->_addContentButton) return missing("add button");
            return EditChooseOffer(*box->_addContentButton, c.templateName, c.number, error);
        }
        case Kind::RemoveContent: {
            platform::Handle<ContentEntry> content = line();
            if (!content || !content->_removeContentButton) return missing("such content line");
            Click(*content->_removeContentButton);
            return true;
        }
        case Kind::ContentCount: {
            platform::Handle<ContentEntry> content = line();
            // The empty handle makes type report the missing line, so a line that does not exist
            // and a line without an input give the same message.
            return type(content ? content->_contentCount : platform::Handle<platform::InputField>{}, "such content line");
        }
        case Kind::DropArea:
            if (!box || !box->_dropAreaButton) return missing("drop-area button");
            Click(*box->_dropAreaButton);
            return true;
        case Kind::ExportSettings: {
            if (!box || !box->_exportSettingsButton) return missing("export button");
            Click(*box->_exportSettingsButton);
            // The picker belongs to the UI controller and not to the entry, so it is fetched after
            // the click and must be showing before its items are used.
            platform::Handle<UIController> host = UIController::Instance();
            auto* picker = host ? dynamic_cast<NumbersPickerPopup*>(host->_numbersPickerPopup.Get()) : nullptr;
            if (!picker || !picker->IsShown()) {
                error = "the export button opened no numbers picker";
                return false;
            }
            for (int n : c.numbers) {
                // Numbers are applied one by one. With three items, "exportsettings 2 5" switches
                // item 2 on, then finds no item 5 and cancels the picker, so it is not confirmed
                // with half the choice or left open.
                if (n > static_cast<int>(picker->Items().size())) {
                    picker->CancelClickedHandler();
                    error = platform::Format("the picker has no number {0}", n);
                    return false;
                }
                // The switch is set to on, not flipped, so naming a number twice is the same as
                // naming it once. Items that are already on and not named stay on.
                if (auto item = picker->Items()[static_cast<size_t>(n - 1)]; item && item->_toggle) item->_toggle->set_isOn(true);
            }
            // Without an OK button the handler is called directly, so the picker is confirmed
            // either way.
            if (picker->_okButton) Click(*picker->_okButton);
            else picker->OkClickedHandler();
            return true;
        }
        case Kind::Count: return type(jar ? jar->_count : platform::Handle<platform::InputField>{}, "count input");
        case Kind::Order: return type(jar ? jar->_order : platform::Handle<platform::InputField>{}, "order input");
        case Kind::MovesBeforeStart:
            return type(platformEntry ? platformEntry->_movesBeforeStart : platform::Handle<platform::InputField>{},
                        "moves-before-start input");
        case Kind::MovesToIdle:
            return type(platformEntry ? platformEntry->_movesToIdle : platform::Handle<platform::InputField>{},
                        "moves-to-idle input");
        case Kind::MoveDistance:
            return type(platformEntry ? platformEntry->_moveDistance : platform::Handle<platform::InputField>{},
                        "move-distance input");
        case Kind::DrawPath:
            return toggle(platformEntry ? platformEntry->_isDrawPathMode : platform::Handle<platform::Toggle>{},
                          "path-drawing switch");
        case Kind::DiagonalRestrict:
            return toggle(gravity ? gravity->_diagonalFallRestrictToggle : platform::Handle<platform::Toggle>{},
                          "diagonal restriction switch");
        case Kind::Clear:
            if (!gravity || !gravity->_clearButton) return missing("clear button");
            Click(*gravity->_clearButton);
            return true;
        case Kind::Escapist:
            return toggle(escape ? escape->_drawEscapistMode : platform::Handle<platform::Toggle>{}, "escapist switch");
        case Kind::Buried:
            return toggle(escape ? escape->_addContentMode : platform::Handle<platform::Toggle>{}, "burying switch");
        default: return missing("such control");
    }
}

// Stops at the first failing command and returns its reason with the line number. What earlier
// commands did stays in place, as nothing is rolled back. Check is not called from here, so a
// caller who wants picks verified in advance must call it first.
bool EditRunner::Run(const std::vector<EditCommand>& script, std::string& error,
                     const std::function<void(const std::string&)>& out, const std::function<std::string()>& board) {
    for (const EditCommand& c : script) {
        switch (c.kind) {
            case EditCommand::Kind::Pick:
                if (!Pick(c)) {
                    error = LineError(c.line, "the palette has no entry " + c.templateName);
                    return false;
                }
                break;
            case EditCommand::Kind::Unpick: Unpick(); break;
            case EditCommand::Kind::Press: Press(c.coords.front(), c.right); break;
            case EditCommand::Kind::Drag: Drag(c.coords, c.right); break;
            case EditCommand::Kind::Info: out(Info(c.coords.front())); break;
            case EditCommand::Kind::Print: {
                // The board text comes first and the registered reports follow in the order they
                // were added. Without a board callback the output is the reports alone.
                std::string text = board ? board() : std::string();
                for (const auto& report : EditScriptControls().reports)
                    if (report) text += report();
                out(text);
                break;
            }
            case EditCommand::Kind::Control: {
                const auto& verbs = EditScriptControls().verbs;
                auto control = verbs.find(c.templateName);
                // The verb was found while reading, but the lookup is repeated because the command
                // stores the name and not the control. A control without a run function counts as
                // failed.
                if (control == verbs.end() || !control->second.run || !control->second.run(c.args, error)) {
                    error = LineError(c.line, error);
                    return false;
                }
                // A control may change the board, so its rebuild has to finish before the next
                // command reads or presses a slot.
                Settle();
                break;
            }
            case EditCommand::Kind::Save: {
                std::string saved;
                if (!Save(error, saved)) {
                    error = LineError(c.line, error);
                    return false;
                }
                out("saved " + saved + ".json\n");
                break;
            }
            // All kinds without a case of their own are settings commands. A new kind that is not
            // one needs its own case above, or it ends up in RunSettings and is reported as a
            // missing control.
            default:
                if (!RunSettings(c, error)) {
                    error = LineError(c.line, error);
                    return false;
                }
                Settle();
                break;
        }
    }
    return true;
}

}  // namespace game::editor

// The designers' command-line tool over the level editor: starts the runtime as the game does,
// loads the editor scene "LevelEditor" with its board scenes, points it at a folder of level
// files and works through the editor's own operations and its interface stand-ins.
//
//   vexa-tools --folder DIR [--rule match3|merge] [--prefs DIR] COMMAND [ARGS]
//   vexa-tools analyse --table FILE.tsv | --url URL --iterations N [--seed S] [--out DIR]
//   vexa-tools drops SPAWNER_ID --taps N [--seed S]
//
// Commands: levels; validate [NAME...]; upgrade [NAME...]; show NAME; test NAME [FRAMES];
// export NAME PATH; edit NAME SCRIPT; create NAME [--rule match3|merge]; check-formats;
// difficulty. create goes through the head panel's New button and the new-item dialog, which
// refuses (exit 2) a name its filter drops or the list already holds; check-formats upgrades
// the top-level levels of each rule's list (or of --rule's) and prints the counts; difficulty
// prints the folder's difficulty tweak file. The report goes to stdout, problems to stderr. Exit 0 on success, 1 when a
// level fails to read or build (or a file cannot be written), 2 for a usage error or a level
// name the folder does not hold. A failing command writes nothing.
//
// analyse needs no levels folder: it builds the orders analyser's scene over the sample
// configuration in content/analyser, takes the experiment table from a file or downloads it,
// presses the panel's table-run button with N iterations and the seed S (1), steps the runtime
// until the run has ended and prints the paths of orders.csv and analysis.csv, written into DIR
// (the current directory). A run the panel refuses, a table that cannot be read or downloaded
// and tables that cannot be written exit 1 with the reason on stderr.
//
// drops (testers' builds) prints what N taps of a sample spawner template draw at the grade its
// id ends with ("BerrySpawner2"), as the board's spawner test shows it: one "ID COUNT" line per
// item, with the logic stream seeded from S (1). A designer checks a drop table without a board.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <unistd.h>

#include "app/BoardDemo.h"
#include "app/MergeScene.h"
#include "app/ToolsWalkthrough.h"
#include "board/contents/ContentPool.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelObject.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionAssistant.h"
#include "board/session/SessionInfo.h"
#include "content/editor/SampleBoardScenes.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/base/Exception.h"
#include "platform/files/Files.h"
#include "platform/http/Http.h"
#include "platform/http/HttpClientTransport.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "match3/rules/DifficultyTweakData.h"
#include "tools/editor/DifficultyTweakDataManager.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/HeadPanel.h"
#include "tools/editor/NewItemDialog.h"
#include "tools/editor/UIController.h"
#include "tools/editor/FormatConverter.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelEditorState.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/LevelsOrderData.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/TreeViewLevelObject.h"
#include "tools/editor/SampleEditorScene.h"
#include "tools/analyser/AnalizerPanel.h"
#include "tools/analyser/AnalyserScene.h"
#include "tools/analyser/AnalysisConditionsFromGoogleTable.h"
#include "tools/walkthrough/AutoTestSystem.h"
#if VEXA_DEV_TOOLS
#include "board/engine/ConsequentRandom.h"
#include "content/board/SampleBoardTemplates.h"
#include "content/merge/SampleMergeTemplates.h"
#include "merge/config/MergeItemRecords.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "tools/testers/ElementTest.h"
#include "tools/testers/TestersScenes.h"
#endif

#ifndef VEXA_CONTENT_DIR
#define VEXA_CONTENT_DIR "content"
#endif

namespace {

using game::LevelDesign;
using game::LevelObject;
using game::editor::LevelEditor;
using game::editor::LevelsDataManager;

constexpr const char* Usage =
    "usage: vexa-tools --folder DIR [--rule match3|merge] [--prefs DIR] COMMAND [ARGS]\n"
    "commands:\n"
    "  levels               the folder's levels with path and rule, the files skipped and the play order\n"
    "  validate [NAME...]   reads each level, shows what the upgrade would change, builds its board\n"
    "  upgrade [NAME...]    as validate, then writes the levels the upgrade changed (files of the\n"
    "                       folder that are no levels are skipped)\n"
    "  show NAME            opens the level and prints its field\n"
    "  test NAME [FRAMES]   plays the level for FRAMES frames (300), then returns to design mode\n"
    "  export NAME PATH     writes the upgraded level at PATH as a level file\n"
    "  edit NAME SCRIPT     opens the level and paints it with the script's strokes, one a line:\n"
    "                       pick TEMPLATE [COLOUR | skin N], unpick, press X Y [right],\n"
    "                       drag X Y X Y ... [right], info X Y, print, save\n"
    "                       and the settings entries' controls: entry N, addcontent NAME VALUE,\n"
    "                       removecontent LINE, contentcount LINE TEXT, droparea,\n"
    "                       exportsettings [N ...], count TEXT, order TEXT, movesbeforestart TEXT,\n"
    "                       movestoidle TEXT, movedistance TEXT, drawpath on|off,\n"
    "                       diagonalrestrict on|off, clear, escapist on|off, buried on|off,\n"
    "                       cryptcount X Y TEXT (TEXT \"\" is empty),\n"
    "                       the level settings: moves TEXT, booster NAME|none,\n"
    "                       probability add CHIP VALUE, probability remove CHIP COLOUR,\n"
    "                       probability CHIP COLOUR weight|min|max TEXT, goal add NAME VALUE,\n"
    "                       goal count NAME INDEX TEXT, goal remove NAME INDEX,\n"
    "                       the tutorial: tutorial add CLASS, tutorial select I,\n"
    "                       tutorial move FROM TO, tutorial delete, and its panels: dialog ...,\n"
    "                       helper autohide|looping|delay, highlight autohide, limit disable,\n"
    "                       the head panel: undo, redo (Ctrl+Y), clearfield, flip h|v, turn,\n"
    "                       new NAME (save is the panel's Save button: an unchanged level is an error),\n"
    "                       the difficulty tweaker window: tweak open|close, tweakmoves GIFT TEXT,\n"
    "                       tweakspawn GIFT TEXT, tweakcount GIFT BONUS TEXT, tweakprob GIFT BONUS TEXT,\n"
    "                       the gameplay settings: speed VALUE, tweakswitch on|off,\n"
    "                       testbooster KIND TEXT|on|off\n"
    "  create NAME [--rule match3|merge]\n"
    "                       a new level through the head panel's New button and its dialog, written\n"
    "                       to NAME.json; a name the dialog refuses is an error\n"
    "  check-formats        upgrades the format of the top-level levels of the list (each rule, or --rule's)\n"
    "                       and prints how many were checked and updated\n"
    "  difficulty           prints the folder's difficulty tweak file (created empty when missing)\n"
#if VEXA_DEV_TOOLS
    "  walkthrough [--until QUEST] [--frames N]\n"
    "                       plays the testers' location AutoTest with the automatic walkthrough\n"
    "                       until it ends, before QUEST or after N frames (20000), and prints its\n"
    "                       log, the quests it advanced and the save copies it made (needs no\n"
    "                       --folder; --prefs DIR keeps the copies under DIR/Saves/)\n"
    "  drops SPAWNER_ID --taps N [--seed S]\n"
    "                       what N taps of the sample spawner draw at the grade its id ends with\n"
    "                       (BerrySpawner2), seeded with S (1); N above 1000000 is cut (needs no --folder)\n"
#endif
    "--rule keeps levels, validate and upgrade to the levels of that board (a named level opens on its\n"
    "own board); --prefs keeps the editor's preferences in DIR (a temporary folder otherwise).\n"
    "\n"
    "usage: vexa-tools analyse --table FILE.tsv | --url URL --iterations N [--seed S] [--out DIR]\n"
    "  runs the orders balance analyser over the experiment table (a file, or the sheet's\n"
    "  tab-separated export) for N iterations (1 to 1000) with the random seed S (1), and writes\n"
    "  orders.csv and analysis.csv into DIR (the current directory); prints both paths\n";

// Frames a level change or a return to design mode may take before it counts as stuck.
constexpr int ChangeFrames = 600;
// Frames the sheet's download and a whole analyser run may take before they count as stuck.
constexpr int DownloadFrames = 3600;
constexpr int AnalyseFrames = 20000000;
constexpr int DefaultTestFrames = 300;
constexpr long MaxTestFrames = 1000000;

struct Options {
    std::string folder;
    std::string rule;  // "match3", "merge" or empty
    std::string prefs;
    std::string command;
    std::vector<std::string> args;
    // analyse
    std::string table;
    std::string url;
    std::string iterations;
    int32_t seed = 1;
    std::string out;
    vexa::WalkthroughOptions walkthrough;
    // drops
    std::string spawner;
    int64_t taps = 0;
};

// The options after "analyse"; false with `error` for a usage error.
bool ParseAnalyse(Options& o, std::string& error) {
    bool haveIterations = false;
    for (size_t i = 0; i < o.args.size(); ++i) {
        const std::string& arg = o.args[i];
        if (arg != "--table" && arg != "--url" && arg != "--iterations" && arg != "--seed" && arg != "--out") {
            error = "analyse: unknown argument " + arg;
            return false;
        }
        if (i + 1 >= o.args.size()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = o.args[++i];
        int64_t number = 0;
        if (arg == "--table") {
            o.table = value;
        } else if (arg == "--url") {
            o.url = value;
        } else if (arg == "--out") {
            o.out = value;
        } else if (!platform::TryParseInt64(value, number) || number < INT32_MIN || number > INT32_MAX) {
            error = arg + " takes a whole number, not \"" + value + "\"";
            return false;
        } else if (arg == "--seed") {
            o.seed = static_cast<int32_t>(number);
        } else {
            // The panel's own reading: below 1 is one iteration, above its limit is refused.
            o.iterations = value;
            haveIterations = true;
        }
    }
    if (o.table.empty() == o.url.empty()) {
        error = "analyse takes either --table FILE or --url URL";
        return false;
    }
    if (!haveIterations) {
        error = "analyse needs --iterations N";
        return false;
    }
    return true;
}

// The options after "drops"; false with `error` for a usage error.
bool ParseDrops(Options& o, std::string& error) {
    bool haveTaps = false;
    for (size_t i = 0; i < o.args.size(); ++i) {
        const std::string& arg = o.args[i];
        if (arg != "--taps" && arg != "--seed") {
            if (!o.spawner.empty() || arg.rfind("--", 0) == 0) {
                error = "drops: unknown argument " + arg;
                return false;
            }
            o.spawner = arg;
            continue;
        }
        if (i + 1 >= o.args.size()) {
            error = arg + " needs a value";
            return false;
        }
        const std::string& value = o.args[++i];
        int64_t number = 0;
        if (!platform::TryParseInt64(value, number) || (arg == "--seed" && (number < INT32_MIN || number > INT32_MAX)) ||
            (arg == "--taps" && number < 1)) {
            error = arg + (arg == "--taps" ? " takes a whole number from 1" : " takes a whole number") + ", not \"" +
                    value + "\"";
            return false;
        }
        if (arg == "--seed") {
            o.seed = static_cast<int32_t>(number);
        } else {
            o.taps = number;
            haveTaps = true;
        }
    }
    if (o.spawner.empty()) {
        error = "drops needs a SPAWNER_ID";
        return false;
    }
    if (!haveTaps) {
        error = "drops needs --taps N";
        return false;
    }
    return true;
}

int UsageError(const std::string& message) {
    if (!message.empty()) std::fprintf(stderr, "vexa-tools: %s\n", message.c_str());
    std::fputs(Usage, stderr);
    return 2;
}

// The walkthrough's own options follow its command; it plays a location, not a levels folder.
std::optional<Options> ParseWalkthrough(Options o, std::string& error) {
    for (size_t i = 0; i < o.args.size(); ++i) {
        const std::string& arg = o.args[i];
        if (i + 1 >= o.args.size() || (arg != "--until" && arg != "--frames")) {
            error = "wrong arguments for walkthrough";
            return std::nullopt;
        }
        const std::string& value = o.args[++i];
        if (arg == "--until") {
            o.walkthrough.until = value;
            continue;
        }
        char* end = nullptr;
        errno = 0;
        const long frames = std::strtol(value.c_str(), &end, 10);
        if (value.empty() || *end != '\0' || errno != 0 || frames < 1 || frames > MaxTestFrames) {
            error = "--frames takes a whole number from 1 to " + std::to_string(MaxTestFrames) + ", not \"" + value + "\"";
            return std::nullopt;
        }
        o.walkthrough.frames = static_cast<int>(frames);
    }
    return o;
}

std::optional<Options> Parse(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const auto value = [&](std::string& into) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            into = argv[++i];
            return true;
        };
        if (o.command.empty() && arg == "--folder") {
            if (!value(o.folder)) return std::nullopt;
        } else if (o.command.empty() && arg == "--rule") {
            if (!value(o.rule)) return std::nullopt;
            if (o.rule != "match3" && o.rule != "merge") {
                error = "--rule takes match3 or merge, not \"" + o.rule + "\"";
                return std::nullopt;
            }
        } else if (o.command.empty() && arg == "--prefs") {
            if (!value(o.prefs)) return std::nullopt;
        } else if (o.command.empty() && arg.rfind("--", 0) == 0) {
            error = "unknown option " + arg;
            return std::nullopt;
        } else if (o.command.empty()) {
            o.command = arg;
        } else {
            o.args.push_back(arg);
        }
    }
    static const char* const commands[] = {"levels", "validate", "upgrade", "show",          "test",
                                           "export", "edit",     "create",  "check-formats", "difficulty",
                                           "analyse", "drops",
#if VEXA_DEV_TOOLS
                                           "walkthrough"
#endif
    };
    if (o.command.empty()) {
        error = "no command";
        return std::nullopt;
    }
    if (std::none_of(std::begin(commands), std::end(commands), [&](const char* c) { return o.command == c; })) {
        error = "unknown command \"" + o.command + "\"";
        return std::nullopt;
    }
    if (o.command == "analyse") {
        if (!ParseAnalyse(o, error)) return std::nullopt;
        return o;
    }
    if (o.command == "walkthrough") return ParseWalkthrough(std::move(o), error);
    if (o.command == "drops") {
        if (!ParseDrops(o, error)) return std::nullopt;
        return o;
    }
    // create takes its rule after the name, as designers write it.
    if (o.command == "create")
        for (size_t i = 1; i < o.args.size(); ++i) {
            if (o.args[i] != "--rule") continue;
            if (i + 1 >= o.args.size()) {
                error = "--rule needs a value";
                return std::nullopt;
            }
            o.rule = o.args[i + 1];
            if (o.rule != "match3" && o.rule != "merge") {
                error = "--rule takes match3 or merge, not \"" + o.rule + "\"";
                return std::nullopt;
            }
            o.args.erase(o.args.begin() + static_cast<std::ptrdiff_t>(i), o.args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            break;
        }
    const size_t n = o.args.size();
    const bool arity = (o.command == "levels" && n == 0) || (o.command == "create" && n == 1) ||
                       ((o.command == "check-formats" || o.command == "difficulty") && n == 0) || o.command == "validate" || o.command == "upgrade" ||
                       (o.command == "show" && n == 1) || (o.command == "test" && (n == 1 || n == 2)) ||
                       ((o.command == "export" || o.command == "edit") && n == 2);
    if (!arity) {
        error = "wrong arguments for " + o.command;
        return std::nullopt;
    }
    if (o.folder.empty()) {
        error = "no levels folder (--folder DIR)";
        return std::nullopt;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(o.folder, ec)) {
        error = "no levels folder at " + o.folder;
        return std::nullopt;
    }
    return o;
}

// The error lines logged while `work` runs, in order.
std::vector<std::string> ErrorsDuring(const std::function<void()>& work) {
    platform::LogCapture log;
    work();
    std::vector<std::string> lines;
    for (const platform::LogEntry& e : log.Entries())
        if (e.type == platform::LogType::Error || e.type == platform::LogType::Exception) lines.push_back(e.text);
    return lines;
}

// Continuation lines of a logged message are indented under its first.
std::string Indented(const std::string& text, const std::string& indent) {
    std::string out = indent;
    for (char c : text) {
        out += c;
        if (c == '\n') out += indent;
    }
    return out + "\n";
}

class Tool {
public:
    Tool(Options options, platform::Runtime& runtime) : o_(std::move(options)), runtime_(runtime) {}

    bool Open() {
        game::editor::samples::RegisterSampleEditorScene(
            platform::File::ReadAllText(std::string(VEXA_CONTENT_DIR) + "/editor/FormatChanges.json"));
        game::samples::RegisterSampleBoardScenes();
        // The merge scene's controller reads the merge tables and the start design.
        vexa::UseMergeTables();
        game::Contexts::sharedInstance()->playerData()->ReplaceLevel(vexa::MergeTablesPlayerLevel);
        platform::SceneManager::LoadScene(game::editor::samples::LevelEditorSceneName);
        runtime_.StepFrames(1);
        editor_ = LevelEditor::Instance();
        if (!editor_) {
            std::fprintf(stderr, "vexa-tools: the editor scene made no editor\n");
            return false;
        }
        // The folder chooser answered with the path given.
        editor_->DirectoryChosenHandler(std::filesystem::absolute(o_.folder).lexically_normal().string());
        runtime_.StepFrames(1);
        // A folder whose play order does not read is refused: the editor clears it and shows why.
        if (editor_->State().LevelsFolder.empty()) {
            const std::string why = editor_->_workingFolderLabel ? editor_->_workingFolderLabel->text() : std::string();
            std::fprintf(stderr, "vexa-tools: the editor cannot work in %s: %s\n", o_.folder.c_str(), why.c_str());
            return false;
        }
        if (!o_.rule.empty() && !ChooseRule(o_.rule == "match3" ? game::samples::Match3RuleName
                                                                 : game::samples::MergeDragRuleName))
            return false;
        return true;
    }

    int Run() {
        const std::string& c = o_.command;
        if (c == "levels") return Levels();
        if (c == "validate") return Validate(false);
        if (c == "upgrade") return Validate(true);
        if (c == "show") return Show();
        if (c == "test") return Test();
        if (c == "edit") return Edit();
        if (c == "create") return Create();
        if (c == "check-formats") return CheckFormats();
        if (c == "difficulty") return Difficulty();
        return Export();
    }

private:
    Options o_;
    platform::Runtime& runtime_;
    platform::Handle<LevelEditor> editor_;

    // The rule dropdown set as a designer sets it; false, told, when the editor does not offer it.
    bool ChooseRule(std::string_view rule) {
        const std::vector<std::string>& rules = LevelEditor::Rules();
        const auto at = std::find(rules.begin(), rules.end(), rule);
        if (at == rules.end()) {
            std::fprintf(stderr, "vexa-tools: the editor offers no rule %s\n", std::string(rule).c_str());
            return false;
        }
        const int32_t index = static_cast<int32_t>(at - rules.begin());
        if (editor_->_ruleChoiceDropdown && editor_->_ruleChoiceDropdown->value() != index)
            editor_->_ruleChoiceDropdown->set_value(index);
        runtime_.StepFrames(1);
        // The rule's board scene comes up as the designer waits for it: the run does not end
        // between the old board's unload and the new one's load, with the editor's scene alone.
        runtime_.RunUntil([&] { return static_cast<bool>(editor_->SessionAssistant()); }, ChangeFrames);
        return true;
    }

    // The board of the loaded board scene, as the runs read it; none before a scene is up.
    std::optional<vexa::BoardDemo> Board() const {
        platform::Handle<game::SessionAssistant> keeper = editor_->SessionAssistant();
        platform::Handle<game::ContentPool> pool = editor_->Content();
        platform::Handle<game::RunTime> registry = platform::Object::FindObjectOfType<game::RunTime>();
        if (!keeper || !pool || !registry) return std::nullopt;
        return vexa::BoardDemo{registry, pool};
    }

    // The named level read from its file; none, told on stderr, for no such level or one that does
    // not read. `unknown` is set for a name with no file.
    // `notes` are the problems logged while a level that loads was read (values read as empty).
    platform::Ref<LevelObject> Read(const std::string& name, bool& unknown, std::vector<std::string>* notes = nullptr) {
        unknown = false;
        const std::string file = name + ".json";
        std::error_code ec;
        if (!LevelsDataManager::IsValidLevelName(name) ||
            !std::filesystem::is_regular_file(std::filesystem::path(o_.folder) / file, ec)) {
            unknown = true;
            std::fprintf(stderr, "vexa-tools: no level named \"%s\" in %s\n", name.c_str(), o_.folder.c_str());
            return nullptr;
        }
        platform::Ref<LevelObject> level;
        const auto errors = ErrorsDuring([&] { level = LevelsDataManager::LoadLevel(file); });
        if (notes) *notes = errors;
        if (level && !level->LevelInfo) {
            std::fprintf(stderr, "vexa-tools: the level file %s holds no design\n", file.c_str());
            return nullptr;
        }
        return level;
    }

    // The upgraded copy of the design and the lines the upgrade logged; `changed` tells whether it
    // differs. None when the upgrade failed (the design is kept as it was).
    platform::Ref<LevelDesign> Upgraded(const LevelDesign& design, bool& changed, std::vector<std::string>& lines) {
        auto copy = platform::MakeRef<LevelDesign>(design.Clone());
        changed = false;
        lines = ErrorsDuring([&] { changed = editor_->_formatConverter->TryUpdateLevel(*copy); });
        return copy;
    }

    // The editor's rule for a design: the match-3 rule for match-3 levels, the merge rule for the rest.
    static std::string_view EditorRuleOf(const LevelDesign& design) {
        return design.RulePrefabName == game::samples::Match3RuleName ? game::samples::Match3RuleName
                                                                       : game::samples::MergeDragRuleName;
    }

    // Opens the design on the live board through a level change; false, told, when it does not
    // build within the frames a change may take.
    // `notes` are the problems the board logged while it was built.
    bool Build(const platform::Ref<LevelDesign>& design, std::vector<std::string>& faults,
               std::vector<std::string>* notes = nullptr) {
        faults.clear();
        if (!ChooseRule(EditorRuleOf(*design))) {
            faults.push_back("the editor offers no board for the rule \"" + design->RulePrefabName + "\"");
            return false;
        }
        if (!runtime_.RunUntil([&] { return static_cast<bool>(editor_->SessionAssistant()); }, ChangeFrames)) {
            faults.push_back("no board scene came up");
            return false;
        }
        if (std::optional<vexa::BoardDemo> board = Board()) {
            faults = board->FindFaults(platform::JsonUtility::ToJson(*design), *design);
            if (!faults.empty()) return false;
        }
        bool done = false;
        const auto errors = ErrorsDuring([&] {
            editor_->ChangeLevel(design, [&done] { done = true; });
            runtime_.RunUntil([&] { return done; }, ChangeFrames);
        });
        if (notes) *notes = errors;
        if (!done) {
            faults = errors;
            faults.push_back("the board was not built within " + std::to_string(ChangeFrames) + " frames");
            return false;
        }
        return true;
    }

    // The named levels, or every level of the folder (of the chosen rule) with the files skipped.
    void Names(std::vector<std::string>& names, std::vector<std::string>& skipped) {
        if (!o_.args.empty()) {
            names = o_.args;
            return;
        }
        // The editor's list has logged these when it loaded the folder.
        const auto levels = LevelsDataManager::GrabAllLevels(&skipped);
        for (const auto& level : levels)
            if (level && OfChosenRule(*level)) names.push_back(level->Name);
    }

    // With --rule, only the levels of that rule's board; all of them otherwise.
    // The rule is read from the upgraded design: an old match-3 level names the old rule.
    bool OfChosenRule(const LevelObject& level) {
        if (o_.rule.empty() || !level.LevelInfo) return true;
        bool changed = false;
        std::vector<std::string> lines;
        return EditorRuleOf(*Upgraded(*level.LevelInfo, changed, lines)) ==
               (o_.rule == "match3" ? game::samples::Match3RuleName : game::samples::MergeDragRuleName);
    }

    int Levels() {
        // The editor's list has logged these when it loaded the folder.
        std::vector<std::string> skipped;
        const auto levels = LevelsDataManager::GrabAllLevels(&skipped);
        std::printf("levels:\n");
        for (const auto& level : levels)
            if (OfChosenRule(*level))
                std::printf("  %s: path \"%s\", rule %s\n", level->Name.c_str(), level->Path.c_str(),
                            level->LevelInfo ? level->LevelInfo->RulePrefabName.c_str() : "(none)");
        std::printf("skipped:\n");
        for (const std::string& e : skipped) std::fputs(Indented(e, "  ").c_str(), stdout);
        platform::Ref<game::editor::LevelsOrderData> order;
        try {
            order = LevelsDataManager::GrabLevelsOrder();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vexa-tools: the play order does not read: %s\n", e.what());
            return 1;
        }
        std::printf("play order:\n");
        for (const auto& props : order->Levels)
            std::printf("  %d %s%s, path \"%s\"\n", props.Number, props.Name.c_str(), props.isHard ? " (hard)" : "",
                        props.Path.c_str());
        if (order->BoostersTutorInfo)
            for (const auto& unlock : order->BoostersTutorInfo->BoostersUnlockInfos)
                std::printf("  booster %d unlocks on level %d\n", static_cast<int>(unlock.type), unlock.unlockOnLevel);
        return 0;
    }

    int Validate(bool write) {
        std::vector<std::string> names;
        std::vector<std::string> skipped;
        Names(names, skipped);
        int failed = 0;
        bool unknownName = false;
        // Files of the folder that are no levels fail a check; an upgrade of the folder leaves
        // them and writes the levels that read.
        for (const std::string& e : skipped) {
            std::fputs(Indented((write ? "SKIP " : "FAIL ") + e, "").c_str(), stdout);
            if (!write) ++failed;
        }
        std::vector<platform::Ref<LevelObject>> toWrite;
        for (const std::string& name : names) {
            bool unknown = false;
            std::vector<std::string> readNotes;
            platform::Ref<LevelObject> level = Read(name, unknown, &readNotes);
            if (!level) {
                std::printf("FAIL %s: %s\n", name.c_str(), unknown ? "no such level" : "does not read");
                for (const std::string& note : readNotes) std::fputs(Indented(note, "  ").c_str(), stdout);
                unknownName = unknownName || unknown;
                ++failed;
                continue;
            }
            std::printf("%s: rule %s\n", name.c_str(), level->LevelInfo->RulePrefabName.c_str());
            for (const std::string& note : readNotes) std::fputs(Indented("read: " + note, "  ").c_str(), stdout);
            bool changed = false;
            std::vector<std::string> lines;
            platform::Ref<LevelDesign> upgraded = Upgraded(*level->LevelInfo, changed, lines);
            if (changed) {
                std::printf("  the upgrade changes it:\n");
                for (const std::string& line : lines) std::fputs(Indented(line, "    ").c_str(), stdout);
            } else {
                for (const std::string& line : lines) std::fputs(Indented(line, "  ").c_str(), stdout);
                std::printf("  the upgrade changes nothing\n");
            }
            // Building the board fills in what a level leaves to the board (its field size, the
            // default spawn chances): the file gets the upgrade alone, as the editor saves it.
            const auto toSave = platform::MakeRef<LevelDesign>(upgraded->Clone());
            std::vector<std::string> faults;
            std::vector<std::string> notes;
            if (!Build(upgraded, faults, &notes)) {
                std::printf("  FAIL: the board cannot be built:\n");
                for (const std::string& f : faults) std::fputs(Indented(f, "    ").c_str(), stdout);
                ++failed;
                continue;
            }
            for (const std::string& note : notes) std::fputs(Indented("board: " + note, "  ").c_str(), stdout);
            std::printf("  board built: field %d x %d\n", upgraded->Width(), upgraded->Height());
            if (changed) {
                auto entry = platform::MakeRef<LevelObject>(*level);
                entry->LevelInfo = toSave;
                toWrite.push_back(entry);
            }
        }
        if (write)
            std::printf("%zu level(s) checked, %d failed, %zu file(s) skipped\n", names.size(), failed, skipped.size());
        else
            std::printf("%zu level(s) checked, %d failed\n", names.size() + skipped.size(), failed);
        if (failed > 0) {
            if (write) std::printf("nothing written\n");
            return unknownName ? 2 : 1;
        }
        if (!write) return 0;
        for (const auto& entry : toWrite) {
            if (!LevelsDataManager::SaveLevel(*entry)) {
                std::fprintf(stderr, "vexa-tools: %s could not be written\n", entry->Name.c_str());
                return 1;
            }
            std::printf("written %s.json\n", entry->Name.c_str());
        }
        if (toWrite.empty()) std::printf("nothing to write\n");
        return 0;
    }

    // The named level, upgraded, open on the live board; none, told, otherwise (`code` the exit).
    platform::Ref<LevelDesign> OpenLevel(const std::string& name, int& code) {
        bool unknown = false;
        platform::Ref<LevelObject> level = Read(name, unknown);
        if (!level) {
            code = unknown ? 2 : 1;
            return nullptr;
        }
        bool changed = false;
        std::vector<std::string> lines;
        platform::Ref<LevelDesign> design = Upgraded(*level->LevelInfo, changed, lines);
        std::vector<std::string> faults;
        if (!Build(design, faults)) {
            std::fprintf(stderr, "vexa-tools: the board of %s cannot be built:\n", name.c_str());
            for (const std::string& f : faults) std::fputs(Indented(f, "  ").c_str(), stderr);
            code = 1;
            return nullptr;
        }
        code = 0;
        return design;
    }

    int Show() {
        int code = 0;
        platform::Ref<LevelDesign> design = OpenLevel(o_.args[0], code);
        if (!design) return code;
        std::printf("%s: rule %s, field %d x %d\n", design->Name.c_str(), design->RulePrefabName.c_str(),
                    design->Width(), design->Height());
        if (std::optional<vexa::BoardDemo> board = Board()) {
            std::fputs(board->FieldText().c_str(), stdout);
            std::fputs(board->ObstaclesText().c_str(), stdout);
        }
        return 0;
    }

    int Test() {
        long frames = DefaultTestFrames;
        if (o_.args.size() > 1) {
            char* end = nullptr;
            frames = std::strtol(o_.args[1].c_str(), &end, 10);
            if (o_.args[1].empty() || *end != '\0' || frames < 0 || frames > MaxTestFrames)
                return UsageError("FRAMES must be a number from 0 to " + std::to_string(MaxTestFrames));
        }
        int code = 0;
        platform::Ref<LevelDesign> design = OpenLevel(o_.args[0], code);
        if (!design) return code;
        bool backInDesign = false;
        platform::Delegate<void(bool)> onMode = [&backInDesign](bool designMode) {
            if (designMode) backInDesign = true;
        };
        editor_->EditorModeChanged += onMode;
        editor_->ToggleDesignMode();
        std::printf("%s: test play for %ld frames\n", design->Name.c_str(), frames);
        runtime_.StepFrames(static_cast<int>(frames));
        platform::Handle<game::SessionAssistant> keeper = editor_->SessionAssistant();
        game::SessionInfo* session = keeper ? keeper->CurrentSession().get() : nullptr;
        std::printf("status: mode %s, session %s\n", editor_->IsDesignMode() ? "design" : "test",
                    session ? (session->IsPlaying() ? "playing" : "waiting") : "none");
        if (std::optional<vexa::BoardDemo> board = Board()) std::fputs(board->FieldText().c_str(), stdout);
        editor_->ToggleDesignMode();
        runtime_.RunUntil([&] { return backInDesign; }, ChangeFrames);
        editor_->EditorModeChanged -= onMode;
        if (!backInDesign || !editor_->IsDesignMode()) {
            std::fprintf(stderr, "vexa-tools: the editor did not return to design mode\n");
            return 1;
        }
        std::printf("back in design mode\n");
        return 0;
    }

    // The script runs on the open level through the editor's own field pointer path; the first
    // line that does not read or cannot be done stops it (exit 1) and nothing is saved.
    int Edit() {
        const std::string& name = o_.args[0];
        std::string text;
        try {
            text = platform::File::ReadAllText(o_.args[1]);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "vexa-tools: cannot read the script %s: %s\n", o_.args[1].c_str(), e.what());
            return 1;
        }
        std::string error;
        std::optional<std::vector<game::editor::EditCommand>> script = game::editor::ReadEditScript(text, error);
        if (!script) {
            std::fprintf(stderr, "vexa-tools: %s\n", error.c_str());
            return 1;
        }
        int code = 0;
        bool unknown = false;
        platform::Ref<LevelObject> level = Read(name, unknown);
        if (!level) return unknown ? 2 : 1;
        platform::Ref<LevelDesign> design = OpenLevel(name, code);
        if (!design) return code;
        // The levels list's entry of the level is the one a save writes through.
        if (platform::Handle<game::editor::LevelsPanel> panel = editor_->LevelsPanel(); panel && panel->LevelsList()) {
            auto entry = platform::MakeRef<LevelObject>(*level);
            entry->LevelInfo = editor_->CurrentLevel();
            panel->LevelsList()->set_CurrentLevel(entry);
        }
        game::editor::EditRunner runner(runtime_);
        if (!runner.Check(*script, error)) {
            std::fprintf(stderr, "vexa-tools: %s\n", error.c_str());
            return 1;
        }
        const bool done = runner.Run(*script, error, [](const std::string& line) { std::fputs(line.c_str(), stdout); },
                                     [this] { return FieldReport(); });
        if (!done) {
            std::fprintf(stderr, "vexa-tools: %s\n", error.c_str());
            return 1;
        }
        return 0;
    }

    // The head panel's New path as a designer takes it: the button, the name typed into the
    // new-item dialog, Create. The list adds the level, opens it and writes its file.
    int Create() {
        const std::string& name = o_.args[0];
        platform::Handle<game::editor::HeadPanel> head = editor_->HeadPanel();
        platform::Handle<game::editor::UIController> ui = game::editor::UIController::Instance();
        if (!head || !head->_newButton || !ui || !ui->_newItemDialog) {
            std::fprintf(stderr, "vexa-tools: the editor has no New button or new-item dialog\n");
            return 1;
        }
        if (!head->_newButton->interactable()) {
            std::fprintf(stderr, "vexa-tools: the New button is disabled\n");
            return 1;
        }
        head->_newButton.Get()->Press();
        std::string error;
        if (!game::editor::EditCreateThroughDialog(*ui->_newItemDialog, name, error)) {
            std::fprintf(stderr, "vexa-tools: cannot create %s: %s\n", name.c_str(), error.c_str());
            return 2;
        }
        runtime_.RunUntil([&] { return !editor_->IsLevelChangeInProgress(); }, ChangeFrames);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(std::filesystem::path(o_.folder) / (name + ".json"), ec)) {
            std::fprintf(stderr, "vexa-tools: the level %s was not written\n", name.c_str());
            return 1;
        }
        std::printf("created %s.json\n", name.c_str());
        return 0;
    }

    // The editor's format check over each rule's list (the list holds one rule's levels).
    int CheckFormats() {
        const std::vector<std::pair<const char*, std::string_view>> rules = {
            {"match3", game::samples::Match3RuleName}, {"merge", game::samples::MergeDragRuleName}};
        for (const auto& [label, rule] : rules) {
            if (!o_.rule.empty() && o_.rule != label) continue;
            if (!ChooseRule(rule)) return 1;
            const LevelEditor::FormatCheck check = editor_->UpdateLevelsFromList();
            std::printf("%s: checked %d levels, %d updated\n", label, check.checked, check.updated);
        }
        return 0;
    }

    int Difficulty() {
        const game::DifficultyTweakData data =
            game::editor::DifficultyTweakDataManager::Load(game::editor::DifficultyTweakDataManager::DefaultFilename);
        std::printf("%s\n", platform::JsonUtility::ToJson(data, true).c_str());
        return 0;
    }

    std::string FieldReport() const {
        std::optional<vexa::BoardDemo> board = Board();
        return board ? board->FieldText() + board->ObstaclesText() : std::string();
    }

    int Export() {
        const std::string& name = o_.args[0];
        const std::filesystem::path path = o_.args[1];
        bool unknown = false;
        platform::Ref<LevelObject> level = Read(name, unknown);
        if (!level) return unknown ? 2 : 1;
        bool changed = false;
        std::vector<std::string> lines;
        auto entry = platform::MakeRef<LevelObject>(*level);
        entry->LevelInfo = Upgraded(*level->LevelInfo, changed, lines);
        // Written beside the target and renamed over it: a failed write leaves no half file.
        const std::filesystem::path temporary = path.string() + ".tmp" + std::to_string(::getpid());
        std::error_code ec;
        try {
            platform::File::WriteAllText(temporary.string(), platform::JsonUtility::ToJson(*entry));
            std::filesystem::rename(temporary, path, ec);
        } catch (const std::exception& e) {
            ec = std::make_error_code(std::errc::io_error);
            std::fprintf(stderr, "vexa-tools: %s\n", e.what());
        }
        if (ec) {
            std::filesystem::remove(temporary, ec);
            std::fprintf(stderr, "vexa-tools: cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("exported %s%s to %s\n", name.c_str(), changed ? " (upgraded)" : "", path.string().c_str());
        return 0;
    }
};

// The analyser's table run, as a designer runs it from the panel.
int Analyse(const Options& o, platform::Runtime& runtime) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path out = fs::absolute(o.out.empty() ? fs::path(".") : fs::path(o.out), ec).lexically_normal();
    if (out.has_parent_path() && !out.has_filename()) out = out.parent_path();  // "dir/" as "dir"
    fs::create_directories(out, ec);
    if (ec || !fs::is_directory(out)) {
        std::fprintf(stderr, "vexa-tools: cannot write into %s%s\n", out.string().c_str(),
                     ec ? (": " + ec.message()).c_str() : "");
        return 1;
    }
    std::string text;
    if (!o.table.empty()) {
        try {
            text = platform::File::ReadAllText(o.table);
        } catch (const platform::IoError& e) {
            std::fprintf(stderr, "vexa-tools: cannot read the experiment table %s: %s\n", o.table.c_str(), e.what());
            return 1;
        }
    } else {
        platform::http::Http::SetTransport(platform::MakeRef<platform::http::HttpClientTransport>(runtime));
    }

    game::analyser::AnalyserScene scene =
        game::analyser::AnalyserScene::Build(std::string(VEXA_CONTENT_DIR) + "/analyser", o.url);
    runtime.StepFrames(1);
    if (!o.table.empty()) {
        if (!scene.table->SetTableText(std::move(text))) {
            std::fprintf(stderr, "vexa-tools: the experiment table %s is refused\n", o.table.c_str());
            return 1;
        }
    } else {
        if (!runtime.RunUntil([&] { return !scene.table->IsDownloading(); }, DownloadFrames)) {
            std::fprintf(stderr, "vexa-tools: no answer from %s within %d frames\n", o.url.c_str(), DownloadFrames);
            return 1;
        }
        if (!scene.table->HasTable()) {
            std::fprintf(stderr, "vexa-tools: the experiment table could not be downloaded from %s\n", o.url.c_str());
            return 1;
        }
    }

    game::analyser::AnalizerPanel& panel = *scene.panel;
    panel._iterationsInput->set_text(o.iterations);
    panel._seed = o.seed;
    panel._outputFolder = out.string();
    if (!panel.AnalyzeTableConditions()) {
        std::fprintf(stderr, "vexa-tools: the run is refused: %s\n", panel.Refusal().c_str());
        return 1;
    }
    if (!runtime.RunUntil([&] { return !panel.IsRunning(); }, AnalyseFrames)) {
        std::fprintf(stderr, "vexa-tools: the run did not end within %d frames\n", AnalyseFrames);
        return 1;
    }
    if (!panel.LastRunWritten()) {
        std::fprintf(stderr, "vexa-tools: the run ended without its tables: %s\n", panel.Refusal().c_str());
        return 1;
    }
    std::printf("%s\n%s\n", panel.OrdersPath().c_str(), panel.AnalysisPath().c_str());
    return 0;
}

#if VEXA_DEV_TOOLS
// The spawner test's drop simulation over the sample spawner templates.
int Drops(const Options& o) {
    auto pool = platform::GameObject::Create("Pool")->AddComponent<game::ContentPool>();
    game::samples::AddSampleTemplates(*pool);
    game::samples::AddSampleMergeTemplates(*pool);
    int32_t grade = 0;
    const std::string name = game::MergeElementData::ParseId(o.spawner, grade);
    game::ASpawner* spawner = nullptr;
    if (pool->HasPrefab(name))
        spawner = pool->GetPrefab<game::ASpawner>(std::function<bool(game::ASpawner*)>(
            [&](game::ASpawner* s) { return s->name() == name; }));
    if (!spawner || !spawner->Configuration()) {
        std::fprintf(stderr, "vexa-tools: no spawner template named \"%s\"\n", name.c_str());
        return 2;
    }
    if (grade < 1) {
        std::fprintf(stderr, "vexa-tools: the spawner id ends with its grade, e.g. %s1\n", name.c_str());
        return 2;
    }
    game::ConsequentRandom::Init(o.seed);
    const auto drawn = game::testers::ElementTest::SimulateDrop(*spawner->Configuration(), o.taps, grade);
    const int64_t taps = std::min<int64_t>(o.taps, game::testers::ElementTest::MaxSimulatedTaps);
    std::printf("%s at grade %d, %lld taps, seed %d:\n", name.c_str(), grade, static_cast<long long>(taps), o.seed);
    for (const auto& [id, count] : drawn) std::printf("%s %d\n", id.c_str(), count);
    if (drawn.Count() == 0) std::printf("(no drops at this grade)\n");
    return 0;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const std::optional<Options> options = Parse(argc, argv, error);
    if (!options) return UsageError(error);
#if !VEXA_DEV_TOOLS
    if (options->command == "drops") {
        std::fprintf(stderr, "vexa-tools: drops is not in this build (it needs the testers' tools)\n");
        return 2;
    }
#endif

    // A preferences folder of the run's own unless one is given; removed after the runtime has gone.
    std::filesystem::path prefs = options->prefs;
    struct RemoveAtExit {
        std::filesystem::path folder;
        ~RemoveAtExit() {
            std::error_code ignored;
            if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
        }
    } removePrefs;
    if (prefs.empty()) {
        prefs = std::filesystem::temp_directory_path() / ("vexa-tools-" + std::to_string(::getpid()));
        std::filesystem::remove_all(prefs);
        removePrefs.folder = prefs;
    }
    std::error_code made;
    std::filesystem::create_directories(prefs, made);
    if (made) {
        std::fprintf(stderr, "vexa-tools: cannot use the preferences folder %s: %s\n", prefs.string().c_str(),
                     made.message().c_str());
        return 1;
    }
    // What the editor reports as a problem reaches the designer on stderr.
    platform::Debug::SetEcho(true, true);
    int code = 0;
    {
        platform::Runtime runtime{platform::RuntimeConfig{}};
        platform::PlayerPrefs::Use(prefs.string());
        platform::ProtectedKeyStore::Use(prefs.string());
        platform::FileRoots::SetPersistentDataPath(prefs.string());
        game::walkthrough::InstallAutoTestSystem();
#if VEXA_DEV_TOOLS
        // The boards and locations the tools load carry the testers' tools, as the game's do.
        game::testers::InstallTestersTools();
#endif
        game::Contexts::sharedInstance();
        if (options->command == "analyse") return Analyse(*options, runtime);
#if VEXA_DEV_TOOLS
        if (options->command == "walkthrough") {
            code = vexa::PlayWalkthrough(runtime, options->walkthrough);
            runtime.StepFrames(1);
            platform::PlayerPrefs::Save();
            return code;
        }
        if (options->command == "drops") return Drops(*options);
#endif
        Tool tool(*options, runtime);
        code = tool.Open() ? tool.Run() : 1;
        // The editor writes its state when it goes, as closing the editor scene does.
        if (platform::Handle<LevelEditor> editor = LevelEditor::Instance()) platform::Object::Destroy(editor->gameObject());
        platform::SceneManager::UnloadSceneAsync(game::editor::samples::LevelEditorSceneName);
        runtime.RunUntil(
            [] { return !platform::SceneManager::GetSceneByName(game::editor::samples::LevelEditorSceneName).isLoaded(); },
            ChangeFrames);
        runtime.StepFrames(1);
        platform::PlayerPrefs::Save();  // as the engine does when the application quits
    }
    return code;
}

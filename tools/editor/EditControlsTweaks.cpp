// The edit-script commands of the difficulty tweaker window. Each drives the window's own
// controls: its opening through the dialog host, its close button, and text typed into a row's
// input (the text replaces the input's text, then editing ends). GIFT and BONUS count from 1, in
// the order the window shows them. TEXT is one word, or "" for an empty text.
//
//   tweak open                      the window opened as the editor opens it (a board is loaded)
//   tweak close                     the window's close button: saves, then hides the window
//   tweakmoves GIFT TEXT            the gift's moves-left input typed
//   tweakspawn GIFT TEXT            the gift's maximum spawn count input typed
//   tweakcount GIFT BONUS TEXT      the count input of the gift's bonus row typed
//   tweakprob GIFT BONUS TEXT       the probability input of the gift's bonus row typed
//
// Every change the window takes is written to "DifficultyTweakData.json" at once. While the
// window is shown, `print` adds its rows as the inputs show them.

#include <charconv>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/DifficultyTweakerWindow.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/UIController.h"

namespace game::editor {

namespace {

using Args = std::vector<std::string>;

// A row number from 1.
bool ReadIndex(const std::string& word, size_t& index) {
    int value = 0;
    const char* end = word.data() + word.size();
    auto [at, ec] = std::from_chars(word.data(), end, value);
    if (word.empty() || ec != std::errc() || at != end || value < 1) return false;
    index = static_cast<size_t>(value);
    return true;
}

DifficultyTweakerWindow* Window(std::string& error) {
    platform::Handle<UIController> host = UIController::Instance();
    auto* window = host ? dynamic_cast<DifficultyTweakerWindow*>(host->_difficultyTweakerWindow.Get()) : nullptr;
    if (!window) error = "the editor has no difficulty tweaker window";
    return window;
}

DifficultyTweakerWindow* ShownWindow(std::string& error) {
    DifficultyTweakerWindow* window = Window(error);
    if (window && !window->gameObject()->activeInHierarchy()) {
        error = "the difficulty tweaker window is not open";
        return nullptr;
    }
    return window;
}

platform::Handle<BonusesGiftEntry> Gift(const std::string& word, std::string& error) {
    DifficultyTweakerWindow* window = ShownWindow(error);
    if (!window) return {};
    size_t index = 0;
    ReadIndex(word, index);
    const auto& entries = window->Entries();
    if (index < 1 || index > entries.size() || !entries[index - 1]) {
        error = platform::Format("the difficulty tweaker window shows no gift {0}", word);
        return {};
    }
    return entries[index - 1];
}

platform::Handle<ElementProbabilityEntry> Bonus(const Args& args, std::string& error) {
    platform::Handle<BonusesGiftEntry> gift = Gift(args[0], error);
    if (!gift) return {};
    size_t index = 0;
    ReadIndex(args[1], index);
    if (index < 1 || index > gift->BonusProbabilities.size() || !gift->BonusProbabilities[index - 1]) {
        error = platform::Format("gift {0} shows no bonus {1}", args[0], args[1]);
        return {};
    }
    return gift->BonusProbabilities[index - 1];
}

bool TypeInto(const platform::Handle<platform::InputField>& input, const std::string& word, const char* what,
              std::string& error) {
    if (!input) {
        error = std::string("the row has no ") + what + " input";
        return false;
    }
    EditTypeInto(*input, EditTextWord(word));
    return true;
}

std::string CheckTweak(const Args& args) {
    return args.size() == 1 && (args[0] == "open" || args[0] == "close") ? std::string() : "tweak takes open|close";
}

bool RunTweak(const Args& args, std::string& error) {
    if (args[0] == "open") {
        if (!Window(error)) return false;
        UIController::Instance()->ShowDifficultyTweakerWindow();
        // The host opens it only over a loaded board.
        if (ShownWindow(error)) return true;
        error = "the difficulty tweaker window did not open: no board is loaded";
        return false;
    }
    DifficultyTweakerWindow* window = ShownWindow(error);
    if (!window) return false;
    if (!window->_closeButton) {
        error = "the difficulty tweaker window has no close button";
        return false;
    }
    window->_closeButton->Press();
    return true;
}

std::string CheckGiftValue(const Args& args, const char* usage) {
    size_t index = 0;
    return args.size() == 2 && ReadIndex(args[0], index) ? std::string() : std::string(usage);
}

std::string CheckBonusValue(const Args& args, const char* usage) {
    size_t index = 0;
    return args.size() == 3 && ReadIndex(args[0], index) && ReadIndex(args[1], index) ? std::string()
                                                                                      : std::string(usage);
}

bool RunMoves(const Args& args, std::string& error) {
    platform::Handle<BonusesGiftEntry> gift = Gift(args[0], error);
    return gift && TypeInto(gift->_movesLeftInput, args[1], "moves-left", error);
}

bool RunSpawn(const Args& args, std::string& error) {
    platform::Handle<BonusesGiftEntry> gift = Gift(args[0], error);
    return gift && TypeInto(gift->_maxSpawnCountInput, args[1], "maximum spawn count", error);
}

bool RunCount(const Args& args, std::string& error) {
    platform::Handle<ElementProbabilityEntry> bonus = Bonus(args, error);
    return bonus && TypeInto(bonus->_countInput, args[2], "count", error);
}

bool RunProbability(const Args& args, std::string& error) {
    platform::Handle<ElementProbabilityEntry> bonus = Bonus(args, error);
    return bonus && TypeInto(bonus->_probabilityLabel, args[2], "probability", error);
}

std::string Shown(const platform::Handle<platform::InputField>& input) {
    return input ? "\"" + input->text() + "\"" : std::string("-");
}

std::string Report() {
    std::string error;
    DifficultyTweakerWindow* window = ShownWindow(error);
    if (!window) return {};
    std::string text = "difficulty tweaker:\n";
    size_t giftNumber = 0;
    for (const auto& gift : window->Entries()) {
        ++giftNumber;
        if (!gift) continue;
        text += platform::Format("  gift {0}: moves left {1}, max spawn {2}\n", giftNumber,
                                 Shown(gift->_movesLeftInput), Shown(gift->_maxSpawnCountInput));
        size_t bonusNumber = 0;
        for (const auto& bonus : gift->BonusProbabilities) {
            ++bonusNumber;
            if (!bonus) continue;
            text += platform::Format("    bonus {0} {1}: count {2}, probability {3}\n", bonusNumber, bonus->Name(),
                                     Shown(bonus->_countInput), Shown(bonus->_probabilityLabel));
        }
    }
    return text;
}

}  // namespace

void AddTweakerControls(EditControls& controls) {
    controls.verbs["tweak"] = {"tweak open|close", CheckTweak, RunTweak};
    controls.verbs["tweakmoves"] = {"tweakmoves GIFT TEXT",
                                    [](const Args& a) { return CheckGiftValue(a, "tweakmoves takes GIFT TEXT"); },
                                    RunMoves};
    controls.verbs["tweakspawn"] = {"tweakspawn GIFT TEXT",
                                    [](const Args& a) { return CheckGiftValue(a, "tweakspawn takes GIFT TEXT"); },
                                    RunSpawn};
    controls.verbs["tweakcount"] = {
        "tweakcount GIFT BONUS TEXT",
        [](const Args& a) { return CheckBonusValue(a, "tweakcount takes GIFT BONUS TEXT"); }, RunCount};
    controls.verbs["tweakprob"] = {"tweakprob GIFT BONUS TEXT",
                                   [](const Args& a) { return CheckBonusValue(a, "tweakprob takes GIFT BONUS TEXT"); },
                                   RunProbability};
    controls.reports.push_back(Report);
}

}  // namespace game::editor

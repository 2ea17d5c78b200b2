// The edit-script commands of the gameplay settings section, each driving the section's own
// controls. TEXT is one word, or "" for an empty text.
//
//   speed VALUE                 the game speed slider moved to VALUE (held to its range)
//   tweakswitch on|off          the switch of the difficulty tweak
//   testbooster KIND TEXT       the amount of the booster line KIND typed (Bedokur, Sling, Glove)
//   testbooster KIND on|off     the use switch of a pre-level booster line KIND
//                               (CrossWithBombPrebooster, RiddlePrebooster, TwoAirplanes)

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "board/engine/BoardEnums.h"
#include "board/session/BoosterAssistant.h"
#include "platform/base/EnumInfo.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/EditScript.h"
#include "tools/editor/GameplaySettingsSection.h"
#include "tools/editor/LevelEditor.h"

namespace game::editor {

namespace {

using Args = std::vector<std::string>;

bool ReadSpeed(const std::string& word, float& value) {
    const char* end = word.data() + word.size();
    auto [at, ec] = std::from_chars(word.data(), end, value);
    return !word.empty() && ec == std::errc() && at == end && std::isfinite(value);
}

bool ReadSwitch(const std::string& word, bool& on) {
    if (word != "on" && word != "off") return false;
    on = word == "on";
    return true;
}

// A booster kind by its name; Unknown and numbers are not kinds of a line.
bool ReadKind(const std::string& word, M3BoosterType& type) {
    if (word.empty() || (word[0] >= '0' && word[0] <= '9') || word[0] == '-') return false;
    return platform::EnumInfo<M3BoosterType>::TryParse(word, type) && type != M3BoosterType::Unknown &&
           platform::ToString(type) == word;
}

bool IsPresessionKind(M3BoosterType type) {
    const auto& kinds = BoosterAssistant::PresessionBoosters();
    return std::find(kinds.begin(), kinds.end(), type) != kinds.end();
}

platform::Handle<GameplaySettingsSection> Section(std::string& error) {
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    platform::Handle<GameplaySettingsSection> section =
        editor ? editor->GameplaySettingsSection() : platform::Handle<GameplaySettingsSection>{};
    if (!section) error = "the editor has no gameplay settings";
    return section;
}

std::string CheckSpeed(const Args& args) {
    float value = 0.0f;
    return args.size() == 1 && ReadSpeed(args[0], value) ? std::string() : "speed takes a number";
}

bool RunSpeed(const Args& args, std::string& error) {
    platform::Handle<GameplaySettingsSection> section = Section(error);
    if (!section) return false;
    if (!section->_gameSpeedSlider) {
        error = "the gameplay settings have no speed slider";
        return false;
    }
    float value = 0.0f;
    ReadSpeed(args[0], value);
    section->_gameSpeedSlider->set_value(value);
    return true;
}

std::string CheckTweakSwitch(const Args& args) {
    bool on = false;
    return args.size() == 1 && ReadSwitch(args[0], on) ? std::string() : "tweakswitch takes on|off";
}

bool RunTweakSwitch(const Args& args, std::string& error) {
    platform::Handle<GameplaySettingsSection> section = Section(error);
    if (!section) return false;
    if (!section->_applyDifficultyTweakSettings) {
        error = "the gameplay settings have no tweak switch";
        return false;
    }
    bool on = false;
    ReadSwitch(args[0], on);
    section->_applyDifficultyTweakSettings->set_isOn(on);
    return true;
}

std::string CheckTestBooster(const Args& args) {
    M3BoosterType type = M3BoosterType::Unknown;
    if (args.size() != 2 || !ReadKind(args[0], type)) return "testbooster takes KIND TEXT|on|off";
    bool on = false;
    if (IsPresessionKind(type) && !ReadSwitch(args[1], on)) return "testbooster of a pre-level booster takes on|off";
    return {};
}

bool RunTestBooster(const Args& args, std::string& error) {
    platform::Handle<GameplaySettingsSection> section = Section(error);
    if (!section) return false;
    M3BoosterType type = M3BoosterType::Unknown;
    ReadKind(args[0], type);
    for (const auto& line : section->Entries()) {
        if (!line || line->BoosterType() != type) continue;
        if (line->IsPresession()) {
            bool on = false;
            ReadSwitch(args[1], on);
            if (!line->_willBeUsed) break;
            line->_willBeUsed->set_isOn(on);
        } else {
            if (!line->_count) break;
            EditTypeInto(*line->_count, EditTextWord(args[1]));
        }
        return true;
    }
    error = "the gameplay settings show no booster line " + args[0];
    return false;
}

}  // namespace

void AddGameplayControls(EditControls& controls) {
    controls.verbs["speed"] = {"speed VALUE", CheckSpeed, RunSpeed};
    controls.verbs["tweakswitch"] = {"tweakswitch on|off", CheckTweakSwitch, RunTweakSwitch};
    controls.verbs["testbooster"] = {"testbooster KIND TEXT|on|off", CheckTestBooster, RunTestBooster};
}

}  // namespace game::editor

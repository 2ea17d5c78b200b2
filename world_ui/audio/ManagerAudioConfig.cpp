/*
 * Maps sound ids to names and back and finds sound settings by name. The lookup by id goes through
 * the name, so an id is found when an asset carries exactly that text, and a null asset is passed
 * over.
 */
#include "world_ui/audio/ManagerAudioConfig.h"

#include "world_ui/audio/SettingsAudioInstance.h"

namespace game {

std::string TAudioName(TAudio value) {
    switch (value) {
        case TAudio::click: return "click";
        case TAudio::chest_open: return "chest_open";
        case TAudio::music_garden: return "music_garden";
        case TAudio::window_open: return "window_open";
        case TAudio::amb_garden: return "amb_garden";
        default: return "None";
    }
}

platform::Ref<SettingsAudioInstance> ManagerAudioConfig::GetAudioClip(TAudio tAudio) {
    return tAudio == TAudio::None ? nullptr : GetAudioClip(TAudioName(tAudio));
}

platform::Ref<SettingsAudioInstance> ManagerAudioConfig::GetAudioClip(const std::string& soundId) {
    for (const auto& s : soundsAssets)
        if (s && s->name == soundId) return s;
    return nullptr;
}

}  // namespace game

namespace game {
bool TryParseTAudio(std::string_view name, TAudio& out) {
    // Tries the values 0 to 165 in turn: "chest_open" fails for 0 to 6 and stops at 7, while an
    // unlisted text runs through.
    for (int32_t v = 0; v <= 165; ++v)
        if (TAudioName(static_cast<TAudio>(v)) == name && (v == 0 || name != "None")) {
            out = static_cast<TAudio>(v);
            return true;
        }
    out = TAudio::None;
    return false;
}
}  // namespace game

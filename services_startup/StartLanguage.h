#pragma once
// The interface language of the very first run: the device's locale when the game has it, else
// the locale its fallback entry names, else the second enabled language. Once chosen (here or in
// the settings window) the stored choice stands.

#include <string>

namespace platform {
struct Locale;
}  // namespace platform

namespace game {

class StartLanguage {
public:
    // The stored preference of the chosen language's index; -1 or absent means none chosen.
    static constexpr const char* LanguageKey = "Language";

    // Chooses and stores the language when none is stored yet, and makes the engine's selected
    // locale the one at the same index.
    static void CheckLanguage();
    // The code of the locale named by the first fallback entry of `locale`'s metadata, or "".
    static std::string CheckCustomLocales(const platform::Locale& locale);
};

}  // namespace game

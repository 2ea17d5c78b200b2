/*
 * Writes four English texts into a term table: the quit question's title and wording and the
 * captions of its two answer buttons.
 */
#include "content/ui/SampleQuitTexts.h"

#include <utility>

#include "core/localization/LocalizationHelper.h"

namespace game::samples {

void AddSampleQuitTerms(InMemoryTermTable& table) {
    const std::pair<const char*, const char*> terms[] = {
        {"gui/QuitGameTitle", "Leaving already?"},
        {"gui/QuitGameKey", "Do you want to quit the game?"},
        {"gui/ButtonYes", "Yes"},
        {"gui/ButtonNo", "No"},
    };
    for (const auto& [term, text] : terms) table.Set(term, text);
}

}  // namespace game::samples

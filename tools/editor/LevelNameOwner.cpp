#include "tools/editor/LevelNameOwner.h"

#include "platform/text/Char.h"

namespace game::editor {

char16_t LevelNodeNameValidation(const std::string&, int32_t, char16_t added) {
    if (added == u'_') return added;
    const char32_t c = added;
    using namespace platform::Char;
    // Control characters are no letters either, and a file name must not hold them.
    if (IsWhiteSpace(c) || IsPunctuation(c) || IsSymbol(c) || IsControl(c)) return 0;
    return added;
}

}  // namespace game::editor

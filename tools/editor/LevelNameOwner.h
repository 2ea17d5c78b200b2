#pragma once
// What the new-item dialog needs of the levels list: whether a name is still free there, and the
// list's filter of typed name characters.

#include <cstdint>
#include <string>

namespace game::editor {

class ILevelNameOwner {
public:
    virtual ~ILevelNameOwner() = default;
    // True when no entry of the whole list has `name`, letter case ignored.
    virtual bool IsUniqueName(const std::string& name) = 0;
};

// Input filter for level and folder names: "_" passes; white space, punctuation and symbols are
// dropped (0), as are control characters; letters, digits and marks pass. So a name never holds "/" or ".".
char16_t LevelNodeNameValidation(const std::string& text, int32_t position, char16_t added);

}  // namespace game::editor

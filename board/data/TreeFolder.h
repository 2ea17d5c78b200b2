#pragma once
// A folder of the merge content tree, named by its parent path and its own name.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/json/Record.h"

namespace game {

class TreeFolder {
public:
    std::string Name;
    std::string Path;

    // Path + "/" + Name, or Name alone at the top.
    std::string FullPath() const { return Path.empty() ? Name : Path + "/" + Name; }
    // Splits at the last "/".
    void set_FullPath(std::string_view value) {
        const size_t slash = value.rfind('/');
        if (slash == std::string_view::npos) {
            Path.clear();
            Name = std::string(value);
        } else {
            Path = std::string(value.substr(0, slash));
            Name = std::string(value.substr(slash + 1));
        }
    }
    int32_t GetHashCode() const { return static_cast<int32_t>(std::hash<std::string>{}(FullPath())); }

    PLAT_RECORD(TreeFolder, F(Name, "name"), F(Path, "path"))
};

}  // namespace game

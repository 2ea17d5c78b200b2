#pragma once
// Brings a level design written by an older editor up to the current format: configured goal
// and content renames (old single-slot curtains converted on the way), extension clean-up,
// moving platforms from rectangle sizes to cell offsets, and the old match-3 rule with its
// typed parameter fields moved into the texts. Reads and writes no files.

#include <string>
#include <string_view>
#include <vector>

#include "board/data/LevelParameter.h"
#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/scene/Component.h"

namespace game {
class LevelDesign;
}

namespace game::editor {

class Change {
public:
    std::string OldName;
    std::string NewName;

    PLAT_RECORD(Change, F(OldName), F(NewName))
};

// One renamed goal or slot content, the renames of its parameters and the parameters every
// renamed one gets.
class FormatChange {
public:
    Change Name;
    std::vector<Change> Parametrers;
    std::vector<platform::Ref<game::LevelParameter>> AdditionalParameters;

    PLAT_RECORD(FormatChange, F(Name), F(Parametrers), F(AdditionalParameters))
};

// The designers' list as the editor keeps it in a file: {"Changes": [...]}.
class FormatChanges {
public:
    std::vector<FormatChange> Changes;

    PLAT_RECORD(FormatChanges, F(Changes))
};

class FormatConverter : public platform::Behaviour {
public:
    // In order; set with the editor scene. An empty list is a valid configuration.
    std::vector<FormatChange> Changes;

    // True when the design changed. The work is done on a copy that replaces the design only
    // when every stage succeeded; on a failure the design is kept as it was, the level's name
    // and the error are logged and the answer is false.
    bool TryUpdateLevel(game::LevelDesign& design) const;
    // Moves the older typed fields of one parameter into its text; true when it rewrote it.
    static bool TryUpdateParamFormat(game::LevelParameter& param);

    // The list of a changes file; a text that does not read gives an empty list, logged.
    static std::vector<FormatChange> ReadChanges(std::string_view json);

private:
    bool UpdateInPlace(game::LevelDesign& design) const;
};

}  // namespace game::editor

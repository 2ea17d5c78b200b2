#pragma once
// The editor's working folder as level records: one file per level (its Name + ".json"), the
// play order "LevelsOrder.json" and the difficulty settings, which are not levels. Every call
// reads the folder anew from the editor's state, so a folder the designer chooses takes effect
// at once; nothing is cached.
//
// Names become file names, so a name that could reach outside the folder ("/", "\", "..", a
// leading "." or a control character), or be written over the play order or the difficulty
// settings, is refused on read, write and delete. Writes replace a
// file whole or not at all; a failed write keeps the old file and answers false.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Ref.h"

namespace game {
class LevelObject;
}

namespace game::editor {

class LevelsOrderData;

class LevelsDataManager {
public:
    static constexpr std::string_view LevelsOrderFileName = "LevelsOrder";
    static constexpr std::string_view DifficultyTweakFileName = "DifficultyTweakData";

    // The editor state's working folder, read when an operation runs. An empty function stands
    // for no state (no folder).
    using FolderSource = std::function<std::string()>;

    // Becomes the single instance over `state`, replacing any earlier one.
    explicit LevelsDataManager(FolderSource state);
    ~LevelsDataManager();
    LevelsDataManager(const LevelsDataManager&) = delete;
    LevelsDataManager& operator=(const LevelsDataManager&) = delete;

    static LevelsDataManager* Instance();

    // Every level file lying directly in the folder, in listing order; files that cannot be
    // read are logged and left out. No folder, or a missing one, lists nothing.
    // With `errors`, the load errors go there instead of the log.
    static std::vector<platform::Ref<LevelObject>> GrabAllLevels(std::vector<std::string>* errors = nullptr);
    // Reads one level file (`fileName` with its ".json"); none, logged, when it cannot be read,
    // parsed, or has an empty or unusable name.
    static platform::Ref<LevelObject> LoadLevel(const std::string& fileName, std::vector<std::string>* errors = nullptr);
    // Writes `data` to its Name + ".json", replacing that file; false, logged, when there is no
    // folder, the name is unusable or the write fails (the old file is kept).
    static bool SaveLevel(const LevelObject& data);
    // Deletes the file of `data`'s Name; a missing file is fine. False, logged, as SaveLevel.
    static bool RemoveLevel(const LevelObject& data);
    // The play order, an empty one when there is no folder or the file is empty. A missing
    // file is created empty first. Errors are not caught: the editor's folder check relies on
    // them to refuse a folder it cannot use.
    static platform::Ref<LevelsOrderData> GrabLevelsOrder();
    // Writes the play order whole; false, logged, when there is no folder or the write fails.
    static bool SaveLevelsOrder(const LevelsOrderData& data);

    // Whether `name` + ".json" can be a level's file: inside the folder, short enough for the
    // file system, and not one of the folder's own files.
    static bool IsValidLevelName(std::string_view name);
    // Whether `name` can stand as a file name inside the folder.
    static bool IsValidFileName(std::string_view name);
};

}  // namespace game::editor

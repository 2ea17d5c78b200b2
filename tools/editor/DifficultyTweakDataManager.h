#pragma once
// The difficulty settings file of the editor's working folder, "DifficultyTweakData.json",
// read and written whole for the difficulty tweaker window.

#include <functional>
#include <string>

namespace game {
class DifficultyTweakData;
}

namespace game::editor {

class DifficultyTweakDataManager {
public:
    static constexpr const char* DefaultFilename = "DifficultyTweakData";

    // The editor state's working folder, read when an operation runs.
    using FolderSource = std::function<std::string()>;

    // Becomes the single instance over `folder`, replacing any earlier one.
    explicit DifficultyTweakDataManager(FolderSource folder);
    ~DifficultyTweakDataManager();
    DifficultyTweakDataManager(const DifficultyTweakDataManager&) = delete;
    DifficultyTweakDataManager& operator=(const DifficultyTweakDataManager&) = delete;

    static DifficultyTweakDataManager* Instance();

    // The file's record; the defaults without a folder, for an empty file, or (logged) for one
    // that does not read or holds a value of the wrong kind. A missing file is created empty.
    // `name` is not used. Never throws: a file error is logged and gives the defaults.
    static DifficultyTweakData Load(const std::string& name);
    // Writes `data` indented to the folder + "/" + name + ".json", replacing the file whole (or
    // not at all). A file there that does not read is first kept beside it as ".json.broken"
    // (logged). False, logged, without a folder, for a name that is not a file name of the
    // folder, or when the write fails.
    static bool Save(const DifficultyTweakData& data, const std::string& name);
    // The folder's "DifficultyTweakData.json"; empty without a folder.
    static std::string FilePath();
};

}  // namespace game::editor

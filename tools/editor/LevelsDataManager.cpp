/*
 * Reads, writes and deletes level records as JSON files in one folder and keeps the play order
 * beside them. The operations are static: each asks Folder(), which calls the function that the
 * latest constructor put into the shared record, so they depend on that function and not on the
 * instance pointer. A name is checked before it is joined to the folder's path, and LoadLevel also
 * checks the name stored inside the file, because SaveLevel and RemoveLevel build their path from
 * it.
 */
#include "tools/editor/LevelsDataManager.h"

#include <optional>
#include <utility>

#include "board/data/LevelObject.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "tools/editor/LevelsOrderData.h"

namespace game::editor {
namespace {

constexpr std::string_view JsonExtension = ".json";

// One record for the whole program. `instance` does not own the manager; it tells the newest
// manager from an older one when either is destroyed.
struct Shared {
    LevelsDataManager* instance = nullptr;
    LevelsDataManager::FolderSource state;
};

Shared& State() { return platform::StaticState<Shared>::Get(); }

// The working folder now; empty when there is no state or no folder chosen.
std::string Folder() {
    // Calling an empty std::function throws, so having no source is answered here as having no
    // folder.
    const Shared& shared = State();
    return shared.state ? shared.state() : std::string();
}

std::string FileNameOf(std::string_view name) { return std::string(name) + std::string(JsonExtension); }

// An error goes to one place, the caller's list or the log, so a caller that passes a list has to
// show the errors itself.
void LoadError(std::vector<std::string>* errors, const std::string& text) {
    if (errors) errors->push_back(text);
    else platform::Debug::LogError(text);
}

// The length is compared first: for a text shorter than `end` the subtraction would wrap around
// and substr would throw.
bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

LevelsDataManager::LevelsDataManager(FolderSource state) {
    Shared& shared = State();
    shared.instance = this;
    shared.state = std::move(state);
}

LevelsDataManager::~LevelsDataManager() {
    // The shared record may already be gone when the program shuts down; State() must not be asked
    // for it then.
    if (!platform::StaticState<Shared>::Exists()) return;
    Shared& shared = State();
    // With manager A replaced by B, destroying A later must leave B's entry alone. When the
    // current manager goes, its source goes too, and later operations find no folder.
    if (shared.instance != this) return;
    shared.instance = nullptr;
    shared.state = nullptr;
}

LevelsDataManager* LevelsDataManager::Instance() { return State().instance; }

namespace {

// File systems hold at most 255 bytes in a name; level names leave room for ".json" and for the
// suffix of the temporary file a save writes first.
constexpr size_t MaxLevelNameBytes = 200;

}  // namespace

// The limit counts bytes, not letters: a name in Cyrillic, at two bytes a letter in UTF-8, may
// have 100 of them. With ".json" that makes 205 bytes, leaving 50 of the 255 for a temporary
// suffix. ".." is refused anywhere in the name, so "a..b" is no level name either.
bool LevelsDataManager::IsValidLevelName(std::string_view name) {
    // A level of the folder's own files' names would be written over them.
    return name.size() <= MaxLevelNameBytes && name.find("..") == std::string_view::npos && IsValidFileName(name) &&
           name != LevelsOrderFileName && name != DifficultyTweakFileName;
}

bool LevelsDataManager::IsValidFileName(std::string_view name) {
    // Any level's file must pass, so the limit is a level name's with its extension.
    if (name.empty() || name.front() == '.' || name.size() > MaxLevelNameBytes + JsonExtension.size()) return false;
    // Without separators a name stays in the folder once "." and ".." are out; a level named
    // "A." has the file "A..json".
    for (const char c : name) {
        // Where char is signed, the bytes of non-Latin UTF-8 letters are negative and would count
        // as below 0x20; the cast keeps such names valid.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7F) return false;
    }
    return true;
}

std::vector<platform::Ref<LevelObject>> LevelsDataManager::GrabAllLevels(std::vector<std::string>* errors) {
    std::vector<platform::Ref<LevelObject>> levels;
    const std::string folder = Folder();
    if (folder.empty() || !platform::Directory::Exists(folder)) return levels;
    const std::string orderFile = FileNameOf(LevelsOrderFileName);
    const std::string tweakFile = FileNameOf(DifficultyTweakFileName);
    std::vector<std::string> files;
    try {
        files = platform::Directory::GetFiles(folder);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Failed to list the levels of " + folder + "\n" + e.Message());
        return levels;
    }
    for (const std::string& path : files) {
        // For a path without a slash find_last_of gives npos, and npos + 1 is 0, so the whole path
        // is taken as the name.
        const std::string name = path.substr(path.find_last_of('/') + 1);
        if (!EndsWith(name, JsonExtension) || name == orderFile || name == tweakFile) continue;
        // A file that fails to load gives null after its error is reported, and the loop goes on
        // with the next one.
        if (platform::Ref<LevelObject> level = LoadLevel(name, errors)) levels.push_back(std::move(level));
    }
    return levels;
}

platform::Ref<LevelObject> LevelsDataManager::LoadLevel(const std::string& fileName, std::vector<std::string>* errors) {
    // The file name may come from the play order, whose names are the designers' text too.
    if (!IsValidFileName(fileName)) {
        LoadError(errors, "Failed to load " + fileName + ". Name is not a valid file name!");
        return nullptr;
    }
    const std::string folder = Folder();
    if (folder.empty()) {
        // Else the file would be looked for at the file system's root.
        LoadError(errors, "Failed to load " + fileName + "\nno working folder is chosen.");
        return nullptr;
    }
    try {
        const std::string text = platform::File::ReadAllText(folder + "/" + fileName);
        std::vector<std::string> wrongKinds;
        // `wrongKinds` collects values of an unexpected kind, which do not fail the read. They are
        // reported further down, once the record is accepted, so a refused file gives a single
        // error.
        std::optional<LevelObject> read = platform::JsonUtility::FromJson<LevelObject>(text, wrongKinds);
        if (!read) {
            LoadError(errors, "Failed to load " + fileName + ". Incorrect json!");
            return nullptr;
        }
        // IsValidLevelName would refuse an empty name as well; testing it here gives the designer
        // the more exact message.
        if (read->Name.empty()) {
            LoadError(errors, "Failed to load " + fileName + ". Name is empty!");
            return nullptr;
        }
        // The stored name is the one saves go to: it must not lead outside the folder either.
        if (!IsValidLevelName(read->Name)) {
            LoadError(errors, "Failed to load " + fileName + ". Name is not a valid file name!");
            return nullptr;
        }
        for (const std::string& wrong : wrongKinds)
            LoadError(errors, "Level file " + fileName + ": " + wrong + "; the default is kept.");
        return platform::MakeRef<LevelObject>(std::move(*read));
    } catch (const platform::Exception& e) {
        LoadError(errors, "Failed to load " + fileName + "\n" + e.Message());
        return nullptr;
    }
}

bool LevelsDataManager::SaveLevel(const LevelObject& data) {
    const std::string folder = Folder();
    if (folder.empty()) {
        platform::Debug::LogError("Failed to save level " + data.Name + ": no working folder is chosen.");
        return false;
    }
    if (!IsValidLevelName(data.Name)) {
        platform::Debug::LogError("Failed to save level " + data.Name + ": the name is not a valid file name.");
        return false;
    }
    try {
        // Both the conversion to JSON and the write stand inside the try, so a platform exception
        // from either becomes a logged false.
        platform::File::WriteAllText(folder + "/" + FileNameOf(data.Name), platform::JsonUtility::ToJson(data));
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Failed to save level " + data.Name + "\n" + e.Message());
        return false;
    }
    return true;
}

bool LevelsDataManager::RemoveLevel(const LevelObject& data) {
    const std::string folder = Folder();
    if (folder.empty()) {
        platform::Debug::LogError("Failed to remove level " + data.Name + ": no working folder is chosen.");
        return false;
    }
    if (!IsValidLevelName(data.Name)) {
        platform::Debug::LogError("Failed to remove level " + data.Name + ": the name is not a valid file name.");
        return false;
    }
    try {
        // The path comes from the record's present Name. To remove the file of a level being
        // renamed, call this while the record still has the old name.
        platform::File::Delete(folder + "/" + FileNameOf(data.Name));
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Failed to remove level " + data.Name + "\n" + e.Message());
        return false;
    }
    return true;
}

platform::Ref<LevelsOrderData> LevelsDataManager::GrabLevelsOrder() {
    auto order = platform::MakeRef<LevelsOrderData>();
    const std::string folder = Folder();
    if (folder.empty()) return order;
    const std::string path = folder + "/" + FileNameOf(LevelsOrderFileName);
    // Creating the file first lets the read below find one, and it also tries out writing to the
    // folder.
    if (!platform::File::Exists(path)) platform::File::WriteAllText(path, "");
    const std::string text = platform::File::ReadAllText(path);
    // Empty text is not JSON, so the freshly created file is answered before parsing. The returned
    // order is never null: text that does not parse leaves it as constructed.
    if (text.empty()) return order;
    if (std::optional<LevelsOrderData> read = platform::JsonUtility::FromJson<LevelsOrderData>(text))
        *order = std::move(*read);
    return order;
}

bool LevelsDataManager::SaveLevelsOrder(const LevelsOrderData& data) {
    // The file name is a constant, so the folder is all there is to check, unlike in SaveLevel.
    const std::string folder = Folder();
    if (folder.empty()) {
        platform::Debug::LogError("Failed to save the levels order: no working folder is chosen.");
        return false;
    }
    try {
        platform::File::WriteAllText(folder + "/" + FileNameOf(LevelsOrderFileName), platform::JsonUtility::ToJson(data));
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Failed to save the levels order\n" + e.Message());
        return false;
    }
    return true;
}

}  // namespace game::editor

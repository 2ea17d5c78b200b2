/*
 * Loads and saves the difficulty settings as one JSON record in a folder that a caller-supplied
 * function names. Load, Save and FilePath are static and get the folder from shared state that the
 * constructor fills, so a manager has to exist before they can reach a file. Load and Save both
 * judge stored text with Parse, so a text that Load refuses is also one that Save copies aside
 * before replacing it.
 */
#include "tools/editor/DifficultyTweakDataManager.h"

#include <optional>
#include <utility>
#include <vector>

#include "match3/rules/DifficultyTweakData.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "tools/editor/LevelsDataManager.h"

namespace game::editor {

namespace {

constexpr const char* BrokenSuffix = ".broken";

struct Shared {
    DifficultyTweakDataManager* instance = nullptr;
    DifficultyTweakDataManager::FolderSource folder;
};
Shared& S() { return platform::StaticState<Shared>::Get(); }

// An empty std::function throws when called, and this one is empty before the first manager and
// after the current one is destroyed. Both cases give an empty folder, which the callers treat as
// none chosen.
std::string Folder() {
    const Shared& shared = S();
    return shared.folder ? shared.folder() : std::string();
}

// The record of a non-blank text, or none with the reader's message. A value of the wrong kind
// counts as a failure: the record would silently lose it.
std::optional<DifficultyTweakData> Parse(const std::string& text, std::string& message) {
    try {
        std::vector<std::string> wrongKinds;
        std::optional<DifficultyTweakData> read =
            platform::JsonUtility::FromJson<DifficultyTweakData>(text, wrongKinds);
        if (!read) {
            message = "the text is empty";
            return std::nullopt;
        }
        // The reader can return a record and still report wrong kinds, so having a record is not
        // enough. Two reports "a" and "b" become the message "a; b".
        if (!wrongKinds.empty()) {
            message = wrongKinds.front();
            for (size_t i = 1; i < wrongKinds.size(); ++i) message += "; " + wrongKinds[i];
            return std::nullopt;
        }
        return read;
    } catch (const platform::Exception& e) {
        message = e.Message();
        return std::nullopt;
    }
}

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

}  // namespace

DifficultyTweakDataManager::DifficultyTweakDataManager(FolderSource folder) {
    Shared& shared = S();
    shared.instance = this;
    shared.folder = std::move(folder);
}

DifficultyTweakDataManager::~DifficultyTweakDataManager() {
    // Checked before S() is touched, since the shared state may already be gone when a manager
    // outlives it.
    if (!platform::StaticState<Shared>::Exists()) return;
    Shared& shared = S();
    // A manager that a later one has replaced must leave the shared state alone, or it would cut
    // the newer one off from its folder.
    if (shared.instance != this) return;
    shared.instance = nullptr;
    shared.folder = nullptr;
}

DifficultyTweakDataManager* DifficultyTweakDataManager::Instance() { return S().instance; }

std::string DifficultyTweakDataManager::FilePath() {
    const std::string folder = Folder();
    return folder.empty() ? std::string() : folder + "/" + DefaultFilename + ".json";
}

DifficultyTweakData DifficultyTweakDataManager::Load(const std::string& name) {
    // The file's name is fixed: the game reads it under this name only.
    (void)name;
    const std::string path = FilePath();
    if (path.empty()) return {};
    std::string text;
    try {
        if (!platform::File::Exists(path)) platform::File::WriteAllText(path, "");
        text = platform::File::ReadAllText(path);
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Failed to read DifficultyTweakData. " + e.Message());
        return {};
    }
    // A file created just above arrives here with its empty text and gives the defaults without a
    // logged parse error.
    if (IsBlank(text)) return {};
    std::string message;
    std::optional<DifficultyTweakData> read = Parse(text, message);
    if (!read) {
        platform::Debug::LogError("Failed to parse DifficultyTweakData. " + message);
        return {};
    }
    return std::move(*read);
}

bool DifficultyTweakDataManager::Save(const DifficultyTweakData& data, const std::string& name) {
    const std::string folder = Folder();
    if (folder.empty()) {
        platform::Debug::LogError("Failed to save DifficultyTweakData: no working folder is chosen.");
        return false;
    }
    if (!LevelsDataManager::IsValidFileName(name)) {
        platform::Debug::LogError("Failed to save DifficultyTweakData: \"" + name + "\" is not a valid file name.");
        return false;
    }
    const std::string path = folder + "/" + name + ".json";
    try {
        // A file that does not read would be lost to the save that replaces it; the designer
        // gets it back from the copy.
        if (platform::File::Exists(path)) {
            const std::string old = platform::File::ReadAllText(path);
            std::string message;
            // A blank file holds nothing worth keeping, so it is replaced without a copy.
            if (!IsBlank(old) && !Parse(old, message)) {
                const std::string broken = path + BrokenSuffix;
                // The copy comes before the write: if it throws, the catch below returns false and
                // the old file is still in place.
                platform::File::Copy(path, broken, true);
                platform::Debug::LogWarning(name + ".json does not read (" + message + "); it is kept as " + name +
                                            ".json" + BrokenSuffix + ".");
            }
        }
        platform::File::WriteAllText(path, platform::JsonUtility::ToJson(data, true));
    } catch (const platform::Exception& e) {
        platform::Debug::LogError("Failed to save DifficultyTweakData. " + e.Message());
        return false;
    }
    return true;
}

}  // namespace game::editor

#pragma once
// The local save parts as the progress upload sends them and as a download writes them.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/data/DataTypes.h"

class UserData;

namespace game::PlayerDataExtensions {

// The parts whose flag is set, read from the save files: the resource save decrypted, the others
// as their raw bytes, one location entry per world save present. A part whose file is missing or
// cannot be read stays empty; friends and booster-tutorial data are never sent.
::UserData LoadFromLocal(DataTypes dataTypes);

struct DownloadOptions {
    // Only the parts whose file's path this takes; every part when empty.
    std::function<bool(const std::string& path)> take;
    // Files written in the same commit, by path and content (the sync record of the download).
    std::vector<std::pair<std::string, std::string>> alsoWrite;
};

// Writes downloaded progress over the local save: "/data" (encrypted), the other parts and the
// location saves the download carries. Every part goes to a temporary file first; a failure
// there (or empty resource data, which no save can hold) leaves every local file as it was:
// false, logged. Then a commit record naming every file is written, and only then are the
// temporary files renamed over the local ones. A crash before the record is whole leaves the
// old set; after it, the next start finishes the renames (FinishInterruptedDownload), so the
// new set is whole. True once the record is written.
bool SaveToLocalStorage(const ::UserData& userData, const DownloadOptions& options = {});
// Finishes a download commit an interrupted run left (its record on disk) and removes the
// temporary files of one that never reached its record. Runs before the save files are read.
void FinishInterruptedDownload();
// The commit record's path.
std::string DownloadCommitPath();
// `data` read as UTF-8 text, written encrypted with the save cipher; throws on failure (empty
// text included).
void SafeSaveData(const std::string& path, std::string_view data);
// The raw bytes; throws on failure.
void SafeData(const std::string& path, std::string_view data);
// The persistent data folder + "/" + the scene's save name.
std::string GetScenePath(std::string_view sceneName);
// The decrypted text's bytes; false when the file is missing or cannot be decrypted.
bool TrySafeReadSaveData(const std::string& path, std::string& byteString);
// The raw bytes; false when the file is missing or cannot be read.
bool TryReadSaveData(const std::string& path, std::string& byteString);

}  // namespace game::PlayerDataExtensions

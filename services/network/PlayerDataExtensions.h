#pragma once
// The local save parts as the progress upload sends them and as a download writes them.

#include <string>
#include <string_view>
#include <vector>

#include "core/data/DataTypes.h"

class UserData;

namespace game::PlayerDataExtensions {

// The parts whose flag is set, read from the save files: the resource save decrypted, the others
// as their raw bytes, one location entry per world save present. A part whose file is missing or
// cannot be read stays empty; friends and booster-tutorial data are never sent.
::UserData LoadFromLocal(DataTypes dataTypes);

// Writes downloaded progress over the local save: "/data" (encrypted), the other parts and the
// location saves the download carries. Every part goes to a temporary file first and the local
// files are replaced only once all of them are written, so a failure part-way (or empty
// resource data, which no save can hold) leaves every local file as it was: false, logged.
bool SaveToLocalStorage(const ::UserData& userData);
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

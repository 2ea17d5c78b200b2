/*
 * Copies the save set out to a folder and back by file name, and wipes it. Both directions walk
 * the same list, so the way back looks for the same names the way out wrote; a file absent at the
 * source is skipped and its destination stays untouched. Clear works from its own, longer list.
 */
#include "services/saves/SavesHelper.h"

#include <vector>

#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "platform/files/Files.h"
#include "platform/prefs/Prefs.h"
#include "services/saves/AESTool.h"

namespace game::SavesHelper {

namespace {

std::vector<std::string> CopiedSaves() {
    std::vector<std::string> files = {Paths::CharactersDataFilePath(), Paths::ResourceFilePath(),
                                      Paths::EventsDataFilePath(), Paths::LogicDataFilePath(),
                                      Paths::StatisticsPath()};
    for (std::string& world : Paths::WorldDataFilePaths()) files.push_back(std::move(world));
    return files;
}

// "saves/a.dat" gives "a.dat"; a path without a slash is returned whole.
std::string FileName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void DeleteIfPresent(const std::string& path) {
    if (platform::File::Exists(path)) platform::File::Delete(path);
}

}  // namespace

void Copy(const std::string& pathFrom, const std::string& pathTo) {
    if (!platform::File::Exists(pathFrom)) return;
    // The two parts are joined as plain text, so without the closing slash "backup" and "a.dat"
    // would become "backupa.dat".
    platform::File::Copy(pathFrom, pathTo + FileName(pathFrom), true);
}

void CopySavesTo(const std::string& folder) {
    platform::Directory::CreateDirectory(folder);
    for (const std::string& file : CopiedSaves()) Copy(file, folder);
}

void CopySavesFrom(const std::string& folder) {
    const std::string into = platform::FileRoots::PersistentDataPath() + "/";
    for (const std::string& file : CopiedSaves()) Copy(folder + FileName(file), into);
}

void Clear() {
    for (const std::string& world : Paths::WorldDataFilePaths()) DeleteIfPresent(world);
    for (const std::string* file :
         {&Paths::LogicDataFilePath(), &Paths::CharactersDataFilePath(), &Paths::ResourceFilePath(),
          &Paths::PlayerDataMetaPath(), &Paths::EventsDataFilePath(), &Paths::SessionFilePath(),
          &Paths::MergeFilePath(), &Paths::StatisticsPath()})
        DeleteIfPresent(*file);
    if (platform::Directory::Exists(Paths::ConfigDirPath())) platform::Directory::Delete(Paths::ConfigDirPath(), true);
    platform::PlayerPrefs::DeleteAll();
    platform::PlayerPrefs::Save();
    // The key pair goes after the files: a deletion that throws above leaves the pair in place for
    // the saves that remain.
    platform::ProtectedKeyStore::Delete(AESTool::AES_Key);
    platform::ProtectedKeyStore::Delete(AESTool::AES_IV);
    platform::ProtectedKeyStore::Commit();
    // Reached only when no step above has thrown.
    PlayerProgress::Settle("the profile was reset");
}

}  // namespace game::SavesHelper

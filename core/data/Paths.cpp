/*
 * Joins file names to the persistent data folder. The fixed paths sit in one shared record that
 * Get fills on first use, and are returned by reference; world and config paths depend on the
 * active location or an argument, so they are put together at each call and returned by value.
 * Only GetPathForConfig touches the disk.
 */
#include "core/data/Paths.h"

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"

namespace game {

namespace {

struct Built {
    std::string root;
    std::string characters, logic, events, resources, fbNeedToSave, session, merge, statistics, configs,
        playerDataMeta, autoTestLogs, autoTestSaves;
};

// A filled `characters` marks the record as built, since it holds at least "/Characters" even for
// an empty root. A rebuild overwrites the strings in place, so a reference kept from an earlier
// call then shows the new path.
const Built& Get() {
    Built& b = platform::StaticState<Built>::Get();
    const std::string& root = platform::FileRoots::PersistentDataPath();
    // Built once per run; a test that moves the root within one run gets paths under the new one.
    if (!b.characters.empty() && b.root == root) return b;
    b.root = root;
    b.characters = root + "/Characters";
    b.logic = root + "/Logic";
    b.events = root + "/Events";
    b.resources = root + "/data";
    b.fbNeedToSave = root + "/fbneedsave";
    b.session = root + "/SessionData";
    b.merge = root + "/MergeData";
    b.statistics = root + "/Statistics";
    b.configs = root + "/Configs";
    b.playerDataMeta = root + "/PlayerDataMeta";
    b.autoTestLogs = root + "/AutoTestLogs";
    b.autoTestSaves = root + "/Saves/";
    return b;
}

}  // namespace

const std::string& Paths::CharactersDataFilePath() { return Get().characters; }
const std::string& Paths::LogicDataFilePath() { return Get().logic; }
const std::string& Paths::EventsDataFilePath() { return Get().events; }
const std::string& Paths::ResourceFilePath() { return Get().resources; }
const std::string& Paths::FBNeedToSave() { return Get().fbNeedToSave; }
const std::string& Paths::SessionFilePath() { return Get().session; }
const std::string& Paths::MergeFilePath() { return Get().merge; }
const std::string& Paths::StatisticsPath() { return Get().statistics; }
const std::string& Paths::ConfigDirPath() { return Get().configs; }
const std::string& Paths::PlayerDataMetaPath() { return Get().playerDataMeta; }
const std::string& Paths::AutoTestLogs() { return Get().autoTestLogs; }
const std::string& Paths::AutoTestSaves() { return Get().autoTestSaves; }

std::string Paths::WorldDataFilePath() {
    PlayerDataContext* playerData = Contexts::sharedInstance()->playerData();
    // With "Cellar" active the file name is "World_Cellar"; without a player context or an active
    // location it is "World_Mansion".
    const std::string location =
        playerData && playerData->hasActiveLocation() ? playerData->activeLocation()->value : std::string("Mansion");
    return Get().root + "/World_" + location;
}

// Takes the whole file name and adds no "World_" of its own: "World_Cellar" gives the world save,
// "Cellar" a different path.
std::string Paths::GetPathForLocation(std::string_view locationName) {
    return Get().root + "/" + std::string(locationName);
}

std::vector<std::string> Paths::WorldDataFilePaths() {
    std::vector<std::string> paths;
    paths.reserve(WorldLocations.size());
    // The entries already carry their "World_" prefix. Paths are listed whether or not their files
    // exist.
    for (std::string_view location : WorldLocations) paths.push_back(GetPathForLocation(location));
    return paths;
}

std::string Paths::GetPathForConfig(std::string_view configTypeName) {
    const std::string& dir = ConfigDirPath();
    // Checked at each call, so a folder deleted during the run is made again before the path is
    // handed out.
    if (!platform::Directory::Exists(dir)) platform::Directory::CreateDirectory(dir);
    return dir + "/" + std::string(configTypeName);
}

}  // namespace game

#pragma once
// Where the player's progress lives on the device: the save set under the persistent data
// folder. The paths are built once per run, from the folder the runtime gives.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/EnumInfo.h"

namespace game {

struct Paths {
    static const std::string& CharactersDataFilePath();
    static const std::string& LogicDataFilePath();
    static const std::string& EventsDataFilePath();
    // The resource save, encrypted.
    static const std::string& ResourceFilePath();
    static const std::string& FBNeedToSave();
    static const std::string& SessionFilePath();
    // The merge save, written by the save system with the merge part and directly by the board
    // when it closes.
    static const std::string& MergeFilePath();
    static const std::string& StatisticsPath();
    static const std::string& ConfigDirPath();
    static const std::string& PlayerDataMetaPath();
    static const std::string& AutoTestLogs();
    // Ends with "/": file names are appended to it.
    static const std::string& AutoTestSaves();

    // The world save of every location, by its file name; the last is the testers' walkthrough stage.
    static constexpr std::array<std::string_view, 4> WorldLocations = {"World_Mansion", "World_beach",
                                                                       "World_Cellar", "World_AutoTest"};

    // The world save of the player's active location; "Mansion" until one is known.
    static std::string WorldDataFilePath();
    static std::string GetPathForLocation(std::string_view locationName);
    static std::vector<std::string> WorldDataFilePaths();

    // The cache file of one remote table, named after its type; creates the cache folder first.
    static std::string GetPathForConfig(std::string_view configTypeName);
    template <platform::RegisteredEnum E>
    static std::string GetPathForConfig(E configType) {
        return GetPathForConfig(platform::EnumInfo<E>::ToString(configType));
    }
};

}  // namespace game

#include "services/network/PlayerDataExtensions.h"

#include <string>
#include <vector>

#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "platform/base/Exception.h"
#include "platform/files/Files.h"
#include "protocol/player_data.pb.h"

namespace game::PlayerDataExtensions {

namespace {

// The file's bytes; false when it is missing or cannot be read.
bool ReadRaw(const std::string& path, std::string& bytes) {
    try {
        if (!platform::File::Exists(path)) return false;
        const std::vector<uint8_t> raw = platform::File::ReadAllBytes(path);
        bytes.assign(raw.begin(), raw.end());
        return true;
    } catch (const platform::Exception&) {
        return false;
    }
}

}  // namespace

::UserData LoadFromLocal(DataTypes dataTypes) {
    ::UserData data;
    std::string bytes;
    if (platform::HasFlag(dataTypes, DataTypes::Resources)) {
        std::string plain;
        if (FileExtensions::TryLoadEncryptedData(Paths::ResourceFilePath(), plain)) data.set_resource_data(plain);
    }
    if (platform::HasFlag(dataTypes, DataTypes::Characters) && ReadRaw(Paths::CharactersDataFilePath(), bytes))
        data.set_characters_data(bytes);
    if (platform::HasFlag(dataTypes, DataTypes::World)) {
        for (std::string_view location : Paths::WorldLocations) {
            if (!ReadRaw(Paths::GetPathForLocation(location), bytes)) continue;
            LocationData& entry = *data.add_locations_data();
            entry.set_scene_name(std::string(location));
            entry.set_data(bytes);
        }
    }
    if (platform::HasFlag(dataTypes, DataTypes::Logic) && ReadRaw(Paths::LogicDataFilePath(), bytes)) data.set_logic_data(bytes);
    if (platform::HasFlag(dataTypes, DataTypes::Events) && ReadRaw(Paths::EventsDataFilePath(), bytes)) data.set_events_data(bytes);
    if (platform::HasFlag(dataTypes, DataTypes::Merge) && ReadRaw(Paths::MergeFilePath(), bytes)) data.set_merge_data(bytes);
    if (platform::HasFlag(dataTypes, DataTypes::Statistics) && ReadRaw(Paths::StatisticsPath(), bytes))
        data.set_statistics_data(bytes);
    return data;
}

}  // namespace game::PlayerDataExtensions

#include "activities/common/TrackableConfig.h"

#include <utility>

#include "core/extensions/FileExtensions.h"

namespace game {

platform::Ref<TrackableConfig> TrackableConfig::Default() { return platform::MakeRef<TrackableConfig>(); }

platform::Ref<TrackableConfig> TrackableConfig::Load(const std::string& path) {
    return platform::MakeRef<TrackableConfig>(FileExtensions::Load(path, TrackableConfig()));
}

void TrackableConfig::Save(const std::string& path) { FileExtensions::Save(*this, path); }

}  // namespace game

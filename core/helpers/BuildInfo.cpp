/*
 * Reads and writes the packed build record and answers the build number from it. Load and
 * GetAppVersion share Parse, which turns a parse error into a log entry and an empty optional.
 * They differ on failure: Load falls back to a default record with ver 0, GetAppVersion to -1. The
 * GitHelper functions return empty texts.
 */
#include "core/helpers/BuildInfo.h"

#include <exception>

#include "core/log/Log.h"
#include "platform/base/StaticState.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"

namespace game {

namespace {

struct AppVersion {
    // -1 marks a number not read yet and is also the answer callers get for unknown.
    int32_t value = -1;
};

// A resource that does not read as the record is logged and gives none, so the build number
// stays unknown instead of stopping whoever asked.
std::optional<DevVerInfo> Parse(std::string_view json, std::string_view source) {
    try {
        // A fresh local record, so a parse that throws halfway hands out nothing half filled.
        DevVerInfo info;
        platform::JsonUtility::FromJsonOverwrite(json, info);
        return info;
    } catch (const std::exception& ex) {
        Log::MessageError(std::string("Unreadable build information in ") + std::string(source) + ": " + ex.what());
        return std::nullopt;
    }
}

}  // namespace

DevVerInfo DevVerInfo::Load() {
    if (platform::Application::isEditor()) {
        if (!platform::File::Exists(Path)) return {};
        return Parse(platform::File::ReadAllText(Path), Path).value_or(DevVerInfo{});
    }
    const platform::Ref<platform::TextAsset> resource = platform::Resources::LoadText(fileName);
    if (!resource) return {};
    return Parse(resource->text, fileName).value_or(DevVerInfo{});
}

void DevVerInfo::Save() const { platform::File::WriteAllText(Path, platform::JsonUtility::ToJson(*this)); }

int32_t DevHelper::GetAppVersion() {
    AppVersion& cached = platform::StaticState<AppVersion>::Get();
    if (cached.value == -1) {
        const platform::Ref<platform::TextAsset> resource = platform::Resources::LoadText(DevVerInfo::fileName);
        if (resource) {
            // Only a successful parse fills the cache; after a failure the next call loads the
            // resource again, and an unreadable one is logged again.
            if (const std::optional<DevVerInfo> info = Parse(resource->text, DevVerInfo::fileName)) cached.value = info->ver;
        }
    }
    return cached.value;
}

std::string GitHelper::GetBranchName() { return {}; }
std::string GitHelper::GetProjectSHA() { return {}; }
std::string GitHelper::GetSubmoduleSHA() { return {}; }
std::string GitHelper::CallGit(std::string_view, std::string_view) { return {}; }

}  // namespace game

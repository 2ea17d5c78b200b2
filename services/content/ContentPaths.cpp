/*
 * Builds the addresses of the content update files from a configurable server base and the
 * application version. Nothing is cached, so a change of base or of the development flag shows in
 * the next call.
 */
#include "services/content/ContentPaths.h"

#include <utility>

#include "core/flags/ContextsFlags.h"
#include "platform/base/StaticState.h"
#include "platform/device/Application.h"

namespace game {

namespace {

ContentServerSettings& Settings() {
    return platform::StaticState<ContentServerSettings>::Get();
}

// Base "B" and version "1.2" give "B/Android/1.2"; the base should carry no trailing slash, or it
// doubles.
std::string VersionFolder() {
    return ContentPaths::CDN() + "/Android/" + platform::Application::version();
}

}  // namespace

const std::string& ContentPaths::CDN_PROD() {
    return Settings().productionBase;
}
const std::string& ContentPaths::CDN_DEV() {
    return Settings().developmentBase;
}
void ContentPaths::Configure(ContentServerSettings settings) {
    Settings() = std::move(settings);
}

const std::string& ContentPaths::CDN() {
    return ContextsFlags::IsDevContent() ? CDN_DEV() : CDN_PROD();
}

std::string ContentPaths::GetUpdateHash() {
    return VersionFolder() + "/hash.hash";
}
std::string ContentPaths::GetUpdateCatalog() {
    return VersionFolder() + "/catalog.json";
}

}  // namespace game

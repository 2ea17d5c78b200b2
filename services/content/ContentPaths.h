#pragma once
// Where the content server publishes the catalogue for this application version: a hash file
// that changes with every published catalogue, and the catalogue itself.

#include <string>

namespace game {

// The content server's base addresses, set per deployment; the defaults serve development
// builds and tests.
struct ContentServerSettings {
    std::string productionBase = "https://cdn.example/prod";
    std::string developmentBase = "https://cdn.example/dev";
};

struct ContentPaths {
    static const std::string& CDN_PROD();
    static const std::string& CDN_DEV();
    // Replaces both bases until the runtime resets.
    static void Configure(ContentServerSettings settings);

    // CDN_DEV while the stored "dev_content" switch is on, else CDN_PROD.
    static const std::string& CDN();
    // CDN + "/Android/" + the application version + "/hash.hash".
    static std::string GetUpdateHash();
    // CDN + "/Android/" + the application version + "/catalog.json".
    static std::string GetUpdateCatalog();
};

}  // namespace game

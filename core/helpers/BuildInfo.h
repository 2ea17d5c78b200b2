#pragma once
// Build information: the developer build number packed with the application, and the
// version-control and platform hooks that only an editor or a device build would fill.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/Record.h"

namespace game {

class DevVerInfo {
public:
    static constexpr const char* fileName = "dev_version";
    static inline const std::string Path = "Assets/Resources/dev_version.txt";

    int32_t ver = 0;
    std::string commit;

    // Inside the editor from the file at Path, else from the built-in resource; a missing or
    // unreadable one gives the defaults (logged when unreadable).
    static DevVerInfo Load();
    // Writes the record to the file at Path.
    void Save() const;

    PLAT_RECORD(DevVerInfo, F(ver), F(commit))
};

namespace DevHelper {
// The developer build number, -1 while the resource is missing (looked for again next call).
int32_t GetAppVersion();
}  // namespace DevHelper

// Version-control queries are an editor matter: every answer here is empty.
namespace GitHelper {
std::string GetBranchName();
std::string GetProjectSHA();
std::string GetSubmoduleSHA();
std::string CallGit(std::string_view args, std::string_view submodule = {});
}  // namespace GitHelper

}  // namespace game

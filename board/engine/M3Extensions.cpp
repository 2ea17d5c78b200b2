/*
 * Loads and saves whole text files, turning a caught read failure into a log entry and the
 * caller's default.
 */
#include "board/engine/M3Extensions.h"

#include "platform/files/Files.h"
#include "platform/log/Log.h"

namespace game::M3Extensions {

std::string LoadString(const std::string& path, const std::string& defaultValue) {
    try {
        // An absent file is an ordinary case and gives the default without a log entry.
        if (!platform::File::Exists(path)) return defaultValue;
        return platform::File::ReadAllText(path);
    } catch (const platform::Exception& e) {
        LogLoadFailure(e);
        return defaultValue;
    }
}

void Save(std::string_view data, const std::string& path) { platform::File::WriteAllText(path, data); }

void LogLoadFailure(const platform::Exception& e) {
    platform::Debug::LogException(e);
}

}  // namespace game::M3Extensions

/*
 * Passes whole-text reads and writes straight to the platform's file layer, turning a missing file
 * into an empty optional when reading.
 */
#include "services/saves/FileManager.h"

#include "platform/files/Files.h"

namespace game::FileManager {

void WriteTextToFile(const std::string& fname, std::string_view data) { platform::File::WriteAllText(fname, data); }

std::optional<std::string> ReadTextFromFile(const std::string& path) {
    if (!platform::File::Exists(path)) return std::nullopt;
    return platform::File::ReadAllText(path);
}

}  // namespace game::FileManager

#pragma once
// Plain whole-text file access for the developer tools.

#include <optional>
#include <string>
#include <string_view>

namespace game::FileManager {

// Creates or replaces the file; failures (IoError) reach the caller.
void WriteTextToFile(const std::string& fname, std::string_view data);
// The whole text; none when the file does not exist.
std::optional<std::string> ReadTextFromFile(const std::string& path);

}  // namespace game::FileManager

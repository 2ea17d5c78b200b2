#pragma once
// Where the game benchmarks keep their data folders: the memory file system where there is one,
// so the figures are the game's and not the device's, and the temporary folder on disk otherwise
// or when asked for. One folder per process, so parallel smoke runs do not meet.

#include <unistd.h>

#include <filesystem>
#include <string>

namespace bench {

inline std::filesystem::path DataFolder(const std::string& name, bool onDisk = false) {
    const std::filesystem::path root = !onDisk && std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    return root / (name + "_" + std::to_string(::getpid()));
}

// The folder emptied, or made.
inline void EmptyFolder(const std::filesystem::path& folder) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
}

}  // namespace bench

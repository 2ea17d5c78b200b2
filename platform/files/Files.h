#pragma once
// The file system as the game sees it: the storage roots and whole-file operations. Failures
// throw IoError naming the path. Text is UTF-8 without a byte-order mark; reading accepts one.
// Writes are atomic: the data goes to a temporary file beside the target, which then replaces
// it, so a failure or crash mid-write leaves the old file whole (tests stop writes part-way
// with FileFaults.h).

#include <chrono>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The roots given to the game, set by the runtime (the harness gives each runtime its own
// temporary folders). Reading a root that was never set is a MisuseError.
namespace FileRoots {
// Where saves live ("/data", "/MergeData", ...); written by the game.
const std::string& PersistentDataPath();
// The application's own data folder.
const std::string& DataPath();
// Read-only content shipped with the application.
const std::string& StreamingAssetsPath();
const std::string& TemporaryCachePath();
void SetPersistentDataPath(std::string path);
void SetDataPath(std::string path);
void SetStreamingAssetsPath(std::string path);
void SetTemporaryCachePath(std::string path);
}  // namespace FileRoots

namespace File {
bool Exists(const std::string& path);
// The whole file as UTF-8; a UTF-8 byte-order mark is dropped, UTF-16 text (by its mark) is
// converted.
std::string ReadAllText(const std::string& path);
std::vector<uint8_t> ReadAllBytes(const std::string& path);
// Creates or replaces the file; the folder must exist.
void WriteAllText(const std::string& path, std::string_view text);
void WriteAllBytes(const std::string& path, std::span<const uint8_t> bytes);
// As WriteAllBytes, the file readable and writable by its owner only (mode 0600).
void WriteAllBytesOwnerOnly(const std::string& path, std::span<const uint8_t> bytes);
// Deleting a missing file does nothing; a missing folder on the way is an error.
void Delete(const std::string& path);
// Without `overwrite`, an existing target is an error.
void Copy(const std::string& from, const std::string& to, bool overwrite = false);
// Renames the file in one step, replacing `to`; both in the same folder tree of one volume. The
// test faults count it as a write whose rename can be made to fail.
void Move(const std::string& from, const std::string& to);
}  // namespace File

struct FileSystemEntry {
    std::string path;  // the folder's path + "/" + name
    std::string name;
    bool isDirectory = false;
    // When the entry was created; the last change where the file system keeps no birth time.
    std::chrono::system_clock::time_point creationTime;
};

namespace Directory {
bool Exists(const std::string& path);
// Creates the folder and any missing parents; an existing folder is fine.
void CreateDirectory(const std::string& path);
// Without `recursive`, a folder that is not empty is an error.
void Delete(const std::string& path, bool recursive = false);
// Listings are in ordinal name order, so every run lists alike.
std::vector<std::string> GetFiles(const std::string& path);
std::vector<std::string> GetDirectories(const std::string& path);
std::vector<FileSystemEntry> GetEntries(const std::string& path);
}  // namespace Directory

}  // namespace platform

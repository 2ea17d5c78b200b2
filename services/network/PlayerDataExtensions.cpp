/*
 * Collects the local save parts into one UserData message and writes a downloaded message back as
 * a single all-or-nothing step. A download is staged under temporary names, then recorded in a
 * commit file, then renamed into place. The commit file on disk is the state shared by
 * SaveToLocalStorage and FinishInterruptedDownload: while it exists, the remaining renames are
 * still owed. FinishInterruptedDownload must therefore run before the save files are read, or a
 * reader could see old and new parts mixed.
 */
#include "services/network/PlayerDataExtensions.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "core/data/Paths.h"
#include "core/extensions/FileExtensions.h"
#include "core/extensions/LoadStatus.h"
#include "core/log/Log.h"
#include "platform/base/Exception.h"
#include "platform/files/Files.h"
#include "platform/json/Record.h"
#include "protocol/player_data.pb.h"

namespace game::PlayerDataExtensions {

namespace {

// Beside its target, so the swap is a rename within one folder.
constexpr const char* DownloadSuffix = ".download";

// A scene name from the server names a location's world save ("World_" + location) in the save
// folder, nothing else: not a path, not another part's save, not a staged file.
bool IsLocationSaveName(std::string_view name) {
    // "World_beach" passes and "data" fails on the prefix. "World_beach.download" is refused
    // because it is the temporary name of World_beach itself.
    if (!name.starts_with("World_") || name.ends_with(DownloadSuffix)) return false;
    return name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

// Written once every part is staged; names the files by their names in the save folder.
constexpr const char* CommitName = "DownloadCommit";

struct DownloadCommit {
    std::vector<std::string> Files;
    PLAT_RECORD(DownloadCommit, F(Files))
};

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
// returned. "/saves/World_beach" gives "World_beach".
std::string NameOf(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// A name from the commit record names a file of the save folder, nothing else.
bool IsCommittedName(std::string_view name) {
    // The record's own name is refused too, since a rename onto it would overwrite the list being
    // worked through.
    return !name.empty() && name != "." && name != ".." && name != CommitName && !name.ends_with(DownloadSuffix) &&
           name.find_first_of("/\\") == std::string_view::npos && name.find('\0') == std::string_view::npos;
}

void RemoveCommitRecord() {
    try {
        platform::File::Delete(DownloadCommitPath());
    } catch (const platform::Exception& e) {
        // Harmless: its files are all renamed, so finishing it again changes nothing.
        Log::MessageWarning("Could not remove the download's commit record: " + e.Message());
    }
}

// One staged file. The order of the list is the order of the later renames.
struct PendingFile {
    std::string target;
    std::string temporary;
};

void RemoveTemporaries(const std::vector<PendingFile>& files) {
    for (const PendingFile& file : files) {
        // Each deletion has its own try, so one failure does not stop the rest. A temporary left
        // behind is swept by the next FinishInterruptedDownload.
        try {
            platform::File::Delete(file.temporary);
        } catch (const platform::Exception& e) {
            Log::MessageWarning("Could not remove " + file.temporary + ": " + e.Message());
        }
    }
}

}  // namespace

::UserData LoadFromLocal(DataTypes dataTypes) {
    ::UserData data;
    // One buffer serves all parts. A failed read leaves the previous part's bytes in it, so each
    // setter must run only after its own read has succeeded.
    std::string bytes;
    if (platform::HasFlag(dataTypes, DataTypes::Resources) && TrySafeReadSaveData(Paths::ResourceFilePath(), bytes))
        data.set_resource_data(bytes);
    if (platform::HasFlag(dataTypes, DataTypes::Characters) && TryReadSaveData(Paths::CharactersDataFilePath(), bytes))
        data.set_characters_data(bytes);
    if (platform::HasFlag(dataTypes, DataTypes::World)) {
        for (std::string_view location : Paths::WorldLocations) {
            // A location without a readable save adds no entry at all, rather than an entry with
            // empty data.
            if (!TryReadSaveData(Paths::GetPathForLocation(location), bytes)) continue;
            LocationData& entry = *data.add_locations_data();
            entry.set_scene_name(std::string(location));
            entry.set_data(bytes);
        }
    }
    if (platform::HasFlag(dataTypes, DataTypes::Logic) && TryReadSaveData(Paths::LogicDataFilePath(), bytes))
        data.set_logic_data(bytes);
    if (platform::HasFlag(dataTypes, DataTypes::Events) && TryReadSaveData(Paths::EventsDataFilePath(), bytes))
        data.set_events_data(bytes);
    if (platform::HasFlag(dataTypes, DataTypes::Merge) && TryReadSaveData(Paths::MergeFilePath(), bytes))
        data.set_merge_data(bytes);
    if (platform::HasFlag(dataTypes, DataTypes::Statistics) && TryReadSaveData(Paths::StatisticsPath(), bytes))
        data.set_statistics_data(bytes);
    return data;
}

bool SaveToLocalStorage(const ::UserData& userData, const DownloadOptions& options) {
    const auto takes = [&options](const std::string& path) { return !options.take || options.take(path); };
    const bool takesResources = takes(Paths::ResourceFilePath());
    // Checked before anything is staged. It applies only when the filter takes the resource file,
    // so a partial download without resources may leave that field empty.
    if (takesResources && userData.resource_data().empty()) {
        Log::MessageError("The downloaded progress has no resource data; the local save is kept.");
        return false;
    }
    std::vector<PendingFile> written;
    // A location named twice is staged once: the later entry wins, as writing them in order would.
    const auto stage = [&written](const std::string& target, auto&& write) {
        PendingFile file{target, target + DownloadSuffix};
        const bool staged = std::any_of(written.begin(), written.end(),
                                        [&target](const PendingFile& other) { return other.target == target; });
        // Listed before the write, so that a write that throws halfway still has its temporary
        // removed by the catch below. For a repeated target the entry exists already and just the
        // temporary is overwritten.
        if (!staged) written.push_back(file);
        write(file.temporary);
    };
    try {
        if (takesResources)
            stage(Paths::ResourceFilePath(), [&](const std::string& path) { SafeSaveData(path, userData.resource_data()); });
        // Pairs each path with its bytes by pointer, so the possibly large parts are not copied.
        // Both sides must outlive the loop.
        const std::pair<const std::string*, const std::string*> parts[] = {
            {&Paths::CharactersDataFilePath(), &userData.characters_data()},
            {&Paths::EventsDataFilePath(), &userData.events_data()},
            {&Paths::LogicDataFilePath(), &userData.logic_data()},
            {&Paths::MergeFilePath(), &userData.merge_data()},
            {&Paths::StatisticsPath(), &userData.statistics_data()},
        };
        for (const auto& part : parts) {
            const std::string& bytes = *part.second;
            // An empty part means that the download does not carry it; the local file is kept
            // instead of being replaced by an empty one.
            if (bytes.empty() || !takes(*part.first)) continue;
            stage(*part.first, [&bytes](const std::string& path) { SafeData(path, bytes); });
        }
        for (const LocationData& location : userData.locations_data()) {
            if (location.data().empty()) continue;
            if (!IsLocationSaveName(location.scene_name())) {
                Log::MessageWarning("The downloaded progress names a location save that is no location's file; skipped: " +
                                    location.scene_name());
                continue;
            }
            // The name is joined to the folder unchecked, which is why the test above has to come
            // first.
            const std::string target = GetScenePath(location.scene_name());
            if (!takes(target)) continue;
            stage(target, [&](const std::string& path) { SafeData(path, location.data()); });
        }
        // These files bypass the filter. As with every staged target, they must lie directly in
        // the persistent data folder, because the record keeps just the last path component and
        // recovery joins it to that folder.
        for (const auto& file : options.alsoWrite)
            stage(file.first, [&file](const std::string& path) { SafeData(path, file.second); });
        // The commit point: from here on the next start completes the renames.
        DownloadCommit commit;
        for (const PendingFile& file : written) commit.Files.push_back(NameOf(file.target));
        FileExtensions::Save(commit, DownloadCommitPath());
    } catch (const std::exception& e) {
        // No target has been renamed over yet, so the old contents are all still in place and the
        // staged files can be dropped.
        Log::MessageError(std::string("The downloaded progress could not be written; the local save is kept: ") + e.what());
        RemoveTemporaries(written);
        return false;
    }
    // If the second of three renames fails, the first file is already new while the other two
    // still wait under their temporary names. Returning with the record in place lets
    // FinishInterruptedDownload move those two.
    for (const PendingFile& file : written) {
        try {
            platform::File::Move(file.temporary, file.target);
        } catch (const platform::Exception& e) {
            // The record stays: reading the save files again (the reload, the next start)
            // finishes the renames first, so the files never stay a mix.
            Log::MessageError("The downloaded progress could not replace " + file.target +
                              " yet; the remaining files follow when the saves are next read: " + e.Message());
            return true;
        }
    }
    // Must come after the last rename. Were the record removed earlier, a crash in between would
    // leave staged files without a record, and the next sweep would delete them, leaving a mix of
    // old and new parts.
    RemoveCommitRecord();
    return true;
}

std::string DownloadCommitPath() { return platform::FileRoots::PersistentDataPath() + "/" + CommitName; }

// Works in two passes: the recorded renames first, then the sweep of leftover temporaries. The
// reverse order would delete files the record still needs. A failed rename jumps to the catch,
// which skips both the record's removal and the sweep, so a later call can resume. With neither
// record nor temporaries it changes nothing.
void FinishInterruptedDownload() {
    const std::string folder = platform::FileRoots::PersistentDataPath();
    try {
        if (platform::File::Exists(DownloadCommitPath())) {
            DownloadCommit commit;
            // The run goes on after this error: the record is removed below and the sweep deletes
            // the staged files that were not renamed.
            if (FileExtensions::TryLoad(DownloadCommitPath(), commit) != LoadStatus::Loaded)
                Log::MessageError("The record of an interrupted download does not read; its files are dropped.");
            for (const std::string& name : commit.Files) {
                if (!IsCommittedName(name)) {
                    Log::MessageWarning("The record of an interrupted download names no save file; skipped: " + name);
                    continue;
                }
                const std::string target = folder + "/" + name;
                const std::string temporary = target + DownloadSuffix;
                // A file renamed before the interruption has no temporary any more.
                if (platform::File::Exists(temporary)) platform::File::Move(temporary, target);
            }
            Log::MessageWarning("An interrupted download of the progress was finished.");
            RemoveCommitRecord();
        }
        // Temporaries left by a download that never reached its record: the old set stands.
        for (const std::string& file : platform::Directory::GetFiles(folder))
            if (file.ends_with(DownloadSuffix)) platform::File::Delete(file);
    } catch (const platform::Exception& e) {
        Log::MessageError("An interrupted download of the progress could not be finished; it is tried again at the next read: " +
                          e.Message());
    }
}

void SafeSaveData(const std::string& path, std::string_view data) {
    // During a download this exception ends in the catch of SaveToLocalStorage, which discards the
    // whole staged set.
    if (data.empty()) throw platform::ArgumentError("data", "The resource save cannot hold empty text.");
    FileExtensions::SaveEncryptedText(path, data);
}

void SafeData(const std::string& path, std::string_view data) {
    // The span views the caller's bytes without copying or converting them, and its explicit size
    // keeps embedded zero bytes.
    platform::File::WriteAllBytes(path, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(data.data()), data.size()));
}

std::string GetScenePath(std::string_view sceneName) {
    return platform::FileRoots::PersistentDataPath() + "/" + std::string(sceneName);
}

bool TrySafeReadSaveData(const std::string& path, std::string& byteString) {
    // Decrypted into a local first, so the caller's string is untouched on failure.
    std::string plain;
    if (!FileExtensions::TryLoadEncryptedData(path, plain)) return false;
    byteString = std::move(plain);
    return true;
}

// The output is assigned only after the whole file has been read. An existing file of zero length
// counts as success and gives an empty string.
bool TryReadSaveData(const std::string& path, std::string& byteString) {
    try {
        if (!platform::File::Exists(path)) return false;
        const std::vector<uint8_t> raw = platform::File::ReadAllBytes(path);
        byteString.assign(raw.begin(), raw.end());
        return true;
    } catch (const platform::Exception&) {
        return false;
    }
}

}  // namespace game::PlayerDataExtensions

// The records a save folder keeps between runs about its own state. The first byte picks:
//   even  the rest is the commit record of a download ("/DownloadCommit") beside a save set and
//         some staged temporary files; finishing it never throws, never touches a file outside
//         the save folder, and leaves neither the record nor a temporary file;
//   odd   the rest is the record of an unsettled progress ("/SaveDamage"); reading it never
//         throws, and every part it marks is a file of the save folder.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "core/data/Paths.h"
#include "core/data/PlayerProgress.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "services/network/PlayerDataExtensions.h"

namespace {

std::map<std::string, std::string> Snapshot(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const std::string& path : platform::Directory::GetFiles(folder)) files[path] = platform::File::ReadAllText(path);
    return files;
}

void FinishCommit(const uint8_t* data, size_t size) {
    const std::string saves = fuzz::ScratchFolder() + "/saves";
    platform::Directory::CreateDirectory(saves);
    platform::FileRoots::SetPersistentDataPath(saves);
    platform::File::WriteAllText(game::Paths::MergeFilePath(), "local merge");
    platform::File::WriteAllText(game::Paths::MergeFilePath() + ".download", "server merge");
    platform::File::WriteAllText(game::Paths::StatisticsPath() + ".download", "server statistics");
    platform::File::WriteAllText(fuzz::ScratchFolder() + "/outside.download", "not a save");
    const auto outside = Snapshot(fuzz::ScratchFolder());
    fuzz::WriteFile(game::PlayerDataExtensions::DownloadCommitPath(), data, size);
    game::PlayerDataExtensions::FinishInterruptedDownload();
    fuzz::Check(Snapshot(fuzz::ScratchFolder()) == outside, "finishing a download touched a file outside the save folder");
    for (const auto& [path, text] : Snapshot(saves)) {
        fuzz::Check(!path.ends_with(".download"), "a temporary file was left");
        fuzz::Check(path != game::PlayerDataExtensions::DownloadCommitPath(), "the commit record was left");
    }
}

void RestoreUnsettled(const uint8_t* data, size_t size) {
    platform::FileRoots::SetPersistentDataPath(fuzz::ScratchFolder());
    fuzz::WriteFile(game::PlayerProgress::RecordPath(), data, size);
    game::PlayerProgress::RestoreUnsettled();
    const std::string folder = fuzz::ScratchFolder() + "/";
    for (const std::string& part : game::PlayerProgress::DamagedParts()) {
        fuzz::Check(part.starts_with(folder) && part.size() > folder.size() &&
                        part.find('/', folder.size()) == std::string::npos,
                    "an unsettled part is no file of the save folder");
        (void)game::PlayerProgress::MayWrite(part);
    }
    fuzz::Check(game::PlayerProgress::IsSettled() == game::PlayerProgress::DamagedParts().empty(),
                "unsettled without a damaged part");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    platform::LogCapture quiet;
    fuzz::ClearScratchFolder();
    if (data[0] % 2 == 0) FinishCommit(data + 1, size - 1);
    else RestoreUnsettled(data + 1, size - 1);
    platform::StaticRegistry::ResetAll();
    return 0;
}

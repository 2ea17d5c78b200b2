// The editor's difficulty tweak file ("DifficultyTweakData.json") from any text, through the
// manager's reading and writing in a folder of the fuzzer's own.
//
// Nothing escapes the manager and nothing hangs. A text that reads gives its record; any other
// gives the defaults. Whatever was read, saved and read again, is the same record, and the save
// kept a text that does not read beside the file as ".broken".

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "match3/rules/DifficultyTweakData.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/files/Files.h"
#include "platform/json/Json.h"
#include "tools/editor/DifficultyTweakDataManager.h"

namespace {

using game::DifficultyTweakData;
using game::editor::DifficultyTweakDataManager;

const std::string& Folder() {
    static const std::string folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("tweak_fuzz_" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        return path.string();
    }();
    return folder;
}

// The record the text gives when it reads whole, read here without the manager.
std::optional<DifficultyTweakData> Expected(const std::string& text) {
    try {
        std::vector<std::string> wrongKinds;
        std::optional<DifficultyTweakData> read =
            platform::JsonUtility::FromJson<DifficultyTweakData>(text, wrongKinds);
        if (read && wrongKinds.empty()) return read;
    } catch (const platform::Exception&) {
    }
    return std::nullopt;
}

void Run(const std::string& text) {
    static DifficultyTweakDataManager manager([] { return Folder(); });
    const std::string file = Folder() + "/DifficultyTweakData.json";
    const std::string broken = file + ".broken";
    std::filesystem::remove(broken);
    platform::File::WriteAllText(file, text);

    // As the manager sees it: a byte-order mark dropped, UTF-16 converted.
    const std::string stored = platform::File::ReadAllText(file);
    const DifficultyTweakData loaded = DifficultyTweakDataManager::Load("any");
    const std::optional<DifficultyTweakData> expected = Expected(stored);
    const std::string written = platform::JsonUtility::ToJson(loaded, true);
    const std::string wanted = platform::JsonUtility::ToJson(expected ? *expected : DifficultyTweakData{}, true);
    fuzz::Check(written == wanted, "the file read as\n" + written + "\nnot as\n" + wanted);

    fuzz::Check(DifficultyTweakDataManager::Save(loaded, DifficultyTweakDataManager::DefaultFilename),
                "the record was not saved");
    const bool blank = stored.find_first_not_of(" \t\r\n") == std::string::npos;
    fuzz::Check(std::filesystem::exists(broken) == (!expected && !blank),
                "a text that does not read was not kept, or one that reads was");
    const std::string again = platform::JsonUtility::ToJson(DifficultyTweakDataManager::Load("any"), true);
    fuzz::Check(again == written, "the saved file does not read back:\n" + written + "\n" + again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunInGame(data, size, Run); }

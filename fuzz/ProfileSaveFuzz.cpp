// Saved profiles ("/data" as JSON), read as ResourceData and applied to a fresh root's player
// data with InitializePlayerDataSystem::UpdatePlayerData.
//
// Applying a record that reads never fails loudly, whatever its dates, numbers and kinds. The
// profile it leaves must save to a record that reads, and that record applied to another fresh
// root must save to the same text: nothing of a loaded profile is lost by the next save.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ResourceData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/StaticState.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "services_startup/InitializePlayerDataSystem.h"

namespace {

// The record's profile as the next save would write it, from a new root.
std::string Apply(const game::ResourceData& record) {
    auto contexts = platform::MakeRef<game::Contexts>();
    game::Contexts::set_sharedInstance(contexts);
    game::InitializePlayerDataSystem(contexts).UpdatePlayerData(record);
    contexts->playerData()->Init();  // as the scene loop does before anything saves
    return platform::JsonUtility::ToJson(contexts->playerData()->CreateResourceData());
}

void Run(std::string_view text) {
    platform::LogCapture quiet;

    std::optional<game::ResourceData> record;
    try {
        record = platform::JsonUtility::FromJson<game::ResourceData>(text);
    } catch (const platform::Exception&) {
        return;  // a save that does not read gives the new player's profile instead
    }
    if (!record) return;

    const std::string first = Apply(*record);
    std::optional<game::ResourceData> saved;
    try {
        saved = platform::JsonUtility::FromJson<game::ResourceData>(first);
    } catch (const platform::Exception& e) {
        fuzz::Fail("a loaded profile saves to a record that does not read (" + e.Message() + "):\n" + first);
    }
    fuzz::Check(saved.has_value(), "a loaded profile saves to an empty record");
    const std::string second = Apply(*saved);
    fuzz::Check(second == first, "a profile saved, loaded and saved again differs:\n" + first + "\n" + second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Each input starts from clean class-wide state: no root, no clock, no caches.
    platform::StaticRegistry::ResetAll();
    Run(std::string_view(reinterpret_cast<const char*>(data), size));
    platform::StaticRegistry::ResetAll();
    return 0;
}

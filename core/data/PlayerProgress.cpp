#include "core/data/PlayerProgress.h"

#include <utility>

#include "core/data/Paths.h"
#include "core/data/ResourceData.h"
#include "core/extensions/FileExtensions.h"
#include "core/log/Log.h"
#include "platform/base/StaticState.h"

namespace game::PlayerProgress {

namespace {
struct State {
    bool settled = true;
    std::string reason;
    std::string damage;
};
State& S() { return platform::StaticState<State>::Get(); }
}  // namespace

bool IsSettled() { return S().settled; }
const std::string& UnsettledReason() { return S().reason; }
const std::string& DamageFound() { return S().damage; }

void MarkUnsettled(std::string reason) {
    State& s = S();
    s.settled = false;
    s.reason = std::move(reason);
    s.damage = s.reason;
}

void Settle(std::string_view outcome) {
    State& s = S();
    if (!s.settled && !s.damage.empty() && !outcome.empty()) s.damage += "; " + std::string(outcome);
    s.settled = true;
    s.reason.clear();
}

std::string DamagedCopyPath(const std::string& path) { return path + ".damaged"; }

LoadStatus LoadResourceData(ResourceData& data) {
    const std::string& path = Paths::ResourceFilePath();
    const LoadStatus status = FileExtensions::TryLoadEncrypted(path, data);
    if (status != LoadStatus::Damaged) return status;
    const std::string copy = DamagedCopyPath(path);
    const bool kept = FileExtensions::KeepDamagedCopy(path, copy);
    MarkUnsettled(path + " is damaged" + (kept ? "; a copy is kept at " + copy : std::string("; no copy could be kept")));
    Log::MessageError("The resource save is damaged: it will not be written over until the progress is settled. " +
                      S().reason);
    return status;
}

}  // namespace game::PlayerProgress

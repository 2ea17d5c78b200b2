#include "core/data/PlayerProgress.h"

#include <algorithm>
#include <utility>

#include "core/data/Paths.h"
#include "core/data/ResourceData.h"
#include "core/extensions/FileExtensions.h"
#include "core/log/Log.h"
#include "platform/base/StaticState.h"
#include "platform/files/Files.h"
#include "platform/json/Record.h"

namespace game::PlayerProgress {

namespace {

// One damaged part, by its file's name in the save folder (the folder may move between runs).
struct DamagedPart {
    std::string Name;
    bool Kept = false;
    PLAT_RECORD(DamagedPart, F(Name), F(Kept))
};

// What is kept on disk while unsettled.
struct UnsettledRecord {
    std::vector<DamagedPart> Parts;
    std::string Reason;
    PLAT_RECORD(UnsettledRecord, F(Parts), F(Reason))
};

struct State {
    std::vector<DamagedPart> parts;
    std::string reason;
    std::string damage;
};
State& S() { return platform::StaticState<State>::Get(); }

std::string NameOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A name from the record names a file of the save folder, nothing else.
bool IsPartName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

DamagedPart* Find(const std::string& name) {
    auto& parts = S().parts;
    auto it = std::find_if(parts.begin(), parts.end(), [&name](const DamagedPart& p) { return p.Name == name; });
    return it == parts.end() ? nullptr : &*it;
}

void WriteRecord() {
    const State& s = S();
    try {
        if (s.parts.empty()) {
            platform::File::Delete(RecordPath());
            return;
        }
        FileExtensions::Save(UnsettledRecord{s.parts, s.reason}, RecordPath());
    } catch (const platform::Exception& e) {
        // Kept in memory for this run; the next start finds the damage again or takes the record
        // from the last write that worked.
        Log::MessageError("Could not keep the unsettled progress on disk: " + e.Message());
    }
}

void AddPart(const std::string& name, bool kept, const std::string& reason) {
    State& s = S();
    if (DamagedPart* part = Find(name)) part->Kept = part->Kept || kept;
    else s.parts.push_back(DamagedPart{name, kept});
    if (s.reason.find(reason) == std::string::npos) s.reason += (s.reason.empty() ? "" : "; ") + reason;
}

}  // namespace

bool IsSettled() { return S().parts.empty(); }
const std::string& UnsettledReason() { return S().reason; }
const std::string& DamageFound() { return S().damage; }

std::string RecordPath() { return platform::FileRoots::PersistentDataPath() + "/SaveDamage"; }

void MarkUnsettled(std::string reason) { MarkDamaged(Paths::ResourceFilePath(), true, std::move(reason)); }

void MarkDamaged(const std::string& path, bool kept, std::string reason) {
    AddPart(NameOf(path), kept, reason);
    State& s = S();
    s.damage = s.reason;
    WriteRecord();
}

std::vector<std::string> DamagedParts() {
    std::vector<std::string> paths;
    for (const DamagedPart& part : S().parts) paths.push_back(platform::FileRoots::PersistentDataPath() + "/" + part.Name);
    return paths;
}

bool IsDamaged(const std::string& path) { return Find(NameOf(path)) != nullptr; }

bool MayWrite(const std::string& path) {
    const DamagedPart* part = Find(NameOf(path));
    return !part || part->Kept;
}

void Settle(std::string_view outcome) {
    State& s = S();
    if (!s.parts.empty() && !s.damage.empty() && !outcome.empty()) s.damage += "; " + std::string(outcome);
    const bool wasUnsettled = !s.parts.empty();
    s.parts.clear();
    s.reason.clear();
    if (wasUnsettled) WriteRecord();
}

void RestoreUnsettled() {
    const std::string path = RecordPath();
    if (!platform::File::Exists(path)) return;
    const UnsettledRecord record = FileExtensions::Load(path, UnsettledRecord{});
    bool any = false;
    for (const DamagedPart& part : record.Parts) {
        if (!IsPartName(part.Name)) {
            Log::MessageWarning("The unsettled-progress record names no save part; skipped: " + part.Name);
            continue;
        }
        AddPart(part.Name, part.Kept, record.Reason.empty() ? part.Name + " was found damaged in an earlier run" : record.Reason);
        any = true;
    }
    if (!any) return;
    State& s = S();
    s.damage = s.reason;
    Log::MessageWarning("The progress is not settled since an earlier run: " + s.reason);
}

std::string DamagedCopyPath(const std::string& path) { return path + ".damaged"; }

void KeepDamaged(const std::string& path, std::string_view what) {
    const std::string copy = DamagedCopyPath(path);
    const bool kept = FileExtensions::KeepDamagedCopy(path, copy);
    MarkDamaged(path, kept,
                path + " is damaged" + (what.empty() ? std::string() : " (" + std::string(what) + ")") +
                    (kept ? "; a copy is kept at " + copy : std::string("; no copy could be kept")));
    const char* lead = path == Paths::ResourceFilePath() ? "The resource save is damaged" : "A save part is damaged";
    Log::MessageError(std::string(lead) + ": nothing of less progress is uploaded until the progress is settled. " + S().reason);
}

ProgressOrder CompareProgress(const ResourceData& a, const ResourceData& b) {
    bool aheadSomewhere = false, behindSomewhere = false;
    const auto weigh = [&](auto mine, auto theirs) {
        if (mine > theirs) aheadSomewhere = true;
        if (mine < theirs) behindSomewhere = true;
    };
    // Experience counts within a level only: it starts again at each level.
    if (a.Level != b.Level) weigh(a.Level, b.Level);
    else weigh(a.Experience, b.Experience);
    weigh(a.PurchaseCounter, b.PurchaseCounter);
    const ResourceStatisticsData none;
    const ResourceStatisticsData& sa = a.ResourceStatisticsData ? *a.ResourceStatisticsData : none;
    const ResourceStatisticsData& sb = b.ResourceStatisticsData ? *b.ResourceStatisticsData : none;
    const auto earned = [](const auto& totals, const auto& key) {
        const auto* found = totals.Find(key);
        return found ? found->AddedCount : 0.0;
    };
    const auto weighAll = [&](const auto& mine, const auto& theirs) {
        for (const auto& entry : mine) weigh(entry.Value.AddedCount, earned(theirs, entry.Key));
        for (const auto& entry : theirs)
            if (!mine.ContainsKey(entry.Key)) weigh(0.0, entry.Value.AddedCount);
    };
    weighAll(sa.Common, sb.Common);
    weighAll(sa.Merge, sb.Merge);
    if (aheadSomewhere && behindSomewhere) return ProgressOrder::Apart;
    if (aheadSomewhere) return ProgressOrder::Ahead;
    if (behindSomewhere) return ProgressOrder::Behind;
    return ProgressOrder::Same;
}

LoadStatus LoadResourceData(ResourceData& data) {
    const std::string& path = Paths::ResourceFilePath();
    const LoadStatus status = FileExtensions::TryLoadEncrypted(path, data);
    if (status == LoadStatus::Missing && platform::File::Exists(Paths::PlayerDataMetaPath())) {
        // The folder has synced with the server, so its resource save was lost, not never
        // written: the new player's defaults read in its place must not go up over the server's
        // copy before the two are settled.
        // A warning, not an error: a first run stopped between its login and its first save
        // leaves the same folder, and the settling then finds the server holding nothing either.
        MarkDamaged(path, true, path + " is missing from a folder that has synced with the server");
        Log::MessageWarning("The resource save is missing: nothing of less progress is uploaded until the progress is settled. " +
                            S().reason);
        return status;
    }
    if (status != LoadStatus::Damaged) return status;
    KeepDamaged(path, {});
    return status;
}

}  // namespace game::PlayerProgress

#pragma once
// Whether the player's progress on this device is settled: false from the moment a save part
// ("/data", "/MergeData", a world save, ...) is found damaged until something resolves it (the
// server's copy is taken, the server holds none, the player chooses, or the profile is reset).
// The damaged bytes are copied beside the part ("<part>.damaged") before anything can replace
// them. While unsettled the save batching goes on writing the parts as usual (the copy keeps the
// damaged bytes; the run's own progress must not be lost) but holds the upload back, so the
// server's copy is never replaced with less. A part whose copy could not be kept is not written
// over at all.
//
// The unsettled state outlives the run: it is kept on disk ("/SaveDamage") with the copies, so a
// later start, too, settles with the server before anything is uploaded.

#include <string>
#include <string_view>
#include <vector>

#include "core/extensions/LoadStatus.h"

namespace game {

class ResourceData;

namespace PlayerProgress {

bool IsSettled();
// Why it is not settled (the damaged files' paths and what was wrong); empty while settled.
const std::string& UnsettledReason();
// The resource save "/data" is damaged (its copy kept).
void MarkUnsettled(std::string reason);
// The save part at `path` is damaged; `kept`: its bytes were copied aside.
void MarkDamaged(const std::string& path, bool kept, std::string reason);
// The paths of the parts found damaged and not settled yet.
std::vector<std::string> DamagedParts();
bool IsDamaged(const std::string& path);
// False only for a damaged part whose bytes could not be kept aside.
bool MayWrite(const std::string& path);
// `outcome` says what became of the damaged progress, for the account of DamageFound.
void Settle(std::string_view outcome = {});
// What was last found damaged in this run and, once settled, what became of it; kept so the
// player can be told. Empty when nothing was found damaged.
const std::string& DamageFound();
// Takes back the unsettled state an earlier run left on disk; nothing when there is none or it
// does not read (logged). Parts marked in this run stay marked.
void RestoreUnsettled();
// The record of the unsettled state.
std::string RecordPath();

// The file a damaged save is copied to before anything can replace it.
std::string DamagedCopyPath(const std::string& path);
// Copies the damaged file aside and marks its part (logged with `what` was wrong).
void KeepDamaged(const std::string& path, std::string_view what);

// How the progress of profile `a` stands to that of `b`, on what only grows: level and
// experience, purchases, and each resource's earned total. Ahead: at least `b`'s on every one and
// more on one; Apart: each is ahead on something.
enum class ProgressOrder { Same, Ahead, Behind, Apart };
ProgressOrder CompareProgress(const ResourceData& a, const ResourceData& b);

// Reads the resource save into `data`. Missing leaves `data` as it was, and marks the progress
// unsettled when the folder has synced (logged). Damaged leaves it too, keeps a copy of the file
// at DamagedCopyPath and marks the progress unsettled (logged).
LoadStatus LoadResourceData(ResourceData& data);

}  // namespace PlayerProgress

}  // namespace game

#pragma once
// Whether the player's progress on this device is settled: false from the moment the resource
// save "/data" is found damaged until something resolves it (the server copy is taken, or the
// profile is reset). While unsettled, the save batching skips the "/data" write and the upload
// (they would put a new player's defaults over the only good copies), and reads
// PlayerProgress::IsSettled() before each. The damaged file is kept beside the save as
// "/data.damaged".

#include <string>
#include <string_view>

#include "core/extensions/LoadStatus.h"

namespace game {

class ResourceData;

namespace PlayerProgress {

bool IsSettled();
// Why it is not settled (the damaged file's path and what was wrong); empty while settled.
const std::string& UnsettledReason();
void MarkUnsettled(std::string reason);
// `outcome` says what became of the damaged progress, for the account of DamageFound.
void Settle(std::string_view outcome = {});
// What was last found damaged in this run and, once settled, what became of it; kept so the
// player can be told. Empty when nothing was found damaged.
const std::string& DamageFound();

// The file a damaged save is copied to before anything can replace it.
std::string DamagedCopyPath(const std::string& path);

// Reads the resource save into `data`. Missing leaves `data` as it was. Damaged leaves it too,
// keeps a copy of the file at DamagedCopyPath and marks the progress unsettled (logged).
LoadStatus LoadResourceData(ResourceData& data);

}  // namespace PlayerProgress

}  // namespace game

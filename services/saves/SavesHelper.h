#pragma once
// Copying the save set to and from a folder, and wiping it (the developer tools and the profile
// reset). Failures (IoError) reach the caller.

#include <string>

namespace game::SavesHelper {

// `folder` ends with "/". Copies the character, resource, events, logic and statistics saves and
// the three world saves, each only when present; the session, merge and sync files stay.
void CopySavesTo(const std::string& folder);
// Copies `pathFrom`, when it exists, to `pathTo` + its file name, replacing what is there.
void Copy(const std::string& pathFrom, const std::string& pathTo);
// The same files back from `folder` (ending with "/") into the save folder.
void CopySavesFrom(const std::string& folder);
// Deletes the whole save set and the remote table cache, every stored preference and the save
// key pair, so the next encrypted write makes a new pair. The progress counts as settled after.
void Clear();

}  // namespace game::SavesHelper

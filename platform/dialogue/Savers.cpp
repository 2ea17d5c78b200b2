#include "platform/dialogue/Savers.h"

namespace platform::dialogue {
std::string Saver::GetKey() const { return key; }
void Saver::Awake() {}
void Saver::OnDestroy() {}
const SaverRecord* SavedGameData::GetData(std::string_view) const { return nullptr; }
void SavedGameData::SetData(std::string, std::string) {}
void SaveSystem::RegisterSaver(Saver*) {}
void SaveSystem::UnregisterSaver(Saver*) {}
std::vector<Handle<Saver>> SaveSystem::Savers() { return {}; }
SavedGameData SaveSystem::RecordSavedGameData() { return {}; }
void SaveSystem::ApplySavedGameData(const SavedGameData&) {}
std::string SaveSystem::Serialize(const SavedGameData&) { return {}; }
bool SaveSystem::TryDeserialize(std::string_view, SavedGameData& data) { data = {}; return false; }
namespace PersistentData {
std::string GetActorData() { return {}; }
std::string GetVariableData() { return {}; }
std::string GetItemData() { return {}; }
std::string GetSaveData() { return {}; }
bool ApplySaveData(std::string_view) { return false; }
}  // namespace PersistentData
std::string DialogueSystemSaver::RecordData() { return {}; }
void DialogueSystemSaver::ApplyData(const std::string&) {}
}  // namespace platform::dialogue

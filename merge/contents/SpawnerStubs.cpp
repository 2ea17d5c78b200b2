// Placeholder bodies so that the tree links while the spawner is being written; replaced by
// the spawner's own sources.
#include "merge/contents/ASpawner.h"
#include "merge/contents/SpawnerConfiguration.h"
#include "merge/contents/SpawnerStatus.h"
#include "merge/contents/ToolsLogic.h"

namespace game {

// Gives the spawner classes bodies to link against: most do nothing or return a neutral value such
// as 0, false, null or an empty container. Real behaviour is limited to the layer lookup, the
// counters kept in the spawner's RunData, a few flags, and overrides that pass straight to the
// base class. RunData is optional, so the code that reads or changes a counter tests it first.
// ToolsLogic works on that same RunData through its _self pointer, and Awake creates it for the
// spawner.
void SpawnerConfiguration::CheckData(ASpawner*) {}
// Layers count from 1 and _data from 0: with three entries, layer 3 gives _data[2], while layers 0
// and 4 give null. The result points into _data, so it must not be kept across a change that moves
// its elements.
const SpawnData* SpawnerConfiguration::GetData(int32_t layer) const {
    if (layer < 1 || layer > static_cast<int32_t>(_data.size())) return nullptr;
    return &_data[static_cast<size_t>(layer - 1)];
}
// The cast to const picks the other overload, so both share one range check; without it this
// method would call itself forever.
SpawnData* SpawnerConfiguration::GetData(int32_t layer) {
    return const_cast<SpawnData*>(static_cast<const SpawnerConfiguration*>(this)->GetData(layer));
}
platform::Dictionary<std::string, std::vector<int32_t>> SpawnerConfiguration::GetProducts(int32_t) const { return {}; }
bool SpawnerConfiguration::IsPermanent(int32_t) const { return false; }
bool SpawnerConfiguration::HasRefreshTime(int32_t) const { return false; }
platform::Dictionary<std::string, int32_t> SpawnerConfiguration::SimulateDrop(int32_t, int32_t) { return {}; }
// The grade is used as a layer, so a grade outside the data costs 0.
int32_t SpawnerConfiguration::GetSpawnCost(int32_t grade) const {
    const SpawnData* data = GetData(grade);
    return data ? data->SpawnCost : 0;
}
int32_t SpawnerConfiguration::GetChargesCount(int32_t) const { return 0; }
bool SpawnerConfiguration::IsDowngradable(int32_t) const { return false; }
// p is written even though the answer is false, so the caller never reads an unset value.
bool SpawnerConfiguration::TryGetProbability(int32_t, const std::string&, int32_t, float& p) const {
    p = -1;
    return false;
}
bool SpawnerConfiguration::UpdateSpawnData(int32_t, const SpawnData&, int32_t) { return false; }
// A mutation record with an empty name counts as no mutation.
bool SpawnerConfiguration::HasMutation(const SpawnData& data) { return data.Mutation && !data.Mutation->Name.empty(); }
void SpawnerConfiguration::NormalizeProbability(SpawnData&) {}
void SpawnerConfiguration::NormalizeProbability(std::vector<ElementProbabilityData>&) {}
const ElementProbabilityData* SpawnerConfiguration::Choose(std::vector<ElementProbabilityData>&) { return nullptr; }

bool ToolsLogic::IsAmplified() const { return _self->RunData && _self->RunData->AmplifiedDrops > 0; }
bool ToolsLogic::HasFreeDrops() const { return _self->RunData && _self->RunData->FreeDrops > 0; }
void ToolsLogic::Amplify(int32_t) {}
int32_t ToolsLogic::AmplifyDrop(int32_t layerIndex, AMergeContent*) { return layerIndex; }
void ToolsLogic::AddFreeDrops(int32_t) {}
// With FreeDrops at 2 it returns true and leaves 1; at 0 it returns false and leaves the counter
// alone, so it cannot go negative.
bool ToolsLogic::TryFreeDrop() {
    if (!_self->RunData || _self->RunData->FreeDrops < 1) return false;
    --_self->RunData->FreeDrops;
    return true;
}
void ToolsLogic::Recolor() {}

void SpawnerStatus::ToggleActivity(bool isOn) { _isActive = isOn; }
void SpawnerStatus::ChangeActivityEffect(bool) {}
void SpawnerStatus::UpdateTimer(float) {}
void SpawnerStatus::UpdateDropsCounter(int32_t) {}
void SpawnerStatus::Show(bool) {}
void SpawnerStatus::Colorize(const ToolsLogic*) {}
void SpawnerStatus::ToggleLightning(bool isOn) { _isLightningActive = isOn; }
void SpawnerStatus::Awake() { ALiveContent::Awake(); }
void SpawnerStatus::OnKill() { ALiveContent::OnKill(); }
void SpawnerStatus::OnRemap(platform::ObjectRemap& remap) { ALiveContent::OnRemap(remap); }

ASpawner::ASpawner() = default;
// Only the base part is copied; members that ASpawner itself declares start from their defaults.
ASpawner::ASpawner(const ASpawner& o) : AMergeContent(o) {}
ASpawner::~ASpawner() = default;
// Null when the base has no configuration or one of another type, so callers must test the result
// as ActualGradeData does.
SpawnerConfiguration* ASpawner::Configuration() const {
    return dynamic_cast<SpawnerConfiguration*>(AMergeContent::Configuration());
}
const SpawnData* ASpawner::ActualGradeData() const {
    SpawnerConfiguration* config = Configuration();
    return config ? config->GetData(Layer()) : nullptr;
}
int32_t ASpawner::SpeedUpPrice() const { return 0; }
int32_t ASpawner::GetRefreshPrice() const { return 0; }
bool ASpawner::HasDrops() const { return RunData && RunData->DropsLeft > 0; }
int32_t ASpawner::GetLeftDropCount() const { return RunData ? RunData->DropsLeft : 0; }
// Without run-time data the count is silently dropped; otherwise it is stored as given, with no
// lower or upper limit.
void ASpawner::SetDropsCount(int32_t count) {
    if (RunData) RunData->DropsLeft = count;
}
bool ASpawner::CanSpawn() const { return false; }
bool ASpawner::CanMutateByTap() const { return false; }
bool ASpawner::CanSpeedupPartial() const { return false; }
std::vector<ElementProbabilityData> ASpawner::GetCurrentProbability() const { return {}; }
// layerIndex is an output and gets a defined value even when nothing is spawned.
AMergeContent* ASpawner::TapSpawn(int32_t& layerIndex, const ItemData*) {
    layerIndex = 0;
    return nullptr;
}
AMergeContent* ASpawner::SpawnPrefab(int32_t& layerIndex) {
    layerIndex = 0;
    return nullptr;
}
AMergeContent* ASpawner::DropItem(AMergeContent*, int32_t, game::Slot*) { return nullptr; }
void ASpawner::SetStartDropAndResetCooldown() {}
void ASpawner::SpeedUp(bool) {}
void ASpawner::RestoreForAds() {}
void ASpawner::RefreshDrops() {}
void ASpawner::Freeze() {}
int32_t ASpawner::GetTimeLeftFromData(SlotContent*) { return -1; }
void ASpawner::ToggleActivityAnimation(bool isOn) { _isAnimatingActivity = isOn; }
// Replaces the whole record with a default one, so earlier counts of drops, free drops and
// amplified drops are lost.
void ASpawner::ForceSetRunData() { RunData = SpawnerRuntimeData{}; }
void ASpawner::TrySpendCharge() {}
void ASpawner::UpdateState() {}
void ASpawner::SetAutoDrop() {}
void ASpawner::SetRuntimeData(SlotContent*) {}
void ASpawner::UpdateRuntimeData() {}
void ASpawner::TryStartAutoCooldown() {}
void ASpawner::Downgrading(game::Slot*) {}
void ASpawner::Mutation(game::Slot*) {}
void ASpawner::Awake() {
    // Created before the base Awake, so it already exists for whatever that start-up reaches. It
    // keeps a plain pointer to this spawner.
    _toolsLogic = platform::MakeRef<game::ToolsLogic>(this);
    AMergeContent::Awake();
}
void ASpawner::Initialize() { AMergeContent::Initialize(); }
void ASpawner::OnKill() { AMergeContent::OnKill(); }
void ASpawner::Update() { AMergeContent::Update(); }
void ASpawner::OnApplicationFocus(bool hasFocus) { AMergeContent::OnApplicationFocus(hasFocus); }
void ASpawner::OnRemap(platform::ObjectRemap& remap) { AMergeContent::OnRemap(remap); }
void ASpawner::ApplyContentSettings(game::Slot* slot, SlotContent* info) { AMergeContent::ApplyContentSettings(slot, info); }
void ASpawner::OnChangeLayer(int32_t layer) { AMergeContent::OnChangeLayer(layer); }
void ASpawner::Discolorize(bool isOn) { AMergeContent::Discolorize(isOn); }
platform::Ref<SlotContent> ASpawner::Parse() { return AMergeContent::Parse(); }
void ASpawner::SaveActualDataTo(SlotContent& data) { AMergeContent::SaveActualDataTo(data); }
void ASpawner::OnEndDestroying() { AMergeContent::OnEndDestroying(); }
bool ASpawner::TryDowngradeToAnotherElement() { return AMergeContent::TryDowngradeToAnotherElement(); }

}  // namespace game

#include "world/buildings/ABuilding.h"

#include <utility>

#include "core/Contexts.h"
#include "core/generated/AssetsContext.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/data/Cooldown.h"
#include "core/data/DataTypes.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "platform/log/Log.h"
#include "platform/math/Bounds.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Messages.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/text/Number.h"
#include "services/config/BuildingBoostConfig.h"
#include "services/time/ServerTime.h"
#include "services/config/ConfigurableRoot.h"
#include "ui/hud/HUD.h"
#include "world/buildings/ABuildingEffector.h"
#include "world/buildings/BuildingHelper.h"
#include "world/buildings/Customizable.h"
#include "world/buildings/EmptyBuildingEffector.h"
#include "world/characters/CharacterHelper.h"
#include "world/quests/QuestHelper.h"
#include "world/buildings/BuildingIndicator.h"

namespace game {

namespace {

constexpr const char* BuildingReason = "Building";

const BuildingBoostConfig* BoostConfig() {
    AssetsContext* assets = Contexts::sharedInstance()->assets();
    if (!assets || !assets->hasConfigurableRoot()) return nullptr;
    const ConfigurableRoot* root = assets->configurableRoot()->value.Get();
    return root ? root->BuildingBoostConfig.get() : nullptr;
}

bool HasIndicatorUI() {
    GameUIContext* gameUI = Contexts::sharedInstance()->gameUI();
    return gameUI && gameUI->hasGlobalUI() && gameUI->globalUI()->value;
}

}  // namespace

ABuilding::ABuilding() {
    // Finishing animations call this by name; the method table is code, registered once.
    static const bool registered = [] {
        platform::Messages::Register("AfterFinishAnimationAction", &ABuilding::AfterFinishAnimationAction);
        return true;
    }();
    (void)registered;
}

ABuilding::ABuilding(const ABuilding& o)
    : WorldObject(o), _anchor(o._anchor), _buildingTrasform(o._buildingTrasform), stateEffectors(o.stateEffectors) {}

void ABuilding::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_buildingTrasform);
    for (platform::Handle<ABuildingEffector>& effector : stateEffectors) remap.Remap(effector);
}

platform::Handle<IBuildingEffector> ABuilding::BuildingEffector() const {
    // Handing out an effector may add a stand-in to the scene object; the building's own state
    // does not change.
    return const_cast<ABuilding*>(this)->GetEffectorForState(static_cast<int32_t>(_buildingState));
}

platform::Handle<IBuildingEffector> ABuilding::GetEffectorForState(int32_t state) {
    const std::string id = entity && entity->hasID() ? entity->iD()->value : ID();
    if (stateEffectors.empty()) {
        platform::Debug::LogError("effector for building " + id + " is empty. please add effector!");
        stateEffectors.push_back(CreateEmptyBuilderEffector());
    }
    // No step chosen yet (Destroyed) would index before the list; it shares the first entry.
    if (state < 0)
        platform::Debug::LogWarning("effector for building " + id + " asked for state " + platform::ToString(state) +
                                    "; the first effector stands in");
    const size_t index = state >= 0 && static_cast<size_t>(state) < stateEffectors.size() ? static_cast<size_t>(state) : 0;
    platform::Handle<ABuildingEffector> effector = stateEffectors[index];
    if (!effector) {
        platform::Debug::LogError("effector for building " + id + " is empty. pleas add effector");
        effector = CreateEmptyBuilderEffector();
    }
    effector->Initialize(entity);
    return platform::Handle<IBuildingEffector>(effector.Get());
}

platform::Handle<ABuildingEffector> ABuilding::CreateEmptyBuilderEffector() {
    return platform::Handle<ABuildingEffector>(gameObject()->AddComponent<EmptyBuildingEffector>().Get());
}

void ABuilding::GetData(BuildingStatus& status, game::BuildingState& state, game::BuildingState& buildingState,
                        std::string& timerId) const {
    status = _buildingStatus;
    state = _currentState;
    buildingState = _buildingState;
    timerId = _timerId;
}

void ABuilding::DoAwake() {
    if (entity) entity->AddBuilding(platform::Handle<IBuilding>(static_cast<IBuilding*>(this)));
    if (!_buildingTrasform) _buildingTrasform = platform::Handle<platform::Transform>(transform());
}

void ABuilding::ApplyData(const std::any& data) {
    const BuildingSaveData* record = nullptr;
    if (auto* p = std::any_cast<BuildingSaveData*>(&data))
        record = *p;
    else if (auto* cp = std::any_cast<const BuildingSaveData*>(&data))
        record = *cp;
    else if (auto* value = std::any_cast<BuildingSaveData>(&data))
        record = value;
    if (!record) {
        platform::Debug::LogError("ABuilding: the building \"" + ID() +
                                  "\" was given a record that is not a building's; it stays as it is");
        return;
    }
    ApplyData(*record);
}

void ABuilding::ApplyData(const BuildingSaveData& data) {
    _buildingStatus = data.Status;
    _currentState = data.State;
    _timerId = data.TimerId;
    _buildingState = data.BuildState;
    if (entity) entity->ReplaceBuildingTimer(data.TimerId);
    OnApplyData();
}

void ABuilding::OnApplyData() {
    if (!InWork()) return;
    if (_timerId.empty() && entity) {
        // A record in work without its timer id: the id the step's timer always has.
        _timerId = BuildingHelper::GetTimerId(ID(), _buildingState);
        entity->ReplaceBuildingTimer(_timerId);
    }
    platform::Ref<Cooldown> cooldown;
    BuildingHelper::TryGetBuildingTimer(_timerId, cooldown);
    if (!cooldown) {
        // Without its timer the step would never end; a timer already past its end lets the
        // cooldown side finish it as soon as it looks.
        platform::Debug::LogWarning("ABuilding: the building \"" + ID() + "\" was saved in work but its timer \"" +
                                    _timerId + "\" is gone; the step ends now");
        Contexts::sharedInstance()->playerData()->SetTimer(_timerId, ServerTime::Now().AddSeconds(-1.0));
    }
    // After the timer is settled, so the marker's ring takes the one that runs.
    StartWork();
    platform::Handle<IBuildingEffector> effector = GetEffectorForState(static_cast<int32_t>(_buildingState));
    if (effector) effector->StartAnimationWork();
}

void ABuilding::StartWork() {
    if (entity && entity->hasBuildingTimer()) _timerId = entity->buildingTimer()->timerId;
    _buildingStatus = BuildingStatus::InWork;
    _finishRaised = false;
    // The step's one marker: its ring follows the step's timer until the timer ends. A world
    // without its UI (a restore before the location's UI is up) gets it when the marker is
    // first asked for.
    if (_buildingIndicator)
        _buildingIndicator->StartBuilding();
    else if (HasIndicatorUI())
        GetBuildingIndicator();
}

ABuilding* ABuilding::Of(WorldEntity* entity) {
    return entity && entity->hasBuilding() ? dynamic_cast<ABuilding*>(entity->building()->target.Get()) : nullptr;
}

void ABuilding::FinishWork(int32_t state) {
    (void)state;  // the step played is the building state's, whatever the caller names
    // A step set at once (no work, no timer) is a new step too.
    if (!InWork()) _finishRaised = false;
    // The timer is over: the marker offers its finish button while the ending plays.
    if (_buildingIndicator) _buildingIndicator->FinishBuilding();
    platform::Handle<IBuildingEffector> effector = GetEffectorForState(static_cast<int32_t>(_buildingState));
    if (!effector) return;
    const platform::Handle<ABuilding> self(this);
    effector->FinishWorkAnimation([self] {
        ABuilding* building = self.Get();
        if (!building || !building->entity || !building->entity->hasBuilding()) return;
        IBuilding* target = building->entity->building()->target.Get();
        platform::Handle<IBuildingEffector> completing = target ? target->BuildingEffector() : platform::Handle<IBuildingEffector>();
        if (!completing) return;
        completing->CompleteWorkAnimation([self] {
            ABuilding* b = self.Get();
            if (!b || !b->entity) return;
            if (auto* customizable = dynamic_cast<Customizable*>(b)) {
                if (!Contexts::sharedInstance()->metaData()->IsAutoTest()) {
                    b->entity->ReplaceDecorationSignal(DecorationSignal::Start, DecorationSource::None);
                    b->entity->ReplaceDecorationCompleteCallback([self] {
                        if (ABuilding* later = self.Get()) later->FinishBuilding();
                    });
                    return;
                }
                customizable->SetView(0);
            }
            b->FinishBuilding();
        });
    });
}

void ABuilding::FinishBuilding() {
    Contexts::sharedInstance()->metaData()->RemoveImportantAction(BuildingReason);
    if (platform::Handle<HUD> hud = HUD::Instance()) hud->Show(BuildingReason, true, true, true, true);
    if (!entity) return;
    RaiseFinish();
    if (entity->hasDecorationCompleteCallback()) entity->RemoveDecorationCompleteCallback();
}

void ABuilding::RaiseFinish() {
    // A second Finish would close the step again and succeed its quests twice.
    if (_finishRaised || !entity) return;
    _finishRaised = true;
    entity->ReplaceBuildingSignal(BuildingSignal::Finish);
}

void ABuilding::CompleteWork() {
    if (_currentState == game::BuildingState::Destroyed) _currentState = _buildingState;
    _buildingStatus = BuildingStatus::NotStarted;
    // The step is over; its marker goes with it (the completion animation usually took it).
    DeleteIndicator();
    SaveState();
}

void ABuilding::SaveState() {
    Contexts::sharedInstance()->playerData()->Save(DataTypes::Characters | DataTypes::World | DataTypes::Resources);
}

bool ABuilding::TryGetBoostBuildingResources(std::vector<Resource>& resources) {
    resources = std::vector<Resource>();
    platform::Ref<Cooldown> cooldown;
    if (!BuildingHelper::TryGetBuildingTimer(_timerId, cooldown)) return false;
    // A frozen timer keeps the time it had left; its end no longer says it.
    const platform::TimeSpan left = cooldown->IsFreeze() ? cooldown->FreezeTime() : cooldown->LostTime();
    const BuildingBoostConfig* config = BoostConfig();
    const int32_t cost = config ? config->GetStarsCostForTime(left) : 0;
    resources.emplace_back(ResourceType::Coin, static_cast<double>(cost));
    if (cost == 0) return true;
    return ContextsResources::HasResources(*Contexts::sharedInstance(), resources);
}

platform::Handle<BuildingIndicator> ABuilding::GetBuildingIndicator() {
    if (!_buildingIndicator) {
        _buildingIndicator = CreateBuildingIndicator();
        if (_buildingIndicator && InWork()) _buildingIndicator->StartBuilding();
    }
    return _buildingIndicator;
}

bool ABuilding::OwnsIndicator(const platform::GameObject* view) const {
    return view && _buildingIndicator && _buildingIndicator->gameObject() == view;
}

platform::Handle<BuildingIndicator> ABuilding::CreateBuildingIndicator() {
    platform::Vector3 position;
    bool placed = false;
    switch (_anchor) {
        case BuildingIndicatorAnchor::Task:
            placed = QuestHelper::TryGetTaskBuildingPosition(ID(), position);
            break;
        case BuildingIndicatorAnchor::Transform:
            position = transform()->position();
            placed = true;
            break;
        case BuildingIndicatorAnchor::Bounds:
            break;
    }
    if (!placed) position = GetBounds().center();
    platform::Handle<platform::GameObject> view =
        Contexts::sharedInstance()->gameUI()->CreateIndicator(IndicatorType::Building, position);
    if (!view) return {};
    platform::Handle<BuildingIndicator> indicator = view->GetComponent<BuildingIndicator>();
    // A plain marker has no finish button and no task to open; a second marker view on the same
    // object would register twice, so the wrong template is dropped rather than patched.
    if (!indicator) {
        platform::Debug::LogError("CreateBuildingIndicator: the Building marker template carries no BuildingIndicator.");
        platform::Object::Destroy(platform::Handle<platform::Object>(view.Get()));
        return {};
    }
    indicator->SetBuildingEntity(entity);
    return indicator;
}

void ABuilding::DeleteIndicator() {
    if (!_buildingIndicator) return;
    platform::Object::Destroy(platform::Handle<platform::Object>(_buildingIndicator->gameObject()));
    _buildingIndicator = nullptr;
}

void ABuilding::AfterFinishAnimationAction() { CharacterHelper::CharactersFromBuilding(entity); }

}  // namespace game

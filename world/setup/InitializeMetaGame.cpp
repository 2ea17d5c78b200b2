/*
 * Takes a location from a loaded scene to a playable one. Setup starts Initialize on the shared
 * routine host; the routine publishes the scene's links, points and save system in the contexts,
 * restores the saved world, creates the characters and polls until their views are in, then calls
 * Complete to switch on the location, its logic and the HUD. OnEnable and OnDisable tie the camera
 * and the character root to the object's active state, so they take part whenever the routine
 * switches the object.
 */
#include "world/setup/InitializeMetaGame.h"

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/CharacterMatcher.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/meta/MetaDataTypes.h"
#include "core/world/IPoints.h"
#include "platform/ecs/Systems.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "services/analytics/TechnicalAnalyticData.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hud/HUD.h"
#include "ui/loading/Loading.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/InitializeCharactersSystem.h"
#include "world/quests/DialogueSystemWrapper.h"

namespace game::Meta::World {

namespace {

using Step = TechnicalAnalyticData::Step;

// The object every character view lives under; made only when it is to be shown.
platform::Handle<platform::GameObject> CharacterRoot(bool create) {
    if (create) return CharacterHelper::CharacterRoot();
    return platform::GameObject::FindHard("CharacterRoot");
}

// The cast gives null when the stored object is of another type, so the caller has a single null
// test for all the ways of having no interface.
GlobalUI* FindGlobalUI(Contexts& contexts) {
    GameUIContext* ui = contexts.gameUI();
    if (!ui || !ui->hasGlobalUI()) return nullptr;
    return dynamic_cast<GlobalUI*>(ui->globalUI()->value.Get());
}

}  // namespace

InitializeMetaGame::InitializeMetaGame() = default;

// Written by hand because _systems is a unique_ptr and cannot be copied. It and the two progress
// fields keep their defaults: a copy of a location with one completed set-up starts at 0 and not
// waiting. A new scene field has to be added to this list.
InitializeMetaGame::InitializeMetaGame(const InitializeMetaGame& other)
    : platform::Behaviour(other),
      ISetup(other),
      links(other.links),
      points(other.points),
      reactions(other.reactions),
      metaSaveDataSystem(other.metaSaveDataSystem),
      logic(other.logic),
      _mainCamera(other._mainCamera) {}

InitializeMetaGame::~InitializeMetaGame() = default;

void InitializeMetaGame::Setup() {
    CoroutineHelper* host = CoroutineHelper::Instance();
    if (!host) {
        platform::Debug::LogError("InitializeMetaGame: no routine host, the location is not set up");
        return;
    }
    host->StartCoroutine(Initialize(platform::Handle<InitializeMetaGame>(this)));
}

void InitializeMetaGame::OnEnable() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (contexts) contexts->input()->ReplaceCamera(_mainCamera);
    if (platform::Handle<platform::GameObject> root = CharacterRoot(true)) root->SetActive(true);
}

void InitializeMetaGame::OnDisable() {
    if (platform::Handle<platform::GameObject> root = CharacterRoot(false)) root->SetActive(false);
}

void InitializeMetaGame::Start() {
    if (Loading* loading = Loading::Current()) loading->Hide();
}

// A character without a load component does not count as loading, and with no named characters at
// all the answer is false.
bool InitializeMetaGame::AnyCharacterLoading() {
    CharacterContext& characters = *Contexts::sharedInstance()->character();
    // Enumerated afresh on every check: characters may be added while the set-up waits.
    for (CharacterEntity* character : characters.GetGroup(CharacterMatcher::Name())->GetEntities())
        if (character->hasLoad() && !character->load()->isLoaded) return true;
    return false;
}

platform::Routine InitializeMetaGame::Initialize(platform::Handle<InitializeMetaGame> self) {
    const platform::Ref<Contexts> contexts = Contexts::sharedInstance();
    // Good only up to the first co_yield: after a wait the object may be gone, so the code below
    // goes through self again.
    InitializeMetaGame& setup = *self;
    contexts->world()->ReplacePoints(platform::Handle<IPoints>(setup.points.Get()));
    contexts->metaData()->ReplaceMetaLinks(platform::Handle<IMetaLinks>(setup.links.Get()));
    contexts->metaData()->ReplaceMetaSaveData(setup.metaSaveDataSystem);
    // From here on every quest-log change reaches the location's quest systems.
    DialogueSystemWrapper::Attach();

    // On for the restore, so the camera is set; off again, so the location stays hidden.
    platform::GameObject& land = *setup.gameObject();
    land.SetActive(true);
    if (setup.metaSaveDataSystem) setup.metaSaveDataSystem->ApplyWorld();
    land.SetActive(false);
    TechnicalAnalyticData::Send(Step::SetupWorld);

    setup._systems = std::make_unique<platform::ecs::Feature>("Initialize Meta Game");
    setup._systems->Add(platform::MakeRef<InitializeCharactersSystem>(contexts, setup.reactions));
    setup._systems->Initialize();

    setup._waiting = true;
    // Tested before the first wait, so with nothing to load the hand-over follows at once. For
    // views that finish after 0.25 s the checks fall at about 0, 0.1, 0.2 and 0.3 s, and the last
    // one ends the loop.
    while (AnyCharacterLoading()) {
        co_yield platform::WaitForSeconds{LoadCheckSeconds};
        if (!self) co_return;  // the location went away while its characters loaded
    }
    self->_waiting = false;
    self->Complete();
}

void InitializeMetaGame::Complete() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    TechnicalAnalyticData::Send(Step::SetupCharacters);
    gameObject()->SetActive(true);
    if (logic) logic->SetActive(true);
    if (SharedEntity* loadingEntity = contexts->shared()->loadingEntity()) loadingEntity->set_isActive(false);
    if (GlobalUI* global = FindGlobalUI(*contexts)) global->SetActiveHud(true);
    if (platform::Handle<HUD> hud = HUD::From(contexts.get())) hud->Show(HudLock, true, true, true, true);
    ++_completedSetups;
    TechnicalAnalyticData::Send(Step::MainSceneReady);
}

// The four handles go through the remap; the two Ref fields do not, so a copy shares its reactions
// and save system with its source.
void InitializeMetaGame::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(links);
    remap.Remap(points);
    remap.Remap(logic);
    remap.Remap(_mainCamera);
}

}  // namespace game::Meta::World

#include "app/LocationCharacters.h"

#include "app/LocationConversation.h"

#include <cstdio>
#include <optional>
#include <string>

#include "app/LocationDecorations.h"
#include "app/LocationHouse.h"
#include "app/LocationIndicators.h"
#include "app/LocationInput.h"
#include "app/LocationQuests.h"
#include "app/LocationReactions.h"
#include "app/LocationScenes.h"
#include "app/LocationTasks.h"
#include "app/LocationZones.h"
#include "app/SoundLog.h"
#include "content/world/SampleHouse.h"
#include "content/world/SampleLocation.h"
#include "content/world/SampleNavMesh.h"
#include "core/Contexts.h"
#include "core/characters/CharacterTypes.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "core/world/Land.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/CharacterView.h"
#include "world/characters/MovementBuilder.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/DynamicSortingComparator.h"
#include "world/objects/WorldHelper.h"
#include "world/reactions/CharacterFlyEffect.h"
#include "world/reactions/IReaction.h"
#include "world/setup/InitializeMetaGame.h"

namespace vexa {

namespace {

namespace Nav = game::CharacterNavigationExtensions;

// Bounds on the waits, in frames: every wait ends.
constexpr int WalkFrames = 1800;
constexpr int FlightFrames = 600;
constexpr int SceneFrames = 1200;
// How near her walk in from an exit ends to its end point: the walker's stopping distance.
constexpr float ArrivalDistance = 0.25f;
constexpr const char* MinionName = "Pip";
// The minion's flight: from the hall's corner to the greenhouse, landing turned toward it.
constexpr platform::Vector3 FlightTarget{13.0f, 2.5f, 0.0f};
constexpr int32_t FlightAngle = 90;

// A reaction that does nothing until it is stopped: while it runs, the character starts none of
// its own.
class HeldReaction final : public game::IReaction {
public:
    void Start(const std::string&) override { started = true; }
    void Stop() override { finished_.Invoke(); }
    void Pause() override {}
    void Resume() override {}
    bool CheckConditions() override { return true; }
    float GetChance() const override { return 0.0f; }
    void SetChance(float) override {}
    float GetDefaultChance() const override { return 0.0f; }
    bool CheckOtherTargets(const std::string&) override { return false; }
    platform::Event<>& OnFinished() override { return finished_; }

    bool started = false;

private:
    platform::Event<> finished_;
};

game::Meta::Characters::CharacterView* ViewOf(game::CharacterEntity* character) {
    if (!character || !character->hasView()) return nullptr;
    return dynamic_cast<game::Meta::Characters::CharacterView*>(character->view()->view.Get());
}

std::string At(game::Meta::Characters::CharacterView& view) {
    const platform::Vector3 p = view.transform()->position();
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.y);
    return text;
}

std::string Chapter(game::CharacterEntity& character) {
    return character.hasChapter() && !character.chapter()->value.empty() ? character.chapter()->value : "none";
}

// Walks the heroine to the garden, printing each change of her draw order on the way.
bool WalkToGarden(platform::Runtime& runtime, game::CharacterEntity& heroine, game::Meta::Characters::CharacterView& view,
                  const platform::Vector3& to = game::samples::MansionGardenCentre) {
    platform::Handle<game::DynamicSortingComparator> sorting =
        view.gameObject()->GetComponent<game::DynamicSortingComparator>();
    std::optional<game::MoveCompleteStatus> status;
    Nav::CreateMovement(&heroine, to)
        ->OnMoveComplete([&status](game::MoveCompleteStatus s) { status = s; })
        .Move();
    int32_t order = sorting ? sorting->SortingOrder() : 0;
    for (int frame = 0; frame < WalkFrames && !status; ++frame) {
        runtime.StepFrames(1);
        if (!sorting || sorting->SortingOrder() == order) continue;
        order = sorting->SortingOrder();
        std::string touching;
        for (const platform::Handle<game::SortingComparator>& other : sorting->Collisions())
            if (other) touching += (touching.empty() ? "" : ", ") + other->gameObject()->name();
        std::printf("vexa: at %s the heroine's draw order is %d: %s\n", At(view).c_str(), order,
                    touching.empty() ? "she touches nothing"
                                     : ((order > 0 ? "in front of " : order < 0 ? "behind " : "level with ") + touching).c_str());
    }
    if (!status) {
        platform::Debug::LogError("The heroine's walk to the garden did not end");
        return false;
    }
    std::printf("vexa: the heroine's walk to the garden ended: %s, at %s\n",
                platform::EnumInfo<game::MoveCompleteStatus>::ToString(*status).c_str(), At(view).c_str());
    return *status == game::MoveCompleteStatus::Success;
}

bool FlyMinion(game::Contexts& contexts, platform::Runtime& runtime) {
    game::CharacterEntity* minion = contexts.character()->ById(MinionName);
    game::Meta::Characters::CharacterView* view = ViewOf(minion);
    if (!view) {
        platform::Debug::LogError(std::string("The minion ") + MinionName + " has no view in the location");
        return false;
    }
    // The minion lives its own idle life: a stroll it starts on the way would take over the walk,
    // whose end then never comes. As a dialogue holds its listener, the flight holds the minion
    // in a reaction of its own, which stops what it was doing, and lets it go once it has landed.
    const auto held = platform::MakeRef<HeldReaction>();
    minion->ReplaceReaction(held);
    minion->ReplaceReactionState(game::ReactionState::Play);
    runtime.RunUntil([&] { return held->started; }, FlightFrames);
    const SoundLog sounds;
    const std::string from = At(*view);
    bool landed = false;
    const double start = static_cast<double>(runtime.UnscaledTimeUs()) / 1e6;
    Nav::TeleportTo(minion, FlightTarget, FlightAngle, [&landed] { landed = true; });
    platform::Handle<game::Meta::Characters::CharacterFlyEffect> fly =
        view->gameObject()->GetComponent<game::Meta::Characters::CharacterFlyEffect>();
    std::printf("vexa: the minion %s at %s is sent to the greenhouse: it %s\n", MinionName, from.c_str(),
                fly && fly->IsFlying() ? "flies" : "walks");
    runtime.RunUntil([&] { return landed; }, FlightFrames);
    minion->ReplaceReactionState(game::ReactionState::Terminated);
    if (!landed) {
        platform::Debug::LogError(std::string("The minion ") + MinionName + "'s flight did not end");
        return false;
    }
    std::printf("vexa: the minion %s landed at %s after %.1f s; the sounds: %s\n", MinionName, At(*view).c_str(),
                static_cast<double>(runtime.UnscaledTimeUs()) / 1e6 - start, sounds.Played().c_str());
    return true;
}

// How far the location the heroine is in has come, for the error of an arrival that does not end.
std::string SetupState(game::Contexts& contexts) {
    game::InputContext& input = *contexts.input();
    if (!input.hasLand() || !input.land()->value) return ", no land";
    auto* setup = dynamic_cast<game::Meta::World::InitializeMetaGame*>(input.land()->value->GetMetaGame());
    if (!setup) return ", no set-up";
    return ", its set-up " + std::string(setup->completedSetups() > 0 ? "done" : setup->isWaiting() ? "waiting" : "not run");
}

// Leaves through `exit` and waits until the other location has placed the heroine at `arrival`,
// its exit back, and she has walked in from there.
bool LeaveThrough(game::Contexts& contexts, platform::Runtime& runtime, const game::Meta::World::NextScene& exit,
                  const game::Meta::World::NextScene& arrival) {
    game::CharacterEntity* heroine = contexts.character()->GetPlayer();
    if (!heroine) return false;
    // The camera's focus on arrival holds the location for its zoom; a player taps the exit after it.
    runtime.RunUntil([&] { return !contexts.metaData()->IsImportantAction(); }, SceneFrames);
    std::printf("vexa: the heroine leaves %s through its exit to %s\n",
                platform::SceneManager::GetActiveScene().name().c_str(), exit.Scene.c_str());
    game::WorldHelper::ToNextScene(exit);
    const bool arrived = runtime.RunUntil(
        [&] {
            game::CharacterEntity* player = contexts.character()->GetPlayer();
            game::Meta::Characters::CharacterView* view = ViewOf(player);
            return platform::SceneManager::GetActiveScene().name() == exit.Scene && player && !player->hasFromScene() &&
                   view && view->navigation && !view->navigation->IsMoving() &&
                   platform::Vector3::Distance(view->transform()->position(), arrival.SecondScenePosition) <
                       ArrivalDistance;
        },
        SceneFrames);
    game::CharacterEntity* player = contexts.character()->GetPlayer();
    game::Meta::Characters::CharacterView* view = ViewOf(player);
    if (!arrived || !view) {
        std::string state = "active scene " + platform::SceneManager::GetActiveScene().name();
        if (!player) state += ", no heroine";
        if (player && player->hasFromScene()) state += ", still coming from " + player->fromScene()->value;
        if (player && !view) state += ", without a view";
        if (view) state += std::string(view->navigation && view->navigation->IsMoving() ? ", walking" : "") + ", at " + At(*view) +
                           (view->gameObject()->activeInHierarchy() ? "" : ", hidden");
        platform::Debug::LogError("The heroine did not arrive in " + exit.Scene + " (" + state + SetupState(contexts) + ")");
        return false;
    }
    std::printf("vexa: the heroine arrived in %s at its exit to %s, (%.1f, %.1f), and walked in to %s; her scene is %s\n",
                exit.Scene.c_str(), arrival.Scene.c_str(), arrival.FirstScenePosition.x, arrival.FirstScenePosition.y,
                At(*view).c_str(), player->hasScene() ? player->scene()->value.c_str() : "none");
    PrintFocus(("on entering " + exit.Scene + ",").c_str());
    return true;
}

}  // namespace

bool ReturnToMansion(game::Contexts& contexts, platform::Runtime& runtime) {
    if (platform::SceneManager::GetActiveScene().name() != game::samples::SampleCellarScene) return true;
    // A run cut short down in the cellar saved her there, and the game opens where she was.
    std::printf("vexa: the game opens in the cellar, where the last run left the heroine: she goes up to the mansion\n");
    return LeaveThrough(contexts, runtime, game::samples::CellarToMansion(), game::samples::MansionToCellar());
}

bool PlayLocationCharacters(game::Contexts& contexts, platform::Runtime& runtime) {
    game::CharacterEntity* heroine = contexts.character()->GetPlayer();
    game::Meta::Characters::CharacterView* view = ViewOf(heroine);
    if (!view) {
        platform::Debug::LogError("The location has no heroine with a view");
        return false;
    }
    std::printf("vexa: the heroine stands at %s, chapter %s\n", At(*view).c_str(), Chapter(*heroine).c_str());
    bool musicChanged = false;
    {
        const SoundLog music;
        // A save kept from a run cut short may have her past the corridor before its zone handed
        // out the House's quest: she goes back to the hall first, and the walk passes the zone.
        if (platform::dialogue::DialogueManager::Instance().questLog().GetQuestState(game::samples::HouseQuest) ==
                platform::dialogue::QuestState::Unassigned &&
            heroine->hasChapter() && heroine->chapter()->value != game::samples::MansionHallChapter) {
            std::printf("vexa: the heroine stands past the corridor before its quest was handed out: she walks back to the hall\n");
            if (!WalkToGarden(runtime, *heroine, *view, game::samples::MansionHallCentre)) return false;
        }
        if (!WalkToGarden(runtime, *heroine, *view)) return false;
        // As after her click walks: where she stands decides her chapter (the corridor's zone may
        // have set it on her way), and the music follows it.
        game::CharacterHelper::UpdatePlayerLocation();
        musicChanged = music.musicCalls() > 0;
    }
    std::printf("vexa: in the garden the heroine's chapter is %s; the music %s\n", Chapter(*heroine).c_str(),
                musicChanged ? "changes with it" : "stays");
    if (!FlyMinion(contexts, runtime)) return false;
    if (!PlayLocationHouse(contexts, runtime)) return false;
    if (!PlayLocationDecorations(contexts, runtime)) return false;
    if (!PlayLocationCutScene(contexts, runtime)) return false;
    if (!PlayLocationReactions(contexts, runtime)) return false;
    // Down the garden stairs to the cellar and back up.
    if (!PlayLocationZones(contexts, runtime)) return false;
    if (!PlayLocationIndicators(contexts, runtime)) return false;
    if (!PlayLocationInput(contexts, runtime)) return false;
    if (!PlayLocationConversation(contexts, runtime)) return false;
    if (!PlayNotebook(contexts, runtime)) return false;
    return LeaveThrough(contexts, runtime, game::samples::MansionToCellar(), game::samples::CellarToMansion()) &&
           LeaveThrough(contexts, runtime, game::samples::CellarToMansion(), game::samples::MansionToCellar());
}

}  // namespace vexa

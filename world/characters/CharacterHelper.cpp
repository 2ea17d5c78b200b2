/*
 * Loads character views, restores characters from their dialogue actor fields, and handles
 * minions, their buildings and the player's chapter. A load runs from Load through
 * OnViewInstantiated to Finish, which marks the request as answered, wakes the waiters and raises
 * CharactersLoaded when no request is left open. A load that fails for want of an active actor, an
 * asset or a view goes through Finish too. The loading state is shared by all these functions and
 * keyed by entity creation index, and an open LoadBatch holds the loaded event back.
 */
#include "world/characters/CharacterHelper.h"

#include <exception>
#include <utility>
#include <vector>

#include <algorithm>
#include <cmath>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterMatcher.h"
#include "core/helpers/NavigationHelper.h"
#include "core/helpers/VectorExtension.h"
#include "core/world/IPoints.h"
#include "platform/base/Dictionary.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Exception.h"
#include "platform/base/HashSet.h"
#include "platform/base/StaticState.h"
#include "platform/content/Content.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/random/EngineRandom.h"
#include "platform/render/Light2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/Task.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "ui/config/MetaLinks.h"
#include "ui/config/ObjectView.h"
#include "world/buildings/IBuilding.h"
#include "world/buildings/IBuildingEffector.h"
#include "world/characters/CharacterNavigationExtensions.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"
#include "world/objects/LocationChapterBorder.h"
#include "world/quests/QuestHelper.h"
#include "world/reactions/ReactionsManager.h"

namespace game::CharacterHelper {

using Meta::Characters::CharacterView;
using ViewCallback = platform::Delegate<void(platform::Handle<CharacterView>)>;

namespace {

// Keys are creation indexes and not pointers, because an entity object can be reused for another
// character, which must not inherit the old one's running load or waiters.
struct LoadingState {
    platform::Handle<platform::GameObject> root;
    platform::HashSet<int> running;                        // entities whose view is on its way
    platform::Dictionary<int, std::vector<ViewCallback>> waiters;  // by entity creation index
    platform::Event<> loaded;
    int batches = 0;      // open LoadBatch scopes
    bool heldBack = false;  // an answer came while a batch was open
};

LoadingState& State() { return platform::StaticState<LoadingState>::Get(); }

platform::dialogue::Lua& DialogueLua() { return platform::dialogue::DialogueManager::Instance().lua(); }

std::string ActorText(const std::string& actor, std::string_view field) {
    return DialogueLua().GetActorField(actor, field).asString();
}

bool ActorFlag(const std::string& actor, std::string_view field) {
    return DialogueLua().GetActorField(actor, field).asBool();
}

// Empty both when there is no view component and when the view is not a CharacterView, so callers
// need only one check.
platform::Handle<CharacterView> ViewOf(const CharacterEntity& entity) {
    if (!entity.hasView()) return {};
    ObjectView* view = entity.view()->view.Get();
    return platform::Handle<CharacterView>(dynamic_cast<CharacterView*>(view));
}

CharacterEntity* FindByName(const std::string& name) {
    CharacterContext& characters = *Contexts::sharedInstance()->character();
    for (CharacterEntity* character : characters.GetGroup(CharacterMatcher::Name())->GetEntities())
        if (character->name()->value == name) return character;
    return nullptr;
}

std::string NameOf(const CharacterEntity& entity) { return entity.hasName() ? entity.name()->value : std::string(); }

// A waiter that throws a platform exception is logged and the next ones still get their answer.
// Other exception types pass through.
void Notify(const ViewCallback& callback, const platform::Handle<CharacterView>& view) {
    try {
        callback(view);
    } catch (const platform::Exception& e) {
        platform::Debug::LogException(e);
    }
}

// The load is answered, with or without a view: the request's callback runs once, then everyone
// waiting for this character's view.
void Finish(CharacterEntity* entity) {
    LoadingState& state = State();
    const int id = entity->creationIndex();
    // Cleared before the callbacks run, so a callback that calls Load for this character is not
    // turned away as still running.
    state.running.Remove(id);
    if (entity->hasLoad()) {
        Meta::Characters::LoadComponent* load = entity->load();
        // Means answered, not successful: a failed load sets it too. WaitForView tells the two
        // apart by whether a view exists.
        load->isLoaded = true;
        // Moved out and cleared before the call, so it runs only once even if the callback leads
        // back here or replaces the load component.
        platform::Delegate<void()> callback = std::move(load->callback);
        load->callback = nullptr;
        if (callback) {
            try {
                callback();
            } catch (const platform::Exception& e) {
                platform::Debug::LogException(e);
            }
        }
    }
    std::vector<ViewCallback> waiting;
    if (state.waiters.TryGetValue(id, waiting)) {
        // The list is taken out of the shared state before anyone is called, so a callback may
        // register a new wait without changing the list being walked.
        state.waiters.Remove(id);
        const platform::Handle<CharacterView> view = ViewOf(*entity);
        if (!view)
            platform::Debug::LogError("The view of the character \"" + NameOf(*entity) +
                                      "\" did not load; waiting for it ends without a view.");
        for (const ViewCallback& callback : waiting) Notify(callback, view);
    }
    // With a batch open the event is only noted. If two characters are requested in one batch and
    // the first is answered at once, the event would otherwise fire before the second request is
    // even made.
    if (state.batches > 0)
        state.heldBack = true;
    else if (AllCharactersLoaded())
        state.loaded.Invoke();
}

void FailLoad(CharacterEntity* entity, const std::string& why) {
    platform::Debug::LogError("The character \"" + NameOf(*entity) + "\" has no view: " + why);
    Finish(entity);
}

void OnViewInstantiated(CharacterEntity* entity, int id, std::string asset,
                        platform::Ref<ReactionsManager> reactionsManager,
                        platform::ContentHandle<platform::GameObject>& handle) {
    platform::Handle<platform::GameObject> object = handle.Result();
    // The entity went away (or was reused) while its view was on its way.
    if (!entity->isEnabled() || entity->creationIndex() != id) {
        // Finish is not called here: the entity object may already stand for another character,
        // whose own load must not be marked as answered.
        State().running.Remove(id);
        if (object) platform::Object::Destroy(object);
        return;
    }
    if (handle.Status() != platform::AsyncOperationStatus::Failed && object) {
        // Loaded.
    } else {
        std::string reason = "its template \"" + asset + "\" could not be loaded";
        if (std::exception_ptr error = handle.OperationException()) {
            // Rethrown only to read the message for the log. An exception of another type leaves
            // the reason without that detail and goes no further.
            try {
                std::rethrow_exception(error);
            } catch (const platform::Exception& e) {
                reason += " (" + std::string(e.Message()) + ")";
            } catch (...) {
            }
        }
        FailLoad(entity, reason + ".");
        return;
    }
    platform::Handle<CharacterView> view = object->GetComponentInChildren<CharacterView>(true);
    if (!view) {
        platform::Object::Destroy(object);
        FailLoad(entity, "its template \"" + asset + "\" holds no character view.");
        return;
    }
    const std::string name = NameOf(*entity);
    view->gameObject()->set_name(name);
    view->Inject(entity);
    // The view must be on the entity before RefreshCharacter, which positions and shows or hides
    // it, and before Finish, which hands it to the waiters.
    entity->ReplaceView(platform::Handle<ObjectView>(view.Get()));
    entity->set_isMignon(ActorFlag(name, "IsMignon"));
    RefreshCharacter(entity);
    platform::Ref<ReactionsManager::Reactions> reactions;
    if (reactionsManager && reactionsManager->TryToGetReactions(name, reactions)) entity->ReplaceAllReactions(reactions);
    Finish(entity);
}

}  // namespace

platform::Handle<platform::GameObject> CharacterRoot() {
    LoadingState& state = State();
    // Made on first use, and made again if the object has been destroyed. DontDestroyOnLoad keeps
    // the views below it alive across scene changes.
    if (!state.root) {
        state.root = platform::GameObject::Create("CharacterRoot");
        platform::Object::DontDestroyOnLoad(state.root);
    }
    return state.root;
}

// A character without a name has no actor to ask and counts as inactive, so Load ends in a failure
// for it.
bool IsActive(const CharacterEntity& entity) {
    if (!entity.hasName()) return false;
    return ActorFlag(entity.name()->value, "IsActive");
}

void Load(CharacterEntity* entity, const platform::Ref<ReactionsManager>& reactionsManager) {
    if (!entity || !entity->isEnabled()) return;
    LoadingState& state = State();
    const int id = entity->creationIndex();
    // A repeated request while the view is on its way is dropped; the running one will answer it.
    if (state.running.Contains(id)) return;
    if (ViewOf(*entity)) {
        // Asked again for a view it has: answer the request instead of making a second view.
        if (entity->hasLoad() && !entity->load()->isLoaded) Finish(entity);
        return;
    }
    if (!IsActive(*entity)) {
        FailLoad(entity, "its actor is not active.");
        return;
    }
    const std::string name = NameOf(*entity);
    const std::string asset = ActorText(name, "Asset");
    if (asset.empty()) {
        FailLoad(entity, "its actor names no \"Asset\".");
        return;
    }
    // Entered before the instantiation starts. If the answer came at once and the entry were added
    // after it, nothing would remove it and later loads of this character would be ignored.
    state.running.Add(id);
    platform::Ref<platform::ContentHandle<platform::GameObject>> handle =
        platform::Content::InstantiateAsync(asset, CharacterRoot()->transform());
    // The handler gets the handle by reference, so the handle does not hold itself.
    handle->OnCompleted([entity, id, asset, reactionsManager](platform::AsyncOperation& operation) {
        OnViewInstantiated(entity, id, asset, reactionsManager,
                           static_cast<platform::ContentHandle<platform::GameObject>&>(operation));
    });
}

// Rebuilds the character's components from its actor fields, so changes held only in the
// components are overwritten.
void RefreshCharacter(CharacterEntity* character) {
    if (!character || !character->hasName()) return;
    // A copy, because ReplaceName rewrites the component this string comes from.
    const std::string name = character->name()->value;
    character->ReplaceName(name);

    platform::Vector3 position{};
    // The result is not checked: text that does not parse leaves the zero vector, and the view
    // goes to the root's origin.
    TryParseVector(ActorText(name, "Position"), position);
    if (platform::Handle<CharacterView> view = ViewOf(*character)) view->transform()->set_localPosition(position);

    Meta::Characters::State state = Meta::Characters::State::Idle;
    // Set to Idle again on failure, so the outcome does not depend on what TryParse leaves in the
    // variable.
    if (!platform::EnumInfo<Meta::Characters::State>::TryParse(ActorText(name, "State"), state, true))
        state = Meta::Characters::State::Idle;
    // Current and last state are the same, so nothing from before the refresh remains as the last
    // state.
    character->ReplaceState(state, state);

    // An empty field still gives a component, holding "". Such a minion matches no building whose
    // id is non-empty.
    character->ReplaceBuildingId(ActorText(name, "BuildingId"));
    character->ReplaceScene(ActorText(name, "Scene"));
    character->ReplaceChapter(DialogueLua().GetVariable("Chapter").asString());
    // Comes last because it reads the Scene component replaced above.
    UpdateLocationStatus(name, character);
}

void UpdateLocationStatus(const std::string& name, CharacterEntity* entity) {
    // The player's view is never hidden or shown by location; only other characters follow their
    // scene.
    if (!entity || ActorFlag(name, "IsPlayer")) return;
    platform::Handle<CharacterView> view = ViewOf(*entity);
    if (!view || !entity->hasScene()) return;
    // Only the OtherScene source is set or lifted here.
    if (platform::SceneManager::GetActiveScene().name() != entity->scene()->value)
        view->Disable(ObjectEnableSource::OtherScene);
    else
        view->SetEnable(true, ObjectEnableSource::OtherScene);
}

// Characters that never asked for a view do not count, so with no requests at all this is true.
bool AllCharactersLoaded() {
    CharacterContext& characters = *Contexts::sharedInstance()->character();
    for (CharacterEntity* character : characters.GetGroup(CharacterMatcher::Name())->GetEntities())
        if (character->hasLoad() && !character->load()->isLoaded) return false;
    return true;
}

platform::Event<>& CharactersLoaded() { return State().loaded; }

LoadBatch::LoadBatch() { ++State().batches; }

// Scopes may nest: with two open, the inner one takes the count from 2 to 1 and returns, and the
// outer one takes it to 0 and raises the event. Nothing is raised if no answer came during the
// batch.
LoadBatch::~LoadBatch() {
    LoadingState& state = State();
    if (--state.batches > 0 || !state.heldBack) return;
    // Reset before the event, so a handler that opens a batch of its own starts with a clear flag.
    state.heldBack = false;
    if (!AllCharactersLoaded()) return;
    // An exception leaving a destructor would end the program, so platform exceptions are logged
    // here.
    try {
        state.loaded.Invoke();
    } catch (const platform::Exception& e) {
        platform::Debug::LogException(e);
    }
}

// The callback runs before this returns when the outcome is already known, with an empty handle if
// there is no view to expect. Otherwise it is queued, so a caller must be ready for both.
void WaitForView(const std::string& name, ViewCallback callback) {
    if (!callback) return;
    CharacterEntity* entity = FindByName(name);
    if (!entity) {
        platform::Debug::LogError("There is no character \"" + name + "\" whose view could be waited for.");
        Notify(callback, {});
        return;
    }
    if (platform::Handle<CharacterView> view = ViewOf(*entity)) {
        Notify(callback, view);
        return;
    }
    if (!entity->hasLoad()) {
        platform::Debug::LogError("The character \"" + name + "\" has no view and none was asked for.");
        Notify(callback, {});
        return;
    }
    if (entity->load()->isLoaded) {
        platform::Debug::LogError("The view of the character \"" + name + "\" did not load.");
        Notify(callback, {});
        return;
    }
    // Reached only while a request is open, which is what Finish needs to answer the queue later.
    State().waiters[entity->creationIndex()].push_back(std::move(callback));
}

// A failed load arrives as an empty handle in the result and not as an exception, so the awaiting
// code has to check it.
platform::Task<platform::Handle<CharacterView>> WaitForViewAsync(const std::string& name) {
    platform::TaskCompletionSource<platform::Handle<CharacterView>> source;
    WaitForView(name, [source](platform::Handle<CharacterView> view) mutable { source.TrySetResult(view); });
    return source.GetTask();
}

// "(1.5, 2, 0)" loses its brackets, splits into three parts and gives 1.5, 2, 0. "1,2" has too few
// parts and fails. Parts after the third are ignored.
bool TryParseVector(std::string_view text, platform::Vector3& result) {
    // Zeroed first and written again only after all three numbers parse, so a failure never leaves
    // half a vector.
    result = platform::Vector3{};
    const std::vector<std::string> parts = platform::Strings::Split(platform::Strings::Trim(text, "()"), ',');
    if (parts.size() < 3) return false;
    double values[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < 3; ++i)
        if (!platform::TryParseDouble(platform::Strings::Trim(parts[static_cast<size_t>(i)]), values[i])) return false;
    result = platform::Vector3{static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2])};
    return true;
}

// The names are joined with '+': "door+well" gives two targets in that order. Each name yields one
// target, found or not, so positions in the queue match positions in the text.
std::deque<platform::Vector3> GetTarget(const std::string& points, platform::Vector3 defaultPosition,
                                        bool findOnScene) {
    WorldContext& world = *Contexts::sharedInstance()->world();
    IPoints* registry = world.hasPoints() ? world.points()->value.Get() : nullptr;
    std::deque<platform::Vector3> targets;
    for (const std::string& name : platform::Strings::Split(points, '+')) {
        platform::Vector3 p = registry ? registry->GetPoint(name) : platform::Vector3{};
        // A squared length below 1e-10 is a distance under 0.00001 from the origin, and such a
        // point counts as not registered. The default then stands in, unless the scene lookup
        // finds an object of that name.
        if ((p - platform::Vector3{}).sqrMagnitude() < 1e-10f) {
            p = defaultPosition;
            if (findOnScene)
                if (platform::Handle<platform::GameObject> found = platform::GameObject::FindHard(name))
                    p = found->transform()->position();
        }
        targets.push_back(p);
    }
    return targets;
}

// Reaches only the views present now; one that loads later is not touched by this call.
void DisableLightOnCharacters() {
    CharacterContext& characters = *Contexts::sharedInstance()->character();
    for (CharacterEntity* character : characters.GetGroup(CharacterMatcher::Name())->GetEntities()) {
        if (!character->hasView()) continue;
        ObjectView* view = character->view()->view.Get();
        if (!view) continue;
        for (const platform::Handle<platform::Light2D>& light :
             view->gameObject()->GetComponentsInChildren<platform::Light2D>(true))
            light->set_enabled(false);
    }
}

namespace {

using CharState = Meta::Characters::State;

std::vector<CharacterEntity*> Named() {
    return Contexts::sharedInstance()->character()->GetGroup(CharacterMatcher::Name())->GetEntities();
}

// The group requires State as well, so callers read state() without checking for it.
std::vector<CharacterEntity*> Minions() {
    std::vector<CharacterEntity*> minions;
    for (CharacterEntity* character :
         Contexts::sharedInstance()->character()->GetGroup(CharacterMatcher::AllOf({CharacterMatcher::Mignon(), CharacterMatcher::State()}))->GetEntities())
        minions.push_back(character);
    return minions;
}

bool BelongsTo(const CharacterEntity& minion, const std::string& buildingId) {
    return minion.hasBuildingId() && minion.buildingId()->value == buildingId;
}

// Points into the building's ID component, so it must not be kept after that component changes.
// Null stands for no building or no id.
const std::string* BuildingIdOf(WorldEntity* building) {
    return building && building->hasID() ? &building->iD()->value : nullptr;
}

LocationChapterBorder* ChapterBorder() {
    MetaDataContext& metaData = *Contexts::sharedInstance()->metaData();
    if (!metaData.hasMetaLinks()) return nullptr;
    MetaLinks* links = dynamic_cast<MetaLinks*>(metaData.metaLinks()->links.Get());
    return links ? links->LocationChapterBorder().Get() : nullptr;
}

void Release(CharacterEntity* minion, int id) {
    // The release may run after an animation, when the entity is already gone or reused for
    // another character; the creation index tells.
    if (!minion->isEnabled() || minion->creationIndex() != id) return;
    const CharState last = minion->hasState() ? minion->state()->value : CharState::None;
    minion->ReplaceState(CharState::Idle, last);
    RotateCharacter(minion, 180.0f, 0.2f);
    // Removing the component makes CharacterBuildingSystem clear the actor's "BuildingId" field as
    // well.
    if (minion->hasBuildingId()) minion->RemoveBuildingId();
}

}  // namespace

void SetLocation(const std::string& name, const std::string& location) {
    // Written before the entity is looked up, so the location is kept for a character without one
    // and read by a later RefreshCharacter.
    DialogueLua().SetActorField(name, "Scene", platform::dialogue::LuaValue(location));
    CharacterEntity* entity = Contexts::sharedInstance()->character()->ById(name);
    if (!entity) return;
    entity->ReplaceScene(location);
    UpdateLocationStatus(name, entity);
}

void TerminateReactions() {
    for (CharacterEntity* character : Named()) character->ReplaceReactionState(ReactionState::Terminated);
}

void InitIdleReactions() {
    for (CharacterEntity* character : Named()) character->ReplaceReactionState(ReactionState::Idle);
}

void CharactersFromBuilding(WorldEntity* building) {
    const std::string* id = BuildingIdOf(building);
    if (!id) return;
    // Gathered before any release, because Release removes the very BuildingId that is matched
    // here.
    std::vector<CharacterEntity*> leaving;
    for (CharacterEntity* minion : Minions())
        if (BelongsTo(*minion, *id)) leaving.push_back(minion);
    if (leaving.empty()) return;

    IBuildingEffector* effector = nullptr;
    if (building->hasBuilding())
        if (IBuilding* target = building->building()->target.Get()) effector = target->BuildingEffector().Get();
    for (CharacterEntity* minion : leaving) {
        // Kept next to the pointer because the effector may call back much later. Without an
        // effector the minion is released at once.
        const int creation = minion->creationIndex();
        platform::Delegate<void()> then = [minion, creation] { Release(minion, creation); };
        if (effector)
            effector->FinishBuildingMignonAnimation(minion, std::move(then));
        else
            then();
    }
}

bool IsReachablePathForAgent(const Meta::Characters::NavigationComponent& navigation, platform::Vector3 destination,
                             platform::NavMeshPath& path) {
    // The agent need only come within its radius plus 0.1 of the destination. With a radius of 0.4
    // and a destination 3 units away, the target lies 2.5 units away on the straight line. A
    // destination nearer than that becomes the agent's own position.
    const float r = navigation.Radius() + 0.1f;
    const platform::Vector3 here = navigation.transform()->position();
    platform::Vector3 target = platform::Vector3::MoveTowards(destination, here, r);
    // The shortened point may lie off the mesh, so it is put back on it before the path is sought.
    target = NavigationHelper::GetPositionOnNavMesh(target, 0.5f);
    return NavigationHelper::FindPath(here, target, path);
}

void UpdatePlayerLocation() {
    CharacterEntity* player = Contexts::sharedInstance()->character()->GetPlayer();
    if (!player) return;
    ObjectView* view = player->hasView() ? player->view()->view.Get() : nullptr;
    if (!view) return;
    const platform::Vector3 position = view->transform()->position();

    // A location without a border has no chapters to tell apart.
    LocationChapterBorder* border = ChapterBorder();
    if (!border) return;
    // The nearest line decides. If there are no lines, or none within 999, d stays 0 and the
    // chapter under the line is taken.
    float best = 999.0f;
    float d = 0.0f;
    for (const Line& line : border->GetLines()) {
        const float distance = VectorExtension::GetDistanceToLine(position, line.PointA(), line.PointB());
        // Compared without the sign, but d keeps it, since the sign tells the side. Distances of 5
        // and -2 give d = -2, so the chapter under the line.
        if (std::fabs(distance) < best) {
            best = std::fabs(distance);
            d = distance;
        }
    }
    const std::string& chapter = d > 0.0f ? border->ChapterAboveLine() : border->ChapterUnderLine();
    // Stops here while the chapter is unchanged, so the music call below is made only on a change.
    if (player->hasChapter() && player->chapter()->value == chapter) return;
    DialogueLua().SetVariable("Chapter", platform::dialogue::LuaValue(chapter));
    player->ReplaceChapter(chapter);
    SharedAudioCalls::PlayMetaMusic(1.0f, 1.0f);
}

// A minion under the player's control counts as available here, while TryToGetAvailableMignon
// picks from idle ones only.
bool MignonAvailableForWork(const CharacterEntity& character) {
    if (!character.isMignon() || !character.hasState()) return false;
    const CharState state = character.state()->value;
    return state == CharState::Idle || state == CharState::UnderPlayerControl;
}

bool TryToGetAvailableMignon(CharacterEntity*& character) {
    character = nullptr;
    std::vector<CharacterEntity*> idle;
    for (CharacterEntity* minion : Minions())
        if (minion->state()->value == CharState::Idle) idle.push_back(minion);
    if (idle.empty()) return false;
    // The upper bound is exclusive: with three idle minions the index is 0, 1 or 2. The empty case
    // has returned above.
    character = idle[static_cast<size_t>(platform::EngineRandom::Range(0, static_cast<int32_t>(idle.size())))];
    return true;
}

// Nearness is the length of the walking path, not the straight distance. Minions without a view
// are left out.
std::vector<CharacterEntity*> GetNearestMignons(platform::Vector3 destination) {
    struct Candidate {
        CharacterEntity* character;
        bool complete;
        float length;
    };
    std::vector<Candidate> candidates;
    platform::NavMeshPath path;
    for (CharacterEntity* minion : Minions()) {
        if (!MignonAvailableForWork(*minion) || !ViewOf(*minion)) continue;
        const bool complete = CharacterNavigationExtensions::CalculatePath(minion, destination, path);
        // A minion with no complete path stays in the list, behind those that have one.
        candidates.push_back({minion, complete, NavMeshPathExtensions::GetDistanceByCorners(path)});
    }
    // Complete paths come first, then shorter ones: complete 8, complete 5 and incomplete 1 are
    // ordered 5, 8, 1. Equal entries keep their group order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        if (a.complete != b.complete) return a.complete;
        return a.length < b.length;
    });
    std::vector<CharacterEntity*> nearest;
    nearest.reserve(candidates.size());
    for (const Candidate& candidate : candidates) nearest.push_back(candidate.character);
    return nearest;
}

// Counts only minions in the InWork state; GetMignonCountByBuilding counts those assigned in any
// state, such as on the way.
int32_t GetWorkedMignons(WorldEntity* building) {
    const std::string* id = BuildingIdOf(building);
    if (!id) return 0;
    int32_t count = 0;
    for (CharacterEntity* minion : Minions())
        if (minion->state()->value == CharState::InWork && BelongsTo(*minion, *id)) ++count;
    return count;
}

int32_t GetMignonCountByBuilding(WorldEntity* building) {
    const std::string* id = BuildingIdOf(building);
    if (!id) return 0;
    int32_t count = 0;
    for (CharacterEntity* minion : Minions())
        if (BelongsTo(*minion, *id)) ++count;
    return count;
}

// Compares the number the quest asks for with the number assigned, whether or not they have begun
// to work. The match must be exact.
bool MignonsAlreadyStartBuilding(WorldEntity* building) {
    return QuestHelper::GetMignonCountForObject(building) == GetMignonCountByBuilding(building);
}

// Compares with the active location in the player data, not with the active scene that
// UpdateLocationStatus uses. With no active location, only a character whose scene is "" matches.
bool InScene(const CharacterEntity& character) {
    PlayerDataContext& playerData = *Contexts::sharedInstance()->playerData();
    const std::string active = playerData.hasActiveLocation() ? playerData.activeLocation()->value : std::string();
    return character.hasScene() && character.scene()->value == active;
}

void RotateCharacter(CharacterEntity* character, platform::Vector3 lookDirection, float duration,
                     platform::Delegate<void()> action) {
    // The direction, duration and callback are stored before the Rotate action is set, so whatever
    // reacts to the action finds them in place.
    CharacterEntityExtensions::ReplaceRotationByDirection(*character, lookDirection, duration, std::move(action));
    character->ReplaceNavigationAction(NavigationAction::Rotate);
}

void RotateCharacter(CharacterEntity* character, float angle, float duration, platform::Delegate<void()> action) {
    CharacterEntityExtensions::ReplaceRotationByAngle(*character, angle, duration, std::move(action));
    character->ReplaceNavigationAction(NavigationAction::Rotate);
}

void MoveToNavmesh(CharacterEntity* character, platform::Delegate<void(MoveCompleteStatus)> action) {
    if (!character) return;
    // A character in another scene is left where it is, and the action is not called.
    if (character->hasScene() && character->scene()->value != platform::SceneManager::GetActiveScene().name()) return;
    ObjectView* view = character->hasView() ? character->view()->view.Get() : nullptr;
    // Without a view the search for a mesh position starts from the origin.
    const platform::Vector3 from = view ? view->transform()->position() : platform::Vector3{};
    CharacterNavigationExtensions::SetPosition(character, NavigationHelper::GetPositionOnNavMesh(from, 15.0f),
                                               std::move(action));
}

}  // namespace game::CharacterHelper

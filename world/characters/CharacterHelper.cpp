#include "world/characters/CharacterHelper.h"

#include <exception>
#include <utility>
#include <vector>

#include "core/Contexts.h"
#include "core/generated/CharacterMatcher.h"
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
#include "platform/render/Light2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/Task.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"
#include "ui/config/ObjectView.h"
#include "world/characters/CharacterView.h"
#include "world/reactions/ReactionsManager.h"

namespace game::CharacterHelper {

using Meta::Characters::CharacterView;
using ViewCallback = platform::Delegate<void(platform::Handle<CharacterView>)>;

namespace {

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
    state.running.Remove(id);
    if (entity->hasLoad()) {
        Meta::Characters::LoadComponent* load = entity->load();
        load->isLoaded = true;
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
        state.waiters.Remove(id);
        const platform::Handle<CharacterView> view = ViewOf(*entity);
        if (!view)
            platform::Debug::LogError("The view of the character \"" + NameOf(*entity) +
                                      "\" did not load; waiting for it ends without a view.");
        for (const ViewCallback& callback : waiting) Notify(callback, view);
    }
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
        State().running.Remove(id);
        if (object) platform::Object::Destroy(object);
        return;
    }
    if (handle.Status() != platform::AsyncOperationStatus::Failed && object) {
        // Loaded.
    } else {
        std::string reason = "its template \"" + asset + "\" could not be loaded";
        if (std::exception_ptr error = handle.OperationException()) {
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
    if (!state.root) {
        state.root = platform::GameObject::Create("CharacterRoot");
        platform::Object::DontDestroyOnLoad(state.root);
    }
    return state.root;
}

bool IsActive(const CharacterEntity& entity) {
    if (!entity.hasName()) return false;
    return ActorFlag(entity.name()->value, "IsActive");
}

void Load(CharacterEntity* entity, const platform::Ref<ReactionsManager>& reactionsManager) {
    if (!entity || !entity->isEnabled()) return;
    LoadingState& state = State();
    const int id = entity->creationIndex();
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
    state.running.Add(id);
    platform::Ref<platform::ContentHandle<platform::GameObject>> handle =
        platform::Content::InstantiateAsync(asset, CharacterRoot()->transform());
    // The handler gets the handle by reference, so the handle does not hold itself.
    handle->OnCompleted([entity, id, asset, reactionsManager](platform::AsyncOperation& operation) {
        OnViewInstantiated(entity, id, asset, reactionsManager,
                           static_cast<platform::ContentHandle<platform::GameObject>&>(operation));
    });
}

void RefreshCharacter(CharacterEntity* character) {
    if (!character || !character->hasName()) return;
    const std::string name = character->name()->value;
    character->ReplaceName(name);

    platform::Vector3 position{};
    TryParseVector(ActorText(name, "Position"), position);
    if (platform::Handle<CharacterView> view = ViewOf(*character)) view->transform()->set_localPosition(position);

    Meta::Characters::State state = Meta::Characters::State::Idle;
    if (!platform::EnumInfo<Meta::Characters::State>::TryParse(ActorText(name, "State"), state, true))
        state = Meta::Characters::State::Idle;
    character->ReplaceState(state, state);

    character->ReplaceBuildingId(ActorText(name, "BuildingId"));
    character->ReplaceScene(ActorText(name, "Scene"));
    character->ReplaceChapter(DialogueLua().GetVariable("Chapter").asString());
    UpdateLocationStatus(name, character);
}

void UpdateLocationStatus(const std::string& name, CharacterEntity* entity) {
    if (!entity || ActorFlag(name, "IsPlayer")) return;
    platform::Handle<CharacterView> view = ViewOf(*entity);
    if (!view || !entity->hasScene()) return;
    if (platform::SceneManager::GetActiveScene().name() != entity->scene()->value)
        view->Disable(ObjectEnableSource::OtherScene);
    else
        view->SetEnable(true, ObjectEnableSource::OtherScene);
}

bool AllCharactersLoaded() {
    CharacterContext& characters = *Contexts::sharedInstance()->character();
    for (CharacterEntity* character : characters.GetGroup(CharacterMatcher::Name())->GetEntities())
        if (character->hasLoad() && !character->load()->isLoaded) return false;
    return true;
}

platform::Event<>& CharactersLoaded() { return State().loaded; }

LoadBatch::LoadBatch() { ++State().batches; }

LoadBatch::~LoadBatch() {
    LoadingState& state = State();
    if (--state.batches > 0 || !state.heldBack) return;
    state.heldBack = false;
    if (!AllCharactersLoaded()) return;
    try {
        state.loaded.Invoke();
    } catch (const platform::Exception& e) {
        platform::Debug::LogException(e);
    }
}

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
    State().waiters[entity->creationIndex()].push_back(std::move(callback));
}

platform::Task<platform::Handle<CharacterView>> WaitForViewAsync(const std::string& name) {
    platform::TaskCompletionSource<platform::Handle<CharacterView>> source;
    WaitForView(name, [source](platform::Handle<CharacterView> view) mutable { source.TrySetResult(view); });
    return source.GetTask();
}

bool TryParseVector(std::string_view text, platform::Vector3& result) {
    result = platform::Vector3{};
    const std::vector<std::string> parts = platform::Strings::Split(platform::Strings::Trim(text, "()"), ',');
    if (parts.size() < 3) return false;
    double values[3] = {0.0, 0.0, 0.0};
    for (int i = 0; i < 3; ++i)
        if (!platform::TryParseDouble(platform::Strings::Trim(parts[static_cast<size_t>(i)]), values[i])) return false;
    result = platform::Vector3{static_cast<float>(values[0]), static_cast<float>(values[1]), static_cast<float>(values[2])};
    return true;
}

std::deque<platform::Vector3> GetTarget(const std::string& points, platform::Vector3 defaultPosition,
                                        bool findOnScene) {
    WorldContext& world = *Contexts::sharedInstance()->world();
    IPoints* registry = world.hasPoints() ? world.points()->value.Get() : nullptr;
    std::deque<platform::Vector3> targets;
    for (const std::string& name : platform::Strings::Split(points, '+')) {
        platform::Vector3 p = registry ? registry->GetPoint(name) : platform::Vector3{};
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

}  // namespace game::CharacterHelper

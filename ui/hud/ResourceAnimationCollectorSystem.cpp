#include "ui/hud/ResourceAnimationCollectorSystem.h"

#include <string>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/resources/ContextsResources.h"
#include "platform/log/Log.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/Streams.h"
#include "ui/hud/HUD.h"
#include "ui/hud/ResourceCollectorBehaviour.h"

namespace game {

using platform::Ref;

struct ResourceAnimationCollectorSystem::Life {
    Contexts* contexts = nullptr;
};

namespace {

ResourceCollectorBehaviour* CollectorOf(Contexts& contexts) {
    GameUIContext& ui = *contexts.gameUI();
    if (!ui.hasHUD()) return nullptr;
    HUD* hud = ui.hUD()->value.Get();
    return hud ? hud->resourceCollectorBehaviour.Get() : nullptr;
}

std::string Describe(const Resource& resource) {
    return platform::EnumInfo<ResourceType>::ToString(resource.type) + (resource.id.empty() ? "" : " " + resource.id) + " " +
           std::to_string(platform::TruncToInt32(resource.value));
}

}  // namespace

ResourceAnimationCollectorSystem::ResourceAnimationCollectorSystem(Contexts& contexts)
    : ReactiveSystem(contexts.playerData()->CreateCollector(PlayerDataMatcher::CollectResourceAnimation())),
      _contexts(contexts),
      _disposable(platform::MakeRef<platform::CompositeDisposable>()),
      _life(platform::MakeRef<Life>(Life{&contexts})) {}

ResourceAnimationCollectorSystem::~ResourceAnimationCollectorSystem() {
    _life->contexts = nullptr;
    if (_applicationPauseSub) _applicationPauseSub->Dispose();
}

void ResourceAnimationCollectorSystem::Initialize() {
    // A systems list may be initialised again after its tear-down.
    if (_disposable->IsDisposed()) _disposable = platform::MakeRef<platform::CompositeDisposable>();
    platform::WeakRef<Life> life = _life;
    _applicationPauseSub = platform::Observables::ApplicationPause().Subscribe([this, life](const bool& paused) {
        if (!life.lock()) return;
        if (paused) {
            _disposable->Dispose();
        } else if (_disposable->IsDisposed()) {
            _disposable = platform::MakeRef<platform::CompositeDisposable>();
        }
    });
}

void ResourceAnimationCollectorSystem::TearDown() {
    _disposable->Dispose();
    if (_applicationPauseSub) _applicationPauseSub->Dispose();
    _applicationPauseSub = nullptr;
}

bool ResourceAnimationCollectorSystem::Filter(PlayerDataEntity*) { return true; }

void ResourceAnimationCollectorSystem::Execute(std::vector<PlayerDataEntity*>& entities) {
    for (PlayerDataEntity* entity : entities) {
        // A request destroyed in the frame it was made has nothing left to grant.
        if (!entity->isEnabled() || !entity->hasCollectResourceAnimation()) continue;
        const auto& request = *entity->collectResourceAnimation();
        const int32_t creationIndex = entity->creationIndex();
        // A negative amount is no reward: nothing flies and nothing is paid or taken. Left
        // alone, the request would stay for the whole session and hold back everything that
        // waits for running fly-ins, so it goes unpaid.
        if (request.resource.value < 0) {
            platform::Debug::LogWarning("A reward fly-in of a negative amount is dropped unpaid: " + Describe(request.resource));
            entity->Destroy();
            continue;
        }
        ResourceCollectorBehaviour* collector = CollectorOf(_contexts);
        if (!collector) {
            platform::Debug::LogWarning("No HUD to fly a reward in; granted at once: " + Describe(request.resource));
            OnComplete(_contexts, entity, creationIndex);
            continue;
        }
        platform::WeakRef<Life> life = _life;
        auto complete = [life, entity, creationIndex] {
            if (Ref<Life> alive = life.lock(); alive && alive->contexts) OnComplete(*alive->contexts, entity, creationIndex);
        };
        auto entry = platform::MakeRef<Ref<platform::IDisposable>>();
        Ref<platform::IDisposable> subscription =
            collector->CollectResource(entity, request.resource, request.fromComponent)
                .Subscribe(nullptr, nullptr, [this, life, complete, entry] {
                    complete();
                    // The finished flight leaves the group, which would otherwise grow all session.
                    if (life.lock() && *entry) _disposable->Remove(*entry);
                });
        // Done on the spot (nothing to fly): nothing to keep.
        if (!entity->isEnabled() || entity->creationIndex() != creationIndex) continue;
        // Disposing the flight ends its animation without a completion, so the grant goes here.
        *entry = platform::Disposable::Create([subscription, complete] {
            subscription->Dispose();
            complete();
        });
        _disposable->Add(*entry);
    }
}

void ResourceAnimationCollectorSystem::OnComplete(Contexts& contexts, PlayerDataEntity* entity, int32_t creationIndex) {
    if (!entity || !entity->isEnabled() || entity->creationIndex() != creationIndex) return;
    if (!entity->hasCollectResourceAnimation()) return;
    // Copied: the callback may make new requests, and the entity goes below.
    const Resource resource = entity->collectResourceAnimation()->resource;
    const ResourceInfoChange reason = entity->collectResourceAnimation()->reason;
    const platform::Delegate<void()> onComplete = entity->collectResourceAnimation()->onComplete;
    // The request goes even when the callback throws: a request left behind blocks what waits
    // for running fly-ins.
    struct DestroyRequest {
        PlayerDataEntity* entity;
        int32_t creationIndex;
        ~DestroyRequest() {
            if (entity->isEnabled() && entity->creationIndex() == creationIndex) entity->Destroy();
        }
    } destroy{entity, creationIndex};
    ContextsResources::AddResource(contexts, resource, reason);
    if (onComplete) onComplete();
}

}  // namespace game

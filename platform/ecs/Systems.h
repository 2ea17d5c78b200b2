#pragma once
// Systems: initialise, execute, cleanup and tear-down steps, reactive systems over collectors,
// and Systems lists (Feature) that run their members in the order they were added.

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/ecs/Collector.h"

namespace platform::ecs {

class ISystem {
public:
    virtual ~ISystem() = default;
};
class IInitializeSystem : public virtual ISystem {
public:
    virtual void Initialize() = 0;
};
class IExecuteSystem : public virtual ISystem {
public:
    virtual void Execute() = 0;
};
class ICleanupSystem : public virtual ISystem {
public:
    virtual void Cleanup() = 0;
};
class ITearDownSystem : public virtual ISystem {
public:
    virtual void TearDown() = 0;
};
class IReactiveSystem : public virtual IExecuteSystem {
public:
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void Clear() = 0;
};

// A system run over the entities its collector gathered. Derived classes hand the collector to
// the constructor, for example `context->CreateCollector(XMatcher::Coins())`, and supply
// Filter and Execute(entities):
//
//     using ReactiveSystem::Execute;  // keeps Execute() callable on the derived type
//     bool Filter(XEntity* e) override { return e->hasCoins(); }
//     void Execute(std::vector<XEntity*>& entities) override;
template <class TEntity>
class ReactiveSystem : public IReactiveSystem {
public:
    explicit ReactiveSystem(Ref<Collector<TEntity>> collector) : collector_(std::move(collector)) {
        if (!collector_) throw ArgumentNullError("collector");
    }

    void Activate() override { collector_->Activate(); }
    void Deactivate() override { collector_->Deactivate(); }
    void Clear() override { collector_->ClearCollectedEntities(); }

    // When the collector holds entities: filters a copy of them, clears the collector, and
    // executes on those that passed (retained for the duration).
    void Execute() override {
        if (collector_->count() == 0) return;
        collector_->collectedEntities().CopyTo(snapshot_);
        for (TEntity* e : snapshot_) {
            if (Filter(e)) {
                e->Retain(this);
                buffer_.push_back(e);
            }
        }
        snapshot_.clear();
        collector_->ClearCollectedEntities();
        if (buffer_.empty()) return;
        struct ReleaseAll {
            ReactiveSystem* s;
            ~ReleaseAll() {
                for (TEntity* e : s->buffer_) e->Release(s);
                s->buffer_.clear();
            }
        } release{this};
        Execute(buffer_);
    }

    const Ref<Collector<TEntity>>& collector() const noexcept { return collector_; }

protected:
    virtual bool Filter(TEntity* entity) = 0;
    virtual void Execute(std::vector<TEntity*>& entities) = 0;

private:
    Ref<Collector<TEntity>> collector_;
    std::vector<TEntity*> snapshot_;
    std::vector<TEntity*> buffer_;
};

// An ordered list of systems that is itself a system. Each added system joins every list of the
// kinds it implements; reactive activation, deactivation and clearing reach nested lists.
class Systems : public IInitializeSystem, public IExecuteSystem, public ICleanupSystem, public ITearDownSystem {
public:
    Systems() = default;
    Systems(const Systems&) = delete;
    Systems& operator=(const Systems&) = delete;

    Systems& Add(Ref<ISystem> system);
    template <class T>
    Systems& Add(Ref<T> system) {
        return Add(Ref<ISystem>(std::move(system)));
    }

    void Initialize() override;
    void Execute() override;
    void Cleanup() override;
    void TearDown() override;

    void ActivateReactiveSystems();
    void DeactivateReactiveSystems();
    void ClearReactiveSystems();

    int initializeSystemsCount() const noexcept { return static_cast<int>(initialize_.size()); }
    int executeSystemsCount() const noexcept { return static_cast<int>(execute_.size()); }
    int cleanupSystemsCount() const noexcept { return static_cast<int>(cleanup_.size()); }
    int tearDownSystemsCount() const noexcept { return static_cast<int>(tearDown_.size()); }

private:
    struct ExecuteEntry {
        IExecuteSystem* system;
        IReactiveSystem* reactive;
        Systems* nested;
    };
    std::vector<Ref<ISystem>> owned_;
    std::vector<IInitializeSystem*> initialize_;
    std::vector<ExecuteEntry> execute_;
    std::vector<ICleanupSystem*> cleanup_;
    std::vector<ITearDownSystem*> tearDown_;
};

// A named systems list; the name labels it where a loop builds it and is not kept.
class Feature : public Systems {
public:
    Feature() = default;
    explicit Feature(std::string_view /*name*/) {}
};

}  // namespace platform::ecs

#pragma once
// Shows a hint for one running quest when nothing has happened in the meta world for a while:
// first after the config's first delay, then after its next delay. Every meta activity restarts
// the wait; with no running quest the wait stops until the next activity.

#include <cstdint>
#include <string>
#include <vector>

#include "core/generated/PlayerDataEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/rx/Disposable.h"
#include "platform/scene/Handle.h"

namespace game {

class Contexts;
class MetaParameters;
class QuestHintPanel;

class QuestHintSystem : public platform::ecs::ReactiveSystem<PlayerDataEntity>,
                        public platform::ecs::ITearDownSystem {
public:
    // The queued activity action the hint stands in for.
    static constexpr const char* ActionId = "QuestHintPanel";

    QuestHintSystem(platform::Ref<Contexts> contexts, platform::Handle<MetaParameters> metaParameters);
    ~QuestHintSystem() override;

    using ReactiveSystem::Execute;

    void Activate() override;
    void TearDown() override;

    int32_t HintCounter() const noexcept { return _hintCounter; }
    bool IsFirstShow() const noexcept { return _isFirstShow; }
    bool IsWaiting() const noexcept { return _compositeDisposable.Count() > 0; }

protected:
    bool Filter(PlayerDataEntity* entity) override;
    void Execute(std::vector<PlayerDataEntity*>& entities) override;

private:
    void ResetAction();
    void StartNewTimer();
    void MakeAction();
    void MyAction();
    float Delay() const;
    QuestHintPanel* HintPanel() const;

    platform::Ref<Contexts> _contexts;
    platform::Handle<MetaParameters> _metaParameters;
    platform::CompositeDisposable _compositeDisposable;
    int32_t _hintCounter = 0;
    bool _isFirstShow = true;
};

}  // namespace game

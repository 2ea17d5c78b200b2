#pragma once
// A small loop that ticks the meta-data event listeners (tutorial steps and their finish
// triggers); its tree sits in a static slot.

#include <memory>

#include "platform/base/Ref.h"
#include "platform/scene/Component.h"

namespace game {

class Contexts;
class SystemsTree;

class MetaEventsLoop final : public platform::Behaviour {
public:
    MetaEventsLoop();
    ~MetaEventsLoop() override;

    static std::unique_ptr<SystemsTree> CreateSystems(const platform::Ref<Contexts>& contexts);
    static void StopAndClear();
    static SystemsTree* Systems();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    platform::Ref<Contexts> _contexts;
};

}  // namespace game

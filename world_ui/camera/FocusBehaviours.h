#pragma once
// What runs once the camera has been sent to a focus target: the behaviours named by the flags of
// the meta-data FocusBehaviour, each made by its class name.

#include <memory>
#include <string>
#include <vector>

#include "core/meta/MetaDataTypes.h"

namespace game {

class AFocusBehaviour {
public:
    virtual ~AFocusBehaviour() = default;
    virtual void Focus() = 0;
};

class FocusBehaviours {
public:
    // The prefix of every behaviour's class name; the flag's name follows it.
    static constexpr const char* ClassPrefix = "Systems.Input.FocusBehaviour.";

    // One behaviour per flag of `types` that names a class, in declaration order; the flag None
    // names none.
    explicit FocusBehaviours(FocusBehaviourType types);

    void Run();

    // A new behaviour of the class registered under ClassPrefix + `className`; null when no class
    // has that name.
    static std::shared_ptr<AFocusBehaviour> CreateBehaviour(const std::string& className);

    const std::vector<std::shared_ptr<AFocusBehaviour>>& Behaviours() const noexcept { return _behaviours; }

private:
    std::vector<std::shared_ptr<AFocusBehaviour>> _behaviours;
};

}  // namespace game

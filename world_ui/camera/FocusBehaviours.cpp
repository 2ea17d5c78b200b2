/*
 * Turns a set of flags into behaviour objects through a table keyed by full class name, then runs
 * them in the order they were made. A new behaviour needs an entry in that table, and its key must
 * be ClassPrefix followed by the flag's name.
 */
#include "world_ui/camera/FocusBehaviours.h"

#include <map>

#include "core/extensions/EnumExtensions.h"
#include "platform/base/EnumInfo.h"
#include "world_ui/camera/FocusOnDecorationQuestBehaviour.h"
#include "world_ui/camera/FocusOnTaskBehaviour.h"

namespace game {

namespace {

using BehaviourFactory = std::shared_ptr<AFocusBehaviour> (*)();

// Gives every class the same function signature, so the table can hold plain pointers; T must
// derive from AFocusBehaviour and be default-constructible.
template <class T>
std::shared_ptr<AFocusBehaviour> Make() {
    return std::make_shared<T>();
}

// The behaviour classes by full name; a flag without a class is simply absent.
const std::map<std::string, BehaviourFactory>& BehaviourClasses() {
    static const std::map<std::string, BehaviourFactory> classes = {
        {FocusOnTaskBehaviour::ClassName, &Make<FocusOnTaskBehaviour>},
        {FocusOnDecorationQuestBehaviour::ClassName, &Make<FocusOnDecorationQuestBehaviour>},
    };
    return classes;
}

}  // namespace

FocusBehaviours::FocusBehaviours(FocusBehaviourType types) {
    for (FocusBehaviourType flag : EnumExtensions::GetFlags(types)) {
        if (flag == FocusBehaviourType::None) continue;
        if (auto behaviour = CreateBehaviour(platform::EnumInfo<FocusBehaviourType>::ToString(flag)))
            _behaviours.push_back(std::move(behaviour));
    }
}

void FocusBehaviours::Run() {
    // Both registered behaviours only start a routine here, so Run does not wait for their
    // windows.
    for (const auto& behaviour : _behaviours) behaviour->Focus();
}

std::shared_ptr<AFocusBehaviour> FocusBehaviours::CreateBehaviour(const std::string& className) {
    const auto& classes = BehaviourClasses();
    // For example, FocusOnTaskBehaviour becomes Systems.Input.FocusBehaviour.FocusOnTaskBehaviour,
    // which equals that class's ClassName.
    auto found = classes.find(ClassPrefix + className);
    return found == classes.end() ? nullptr : found->second();
}

}  // namespace game

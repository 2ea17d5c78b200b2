#pragma once
// Components: plain records an entity holds at a component index. Instances are pooled per
// context and index; a removed or replaced instance goes back to its pool for reuse.

#include <string>

namespace platform::ecs {

class IComponent {
public:
    IComponent() = default;
    IComponent(const IComponent&) = default;
    IComponent& operator=(const IComponent&) = default;
    virtual ~IComponent() = default;

    // True for the one instance an entity class shares for a flag: it sits in many entities and
    // pools at once and belongs to none of them.
    bool isSharedInstance() const noexcept { return shared_; }

private:
    template <class T>
    friend T& SharedFlagInstance();
    bool shared_ = false;
};

// The one instance of flag component T shared by every entity class that carries it.
template <class T>
T& SharedFlagInstance() {
    static T* instance = [] {
        T* t = new T();  // never freed: pools and entities of any context may hold it to the end
        t->shared_ = true;
        return t;
    }();
    return *instance;
}

// What a context knows of a component type: its names and how to make an instance.
struct ComponentType {
    std::string name;      // the class name, "GameConfigComponent"
    std::string fullName;  // with its namespace, "Managers.GameConfigComponent"
    IComponent* (*create)() = nullptr;

    const std::string& ToString() const noexcept { return fullName; }
};

template <class T>
IComponent* CreateComponentInstance() {
    return new T();
}

}  // namespace platform::ecs

#pragma once
// The base of scene objects that exist once per scene and are reached through Main. A second
// instance logs the duplicate and takes over: the last one made is the one in use.

#include <string>
#include <string_view>

#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"

namespace game {

// T names itself with `static constexpr std::string_view FullTypeName`.
template <class T>
class ComponentSingleton : public platform::Behaviour {
public:
    static platform::Handle<T> Main() { return platform::StaticState<MainSlot>::Get().main; }
    static void set_Main(platform::Handle<T> value) { platform::StaticState<MainSlot>::Get().main = value; }

protected:
    ComponentSingleton() { TakeMain(); }
    ComponentSingleton(const ComponentSingleton& o) : platform::Behaviour(o) { TakeMain(); }

private:
    struct MainSlot {
        platform::Handle<T> main;
    };

    void TakeMain() {
        if (Main())
            platform::Debug::LogError(std::string(T::FullTypeName) +
                                      "\nThe singleton is duplicated!\n"
                                      "This happens when an object placed in the scene is also saved as a template; "
                                      "it can lead to unexpected behaviour.\n"
                                      "Use a simple singleton instead.");
        set_Main(platform::Handle<T>(static_cast<T*>(this)));
    }
};

}  // namespace game

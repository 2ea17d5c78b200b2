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
    static platform::Handle<T> Main() {
        platform::Behaviour* main = platform::StaticState<MainSlot>::Get().main.Get();
        return platform::Handle<T>(main ? static_cast<T*>(main) : nullptr);
    }
    static void set_Main(platform::Handle<T> value) {
        platform::StaticState<MainSlot>::Get().main = platform::Handle<platform::Behaviour>(value.Get());
    }

protected:
    ComponentSingleton() { TakeMain(); }
    ComponentSingleton(const ComponentSingleton& o) : platform::Behaviour(o) { TakeMain(); }

private:
    // Held as the base: the slot is taken while T is still being constructed, when this is not
    // yet a T; it is cast to T only when read.
    struct MainSlot {
        platform::Handle<platform::Behaviour> main;
    };

    void TakeMain() {
        if (Main())
            platform::Debug::LogError(std::string(T::FullTypeName) +
                                      "\nThe singleton is duplicated!\n"
                                      "This happens when an object placed in the scene is also saved as a template; "
                                      "it can lead to unexpected behaviour.\n"
                                      "Use a simple singleton instead.");
        platform::StaticState<MainSlot>::Get().main = platform::Handle<platform::Behaviour>(this);
    }
};

}  // namespace game

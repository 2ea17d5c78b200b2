/*
 * Besides holding data, these components take care of being copied and of having their object
 * references redirected. Each copy constructor copies the base and then names the fields to carry
 * over, so a new field must be added there or copies lose it. Classes with lists of game objects
 * override OnRemap and hand the handles to the remapper; a new handle field needs the same.
 */
#pragma once
// Behaviours that only carry values the designers set in the scenes; the game build gives them
// no work of their own.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Handle.h"

namespace platform {
class Sprite;
}  // namespace platform

namespace game {

// The location areas whose idle objects are switched as one.
enum class IdleObjectsType : int32_t {
    None = 0,
    Throne = 1,
    Cabinet = 2,
    Hall = 3,
    Library = 4,
    // From here on the numbers part from those of GameLocation: GardenCenter is 5 here and 7
    // there, where 5 is Beach. Match the two by name and not by a cast.
    GardenCenter = 5,
    GardenBottom = 6,
    GardenLeft = 7,
    GardenRight = 8,
};
// A value added to the enumeration must be named in this list as well.
PLATFORM_ENUM(IdleObjectsType, None, Throne, Cabinet, Hall, Library, GardenCenter, GardenBottom, GardenLeft,
              GardenRight)

struct IdleObjectsWrapper {
    IdleObjectsType ObjectsType = IdleObjectsType::None;
    std::vector<platform::Handle<platform::GameObject>> objects;
};

namespace detail {
// The loop takes the handles by reference so that the remapper works on the stored ones; a loop by
// value would hand it temporary copies.
inline void RemapAll(platform::ObjectRemap& remap, std::vector<platform::Handle<platform::GameObject>>& objects) {
    for (platform::Handle<platform::GameObject>& object : objects) remap.Remap(object);
}
}  // namespace detail

class DumbChildsMover : public platform::Behaviour {
public:
    DumbChildsMover() = default;
    DumbChildsMover(const DumbChildsMover& o) : Behaviour(o), offset(o.offset) {}
    platform::Vector3 offset;
};

class DuplicateSpriteFinder : public platform::Behaviour {
public:
    DuplicateSpriteFinder() = default;
    DuplicateSpriteFinder(const DuplicateSpriteFinder& o)
        : Behaviour(o), actualSprite(o.actualSprite), oldSprite(o.oldSprite) {}
    // Sprite references and not scene handles, so this class passes nothing to the remapper.
    platform::Ref<platform::Sprite> actualSprite;
    platform::Ref<platform::Sprite> oldSprite;
};

class GameObjectPathHelper : public platform::Behaviour {
public:
    GameObjectPathHelper() = default;
    GameObjectPathHelper(const GameObjectPathHelper& o) : Behaviour(o), uniqueName(o.uniqueName) {}
    std::string uniqueName;
};

class IdleObjectsDisabler : public platform::Behaviour {
public:
    IdleObjectsDisabler() = default;
    IdleObjectsDisabler(const IdleObjectsDisabler& o)
        : Behaviour(o), _objectsWrappers(o._objectsWrappers), objectsType(o.objectsType) {}
    std::vector<IdleObjectsWrapper> _objectsWrappers;
    IdleObjectsType objectsType = IdleObjectsType::None;
    // The handles lie one level down, inside the wrappers, so both levels have to be walked.
    void OnRemap(platform::ObjectRemap& remap) override {
        for (IdleObjectsWrapper& wrapper : _objectsWrappers) detail::RemapAll(remap, wrapper.objects);
    }
};

class IndicatorPositionFinder : public platform::Behaviour {
public:
    IndicatorPositionFinder() = default;
    IndicatorPositionFinder(const IndicatorPositionFinder& o) : Behaviour(o) {}
};

class OrderLayerSetter : public platform::Behaviour {
public:
    OrderLayerSetter() = default;
    OrderLayerSetter(const OrderLayerSetter& o) : Behaviour(o), _objects(o._objects), layer(o.layer) {}
    std::vector<platform::Handle<platform::GameObject>> _objects;
    std::string layer;
    void OnRemap(platform::ObjectRemap& remap) override { detail::RemapAll(remap, _objects); }
};

}  // namespace game

#pragma once
// A world object's view that several sources may switch off at once (a window, a cut-scene,
// another scene, a building): it is on only while none of them holds it off.

#include <cstdint>

#include "platform/base/EnumInfo.h"
#include "platform/base/HashSet.h"
#include "platform/scene/Component.h"

namespace game {

enum class ObjectEnableSource : int32_t { None = 0, Window = 1, CutScene = 2, OtherScene = 3, Building = 4 };
PLATFORM_ENUM(ObjectEnableSource, None, Window, CutScene, OtherScene, Building)

class ObjectView : public platform::Behaviour {
public:
    ObjectView() = default;
    ObjectView(const ObjectView& o) = default;

    platform::HashSet<ObjectEnableSource> activitySources;  // the sources holding the view off
    bool status = true;

    // Disabling adds the source and turns the view off; enabling removes it and turns the view
    // on only when no source is left.
    virtual void SetEnable(bool enable, ObjectEnableSource source);
    void Inject() {}
};

}  // namespace game

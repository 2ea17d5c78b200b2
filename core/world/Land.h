#pragma once
// The location root: the scene behaviour a location scene carries once. It registers itself as
// the input context's unique Land, gives the camera the location's bounds and holds the object
// under which the location's meta game lives, inactive until the meta game set-up runs.

#include <string>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {
class Contexts;
}

namespace game::Meta::World {

class ISetup;

// A neighbouring location reached from this one.
struct NextScene {
    platform::Vector3 MarkerPosition;       // where the scene-change indicator stands
    platform::Vector3 FirstScenePosition;   // where the heroine is placed on arriving from it
    platform::Vector3 SecondScenePosition;  // where she then walks
    platform::Vector3 NextScenePosition;    // her saved position when she leaves for it
    std::string Scene;                      // the neighbouring location's scene name
};

class Land final : public platform::Behaviour {
public:
    platform::Handle<platform::GameObject> Root;
    platform::Bounds cameraBounds;
    platform::Bounds zeroChapterBounds;
    std::vector<NextScene> NextScenes;

    // The set-up behaviour on Root, looked up on the first call and kept; none without Root or
    // when Root carries none.
    ISetup* GetMetaGame();

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Handle<ISetup> _metaGame;
    platform::Ref<Contexts> _contexts;  // the root this land registered with
    bool _registered = false;
};

}  // namespace game::Meta::World

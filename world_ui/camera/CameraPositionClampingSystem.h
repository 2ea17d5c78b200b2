#pragma once
// Keeps the camera's view inside the location's camera bounds: a drag is held at the edge, a
// view that got outside (a glide, a zoom) stops gliding and eases back to a point
// bounceBorderOffset inside the edge. Until the bounds quest has succeeded the smaller start
// bounds hold; from the first tick after its success the whole area does, for good.

#include <string>
#include <vector>

#include "core/generated/InputEntity.h"
#include "platform/base/Ref.h"
#include "platform/ecs/Systems.h"
#include "platform/math/Bounds.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Tween;
}

namespace game {

class Contexts;
class MetaParameters;

class CameraPositionClampingSystem : public platform::ecs::ReactiveSystem<InputEntity> {
public:
    // Reads the bounds quest from the location's meta configuration; without one it logs what is
    // missing and the quest name stays empty, so the start bounds hold.
    explicit CameraPositionClampingSystem(platform::Ref<Contexts> contexts);
    ~CameraPositionClampingSystem() override;
    CameraPositionClampingSystem(const CameraPositionClampingSystem&) = delete;
    CameraPositionClampingSystem& operator=(const CameraPositionClampingSystem&) = delete;

    using ReactiveSystem::Execute;

    // `pos` with each axis held where the view stays inside `bounds`; when the bounds are
    // narrower than the view the upper limit wins.
    platform::Vector3 ApplyBounds(const platform::Bounds& bounds, platform::Vector3 pos) const;
    // Whether the view at `pos` lies inside the bounds in force; `target` is `pos` moved
    // bounceBorderOffset inside them.
    bool Inside(platform::Vector3 pos, platform::Vector3& target) const;

    bool IsFullBounds() const noexcept { return _isFullBounds; }
    const platform::Bounds& CurrentBounds() const noexcept { return _cameraAreaBounds; }
    const std::string& BoundsQuestName() const noexcept { return boundsQuestName; }

protected:
    bool Filter(InputEntity* entity) override;
    void Execute(std::vector<InputEntity*>& entities) override;

private:
    void KillTween();

    platform::Ref<Contexts> _contexts;
    platform::Handle<platform::Camera> _camera;
    platform::Handle<MetaParameters> _metaParameters;
    std::string boundsQuestName;
    bool _isFullBounds = false;
    bool _reportedNoBounds = false;
    platform::Bounds _cameraAreaBounds;
    platform::Ref<platform::Tween> _tweener;
};

}  // namespace game

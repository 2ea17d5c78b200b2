#pragma once
// The castle's facade, drawn over its interior. When the view's centre goes behind the facade
// (or decoration mode is on) the facade's sprites fade out, the lights inside come on and the
// objects behind it are shown; when the view leaves, the facade fades back in.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "world/buildings/ICastleView.h"

namespace platform {
class SpriteRenderer;
class Tween;
}  // namespace platform

namespace game {

class CharacterEntity;

// One straight piece of the facade's outline.
struct CastleLine {
    platform::Vector3 startPoint;
    platform::Vector3 endPoint;
    platform::Vector3 Line() const { return endPoint - startPoint; }
};

class CastleView final : public platform::Behaviour, public ICastleView {
public:
    CastleView() = default;
    // A copy keeps the designer's fields; it collects its own renderers and runs no fades.
    CastleView(const CastleView& o);

    // Designer-set.
    std::vector<platform::Handle<platform::GameObject>> castleParts;
    // Within this distance of the facade the view counts as near it.
    float fadeDistance = 4.0f;
    bool hideHiddenObjects = false;
    std::vector<platform::Handle<platform::GameObject>> castleHiddenObjects;
    // On exactly while the facade is faded out.
    std::vector<platform::Handle<platform::GameObject>> hiddenLights;
    float fadeDuration = 0.5f;
    std::vector<CastleLine> contur;

    // ICastleView, in its order.
    void OnCameraPositionChange(platform::Vector3 cameraPosition) override;
    void DecorationOn() override;
    void DecorationOff() override;

    // The player's character, looked up on first use; none without one.
    CharacterEntity* ActiveCharacter();
    void FadeOn();
    void FadeOff();
    // Nothing (the completion step included) when the direction is unchanged. The completion step
    // runs when the last renderer's fade ends, or at once when there is nothing to fade.
    void SetFadeActive(bool isActive, std::function<void()> completion);
    void SetActiveHiddenObject(bool isActive);
    void SetActiveLights(bool isActive);
    // The outline piece whose nearer end is closest to the point; a later piece wins only when
    // strictly closer. A zero piece at the origin for an empty outline.
    CastleLine GetCastleLine(platform::Vector3 point) const;
    // What the view is compared with: the nearest quest icon's initial position, or the heroine.
    platform::Vector3 GetReferencePoint(platform::Vector3 cameraPosition);
    // Onto the infinite line through the nearest piece; a piece of no length gives its start.
    platform::Vector3 GetProjectPointOnFacade(platform::Vector3 point) const;
    // Both coordinates of the point's projection lie below the point's.
    bool IsBeyondFacade(platform::Vector3 point) const;

    bool IsActive() const noexcept { return _isActive; }
    bool IsLocked() const noexcept { return _isLocked; }
    const std::vector<platform::Handle<platform::SpriteRenderer>>& CastlePartRenderers() const noexcept {
        return _castlePartRenderers;
    }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void KillFades();

    std::vector<platform::Handle<platform::SpriteRenderer>> _castlePartRenderers;
    bool _isActive = false;
    bool _isLocked = false;
    CharacterEntity* _activeCharacter = nullptr;
    std::vector<platform::Ref<platform::Tween>> _fades;
};

}  // namespace game

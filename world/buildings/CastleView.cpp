/*
 * Fades a castle's facade sprites in or out, depending on whether the camera or a reference point
 * lies behind the facade's outline. Camera moves and decoration mode both end in FadeOn or
 * FadeOff, which share SetFadeActive: it switches the lights at once, starts one tween per live
 * renderer and leaves the hidden objects to the last tween. _isActive holds the direction last
 * asked for, so repeated requests cost nothing, and _isLocked keeps camera moves out while
 * decoration mode runs. Awake has to collect the renderers before the first fade.
 */
#include "world/buildings/CastleView.h"

#include <limits>
#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "platform/render/RenderTweens.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "ui/config/ObjectView.h"

namespace game {

using platform::Vector3;

// Members left out here take their default initialisers. _isActive therefore starts false, and the
// FadeOn in the copy's Awake is not dropped as unchanged. A new designer-set field has to be added
// to this list by hand.
CastleView::CastleView(const CastleView& o)
    : platform::Behaviour(o),
      castleParts(o.castleParts),
      fadeDistance(o.fadeDistance),
      hideHiddenObjects(o.hideHiddenObjects),
      castleHiddenObjects(o.castleHiddenObjects),
      hiddenLights(o.hiddenLights),
      fadeDuration(o.fadeDuration),
      contur(o.contur) {}

void CastleView::Awake() {
    Contexts::sharedInstance()->world()->ReplaceCastle(platform::Handle<ICastleView>(this));
    _castlePartRenderers.clear();
    for (const platform::Handle<platform::GameObject>& part : castleParts) {
        if (!part) continue;
        for (const platform::Handle<platform::SpriteRenderer>& r :
             part->GetComponentsInChildren<platform::SpriteRenderer>(true))
            _castlePartRenderers.push_back(r);
    }
    // Comes after the collection, because SetFadeActive with no renderers completes at once
    // without a tween. _isActive is still false on a fresh object, so this call goes through and
    // puts the lights out.
    FadeOn();
}

void CastleView::OnDestroy() {
    KillFades();
    Contexts::sharedInstance()->world()->ReplaceCastle(platform::Handle<ICastleView>());
}

// The collected renderers are not remapped, since Awake gathers them again from castleParts.
void CastleView::OnRemap(platform::ObjectRemap& remap) {
    for (platform::Handle<platform::GameObject>& h : castleParts) remap.Remap(h);
    for (platform::Handle<platform::GameObject>& h : castleHiddenObjects) remap.Remap(h);
    for (platform::Handle<platform::GameObject>& h : hiddenLights) remap.Remap(h);
}

CharacterEntity* CastleView::ActiveCharacter() {
    // The entity may have been destroyed since (a new location): look again when it is gone.
    if (!_activeCharacter || !_activeCharacter->isEnabled())
        _activeCharacter = Contexts::sharedInstance()->character()->GetPlayer();
    return _activeCharacter;
}

void CastleView::OnCameraPositionChange(Vector3 cameraPosition) {
    if (_isLocked) return;
    // Dropping z keeps the camera's height above the scene out of the distance below.
    const Vector3 c{cameraPosition.x, cameraPosition.y, 0.0f};
    const Vector3 projected = GetProjectPointOnFacade(c);
    const bool near = Vector3::Distance(projected, c) < fadeDistance;
    // The same test as IsBeyondFacade, written out because the projection is also needed for the
    // distance.
    const bool cameraBeyond = projected.x < c.x && projected.y < c.y;
    const bool referenceBeyond = IsBeyondFacade(GetReferencePoint(c));
    // Near the facade the reference decides; away from it the view does.
    const bool fadeOff = cameraBeyond == referenceBeyond ? cameraBeyond : (near ? referenceBeyond : cameraBeyond);
    // With fadeDistance 4, a camera beyond the facade and a reference in front of it: at distance
    // 3 the reference wins and the facade fades in, at distance 5 the camera wins and it fades
    // out. Running this on each move is cheap, as an unchanged direction returns early.
    if (fadeOff)
        FadeOff();
    else
        FadeOn();
}

void CastleView::DecorationOn() {
    _isLocked = true;
    FadeOff();
}

// The facade comes back wherever the camera stands; the next camera move decides afresh, now that
// the lock is off.
void CastleView::DecorationOff() {
    _isLocked = false;
    FadeOn();
}

void CastleView::FadeOn() {
    // The completion may run a whole fade later, so it holds a handle and checks it instead of
    // using a bare this. The objects are hidden only once the facade covers them again.
    SetFadeActive(true, [self = platform::Handle<CastleView>(this)] {
        if (self) self->SetActiveHiddenObject(false);
    });
}

void CastleView::FadeOff() {
    SetFadeActive(false, [self = platform::Handle<CastleView>(this)] {
        if (self) self->SetActiveHiddenObject(true);
    });
}

void CastleView::KillFades() {
    // The list is moved out first: a tween's completion step clears _fades, which must not happen
    // to the vector this loop walks.
    std::vector<platform::Ref<platform::Tween>> fades = std::move(_fades);
    _fades.clear();
    for (const platform::Ref<platform::Tween>& fade : fades)
        if (fade && fade->IsActive()) fade->Kill();
}

void CastleView::SetFadeActive(bool isActive, std::function<void()> completion) {
    if (isActive == _isActive) return;
    _isActive = isActive;
    // A fade the other way still running would finish later and undo this one (disabling the
    // renderers just faded in): it stops where it is, and its completion step never runs.
    KillFades();

    // Only live renderers are taken, so the counter below matches the number of tweens started; a
    // dead handle counted in would keep it from reaching zero.
    std::vector<platform::Handle<platform::SpriteRenderer>> renderers;
    for (const platform::Handle<platform::SpriteRenderer>& r : _castlePartRenderers)
        if (r) renderers.push_back(r);

    SetActiveLights(!isActive);
    if (renderers.empty()) {
        if (completion) completion();
        return;
    }

    // Shared by all the tweens' callbacks. With three renderers it goes 3, 2, 1, 0, and only the
    // callback that brings it to 0 runs the closing steps.
    auto remaining = std::make_shared<size_t>(renderers.size());
    auto step = std::make_shared<std::function<void()>>(std::move(completion));
    const platform::Handle<CastleView> self(this);
    for (const platform::Handle<platform::SpriteRenderer>& r : renderers) {
        // An earlier fade out left the renderers disabled, and a disabled one would not show its
        // fade in.
        if (isActive) r->set_enabled(true);
        platform::Ref<platform::Tween> fade = platform::DOFade(*r, isActive ? 1.0f : 0.0f, fadeDuration);
        // A renderer destroyed mid-fade kills its tween: it is counted as done then too.
        auto done = [self, remaining, step, isActive] {
            // The zero test comes first because the count is unsigned: a callback arriving after
            // the end would otherwise wrap it round to a huge value.
            if (*remaining == 0 || --*remaining != 0) return;
            if (!self) return;
            if (!isActive)
                for (const platform::Handle<platform::SpriteRenderer>& each : self->_castlePartRenderers)
                    if (each) each->set_enabled(false);
            self->_fades.clear();
            if (*step) (*step)();
        };
        fade->OnComplete(done);
        _fades.push_back(fade);
    }
}

// With hideHiddenObjects off, the objects keep whatever state the scene gave them.
void CastleView::SetActiveHiddenObject(bool isActive) {
    if (!hideHiddenObjects) return;
    for (const platform::Handle<platform::GameObject>& object : castleHiddenObjects)
        if (object) object->SetActive(isActive);
}

void CastleView::SetActiveLights(bool isActive) {
    for (const platform::Handle<platform::GameObject>& light : hiddenLights)
        if (light) light->SetActive(isActive);
}

CastleLine CastleView::GetCastleLine(Vector3 point) const {
    CastleLine best{};
    float bestDistance = std::numeric_limits<float>::infinity();
    bool found = false;
    for (const CastleLine& line : contur) {
        // Measured to the ends, not to the piece itself. For the point (5, 1), a piece from (0, 0)
        // to (10, 0) counts as about 5.1 away, and loses to one with an end at (5, 4), which
        // counts as 3.
        const float d = std::min(Vector3::Distance(point, line.startPoint), Vector3::Distance(point, line.endPoint));
        if (!found || d < bestDistance) {
            best = line;
            bestDistance = d;
            found = true;
        }
    }
    return best;
}

Vector3 CastleView::GetProjectPointOnFacade(Vector3 point) const {
    const CastleLine line = GetCastleLine(point);
    const Vector3 d = line.Line();
    // This is the squared length, which is what the division below needs; the test after it keeps
    // a piece of no length from dividing by zero.
    const float length = Vector3::Dot(d, d);
    if (length < std::numeric_limits<float>::denorm_min()) return line.startPoint;
    // For a piece from (0, 4) to (4, 0) and the point (4, 4), the dot product is 16 and the
    // squared length 32, so the result is halfway along, at (2, 2).
    return line.startPoint + d * (Vector3::Dot(point - line.startPoint, d) / length);
}

bool CastleView::IsBeyondFacade(Vector3 point) const {
    const Vector3 projected = GetProjectPointOnFacade(point);
    // Rounding aside, only a piece that falls from left to right can give true. Over a horizontal
    // piece the projection keeps the point's x, and the strict comparison fails.
    return projected.x < point.x && projected.y < point.y;
}

Vector3 CastleView::GetReferencePoint(Vector3 cameraPosition) {
    const std::vector<MetaDataEntity*>& icons =
        Contexts::sharedInstance()->metaData()->GetGroup(MetaDataMatcher::QuestIcon())->GetEntities();
    if (icons.empty()) {
        CharacterEntity* player = ActiveCharacter();
        // Without a player or a view the origin serves as the reference.
        if (!player || !player->hasView() || !player->view()->view) return Vector3{};
        Vector3 at = player->view()->view->transform()->position();
        at.z = 0.0f;
        return at;
    }
    Vector3 best{};
    float bestDistance = std::numeric_limits<float>::infinity();
    bool found = false;
    for (MetaDataEntity* quest : icons) {
        // Icons whose value is false do not compete for the nearest place.
        if (!quest->questIcon()->value) continue;
        const Vector3 at = quest->questIcon()->initialPosition;
        const float d = Vector3::Distance(cameraPosition, at);
        if (!found || d < bestDistance) {
            best = at;
            bestDistance = d;
            found = true;
        }
    }
    return best;
}

}  // namespace game

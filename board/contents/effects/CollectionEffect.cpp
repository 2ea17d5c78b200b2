/*
 * Chooses the picture that stands for a collected item and runs the pop that precedes its flight.
 * SetItem and SetIcon put a sprite on the icon, while SetCopy hangs a copy of the item under it.
 * Launch pops the icon and drifts the whole object, and the end of the pop starts the flight.
 * OnKill stops the sequence, restores the icon and destroys the copy, leaving the object ready for
 * reuse. The subclasses run an extra sequence of their own, which they kill before calling the
 * base.
 */
#include "board/contents/effects/CollectionEffect.h"

#include <algorithm>

#include "board/contents/ALiveContent.h"
#include "board/data/ItemColorUtils.h"
#include "board/contents/ItemColorController.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace game {

namespace {

// Bounds size scaled by the part of the texture the sprite covers; none for a missing sprite.
std::optional<platform::Vector2> SizeOf(const platform::Ref<platform::Sprite>& sprite) {
    if (!sprite) return std::nullopt;
    const platform::Vector3 bounds = sprite->bounds().size();
    float rx = 1.0f;
    float ry = 1.0f;
    if (sprite->texture && sprite->texture->width() > 0 && sprite->texture->height() > 0) {
        // For bounds 2 wide and a sprite covering 64 of its texture's 128 pixels, the width
        // becomes 2 * 0.5 = 1. Without a usable texture the ratios stay 1 and the bounds count in
        // full.
        rx = sprite->rect.width / static_cast<float>(sprite->texture->width());
        ry = sprite->rect.height / static_cast<float>(sprite->texture->height());
    }
    return platform::Vector2{bounds.x * rx, bounds.y * ry};
}

}  // namespace

void CollectionEffect::Initialize() {
    NodeEffect::Initialize();
    if (!Icon) return;
    _defaultLayer = Icon->sortingLayerName();
    // Stored once: a later Initialize could find the icon already scaled by SetIcon or a tween,
    // and OnKill would then restore the wrong scale.
    if (!_defaultScale) _defaultScale = Icon->transform()->localScale();
}

void CollectionEffect::OnRemap(platform::ObjectRemap& remap) {
    NodeEffect::OnRemap(remap);
    remap.Remap(Icon);
}

void CollectionEffect::Launch() {
    // With no preparation time or no icon there is nothing to pop, so the flight starts in this
    // same call and no sequence is made.
    if (_prepareDelay <= 0.0f || !Icon) {
        StartFlight();
        return;
    }
    platform::Transform& icon = *Icon->transform();
    icon.set_localScale(platform::Vector3::one());
    _animSequence = platform::Tweens::NewSequence();
    platform::Ref<platform::Tween> pop = platform::DOScale(icon, _maxScale, _prepareDelay);
    pop->SetEase(platform::Ease::OutBack);
    // The callback holds a handle and tests isStarted, so a pop that ends after the effect is gone
    // or killed starts no flight.
    pop->OnComplete([self = platform::Handle<CollectionEffect>(this)] {
        if (self && self->isStarted) self->StartFlight();
    });
    _animSequence->Append(pop);
    const platform::Vector3 from = transform()->position();
    const platform::Vector3 towards = TargetPoint() - from;
    // The drift covers one unit towards the target: from (0, 0) with the target at (3, 4) it ends
    // at (0.6, 0.8). Closer than 1e-5 there is no usable direction, so the object stays in place.
    platform::Vector3 end = towards.magnitude() < 1e-5f ? from : from + towards.normalized();
    end.z = 0.0f;
    // The drift lasts 0.2 longer than the pop. With the default delay of 0.35 the flight starts at
    // 0.35, while the drift would run until 0.55.
    platform::Ref<platform::Tween> drift = platform::DOMove(*transform(), end, _prepareDelay + 0.2f);
    drift->SetEase(platform::Ease::InOutExpo);
    _animSequence->Join(drift);
    _animSequence->Append(platform::DOScale(icon, _minScale, _scaleReduceTime));
}

void CollectionEffect::SetItem(ALiveContent* item, ItemColor color) {
    if (!item) return;
    platform::Handle<platform::SpriteRenderer> renderer = item->GetMainRenderer();
    if (!renderer) return;
    if (ItemColorUtils::IsPhysicalColor(color))
        if (platform::Handle<ItemColorController> controller = renderer->GetComponent<ItemColorController>()) {
            SetIcon(controller->GetSprite(color));
            return;
        }
    SetIcon(renderer->sprite);
}

void CollectionEffect::SetIcon(platform::Ref<platform::Sprite> sprite) {
    if (!Icon) return;
    // SetCopy switches the icon's renderer off, so an object reused with a sprite has to switch it
    // on again.
    Icon->set_enabled(true);
    // The old sprite must be measured before it is replaced, since its size is the box the new one
    // is fitted to.
    const std::optional<platform::Vector2> before = SizeOf(Icon->sprite);
    const std::optional<platform::Vector2> after = SizeOf(sprite);
    Icon->sprite = std::move(sprite);
    if (!before || !after || after->x <= 0.0f || after->y <= 0.0f) return;
    // The smaller ratio makes both sides fit: a 4 by 1 picture in a 2 by 2 box gives min(0.5, 2) =
    // 0.5 and is drawn 2 by 0.5. A picture smaller than the box is enlarged.
    const float ratio = std::min(before->x / after->x, before->y / after->y);
    Icon->transform()->set_localScale(Icon->transform()->localScale() * ratio);
}

void CollectionEffect::SetCopy(ALiveContent* item) {
    if (!item) return;
    platform::Transform* parent = transform();
    if (Icon) {
        Icon->set_enabled(false);
        // Just the icon's renderer is off; its transform stays in use as the copy's parent, so the
        // scale tweens on the icon also scale the copy.
        parent = Icon->transform();
    }
    _itemCopy = platform::Object::Instantiate(platform::Handle<ALiveContent>(item), parent, false);
    if (!_itemCopy) return;
    _spriterRenderers.clear();
    for (platform::Handle<platform::SpriteRenderer>& renderer :
         _itemCopy->gameObject()->GetComponentsInChildren<platform::SpriteRenderer>(false)) {
        renderer->set_enabled(true);
        if (Icon) {
            renderer->set_sortingLayerName(Icon->sortingLayerName());
            renderer->sortingOrder = Icon->sortingOrder;
        }
        _spriterRenderers.push_back(std::move(renderer));
    }
}

void CollectionEffect::SetLayer(const std::string& sortingLayer) {
    if (!sortingLayer.empty() && Icon) Icon->set_sortingLayerName(sortingLayer);
}

void CollectionEffect::OnKill() {
    _resourceCount = 0;
    // Stopped before the icon's scale is restored below, or a running tween would go on changing
    // it.
    if (_animSequence) _animSequence->Kill();
    _animSequence = nullptr;
    NodeEffect::OnKill();
    if (Icon) {
        Icon->sprite = nullptr;
        Icon->set_sortingLayerName(_defaultLayer);
        if (_defaultScale) Icon->transform()->set_localScale(*_defaultScale);
    }
    // The copy was made by SetCopy for this one flight and belongs to the effect, so its whole
    // object is destroyed rather than kept for the next use.
    if (_itemCopy) platform::Object::Destroy(platform::Handle<platform::Object>(_itemCopy->gameObject()));
    _itemCopy = nullptr;
    _spriterRenderers.clear();
}

void BottleCollectionEffect::SetCollecting(bool value) {
    if (_animator) _animator->SetBool("collecting", value);
}

// The preparation delay counts twice: once as this wait and again as the pop in the base launch.
// With 0.35 the flight starts after about 0.7.
void BottleCollectionEffect::Launch() {
    _delay = platform::Tweens::NewSequence();
    _delay->AppendInterval(_prepareDelay);
    _delay->AppendCallback([self = platform::Handle<BottleCollectionEffect>(this)] {
        if (!self || !self->isStarted) return;
        self->CollectionEffect::Launch();
        // The offset is subtracted: a target of (5, 3) with an offset of (1, 0) becomes (4, 3),
        // with z set to 0.
        self->targetPosition = {self->targetPosition.x - self->_goalOffset.x,
                                self->targetPosition.y - self->_goalOffset.y, 0.0f};
    });
}

void BottleCollectionEffect::OnKill() {
    // A wait still pending must not launch an effect that is back in the pool; the isStarted test
    // alone would let it through if the object had been started again meanwhile.
    if (_delay) _delay->Kill();
    _delay = nullptr;
    CollectionEffect::OnKill();
}

void BottleCollectionEffect::OnRemap(platform::ObjectRemap& remap) {
    CollectionEffect::OnRemap(remap);
    remap.Remap(_animator);
}

void SmallPartCollectionEffect::Launch() {
    if (Icon) {
        platform::Transform& icon = *Icon->transform();
        icon.set_localScale(platform::Vector3::one() * _maxScale);
        _shrink = platform::Tweens::NewSequence();
        if (_maxScale == _minScale) _minScale -= 0.02f;
        platform::Ref<platform::Tween> shrink =
            platform::DOBlendableScaleBy(icon, platform::Vector3::one() * _minScale, _scaleReduceTime);
        shrink->SetEase(_scaleCurve);
        _shrink->Append(shrink);
    }
    CollectionEffect::Launch();
}

void SmallPartCollectionEffect::OnKill() {
    // The base restores the icon's scale, so the shrink has to be stopped first.
    if (_shrink) _shrink->Kill();
    _shrink = nullptr;
    CollectionEffect::OnKill();
}

}  // namespace game

#pragma once
// The flight of a collected item's picture (or a copy of the item itself) to its counter: a pop
// that drifts towards the target, then the curved flight while the picture shrinks.

#include <optional>
#include <string>
#include <vector>

#include "board/data/ItemColor.h"
#include "board/contents/effects/StrikeEffect.h"
#include "platform/base/Ref.h"
#include "platform/math/AnimationCurve.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace platform {
class Animator;
class Sequence;
class Sprite;
class SpriteRenderer;
}  // namespace platform

namespace game {

class ASlotContent;

class CollectionEffect : public NodeEffect {
public:
    platform::Handle<platform::SpriteRenderer> Icon;
    std::vector<platform::Handle<platform::SpriteRenderer>> _spriterRenderers;
    ItemColor _color = ItemColor::Unknown;
    platform::Handle<ALiveContent> _itemCopy;
    float _prepareDelay = 0.35f;
    float _maxScale = 1.35f;
    float _minScale = 0.7f;
    float _scaleReduceTime = 1.0f;
    platform::Ref<platform::Sequence> _animSequence;
    std::string _defaultLayer;

    int32_t ResourceCount() const { return _resourceCount; }
    void SetResourceCount(int32_t count) { _resourceCount = count; }
    void SetItemColor(ItemColor color) { _color = color; }
    ItemColor GetItemColor() const { return _color; }

    // The item's main sprite, or the one its colour controller lists for a physical colour.
    void SetItem(ALiveContent* item, ItemColor color);
    // Never outgrows the box of the template's picture; a missing sprite leaves the scale.
    void SetIcon(platform::Ref<platform::Sprite> sprite);
    // A copy of the item flies in place of the icon, drawn in the icon's layer and order.
    void SetCopy(ALiveContent* item);
    // An empty name changes nothing.
    void SetLayer(const std::string& sortingLayer);

    void Initialize() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Launch() override;

private:
    int32_t _resourceCount = 0;
    // The icon's scale on the template, given back at the kill so that a reused icon does not
    // compound the scaling of earlier pictures.
    std::optional<platform::Vector3> _defaultScale;
};

// The basket's bottle: waits, then flies to a point offset from the goal.
class BottleCollectionEffect : public CollectionEffect {
public:
    platform::Handle<platform::Animator> _animator;
    platform::Vector2 _goalOffset = platform::Vector2::zero();
    // The animator's boolean "collecting".
    void SetCollecting(bool value);
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Launch() override;

private:
    // The wait before the launch, apart from the launch's own sequence.
    platform::Ref<platform::Sequence> _delay;
};

// A small part that starts big and shrinks along a curve while it flies.
class SmallPartCollectionEffect : public CollectionEffect {
public:
    platform::AnimationCurve _scaleCurve;
    void OnKill() override;

protected:
    void Launch() override;

private:
    // The shrink, apart from the launch's own sequence, so that the kill stops both.
    platform::Ref<platform::Sequence> _shrink;
};

class PassThroughCollectionEffect : public CollectionEffect {};

}  // namespace game

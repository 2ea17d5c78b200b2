#pragma once
// A location's links to its scene objects, one per location scene: the lights, the canvas world
// indicators are created in, the long-press image, the indicator view, the chapter border, the
// automatic test's pause button and the two clips added to decoration views. The meta game set-up
// puts it in the metaData context when the location starts.

#include "core/meta/MetaDataTypes.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
struct AnimationClip;
}  // namespace platform

namespace game {

class IndicatorsView;
class LocationChapterBorder;

class MetaLinks : public platform::Behaviour, public IMetaLinks {
public:
    MetaLinks() = default;
    MetaLinks(const MetaLinks& o) = default;

    platform::Handle<platform::GameObject> lights;
    // Named apart from the entity model's interactiveCanvas(), which reads it.
    platform::Handle<platform::RectTransform> interactiveCanvasRect;
    platform::Handle<platform::Image> longClickImage;
    platform::Handle<::game::IndicatorsView> indicatorsView;
    platform::Handle<::game::LocationChapterBorder> locationChapterBorder;
    platform::Handle<platform::GameObject> autoTestPauseButtonPrefab;
    platform::Ref<platform::AnimationClip> decorationSetAnimation;      // added as "set"
    platform::Ref<platform::AnimationClip> decorationPreviewAnimation;  // added as "preview"

    const platform::Handle<platform::GameObject>& Lights() const { return lights; }
    const platform::Handle<platform::RectTransform>& InteractiveCanvas() const {
        return interactiveCanvasRect;
    }
    const platform::Handle<platform::Image>& LongClickImage() const { return longClickImage; }
    const platform::Handle<::game::IndicatorsView>& IndicatorsView() const { return indicatorsView; }
    const platform::Handle<::game::LocationChapterBorder>& LocationChapterBorder() const {
        return locationChapterBorder;
    }
    const platform::Handle<platform::GameObject>& AutoTestPauseButtonPrefab() const {
        return autoTestPauseButtonPrefab;
    }
    const platform::Ref<platform::AnimationClip>& DecorationSetAnimation() const {
        return decorationSetAnimation;
    }
    const platform::Ref<platform::AnimationClip>& DecorationPreviewAnimation() const {
        return decorationPreviewAnimation;
    }

    // None when the canvas is unset or gone.
    platform::Transform* interactiveCanvas() override;

    // Only links whose classes are known here are remapped: a copy keeps the original's
    // chapter border.
    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game

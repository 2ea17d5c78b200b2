/*
 * Builds tweens from a getter, a setter, an end value and a duration in seconds or whatever unit
 * the tween library takes. Sprite, skeleton, camera and light tweens go through TweenComponent,
 * and material tweens through OnMaterial, because a material is not a component and needs its own
 * lifetime handling.
 */
#include "platform/render/RenderTweens.h"

#include "platform/render/Camera.h"
#include "platform/render/Light2D.h"
#include "platform/tween/ComponentTween.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skeleton.h"

namespace platform {
namespace {

// Wraps a material getter and setter so that both lock a weak pointer on each call. A running
// tween therefore does not keep the material alive. Once it is gone, the getter returns a default
// T and the setter does nothing.
template <class T, class Get, class Set>
Ref<Tween> OnMaterial(const Ref<Material>& m, Get get, Set set, T end, float d) {
    std::weak_ptr<Material> w = m;
    auto tw = Tweens::To<T>(
        [w, get]() -> T {
            auto p = w.lock();
            return p ? get(*p) : T{};
        },
        [w, set](T v) {
            if (auto p = w.lock()) set(*p, v);
        },
        end, d);
    // The address serves as the tween's target, its identity for lookups. It is not used here to
    // reach the material.
    tw->SetTarget(static_cast<const void*>(m.get()));
    return tw;
}

}  // namespace

Ref<Tween> DOColor(SpriteRenderer& r, Color end, float d) {
    return TweenComponent<Color>(r, [](SpriteRenderer& s) { return s.color; }, [](SpriteRenderer& s, Color c) { s.color = c; }, end, d);
}
// Writes alpha alone, so red, green and blue can be changed by other code while the fade runs.
Ref<Tween> DOFade(SpriteRenderer& r, float endAlpha, float d) {
    return TweenComponent<float>(r, [](SpriteRenderer& s) { return s.color.a; }, [](SpriteRenderer& s, float a) { s.color.a = a; },
                              endAlpha, d);
}
// Uses the same property as the material DOFade, and a colour includes alpha, so running both at
// once makes them write over each other's alpha.
Ref<Tween> DOColor(const Ref<Material>& m, Color end, float d) { return DOColor(m, end, "_Color", d); }
Ref<Tween> DOColor(const Ref<Material>& m, Color end, const std::string& prop, float d) {
    // The lambdas hold their own copy of the property name, since they outlive this call and the
    // caller's string may not.
    return OnMaterial<Color>(m, [prop](Material& x) { return x.GetColor(prop); },
                             [prop](Material& x, Color c) { x.SetColor(prop, c); }, end, d);
}
Ref<Tween> DOFade(const Ref<Material>& m, float endAlpha, float d) {
    return OnMaterial<float>(m, [](Material& x) { return x.color().a; },
                             [](Material& x, float a) {
                                 // The colour is read afresh at each step and written back whole,
                                 // which keeps changes made to the other channels in between. A
                                 // material with no colour set reads as white, so its alpha starts
                                 // from 1.
                                 Color c = x.color();
                                 c.a = a;
                                 x.set_color(c);
                             },
                             endAlpha, d);
}
// Moves the offset of "_MainTex", which reads as zero if it was never set.
Ref<Tween> DOOffset(const Ref<Material>& m, Vector2 end, float d) {
    return OnMaterial<Vector2>(m, [](Material& x) { return x.mainTextureOffset(); },
                               [](Material& x, Vector2 v) { x.set_mainTextureOffset(v); }, end, d);
}
Ref<Tween> DOFloat(const Ref<Material>& m, float end, const std::string& prop, float d) {
    return OnMaterial<float>(m, [prop](Material& x) { return x.GetFloat(prop); },
                             [prop](Material& x, float v) { x.SetFloat(prop, v); }, end, d);
}
// Reaches the colour through the skeleton's own accessors, whereas the fade below writes the
// skeleton's alpha field directly.
Ref<Tween> DOColor(SkeletonAnimation& s, Color end, float d) {
    return TweenComponent<Color>(s, [](SkeletonAnimation& k) { return k.Skeleton().GetColor(); },
                              [](SkeletonAnimation& k, Color c) { k.Skeleton().SetColor(c); }, end, d);
}
Ref<Tween> DOFade(SkeletonAnimation& s, float endAlpha, float d) {
    return TweenComponent<float>(s, [](SkeletonAnimation& k) { return k.Skeleton().a; },
                              [](SkeletonAnimation& k, float a) { k.Skeleton().a = a; }, endAlpha, d);
}
Ref<Tween> DOOrthoSize(Camera& c, float end, float d) {
    return TweenComponent<float>(c, [](Camera& k) { return k.orthographicSize; }, [](Camera& k, float v) { k.orthographicSize = v; },
                              end, d);
}

Ref<Tween> DOColor(Light2D& l, Color end, float d) {
    return TweenComponent<Color>(l, [](Light2D& k) { return k.color; }, [](Light2D& k, Color c) { k.color = c; }, end, d);
}
// Changes intensity apart from colour, so it can run beside DOColor on the same light.
Ref<Tween> DOIntensity(Light2D& l, float end, float d) {
    return TweenComponent<float>(l, [](Light2D& k) { return k.intensity; }, [](Light2D& k, float v) { k.intensity = v; }, end, d);
}

}  // namespace platform

/*
 * Turns a list of path points into a tween over one float that runs from 0 to 1. When the tween
 * starts, its getter samples the path from the element's current position and records the running
 * length at each sample. Each step then maps the eased value to a distance along that length,
 * which gives even speed however unevenly the samples lie. Both callbacks share one PathWalk, so
 * the getter has to run before a step can move anything.
 */
#include "core/behaviours/DOAnchoredPath.h"

#include <algorithm>

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TransformTweens.h"

namespace game {

namespace {

// The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
platform::Vector3 Bezier(platform::Vector3 p0, platform::Vector3 c0, platform::Vector3 c1, platform::Vector3 p1, float t) {
    const float u = 1.0f - t;
    return p0 * (u * u * u) + c0 * (3.0f * u * u * t) + c1 * (3.0f * u * t * t) + p1 * (t * t * t);
}

// The points the element walks through, from `start`.
std::vector<platform::Vector3> Sample(platform::Vector3 start, const std::vector<platform::Vector3>& path, PathType type,
                                      int32_t resolution) {
    if (type == PathType::CubicBezier) {
        std::vector<platform::Vector3> out{start};
        platform::Vector3 from = start;
        // Each group is stored as end, first control, second control, and its end becomes the next
        // group's start. Only whole groups count: seven points give two segments and the seventh
        // is not used.
        for (size_t i = 0; i + 2 < path.size(); i += 3) {
            const platform::Vector3 to = path[i], c0 = path[i + 1], c1 = path[i + 2];
            // Starts at 1 because the segment's start is already in the list. The last sample is
            // the given end itself, so rounding cannot shift the joints.
            for (int32_t k = 1; k <= resolution; ++k)
                out.push_back(k == resolution ? to : Bezier(from, c0, c1, to, static_cast<float>(k) / static_cast<float>(resolution)));
            from = to;
        }
        return out;
    }
    std::vector<platform::Vector3> points{start};
    points.insert(points.end(), path.begin(), path.end());
    const auto kind = type == PathType::CatmullRom ? platform::PathType::CatmullRom : platform::PathType::Linear;
    return platform::SamplePath(points, kind, resolution);
}

// Walks the sampled points at constant speed: `e` 0 is the first, 1 the last.
struct PathWalk {
    std::vector<platform::Vector3> samples;
    std::vector<float> lengths;
    bool built = false;

    void Build(std::vector<platform::Vector3> points) {
        samples = std::move(points);
        // Entry i holds the distance walked from the first sample to sample i, so the last entry
        // is the whole length.
        lengths.assign(samples.size(), 0.0f);
        for (size_t i = 1; i < samples.size(); ++i)
            lengths[i] = lengths[i - 1] + platform::Vector3::Distance(samples[i - 1], samples[i]);
        built = true;
    }

    platform::Vector3 At(float e) const {
        // A path with one sample or no length has nothing to interpolate. Easing that goes below 0
        // or above 1 is held at the path's ends.
        if (e <= 0.0f || samples.size() == 1 || lengths.back() <= 0.0f) return samples.front();
        if (e >= 1.0f) return samples.back();
        const float s = e * lengths.back();
        // Finds the segment holding distance s. With samples at x = 0, 10 and 40, the lengths are
        // 0, 10 and 40; e = 0.5 gives s = 20, i = 2 and k = 10 / 30, which lands at x = 20.
        size_t i = 1;
        while (i + 1 < lengths.size() && lengths[i] < s) ++i;
        const float seg = lengths[i] - lengths[i - 1];
        const float k = seg > 0.0f ? (s - lengths[i - 1]) / seg : 1.0f;
        return platform::Vector3::LerpUnclamped(samples[i - 1], samples[i], k);
    }
};

}  // namespace

platform::Ref<platform::Tween> DOAnchoredPath(platform::RectTransform& target, std::vector<platform::Vector3> path,
                                              float duration, PathType pathType, PathMode pathMode, int32_t resolution,
                                              std::optional<platform::Color> gizmoColor) {
    (void)pathMode;
    (void)gizmoColor;
    // With 0 samples per segment the Bezier loop would add no points at all.
    resolution = std::max(resolution, 1);
    auto walk = platform::MakeRef<PathWalk>();
    platform::Handle<platform::RectTransform> handle(&target);
    auto tween = platform::Tweens::To<float>(
        // Read when the tween starts: the path begins where the element stands then.
        [walk, handle, path = std::move(path), pathType, resolution]() {
            // Samples once only: a later call must not rebuild the path from a position the tween
            // has already changed.
            if (!walk->built) {
                platform::RectTransform* rect = handle.Get();
                const platform::Vector3 start =
                    rect ? platform::Vector3{rect->anchoredPosition.x, rect->anchoredPosition.y, 0.0f}
                         : platform::Vector3{};
                walk->Build(Sample(start, path, pathType, resolution));
            }
            return 0.0f;
        },
        [walk, handle](float e) {
            // The handle is resolved at each step, so a step after the element is gone does
            // nothing.
            platform::RectTransform* rect = handle.Get();
            if (!rect || !walk->built) return;
            const platform::Vector3 v = walk->At(e);
            rect->anchoredPosition = platform::Vector2{v.x, v.y};
        },
        1.0f, duration);
    tween->SetTarget(static_cast<const platform::Object*>(&target));
    return tween;
}

}  // namespace game

#pragma once
// The designer's meta tutorial steps: what each step shows, which scene objects it lifts above
// the shadow and which buttons alone answer while it shows.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/math/Vectors.h"

namespace game {

enum class TutorialArrowAnimation : int32_t { Default = 0, Tap = 1, LongTap = 2 };
PLATFORM_ENUM(TutorialArrowAnimation, Default, Tap, LongTap)

enum class Anchor : int32_t { None = 0, Top = 1 };
PLATFORM_ENUM(Anchor, None, Top)

struct TutorialTarget {
    std::string targetName;
    bool IsOverrideSorting = true;
    bool IsSpriteRenderer = false;
    bool isWorldObject = false;
    bool isNeedArrow = false;
    bool isHand = false;
    TutorialArrowAnimation arrowAnimation = TutorialArrowAnimation::Default;
    platform::Vector3 arrowOffset;  // x, y: pointer offset; z: pointer rotation in degrees
    game::Anchor Anchor = game::Anchor::None;
};

struct TutorialStep {
    std::string id;
    std::string nextID;  // empty ends the chain
    std::string title;   // localisation token; empty hides the description
    platform::Vector2 panelPosition;
    bool closeByClick = false;
    float HoldingTime = 0.0f;  // seconds of real time before an end request counts
    bool InterruptByBackButton = false;
    bool hasShadow = false;
    bool hasFrame = false;
    bool waitWindowClose = false;
    bool cacheOnSceneChange = false;
    bool cameraFocus = false;
    platform::Vector3 focusPoint;
    bool ignoreBackButton = false;
    std::vector<TutorialTarget> tutorialTargets;
    std::vector<std::string> buttons;
};

class TutorialMetaConfig {
public:
    std::vector<platform::Ref<TutorialStep>> tutorialSteps;

    // The first step with exactly this id; false and null when there is none.
    bool GetStep(const std::string& id, platform::Ref<TutorialStep>& step) const;
};

}  // namespace game

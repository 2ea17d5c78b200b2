#pragma once
// Effects that play one clip, "Effect", on their content animator and are complete when it has
// run; among them the floating texts and score numbers.

#include <string>
#include <vector>

#include "board/contents/Capabilities.h"
#include "board/contents/effects/AEffect.h"
#include "platform/loop/Routine.h"
#include "platform/scene/Handle.h"

namespace platform {
class TextLabel;
}

namespace game {

class AnimationEffect : public AEffect, public IAnimated {
public:
    static inline const std::string clipName = "Effect";

    void Initialize() override;
    // Without an animator there is nothing to wait for.
    bool IsComplete() override;
    std::vector<std::string> GetAnimationNames() override;

protected:
    void Launch() override;
};

// A localised text that pops up on the board and is kept inside the screen's edges.
class PopUpTextEffect : public AnimationEffect {
public:
    platform::Handle<platform::TextLabel> _label;
    int32_t charactersCount = 16;
    float maxFontSize = 36.0f;
    float minFontSize = 24.4f;
    float _edgeOffset = 0.1f;
    // The arguments of the last SetText, readable without a localiser.
    std::string Key;
    std::string Prefix;

    platform::TextLabel* Label() const;
    virtual void SetText(const std::string& key, const std::string& prefix);
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void KeepOnScreen();
};

// A floating score number.
class ScoreEffect : public AnimationEffect {
public:
    platform::Handle<platform::TextLabel> Label;
    // The text last written, also without a label.
    std::string LabelText;
    void SetScore(const std::string& text);
    void OnRemap(platform::ObjectRemap& remap) override;
};

class DestroyingEffect : public AnimationEffect {
public:
    // For callers that wait: one frame, then until complete.
    platform::Routine Playing();
};

class LandingEffect : public AnimationEffect {};

}  // namespace game

#pragma once
// Fits the board's field node to the screen: screens much narrower than the UI's reference
// aspect get a smaller field.

#include "platform/base/Event.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

namespace game {

class FieldScaler : public platform::Behaviour {
public:
    // Raised after every rescale with the new scale.
    static platform::Event<platform::Vector2>& OnScaleChanged();
    // The last scale applied (both components equal).
    static platform::Vector2 CurrentScale();

    // The screen's UI root; its canvas scaler gives the reference resolution.
    platform::Handle<platform::RectTransform> UIRoot;
    float _defaultScale = 1.0f;
    // Only the scale changes, not the position.
    bool OnlyScale = false;
    bool SaveAspect = true;
    bool LimitedScale = true;

    // The UI root's width, rounded half to even, over the reference width.
    float GetWidthScaleFactor() const;

    void Start() override;
    void Update() override;

private:
    void Rescale();
    platform::Vector2 RootSize() const;

    float _currentScreenHeight = 0.0f;
    float _currentScreenWidth = 0.0f;
    float _referenceWidth = 0.0f;
    float _referenceHeight = 0.0f;
    platform::Vector2 _defaultLocalPos;
};

}  // namespace game

#pragma once
// The base of the board's short-lived effects: a pooled object that is emitted, placed, started
// once with Play and, unless told otherwise, sent back to the pool by its kill timer as soon as
// it reports itself complete.

#include "board/contents/ALiveContent.h"
#include "board/data/ItemColor.h"
#include "platform/scene/Handle.h"

namespace game {

class ContentAnimator;
class ContentSound;

class AEffect : public ALiveContent {
public:
    // Cleared on templates whose owner kills them.
    bool killAfterLifetime = true;
    platform::Handle<ContentSound> sound;
    platform::Handle<ContentAnimator> animator;
    bool isStarted = false;
    // The colour of the last repaint, Unknown when never repainted: what a headless test reads
    // instead of pixels.
    ItemColor LastColor = ItemColor::Unknown;

    bool IsStarted() const { return isStarted; }
    // Nothing while it already runs.
    void Play();
    virtual bool IsComplete() = 0;
    // Recolours every colour controller among its children, inactive ones included.
    virtual void Repaint(ItemColor color);

    void Initialize() override;
    void OnKill() override;
    // A scene object that is not a pool template plays when it first becomes active.
    void Start() override;
    // The kill timer: once started, the effect is killed the first frame it is complete.
    void Update() override;

protected:
    virtual void Launch() = 0;

private:
    // Kills at once when complete; true when it did.
    bool CheckKill();
    bool IsPoolTemplate();
    bool _killTimer = false;
};

}  // namespace game

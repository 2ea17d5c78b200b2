#pragma once
// A pooled board effect as the board core sees it: played at a place, recoloured for a colour.

#include <string>

#include "board/contents/ALiveContent.h"
#include "board/data/ItemColor.h"
#include "platform/scene/GameObject.h"

namespace game {

class AEffect : public ALiveContent {
public:
    bool IsStarted() const { return _started; }
    // Nothing when already started; else activates the effect, marks it started and launches it.
    virtual void Play() {
        if (_started) return;
        gameObject()->SetActive(true);
        _started = true;
        Launch();
    }
    virtual void Repaint(ItemColor color) { LastColor = color; }
    // The colour given by the last repaint; Unknown when never repainted.
    ItemColor LastColor = ItemColor::Unknown;
    // A copy handed out again plays anew.
    void OnKill() override {
        _started = false;
        ALiveContent::OnKill();
    }

protected:
    virtual void Launch() {}
    bool _started = false;
};

// An effect that plays a particle system.
class ParticleEffect : public AEffect {};

}  // namespace game

namespace game {

// The floating score number; its label text is written by the effect manager.
class ScoreEffect : public AEffect {
public:
    std::string LabelText;
};

// The floating localised text.
class PopUpTextEffect : public AEffect {
public:
    std::string Key;
    std::string Prefix;
    virtual void SetText(const std::string& key, const std::string& prefix) {
        Key = key;
        Prefix = prefix;
    }
};

}  // namespace game

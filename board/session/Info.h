#pragma once
// The board scene's UI references, and the drawing-layer names the board uses.

#include "board/Fwd.h"
#include "board/data/SlotSettings.h"
#include "board/engine/SortingLayersMap.h"
#include "platform/render/Fwd.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Fwd.h"

namespace game {

class Info : public platform::Behaviour {
public:
    platform::Handle<game::SessionAssistant> SessionAssistant;
    platform::Handle<CumulativeBoosterPanel> CumulitiveUI;
    platform::Handle<MoveCounterPanel> MoveCounterUI;
    // The goal counters panel; the goals fill it, the board only keeps it.
    platform::Handle<platform::Behaviour> TargetPanel;
    // Where booster flights start.
    platform::Handle<platform::Transform> TroikaBoosterStart;
    platform::Handle<platform::Transform> RiddleBoosterStart;
    platform::Handle<platform::Transform> PreboostersStartPosition;
    platform::Handle<platform::ParticleSystem> LoopPortal;
    // Played by the match-3 rule when the board is refreshed.
    platform::Handle<platform::Animation> refreshPopup;
    platform::Handle<platform::GameObject> coinsTopPanelObject;
    platform::Handle<platform::TextLabel> coinsTopPanelLabel;
    // Full-screen input blocker, switched by the merge rule and the board dialogues.
    platform::Handle<platform::Image> UIBlocker;
    platform::Handle<platform::Button> MergeInfoFullScreenButton;
    game::SortingLayersMap SortingLayersMap;

    // Fills the effect colour table.
    void Awake() override;

    // The slot-content kind of a live content: chips and coins are chips; none and anything
    // that is not a slot content kind are Unknown.
    static SlotContent::Type GetContentType(const ALiveContent* content);
};

}  // namespace game

/*
 * Builds the object trees of the character booster's panel and of the move counter, and fills in
 * the component fields that point at their parts. MakeBoosterUI runs the two makers in turn, each
 * hanging its tree under the Info's object, then gives the same handles to the Info and to the
 * caller. Parts that must not show at first are switched off as they are made.
 */
#include "content/board/SampleBoosterUI.h"

#include "board/session/Info.h"
#include "features/boosters/CumulitiveBusterDecorations.h"
#include "features/boosters/Match3Targets.h"
#include "features/boosters/MoveCounterUI.h"
#include "platform/render/Particles.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// The active state is set before the child is returned, so a component the caller adds to a hidden
// child lands on an object that is already off.
Handle<GameObject> UiChild(const Handle<GameObject>& parent, const char* name, bool active = true) {
    auto child = GameObject::Create(name, platform::TransformKind::Rect);
    child->transform()->SetParent(parent->transform(), false);
    child->SetActive(active);
    return child;
}

// MakePanel calls this while its own root is still off, so the block is wired before it becomes
// active.
Handle<Match3Targets> MakeTargets(const Handle<GameObject>& parent) {
    auto root = UiChild(parent, "Match3Targets");
    auto targets = root->AddComponent<Match3Targets>();
    targets->TargetsPanel = UiChild(root, "TargetsPanel")->AddComponent<platform::Image>();
    targets->Moves = UiChild(root, "Moves");
    targets->Targets = UiChild(root, "Targets");
    targets->CumulitiveBoosterPanel = UiChild(root, "BoosterPanel", false);
    targets->targetPanelWithBoosterShift = {-120.0f, 0.0f, 0.0f};
    return targets;
}

Handle<CumulitiveBusterDecorations> MakePanel(const Handle<GameObject>& parent) {
    auto root = UiChild(parent, "CumulitiveUI");
    // Wired before it is enabled: an enabled panel shows its character parent at once.
    root->SetActive(false);
    auto panel = root->AddComponent<CumulitiveBusterDecorations>();
    panel->CharacterUI = UiChild(root, "CharacterUI", false);
    panel->Character = UiChild(panel->CharacterUI, "Character")->transform();
    // The slider sits on the bar object itself and the other parts are its children, so switching
    // the bar shows or hides them together. FullEffect has its own off state and stays hidden when
    // the bar appears.
    panel->ProgressBar = UiChild(root, "ProgressBar", false);
    panel->ProgressSlider = panel->ProgressBar->AddComponent<platform::Slider>();
    panel->ProgressBarIcon = UiChild(panel->ProgressBar, "Icon")->AddComponent<platform::Image>();
    panel->ProgressBarFiller = UiChild(panel->ProgressBar, "Filler")->AddComponent<platform::Image>();
    panel->ProgressBarFillEffect = UiChild(panel->ProgressBar, "FillGlow")->AddComponent<platform::ParticleSystem>();
    panel->BoosterFullEffect = UiChild(panel->ProgressBar, "FullEffect", false)->AddComponent<platform::ParticleSystem>();
    panel->ProgressText = UiChild(panel->ProgressBar, "ProgressText")->AddComponent<platform::TextLabel>();
    panel->Targets = MakeTargets(root);
    root->SetActive(true);
    return panel;
}

Handle<MoveCounterUI> MakeMoveCounter(const Handle<GameObject>& parent) {
    auto root = UiChild(parent, "MoveCounter");
    auto counter = root->AddComponent<MoveCounterUI>();
    counter->Counter1 = UiChild(root, "Counter1")->AddComponent<platform::TextLabel>();
    counter->Counter2 = UiChild(root, "Counter2")->AddComponent<platform::TextLabel>();
    // A switched-off pattern for the popup: the group and the label share one object, so the
    // label's handle is enough to reach both.
    auto popup = UiChild(root, "AddMovesFX", false);
    popup->AddComponent<platform::CanvasGroup>();
    counter->AddMovesFXTemplate = popup->AddComponent<platform::TextLabel>();
    return counter;
}

}  // namespace

// There is no look for an earlier pair: each call builds new trees and points the Info at them.
BoosterUI MakeBoosterUI(Info& info) {
    BoosterUI ui;
    ui.Panel = MakePanel(info.gameObject());
    ui.MoveCounter = MakeMoveCounter(info.gameObject());
    info.CumulitiveUI = ui.Panel;
    info.MoveCounterUI = ui.MoveCounter;
    return ui;
}

}  // namespace game::samples

/*
 * Puts a tutorial step on screen and takes it off again. SetParameters fills and shows the panel,
 * SetArrows adds one pointer per call under a target, and HideFull or HideTemporary closes
 * everything through a shared helper. The arrows list ties these together: it holds the pointers
 * added since the last reset, so that hiding can close them.
 */
#include "ui/tutorial/TutorialPanel.h"

#include "core/localization/LocalizationHelper.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/animations/ShadowAnimation.h"
#include "ui/buttons/BaseButton.h"
#include "ui/elements/BasePanel.h"
#include "ui/tutorial/TutorialArrow.h"
#include "ui/tutorial/TutorialMetaConfig.h"

namespace game {

using platform::Handle;

// Members are copied by hand, so a new designer reference has to be added here and in OnRemap, or
// copies will lack it.
TutorialPanel::TutorialPanel(const TutorialPanel& o)
    : Behaviour(o),
      descriptionElement(o.descriptionElement),
      closeButton(o.closeButton),
      panel(o.panel),
      shadow(o.shadow),
      arrowPrefab(o.arrowPrefab),
      handPrefab(o.handPrefab),
      frame(o.frame),
      blockRaycastImage(o.blockRaycastImage),
      _root(o._root) {}

void TutorialPanel::SetParameters(const TutorialStep& step) {
    if (!panel) return;
    // A step that arrives while the panel is on its way out is queued, and this method starts over
    // with it once the panel is hidden. Text, shadow and frame stay as they are until then.
    if (panel->Status() == ElementStatus::Hiding) {
        // The step is copied: the caller's step may change before the panel is hidden.
        Handle<TutorialPanel> self(this);
        TutorialStep pending = step;
        panel->OnHiddenAction += platform::Delegate<void()>([self, pending] {
            if (self) self->SetParameters(pending);
        });
        return;
    }
    if (descriptionElement) {
        if (step.title.empty()) {
            descriptionElement->gameObject()->SetActive(false);
        } else {
            descriptionElement->gameObject()->SetActive(true);
            std::function<std::string()> textFunction;
            // Overrides are looked up only for steps with a title; a step without one leaves its
            // override pending.
            if (_descOverridesMap.TryGetValue(step.id, textFunction)) {
                // Removed before the function is called, so it serves one showing, and the
                // function may itself register a new override for this id. An empty function gives
                // an empty text.
                _descOverridesMap.Remove(step.id);
                descriptionElement->set_text(textFunction ? textFunction() : std::string());
            } else {
                descriptionElement->set_text(LocalizationHelper::GetStringByToken(step.title));
            }
        }
    }
    // Equal anchors pin the root to a single point, given in fractions of its parent: (0.5, 0) is
    // the middle of the bottom edge.
    if (_root) {
        _root->anchorMin = step.panelPosition;
        _root->anchorMax = step.panelPosition;
    }
    if (shadow) {
        if (step.hasShadow) shadow->Show(nullptr);
        else shadow->Hide(nullptr);
    }
    if (frame) frame->SetActive(step.hasFrame);
    panel->Show(nullptr);
    if (blockRaycastImage) blockRaycastImage->SetActive(true);
    SharedAudioCalls::PlayAudioClip(TAudio::tutorial);
}

void TutorialPanel::OverrideDescription(const std::string& id, std::function<std::string()> textFunction) {
    if (_descOverridesMap.ContainsKey(id)) return;
    _descOverridesMap.Add(id, std::move(textFunction));
}

void TutorialPanel::SetArrows(platform::Transform& targetTransform, const TutorialTarget& target) {
    const Handle<TutorialArrow>& prefab = target.isHand ? handPrefab : arrowPrefab;
    if (!prefab) return;
    // The pointer becomes a child of the target, so it moves with the target and is destroyed with
    // it.
    Handle<TutorialArrow> arrow = platform::Object::Instantiate(prefab, &targetTransform, false);
    if (!arrow) return;
    platform::Transform* transform = arrow->transform();
    auto* rect = dynamic_cast<platform::RectTransform*>(transform);
    // With Top, the offset counts from the middle of the target's top edge: (0, 40) puts the
    // pointer's pivot 40 units above it.
    if (target.Anchor != Anchor::None && rect) {
        if (target.Anchor == Anchor::Top) {
            rect->anchorMin = {0.5f, 1.0f};
            rect->anchorMax = {0.5f, 1.0f};
        }
        rect->anchoredPosition = {target.arrowOffset.x, target.arrowOffset.y};
    } else if (rect) {
        // A rect pointer's place follows its anchors: the offset becomes the anchored position
        // that puts it there.
        rect->anchoredPosition = platform::Vector2::zero();
        // With the anchored position at zero, this is the place the anchors alone give. If they
        // give (10, -20) and the offset is (30, 40), the anchored position becomes (20, 60), which
        // lands the pointer at (30, 40).
        const platform::Vector2 fromAnchors = platform::RectLayout::LocalPositionFromAnchors(*rect);
        rect->anchoredPosition = platform::Vector2{target.arrowOffset.x, target.arrowOffset.y} - fromAnchors;
        rect->set_localPosition({target.arrowOffset.x, target.arrowOffset.y, 0.0f});
    } else {
        transform->set_localPosition({target.arrowOffset.x, target.arrowOffset.y, 0.0f});
    }
    // Only z is replaced; the prefab's x and y rotation stay.
    platform::Vector3 euler = transform->localEulerAngles();
    euler.z = target.arrowOffset.z;
    transform->set_localEulerAngles(euler);
    // Only hands are sent a trigger; for an arrow the target's arrowAnimation has no effect.
    if (target.isHand) arrow->Show(target.arrowAnimation);
    arrows.push_back(arrow);
}

void TutorialPanel::ResetArrows() {
    // A pointer may already have gone with its target, so each handle is tested.
    for (const Handle<TutorialArrow>& arrow : arrows)
        if (arrow) arrow->Hide();
    // Hide destroys with a delay, so the old pointers may still be closing while the list is free
    // for the next step's.
    arrows.clear();
}

// Leaves the shadow alone, which is the whole difference between HideFull and HideTemporary.
void TutorialPanel::HidePanelAndPointers() {
    if (panel) {
        Handle<TutorialPanel> self(this);
        panel->Hide(platform::Delegate<void()>([self] {
            if (self) self->ShowFrame();
        }));
        panel->ResetHiddenAction();
    }
    ResetArrows();
    // This class only switches the close button off; switching it on is left to code outside.
    if (closeButton) closeButton->gameObject()->SetActive(false);
    if (blockRaycastImage) blockRaycastImage->SetActive(false);
}

void TutorialPanel::HideFull() {
    if (shadow) shadow->Hide(nullptr);
    HidePanelAndPointers();
}

void TutorialPanel::HideTemporary() { HidePanelAndPointers(); }

void TutorialPanel::ShowFrame() {
    if (frame) frame->SetActive(true);
}

// The same references as in the copy constructor; arrows is not among them, since a copy starts
// without pointers.
void TutorialPanel::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(descriptionElement);
    remap.Remap(closeButton);
    remap.Remap(panel);
    remap.Remap(shadow);
    remap.Remap(arrowPrefab);
    remap.Remap(handPrefab);
    remap.Remap(frame);
    remap.Remap(blockRaycastImage);
    remap.Remap(_root);
}

}  // namespace game

#pragma once
// The meta tutorial's screen: the description panel at the step's anchor, the shadow, the frame,
// the pointers at lifted objects, the close button of steps closed by click, and the full-screen
// blocker that takes every touch no lifted object takes.

#include <functional>
#include <string>
#include <vector>

#include "platform/base/Dictionary.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "ui/elements/GlobalUI.h"

namespace platform {
class GameObject;
class RectTransform;
class TextLabel;
class Transform;
}  // namespace platform

namespace game {

class BaseButton;
class BasePanel;
class ShadowAnimation;
class TutorialArrow;
struct TutorialStep;
struct TutorialTarget;

class TutorialPanel : public platform::Behaviour, public ITutorialPanel {
public:
    platform::Handle<platform::TextLabel> descriptionElement;
    platform::Handle<BaseButton> closeButton;
    platform::Handle<BasePanel> panel;
    platform::Handle<ShadowAnimation> shadow;
    platform::Handle<TutorialArrow> arrowPrefab;
    platform::Handle<TutorialArrow> handPrefab;
    platform::Handle<platform::GameObject> frame;
    platform::Handle<platform::GameObject> blockRaycastImage;
    platform::Handle<platform::RectTransform> _root;
    std::vector<platform::Handle<TutorialArrow>> arrows;
    platform::Dictionary<std::string, std::function<std::string()>> _descOverridesMap;

    TutorialPanel() = default;
    // A copy keeps the designer's references, not the pointers or overrides of a showing.
    TutorialPanel(const TutorialPanel& o);

    const platform::Handle<platform::GameObject>& BlockRaycastImage() const { return blockRaycastImage; }
    void set_BlockRaycastImage(platform::Handle<platform::GameObject> value) { blockRaycastImage = std::move(value); }
    const platform::Handle<BaseButton>& CloseButton() const { return closeButton; }

    // Shows the panel for the step; while the panel is still hiding, waits for it to be hidden.
    void SetParameters(const TutorialStep& step);
    // The next showing of that step takes its text from the function, once. While one is
    // pending for the id a further one is not added.
    void OverrideDescription(const std::string& id, std::function<std::string()> textFunction);
    void SetArrows(platform::Transform& targetTransform, const TutorialTarget& target);
    void ResetArrows();
    // Ends a chain: panel, shadow, pointers, close button and blocker go.
    void HideFull() override;
    // Between two steps of a chain: as HideFull, but the shadow stays.
    void HideTemporary();
    void ShowFrame();

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void HidePanelAndPointers();
};

}  // namespace game

/*
 * Controls the visibility of the board's right-hand panel and its extra elements, and opens the
 * shop from it. Handles other than the base panel's are tested before use, so an unset button or
 * arrow is skipped.
 */
#include "merge_ui/tools/RightPanelComponent.h"

#include "ui/shop/ShopWindowController.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "merge/rule/MergeDragRule.h"
#include "merge_ui/tools/ToolButton.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace game {

// Hides the base overload that takes an Action and passes an empty one, so callers get no notice
// of the end; IsAnimating can be asked instead.
void RightPanelComponent::Show() { BasePanel::Show(Action()); }

void RightPanelComponent::Hide() { BasePanel::Hide(Action()); }

bool RightPanelComponent::IsAnimating() const {
    return Status() == ElementStatus::Showing || Status() == ElementStatus::Hiding;
}

void RightPanelComponent::ShowShop() {
    // IsRunning is asked before the shared instance is dereferenced. With no session or no rule,
    // no tool counts as armed and the shop opens.
    SessionInfo* session = RunTime::IsRunning() ? RunTime::SharedInstance()->Current() : nullptr;
    MergeDragRule* rule = session ? session->MergeRule.Get() : nullptr;
    if (rule && rule->ActiveTool()) return;
    ShopWindowController::OpenShopWindow(ResourceType::Energy, nullptr, WindowSource::Default);
}

void RightPanelComponent::SetFullScreenButtonVisible(bool visible) {
    if (CloseFullScreenButton) CloseFullScreenButton->gameObject()->SetActive(visible);
}

bool RightPanelComponent::IsFullScreenButtonVisible() const {
    // Reads the object's own active flag, so the answer does not tell whether a parent is hidden.
    return CloseFullScreenButton && CloseFullScreenButton->gameObject()->activeSelf();
}

void RightPanelComponent::HideTutorialArrow() {
    if (TutorialArrow) TutorialArrow->SetActive(false);
}

void RightPanelComponent::OnRemap(platform::ObjectRemap& remap) {
    BasePanel::OnRemap(remap);
    remap.Remap(ToolsButton);
    remap.Remap(CloseFullScreenButton);
    remap.Remap(SettlerButton);
    remap.Remap(AmplifierButton);
    remap.Remap(ChargerButton);
    remap.Remap(DuplicatorButton);
    remap.Remap(BursterButton);
    remap.Remap(TutorialArrow);
}

}  // namespace game

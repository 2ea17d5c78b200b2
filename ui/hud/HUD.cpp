/*
 * Fronts the four side panels of the HUD and holds its display mode, touch blocker and element
 * list. Hiding adds a lock under a reason string to the chosen panels and showing removes it, so
 * Show must be given the same reason as the Hide it undoes. Callers reach the object through
 * Instance or From, which give an empty handle when the UI context has no HUD. Of the panels, the
 * top one alone is told about the mode.
 */
#include "ui/hud/HUD.h"

#include "ui/buttons/VoriruredMergeHUDButton.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/buttons/BaseButton.h"
#include "ui/elements/GlobalUI.h"
#include "ui/hints/QuestHintArrow.h"
#include "ui/hud/HUDPanel.h"
#include "ui/hud/ResourceCollectorBehaviour.h"
#include "ui/hud/TopPanelCommon.h"

namespace game {

platform::Handle<HUD> HUD::Instance() {
    return From(Contexts::sharedInstance().get());
}

platform::Handle<HUD> HUD::From(Contexts* contexts) {
    if (!contexts || !contexts->gameUI() || !contexts->gameUI()->hasHUD()) return {};
    return contexts->gameUI()->hUD()->value;
}

// The whoosh follows the top flag, even if TopPanel is unassigned or already locked for this
// reason. The quest arrow is dealt with whatever the side flags are.
void HUD::Hide(const std::string& reason, bool top, bool bottom, bool left, bool right) {
    if (left && LeftPanel) LeftPanel->AddLock(reason);
    if (right && RightPanel) RightPanel->AddLock(reason);
    if (top && TopPanel) TopPanel->AddLock(reason);
    if (bottom && BottomPanel) BottomPanel->AddLock(reason);
    if (top) SharedAudioCalls::PlayAudioClip(TAudio::UI_whoosh_panel_away);
    // Only an arrow already made is hidden; asking the global UI for it would make one.
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    if (!contexts || !contexts->gameUI() || !contexts->gameUI()->hasGlobalUI()) return;
    auto* global = dynamic_cast<GlobalUI*>(contexts->gameUI()->globalUI()->value.Get());
    if (!global || !global->_questHintArrow || !global->_questHintArrow->activeSelf()) return;
    // The arrow goes back under the windows canvas and drops its hint panel and listeners.
    if (platform::Handle<QuestHintArrow> arrow = global->_questHintArrow->GetComponent<QuestHintArrow>())
        arrow->Hide();
    else
        global->_questHintArrow->SetActive(false);
}

void HUD::Show(const std::string& reason, bool top, bool bottom, bool left, bool right) {
    if (left && LeftPanel) LeftPanel->RemoveLock(reason);
    if (right && RightPanel) RightPanel->RemoveLock(reason);
    // RemoveLock does the unlocking as well as deciding the sound, which plays when it returns
    // false, so the call has to stay in this condition.
    if (top && TopPanel && !TopPanel->RemoveLock(reason))
        SharedAudioCalls::PlayAudioClip(TAudio::UI_whoosh_panel_appear);
    if (bottom && BottomPanel) BottomPanel->RemoveLock(reason);
}

bool HUD::IsLockedBy(const std::string& reason, bool top, bool bottom, bool left, bool right) const {
    // One requested side holding the reason is enough. A missing panel counts as unlocked, and
    // with all flags false the answer is false.
    return (left && LeftPanel && LeftPanel->HasLock(reason)) ||
           (right && RightPanel && RightPanel->HasLock(reason)) ||
           (top && TopPanel && TopPanel->HasLock(reason)) ||
           (bottom && BottomPanel && BottomPanel->HasLock(reason));
}

void HUD::SetMode(HUDMode mode) {
    // Setting the current mode again must stop here, or _lastMode would become the current mode
    // and RestoreLastMode would have nothing to go back to.
    if (mode == _mode) return;
    _lastMode = _mode;
    _mode = mode;
    if (TopPanel) TopPanel->SetMode(mode);
}

void HUD::RestoreLastMode() {
    // SetMode records the mode being left, so two calls in a row swap: from A with last B, the
    // first gives B with last A, the second A again.
    SetMode(_lastMode);
}

// The mode, the last mode and the element list are left as they are.
void HUD::Reset() {
    if (LeftPanel) LeftPanel->Reset();
    if (RightPanel) RightPanel->Reset();
    if (TopPanel) TopPanel->Reset();
    if (BottomPanel) BottomPanel->Reset();
    BlockRaycast(false);
}

void HUD::BlockRaycast(bool isOn) {
    if (_blocker) _blocker->set_enabled(isOn);
}

bool HUD::IsRaycastBlocked() const {
    return _blocker && _blocker->enabled();
}

void HUD::AddElement(platform::Handle<platform::RectTransform> element) {
    // New elements go to the front, so if one was added twice, RemoveElement takes out the later
    // entry and leaves the earlier one.
    elements.insert(elements.begin(), element);
}

void HUD::RemoveElement(platform::Handle<platform::RectTransform> element) {
    if (!element) return;
    for (auto it = elements.begin(); it != elements.end(); ++it) {
        if (*it == element) {
            elements.erase(it);
            return;
        }
    }
}

std::string HUD::StateText() const {
    std::string text = "mode " + platform::EnumInfo<HUDMode>::ToString(_mode) + " (last " +
                       platform::EnumInfo<HUDMode>::ToString(_lastMode) + ")" +
                       (IsRaycastBlocked() ? ", touches blocked" : "") + "\n";
    // Appends one panel's line to the shared text, so the order of the calls below is the order of
    // the report.
    const auto line = [&text](const char* name, HUDPanel* panel) {
        text += std::string("  ") + name + ": ";
        if (!panel) {
            text += "none\n";
            return;
        }
        text += platform::EnumInfo<ElementStatus>::ToString(panel->Status());
        text += panel->gameObject()->activeSelf() ? "" : " (inactive)";
        text += ", locks:";
        if (!panel->IsLocked()) text += " none";
        for (const std::string& reason : panel->lockList) text += " \"" + reason + "\"";
        text += "\n";
    };
    line("left", LeftPanel.Get());
    line("right", RightPanel.Get());
    line("top", TopPanel.Get());
    line("bottom", BottomPanel.Get());
    return text;
}

void HUD::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(LeftPanel);
    remap.Remap(RightPanel);
    remap.Remap(TopPanel);
    remap.Remap(BottomPanel);
    remap.Remap(resourceCollectorBehaviour);
    remap.Remap(playMatch3Button);
    remap.Remap(moneyBoxNotifier);
    remap.Remap(VorirUredButton);
    // Taken by reference so that the remap changes the list's own entries rather than copies.
    for (platform::Handle<platform::RectTransform>& element : elements) remap.Remap(element);
    remap.Remap(_blocker);
    remap.Remap(topPanelAnimation);
}

}  // namespace game

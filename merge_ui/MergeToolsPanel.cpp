/*
 * Turns clicks on the five tool buttons into an armed tool on the merge board and keeps tool
 * counts, locks and tutorial pointers in step. A click passes ClickRoad's checks in order: armed
 * tool, open window, lock, count, free slot, target; the first that fails ends it. ActivateTool
 * then hands the tool to the drag rule, which the other methods ask for what is armed. Project
 * events report the tool's use, which lowers the count. Awake wires the buttons, but the events
 * arrive only after ProjectSubscribe.
 */
#include "merge_ui/MergeToolsPanel.h"

#include <utility>

#include "board/contents/ContentPool.h"
#include "board/contents/EffectManager.h"
#include "board/data/LevelDesign.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/shared/TutorialComponent.h"
#include "board/engine/GameCamera.h"
#include "board/contents/effects/AnimationEffect.h"
#include "merge/contents/AMergeContent.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/Dialogue.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/ToolTutorials.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tools/BuyToolWindow.h"
#include "merge_ui/tools/RightPanelComponent.h"
#include "merge_ui/tools/ToolButton.h"
#include "merge_ui/tools/ToolsActivityEffect.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Strings.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"
#include "ui/windows/WindowsController.h"

namespace game {

namespace {

// Null whenever the runtime, its session or the session's rule is absent, so callers test the
// result before use.
MergeDragRule* CurrentRule() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    SessionInfo* session = runtime ? runtime->Current() : nullptr;
    return session ? session->MergeRule.Get() : nullptr;
}

ContentPool* CurrentPool() {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    return runtime ? runtime->Content.Get() : nullptr;
}

// A null tutorial gives false, since dynamic_cast of null is null. EmitTool casts statically to
// AToolTutorial on the strength of this answer, so a kind added here must derive from that class.
bool IsToolTutorial(ATutorial* tutorial) {
    return dynamic_cast<SettlerToolTutorial*>(tutorial) || dynamic_cast<DuplicatorToolTutorial*>(tutorial) ||
           dynamic_cast<BursterToolTutorial*>(tutorial) || dynamic_cast<ChargerToolTutorial*>(tutorial) ||
           dynamic_cast<AmplifierToolTutorial*>(tutorial);
}

// The component is asked for only after hasWindowsController confirms it. A controller of another
// class also comes out as null, which AnyWindowOpen takes as no open window and TryPurchaseTool as
// a purchase that cannot be made.
WindowsController* Windows() {
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts || !contexts->gameUI()->hasWindowsController()) return nullptr;
    return dynamic_cast<WindowsController*>(contexts->gameUI()->windowsController()->value.Get());
}

bool AnyWindowOpen() {
    WindowsController* windows = Windows();
    return windows && windows->HasAnyWindow();
}

bool MetaTutorialActive() {
    Contexts* contexts = Contexts::sharedInstance().get();
    return contexts && contexts->shared()->hasTutorial() && contexts->shared()->tutorial()->HasActiveTutorial();
}

// Without a pool the list is empty: the loops over it do nothing, and Start records each tool that
// has a button as missing its template.
std::vector<AMergeTool*> ToolTemplates() {
    ContentPool* pool = CurrentPool();
    return pool ? pool->GetPrefabList<AMergeTool>() : std::vector<AMergeTool*>{};
}

// The unlock levels shown until the player-level table says otherwise.
constexpr std::pair<const char*, int32_t> DefaultUnlockLevels[] = {
    {MergeToolsPanel::SettlerId, 4},    {MergeToolsPanel::AmplifierId, 7}, {MergeToolsPanel::ChargerId, 5},
    {MergeToolsPanel::DuplicatorId, 8}, {MergeToolsPanel::BursterId, 6},
};
}  // namespace

// Only a tools panel takes the shared place.
MergeToolsPanel* MergeToolsPanel::SharedInstance() { return static_cast<MergeToolsPanel*>(IMergeToolsPanel::Shared()); }

// The first panel made is the shared one; a later one stays out of the way (and destroys its
// object once it wakes).
MergeToolsPanel::MergeToolsPanel() {
    // Claiming the place here, not only in Awake, lets SharedInstance answer before the object
    // wakes. The default levels are seeded here too, so UnlockLevel has a number before Start
    // reads the table.
    if (!IMergeToolsPanel::Shared()) IMergeToolsPanel::SetShared(this);
    for (const auto& [id, level] : DefaultUnlockLevels) _toolsAvailabilityMap[id] = level;
}

// Carries over the scene references and the unlock levels. Counts, target conditions, wiring and
// the armed button are not copied, so the copy has to get its own through Awake, Start and
// UpdateData. Nor does it claim the shared place; Awake does that if the place is still free.
MergeToolsPanel::MergeToolsPanel(const MergeToolsPanel& o)
    : AObject(o),
      _rightPanel(o._rightPanel),
      _activityEffect(o._activityEffect),
      _settlerToolTutorial(o._settlerToolTutorial),
      _duplicatorToolTutorial(o._duplicatorToolTutorial),
      _bursterToolTutorial(o._bursterToolTutorial),
      _amplifierToolTutorial(o._amplifierToolTutorial),
      _toolsAvailabilityMap(o._toolsAvailabilityMap) {}

// Covers a panel that claimed the place in its constructor and is destroyed without OnDestroy; the
// place would otherwise still name a dead object.
MergeToolsPanel::~MergeToolsPanel() {
    if (IMergeToolsPanel::Shared() == this) IMergeToolsPanel::SetShared(nullptr);
}

void MergeToolsPanel::Awake() {
    // The place may have become free since construction, or this may be a copy, whose constructor
    // claims nothing.
    if (!IMergeToolsPanel::Shared()) IMergeToolsPanel::SetShared(this);
    if (IMergeToolsPanel::Shared() != this) {
        platform::Debug::LogWarning("A second tools panel was made on the merge board; it removes itself.");
        platform::Object::Destroy(gameObject());
        return;
    }
    WireButtons(true);
    FillTargetConditions();
}

void MergeToolsPanel::OnDestroy() {
    // For a second panel that left Awake early nothing was wired and another panel holds the
    // place, so the first and last steps change nothing.
    WireButtons(false);
    ProjectUnsubscribe();
    if (IMergeToolsPanel::Shared() == this) IMergeToolsPanel::SetShared(nullptr);
}

void MergeToolsPanel::WireButtons(bool on) {
    // The _wired test makes repeated calls harmless: a second WireButtons(true) would otherwise
    // add each listener again, and one click would run its handler twice. Without a right panel
    // the flag stays as it was, so a later call can still do the wiring.
    if (_wired == on || !_rightPanel) return;
    _wired = on;
    struct Wire {
        ToolButton* button;
        void (MergeToolsPanel::*handler)();
    };
    RightPanelComponent& panel = *_rightPanel;
    const Wire wires[] = {
        {panel.SettlerButton.Get(), &MergeToolsPanel::SettlerButtonClickedHandler},
        {panel.AmplifierButton.Get(), &MergeToolsPanel::AmplifierButtonClickedHandler},
        {panel.ChargerButton.Get(), &MergeToolsPanel::ChargerButtonClickedHandler},
        {panel.DuplicatorButton.Get(), &MergeToolsPanel::DuplicatorButtonClickedHandler},
        {panel.BursterButton.Get(), &MergeToolsPanel::BursterButtonClickedHandler},
    };
    for (const Wire& wire : wires) {
        if (!wire.button || !wire.button->Button) continue;
        // Removal builds the binding anew, so it relies on two binds of the same panel and handler
        // comparing equal.
        auto listener = platform::Bind(this, wire.handler);
        if (on) wire.button->Button->onClick.AddListener(listener);
        else wire.button->Button->onClick.RemoveListener(listener);
    }
    if (panel.CloseFullScreenButton) {
        auto listener = platform::Bind(this, &MergeToolsPanel::ToolsFullScreenButtonClickedHandler);
        if (on) panel.CloseFullScreenButton->onClick.AddListener(listener);
        else panel.CloseFullScreenButton->onClick.RemoveListener(listener);
    }
}

void MergeToolsPanel::FillTargetConditions() {
    for (AMergeTool* tool : ToolTemplates()) {
        // The condition outlives this loop, so it keeps a handle instead of the bare pointer: once
        // the template is gone it answers false and does not call into it.
        platform::Handle<AMergeTool> handle(tool);
        _toolsTargetConditions[tool->name()] = [handle](AMergeContent* target) {
            return handle && handle->IsSuitableTarget(target);
        };
    }
}

void MergeToolsPanel::Start() {
    // Fills the conditions now if Awake found no templates to make them from.
    if (_toolsTargetConditions.Count() == 0) FillTargetConditions();
    platform::Dictionary<std::string, AMergeTool*> templates;
    for (AMergeTool* tool : ToolTemplates()) templates[tool->name()] = tool;
    for (const auto& [id, level] : DefaultUnlockLevels) {
        (void)level;
        ToolButton* button = ButtonOf(id);
        // A tool without a button is passed over and not recorded. One with a button but no
        // template goes into _missingTemplates, which UpdateToolsAvailability later holds locked
        // whatever the saved state says.
        if (!button) continue;
        AMergeTool* tool = nullptr;
        if (templates.TryGetValue(id, tool) && tool) {
            button->SetToolIcon(tool->GetIcon(-1));
        } else {
            _missingTemplates.Add(id);
            platform::Debug::LogWarning(std::string("No tool template named ") + id + "; its button stays locked.");
        }
    }
    platform::Ref<PlayerLevelsConfigData> levels;
    if (RemoteConfigs::TryGetConfigByType(ConfigType::PlayerLevelConfig, levels) && levels) {
        for (const auto& [id, tool] : templates) {
            (void)tool;
            // The first row in table order that rewards the tool decides, and the break ends the
            // search. A row with Level 3 gives 3 + 1, so the unlock level shown is 4. A tool that
            // no row rewards keeps its default.
            for (const auto& row : levels->levels) {
                bool rewards = false;
                for (const Resource& reward : row.Value.Rewards.elements)
                    if (reward.id == id) rewards = true;
                if (!rewards) continue;
                _toolsAvailabilityMap[id] = row.Value.Level + 1;
                break;
            }
        }
    }
    if (_rightPanel) _rightPanel->SetFullScreenButtonVisible(false);
}

int32_t MergeToolsPanel::UnlockLevel(const std::string& toolId) const {
    // An id that is not in the map gives 0.
    int32_t level = 0;
    _toolsAvailabilityMap.TryGetValue(toolId, level);
    return level;
}

// Replaces the whole count table, so a tool absent from toolsData reads as 0 afterwards. Unlike
// AddTool and SetToolCount it raises no DataChanged.
void MergeToolsPanel::UpdateData(const ToolCounts& toolsData) {
    _toolsData = toolsData;
    UpdateCounters();
    UpdateToolsAvailability();
}

bool MergeToolsPanel::IsToolAvailable(const std::string& toolId) {
    // With the level editor running, tools count as available even when there is no session.
    if (LevelEditorLink::Instance()) return true;
    SessionInfo* session = RunTime::IsRunning() ? RunTime::SharedInstance()->Current() : nullptr;
    if (!session || !session->Design) return false;
    // The flag stored under the tool id is the one SetToolCount sets and ResetTutorials clears. A
    // platform exception from finding or reading it counts as locked and does not reach the
    // caller.
    try {
        return session->Design->Item(toolId)->Bool();
    } catch (const platform::Exception&) {
        return false;
    }
}

// Reading an unknown tool also stores a 0 for it, so a mere query can add an entry to the table.
int32_t MergeToolsPanel::GetToolCount(const std::string& toolName) {
    int32_t count = 0;
    if (!_toolsData.TryGetValue(toolName, count)) _toolsData[toolName] = 0;
    return count;
}

bool MergeToolsPanel::IsToolTarget(const std::string& toolName, AMergeContent* target) const {
    std::function<bool(AMergeContent*)> condition;
    // Falls back on the pool's template when no condition is stored under the name, so the
    // question can be answered before Awake has run or for a template the pool gained later.
    if (!_toolsTargetConditions.TryGetValue(toolName, condition)) {
        ContentPool* pool = CurrentPool();
        AMergeTool* tool = pool ? pool->GetPrefab<AMergeTool>(toolName) : nullptr;
        return tool && tool->IsSuitableTarget(target);
    }
    return condition(target);
}

// Changes the count alone; SetToolCount is the one that also unlocks the tool. With 2 in the
// table, AddTool(id, 3) stores 5. DataChanged goes out after the table is written, so its
// listeners can read the new count.
void MergeToolsPanel::AddTool(const std::string& toolId, int32_t count) {
    _toolsData[toolId] = GetToolCount(toolId) + count;
    Project::DataChanged().Invoke(this);
    UpdateCounters();
}

void MergeToolsPanel::SetToolCount(const std::string& toolId, int32_t count) {
    SessionInfo* session = RunTime::IsRunning() ? RunTime::SharedInstance()->Current() : nullptr;
    // Setting a count also marks the tool available in the design. This has to come before
    // UpdateToolsAvailability, which reads the flag back through IsToolAvailable.
    if (session && session->Design) session->Design->Item(toolId)->set_Bool(true);
    _toolsData[toolId] = count;
    Project::DataChanged().Invoke(this);
    UpdateCounters();
    UpdateToolsAvailability();
}

void MergeToolsPanel::ResetTutorials() {
    SessionInfo* session = RunTime::IsRunning() ? RunTime::SharedInstance()->Current() : nullptr;
    if (session && session->Design) {
        for (AMergeTool* tool : ToolTemplates()) {
            const std::string& name = tool->name();
            // For a template named "SettlerTool" the base is "Settler", and the cleared entries
            // are "T:SettlerFirstStep", "T:SettlerSecondStep" and "SettlerTool" itself. The last
            // is the availability flag, so the button may lock again in the update that follows
            // the loop.
            const std::string base = platform::Strings::Replace(name, "Tool", "");
            session->Design->Item("T:" + base + "FirstStep")->set_Bool(false);
            session->Design->Item("T:" + base + "SecondStep")->set_Bool(false);
            session->Design->Item(name)->set_Bool(false);
        }
    }
    UpdateToolsAvailability();
}

void MergeToolsPanel::UpdateCounters() {
    for (const auto& [id, level] : DefaultUnlockLevels) {
        (void)level;
        if (ToolButton* button = ButtonOf(id)) {
            const int32_t count = GetToolCount(id);
            // A negative saved count is kept as it is, shown as 0 and offers the purchase.
            if (count < 0) platform::Debug::LogWarning(std::string("Negative saved count for ") + id);
            button->UpdaetCounter(count < 0 ? 0 : count);
        }
    }
}

void MergeToolsPanel::UpdateToolsAvailability() {
    static const char* const order[] = {AmplifierId, BursterId, ChargerId, DuplicatorId, SettlerId};
    std::vector<std::string> locked;
    platform::Handle<game::TutorialManager> manager =
        RunTimeInstance() ? TutorialManagerOf(RunTimeInstance()) : platform::Handle<game::TutorialManager>();
    for (const char* id : order) {
        // Each of three grounds is enough to open the tool: a completed tutorial, a running level
        // editor or the saved flag. Without a manager only the last two are left.
        const bool available =
            (manager && manager->IsTutorialComplete(id)) || LevelEditorLink::Instance() || IsToolAvailable(id);
        ToolButton* button = ButtonOf(id);
        // A button without its tool's template stays locked.
        if (button) button->UpdateAvailability(available && !_missingTemplates.Contains(id));
        if (!available) locked.emplace_back(id);
    }
    if (MetaTutorialActive()) return;
    for (const std::string& id : locked)
        if (TryStartTutorial(id)) break;
}

ATutorial* MergeToolsPanel::TutorialOf(const std::string& id) const {
    if (id == SettlerId) return _settlerToolTutorial.Get();
    if (id == DuplicatorId) return _duplicatorToolTutorial.Get();
    if (id == BursterId) return _bursterToolTutorial.Get();
    if (id == AmplifierId) return _amplifierToolTutorial.Get();
    return nullptr;
}

bool MergeToolsPanel::TryStartTutorial(const std::string& id) {
    if (!IsToolAvailable(id)) return false;
    ATutorial* tutorial = TutorialOf(id);
    if (!tutorial) {
        if (id == SettlerId || id == DuplicatorId || id == BursterId || id == AmplifierId)
            platform::Debug::LogWarning("The tools panel has no tutorial set for " + id + "; skipped.");
        _tutorialInPrgress.clear();
        return false;
    }
    if (tutorial->TryStart()) {
        _tutorialInPrgress = id;
        return true;
    }
    _tutorialInPrgress.clear();
    return false;
}

ToolButton* MergeToolsPanel::ButtonOf(const std::string& id) const {
    if (!_rightPanel) return nullptr;
    if (id == SettlerId) return _rightPanel->SettlerButton.Get();
    if (id == AmplifierId) return _rightPanel->AmplifierButton.Get();
    if (id == ChargerId) return _rightPanel->ChargerButton.Get();
    if (id == DuplicatorId) return _rightPanel->DuplicatorButton.Get();
    if (id == BursterId) return _rightPanel->BursterButton.Get();
    return nullptr;
}

// Goes by the tool's class where ButtonOf goes by its id, so an armed tool finds its button
// without a comparison of names.
ToolButton* MergeToolsPanel::ButtonOfKind(AMergeTool* tool) const {
    if (dynamic_cast<SettlerTool*>(tool)) return ButtonOf(SettlerId);
    if (dynamic_cast<AmplifierTool*>(tool)) return ButtonOf(AmplifierId);
    if (dynamic_cast<ChargerTool*>(tool)) return ButtonOf(ChargerId);
    if (dynamic_cast<DuplicatorTool*>(tool)) return ButtonOf(DuplicatorId);
    if (dynamic_cast<BursterTool*>(tool)) return ButtonOf(BursterId);
    return nullptr;
}

platform::Vector3 MergeToolsPanel::PopupPosition(ToolButton* button) const {
    // With no button the popup is placed at the origin.
    return button && button->gameObject() ? button->transform()->position() : platform::Vector3{};
}

void MergeToolsPanel::ShowPopup(const char* key, ToolButton* button, const std::string& level) {
    SharedAudioCalls::PlayAudioClip(TAudio::goal);
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    if (!runtime || !runtime->EffectManager) return;
    PopUpTextEffect* popup = runtime->EffectManager->ShowText(key, PopupPosition(button), level.empty() ? "" : "gui");
    // Only a popup that was given a level has its text filled in: with level "4", "%xx%" in the
    // label becomes "4".
    if (level.empty() || !popup) return;
    if (platform::TextLabel* label = popup->Label())
        label->SetText(platform::Strings::Replace(label->text(), "%xx%", level));
}

// ---- the click road ----

void MergeToolsPanel::SettlerButtonClickedHandler() {
    ClickRoad<SettlerTool>(ButtonOf(SettlerId), SettlerId, true, &MergeToolsPanel::SettlerButtonClickedHandler);
}
void MergeToolsPanel::AmplifierButtonClickedHandler() {
    ClickRoad<AmplifierTool>(ButtonOf(AmplifierId), AmplifierId, false, &MergeToolsPanel::AmplifierButtonClickedHandler);
}
void MergeToolsPanel::ChargerButtonClickedHandler() {
    ClickRoad<ChargerTool>(ButtonOf(ChargerId), ChargerId, false, &MergeToolsPanel::ChargerButtonClickedHandler);
}
void MergeToolsPanel::DuplicatorButtonClickedHandler() {
    ClickRoad<DuplicatorTool>(ButtonOf(DuplicatorId), DuplicatorId, true,
                              &MergeToolsPanel::DuplicatorButtonClickedHandler);
}
void MergeToolsPanel::BursterButtonClickedHandler() {
    ClickRoad<BursterTool>(ButtonOf(BursterId), BursterId, false, &MergeToolsPanel::BursterButtonClickedHandler);
}

// addsItem marks the tools that need an empty slot before they may be armed. self is the click
// handler itself, kept so that it can run again after a purchase.
template <class T>
void MergeToolsPanel::ClickRoad(ToolButton* button, const char* id, bool addsItem, void (MergeToolsPanel::*self)()) {
    if (CheckActiveToolAndAnimation<T>()) return;
    if (AnyWindowOpen()) return;
    if (!CheckLock(button, id)) return;
    // After a purchase the whole handler runs again and does not go on from here, so the lock, the
    // slot and the targets are checked anew; the board may have changed while the window was open.
    // A count below 0 leads here as well.
    if (GetToolCount(id) < 1) {
        TryPurchaseTool(id, [this, self] { (this->*self)(); });
        return;
    }
    // Stands before CheckTargets because that one emits a tool: a full board then ends the click
    // with nothing to take back.
    if (addsItem && !CheckField(button)) return;
    T* tool = nullptr;
    if (!CheckTargets<T>(tool, PopupPosition(button))) return;
    ActivateTool(tool);
}

bool MergeToolsPanel::CheckLock(ToolButton* button, const char* id) {
    // A missing button counts as locked.
    if (button && button->IsAvailable) return true;
    ShowPopup("toolsMenuButtonBlocked", button, std::to_string(UnlockLevel(id)));
    return false;
}

bool MergeToolsPanel::CheckField(ToolButton* button) {
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    game::FieldAssistant* field = runtime ? runtime->FieldAssistant.Get() : nullptr;
    const platform::Vector3 at = PopupPosition(button);
    // Only the fact that an empty slot was found is used; which slot the tool will fill is not
    // decided here.
    if (field && field->FindNearestSlot({at.x, at.y}, &MergeDragRule::EmptySlotCondition)) return true;
    ShowPopup("popup_boardfull", button);
    return false;
}

void MergeToolsPanel::ActivateTool(AMergeTool* tool) {
    MergeDragRule* rule = CurrentRule();
    if (!rule || !tool) return;
    rule->ActivateTool(tool);
    // The rule is asked what it holds, as it may not have taken the tool. With nothing armed, the
    // effect, the full-screen button and the highlight stay as they are.
    AMergeTool* armed = rule->ActiveTool();
    if (!armed) return;
    if (_activityEffect) {
        platform::Handle<RunTime> runtime = RunTime::SharedInstance();
        platform::Camera* camera = runtime && runtime->GameCamera ? runtime->GameCamera->Camera.Get() : nullptr;
        platform::Transform* folder = runtime && runtime->FieldAssistant ? runtime->FieldAssistant->SceneFolder() : nullptr;
        _activityEffect->Show(armed, camera, folder);
    }
    // Update looks for a reason to disarm only while this button is visible; without this line a
    // tool would stay armed when a window opens.
    if (_rightPanel) _rightPanel->SetFullScreenButtonVisible(true);
    _activeButton = ButtonOfKind(armed);
    if (_activeButton) _activeButton->Select(true);
    if (_rightPanel) _rightPanel->HideTutorialArrow();
}

void MergeToolsPanel::TryPurchaseTool(const std::string& id, std::function<void()> callback) {
    WindowsController* windows = Windows();
    if (!windows) {
        platform::Debug::LogError("The tool cannot be bought: no window manager is in place.");
        return;
    }
    // The window may come after the panel is gone; the panel is reached through a handle.
    platform::Handle<MergeToolsPanel> self(this);
    std::function<void(IWindow*)> shown = [self, id, callback = std::move(callback)](IWindow* window) {
        auto* buy = dynamic_cast<BuyToolWindow*>(window);
        if (!buy) return;
        ContentPool* pool = CurrentPool();
        buy->SetToolData(pool ? pool->GetPrefab<AMergeTool>(id) : nullptr);
        // Handlers left from an earlier showing are dropped first; otherwise closing this window
        // could also repeat an older click.
        buy->ResetHiddenAction();
        buy->OnHiddenAction += [self, id, callback] {
            // self is tested first because the callback made in ClickRoad holds a bare pointer to
            // the panel. Closing the window without buying leaves the count below 1, and the click
            // ends there.
            if (self && self->GetToolCount(id) > 0 && callback) callback();
        };
    };
    windows->Show(WindowType::BuyToolWindow, std::move(shown), WindowSource::Default);
}

// ---- arming and disarming ----

ToolButton* MergeToolsPanel::ActiveButton() const { return _activeButton.Get(); }

// Undoes the display changes of ActivateTool: effect, full-screen button and highlight. It runs
// from the tool's Killed event, so the places that disarm need not repeat these steps.
void MergeToolsPanel::ToolKilledHandler() {
    ++_killedTools;
    if (_activityEffect) _activityEffect->Hide();
    if (_rightPanel) _rightPanel->SetFullScreenButtonVisible(false);
    if (_activeButton) _activeButton->Select(false);
    _activeButton = {};
}

// Hides the full-screen button directly, without waiting for Killed, so this works even when there
// is no rule. Once the button is hidden, Update stops at its first test.
void MergeToolsPanel::Disarm() {
    if (MergeDragRule* rule = CurrentRule()) rule->DeActivateTool();
    if (_rightPanel) _rightPanel->SetFullScreenButtonVisible(false);
}

void MergeToolsPanel::ToolsFullScreenButtonClickedHandler() {
    MergeDragRule* rule = CurrentRule();
    if (rule && rule->ActiveTool()) rule->DeActivateTool();
}

void MergeToolsPanel::Update() {
    if (!_rightPanel || !_rightPanel->IsFullScreenButtonVisible() || !RunTime::IsRunning()) return;
    MergeDragRule* rule = CurrentRule();
    AMergeTool* armed = rule ? rule->ActiveTool() : nullptr;
    // A tool that refuses to be cancelled stays armed through open windows and drags.
    if (!armed || !armed->CanBeCanceled()) return;
    if (AnyWindowOpen()) {
        Disarm();
        return;
    }
    // rule cannot be null here, because armed was read from it.
    if (rule->DraggingItem()) Disarm();
}

void MergeToolsPanel::MergeToolUsedHandler(ALiveContent* used) {
    auto* tool = dynamic_cast<AMergeTool*>(used);
    // A use that did not succeed costs nothing.
    if (!tool || !tool->LastUsageSuccess) return;
    // The table is keyed by template name, so the emitted tool has to carry that name; otherwise a
    // different entry would be lowered. A count of 3 becomes 2.
    _toolsData[tool->name()] = GetToolCount(tool->name()) - 1;
    Project::DataChanged().Invoke(this);
    UpdateCounters();
}

void MergeToolsPanel::TutorialShowedHandler(bool isShowing) {
    // A tutorial that comes up disarms a cancellable tool, except while _tutorialInPrgress names a
    // lesson. The end of a tutorial always goes on to the update below.
    if (isShowing && !_tutorialInPrgress.empty()) return;
    MergeDragRule* rule = CurrentRule();
    AMergeTool* armed = rule ? rule->ActiveTool() : nullptr;
    if (armed && armed->CanBeCanceled()) Disarm();
    UpdateToolsAvailability();
}

void MergeToolsPanel::DialogueShowHandler(bool isShowing) {
    // A button lifted for the last lesson goes back under the next darkening.
    if (_liftedButton && _liftedButton != _activeButton) _liftedButton->OverrideSorting(false, 0);
    _liftedButton = {};
    ATutorial* source = Dialogue::SourceTutorial();
    // Without a tutorial behind the dialogue there is no button to point at. The lesson in
    // progress is forgotten only when the dialogue closes, not when one without a tutorial opens.
    if (!isShowing || !source) {
        if (_rightPanel) _rightPanel->HideTutorialArrow();
        if (!isShowing) _tutorialInPrgress.clear();
        return;
    }
    ToolButton* button = nullptr;
    if (dynamic_cast<SettlerToolTutorial*>(source)) button = ButtonOf(SettlerId);
    else if (dynamic_cast<DuplicatorToolTutorial*>(source)) button = ButtonOf(DuplicatorId);
    else if (dynamic_cast<ChargerToolTutorial*>(source)) button = ButtonOf(ChargerId);
    else if (dynamic_cast<BursterToolTutorial*>(source)) button = ButtonOf(BursterId);
    else if (dynamic_cast<AmplifierToolTutorial*>(source)) button = ButtonOf(AmplifierId);
    auto* toolTutorial = dynamic_cast<AToolTutorial*>(source);
    if (!button || !toolTutorial) {
        if (_rightPanel) _rightPanel->HideTutorialArrow();
        return;
    }
    if (!toolTutorial->NeedShowToolButton()) return;
    if (_rightPanel && _rightPanel->TutorialArrow) {
        platform::Transform* arrow = _rightPanel->TutorialArrow->transform();
        // SetParent with false keeps the arrow's local values, so the local position has to be
        // reset for the arrow to sit at the new button's own origin.
        arrow->SetParent(button->transform(), false);
        arrow->set_localPosition({});
        _rightPanel->TutorialArrow->SetActive(true);
    }
    button->OverrideSorting(true, 256);
    // Remembered so that the next dialogue event can take the sorting override back.
    _liftedButton = button;
}

// ---- hub ----

void MergeToolsPanel::ProjectSubscribe() {
    // Unsubscribing first keeps a repeated call from leaving two subscriptions. With two, a single
    // use of a tool would be handled twice and a count of 3 would fall to 1.
    ProjectUnsubscribe();
    Project::MergeToolUsed() += platform::Bind(this, &MergeToolsPanel::MergeToolUsedHandler);
    Project::OnTutorialShow() += platform::Bind(this, &MergeToolsPanel::TutorialShowedHandler);
    Project::DialogueShow() += platform::Bind(this, &MergeToolsPanel::DialogueShowHandler);
}

void MergeToolsPanel::ProjectUnsubscribe() {
    Project::MergeToolUsed() -= platform::Bind(this, &MergeToolsPanel::MergeToolUsedHandler);
    Project::OnTutorialShow() -= platform::Bind(this, &MergeToolsPanel::TutorialShowedHandler);
    Project::DialogueShow() -= platform::Bind(this, &MergeToolsPanel::DialogueShowHandler);
}

void MergeToolsPanel::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    // These are the handles the copy constructor carries over. A scene reference added to the
    // class belongs in both places, or a copied panel would go on using the template's object.
    remap.Remap(_rightPanel);
    remap.Remap(_activityEffect);
    remap.Remap(_settlerToolTutorial);
    remap.Remap(_duplicatorToolTutorial);
    remap.Remap(_bursterToolTutorial);
    remap.Remap(_amplifierToolTutorial);
}

// ---- the tool-kind operations ----

template <class T>
bool MergeToolsPanel::CheckActiveToolAndAnimation() {
    // True means the click ends here. An armed tool that cannot be cancelled blocks the click; a
    // cancellable one is disarmed. A click on its own button stops at that, so the button works as
    // a toggle, while a click on another button returns false and goes on to arm the new tool.
    MergeDragRule* rule = CurrentRule();
    AMergeTool* active = rule ? rule->ActiveTool() : nullptr;
    if (!active) return false;
    if (!active->CanBeCanceled()) return true;
    const bool sameKind = dynamic_cast<T*>(active) != nullptr;
    rule->DeActivateTool();
    return sameKind;
}

template <class T>
bool MergeToolsPanel::CheckTargets(T*& tool, platform::Vector3 popupPos) {
    // HasTargets is asked of an emitted tool, so a click that gets this far takes one from the
    // pool. True comes with a tool ready for ActivateTool; false leaves tool null.
    tool = EmitTool<T>();
    if (!tool) return false;
    // The panel may be gone before the tool; only the live shared panel hears of it.
    tool->Killed += [self = this] {
        if (SharedInstance() == self) self->ToolKilledHandler();
    };
    if (tool->HasTargets()) return true;
    SharedAudioCalls::PlayAudioClip(TAudio::goal);
    platform::Handle<RunTime> runtime = RunTime::SharedInstance();
    if (runtime && runtime->EffectManager) runtime->EffectManager->ShowText("popup_notarget", popupPos, "");
    tool->Kill();
    // A killed tool goes back to the pool; the caller must not arm it.
    tool = nullptr;
    return false;
}

template <class T>
T* MergeToolsPanel::EmitTool() {
    ContentPool* pool = CurrentPool();
    if (!pool) return nullptr;
    ATutorial* tutorial = Dialogue::SourceTutorial();
    if (IsToolTutorial(tutorial)) {
        // The tutorial's target has to be forced before Initialize runs, so this path emits with
        // the last flag false and makes the call itself. The ordinary path below passes true and
        // makes no such call.
        T* tool = pool->Emit<T>(nullptr, false, false);
        if (!tool) return nullptr;
        tool->ForceSingleTarget(static_cast<AToolTutorial*>(tutorial)->Target());
        tool->Initialize();
        return tool;
    }
    return pool->Emit<T>(nullptr, false, true);
}

// The bodies are in this source file, so uses elsewhere link only against the tool kinds listed
// below; a new kind needs its own line.
#define GAME_TOOL_OPERATIONS(T)                                                              \
    template bool MergeToolsPanel::CheckActiveToolAndAnimation<T>();                         \
    template bool MergeToolsPanel::CheckTargets<T>(T*&, platform::Vector3);                  \
    template T* MergeToolsPanel::EmitTool<T>();

GAME_TOOL_OPERATIONS(SettlerTool)
GAME_TOOL_OPERATIONS(AmplifierTool)
GAME_TOOL_OPERATIONS(BursterTool)
GAME_TOOL_OPERATIONS(DuplicatorTool)
GAME_TOOL_OPERATIONS(ChargerTool)

#undef GAME_TOOL_OPERATIONS

}  // namespace game

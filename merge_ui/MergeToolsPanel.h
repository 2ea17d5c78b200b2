#pragma once
// The merge tools panel: the board's right-hand column with one button per merge tool. It keeps
// the live tool counts (the saved merge game's), shows which tools are unlocked, sells a pack
// when the count is zero and arms a tool so that the player's next tap applies it.

#include <cstdint>
#include <functional>
#include <string>

#include "board/Fwd.h"
#include "board/engine/AObject.h"
#include "merge/save/IMergeToolsPanel.h"
#include "merge/save/MergeGameData.h"
#include "platform/base/Dictionary.h"
#include "platform/base/HashSet.h"
#include "platform/math/Vectors.h"
#include "platform/scene/Handle.h"

namespace game {

class AMergeContent;
class AMergeTool;
class AmplifierToolTutorial;
class ATutorial;
class BursterToolTutorial;
class DuplicatorToolTutorial;
class RightPanelComponent;
class SettlerToolTutorial;
class ToolButton;
class ToolsActivityEffect;

class MergeToolsPanel : public AObject, public IMergeToolsPanel {
public:
    static constexpr const char* SettlerId = "SettlerTool";
    static constexpr const char* AmplifierId = "AmplifierTool";
    static constexpr const char* ChargerId = "ChargerTool";
    static constexpr const char* DuplicatorId = "DuplicatorTool";
    static constexpr const char* BursterId = "BursterTool";

    // The panel of the open merge scene; none while no panel lives.
    static MergeToolsPanel* SharedInstance();

    platform::Handle<RightPanelComponent> _rightPanel;
    platform::Handle<ToolsActivityEffect> _activityEffect;
    platform::Handle<SettlerToolTutorial> _settlerToolTutorial;
    platform::Handle<DuplicatorToolTutorial> _duplicatorToolTutorial;
    platform::Handle<BursterToolTutorial> _bursterToolTutorial;
    platform::Handle<AmplifierToolTutorial> _amplifierToolTutorial;

    MergeToolsPanel();
    MergeToolsPanel(const MergeToolsPanel& o);
    ~MergeToolsPanel() override;
    MergeToolsPanel& operator=(const MergeToolsPanel&) = delete;

    // Takes the counts, then refreshes the counters and the unlocks.
    void UpdateData(const ToolCounts& toolsData) override;
    // The counts as the merge save writes them.
    const ToolCounts& ToolsData() const override { return _toolsData; }
    const ToolCounts& GetActualData() const { return _toolsData; }

    bool IsToolAvailable(const std::string& toolId) override;
    // A missing id is stored with 0.
    int32_t GetToolCount(const std::string& toolName);
    bool IsToolTarget(const std::string& toolName, AMergeContent* target) const;
    void AddTool(const std::string& toolId, int32_t count);
    // Developer operations (the cheat menu); no player road calls them.
    void SetToolCount(const std::string& toolId, int32_t count);
    void ResetTutorials();

    void UpdateCounters();
    void UpdateToolsAvailability();
    bool TryStartTutorial(const std::string& id);
    const std::string& TutorialInProgress() const { return _tutorialInPrgress; }
    // The level shown in the locked pop-up of the tool.
    int32_t UnlockLevel(const std::string& toolId) const;

    void ProjectSubscribe() override;
    void ProjectUnsubscribe() override;

    // The five buttons' click roads.
    void SettlerButtonClickedHandler();
    void AmplifierButtonClickedHandler();
    void ChargerButtonClickedHandler();
    void DuplicatorButtonClickedHandler();
    void BursterButtonClickedHandler();
    void ToolsFullScreenButtonClickedHandler();
    // Opens the buy window; `callback` runs once it has hidden with the tool in stock.
    void TryPurchaseTool(const std::string& id, std::function<void()> callback);

    // The tool operations below take one of SettlerTool, AmplifierTool, BursterTool,
    // DuplicatorTool and ChargerTool.

    // True when the press on T's button is used up: the armed tool cannot be cancelled, or it
    // was a T and the press only cancelled it. A press on another tool's button cancels the
    // armed one and answers false.
    template <class T>
    bool CheckActiveToolAndAnimation();
    // Emits a T into `tool`; true when it has targets. Without targets it is killed at once,
    // with the goal sound and the "popup_notarget" text at `popupPos`, and `tool` is none.
    template <class T>
    bool CheckTargets(T*& tool, platform::Vector3 popupPos);
    // A T from the pool; during that tool's tutorial it is aimed at the tutorial's target
    // before it starts.
    template <class T>
    T* EmitTool();

    // Raised by an emitted tool when it leaves the board.
    void ToolKilledHandler();
    int KilledTools() const { return _killedTools; }
    ToolButton* ActiveButton() const;

    void MergeToolUsedHandler(ALiveContent* used);
    void TutorialShowedHandler(bool isShowing);
    void DialogueShowHandler(bool isShowing);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    template <class T>
    void ClickRoad(ToolButton* button, const char* id, bool addsItem, void (MergeToolsPanel::*self)());
    bool CheckLock(ToolButton* button, const char* id);
    bool CheckField(ToolButton* button);
    void ActivateTool(AMergeTool* tool);
    void Disarm();
    void FillTargetConditions();
    void WireButtons(bool on);
    ToolButton* ButtonOf(const std::string& id) const;
    ToolButton* ButtonOfKind(AMergeTool* tool) const;
    ATutorial* TutorialOf(const std::string& id) const;
    platform::Vector3 PopupPosition(ToolButton* button) const;
    void ShowPopup(const char* key, ToolButton* button, const std::string& level = {});

    ToolCounts _toolsData;
    std::string _tutorialInPrgress;
    platform::Dictionary<std::string, int32_t> _toolsAvailabilityMap;
    platform::Dictionary<std::string, std::function<bool(AMergeContent*)>> _toolsTargetConditions;
    platform::HashSet<std::string> _missingTemplates;
    platform::Handle<ToolButton> _activeButton;
    platform::Handle<ToolButton> _liftedButton;
    bool _wired = false;
    int _killedTools = 0;
};

}  // namespace game

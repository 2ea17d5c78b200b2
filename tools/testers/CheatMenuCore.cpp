/*
 * Matches presses of on-screen buttons against a list of ids, opens the testers' panel when the
 * list is complete, and turns the panel's fields into changes of game state. CheatButtonPressed
 * moves `index` forward, Update runs the time window down, and ShowCheatsMenu refills the fields
 * whenever the panel is shown or hidden. Commands that read a field do nothing when its text is
 * not a number or the object they act on is absent. Player values go through `_contexts`, session
 * cheats through the shared RunTime.
 */
#include "tools/testers/CheatMenuCore.h"

#include <cmath>
#include <utility>

#include "board/contents/ContentPool.h"
#include "board/engine/LevelEditorLink.h"
#include "board/engine/RunTime.h"
#include "board/session/SessionInfo.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "board/session/LevelRule.h"
#include "match3/Match3SwapRule.h"
#include "merge/discovery/DiscoveryManager.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/MergeToolsPanel.h"
#include "platform/device/Application.h"
#include "platform/input/Input.h"
#include "platform/loop/Time.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/text/Format.h"
#include "platform/text/Number.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/testers/RewardChooser.h"
#include "ui/loading/Loading.h"

namespace game::testers {

namespace {

// A whole number from the field; false (nothing to do) without the field or for other text.
bool ReadInt(const platform::Handle<platform::InputField>& field, int32_t& value) {
    return field && platform::TryParseInt32(field->text(), value);
}

}  // namespace

// Taken once, at construction; the player commands test the reference before they use it.
CheatMenuCore::CheatMenuCore() : _contexts(Contexts::sharedInstance()) {}

// Passes on each handle the class holds; `_contexts` is a shared reference and is left out. A
// handle added to the class needs its line here as well.
void CheatMenuCore::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(runTimeData);
    remap.Remap(panel);
    remap.Remap(_movesMade);
    remap.Remap(movesNumText);
    remap.Remap(_goldAmount);
    remap.Remap(_crystalsAmount);
    remap.Remap(_expAmount);
    remap.Remap(_energyAmount);
    remap.Remap(_orderIndex);
    remap.Remap(_devTime);
    remap.Remap(_attemptsCounter);
    remap.Remap(_levelNumberLabel);
    remap.Remap(_rewardChooser);
    remap.Remap(_eventReward);
    remap.Remap(_toolAmount);
    remap.Remap(_toolDropdown);
}

// Null both without a RunTime and without a session, so callers have a single test to make. The
// pointer is looked up for each use and not stored.
SessionInfo* CheatMenuCore::CurrentSession() const {
    const platform::Handle<RunTime> shared = RunTime::SharedInstance();
    return shared ? shared->Current() : nullptr;
}

// ---- opening sequence ----

void CheatMenuCore::CheatButtonPressed(const std::string& id) {
    if (isOpen) return;
    // The size test keeps the subscript in range; with an empty list no press matches, so the
    // buttons cannot open the panel.
    if (static_cast<size_t>(index) < cheatButtinIDToPress.size() && cheatButtinIDToPress[static_cast<size_t>(index)] == id) {
        ++index;
    } else {
        // A wrong press drops the attempt and is not tried as a first press: with the list A, B,
        // the presses A, A, B leave `index` at 0.
        index = 0;
        actualTimer = defaultTimer;
        return;
    }
    if (static_cast<size_t>(index) >= cheatButtinIDToPress.size()) {
        // The time left is kept: the next opening has what this one left over.
        index = 0;
        ShowCheatsMenu(true);
    }
}

void CheatMenuCore::Update() {
    // The window covers the whole series, not the gap between two presses. From a full 2.5
    // seconds, presses at 0, 1 and 2 seconds count together, while one at 3 seconds finds `index`
    // back at 0.
    if (index >= 1 && actualTimer > 0.0f) {
        actualTimer -= platform::Time::deltaTime();
        if (actualTimer <= 0.0f) {
            index = 0;
            actualTimer = defaultTimer;
        }
    }

    if (platform::Application::isEditor() || LevelEditorLink::Instance()) {
        if (platform::Input::GetKeyUp(platform::KeyCode::W)) WinCheat();
        if (platform::Input::GetKeyUp(platform::KeyCode::L)) LoseCheat();
        if (platform::Input::GetKeyUp(platform::KeyCode::C)) ShowCheatsMenu(!isOpen);
    }

    if (isOpen && runTimeData) {
        if (SessionInfo* session = runTimeData->Current()) {
            if (_movesMade) _movesMade->set_text(platform::Format("MOVES MADE: {0}", session->MovesMade));
            if (_levelNumberLabel) _levelNumberLabel->set_text(platform::Format("{0}", session->LevelNumber));
        }
    }
}

// ---- panel ----

void CheatMenuCore::ShowCheatsMenu(bool show) {
    if (panel) panel->SetActive(show);
    isOpen = show;

    // The rest runs on hiding too: only the attempt number depends on `show`.
    SessionInfo* session = CurrentSession();
    if (show && _attemptsCounter)
        _attemptsCounter->SetTextWithoutNotify(session ? platform::Format("{0}", session->Attempt) : std::string());

    if (_devTime) {
        // The stored developer time, or 1 without one, is applied to the session as well as
        // displayed, so a value saved earlier also reaches a session begun later.
        const float devtime = platform::PlayerPrefs::GetFloat(std::string(SessionInfo::DevTimeKey), 1.0f);
        _devTime->SetTextWithoutNotify(platform::ToString(devtime));
        if (session) session->SetDevTime(devtime);
    }

    if (_orderIndex)
        if (orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance())
            _orderIndex->SetTextWithoutNotify(platform::Format("{0}", assistant->GetPredefinedOrderIndex()));

    if (_toolDropdown) {
        // Rebuilt from empty so that repeated openings do not list a tool twice. The options stand
        // in the order of GetPrefabList, which SetTools needs to turn the chosen position back
        // into a tool.
        _toolDropdown->ClearOptions();
        const platform::Handle<RunTime> shared = RunTime::SharedInstance();
        ContentPool* pool = shared ? shared->Content.Get() : nullptr;
        if (pool)
            for (AMergeTool* tool : pool->GetPrefabList<AMergeTool>())
                _toolDropdown->options.push_back({tool->name(), tool->GetIcon(-1)});
        _toolDropdown->RefreshShownValue();
    }
}

// ---- commands ----

void CheatMenuCore::SetLevel() {
    int32_t value = 0;
    if (_contexts && ReadInt(movesNumText, value)) _contexts->playerData()->ReplaceLevel(value);
}

void CheatMenuCore::SetGold() {
    int32_t value = 0;
    if (_contexts && ReadInt(_goldAmount, value)) _contexts->playerData()->ReplaceCoins(value);
}

void CheatMenuCore::SetCrystals() {
    int32_t value = 0;
    if (_contexts && ReadInt(_crystalsAmount, value)) _contexts->playerData()->ReplaceGems(value);
}

void CheatMenuCore::AddExp() {
    int32_t value = 0;
    if (_contexts && ReadInt(_expAmount, value)) ContextsResources::AddExperience(*_contexts, value);
}

void CheatMenuCore::SetEnergy() {
    int32_t value = 0;
    if (_contexts && ReadInt(_energyAmount, value)) _contexts->playerData()->ReplaceEnergy(value);
}

void CheatMenuCore::SetOrderIndex() {
    int32_t value = 0;
    if (!ReadInt(_orderIndex, value)) return;
    if (orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance())
        assistant->SetPredefinedOrderIndex(value);
}

void CheatMenuCore::SetDevTime() {
    float value = 0.0f;
    if (!_devTime || !platform::TryParseSingle(_devTime->text(), value)) return;
    // "NaN" and infinities read as numbers too; neither is a speed the timers can run at.
    if (!(value > 0.0f) || !std::isfinite(value)) {
        // Zero and negative numbers end here too: "-2" becomes 1 and the field shows it, while
        // "0.5" is kept.
        value = 1.0f;
        _devTime->SetTextWithoutNotify("1");
    }
    // Stored before the session is looked up, so the setting is kept even without one;
    // ShowCheatsMenu applies it later.
    platform::PlayerPrefs::SetFloat(std::string(SessionInfo::DevTimeKey), value);
    if (SessionInfo* session = CurrentSession()) session->SetDevTime(value);
}

void CheatMenuCore::GetReward() {
    if (_rewardChooser) _rewardChooser->gameObject()->SetActive(true);
}

void CheatMenuCore::ResetDiscovery() {
    if (DiscoveryManager* discovery = DiscoveryManager::SharedInstance()) discovery->Clear();
}

void CheatMenuCore::CloseLevel() {
    if (LevelEditorLink::Instance())
        LevelEditorLink::ToggleDesignMode();
    else
        Loading::Unload(gameObject()->scene().name(), LoadingScreenType::Default, true, true, nullptr);
    ShowCheatsMenu(true);
}

// The routine is started on the assistant, so it belongs to that object and not to the menu that
// is hidden right after.
void CheatMenuCore::CompleteActiveOrdersANdStartNew() {
    if (orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance())
        assistant->StartCoroutine(CompleteOrdersRoutine(platform::Handle<orders::OrdersAssistant>(assistant)));
    ShowCheatsMenu(false);
}

void CheatMenuCore::AddEventRewards() {
    int32_t value = 0;
    if (!ReadInt(_eventReward, value)) return;
    if (orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance()) assistant->AddEventReward(value);
}

void CheatMenuCore::SetTools() {
    int32_t count = 0;
    if (!ReadInt(_toolAmount, count) || !_toolDropdown) return;
    const platform::Handle<RunTime> shared = RunTime::SharedInstance();
    ContentPool* pool = shared ? shared->Content.Get() : nullptr;
    MergeToolsPanel* tools = MergeToolsPanel::SharedInstance();
    if (!pool || !tools) return;
    // The list is read again, so the chosen position is checked against the present prefabs and
    // not those the dropdown was filled from. Position 1 picks the second prefab, whose name
    // identifies the tool.
    const std::vector<AMergeTool*> templates = pool->GetPrefabList<AMergeTool>();
    const int32_t selected = _toolDropdown->value();
    if (selected < 0 || static_cast<size_t>(selected) >= templates.size()) return;
    tools->SetToolCount(templates[static_cast<size_t>(selected)]->name(), count);
}

// Match3Rule only decides whether the cheat applies; the call itself goes to Rule. LoseCheat works
// the same way.
void CheatMenuCore::WinCheat() {
    if (SessionInfo* session = CurrentSession())
        if (session->Match3Rule) session->Rule->ForceBonusTime();
}

void CheatMenuCore::LoseCheat() {
    if (SessionInfo* session = CurrentSession())
        if (session->Match3Rule) session->Rule->ForceFail();
}

// ---- order completion ----

bool CheatMenuCore::IsCompletable(const orders::OrderData& order) {
    using orders::OrderType;
    constexpr OrderType allowed = OrderType::Merge | OrderType::MergeTerminable | OrderType::ForcelyAddedForTutorial;
    // One flag outside the mask rules an order out, even beside an allowed one: Merge with
    // ForcelyAddedForTutorial passes, Merge with an unlisted flag does not.
    if (static_cast<int32_t>(order.OrderType) & ~static_cast<int32_t>(allowed)) return false;
    // The termination time matters only when MergeTerminable is the sole flag.
    return !(order.OrderType == OrderType::MergeTerminable && order.TerminationTime == 0);
}

// The handle is a by-value parameter, so it lives in the routine's own frame across the waits. The
// assistant may be gone after a wait, hence the test after each one.
platform::Routine CheatMenuCore::CompleteOrdersRoutine(platform::Handle<orders::OrdersAssistant> assistant) {
    if (!assistant) co_return;
    // A copy, so that changes to the assistant's list during the waits do not disturb the loop;
    // the Refs keep the orders alive. One order already shown and one not yet shown take 0.6 + 0.6
    // + 0.6 = 1.8 seconds.
    const std::vector<platform::Ref<orders::OrderData>> current = assistant->Orders();
    for (const platform::Ref<orders::OrderData>& order : current) {
        if (!order || !IsCompletable(*order)) continue;
        if (order->AppearTime >= 1) {
            order->AppearTime = 0;
            co_yield platform::WaitForSeconds{OrderStepWait};
            if (!assistant) co_return;
        }
        assistant->CompleteMergeOrder(order);
        co_yield platform::WaitForSeconds{OrderStepWait};
        if (!assistant) co_return;
    }
    // Read again so that orders which arrived during the first pass are included; these are only
    // brought forward, not completed.
    const std::vector<platform::Ref<orders::OrderData>> next = assistant->Orders();
    for (const platform::Ref<orders::OrderData>& order : next) {
        if (!order || !IsCompletable(*order) || order->AppearTime < 1) continue;
        order->AppearTime = 0;
        co_yield platform::WaitForSeconds{OrderStepWait};
        if (!assistant) co_return;
    }
}

}  // namespace game::testers

/*
 * Fills a purchase window for one tool and carries out the sale. SetToolData must find a
 * configuration record first, since Purchase, hooked to the buy button from awake to destroy,
 * works from that stored record. A sale takes the gems, adds the tools to the panel, saves the
 * player data and closes the window.
 */
#include "merge_ui/tools/BuyToolWindow.h"

#include <string>

#include "ui/shop/ShopWindowController.h"
#include "core/Contexts.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/DataTypes.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/rule/MergeTools.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/MergeToolsPanel.h"
#include "platform/log/Log.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"
#include "world_ui_audio/SharedAudioCalls.h"
#include "world_ui_audio/TAudio.h"

namespace game {

namespace {
constexpr DataTypes ResourcesAndMerge = static_cast<DataTypes>(272);
}

void BuyToolWindow::SetToolData(AMergeTool* tool) {
    // Dropped before anything can return early, so a failed lookup cannot leave the previous
    // tool's price and amount on sale.
    _data.reset();
    if (!tool) return;
    const std::string& name = tool->name();
    if (_title) _title->SetText(LocalizationHelper::GetStringByToken("merge/info_name_" + name));
    if (_description) _description->SetText(LocalizationHelper::GetStringByToken("tutorial_merge/tutor_" + name));
    platform::Ref<MergeConfigData> config;
    if (!RemoteConfigs::TryGetConfigByType(ConfigType::Merge, config) || !config) return;
    for (const MergeToolData& record : config->ToolsData) {
        // The tool's name is both the record's Id and the ending of the two text tokens above. The
        // first matching record wins.
        if (record.Id != name) continue;
        _data = record;
        if (_icon) _icon->sprite = tool->GetIcon(-1);
        if (_amount) _amount->SetText(platform::Format("x{0}", record.Amount));
        if (_price) _price->SetText(std::to_string(record.Price));
        return;
    }
}

void BuyToolWindow::Purchase() {
    // Clicks count only while the window is fully shown, which keeps out those that come during
    // its opening or closing.
    if (Status() != ElementStatus::Shown || !_data) return;
    SharedAudioCalls::PlayAudioClip(TAudio::click);
    Contexts* contexts = Contexts::sharedInstance().get();
    if (!contexts) return;
    // A copy, so the calls below do not depend on _data staying set.
    const MergeToolData data = *_data;
    // Having exactly the price is enough. With 30 gems and a price of 50, the editor adds 50 and
    // returns without a sale; the next click finds 80, buys and leaves 30. In both branches the
    // window stays open.
    if (ContextsResources::Gems() < data.Price) {
        // The editor tops the gems up instead of selling them.
        if (LevelEditorLink::Instance())
            ContextsResources::AddGems(*contexts, data.Price, ResourceInfoChange::Create(ResourceInfoCategory::Merge, data.Id));
        else
            ShopWindowController::OpenNoGemsWindow(data.Price);
        return;
    }
    ContextsResources::AddGems(*contexts, -data.Price, ResourceInfoChange::Create(ResourceInfoCategory::BuyBooster, data.Id));
    if (MergeToolsPanel* panel = MergeToolsPanel::SharedInstance()) panel->AddTool(data.Id, data.Amount);
    else platform::Debug::LogWarning("A tool was bought with no tools panel on the board; the count is not kept.");
    // Saved after both changes, so the payment and the bought tools go into the same save.
    if (contexts->playerData()) contexts->playerData()->Save(ResourcesAndMerge);
    SharedAudioCalls::PlayAudioClip(TAudio::goal_done);
    Close();
}

void BuyToolWindow::OnAwakeAction() {
    BaseWindow::OnAwakeAction();
    if (_buyButton) _buyButton->onClick.AddListener(platform::Bind(this, &BuyToolWindow::Purchase));
}

void BuyToolWindow::OnDestroyAction() {
    // Must name the same object and method as OnAwakeAction, or the button would keep a handler to
    // a destroyed window.
    if (_buyButton) _buyButton->onClick.RemoveListener(platform::Bind(this, &BuyToolWindow::Purchase));
    BaseWindow::OnDestroyAction();
}

void BuyToolWindow::OnRemap(platform::ObjectRemap& remap) {
    BaseWindow::OnRemap(remap);
    remap.Remap(_title);
    remap.Remap(_price);
    remap.Remap(_amount);
    remap.Remap(_description);
    remap.Remap(_icon);
    remap.Remap(_buyButton);
}

}  // namespace game

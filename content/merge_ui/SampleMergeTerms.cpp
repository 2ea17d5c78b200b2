/*
 * Supplies sample data for the merge info panel: English texts written into a given term table,
 * and a newly made configuration record with bubble limits, energy timing and tool prices. Both
 * functions turn a small local list into entries, so a new text or tool needs just one more row.
 */
#include "content/merge_ui/SampleMergeTerms.h"

#include <string>
#include <utility>

#include "core/localization/LocalizationHelper.h"
#include "merge/config/MergeConfigTables.h"

namespace game::samples {

void AddSampleMergeTerms(InMemoryTermTable& table) {
    // Words between percent signs are placeholders, and a changed text must keep them spelled the
    // same: "Gives %amount% coins." with 5 reads "Gives 5 coins.", and "Sell %name%?" with the
    // first berry item reads "Sell Berry?". Item name keys end in the level, so BerryElement1 to
    // BerryElement3 are three steps of one chain.
    const std::pair<const char*, const char*> terms[] = {
        {"merge/info_level", "Level %number%"},
        {"merge/info_description_empty", "Tap an item to learn about it."},
        {"merge/info_description_locked", "Open the box around it first."},
        {"merge/info_description_element", "Merge two of these to get the next one."},
        {"merge/info_description_maxlevel_element", "The best of its kind."},
        {"merge/info_description_spawner", "Tap to get items."},
        {"merge/info_description_maxlevel_spawner", "The best producer of its kind. Tap to get items."},
        {"merge/info_description_spawner_speedup", "%name% is recharging."},
        {"merge/info_description_lamp_spawner_speedup", "%name% is cooling down."},
        {"merge/info_description_spawner_autodrop", "It drops items by itself."},
        {"merge/info_description_rewardspawner", "Your rewards wait here."},
        {"merge/info_description_chest_waiting", "Tap to start opening."},
        {"merge/info_description_chest_opening", "Opening..."},
        {"merge/info_description_chest_ready", "Ready! Tap to collect."},
        {"merge/info_description_bubble", "Burst it before it flies away."},
        {"merge/info_description_resourcebubble", "Holds %name%."},
        {"merge/info_description_coin", "Gives %amount% coins."},
        {"merge/info_description_maxlevel_coin", "Gives %amount% coins, the most there is."},
        {"merge/info_description_energy", "Gives %amount% energy."},
        {"merge/info_description_maxlevel_energy", "Gives %amount% energy, the most there is."},
        {"merge/info_description_gems", "Gives %amount% gems."},
        {"merge/info_description_maxlevel_gems", "Gives %amount% gems, the most there is."},
        {"merge/info_description_exp", "Gives %amount% experience."},
        {"merge/info_description_maxlevel_exp", "Gives %amount% experience, the most there is."},
        {"merge/info_core_description_AmplifierTool", "Next %val% drops come out better."},
        {"merge/info_core_description_ChargerTool", "Next %val% drops are free."},
        {"merge/sell_dialog", "Sell %name%?"},
        {"merge/info_name_BerryElement1", "Berry"},
        {"merge/info_name_BerryElement2", "Berries"},
        {"merge/info_name_BerryElement3", "Basket of berries"},
        {"merge/info_name_ShellElement1", "Shell"},
        {"merge/info_name_ShellElement2", "Pearl shell"},
        {"merge/info_name_BerrySpawner1", "Berry bush"},
        {"merge/info_name_BerrySpawner2", "Berry shrub"},
        {"merge/info_name_BerrySpawner3", "Berry tree"},
        {"tutorial_merge/info_button_spawner_partialspeedup", "+%amount% drops"},
        {"tutorial_merge/first_chest_speedup", "Open it now for free!"},
        {"gui/Level", "Level"},
        {"gui/TimerMinute", "min"},
        {"gui/EventEnd", "Ends in"},
    };
    // Writes the rows in order, so if a term were listed twice the later text would win.
    for (const auto& [term, text] : terms) table.Set(term, text);
}

// Makes a new record on each call, so a caller may change its copy without affecting others.
platform::Ref<MergeConfigData> SampleMergeConfig() {
    auto config = platform::MakeRef<MergeConfigData>();
    // The limit is a price in gems: by the header's rule a standard bubble of 5 gems can still be
    // paid with an ad, one of 6 cannot.
    config->MaxPriceForStandartBubbleAds = 5;
    // Up to three bubbles lie on the board at once.
    config->MaxBubblesOnTheField = 3;
    // One energy point comes back every two minutes.
    config->EnergyRestoreCooldownSeconds = 120;
    // Each row pairs a tool's id with its price; the ids have to match the ones the game uses for
    // its tools.
    const std::pair<const char*, int32_t> tools[] = {
        {"SettlerTool", 10}, {"AmplifierTool", 15}, {"ChargerTool", 15}, {"DuplicatorTool", 20}, {"BursterTool", 10}};
    for (const auto& [id, price] : tools) {
        // A fresh record for each row, so moving it into the list below leaves nothing behind for
        // the next one. The first row becomes Id "SettlerTool", Amount 1, Price 10.
        MergeToolData tool;
        tool.Id = id;
        tool.Amount = 1;
        tool.Price = price;
        config->ToolsData.push_back(std::move(tool));
    }
    return config;
}

}  // namespace game::samples

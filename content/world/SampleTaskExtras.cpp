/*
 * Builds the level info and update windows and supplies the texts and config tables that go with
 * them: player levels, daily tasks and the priced box search. A window takes two steps that meet
 * by name: RegisterSampleTaskExtras stores its builder under the window's name, and
 * AddSampleTaskExtraWindows adds a config entry with that same name as its asset key. The builders
 * look up their texts while they run, so AddSampleTaskExtraTerms has to fill the term table before
 * a window is first built. The level tables come either straight from BuildSamplePlayerLevels or
 * through AddSampleProgressionTables, which leaves alone the tables a root already has.
 */
#include "content/world/SampleTaskExtras.h"

#include <cmath>
#include <string>

#include "activities_common/TrackableConfig.h"
#include "activities/daily/DailyTasksConfig.h"
#include "content/merge_ui/SampleMergeTerms.h"
#include "content/merge_ui/SampleMergeTutorials.h"
#include "content/ui/SampleParts.h"
#include "content/ui/SampleTimelines.h"
#include "content/world/SampleTaskWindow.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/content/Content.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Widgets.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/config/MergeConfigs.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/player/LevelUpSystem.h"
#include "services/config/RemoteConfigs.h"
#include "ui/config/LootBoxConfig.h"
#include "ui/windows/WindowProperties.h"
#include "world_ui/tasks/LevelInfoWindow.h"
#include "world_ui/tasks/OpenHyperlink.h"
#include "world_ui/tasks/UpdateConfirmWindow.h"

namespace game::samples {

namespace {

using parts::Child;
using parts::Label;
using platform::GameObject;
using platform::Handle;

constexpr double AnimationSeconds = 0.25;

// A label with its term's text, written when the template is first built: the sample location
// speaks one language, and its terms are in before any window shows.
Handle<platform::TextLabel> TermLabel(const Handle<GameObject>& parent, const std::string& name, const char* term) {
    Handle<platform::TextLabel> label = Label(parent, name);
    label->set_text(LocalizationHelper::GetStringByToken(term));
    return label;
}

// Builds the object tree and hands the window the parts that change: the level label, the filler,
// the counter, the reward slots and the highest-level note. The titles are not handed over, as
// their text is fixed once built.
Handle<GameObject> BuildLevelInfoWindow() {
    Handle<LevelInfoWindow> window = parts::TypedWindow<LevelInfoWindow>(LevelInfoWindowName, true);
    Handle<GameObject> root(window->gameObject());
    // A show and a hide timeline on the window's root, played by the window.
    parts::AddTimelines(root, LevelInfoWindowName, AnimationSeconds);
    TermLabel(root, "Title", LevelInfoTitleToken);
    window->_currentLevel = Label(root, "Level");
    Handle<GameObject> bar = Child(root, "Bar");
    bar->AddComponent<platform::Image>()->sprite = platform::Sprite::Named("level_bar_back");
    Handle<platform::Image> filler = Child(bar, "Filler")->AddComponent<platform::Image>();
    filler->sprite = platform::Sprite::Named("level_bar_fill");
    // With a horizontal fill, fillAmount sets the share of the bar's width that is drawn: 0.25
    // shows a quarter of it. The sprite itself is not resized.
    filler->type = platform::Image::Type::Filled;
    filler->fillMethod = platform::Image::FillMethod::Horizontal;
    // Empty until the first show tweens it to the player's progress.
    filler->set_fillAmount(0.0f);
    window->levelProgressFiller = filler;
    window->_levelProgressCounter = Label(bar, "Counter");
    Handle<GameObject> rewards = Child(root, "Rewards");
    rewards->AddComponent<platform::HorizontalLayoutGroup>();
    for (int i = 0; i < LevelInfoRewardSlots; ++i) {
        Handle<GameObject> slot = Child(rewards, "Reward" + std::to_string(i));
        slot->AddComponent<platform::Image>()->sprite = platform::Sprite::Named("task_slot");
        // The slot and the icon inside it are kept as a pair, in the order the slots are built.
        // Each slot starts switched off, so a level with fewer rewards than slots leaves no empty
        // frames, provided only the needed ones are switched on.
        window->_rewards.push_back({slot, Child(slot, "Icon")->AddComponent<platform::Image>()});
        slot->SetActive(false);
    }
    Handle<GameObject> noMore = Child(root, "NoMoreLevels");
    TermLabel(noMore, "Text", NoMoreLevelsToken);
    noMore->SetActive(false);
    window->_noMoreLevels = noMore;
    return root;
}

Handle<GameObject> BuildUpdateConfirmWindow() {
    // Only its button closes it: whoever showed it goes on once it has hidden.
    Handle<UpdateConfirmWindow> window = parts::TypedWindow<UpdateConfirmWindow>(UpdateConfirmWindowName, false);
    Handle<GameObject> root(window->gameObject());
    parts::AddTimelines(root, UpdateConfirmWindowName, AnimationSeconds);
    TermLabel(root, "Title", UpdateTitleToken);
    // The description's term has a line break after its first sentence, which puts the news
    // sentence on the second line. The link's rectangle below is fixed at 300 by 40, so a text
    // that breaks elsewhere needs a new rectangle.
    Handle<platform::TextLabel> description = TermLabel(root, "Description", UpdateDescriptionToken);
    // The news link covers the description's second line.
    description->links.push_back({UpdateNewsAddress, platform::Rect{0.0f, 0.0f, 300.0f, 40.0f}});
    description->gameObject()->AddComponent<OpenHyperlink>()->label = description;
    Handle<GameObject> button = Child(root, "ConfirmButton");
    window->confirmButton = button->AddComponent<platform::Button>();
    button->AddComponent<platform::Image>()->sprite = platform::Sprite::Named("button_green");
    TermLabel(button, "Title", UpdateButtonToken);
    return root;
}

// One name serves as both the window's name and its asset key, so it must be the name the template
// was registered under. Properties not set here keep their defaults.
WindowProperties Window(const char* name, WindowType type) {
    WindowProperties p;
    p.name = name;
    p.type = type;
    p.assetReference.key = name;
    return p;
}

}  // namespace

void RegisterSampleTaskExtras() {
    platform::Content::RegisterTemplate(LevelInfoWindowName, [] { return BuildLevelInfoWindow(); });
    platform::Content::RegisterTemplate(UpdateConfirmWindowName, [] { return BuildUpdateConfirmWindow(); });
}

void AddSampleTaskExtraWindows(WindowsConfig& config) {
    config.windows.push_back(Window(LevelInfoWindowName, WindowType::LevelInfoWindow));
    // Shown over everything, as the update cannot wait behind another window.
    WindowProperties update = Window(UpdateConfirmWindowName, WindowType::UpdateConfirmWindow);
    update.priority = 0;
    config.windows.push_back(update);
}

void AddSampleTaskExtraTerms(InMemoryTermTable& terms) {
    terms.Set(LevelInfoTitleToken, "Your level");
    terms.Set(LevelUpSystem::TitleToken, "A new level!");
    terms.Set(NoMoreLevelsToken, "You have reached the highest level!");
    terms.Set(UpdateTitleToken, "A new version");
    terms.Set(UpdateDescriptionToken,
              "A new version of the game is ready.\nRead what is new on our news page.");
    terms.Set(UpdateButtonToken, "Update");
    // The designers' table names its chores by what they count; the count shows beside them.
    terms.Set("gui/ActionContentMergedAny", "Merge items on the board");
    terms.Set("gui/ActionCompleteOrder", "Complete orders");
    terms.Set("gui/ActionDecorationOpened", "Open a new decoration");
    // The part after the slash is the character's id as BuildSampleDailyTasksTable spells it, so
    // the two must change together.
    terms.Set("characters/Gardener", "The gardener");
    terms.Set("characters/Vexa", "Vexa");
}

// Writes rows 1 to SampleLevelCount into the given table. Level and Experience are overwritten,
// but rewards are appended, so running this twice on one table would double them.
void AddSampleLevelRows(PlayerLevelsConfigData& levels) {
    for (int32_t level = 1; level <= SampleLevelCount; ++level) {
        PlayerLevelData& row = levels.levels[level];
        row.Level = level;
        row.Experience = level * SampleLevelExperienceStep;
        // The sale offers the products of the berry spawner the board starts with.
        if (row.AvailableSpawners.empty()) row.AvailableSpawners = "BerrySpawner";
        // Coins grow with the level and even levels add gems: level 2 gives 100 coins and 5 gems,
        // level 3 gives 150 coins and a loot box.
        row.Rewards.elements.emplace_back(ResourceType::Coin, 50.0 * level);
        if (level % 2 == 0) row.Rewards.elements.emplace_back(ResourceType::Gem, 5.0);
        // One level whose reward opens into several entries in the reward window.
        if (level == 3) row.Rewards.elements.emplace_back(ResourceType::LootBox, SampleLootBoxId, 1.0);
    }
}

platform::Ref<PlayerLevelsConfigData> BuildSamplePlayerLevels() {
    auto levels = platform::MakeRef<PlayerLevelsConfigData>();
    AddSampleLevelRows(*levels);
    AddSampleToolRewards(*levels);
    return levels;
}

void AddSampleProgressionTables(RemoteConfigs& root) {
    // Looks for a table by its type and skips null entries. It holds the root by reference, so
    // each check also sees the tables pushed just before it. A root that brings only its own merge
    // table keeps it and gains the levels and loot boxes.
    const auto holds = [&root](ConfigType type) {
        for (const platform::Ref<ARemoteConfig>& table : root.configs)
            if (table && table->Type() == type) return true;
        return false;
    };
    if (!holds(ConfigType::PlayerLevelConfig)) {
        auto levels = platform::MakeRef<PlayerLevelsConfig>();
        levels->config = BuildSamplePlayerLevels();
        root.configs.push_back(levels);
    }
    if (!holds(ConfigType::LootBoxes)) root.configs.push_back(BuildSampleLootBoxes());
    if (!holds(ConfigType::Merge)) {
        auto merge = platform::MakeRef<MergeConfig>();
        merge->mergeConfig = SampleMergeConfig();
        root.configs.push_back(merge);
    }
}

// Builds the chores by character, a predefined set that picks from them, and two icons for each
// character. In each chore the first number is the souls it pays and the last is the count to
// reach: merge_five pays 80 for 5 merges.
platform::Ref<DailyTasksConfigData> BuildSampleDailyTasksTable() {
    auto table = platform::MakeRef<DailyTasksConfigData>();
    auto task = [](const char* id, int32_t souls, ActionType type, int32_t count) {
        DailyTask t;
        t.ID = id;
        t.Souls = souls;
        t.ActionType = type;
        t.ActionParams.Count = count;
        return t;
    };
    table->TasksByCharacters.Add("Gardener", DailyTaskList{{task("merge_five", 80, ActionType::ContentMerged, 5),
                                                            task("one_decoration", 60, ActionType::DecorationOpened, 1),
                                                            task("merge_twenty", 250, ActionType::ContentMerged, 20)}});
    table->TasksByCharacters.Add("Vexa", DailyTaskList{{task("three_orders", 150, ActionType::CompleteOrder, 3),
                                                        task("ten_orders", 300, ActionType::CompleteOrder, 10)}});
    // Entries point to chores by character and id, as plain strings. An id that differs from the
    // lists above still compiles but names no chore. The two largest chores, merge_twenty and
    // ten_orders, are left out of this set.
    table->PredefinedTasks = {{{{"Gardener", "merge_five"}, {"Vexa", "three_orders"}, {"Gardener", "one_decoration"}}}};
    for (const char* character : {"Gardener", "Vexa"}) {
        // Comparing with a std::string compares the text; two bare literals would compare
        // pointers. The choice has just two outcomes, so a third character in the loop needs a
        // branch of its own or it would get Vexa's sprites.
        const std::string name = character == std::string("Gardener") ? "gardener" : "vexa";
        table->CharacterIcons.emplace_back(character, platform::Sprite::Named(name + "_icon"));
        table->CharacterIconsBig.emplace_back(character, platform::Sprite::Named(name + "_portrait"));
    }
    return table;
}

std::vector<Resource> SampleBoxVariant::GetConditions(int32_t lostMinutes) const {
    std::vector<Resource> price;
    // A search that is over or has not begun costs nothing to skip.
    if (lostMinutes <= 0) return price;
    // Rounds up after multiplying, once per resource. At 0.5 gems a minute, 3 minutes come to 1.5
    // and cost 2 gems; rounding each minute first would make it 3.
    for (const Resource& perMinute : CondifiontsPerMinute)
        price.emplace_back(perMinute.type, perMinute.id, std::ceil(perMinute.value * lostMinutes));
    return price;
}

// Zero or a negative count gives an empty list rather than an entry with no amount.
std::vector<Resource> SampleBoxVariant::MignonConditions() const {
    if (Mignons <= 0) return {};
    return {Resource(ResourceType::Mignon, static_cast<double>(Mignons))};
}

platform::Ref<SampleBoxVariant> BuildSampleBoxVariant() {
    auto variant = platform::MakeRef<SampleBoxVariant>();
    variant->Mignons = 1;
    variant->Rewards = {Resource(ResourceType::Coin, 40), Resource(ResourceType::MergeElement, "BerryElement1", 1)};
    // With this rate, skipping the full 2 hours, or 120 minutes, costs 60 gems, and a single
    // minute left costs 1.
    variant->CondifiontsPerMinute = {Resource(ResourceType::Gem, 0.5)};
    variant->Hours = 2.0f;
    return variant;
}

}  // namespace game::samples

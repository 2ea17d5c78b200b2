/*
 * Replaces the services around the info panel with recorders and scripted fakes, so a test can
 * press a button and read what the panel asked for. SetUp installs those services first and builds
 * the panel last. A test then places contents, announces one through Select, which also runs the
 * frames the panel needs, and reads the result through Buttons, Rows and Description. Balances and
 * save requests come from the shared player data context, while windows, ads, sounds and balance
 * changes come from the recorders. Several services sit behind static access points, so each SetUp
 * installs its own.
 */
#pragma once
// A playing merge board (spawners, chests, bubbles, storage content, tools) with the sample
// info panel, a term table that answers every term with the term itself (texts set by the test
// win), the player's coins and gems, a board tutorial manager, a window manager that records
// what it was asked to show, and ads available with a scripted ads controller.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "content/merge/SampleBubbles.h"
#include "board/data/LevelDesign.h"
#include "board/session/FieldAssistant.h"
#include "content/merge/SampleStorage.h"
#include "merge/contents/Storage.h"
#include "content/merge_ui/SampleInfoPanel.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/data/ResourceServices.h"
#include "core/generated/PluginsContext.h"
#include "core/localization/LocalizationHelper.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "merge/config/MergeConfigTables.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/MergeElements.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/info/InfoPanel.h"
#include "merge_ui/info/InfoPanelState.h"
#include "merge_ui/info/ToolInfo.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/config/RemoteConfigs.h"
#include "testkit/FakeAdsController.h"
#include "testkit/IgnoredResourceAnalytics.h"
#include "tests/merge/chests/ChestFixture.h"
#include "testkit/audio/AudioRecorder.h"

namespace merge_test {

// Echoing the term lets a test see which term the panel chose without any real translations. An
// entry in texts replaces the echo, which is how tests get at placeholders such as %number%.
class EchoTerms final : public game::ITermTable {
public:
    // The transparent comparator std::less<> lets find take the string_view as it is, without
    // building a string for each lookup.
    std::map<std::string, std::string, std::less<>> texts;
    std::optional<std::string> GetTranslation(std::string_view term) const override {
        if (auto it = texts.find(term); it != texts.end()) return it->second;
        return std::string(term);
    }
};

// Every balance change with its reason, as "category place delta".
class RecordingAnalytics final : public testkit::IgnoredResourceAnalytics {
public:
    // In the order the changes happened, with signed amounts: paying 10 gems for a speed-up gives
    // "gems Merge SpeedUpSpawner_BerrySpawner1 -10".
    std::vector<std::string> changes;
    void SoftCurrency(int32_t delta, const game::ResourceInfoChange& info) override { Add("coins", delta, info); }
    void HardCurrency(int32_t delta, const game::ResourceInfoChange& info) override { Add("gems", delta, info); }
    void GetEnergy(int32_t delta, const game::ResourceInfoChange& info) override { Add("energy", delta, info); }

private:
    void Add(const char* what, int32_t delta, const game::ResourceInfoChange& info) {
        changes.push_back(std::string(what) + " " +
                          std::string(platform::EnumInfo<game::ResourceInfoCategory>::ToString(info.Category)) + " " +
                          info.PlaceIdentifier + " " + std::to_string(delta));
    }
};

// Opens nothing: it stores the request and leaves it to the test to run the callback with a window
// of its own. It is a Behaviour so that it can live on a scene object and be held by a Handle.
struct RecordingWindows : platform::Behaviour, game::IWindowsController {
    void Show(game::WindowType type, std::function<void(game::IWindow*)> callback, game::WindowSource) override {
        // Type and callback are pushed together, so equal positions belong to one request until a
        // test clears one of the lists.
        shown.push_back(type);
        callbacks.push_back(std::move(callback));
    }
    void HideAllWindows() override {}
    std::vector<game::WindowType> shown;
    std::vector<std::function<void(game::IWindow*)>> callbacks;
};

class InfoBoard : public ChestBoard {
protected:
    testkit::AudioRecorder audio;
    // The order matters: the base setup creates the rule, the pool and the registry used here, and
    // the panel is built once the term table, contexts, ads and merge configuration are in place.
    void SetUp() override {
        ChestBoard::SetUp();
        mergeRule->set_IsPlaying(true);
        // Listed by grade, starting with grade 1, so a bubble that holds a berry of grade 2 costs
        // 5 gems to burst.
        pool->GetPrefab<game::AMergeContent>(game::samples::BerryName)->Configuration()->_burstPrice = {0, 5, 7};
        Session().IsAdsAvailable = true;
        terms = platform::MakeRef<EchoTerms>();
        game::LocalizationHelper::SetTermTable(terms);
        // A plain pointer to the shared instance, which this fixture does not own.
        contexts = game::Contexts::sharedInstance().get();
        data = contexts->playerData();
        data->ReplaceCoins(100);
        data->ReplaceGems(50);
        registry->TutorialManager = platform::GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
        windows = platform::GameObject::Create("Windows")->AddComponent<RecordingWindows>();
        contexts->gameUI()->RegisterWindowsController(platform::Handle<game::IWindowsController>(windows.Get()));
        analytics = platform::MakeRef<RecordingAnalytics>();
        game::ResourceServices::Get().analytics = analytics;
        ads = platform::MakeRef<testkit::FakeAdsController>();
        contexts->plugins()->ReplaceAds(ads);
        mergeConfig = platform::MakeRef<game::MergeConfigData>();
        // Equal to the burst price of a grade 2 berry. A bubble at exactly the cap still gets the
        // ad offer, so the cap is inclusive.
        mergeConfig->MaxPriceForStandartBubbleAds = 5;
        game::RemoteConfigs::SetConfig(game::ConfigType::Merge, mergeConfig);
        audio.Install();
        // Restores make items by the templates the field knows once it prepared a level.
        registry->FieldAssistant->StartCoroutine(
            registry->FieldAssistant->PrepareContent(platform::MakeRef<game::LevelDesign>()));
        // One fixed step for the coroutine just started, before the panel is built on the board.
        StepFixed(1);
        panel = game::samples::BuildSampleInfoPanel();
    }

    // Raises the selection event without going through the merge rule, so no slot mark is shown. A
    // null content announces an empty selection.
    void Select(game::AMergeContent* content) {
        game::Project::OnSlotSelection().Invoke(content ? content->LastSlot() : nullptr);
        Settle();
    }
    // Ends the size animation, so the buttons are set.
    void Settle() {
        // These are real frames, so cooldowns run on meanwhile. Tests that need an exact time left
        // raise the event themselves and skip this.
        for (int i = 0; i < 40; ++i) runtime->Step();
    }

    // A handle with no button counts as off. activeSelf looks at the button's own flag, so an
    // inactive parent makes no difference.
    static bool On(const platform::Handle<platform::Button>& button) {
        return button && button->gameObject()->activeSelf();
    }
    // The action buttons shown, by their short names, in a fixed order.
    std::string Buttons() {
        // Builds one string, such as "coins gems partial", so a single comparison also catches a
        // button that should not be there. With nothing shown it is empty.
        std::string text;
        auto add = [&](bool on, const char* name) {
            if (on) text += (text.empty() ? "" : " ") + std::string(name);
        };
        add(On(panel->_singleCoinsButton), "coins");
        add(On(panel->_singleRemoveButton), "remove");
        add(On(panel->_singleGemsButton), "gems");
        add(On(panel->_singleBurstButton), "burst");
        add(On(panel->_singleWatchButton), "watch");
        add(On(panel->_singleWatchPartialSpeedupButton), "partial");
        add(panel->_firstToolInfo->IsOn(), "amplifier");
        add(panel->_secondToolInfo->IsOn(), "charger");
        add(On(panel->_singleRestoreButton), "restore");
        return text;
    }
    // Extra rows above the default size.
    int Rows() {
        // The height above the default divided by the height of one row. It is rounded because
        // both are floats, and it is right only after the size animation has ended, so call it
        // after Settle.
        const float extra = panel->ItemInfoRect->sizeDelta.y - game::samples::InfoPanelHeight;
        return static_cast<int>(std::lround(extra / panel->elementOffset.y));
    }
    std::string Description() { return panel->_description->text(); }

    // A spawner that has spent its drops and waits `left` seconds for the next.
    game::ASpawner* CoolingSpawner(int x, int y, double left) {
        game::ASpawner* spawner = SpawnerAt(x, y, 1);
        Cool(spawner, left);
        return spawner;
    }
    void Cool(game::ASpawner* spawner, double left) {
        // Without drops the spawner has to wait. The start of the wait is then moved into the
        // past: for 30 seconds left, the refresh time minus 30 has already gone by.
        spawner->SetDropsCount(0);
        spawner->RunData->RefreshStartTime =
            Now() - static_cast<int64_t>(std::llround((game::samples::BerrySpawnerRefreshSeconds - left) * TicksPerSecond));
        // The start time was changed directly in the run data, so the running cooldown has to be
        // brought in line with it.
        spawner->SyncCooldownWithDevTime();
    }
    template <class T>
    T* BubbleAt(std::string_view name, int x, int y, const std::string& content, int grade) {
        // The bubble itself has layer 1, and grade belongs to the content put inside. T must match
        // the prefab behind the name, or the cast gives null and the next line fails.
        auto* bubble = dynamic_cast<T*>(ItemAt(name, x, y, 1));
        bubble->SetContent(content, grade, 60);
        return bubble;
    }
    // Renames a placed content: the rules that go by name read the object's name.
    static void Rename(game::AMergeContent* content, const std::string& name) { content->gameObject()->set_name(name); }

    int32_t Coins() { return data->coins()->value; }
    int32_t Gems() { return data->gems()->value; }
    int SaveRequests(game::DataTypes types) {
        // Counts the save entities present right now whose value equals types exactly. A request
        // for more or fewer types is left out.
        int n = 0;
        for (auto* e : data->GetGroup(game::PlayerDataMatcher::SaveData())->GetEntities())
            if (e->saveData()->value == types) ++n;
        return n;
    }

    // The two raw pointers lead to shared contexts owned elsewhere. The Ref members hold the fakes
    // the fixture made, so tests can still change or read them after the panel has them.
    game::Contexts* contexts = nullptr;
    game::PlayerDataContext* data = nullptr;
    platform::Ref<EchoTerms> terms;
    platform::Handle<RecordingWindows> windows;
    platform::Ref<testkit::FakeAdsController> ads;
    platform::Ref<RecordingAnalytics> analytics;
    platform::Ref<game::MergeConfigData> mergeConfig;
    platform::Handle<game::InfoPanel> panel;
};

}  // namespace merge_test

/*
 * Turns a resource list into an open reward window and follows it to its end. The constructor
 * opens the loot boxes, Open requests the window, and OnWindow fills it and subscribes to its two
 * endings. Completion leads to Complete, and every failure goes through OnDropped to Drop. The
 * callbacks hold weak references, so self_ alone keeps a builder alive that its caller has let go.
 */
#include "activities/rewards/RewardWindowBuilder.h"

#include <utility>
#include <vector>

#include "activities/rewards/RewardWindow.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/Exception.h"
#include "platform/log/Log.h"
#include "services/config/RemoteConfigs.h"
#include "ui/config/LootBoxConfig.h"

namespace game {

namespace {

// The list with every loot box replaced, in order, by one opening of it; unknown boxes, or all of
// them without the table, are left out.
ResourceList OpenLootBoxes(const ResourceList& resources) {
    ResourceList result;
    result.Info = resources.Info;
    // Boxes are set aside so that plain rewards come first: coins, box, energy becomes coins,
    // energy, then the contents of the box. Reward order decides the slot.
    std::vector<Resource> boxes;
    for (const Resource& resource : resources.elements) {
        if (resource.type == ResourceType::LootBox)
            boxes.push_back(resource);
        else
            result.elements.push_back(resource);
    }
    if (boxes.empty()) return result;
    platform::Ref<LootBoxConfigData> table;
    const bool hasTable = RemoteConfigs::TryGetConfigByType(ConfigType::LootBoxes, table) && table;
    for (const Resource& box : boxes) {
        const LootBox* known = hasTable ? table->Boxes.Find(box.id) : nullptr;
        if (!known) {
            platform::Debug::LogWarning(std::string(hasTable ? "Unknown loot box " : "No loot-box table for loot box ") +
                                        box.id + ": it is left out of the reward");
            continue;
        }
        // Contents go straight into the result, so a loot box found inside another is not opened
        // in turn.
        for (Resource& content : known->Open()) result.elements.push_back(std::move(content));
    }
    return result;
}

}  // namespace

RewardWindowBuilder::RewardWindowBuilder(const ResourceList& resources)
    : IRewardWindowBuilder(OpenLootBoxes(resources)) {}

void RewardWindowBuilder::Install(GameUIContext& gameUI) {
    gameUI.rewardWindowBuilderFactory = [](const ResourceList& resources) -> platform::Ref<IRewardWindowBuilder> {
        // MakeRef is required here, because Open refuses a builder that no shared reference owns.
        return platform::MakeRef<RewardWindowBuilder>(resources);
    };
}

std::string RewardWindowBuilder::TranslateToken(const std::string& token) const {
    std::string text;
    // A token without a translation is shown as it is, so the text does not come out blank.
    return LocalizationHelper::HasLocalization(token, text) ? text : token;
}

void RewardWindowBuilder::Open(std::function<void(IWindow*)> callback) {
    // Checked before the base Open, so a misuse throws without having changed the builder's state.
    if (weak_from_this().expired())
        throw platform::InvalidOperationError("RewardWindowBuilder: open a builder made with MakeRef");
    IRewardWindowBuilder::Open();
    // Must be set before Show: the callbacks lock a weak reference, and if the caller has already
    // dropped its own they would find no builder and the window would stay unfilled.
    self_ = weak_from_this().lock();
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    GameUIContext* gameUI = contexts ? contexts->gameUI() : nullptr;
    IWindowsController* windows =
        gameUI && gameUI->hasWindowsController() ? gameUI->windowsController()->value.Get() : nullptr;
    if (!windows) {
        OnDropped("there is no window manager", WindowDrop::Permanent);
        return;
    }
    std::weak_ptr<RewardWindowBuilder> weak = weak_from_this();
    windows->Show(
        windowType(),
        [weak, callback = std::move(callback)](IWindow* window) {
            if (std::shared_ptr<RewardWindowBuilder> builder = weak.lock()) builder->OnWindow(window, callback);
        },
        WindowSource::Default,
        [weak](WindowDrop kind) {
            if (std::shared_ptr<RewardWindowBuilder> builder = weak.lock())
                builder->OnDropped("the window manager dropped its request", kind);
        });
}

void RewardWindowBuilder::OnWindow(IWindow* window, const std::function<void(IWindow*)>& callback) {
    // The cast also gives null for a null window, so that case ends as a drop too.
    auto* reward = dynamic_cast<RewardWindow*>(window);
    if (!reward) {
        OnDropped("the window shown is not a reward window", WindowDrop::Permanent);
        return;
    }
    // Rewards, condition and title are in place before the callback runs, so the callback sees a
    // filled window and may still change it.
    reward->SetReward(resources());
    reward->SetCondition(condition());
    if (!title().empty()) reward->SetTitle(title());
    if (callback) callback(window);
    if (std::function<void()> onClick = TakeOnClick()) reward->OnClickToComplete += std::move(onClick);
    std::weak_ptr<RewardWindowBuilder> weak = weak_from_this();
    reward->OnComplete += [weak] {
        std::shared_ptr<RewardWindowBuilder> builder = weak.lock();
        if (!builder) return;
        // The local `builder` keeps the object alive after self_ lets go, so Complete does not run
        // on a destroyed builder.
        builder->self_.reset();
        builder->Complete();
    };
    reward->OnDestroyedUncompleted += [weak] {
        if (std::shared_ptr<RewardWindowBuilder> builder = weak.lock())
            builder->OnDropped("its window was destroyed before completing", WindowDrop::Transient);
    };
}

void RewardWindowBuilder::OnDropped(const std::string& why, WindowDrop kind) {
    // The last reference may be this one: keep it until the caller has heard.
    std::shared_ptr<RewardWindowBuilder> keep = std::move(self_);
    // The first ending counts: a drop reported after completion or after an earlier drop only
    // releases self_.
    if (completed() || dropped()) return;
    platform::Debug::LogWarning("The reward window " + platform::ToString(windowType()) +
                                " ended without granting anything: " + why);
    Drop(kind);
}

}  // namespace game

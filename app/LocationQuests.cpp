/*
 * Plays the sample location's quests without a player: it hands quests out, taps markers, the door
 * and buttons, lets frames run until the game has reacted, and prints what changed. Quest states
 * are read and set through the dialogue manager's quest log, while icons, views and focus requests
 * come from the entity contexts. The door needs the conversation controller, so
 * EnsureConversationController has to run before it is tapped. The focus functions share one note:
 * the handlers added by WatchFocus fill it during later frames, and PrintFocus prints and empties
 * it.
 */
#include "app/LocationQuests.h"

#include <cstdio>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "app/LocationTasks.h"
#include "app/PrintedDialogueUI.h"
#include "content/world/SampleLocation.h"
#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/PlayerDataContext.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/PlayerDataMatcher.h"
#include "core/generated/WorldMatcher.h"
#include "core/resources/ContextsResources.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge_ui/orders/OrdersPanel.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/objects/InteractiveObject.h"
#include "world/objects/WorldHelper.h"
#include "world/quests/DialogueSystemWrapper.h"
#include "world_ui/dialogue/CommonLuaFunctions.h"
#include "world/quests/QuestHelper.h"
#include "world_ui/tasks/TaskWindow.h"

namespace vexa {

namespace {

namespace dialogue = platform::dialogue;
using game::samples::Coins100Quest;
using game::samples::Coins50Quest;
using game::samples::FountainQuest;

// Bounds on the waits, in frames: every wait ends.
constexpr int IconFrames = 120;
// The longer bound is for waits that span conversations or a closing window; IconFrames only has
// to cover the frames until an icon shows up.
constexpr int QuestFrames = 600;
// What the run hands the player for the errand and the fountain, as several visits to the board
// would earn it.
constexpr int32_t SpendingCoins = 100;

dialogue::QuestLog& Quests() { return dialogue::DialogueManager::Instance().questLog(); }

// Returns an owned string, so callers can append it to a message or use its c_str() within the
// same printf call.
std::string StateName(const std::string& quest) {
    return std::string(dialogue::QuestStateToString(Quests().GetQuestState(quest)));
}

// A player without the experience component counts as 0, so the before and after figures can be
// compared even when the first points come from the quest itself.
int32_t Experience(game::Contexts& contexts) {
    game::PlayerDataContext& data = *contexts.playerData();
    return data.hasExperience() ? data.experience()->Exp : 0;
}


// The story hands a quest out as its conversations would. A quest the player already runs gets
// its entity back, as the restore of a saved location does.
void HandOut(const char* quest) {
    const dialogue::QuestState state = Quests().GetQuestState(quest);
    // For a new quest only the log is changed here. This function does not wait for the entity or
    // its icon, so the callers run frames until they appear.
    if (state == dialogue::QuestState::Unassigned) {
        Quests().SetQuestState(quest, dialogue::QuestState::Active);
        return;
    }
    // The entity serves only to ask whether one exists. A succeeded quest is left alone, and a
    // quest in any other state that already has its entity is not announced again.
    game::MetaDataEntity* entity = nullptr;
    if (state != dialogue::QuestState::Success && !game::QuestHelper::GetQuestEntity(quest, entity))
        game::DialogueSystemWrapper::QuestStateChange(quest);
}

// A quest can have its name before its icon, hence the filter. The pointers are borrowed from the
// context, so callers use them at once and ask for a new list after frames have run.
std::vector<game::MetaDataEntity*> QuestsWithIcons(game::Contexts& contexts) {
    std::vector<game::MetaDataEntity*> quests;
    for (game::MetaDataEntity* quest : contexts.metaData()->GetGroup(game::MetaDataMatcher::QuestName())->GetEntities())
        if (quest->hasQuestIcon()) quests.push_back(quest);
    return quests;
}

void PrintIcons(game::Contexts& contexts) {
    const std::vector<game::MetaDataEntity*> quests = QuestsWithIcons(contexts);
    std::printf("vexa: the location shows %zu quest icons:", quests.size());
    for (game::MetaDataEntity* quest : quests) {
        const platform::Vector3 at = quest->questIcon()->initialPosition;
        // The icon's object may be gone while the component remains. The handle is therefore
        // tested before its name is read; the position comes from the component and prints either
        // way.
        const platform::Handle<platform::GameObject>& icon = quest->questIcon()->value;
        std::printf(" %s (%s at %.1f, %.1f)", quest->questName()->value.c_str(), icon ? icon->name().c_str() : "gone",
                    at.x, at.y);
    }
    std::printf("\n");
}

// The fountain quest: its one task done in the task window, then the quest pays its cost,
// grants its reward and succeeds with its closing conversation.
bool CompleteFountainQuest(game::Contexts& contexts, platform::Runtime& runtime) {
    // Leaves before the handler below is added, so there is nothing to take off on this path.
    if (game::QuestHelper::IsSuccessed(FountainQuest)) {
        std::printf("vexa: the quest %s was done on an earlier visit\n", FountainQuest);
        return true;
    }
    std::vector<std::string> actions;
    auto& group = *contexts.playerData()->GetGroup(game::PlayerDataMatcher::Action());
    using Group = std::remove_reference_t<decltype(group)>;
    // Kept under a name so that the same handler can be removed with -=. It writes to the local
    // list by reference, so every return after the subscription must remove it first, or a later
    // action would write to a list that no longer exists.
    const Group::GroupChanged::Handler record = [&actions](Group*, game::PlayerDataEntity* entity, int,
                                                           platform::ecs::IComponent*) {
        const auto& action = *entity->action();
        // Empty parameters add no space: a type T with only the first parameter set to a gives "T
        // a", and with neither it gives just "T".
        actions.push_back(platform::EnumInfo<game::ActionType>::ToString(action.type) +
                          (action.data.Parameter1.empty() ? "" : " " + action.data.Parameter1) +
                          (action.data.Parameter2.empty() ? "" : " " + action.data.Parameter2));
    };
    group.OnEntityAdded += record;

    // Both balances are read before the marker is tapped, because the quest's cost and reward
    // change them. The closing line thus shows the net change, not the cost and reward apart.
    const int32_t coinsBefore = game::ContextsResources::Coins();
    const int32_t experienceBefore = Experience(contexts);
    std::printf("vexa: quest %s: %s, task \"%s\" %s; coins %d, experience %d\n", FountainQuest,
                StateName(FountainQuest).c_str(), Quests().GetQuestEntry(FountainQuest, 1).c_str(),
                std::string(dialogue::QuestStateToString(Quests().GetQuestEntryState(FountainQuest, 1))).c_str(),
                coinsBefore, experienceBefore);
    // Its marker opens the task window; the window's button does the task.
    const Viewpoint before = CurrentViewpoint(contexts);
    // When the tap fails, the wait for a window is skipped, and the one null check below covers
    // both failures.
    game::TaskWindow* window = TapQuestMarker(contexts, FountainQuest) ? WaitForTaskWindow(contexts, runtime) : nullptr;
    if (!window) {
        group.OnEntityAdded -= record;
        platform::Debug::LogError(std::string("The marker of ") + FountainQuest + " opened no task window");
        return false;
    }
    PrintTaskWindow(*window);
    if (!PressTaskButton(contexts, runtime, *window)) {
        group.OnEntityAdded -= record;
        platform::Debug::LogError("The task window did not close after its button was pressed");
        return false;
    }
    const bool done = runtime.RunUntil(
        [] {
            // Success alone does not end the wait, as the closing conversation may still be
            // playing and the view should not be moved under it. No controller counts as no
            // conversation.
            const auto controller = dialogue::ConversationController::Instance();
            return game::QuestHelper::IsSuccessed(FountainQuest) && !(controller && controller->isConversationActive());
        },
        QuestFrames);
    // Removed before the outcome is looked at, so success and timeout both leave the group without
    // the handler.
    group.OnEntityAdded -= record;
    if (!done) {
        platform::Debug::LogError(std::string("The quest ") + FountainQuest + " did not succeed: it is " +
                                  StateName(FountainQuest));
        return false;
    }
    std::printf("vexa: quest %s: %s, task %s; coins %d -> %d, experience %d -> %d\n", FountainQuest,
                StateName(FountainQuest).c_str(),
                std::string(dialogue::QuestStateToString(Quests().GetQuestEntryState(FountainQuest, 1))).c_str(),
                coinsBefore, game::ContextsResources::Coins(), experienceBefore, Experience(contexts));
    std::string text;
    // The separator depends on what is already there: actions A and B give "A, B", with no comma
    // in front.
    for (const std::string& action : actions) text += (text.empty() ? "" : ", ") + action;
    std::printf("vexa: the statistics recorded: %s\n", text.empty() ? "nothing" : text.c_str());
    // The tap walked the heroine to the fountain and the window showed its place: both come back.
    return ReturnTo(contexts, runtime, before);
}

// The storeroom door: one tap runs the knock; the opening follows by itself one frame after the
// knock ends.
bool ActivateStoreroomDoor(platform::Runtime& runtime) {
    game::WorldEntity* door = nullptr;
    // The order of the tests matters: the view is asked for only once the lookup has filled in the
    // door.
    if (!game::WorldHelper::TryToGetWorldEntity(game::samples::StoreroomDoorId, game::WorldMatcher::ID(), door) ||
        !door->hasView()) {
        platform::Debug::LogError(std::string("The storeroom door ") + game::samples::StoreroomDoorId +
                                  " is not in the location");
        return false;
    }
    platform::Handle<game::InteractiveObject> object =
        door->view()->value->GetComponent<game::InteractiveObject>();
    // The listeners and the wait below use the controller without further checks, so its absence
    // has to end the function here.
    const auto controller = dialogue::ConversationController::Instance();
    if (!object || !controller) return false;
    // Its first two states are the knock and the opening; the close-up behind it comes later.
    constexpr int32_t Opened = 2;
    // The state decides, not a record of this run: a saved door at state 2 or beyond counts as
    // opened and is not tapped again, which would start whatever comes next.
    if (object->currentStateNumber >= Opened) {
        std::printf("vexa: the storeroom door was opened on an earlier visit (state %d)\n", object->currentStateNumber);
        return true;
    }
    using Listener = platform::Delegate<void(platform::Handle<platform::GameObject>)>;
    const Listener started = [&controller](platform::Handle<platform::GameObject>) {
        std::printf("vexa: frame %d: the conversation %s starts\n", platform::Time::frameCount(),
                    controller->lastConversationStarted().c_str());
    };
    const Listener ended = [](platform::Handle<platform::GameObject>) {
        std::printf("vexa: frame %d: the conversation ends\n", platform::Time::frameCount());
    };
    // The first listener refers to the local controller handle, so both must come off before the
    // function returns; no return may be placed between here and their removal.
    controller->conversationStarted() += started;
    controller->conversationEnded() += ended;
    // Read before the click, so that progress is measured from the state the tap found.
    const int32_t before = object->currentStateNumber;
    object->OnClick();
    // One click is expected to bring two state changes: from state 0 the wait ends at state 2,
    // once the conversation is over too. Its result is not used, since the state is checked below.
    runtime.RunUntil([&] { return object->currentStateNumber >= before + 2 && !controller->isConversationActive(); },
                     QuestFrames);
    controller->conversationStarted() -= started;
    controller->conversationEnded() -= ended;
    // Printed ahead of the check, so a door that got stuck still shows how far it came.
    std::printf("vexa: the storeroom door went from state %d to %d; it %s\n", before, object->currentStateNumber,
                object->IsUsable() ? "still has something to do" : "has nothing more to do");
    if (object->currentStateNumber < Opened) {
        platform::Debug::LogError("The storeroom door did not open: it stays at state " +
                                  std::to_string(object->currentStateNumber));
        return false;
    }
    return true;
}

}  // namespace

void EnsureConversationController() {
    // An existing controller keeps its own interface and mode, so calling this again adds no
    // second one.
    if (dialogue::ConversationController::Instance()) return;
    platform::Handle<platform::GameObject> object = platform::GameObject::Create("Dialogue Manager");
    auto controller = object->AddComponent<dialogue::ConversationController>();
    auto ui = object->AddComponent<PrintedDialogueUI>();
    // The controller knows the interface only by its base type. Both components sit on the same
    // object and so share its lifetime.
    controller->set_dialogueUI(platform::Handle<IDialogueUI>(ui.Get()));
    // Nobody is there to press on through the lines; without this, waits for a conversation to end
    // could run out of frames.
    controller->set_automaticMode(true);
    // Conversations become cut-scenes, save after themselves and release the save lock a quest's
    // closing conversation took.
    object->AddComponent<game::DialogueSystemWrapper>();
    // The game's Lua functions, for the database's conditions and scripts.
    object->AddComponent<game::CommonLuaFunctions>();
    // The location and the board are entered in turn, and this keeps the object and all its
    // components when another scene is loaded.
    platform::Object::DontDestroyOnLoad(platform::Handle<platform::Object>(object.Get()));
}

bool PlayLocationQuests(game::Contexts& contexts, platform::Runtime& runtime) {
    // Comes first because the storeroom door returns false without a controller.
    EnsureConversationController();
    HandOut(Coins50Quest);
    HandOut(Coins100Quest);
    // Running out of frames is no failure here: the icons that are there get printed and the door
    // is tried all the same.
    runtime.RunUntil([&] { return QuestsWithIcons(contexts).size() >= 2; }, IconFrames);
    PrintIcons(contexts);
    return ActivateStoreroomDoor(runtime);
}

bool PlayFountainQuest(game::Contexts& contexts, platform::Runtime& runtime) {
    HandOut(FountainQuest);
    game::MetaDataEntity* entity = nullptr;
    runtime.RunUntil(
        [&] {
            // A quest done on an earlier visit ends the wait at once, since HandOut brings no
            // entity back for it. Otherwise the icon is needed, as the quest's marker is tapped
            // next. The entity is looked up afresh on each check and read only when found.
            return game::QuestHelper::IsSuccessed(FountainQuest) ||
                   (game::QuestHelper::GetQuestEntity(FountainQuest, entity) && entity->hasQuestIcon());
        },
        IconFrames);
    PrintIcons(contexts);
    return CompleteFountainQuest(contexts, runtime);
}

void PrintQuestOrders() {
    game::orders::OrdersAssistant* assistant = game::orders::OrdersAssistant::SharedInstance();
    // Without an assistant nothing is printed, whereas a board that has no quest orders prints
    // "none".
    if (!assistant) return;
    std::string text;
    for (const platform::Ref<game::orders::OrderData>& order : assistant->Orders()) {
        // The list mixes kinds of orders; the cast gives null for those that belong to no quest,
        // and they are passed over.
        const auto* quest = dynamic_cast<const game::orders::QuestOrderData*>(order.get());
        if (!quest) continue;
        std::string items;
        for (const game::orders::ItemData& item : quest->Items)
            items += (items.empty() ? "" : " + ") + std::to_string(item.Count) + " " + item.Name;
        // The type is printed as its bare number. An order of quest Q with type 1 for two A and
        // one B reads "Q (type 1, 2 A + 1 B)", and orders are parted by semicolons.
        text += (text.empty() ? "" : "; ") + quest->QuestName + " (" +
                "type " + std::to_string(static_cast<int32_t>(quest->OrderType)) + ", " + items + ")";
    }
    std::printf("vexa: the board's quest orders: %s\n", text.empty() ? "none" : text.c_str());
}

bool CompleteErrandOrder(game::orders::OrdersPanel& panel) {
    game::orders::OrdersAssistant* assistant = game::orders::OrdersAssistant::SharedInstance();
    if (!assistant) return false;
    for (const platform::Ref<game::orders::OrderData>& order : assistant->Orders()) {
        const auto* quest = dynamic_cast<const game::orders::QuestOrderData*>(order.get());
        // The coins are handed out only past this line, so a board without the errand's order
        // leaves the balance as it was.
        if (!quest || quest->QuestName != Coins50Quest) continue;
        // The coins a player would have saved up over several visits to the board.
        game::Contexts& contexts = *game::Contexts::sharedInstance();
        const int32_t coins = game::ContextsResources::Coins();
        game::ContextsResources::AddCoins(contexts, SpendingCoins,
                                          game::ResourceInfoChange::Create(game::ResourceInfoCategory::Rewards, "run"));
        std::printf("vexa: the run hands the player the %d coins of several visits: coins %d -> %d\n", SpendingCoins,
                    coins, game::ContextsResources::Coins());
        std::printf("vexa: completed the order of %s on the board: back to the location\n", Coins50Quest);
        // The loop variable only refers to an entry of the assistant's list, and completing the
        // order may change that list. This copy keeps the order alive through the call, and the
        // return right after it means the loop never steps on through a changed list.
        const platform::Ref<game::orders::OrderData> completed = order;
        // As the order's card does when the player taps its complete button.
        panel.OrderCompleted.Invoke(completed);
        return true;
    }
    return false;
}

namespace {

// Holds copies rather than the entity, because the request is cleared from the entity soon after
// it is made, long before it is printed.
struct FocusRequest {
    game::FocusTarget target{};
    std::string value;
    std::string behaviour = "no behaviour";
};
// Only the newest request is kept, and it stays until PrintFocus takes it or another replaces it.
std::optional<FocusRequest> lastFocus;

// The behaviour comes with the request or just before it, and is removed once it has run.
void NoteFocus(game::MetaDataEntity* entity) {
    // A target of None is not a place to go to, so it does not overwrite the request noted before.
    if (!entity || !entity->hasFocus() || entity->focus()->target == game::FocusTarget::None) return;
    // Replaces the whole note, which puts the behaviour back to its default text; one from an
    // earlier request cannot carry over.
    lastFocus = FocusRequest{entity->focus()->target, entity->focus()->value};
    if (entity->hasFocusBehaviour())
        lastFocus->behaviour = platform::EnumInfo<game::FocusBehaviourType>::ToString(entity->focusBehaviour()->type);
}

// Serves the case where the behaviour is set after the request. With no request noted it does
// nothing, because NoteFocus reads a behaviour already on the entity by itself. Removal is not
// watched, so the text outlives the component.
void NoteBehaviour(game::MetaDataEntity* entity) {
    if (lastFocus && entity && entity->hasFocusBehaviour())
        lastFocus->behaviour = platform::EnumInfo<game::FocusBehaviourType>::ToString(entity->focusBehaviour()->type);
}

}  // namespace

// Meant to be called once, before the first request of interest: the handlers are never removed,
// and a second call would add them again. They hold no reference to locals and write only to the
// shared note.
void WatchFocus(game::Contexts& contexts) {
    auto& group = *contexts.metaData()->GetGroup(game::MetaDataMatcher::Focus());
    using Group = std::remove_reference_t<decltype(group)>;
    group.OnEntityAdded += Group::GroupChanged::Handler(
        [](Group*, game::MetaDataEntity* entity, int, platform::ecs::IComponent*) { NoteFocus(entity); });
    // Updates are watched as well as additions, so a request that replaces another on the same
    // entity is noted too. Noting the same request twice leaves the same result.
    group.OnEntityUpdated += Group::GroupUpdated::Handler(
        [](Group*, game::MetaDataEntity* entity, int, platform::ecs::IComponent*, platform::ecs::IComponent*) {
            NoteFocus(entity);
        });
    auto& behaviours = *contexts.metaData()->GetGroup(game::MetaDataMatcher::FocusBehaviour());
    behaviours.OnEntityAdded += Group::GroupChanged::Handler(
        [](Group*, game::MetaDataEntity* entity, int, platform::ecs::IComponent*) { NoteBehaviour(entity); });
    behaviours.OnEntityUpdated += Group::GroupUpdated::Handler(
        [](Group*, game::MetaDataEntity* entity, int, platform::ecs::IComponent*, platform::ecs::IComponent*) {
            NoteBehaviour(entity);
        });
}

void PrintFocus(const char* when) {
    if (!lastFocus) {
        std::printf("vexa: %s the camera has no focus to go to\n", when);
        return;
    }
    std::printf("vexa: %s the camera goes to the %s %s (%s)\n", when,
                platform::EnumInfo<game::FocusTarget>::ToString(lastFocus->target).c_str(), lastFocus->value.c_str(),
                lastFocus->behaviour.c_str());
    // Each request is printed once; calling again before a new one arrives reports that there is
    // no focus.
    lastFocus.reset();
}

bool ShowFocusedTask(game::Contexts& contexts, platform::Runtime& runtime) {
    game::TaskWindow* window = WaitForTaskWindow(contexts, runtime);
    if (!window) {
        platform::Debug::LogError("The focus on the errand opened no task window");
        return false;
    }
    std::printf("vexa: once the camera is there, the focus opens the task window\n");
    PrintTaskWindow(*window);
    // Taken before the window is closed, as the plain pointer could not tell whether the window
    // still exists. The wait accepts either end, the window destroyed or hidden, and a window
    // still open after the last frame makes the result false.
    const platform::Handle<game::BaseWindow> handle(window);
    window->Close();
    return runtime.RunUntil([&] { return !handle || handle->Status() == game::ElementStatus::Hidden; }, QuestFrames);
}

}  // namespace vexa

/*
 * Works quest markers, the task window and the notebook as a player would, by pressing their
 * buttons, and reports what the screen shows. For a task the steps follow one another: tap the
 * marker, wait for the window, print it, press its button; PlayInjuryMarker goes through them
 * twice for one quest and counts the cut-scenes that start. A viewpoint noted beforehand lets
 * ReturnTo send the heroine and the camera back afterwards. Windows can vanish while frames run,
 * so they are held by handle across the waits and the handle is tested before it is used again.
 */
#include "app/LocationTasks.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/LocationNotebook.h"
#include "activities/journal/Journal.h"
#include "content/world/SampleCollections.h"
#include "content/world/SampleNotebook.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/flags/ContextsFlags.h"
#include "core/ui/UIServices.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/dialogue/Sequencer.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/loop/Runtime.h"
#include "platform/loop/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/config/ObjectView.h"
#include "ui/hud/AResourceTab.h"
#include "ui/hud/HUD.h"
#include "ui/hud/TopPanelCommon.h"
#include "world/objects/WorldHelper.h"
#include "world_ui/notebook/NotebookBaseView.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world/quests/QuestHelper.h"
#include "world/sequencer/NotebookContacts.h"
#include "world_ui/tasks/ATaskView.h"
#include "world_ui/tasks/ResourceElement.h"
#include "world_ui/tasks/TaskCompleteButton.h"
#include "world_ui/tasks/TaskThinksPopup.h"
#include "world_ui/tasks/TaskWindow.h"

namespace vexa {

namespace {

// Bounds on the waits, in frames: every wait ends.
constexpr int WindowFrames = 600;

bool Active(const platform::Component* component) { return component && component->gameObject()->activeSelf(); }

game::TaskWindow* ShownTaskWindow(game::Contexts& contexts) {
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    auto* window = windows ? dynamic_cast<game::TaskWindow*>(windows->GetTopWindow()) : nullptr;
    // A task window that is still opening, lacks its view or lies under another window gives null,
    // so a caller that waits on this goes on waiting.
    return window && window->GetView() && window->Status() == game::ElementStatus::Shown ? window : nullptr;
}

// "Coin 20 (lacking)", "Experience 5", "the default slot".
template <class Slot>
std::string Slots(const std::vector<platform::Handle<Slot>>& slots, bool requirements) {
    // The slot type needs IsDefault, resource, countElement and isReady, even for rewards, where
    // the last is compiled but not asked.
    std::string text;
    for (const platform::Handle<Slot>& slot : slots) {
        if (!slot || !Active(slot.Get())) continue;
        std::string one;
        if (slot->IsDefault() || !slot->resource) {
            one = "the default slot";
        } else {
            const game::Resource& resource = *slot->resource;
            one = platform::EnumInfo<game::ResourceType>::ToString(resource.type);
            if (!resource.id.empty()) one += " " + resource.id;
            // The count is the text on the slot's label, not a number from the resource, so the
            // output shows what the player sees; a label that is missing or switched off gives
            // "(no count)".
            one += Active(slot->countElement.Get()) ? " " + slot->countElement->text() : " (no count)";
            if (requirements) one += slot->isReady ? " (had)" : " (lacking)";
        }
        text += (text.empty() ? "" : ", ") + one;
    }
    return text.empty() ? "none" : text;
}

}  // namespace

bool TapQuestMarker(game::Contexts& contexts, const std::string& quest) {
    (void)contexts;
    game::MetaDataEntity* entity = nullptr;
    // GetQuestEntity fills in entity and must run before entity is read, which the order of the &&
    // ensures. A quest without an entity and one without an icon both give an empty handle and so
    // end in the same error.
    const platform::Handle<platform::GameObject> icon =
        game::QuestHelper::GetQuestEntity(quest, entity) && entity->hasQuestIcon() ? entity->questIcon()->value
                                                                                  : platform::Handle<platform::GameObject>();
    platform::Handle<platform::Button> button = icon ? icon->GetComponent<platform::Button>() : platform::Handle<platform::Button>();
    if (!button) {
        platform::Debug::LogError("The quest " + quest + " has no marker to tap");
        return false;
    }
    // The result tells that the button was pressed, not that a window opened; WaitForTaskWindow
    // finds that out.
    button->Press();
    return true;
}

game::TaskWindow* WaitForTaskWindow(game::Contexts& contexts, platform::Runtime& runtime) {
    game::TaskWindow* window = nullptr;
    runtime.RunUntil([&] { return (window = ShownTaskWindow(contexts)) != nullptr; }, WindowFrames);
    return window;
}

void PrintTaskWindow(const game::TaskWindow& window) {
    const game::TaskWindowElements& e = window._elements;
    const game::ATaskView* view = window.GetView().get();
    std::printf("vexa: the task window for %s: \"%s\", portrait %s\n", view ? view->taskName.c_str() : "nothing",
                e.Header ? e.Header->text().c_str() : "", e.Character ? e.Character->spriteName().c_str() : "none");
    std::printf("vexa:   needs %s; pays %s; the button says \"%s\"; the heroine thinks \"%s\"\n",
                Slots(e.RequieredItems, true).c_str(), Slots(e.RewardItems, false).c_str(),
                e.CompleteButton && e.CompleteButton->_title ? e.CompleteButton->_title->text().c_str() : "",
                e.ThinksPopup && e.ThinksPopup->description ? e.ThinksPopup->description->text().c_str() : "");
}

bool PressTaskButton(game::Contexts& contexts, platform::Runtime& runtime, game::TaskWindow& window) {
    platform::Handle<platform::Button> button =
        window._elements.CompleteButton ? window._elements.CompleteButton->GetComponent<platform::Button>()
                                        : platform::Handle<platform::Button>();
    if (!button) {
        platform::Debug::LogError("The task window has no complete button");
        return false;
    }
    // Taken before the press, because the press may lead to the window's destruction; from here on
    // the handle is used and the plain reference is not.
    const platform::Handle<game::BaseWindow> handle(&window);
    button->Press();
    return runtime.RunUntil(
        [&] {
            // Three things count as gone: the window destroyed, hidden, or no longer the shown
            // task window on top. The last covers another window opening over it: ShownTaskWindow
            // is then null, which differs from the handle.
            return !handle || handle->Status() == game::ElementStatus::Hidden ||
                   ShownTaskWindow(contexts) != handle.Get();
        },
        WindowFrames);
}

Viewpoint CurrentViewpoint(game::Contexts& contexts) {
    // A missing heroine or camera leaves the matching fields as Viewpoint initialises them.
    Viewpoint at;
    if (game::CharacterEntity* heroine = contexts.character()->GetPlayer(); heroine && heroine->hasView() && heroine->view()->view) {
        const platform::Vector3 p = heroine->view()->view->transform()->position();
        at.heroineX = p.x;
        at.heroineY = p.y;
    }
    if (const platform::Handle<platform::Camera> camera = platform::Camera::main()) {
        const platform::Vector3 p = camera->transform()->position();
        at.cameraX = p.x;
        at.cameraY = p.y;
        at.cameraSize = camera->orthographicSize;
    }
    return at;
}

bool ReturnTo(game::Contexts& contexts, platform::Runtime& runtime, const Viewpoint& viewpoint) {
    const platform::Vector3 heroineAt{viewpoint.heroineX, viewpoint.heroineY, 0.0f};
    const platform::Vector3 cameraAt{viewpoint.cameraX, viewpoint.cameraY, 0.0f};
    const Viewpoint left = CurrentViewpoint(contexts);
    char walk[64];
    // The target is rounded to two decimals, which moves it by up to 0.005 on an axis and about
    // 0.007 in all. That fits within the 0.01 allowed below; one decimal would not.
    std::snprintf(walk, sizeof walk, "ChMoveTo(Vexa, (%.2f, %.2f, 0.00), true)", viewpoint.heroineX, viewpoint.heroineY);
    platform::dialogue::Sequencer::Play(std::string(walk) + "; " +
                                        game::WorldHelper::CameraToCommand(cameraAt, viewpoint.cameraSize, 1.0));
    const bool back = runtime.RunUntil(
        [&] {
            const Viewpoint now = CurrentViewpoint(contexts);
            // Both must be in place at the same poll. The camera's size is part of the command but
            // is not compared here.
            return platform::Vector3::Distance({now.heroineX, now.heroineY, 0.0f}, heroineAt) < 0.01f &&
                   platform::Vector3::Distance({now.cameraX, now.cameraY, 0.0f}, cameraAt) < 0.01f;
        },
        WindowFrames);
    const Viewpoint now = CurrentViewpoint(contexts);
    char text[160];
    std::snprintf(text, sizeof text, "the heroine went from (%.1f, %.1f) to (%.1f, %.1f), the camera from (%.2f, %.2f) to (%.2f, %.2f)",
                  left.heroineX, left.heroineY, now.heroineX, now.heroineY, left.cameraX, left.cameraY, now.cameraX,
                  now.cameraY);
    if (back)
        std::printf("vexa: back where they were: %s\n", text);
    else
        platform::Debug::LogError(std::string("The heroine or the camera did not come back: ") + text);
    return back;
}

// Returns true when both taps opened the window, both times it went away again, and exactly one
// cut-scene started over the two. The healed flag is separate: it becomes true when the second tap
// could complete the quest and the window left after the press.
bool PlayInjuryMarker(game::Contexts& contexts, platform::Runtime& runtime, const std::string& quest, bool& healed) {
    healed = false;
    const auto controller = platform::dialogue::ConversationController::Instance();
    if (!controller) return false;
    std::vector<std::string> started;
    using Listener = platform::Delegate<void(platform::Handle<platform::GameObject>)>;
    // Kept in a variable for the removal below. It refers to locals of this function, so it has to
    // be removed before they go.
    const Listener onStart = [&](platform::Handle<platform::GameObject>) {
        started.push_back(controller->lastConversationStarted());
        std::printf("vexa: frame %d: the cut-scene %s starts\n", platform::Time::frameCount(), started.back().c_str());
    };
    controller->conversationStarted() += onStart;
    // Opens the window with one tap and tells how many cut-scenes the tap played; then closes the
    // window, or presses its button.
    const auto tap = [&](const char* which, bool press) {
        // The difference from this count is what one tap played. On the expected course the first
        // tap goes from 0 to 1 and the second from 1 to 1, so the messages say 1 and 0.
        const size_t before = started.size();
        if (!TapQuestMarker(contexts, quest)) return false;
        // This one wait of 600 frames has to cover the cut-scene as well as the window's opening
        // after it.
        game::TaskWindow* window = WaitForTaskWindow(contexts, runtime);
        if (!window) {
            platform::Debug::LogError("The injury marker of " + quest + " opened no task window");
            return false;
        }
        std::printf("vexa: the %s tap on the injury marker played %zu cut-scenes; then the window opened%s\n", which,
                    started.size() - before, started.size() > before ? " by itself" : "");
        PrintTaskWindow(*window);
        // The result goes into healed and is returned too, so a window that stays open after the
        // press fails the tap. If the quest cannot be completed, the second tap falls through to
        // closing the window like the first.
        if (press && game::QuestHelper::IsCanCompleteQuest(quest)) return healed = PressTaskButton(contexts, runtime, *window);
        const platform::Handle<game::BaseWindow> handle(window);
        window->Close();
        return runtime.RunUntil([&] { return !handle || handle->Status() == game::ElementStatus::Hidden; }, WindowFrames);
    };
    // The second tap needs the first one's window closed, otherwise the old window could be taken
    // for a new one; the && skips it when the first tap fails.
    const bool played = tap("first", false) && tap("second", true);
    controller->conversationStarted() -= onStart;
    return played && started.size() == 1;
}

namespace {

// Gives the last move recorded by the sample's component on the coin tab, or "none" when the HUD,
// its panel, the tab or the component is missing.
std::string CoinTabMove() {
    platform::Handle<game::HUD> hud = game::HUD::Instance();
    platform::Handle<game::AResourceTab> coins;
    if (!hud || !hud->TopPanel || !hud->TopPanel->TryGetResourceTab(game::ResourceType::Coin, coins)) return "none";
    const platform::Handle<game::samples::SampleCoinTabMoves> moves = coins->GetComponent<game::samples::SampleCoinTabMoves>();
    return moves ? moves->lastMove : std::string("none");
}

std::string ShownPage(const game::NotebookWindow& notebook) {
    for (const platform::Handle<game::NotebookBaseView>& view : notebook.views)
        if (view && view->IsActive()) return view->title ? view->title->text() : view->gameObject()->name();
    return "none";
}

}  // namespace

bool PlayNotebook(game::Contexts& contexts, platform::Runtime& runtime) {
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    if (!windows) return false;
    // The story's conversations record the contacts met; until one has, the sample's stand in.
    if (contexts.playerData()->GetStringValue(game::NotebookContacts::Key, "").empty())
        game::samples::StoreSampleContacts(*contexts.playerData());
    // The journal opens with a quest of chapter 1, which the sample story does not reach, so the
    // run marks that quest done as a player who got there would have.
    if (const game::Journal* journal = game::Journal::SharedInstance(); journal && !journal->IsAvailable()) {
        // Done before Show, so that the window opens with the quest already marked. The mark stays
        // in the quest log; nothing here takes it back.
        std::printf("vexa: the run marks the quest %s done, which opens the ratings journal\n", game::Journal::UnlockQuest);
        platform::dialogue::DialogueManager::Instance().questLog().SetQuestState(game::Journal::UnlockQuest,
                                                                                 platform::dialogue::QuestState::Success);
    }
    // The window manager may call back after this returns, so the callback owns its slot.
    const auto opened = std::make_shared<platform::Handle<game::NotebookWindow>>();
    windows->Show(
        game::WindowType::NotebookWindow,
        [opened](game::IWindow* shown) {
            *opened = platform::Handle<game::NotebookWindow>(dynamic_cast<game::NotebookWindow*>(shown));
        },
        game::WindowSource::Default);
    runtime.RunUntil([&] { return *opened && (*opened)->Status() == game::ElementStatus::Shown; }, WindowFrames);
    const platform::Handle<game::NotebookWindow> handle = *opened;
    // Tested again because the wait also ends when its frames run out, and the slot may then be
    // empty or hold a window that is still opening.
    if (!handle || handle->Status() != game::ElementStatus::Shown) {
        platform::Debug::LogError("The notebook did not open");
        return false;
    }
    runtime.StepFrames(2);
    std::printf("vexa: the notebook opens on its %s page; the coin tab: %s\n", ShownPage(*handle).c_str(),
                CoinTabMove().c_str());
    for (const int32_t tab : {3, 2, 1, 0}) {
        const platform::Handle<game::NotebookBaseView> view = handle ? handle->GetView(tab) : nullptr;
        if (!view || !view->tabButton) return false;
        view->tabButton->Press();
        runtime.StepFrames(2);
        // The window may have closed during those frames, so the handle is tested before the page
        // is read, and again after PrintNotebookPage, which is given the runtime and may step it.
        if (!handle) return false;
        // The tapped tab's title stands beside that of the page actually showing, so a mismatch
        // can be seen in the output; it does not fail the run.
        std::printf("vexa:   tapped the %s tab: the %s page shows; the coin tab: %s\n",
                    view->title ? view->title->text().c_str() : "", ShownPage(*handle).c_str(), CoinTabMove().c_str());
        PrintNotebookPage(*handle, tab, runtime);
        if (!handle) return false;
    }
    handle->Close();
    runtime.RunUntil([&] { return !handle || handle->Status() == game::ElementStatus::Hidden; }, WindowFrames);
    // CoinTabMove asks the HUD and not the notebook, so it does not need the window to be there
    // still.
    std::printf("vexa: the notebook closed; the coin tab: %s\n", CoinTabMove().c_str());
    return true;
}

}  // namespace vexa

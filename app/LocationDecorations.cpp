/*
 * Drives the Statue and the castle as a player would, by pressing buttons, stepping frames and
 * printing what the game then shows. The entry point at the end finds both objects, runs the first
 * choice if the Statue's quest is not yet done, then decoration mode, then the camera pan, and
 * stops at the first part that fails. Waits go through Watch, which steps a bounded number of
 * frames and prints changes; one Printed record and one start time are handed along the waits of a
 * part. Window pointers are looked up again after frames have been stepped, because a window can
 * close meanwhile.
 */
#include "app/LocationDecorations.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "content/world/SampleDecorations.h"
#include "content/world/SampleHouse.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/WorldContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/CharacterMatcher.h"
#include "core/generated/WorldMatcher.h"
#include "core/resources/ContextsResources.h"
#include "core/ui/UIServices.h"
#include "platform/base/EnumInfo.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/config/RemoteConfigs.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "ui/indicators/IndicatorView.h"
#include "ui/windows/BaseWindow.h"
#include "world/buildings/CastleView.h"
#include "world/buildings/Decoration.h"
#include "world/buildings/DecorationPriceConfig.h"
#include "world/buildings/DecorationSaver.h"
#include "world/objects/WorldHelper.h"
#include "world_ui/decorations/DecorationStateWindow.h"
#include "world_ui/decorations/DecorationView.h"
#include "world_ui/decorations/DecorationsWindow.h"
#include "world/quests/QuestHelper.h"

namespace vexa {

namespace {

namespace dialogue = platform::dialogue;
using game::samples::StatueId;
using game::samples::StatueQuest;

// Bounds on the waits, in frames: every wait ends.
constexpr int StepFrames = 1800;
// Halved where it is used: the pan holds the camera for 60 frames at each end.
constexpr int ShortFrames = 120;
// The variant the player buys in decoration mode and sets.
constexpr int32_t Bronze = 1;

// Read afresh from the quest log at each call, so that Watch can compare one frame's text with the
// last.
std::string QuestState() {
    return std::string(dialogue::QuestStateToString(dialogue::DialogueManager::Instance().questLog().GetQuestState(StatueQuest)));
}

// Its status, its state and what it shows (the plinth, a variant, an effect).
std::string Look(game::Decoration& statue) {
    // Names of the active direct children, joined by "+": children A and B both active give "A+B",
    // none gives "nothing" below. Deeper descendants are not looked at.
    std::string shown;
    for (int32_t i = 0; i < statue.transform()->childCount(); ++i) {
        platform::GameObject* child = statue.transform()->GetChild(i)->gameObject();
        // The effect holder and the icon are left out by name, so renaming either child would make
        // it turn up in this text.
        if (child->activeSelf() && child->name() != "Effector" && child->name() != "Icon")
            shown += (shown.empty() ? "" : "+") + child->name();
    }
    // Watch compares this text as a whole, so a change of status, state or visible child each
    // prints a new line.
    return platform::EnumInfo<game::BuildingStatus>::ToString(statue.Status()) + ", state " +
           platform::EnumInfo<game::BuildingState>::ToString(statue.CurrentState()) + ", showing " +
           (shown.empty() ? "nothing" : shown);
}

// Tells whether the player can choose right now: null means no usable choice on top. The waits use
// it both ways, for the choice to appear and for it to go.
game::DecorationsWindow* OpenChoice(game::Contexts& contexts) {
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    // A null controller, no top window and a top window of another type all end up as null here.
    auto* window = windows ? dynamic_cast<game::DecorationsWindow*>(windows->GetTopWindow()) : nullptr;
    // It stays on top while it hides after the choice; without a finish button it is no choice.
    return window && window->finishButton && window->Status() != game::ElementStatus::Hiding && window->Status() != game::ElementStatus::Hidden
               ? window
               : nullptr;
}

// What each state view of the choice window shows: its title, and open, or locked with its price
// or the level it waits for; then the hidden views.
std::string Views(const game::DecorationsWindow& window) {
    // The index i is the variant number too: the same number picks the view in ViewOf and the slot
    // in the saver.
    std::string shown, hidden;
    for (size_t i = 0; i < window.elements.size(); ++i) {
        const game::DecorationView* view = window.elements[i].Get();
        if (!view || !view->gameObject()->activeSelf()) {
            hidden += (hidden.empty() ? "" : ", ") + std::to_string(i);
            // A missing or inactive view gives only its index. With views 0 and 1 active and 2
            // inactive, the text ends in "; hidden 2".
            continue;
        }
        std::string line = std::to_string(i) + " \"" + (view->titleComponent ? view->titleComponent->text() : "") + "\" ";
        // One label serves two purposes: with the resource icon active it holds an amount, without
        // it the level to reach. The icon is therefore tested before the text is worded.
        const std::string price = view->popupPrice ? view->popupPrice->text() : "";
        if (!view->IsLocked())
            line += "open";
        else if (view->_resourceIcon && view->_resourceIcon->gameObject()->activeSelf())
            line += "locked, " + price + " " + platform::EnumInfo<game::ResourceType>::ToString(view->GetResourceType()) +
                    (view->IsDisabled() ? " (cannot be paid)" : "");
        else
            line += "locked until level " + price;
        shown += (shown.empty() ? "" : "; ") + line;
    }
    return shown + (hidden.empty() ? "" : "; hidden " + hidden);
}

// One word per variant in index order: slots true, false, true read "open locked open".
std::string Slots(const game::DecorationSaver& saver) {
    std::string slots;
    for (const bool open : saver.decorateSaveData.Slots) slots += std::string(slots.empty() ? "" : " ") + (open ? "open" : "locked");
    return slots;
}

// Gives "none" for a missing controller, for no window and for a top window that is not a
// BaseWindow.
std::string TopWindow(game::Contexts& contexts) {
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    auto* top = windows ? dynamic_cast<game::BaseWindow*>(windows->GetTopWindow()) : nullptr;
    return top ? top->ID : std::string("none");
}

// A minion counts as away while it carries a building id that is not empty; a component with an
// empty id counts as back. With no minions in the group the answer is true.
bool MinionsBack(game::Contexts& contexts) {
    for (game::CharacterEntity* minion : contexts.character()->GetGroup(game::CharacterMatcher::Mignon())->GetEntities())
        if (minion->hasBuildingId() && !minion->buildingId()->value.empty()) return false;
    return true;
}

// Steps frames until `done`, printing the Statue's look, the open window and the quest when they
// change; true when `done` came.
struct Printed {
    // The last text printed for each of the three. Passing the same record to a second Watch keeps
    // it from repeating what the first one printed; a new record starts empty, so its first pass
    // prints the current state.
    std::string look, window, quest;
};

template <class Done>
bool Watch(game::Contexts& contexts, platform::Runtime& runtime, game::Decoration& statue, int64_t start, int frames,
           Printed& printed, Done done) {
    // Takes the field by reference and stores the new text in it, so the comparison carries on
    // into the next frame and the next Watch. The time is in microseconds, so 2500000 past the
    // start prints as 2.5 s.
    const auto print = [&](std::string& last, const std::string& now, const char* what) {
        if (now == last) return;
        last = now;
        std::printf("vexa: %5.1f s: %s %s\n", static_cast<double>(runtime.UnscaledTimeUs() - start) / 1e6, what, now.c_str());
    };
    // Tests once more than it steps: a bound of 1800 gives up to 1801 tests with 1800 steps
    // between them. A condition that already holds returns without a step, and a bound of 0 still
    // tests once.
    for (int frame = 0; frame <= frames; ++frame) {
        // Printing comes before the test, so the state in which the wait ended is in the output
        // too.
        print(printed.look, Look(statue), "the Statue is");
        print(printed.window, TopWindow(contexts), "the window on top is");
        print(printed.quest, QuestState(), "its quest is");
        if (done()) return true;
        // No step follows the last test, so after a timeout the caller's error text describes the
        // very state that was tested.
        if (frame < frames) runtime.StepFrames(1);
    }
    // Nothing is logged here; the caller knows what was awaited and words the error.
    return false;
}
// State view `variant` of the window, with its button; none (logged) when the template lacks it.
game::DecorationView* ViewOf(game::DecorationsWindow& window, int32_t variant) {
    // A negative variant turns into a huge index here and fails the bounds test below, as one past
    // the end does.
    const size_t i = static_cast<size_t>(variant);
    game::DecorationView* view = i < window.elements.size() ? window.elements[i].Get() : nullptr;
    // Both buttons are required even when only one is pressed, so callers can use either without a
    // test of their own.
    if (!view || !view->button || !view->popupBuyButton) {
        platform::Debug::LogError("The decorations window has no view with buttons for variant " + std::to_string(variant));
        return nullptr;
    }
    return view;
}

// The open choice; none, logged, once it has gone.
game::DecorationsWindow* Choice(game::Contexts& contexts) {
    // For moments when the choice must be open, where its absence is an error. Waits call
    // OpenChoice instead, since there a null is an expected answer.
    game::DecorationsWindow* window = OpenChoice(contexts);
    if (!window) platform::Debug::LogError("The Statue's decorations window closed before the player was done");
    return window;
}

// Presses state view `variant`'s button: the Statue shows that state.
bool Preview(game::Contexts& contexts, platform::Runtime& runtime, game::Decoration& statue, int32_t variant) {
    game::DecorationsWindow* window = Choice(contexts);
    game::DecorationView* view = window ? ViewOf(*window, variant) : nullptr;
    if (!view) return false;
    // Works on a locked variant as well: trying one on comes before buying it.
    view->button->Press();
    // The press gets two frames to take effect before Look reads the Statue.
    runtime.StepFrames(2);
    std::printf("vexa: previewing variant %d: the Statue is %s\n", variant, Look(statue).c_str());
    return true;
}

// Confirms the choice, then steps until the window has closed, the Statue's quest is done and
// every minion is back.
bool Confirm(game::Contexts& contexts, platform::Runtime& runtime, game::Decoration& statue, int64_t start,
             Printed& printed) {
    // Frames have passed since the choice was last seen, so it is looked up again before its
    // button is pressed.
    game::DecorationsWindow* window = Choice(contexts);
    if (!window) return false;
    window->finishButton->Press();
    // The three conditions must hold in the same frame. The choice alone would end the wait too
    // early, as OpenChoice already turns null when the window begins to hide.
    if (!Watch(contexts, runtime, statue, start, StepFrames, printed, [&] {
            return game::QuestHelper::IsSuccessed(StatueQuest) && !OpenChoice(contexts) && MinionsBack(contexts);
        })) {
        platform::Debug::LogError("The Statue's choice did not end: the quest is " + QuestState() + ", the Statue " +
                                  Look(statue) + ", the window on top " + TopWindow(contexts));
        return false;
    }
    return true;
}

// Plays the quest's own choice, from the finished task to the confirmed stone. Called only while
// the quest is not yet successful, so a later start does not play it again.
bool ChooseStatue(game::Contexts& contexts, platform::Runtime& runtime, game::Decoration& statue, game::DecorationSaver& saver) {
    dialogue::QuestLog& quests = dialogue::DialogueManager::Instance().questLog();
    // Only an unassigned quest needs this; one already handed out goes straight on. The House's
    // success is required first, because the Statue's quest follows from it.
    if (quests.GetQuestState(StatueQuest) == dialogue::QuestState::Unassigned) {
        // A save from before the Statue came saw the House's success without handing it out.
        if (!game::QuestHelper::IsSuccessed(game::samples::HouseQuest)) {
            platform::Debug::LogError(std::string("The House's success did not hand out ") + StatueQuest);
            return false;
        }
        std::printf("vexa: the House was rebuilt before the Statue's quest existed: it is handed out now\n");
        quests.SetQuestState(StatueQuest, dialogue::QuestState::Active);
        // The change of the quest gets two frames to spread before the state is printed and moved
        // on.
        runtime.StepFrames(2);
    }
    std::printf("vexa: the quest %s is %s; the Statue is %s\n", StatueQuest, QuestState().c_str(), Look(statue).c_str());
    // The task window's step: the task done, the quest pays and starts the building step, whose
    // end opens the choice.
    game::QuestHelper::SetNextQuestState(StatueQuest);
    // Times printed from here on, in this wait and in Confirm's, count from the finished task.
    const int64_t start = runtime.UnscaledTimeUs();
    Printed printed;
    if (!Watch(contexts, runtime, statue, start, StepFrames, printed, [&] { return OpenChoice(contexts) != nullptr; })) {
        platform::Debug::LogError("The Statue's step did not open its choice: the quest is " + QuestState() +
                                  ", the Statue " + Look(statue) + ", the window on top " + TopWindow(contexts));
        return false;
    }
    // Not null: Watch has just returned true on this same test and no frame has been stepped
    // since. The reference serves the print below only; Preview and Confirm fetch the window anew.
    const game::DecorationsWindow& window = *OpenChoice(contexts);
    std::printf("vexa: the first choice%s: %s\n", window.closeButton && window.closeButton->activeSelf() ? "" : " (no close button)",
                Views(window).c_str());
    // The player looks at the marble and keeps the stone.
    if (!Preview(contexts, runtime, statue, 2) || !Preview(contexts, runtime, statue, 0)) return false;
    if (!Confirm(contexts, runtime, statue, start, printed)) return false;
    std::printf("vexa: the Statue stands in stone after %.1f s; its saved record: %s\n",
                static_cast<double>(runtime.UnscaledTimeUs() - start) / 1e6, saver.RecordData().c_str());
    return true;
}


// Null when the world has no castle, or when its castle is not a CastleView; the entry point tests
// for it.
game::CastleView* Castle(game::Contexts& contexts) {
    game::WorldContext& world = *contexts.world();
    return world.hasCastle() ? dynamic_cast<game::CastleView*>(world.castle()->value.Get()) : nullptr;
}

// The facade's state; with its sprites' alpha when `alpha` is set.
std::string Facade(game::CastleView& castle, bool alpha = true) {
    int32_t lights = 0;
    // A light counts as 1 when its handle is alive and its object active, else as 0.
    for (const platform::Handle<platform::GameObject>& light : castle.hiddenLights) lights += light && light->activeSelf();
    bool hall = false;
    // One active object is enough for the hall to count as shown.
    for (const platform::Handle<platform::GameObject>& object : castle.castleHiddenObjects) hall = hall || (object && object->activeSelf());
    float shown = 0.0f;
    // The strongest alpha among the enabled sprites: 0.20 and 0.75 give 0.75, and with no sprite
    // enabled it stays 0. Disabled sprites are skipped since their alpha is not seen.
    for (const platform::Handle<platform::SpriteRenderer>& sprite : castle.CastlePartRenderers())
        if (sprite && sprite->enabled()) shown = std::max(shown, sprite->color.a);
    char text[160];
    std::snprintf(text, sizeof text, "facade %s", castle.IsActive() ? "in" : "out");
    std::string facade = text;
    // Left out for comparisons: during a fade the alpha changes from frame to frame and would make
    // each frame look like news.
    if (alpha) {
        std::snprintf(text, sizeof text, " (alpha %.2f)", shown);
        facade += text;
    }
    return facade + ", " + std::to_string(lights) + " of 2 lights on, the hall " + (hall ? "shown" : "hidden") +
           (castle.IsLocked() ? ", locked" : "");
}

// A long click on the Statue enters decoration mode; its marker opens its choice, where the
// player previews the marble, buys the bronze for coins and sets it.
bool PlayDecorationMode(game::Contexts& contexts, platform::Runtime& runtime, game::Decoration& statue,
                        game::DecorationSaver& saver, game::CastleView& castle) {
    // Needed here for the printed zoom only; without a camera 0.0 is printed and this part goes
    // on.
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    statue.OnLongClick();
    runtime.StepSeconds(1.0);
    game::IWindowsController* windows = game::ContextsFlags::Windows(contexts);
    auto* mode = windows ? dynamic_cast<game::DecorationStateWindow*>(windows->GetTopWindow()) : nullptr;
    platform::Handle<game::IndicatorView> marker;
    // GetIndicator fills the handle, so it must be called before the handle is tested. A marker
    // under an inactive parent does not count, as the player could not tap it.
    const bool marked = statue.GetIndicator(marker) && marker && marker->gameObject()->activeInHierarchy();
    std::printf("vexa: a long click on the Statue: decoration mode %s, the window on top is %s (\"%s\"), the camera zoomed "
                "out to %.1f, the Statue %s; the castle's %s\n",
                contexts.world()->isDecorationMode() ? "on" : "off", TopWindow(contexts).c_str(),
                mode && mode->title ? mode->title->text().c_str() : "", camera ? static_cast<double>(camera->orthographicSize) : 0.0,
                marked ? "marked" : "not marked", Facade(castle).c_str());
    // Tested after the print, so a failed entry still shows what was there. The castle has to be
    // locked while the mode is on; the end of this method expects the lock to be gone again.
    if (!contexts.world()->isDecorationMode() || !castle.IsLocked() || !mode || !mode->closeButton || !marked) {
        platform::Debug::LogError("The long click did not enter decoration mode with the Statue marked");
        return false;
    }
    platform::Handle<platform::Button> tap = marker->GetComponent<platform::Button>();
    if (!tap) {
        platform::Debug::LogError("The Statue's decoration marker has no button");
        return false;
    }
    // The tap goes through the marker's own button, the way a player's would.
    tap->Press();
    // A new clock and a new record: times now count from the tap on the marker, through both waits
    // below.
    const int64_t start = runtime.UnscaledTimeUs();
    Printed printed;
    if (!Watch(contexts, runtime, statue, start, StepFrames, printed, [&] { return OpenChoice(contexts) != nullptr; })) {
        platform::Debug::LogError("The Statue's marker opened no choice: the window on top is " + TopWindow(contexts));
        return false;
    }
    std::printf("vexa: the choice from the marker, decoration mode %s: %s; slots %s, coins %d\n",
                contexts.world()->isDecorationMode() ? "on" : "off", Views(*OpenChoice(contexts)).c_str(), Slots(saver).c_str(),
                game::ContextsResources::Coins());
    // The bronze is previewed last, so it is the variant on show when the choice is confirmed.
    if (!Preview(contexts, runtime, statue, 2) || !Preview(contexts, runtime, statue, Bronze)) return false;
    // The saved slot decides, not the coins: a later start with the slot open skips the purchase
    // and pays nothing.
    if (saver.decorateSaveData.Slots[static_cast<size_t>(Bronze)]) {
        std::printf("vexa: the bronze was bought on an earlier visit\n");
    } else {
        game::DecorationsWindow* window = Choice(contexts);
        game::DecorationView* bronze = window ? ViewOf(*window, Bronze) : nullptr;
        if (!bronze) return false;
        // Taken before the press, so that the line below can print the balance before and after.
        const int32_t coins = game::ContextsResources::Coins();
        bronze->popupBuyButton->Press();
        runtime.StepSeconds(1.0);
        // Looked up again after the second of frames: a purchase has to leave the choice open, or
        // there is nothing left to confirm.
        window = Choice(contexts);
        if (!window) return false;
        std::printf("vexa: bought variant %d for %d coins: coins %d -> %d, slots %s; %s\n", Bronze, bronze->GetPrice(), coins,
                    game::ContextsResources::Coins(), Slots(saver).c_str(), Views(*window).c_str());
    }
    // Covers both ways here. After a purchase the open slot is the proof; the coin difference is
    // printed but not tested.
    if (!saver.decorateSaveData.Slots[static_cast<size_t>(Bronze)]) {
        platform::Debug::LogError("The bronze was not bought");
        return false;
    }
    game::DecorationsWindow* window = Choice(contexts);
    if (!window) return false;
    window->finishButton->Press();
    // The choice closes back onto the decoration mode window.
    const auto modeWindow = [&]() -> game::DecorationStateWindow* {
        // The controller needs no null test: the mode window was reached through it, and without
        // that window this method has returned already. Only a window in status Shown counts, so
        // one still appearing is not pressed.
        auto* top = dynamic_cast<game::DecorationStateWindow*>(windows->GetTopWindow());
        return top && top->closeButton && top->Status() == game::ElementStatus::Shown ? top : nullptr;
    };
    // Both halves are needed: the choice gone, and the mode window on top and fully shown.
    if (!Watch(contexts, runtime, statue, start, StepFrames, printed, [&] { return !OpenChoice(contexts) && modeWindow(); })) {
        platform::Debug::LogError("The Statue's second choice did not close back onto decoration mode");
        return false;
    }
    std::printf("vexa: the Statue stands in bronze; its saved record: %s\n", saver.RecordData().c_str());
    // No frame has passed since Watch saw this window, so the second lookup finds it again.
    modeWindow()->closeButton->Press();
    runtime.StepSeconds(1.0);
    std::printf("vexa: the mode window's close button: the window on top is %s, decoration mode %s; the castle's %s\n",
                TopWindow(contexts).c_str(), contexts.world()->isDecorationMode() ? "on" : "off", Facade(castle).c_str());
    // Leaving the mode must also unlock the castle, which the pan then starts from.
    return !contexts.world()->isDecorationMode() && !castle.IsLocked();
}

// The camera glides east along the garden into the castle and back; each frame of the pan tells
// the castle where the view is.
bool PanAcrossCastle(platform::Runtime& runtime, game::CastleView& castle) {
    platform::Handle<platform::Camera> camera = platform::Camera::main();
    if (!camera) {
        platform::Debug::LogError("The location has no camera to pan");
        return false;
    }
    platform::Transform& view = *camera->transform();
    // A copy, so it keeps the starting point while the camera moves; its z is used for each step
    // of the pan.
    const platform::Vector3 home = view.position();
    // Without alpha, to match the text it is compared with below.
    std::string last = Facade(castle, false);
    int fadesOut = 0, fadesIn = 0;
    bool wasIn = castle.IsActive();
    const auto at = [&](float x, float y) {
        // The order matters: the camera moves, the castle is told, and only then does a frame run,
        // so the frame already works with the new position.
        view.set_position({x, y, home.z});
        castle.OnCameraPositionChange(view.position());
        runtime.StepFrames(1);
        // Counts turns, not frames: a facade that stays out for 60 frames adds one to fadesOut,
        // and its return adds one to fadesIn.
        if (castle.IsActive() != wasIn) {
            wasIn = castle.IsActive();
            (wasIn ? fadesIn : fadesOut) += 1;
        }
        // Printed when the fade turns, the lights switch or the hall shows, not at every step of a fade.
        const std::string now = Facade(castle, false);
        // Compared without alpha but printed with it, so a line shows how far the fade had come
        // when something switched.
        if (now != last) {
            last = now;
            std::printf("vexa: the camera at (%.1f, %.1f): the castle's %s\n", x, y, Facade(castle).c_str());
        }
    };
    std::printf("vexa: the camera pans east from (%.1f, %.1f) across the castle's facade: %s\n", home.x, home.y,
                Facade(castle).c_str());
    constexpr int Steps = 60;
    // Gives 61 points on a straight line: i = 0 is (12.0, 2.0), i = 30 is (15.5, 2.75) and i = 60
    // is (19.0, 3.5). The products are floats, so dividing by the integer Steps loses no fraction.
    for (int i = 0; i <= Steps; ++i) at(12.0f + 7.0f * static_cast<float>(i) / Steps, 2.0f + 1.5f * static_cast<float>(i) / Steps);
    // Holds still at the far end for 60 frames, still reporting the position, so that a fade begun
    // on the way can go on before the camera turns back.
    for (int frame = 0; frame < ShortFrames / 2; ++frame) at(19.0f, 3.5f);
    // The same points in reverse, so the castle sees the same positions on both ways.
    for (int i = Steps; i >= 0; --i) at(12.0f + 7.0f * static_cast<float>(i) / Steps, 2.0f + 1.5f * static_cast<float>(i) / Steps);
    for (int frame = 0; frame < ShortFrames / 2; ++frame) at(12.0f, 2.0f);
    // Put back before the counts are tested, so the camera is home on failure as well.
    view.set_position(home);
    // Exactly one of each: 0 means the facade never turned, 2 that it flickered at the edge.
    if (fadesOut != 1 || fadesIn != 1) {
        platform::Debug::LogError("The castle's facade faded out " + std::to_string(fadesOut) + " and in " +
                                  std::to_string(fadesIn) + " times on a pan there and back");
        return false;
    }
    std::printf("vexa: the facade faded out once behind the outline and back in once in front of it\n");
    return true;
}

}  // namespace

// Needs the location loaded, with the Statue's entity and view in place. On a later start only the
// first choice is skipped; decoration mode and the pan are played each time.
bool PlayLocationDecorations(game::Contexts& contexts, platform::Runtime& runtime) {
    game::WorldEntity* entity = nullptr;
    // The entity is filled in by the call, so hasView is asked only after the search has
    // succeeded.
    if (!game::WorldHelper::TryToGetWorldEntity(StatueId, game::WorldMatcher::ID(), entity) || !entity->hasView()) {
        platform::Debug::LogError(std::string("The location has no ") + StatueId);
        return false;
    }
    platform::Handle<game::Decoration> statue = entity->view()->value->GetComponent<game::Decoration>();
    platform::Handle<game::DecorationSaver> saver = entity->view()->value->GetComponent<game::DecorationSaver>();
    game::CastleView* castle = Castle(contexts);
    // Tested together up front, because the parts below take them by reference and do not test
    // them again.
    if (!statue || !saver || !castle) {
        platform::Debug::LogError("The Statue, its saver or the castle view is missing");
        return false;
    }
    if (game::QuestHelper::IsSuccessed(StatueQuest))
        std::printf("vexa: the Statue was decorated on an earlier visit: %s; its record: %s\n", Look(*statue).c_str(),
                    saver->RecordData().c_str());
    else if (!ChooseStatue(contexts, runtime, *statue, *saver))
        return false;
    // The pan runs only when decoration mode was left properly, so it starts with the mode off and
    // the castle unlocked.
    return PlayDecorationMode(contexts, runtime, *statue, *saver, *castle) && PanAcrossCastle(runtime, *castle);
}

}  // namespace vexa

// The testers' hidden opener over taps scripted in frames of 0.02 s, with one and with two openers
// alive; the log console over label and button templates of the test's own, with the engine-log
// intake and its caps; the error-report form over a fake window manager and the runtime's
// persistent folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/ui/UIServices.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/testers/Cheats.h"
#include "tools/testers/CustomLogView.h"
#include "tools/testers/DebugPanel.h"

namespace {

using game::testers::CheatPrefab;
using game::testers::Cheats;
using game::testers::CustomLogView;
using game::testers::DebugPanel;
using game::testers::ErrorLocal;
using platform::GameObject;
using platform::Handle;
using platform::LogType;

// The form gets a plain IWindow from the controller but fills in a message box, so one object
// serves as both. Only the last message is kept, and the click callback is dropped, so a test
// cannot make the button act.
struct FakeBox final : game::IWindow, game::IMessageBoxWindow {
    std::string title, body, button;
    bool closeOnClick = false;
    void SetMessage(const std::string& t, const std::string& b, const std::string& btn, std::function<void()>,
                    bool close) override {
        title = t, body = b, button = btn, closeOnClick = close;
    }
    void SetMessageTwoBtns(const std::string&, const std::string&, const std::string&, const std::string&,
                           std::function<void()>, std::function<void()>) override {}
    void SetCloseAllWindows(bool) override {}
};

// Shows every window at once and remembers what it was asked for.
class FakeWindows final : public platform::Behaviour, public game::IWindowsController {
public:
    // Two lists, one for each Show overload: the opener tests read the names, the form tests the
    // types.
    std::vector<std::string> byName;
    std::vector<game::WindowType> byType;
    FakeBox box;

    // The callback runs before Show returns, so the box is already filled when SendLogs comes
    // back. The check is needed because calling an empty std::function throws.
    void Show(game::WindowType type, std::function<void(game::IWindow*)> callback,
              game::WindowSource) override {
        byType.push_back(type);
        if (callback) callback(&box);
    }
    void Show(const std::string& name, std::function<void(game::IWindow*)>, game::WindowSource) override {
        byName.push_back(name);
    }
    void HideAllWindows() override {}
};

Handle<FakeWindows> InstallWindows() {
    Handle<FakeWindows> windows = GameObject::Create("Windows")->AddComponent<FakeWindows>();
    game::Contexts::sharedInstance()->gameUI()->RegisterWindowsController(
        Handle<game::IWindowsController>(windows.Get()));
    return windows;
}

// ---- hidden opener ----

class Opener : public ::testing::Test {
protected:
    platform::harness::TestRuntime t;
    // Members are built in declaration order, so t must stay above this one: InstallWindows
    // creates a game object and needs the runtime to exist.
    Handle<FakeWindows> windows = InstallWindows();

    Handle<Cheats> MakeOpener(const std::string& window) {
        Handle<Cheats> cheats = GameObject::Create("Opener")->AddComponent<Cheats>();
        cheats->cheatsWindow = window;
        return cheats;
    }
    Handle<CheatPrefab> MakeItem(int32_t id, const Handle<Cheats>& opener) {
        Handle<CheatPrefab> item =
            GameObject::Create("Item" + std::to_string(id))->AddComponent<CheatPrefab>();
        item->itemId = id;
        item->_cheatsScript = opener;
        return item;
    }
    // The click handler is called directly with an empty event, so no canvas, raycast or event
    // system takes part.
    static void Tap(const Handle<CheatPrefab>& item) {
        platform::PointerEventData e;
        item->OnPointerClick(e);
    }
};

struct TapStep {
    int32_t id;
    double waitBefore;  // seconds
};

struct OpenerCase {
    const char* name;
    std::vector<TapStep> taps;
    int opened;
};

TEST_F(Opener, SixTapsOpenWithinTheirWindows) {
    const std::vector<TapStep> code = {{2, 0}, {2, 0.2}, {1, 0.2}, {3, 0.2}, {1, 0.2}, {2, 0.2}};
    // The second argument comes first in the result: with({{2, 1.0}}, code) is the six taps of the
    // code and then another 2 a second later. head is taken by value, so code itself stays
    // unchanged.
    auto with = [&](std::vector<TapStep> extra, std::vector<TapStep> head) {
        head.insert(head.end(), extra.begin(), extra.end());
        return head;
    };
    // The limit lies between the 1.3 s and 1.5 s rows and applies to each gap, not to the sum:
    // five gaps of 1.3 s make 6.5 s and still open. A finished code stays finished until its time
    // runs out, so a further 2 after 1.0 s opens again. In the last row the 1 that comes after 1.5
    // s counts for nothing, and the whole code then opens a second time.
    const std::vector<OpenerCase> cases = {
        {"the code opens", code, 1},
        {"the first tap has no time limit", {{2, 30}, {2, 0.2}, {1, 0.2}, {3, 0.2}, {1, 0.2}, {2, 0.2}}, 1},
        {"gaps of 1.3 s are in time", {{2, 0}, {2, 1.3}, {1, 1.3}, {3, 1.3}, {1, 1.3}, {2, 1.3}}, 1},
        {"a gap of 1.5 s resets", {{2, 0}, {2, 0.2}, {1, 0.2}, {3, 1.5}, {1, 0.2}, {2, 0.2}}, 0},
        // The wrong third tap (2 for 1) is not a new first tap: the five taps after it stay short.
        {"a wrong tap resets without counting",
         {{2, 0}, {2, 0.2}, {2, 0.2}, {2, 0.2}, {1, 0.2}, {3, 0.2}, {1, 0.2}, {2, 0.2}},
         0},
        {"the whole code after a wrong tap opens", with(code, {{2, 0}, {3, 0.2}}), 1},
        {"a repeat of the last tap in time opens again", with({{2, 1.0}}, code), 2},
        {"a repeat after the window does not", with({{2, 1.5}}, code), 1},
        {"after the window ends the code opens anew", with(code, with({{1, 1.5}}, code)), 2},
    };
    for (const OpenerCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Progress is static and would carry over from the row before, and the window list belongs
        // to the fixture, so both are cleared per row.
        Cheats::Reset();
        windows->byName.clear();
        Handle<Cheats> opener = MakeOpener("CheatWindow");
        Handle<GameObject> menu = GameObject::Create("Menu");
        menu->SetActive(false);
        opener->cheatsWnd = menu;
        std::vector<Handle<CheatPrefab>> items = {MakeItem(1, opener), MakeItem(2, opener),
                                                  MakeItem(3, opener)};
        t.Step();
        for (const TapStep& tap : c.taps) {
            t.StepSeconds(tap.waitBefore);
            Tap(items[static_cast<size_t>(tap.id - 1)]);
        }
        EXPECT_EQ(static_cast<int>(windows->byName.size()), c.opened);
        for (const std::string& name : windows->byName) EXPECT_EQ(name, "CheatWindow");
        EXPECT_EQ(menu->activeSelf(), c.opened > 0);
        // A leftover opener would go on counting the shared timer down in the next row. Destroy
        // does not take effect at once, so a step has to follow.
        platform::Object::Destroy(Handle<platform::Object>(opener->gameObject()));
        t.Step();
    }
}

// The progress is process-wide and every live opener counts the same timer down each frame, so
// with two openers alive the 1.4 s between taps last 0.7 s.
TEST_F(Opener, TwoLiveOpenersShareTheProgressAndEachCountsTheTimerDown) {
    struct Case {
        const char* name;
        int openers;
        double gap;
        int counter;  // correct taps counted after the six
        bool opened;
    };
    // Time used per gap is the gap times the number of openers, against a limit of 1.4 s: 1.2 x 1
    // = 1.2 and 0.6 x 2 = 1.2 are in time, 0.8 x 2 = 1.6 is not.
    const std::vector<Case> cases = {
        {"one opener, gaps of 1.2 s", 1, 1.2, 6, true},
        // The second opener completes the code: it has no window and no object, so nothing shows.
        {"two openers, gaps of 0.6 s", 2, 0.6, 6, false},
        // Each gap runs the attempt out; the last tap (a 2) is a first tap again.
        {"two openers, gaps of 0.8 s", 2, 0.8, 1, false},
    };
    const std::vector<int32_t>& sequence = Cheats::Sequence();
    // The taps are taken from Sequence(), so the order is pinned here; the expected counters rely
    // on six entries with a 2 at the end.
    ASSERT_EQ(sequence, (std::vector<int32_t>{2, 2, 1, 3, 1, 2}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Cheats::Reset();
        windows->byName.clear();
        Handle<Cheats> first = MakeOpener("CheatWindow");
        Handle<Cheats> second = c.openers > 1 ? MakeOpener("") : Handle<Cheats>();
        t.Step();
        // Taps alternate between the openers' items.
        std::vector<Handle<CheatPrefab>> items;
        // Odd indices go to the second opener, so the sixth tap, index 5, is its own and completes
        // the code there. With one opener, second is empty and the first gets them all.
        for (size_t i = 0; i < sequence.size(); ++i) items.push_back(MakeItem(sequence[i], i % 2 && second ? second : first));
        for (size_t i = 0; i < items.size(); ++i) {
            if (i > 0) t.StepSeconds(c.gap);
            Tap(items[i]);
        }
        EXPECT_EQ(Cheats::counter(), c.counter);
        EXPECT_EQ(!windows->byName.empty(), c.opened);
        for (const Handle<Cheats>& opener : {first, second})
            if (opener) platform::Object::Destroy(Handle<platform::Object>(opener->gameObject()));
        t.Step();
    }
}

TEST_F(Opener, AnItemWithoutAnOpenerIgnoresTaps) {
    Handle<Cheats> opener = MakeOpener("CheatWindow");
    t.Step();
    Tap(MakeItem(2, opener));
    Tap(MakeItem(2, Handle<Cheats>()));
    // One counted tap leaves the counter at 1 and the second code entry, again a 2, as the next
    // wanted. Had the tap without an opener counted too, they would be 2 and 1.
    EXPECT_EQ(Cheats::counter(), 1);
    EXPECT_EQ(Cheats::desiredItem(), 2);
}

// ---- log console ----

class Console : public ::testing::Test {
protected:
    platform::harness::TestRuntime t;
    Handle<GameObject> templates = GameObject::Create("Templates");
    Handle<DebugPanel> console;

    // The image sits on the button's object and the label on a child, because the tests look the
    // image up on the button itself and the text among its children.
    static Handle<platform::Button> MakeButton(const std::string& name, platform::Transform* parent) {
        Handle<GameObject> object = GameObject::Create(name);
        if (parent) object->transform()->SetParent(parent);
        object->AddComponent<platform::Image>();
        Handle<GameObject> label = GameObject::Create("Label");
        label->transform()->SetParent(object->transform());
        label->AddComponent<platform::TextLabel>();
        return object->AddComponent<platform::Button>();
    }

    // A console with its templates, containers and controls, woken after they are set.
    Handle<DebugPanel> Make(bool hideNew, bool lockOnStart = false) {
        Handle<GameObject> root = GameObject::Create("Console");
        // Adding the component to an inactive object delays its waking until SetActive(true)
        // below, by which time the flags, templates, containers and buttons are in place.
        root->SetActive(false);
        Handle<DebugPanel> panel = root->AddComponent<DebugPanel>();
        panel->hideNewCategories = hideNew;
        panel->lockOnStart = lockOnStart;
        panel->textItemPrefab = GameObject::Create("Line")->AddComponent<platform::TextLabel>();
        panel->textItemPrefab->transform()->SetParent(templates->transform());
        panel->buttonItemPrefab = MakeButton("Action", templates->transform());
        panel->categoryItemPrefab = MakeButton("CategoryButton", templates->transform());
        auto child = [&](const std::string& name) {
            Handle<GameObject> object = GameObject::Create(name);
            object->transform()->SetParent(root->transform());
            return object;
        };
        panel->logContent = child("Log")->transform();
        panel->categoryContent = child("Categories")->transform();
        panel->controlPanel = child("Controls");
        panel->unlockPanel = child("Unlock");
        panel->group = root->AddComponent<platform::CanvasGroup>();
        // The loop goes over the addresses of the fields, so assigning through the pointer stores
        // the new button in the panel.
        for (auto* button :
             {&panel->lockButton, &panel->unlockButton, &panel->clearButton, &panel->deflogButton,
              &panel->showAllButton, &panel->hideAllButton, &panel->closeButton})
            *button = MakeButton("Control", panel->controlPanel->transform());
        root->SetActive(true);
        return panel;
    }

    // Lines are keyed by name and category joined with an underscore, so a and X give a_X. The
    // lookup goes through the main console, which must exist, and gives null for an unknown key.
    const DebugPanel::Message* Line(const std::string& name, const std::string& category) const {
        return DebugPanel::main()->messages.Find(name + "_" + category);
    }
    // A missing line and a line without a label both count as not shown. activeSelf looks at the
    // line's own switch, so a hidden parent makes no difference here.
    bool Shown(const std::string& name, const std::string& category) const {
        const DebugPanel::Message* line = Line(name, category);
        return line && line->display && line->display->gameObject()->activeSelf();
    }
};

TEST_F(Console, AKeyedLineIsRewrittenAndAnotherCategoryAddsALine) {
    console = Make(false);
    DebugPanel::Log("a", "X", "first");
    DebugPanel::Log("a", "X", "second");
    ASSERT_EQ(console->messages.Count(), 1);
    // The label joins name and text, while the text field of a line holds just the logged value.
    EXPECT_EQ(Line("a", "X")->display->text(), "a: second");
    DebugPanel::Log("a", "Y", "other");
    EXPECT_EQ(console->messages.Count(), 2);
    DebugPanel::Log("w", "Warning", "careful");
    EXPECT_EQ(Line("w", "Warning")->display->color, DebugPanel::warningColor);
    EXPECT_EQ(Line("a", "X")->display->color, platform::Color::white());
    EXPECT_EQ(Line("a", "X")->display->transform()->parent(), console->logContent.Get());
}

TEST_F(Console, ANewCategoryStartsHiddenAtHalfOpacity) {
    console = Make(true);
    DebugPanel::Log("fps", "System", "60");
    EXPECT_FALSE(Shown("fps", "System"));
    // With hideNew set, the first line of an unknown category makes the category in the off state
    // together with its button. Opacity 0.5 on the button means off and 1.0 means on; the press
    // flips the state and applies it to the line that is already there.
    const DebugPanel::Category& system = console->categories.At("System");
    EXPECT_FALSE(system.state);
    EXPECT_FLOAT_EQ(system.button->GetComponent<platform::Image>()->color.a, 0.5f);
    EXPECT_EQ(system.button->GetComponentInChildren<platform::TextLabel>(true)->text(), "System");
    system.button->Press();
    EXPECT_TRUE(Shown("fps", "System"));
    EXPECT_FLOAT_EQ(console->categories.At("System").button->GetComponent<platform::Image>()->color.a, 1.0f);
}

TEST_F(Console, HideAllLeavesLinesNotLoggedAgainAsTheyWere) {
    console = Make(false);
    DebugPanel::Log("a", "A", "1");
    DebugPanel::Log("b", "B", "1");
    // Hide-all only switches the categories off; the labels already there are left alone until
    // something is logged to them again. So logging to a hides it, while b, which gets nothing
    // new, stays visible.
    console->hideAllButton->Press();
    EXPECT_TRUE(Shown("a", "A"));
    EXPECT_TRUE(Shown("b", "B"));
    DebugPanel::Log("a", "A", "2");
    EXPECT_FALSE(Shown("a", "A"));
    EXPECT_TRUE(Shown("b", "B"));
    // Show-all works the same way in the other direction: the category is on again, but the line
    // of a stays hidden because nothing has been logged to it since.
    console->showAllButton->Press();
    EXPECT_FALSE(Shown("a", "A"));
    // Toggling hides B's line now that show-all turned its category on.
    console->categories.At("B").button->Press();
    EXPECT_FALSE(Shown("b", "B"));
}

TEST_F(Console, EngineLogIsFiledByKindAndAnErrorAndAnExceptionFromOnePlaceShareALine) {
    console = Make(false);
    // Four writes end as three lines: the exception lands on the error's line, since both are
    // filed under Error with the same text and trace, while the warning and the note get lines of
    // their own.
    platform::Debug::LogError("boom");
    platform::Debug::Write(LogType::Exception, "boom");
    platform::Debug::LogWarning("boom");
    platform::Debug::Log("note");
    const std::string boom = DebugPanel::EngineLineName("boom", "");
    EXPECT_NE(Line(boom, "Error"), nullptr);
    EXPECT_NE(Line(boom, "Warning"), nullptr);
    EXPECT_EQ(Line(DebugPanel::EngineLineName("note", ""), "Log")->text, "note");
    // An error's text has a newline after the message, even with an empty trace as here; the plain
    // log above holds the message alone.
    EXPECT_EQ(Line(boom, "Error")->text, "boom\n");
    EXPECT_EQ(console->messages.Count(), 3);
    // The name is the trace's hash, stable across runs, then the text.
    EXPECT_EQ(DebugPanel::EngineLineName("x", ""), "-2128831035x");
    EXPECT_NE(DebugPanel::EngineLineName("x", "at A"), DebugPanel::EngineLineName("x", "at B"));

    // One press turns the engine intake off and the button green; the next engine log adds no
    // line, so the count stays at 3.
    console->deflogButton->Press();
    EXPECT_EQ(console->deflogButton->GetComponent<platform::Image>()->color, platform::Color(0, 1, 0, 1));
    platform::Debug::Log("ignored");
    EXPECT_EQ(console->messages.Count(), 3);
}

TEST_F(Console, TheEngineLogIsHookedOnlyWhileAConsoleLives) {
    // Other listeners may already be attached, so the test compares with this count and not with
    // 0.
    const int before = platform::Debug::logMessageReceived().Count();
    console = Make(false);
    EXPECT_EQ(platform::Debug::logMessageReceived().Count(), before + 1);
    platform::Object::Destroy(Handle<platform::Object>(console->gameObject()));
    t.Step();
    EXPECT_FALSE(DebugPanel::main());
    EXPECT_EQ(platform::Debug::logMessageReceived().Count(), before);
    DebugPanel::Log("a", "X", "nothing to log into");
    platform::Debug::Log("nowhere");

    // Two consoles: the intake stays until the last one goes, and a restart starts clean.
    Handle<DebugPanel> first = Make(false);
    Make(false);
    // The count rises by 1, not 2: the consoles share one listener on the engine log.
    EXPECT_EQ(platform::Debug::logMessageReceived().Count(), before + 1);
    platform::Object::Destroy(Handle<platform::Object>(first->gameObject()));
    t.Step();
    EXPECT_EQ(platform::Debug::logMessageReceived().Count(), before + 1);
    t.Restart();
    templates = GameObject::Create("Templates");
    console = Make(false);
    platform::Debug::Log("after restart");
    EXPECT_NE(Line(DebugPanel::EngineLineName("after restart", ""), "Log"), nullptr);
}

TEST_F(Console, TheFirstFrameRateReadingCountsFromTimeZero) {
    t.StepSeconds(1.0);
    console = Make(false);
    t.Step();
    // One frame since time 0 of the unscaled clock, a second ago: 1 / 1.02 rounds to 1.
    ASSERT_NE(Line("FPS", "System"), nullptr);
    EXPECT_EQ(Line("FPS", "System")->text, "1");
    // Later readings count from the one before: a second in steps of 0.02 s is 50 frames.
    t.StepSeconds(1.0);
    EXPECT_EQ(Line("FPS", "System")->text, "50");
}

TEST_F(Console, LinesAndTheirTextAreCappedAndEngineLinesGoFirst) {
    console = Make(false);
    for (int i = 0; i < 10; ++i) DebugPanel::Log("watch" + std::to_string(i), "X", "v");
    for (int i = 0; i < 1000; ++i) platform::Debug::Log("m" + std::to_string(i));
    EXPECT_EQ(console->messages.Count(), static_cast<int>(DebugPanel::kMaxLines));
    for (int i = 0; i < 10; ++i) EXPECT_NE(Line("watch" + std::to_string(i), "X"), nullptr);
    // There are 10 watch lines and 1000 engine lines for 1000 places. The ten oldest engine lines,
    // m0 to m9, are dropped although the watch lines are older, so m10 is the first one left.
    EXPECT_EQ(Line(DebugPanel::EngineLineName("m9", ""), "Log"), nullptr);
    EXPECT_NE(Line(DebugPanel::EngineLineName("m10", ""), "Log"), nullptr);
    // Without engine lines left to drop, the oldest line goes.
    DebugPanel::Clear();
    for (int i = 0; i < 1001; ++i) DebugPanel::Log("w" + std::to_string(i), "X", "v");
    EXPECT_EQ(console->messages.Count(), static_cast<int>(DebugPanel::kMaxLines));
    EXPECT_EQ(Line("w0", "X"), nullptr);
    EXPECT_NE(Line("w1000", "X"), nullptr);

    DebugPanel::Log("big", "X", std::string(20000, 'a'));
    EXPECT_EQ(Line("big", "X")->text.size(), DebugPanel::kMaxTextBytes);
    EXPECT_LE(Line("big", "X")->display->text().size(), DebugPanel::kMaxTextBytes);
    // A cut never splits a character.
    std::string wide = "a";
    for (int i = 0; i < 5000; ++i) wide += "\xC3\xA9";
    DebugPanel::Log("wide", "X", wide);
    // The text is one byte for a and then two bytes per character, so a cut between characters
    // leaves 1 + 2n bytes, an odd number. An even size would mean that half a character was left
    // at the end.
    EXPECT_EQ(Line("wide", "X")->text.size() % 2, 1u);
}

TEST_F(Console, WakingLockedHidesTheControlsAndTheUnlockPanelAndActionsFollowTheLock) {
    console = Make(false, true);
    EXPECT_TRUE(console->locked);
    EXPECT_FALSE(console->controlPanel->activeSelf());
    EXPECT_FALSE(console->categoryContent->gameObject()->activeSelf());
    EXPECT_FALSE(console->unlockPanel->activeSelf());
    // Locked, the console is half transparent and lets clicks through to what lies beneath it.
    EXPECT_FLOAT_EQ(console->group->alpha, 0.5f);
    EXPECT_FALSE(console->group->blocksRaycasts);
    int clicks = 0;
    // An action added while the console is locked gets its button at once, but hidden until the
    // unlock.
    DebugPanel::AddDelegate("Grant", [&] { ++clicks; });
    Handle<platform::Button> grant = console->buttons.At("Grant");
    EXPECT_FALSE(grant->gameObject()->activeSelf());
    console->Unlock();
    EXPECT_TRUE(grant->gameObject()->activeSelf());
    EXPECT_EQ(grant->GetComponentInChildren<platform::TextLabel>(true)->text(), "Grant");
    grant->Press();
    EXPECT_EQ(clicks, 1);
    console->closeButton->Press();
    EXPECT_FALSE(console->gameObject()->activeSelf());
    EXPECT_FALSE(DebugPanel::IsActive());
}

// ---- error-report form ----

class Form : public ::testing::Test {
protected:
    platform::harness::TestRuntime t;
    Handle<FakeWindows> windows = InstallWindows();
    Handle<CustomLogView> form;
    Handle<ErrorLocal> hint;

    void SetUp() override {
        Handle<GameObject> root = GameObject::Create("Form");
        form = root->AddComponent<CustomLogView>();
        form->InputName = GameObject::Create("Name")->AddComponent<platform::InputField>();
        form->InputDesc = GameObject::Create("Desc")->AddComponent<platform::InputField>();
        Handle<GameObject> hintObject = GameObject::Create("Hint");
        hintObject->SetActive(false);
        hint = hintObject->AddComponent<ErrorLocal>();
        hint->errorText = GameObject::Create("HintText")->AddComponent<platform::TextLabel>();
        form->ErrorHandle = hint;
    }

    std::string Reports() const {
        const std::string path = CustomLogView::ReportsPath();
        // The marker tells a report file that was never written from one that is empty.
        return platform::File::Exists(path) ? platform::File::ReadAllText(path) : std::string("<none>");
    }
};

TEST_F(Form, TheNameIsCheckedBeforeTheDescription) {
    struct Case {
        const char* name;
        const char* desc;
        const char* hint;
    };
    // The first row has both fields empty and still gets the message about the name; the
    // description is looked at only when a name is given.
    const std::vector<Case> cases = {
        {"", "", "Error name cannot be empty"},
        {"", "text", "Error name cannot be empty"},
        {"Crash", "", "Error description cannot be empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "|" + c.desc);
        form->InputName->set_text(c.name);
        form->InputDesc->set_text(c.desc);
        form->SendLogs();
        EXPECT_EQ(hint->errorText->text(), c.hint);
        EXPECT_TRUE(hint->gameObject()->activeSelf());
        EXPECT_TRUE(form->gameObject()->activeSelf());
    }
    EXPECT_EQ(Reports(), "<none>");
    EXPECT_TRUE(windows->byType.empty());
}

TEST_F(Form, AReportIsAppendedToTheFileOnTheDeviceAndConfirmed) {
    platform::Application::set_version("2.4.0");
    form->InputName->set_text("Crash");
    form->InputDesc->set_text("   ");  // blanks count as a description
    form->SendLogs();
    EXPECT_FALSE(form->gameObject()->activeSelf());
    // The three blanks are kept as typed, so four spaces follow the colon. There is no Dev Ver
    // entry yet, because dev_version is registered only further down.
    EXPECT_EQ(Reports(),
              "Name: Crash\n\nDescription:    \n\nModel: Headless\n\nOS: Headless OS\n\nVersion: "
              "2.4.0\n\n----\n\n");
    EXPECT_EQ(windows->byType, std::vector<game::WindowType>{game::WindowType::MessageBoxWindow});
    EXPECT_EQ(windows->box.button, "ok");
    EXPECT_TRUE(windows->box.closeOnClick);
    EXPECT_FALSE(windows->box.title.empty());

    // With this resource present, its ver value appears as an extra Dev Ver entry after the
    // version.
    platform::Resources::RegisterText("dev_version", R"({"ver":7,"commit":"abc"})");
    form->gameObject()->SetActive(true);
    form->InputName->set_text("Freeze");
    form->InputDesc->set_text("on the map");
    form->SendLogs();
    const std::string all = Reports();
    // Finding the first report still at position 0 shows that the second was added behind it.
    EXPECT_EQ(all.find("Name: Crash"), 0u);
    EXPECT_NE(all.find("Name: Freeze\n\nDescription: on the map\n\nModel: Headless"), std::string::npos);
    EXPECT_NE(all.find("Version: 2.4.0\n\nDev Ver: 7\n\n----"), std::string::npos);
    EXPECT_EQ(windows->byType.size(), 2u);
}

TEST_F(Form, AReportThatCannotBeSavedKeepsTheFormOpen) {
    // The reports folder's name is taken by a file.
    std::ofstream(platform::Application::persistentDataPath() + CustomLogView::ReportsFolder) << "x";
    form->InputName->set_text("Crash");
    form->InputDesc->set_text("lost?");
    // The folder cannot be created while a file has its name, so the write fails. The form then
    // stays open, the hint gives the reason, the log gets an error and no confirmation window
    // appears.
    form->SendLogs();
    EXPECT_TRUE(form->gameObject()->activeSelf());
    EXPECT_EQ(hint->errorText->text(), "Error report could not be saved");
    EXPECT_TRUE(windows->byType.empty());
    EXPECT_TRUE(t.log().Contains(LogType::Error, "Error report not saved"));
}

}  // namespace

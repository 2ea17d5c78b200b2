// The developer server list: one element per server kind in enumeration order, the mark on the
// current kind, and a choice stored as the current kind followed by a quit.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/Contexts.h"
#include "core/flags/ContextsFlags.h"
#include "platform/device/Application.h"
#include "platform/harness/TestRuntime.h"
#include "platform/prefs/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "services/network/NetworkListView.h"

namespace {

using game::NetworkElementView;
using game::NetworkListView;
using game::NetworkServer;

// Assembles a small scene by hand, wakes a NetworkListView in it and reads back the elements the
// list made. MakeList wires the template and the list, Show copies what the elements display into
// plain values, and the tests compare those or press an element's button. The chosen server lives
// in the preferences behind ContextsFlags, so a choice has to be stored before MakeList for the
// marks to show it.
class ServerListView : public ::testing::Test {
protected:
    // An inactive element template (label, button, mark) and a list over it, woken at once.
    platform::Handle<NetworkListView> MakeList() {
        auto templateObject = platform::GameObject::Create("Element");
        templateObject->SetActive(false);
        auto element = templateObject->AddComponent<NetworkElementView>();
        auto title = platform::GameObject::Create("Title");
        title->transform()->SetParent(templateObject->transform());
        element->titleText = title->AddComponent<platform::TextLabel>();
        auto buttonObject = platform::GameObject::Create("Button");
        buttonObject->transform()->SetParent(templateObject->transform());
        element->button = buttonObject->AddComponent<platform::Button>();
        auto mark = platform::GameObject::Create("Mark");
        mark->transform()->SetParent(templateObject->transform());
        // The mark is off in the template, so a mark seen on a copy was switched on by the list.
        mark->SetActive(false);
        element->mark = mark;

        auto listObject = platform::GameObject::Create("Servers");
        // The list stays inactive while it is assembled, because activating it is what wakes it.
        // Woken earlier, it would have neither a template nor a root to build under.
        listObject->SetActive(false);
        auto rootObject = platform::GameObject::Create("Root");
        rootObject->transform()->SetParent(listObject->transform());
        auto list = listObject->AddComponent<NetworkListView>();
        list->defaultElement = element;
        list->root = platform::Handle<platform::Transform>(rootObject->transform());
        listObject->SetActive(true);
        return list;
    }

    struct Shown {
        std::string title;
        bool marked;
        bool active;
    };
    // Reads each element through its label and mark, so both must be wired in the template.
    // activeSelf gives an object's own flag, whatever its parents are set to.
    static std::vector<Shown> Show(const NetworkListView& list) {
        std::vector<Shown> shown;
        for (const auto& element : list.Elements())
            shown.push_back({element->titleText->text(), element->mark->activeSelf(), element->gameObject()->activeSelf()});
        return shown;
    }

    // Members are built in declaration order, so the runtime exists before the shared contexts are
    // asked for on the next line.
    platform::harness::TestRuntime runtime;
    game::Contexts& root = *game::Contexts::sharedInstance();
};

TEST_F(ServerListView, ListsEveryKindInOrderAndMarksTheCurrentOne) {
    struct Case {
        const char* label;
        int stored;  // -1: no stored choice
        // The index of the marked element, which equals the server kind's numeric value.
        int marked;
    };
    const std::vector<Case> cases = {
        {"no stored choice and no configuration root: Production", -1, 3},
        {"a stored choice", 1, 1},
        {"a stored kind is marked though no endpoint names it", 2, 2},
    };
    const char* names[] = {"Development", "LocalHost", "LocalNetwork", "Production"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Drops the choice left by the previous row; a row with -1 then stores nothing and
        // exercises the fallback.
        platform::PlayerPrefs::DeleteAll();
        if (c.stored >= 0) game::ContextsFlags::set_CurrentServer(static_cast<NetworkServer>(c.stored));
        auto list = MakeList();
        ASSERT_TRUE(list->IsInitialized());
        const std::vector<Shown> shown = Show(*list);
        // Stops the test on a wrong count, since the loop below indexes four elements.
        ASSERT_EQ(shown.size(), 4u);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(shown[i].title, names[i]);
            // Checks the unmarked elements too: with marked = 1, elements 0, 2 and 3 must be off.
            EXPECT_EQ(shown[i].marked, i == c.marked) << names[i];
            EXPECT_TRUE(shown[i].active) << "the copy of an inactive template is made active";
            EXPECT_EQ(list->Elements()[i]->transform()->parent(), list->root.Get());
        }
    }
}

TEST_F(ServerListView, AChoiceIsStoredAndQuitsEvenWhenItIsTheCurrentKind) {
    auto list = MakeList();
    const int quits = platform::Application::QuitRequests();

    list->Elements()[0]->button->Press();
    // The fallback of -1 tells a missing key from a stored Development, whose value is 0.
    EXPECT_EQ(platform::PlayerPrefs::GetInt(game::Contexts::NetworkServerKey, -1), 0);
    EXPECT_EQ(game::ContextsFlags::CurrentServer(), NetworkServer::Development);
    EXPECT_EQ(platform::Application::QuitRequests(), quits + 1);
    EXPECT_TRUE(list->Elements()[3]->mark->activeSelf()) << "the marks wait for the next start";

    // Production was current when the list was built; choosing it again still stores and quits.
    game::ContextsFlags::set_CurrentServer(NetworkServer::Production);
    list->Elements()[3]->button->Press();
    EXPECT_EQ(game::ContextsFlags::CurrentServer(), NetworkServer::Production);
    EXPECT_EQ(platform::Application::QuitRequests(), quits + 2);

}

}  // namespace

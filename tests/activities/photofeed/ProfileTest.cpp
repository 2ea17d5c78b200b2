// The photo feed's profile against the loopback server: a new player's default avatar and
// generated name reach the server, a typed name is cleaned and capped before it goes, and a name
// stored earlier is shown as it is.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "activities/photofeed/AvatarsConfig.h"
#include "activities/photofeed/VoriruredProfileView.h"
#include "activities/photofeed/VoriruredWindow.h"
#include "content/activities/SamplePhotoFeed.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/Dictionary.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphics.h"
#include "tests/services/login/LoginTestSupport.h"
#include "services/config/ConfigurableRoot.h"

namespace {

using game::VoriruredProfileView;
using platform::Handle;

TEST(ProfileName, TypedNamesAreTrimmedStrippedOfControlsAndCapped) {
    struct Case {
        std::string typed;
        std::string sent;
    };
    const std::string cap(24, 'a');
    const Case cases[] = {
        {"  Ann  ", "Ann"},
        {"An\x01n\x7F\tie", "Annie"},
        {"Zo\xC2\x85\xC3\xAB", "Zo\xC3\xAB"},   // a C1 control dropped, a letter kept
        {cap + "bbb", cap},
        {std::string(23, 'a') + "\xF0\x9F\x98\x80", std::string(23, 'a')},  // two code units do not fit
        {std::string(22, 'a') + "\xF0\x9F\x98\x80", std::string(22, 'a') + "\xF0\x9F\x98\x80"},
        {"Bad\xFF\xC3", "Bad"},  // broken bytes dropped
        {"x\xD2\xD2y\xE0\x80\x80z\xED\xA0\x80", "xyz"},  // no continuation, overlong, surrogate
        {" \t\n", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(VoriruredProfileView::CleanName(c.typed), c.sent) << c.typed;
}

class Profile : public ::testing::Test, public game::login_test::Fixture {
protected:
    void SetUp() override {
        contexts->playerData()->Init();
        contexts->playerData()->ReplaceKeyValueData(platform::MakeRef<platform::Dictionary<std::string, std::string>>());
        auto rootObject = platform::GameObject::Create("Config");
        Handle<game::ConfigurableRoot> root = rootObject->AddComponent<game::ConfigurableRoot>();
        root->VoriruredIcons = game::samples::BuildSampleAvatars();
        root->TryInjectIntoAssetsContext();
        game::samples::AddSamplePhotoFeedTerms(game::LocalizationHelper::DefaultTermTable());

        auto windowObject = platform::GameObject::Create("Feed");
        window = windowObject->AddComponent<game::VoriruredWindow>();
        auto viewObject = platform::GameObject::Create("Profile");
        view = viewObject->AddComponent<VoriruredProfileView>();
        view->profileImage = platform::GameObject::Create("Avatar")->AddComponent<platform::Image>();
        view->nameField = platform::GameObject::Create("Name")->AddComponent<platform::TextLabel>();

        StartNetwork();
        Auth().StartLoadUser().Forget();
        ASSERT_TRUE(Within(2, [&] { return Auth().IsAuthorized(); }));
    }
    auto Record() { return server.UserRecordOf(Auth().UserID()); }
    // The server answers on its own thread: frames are stepped until it has, for up to five
    // seconds of real time, however busy the machine.
    bool Eventually(const std::function<bool()>& until) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end) {
            if (Within(0.1, until)) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return until();
    }

    Handle<game::VoriruredWindow> window;
    Handle<VoriruredProfileView> view;
};

TEST_F(Profile, ANewPlayersAvatarAndGeneratedNameReachTheServer) {
    view->Init(*window);
    const std::string name = view->nameField->text();
    EXPECT_EQ(name.rfind("First", 0), 0u) << name;
    EXPECT_NE(name.find(" Second"), std::string::npos) << name;
    EXPECT_EQ(contexts->playerData()->playerName()->value, name);
    EXPECT_EQ(view->profileImage->spriteName(), "avatar_8");
    // Init sends twice (after naming, then on show); both land before the next change goes,
    // as unawaited sends may otherwise cross on the server.
    ASSERT_TRUE(Eventually([&] { return server.CallCount("/Auth/SetUserInfo") >= 2 && Record().nickname == name; }));
    EXPECT_EQ(Record().avatar, int64_t{8});

    contexts->playerData()->SetIntValue("PlayerIconIndex", 2);  // as the icon window stores it
    view->UpdateMainIcon(2);
    ASSERT_TRUE(Eventually([&] { return Record().avatar == 2; }));
    EXPECT_EQ(view->profileImage->spriteName(), "avatar_2");
}

TEST_F(Profile, ATypedNameGoesCleanedAndCappedWhileAStoredNameStays) {
    const std::string stored(30, 's');
    contexts->playerData()->ReplacePlayerName(stored);
    view->Init(*window);
    EXPECT_EQ(view->nameField->text(), stored) << "a name stored earlier is not rewritten";
    // The sends are not awaited: the first lands before the next goes, so they cannot cross.
    ASSERT_TRUE(Eventually([&] { return server.CallCount("/Auth/SetUserInfo") >= 1 && Record().nickname == stored; }));

    view->UpdateUserName("  \x02" + std::string(40, 'n') + "  ");
    const std::string sent(VoriruredProfileView::MaxNameLength, 'n');
    EXPECT_EQ(contexts->playerData()->playerName()->value, sent);
    ASSERT_TRUE(Eventually([&] { return Record().nickname == sent; }));

    view->UpdateUserName(" \t ");  // nothing left: a generated name instead of an empty one
    EXPECT_EQ(contexts->playerData()->playerName()->value.rfind("First", 0), 0u);
}

}  // namespace

// The store page the settings window opens, by the purchasing module's store.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/harness/TestRuntime.h"
#include "platform/services/FakeServices.h"
#include "platform/services/Services.h"
#include "ui/config/GameConfigManager.h"

namespace {

TEST(StoreLinks, EachStoreOpensItsOwnPageAndEveryOtherStoreAppGallery) {
    platform::harness::TestRuntime t;
    game::MarketLinks links;
    links.AppStoreLink = "https://apps.example/app";
    links.GooglePlayLink = "https://play.example/app";
    links.AppGalleryLink = "https://gallery.example/app";
    struct Case {
        const char* store;
        std::string link;
    };
    // Names are compared exactly, case included: "googleplay" gets the AppGallery page, just as an
    // empty name does. Of Apple's two stores only "AppleAppStore" has its own page here.
    const std::vector<Case> cases = {
        {"GooglePlay", links.GooglePlayLink},       {"AppleAppStore", links.AppStoreLink},
        {"AmazonAppStore", links.AppGalleryLink},   {"MacAppStore", links.AppGalleryLink},
        {"fake", links.AppGalleryLink},             {"", links.AppGalleryLink},
        {"googleplay", links.AppGalleryLink},
    };
    auto& store = platform::services::InstallFake<platform::services::FakePurchasing>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.store);
        // Get() takes no argument and looks up the store of the installed purchasing service on
        // each call, so changing the name on the same fake is enough.
        store.storeName = c.store;
        EXPECT_EQ(links.Get(), c.link);
    }
}

}  // namespace

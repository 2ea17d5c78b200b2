// The content updater over the fake content server: which catalogue each start ends with, what
// it downloads, what it keeps for the next start, and the one completion call in every outcome.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/flags/ContextsFlags.h"
#include "platform/base/Exception.h"
#include "platform/content/Catalogue.h"
#include "platform/content/Content.h"
#include "platform/device/Application.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "services/content/ContentPaths.h"
#include "services/content/ContentUpdater.h"

using namespace game;
using platform::Catalogue;
using platform::LogType;
using platform::http::FakeHttpAnswer;
using platform::http::Http;
namespace PlayerPrefs = platform::PlayerPrefs;
using Action = ContentUpdater::UpdateAction;

namespace {

// The same text stands as baseAddress in both catalogues below, so Url() builds the very address
// at which a bundle is requested. Change it in one place alone and the fake answers and call
// counts no longer meet the updater's requests.
constexpr const char* kBase = "https://cdn.example/prod/Android/1.0.0/";
// Both hashes have 32 hexadecimal digits, the full 128 bits that IsValidHash accepts. They are not
// computed from the catalogue texts: Publish pairs a hash with a catalogue freely, and a different
// hash is what marks a new version.
constexpr const char* kHash1 = "5f1c0a7e9b3d4c2a8e6f1b0d3c5a7e91";
constexpr const char* kHash2 = "0a1b2c3d4e5f60718293a4b5c6d7e8f9";

std::string Url(const std::string& relative) {
    return kBase + relative;
}

// Farm needs farm and shared (1 kB), Castle needs castle (1 kB), Menu downloads nothing.
std::string Catalogue1() {
    // Farm names just its own bundle; shared comes in through the dependency, which gives 300 +
    // 700 = 1000 bytes. The line breaks inside the raw string matter, because CacheText() is
    // compared with this text byte for byte.
    return R"({"catalogId": "remote v1", "baseAddress": "https://cdn.example/prod/Android/1.0.0/",
  "keys": [ {"key": "Farm", "bundles": ["farm"]}, {"key": "Castle", "bundles": ["castle"]}, {"key": "Menu"} ],
  "bundles": [
    {"name": "farm", "size": 300, "address": "bundles/farm1.bundle", "hash": "f1", "dependencies": ["shared"]},
    {"name": "shared", "size": 700, "address": "bundles/shared.bundle", "hash": "s1"},
    {"name": "castle", "size": 1000, "address": "bundles/castle1.bundle", "hash": "c1"} ]})";
}

// Farm and Castle changed; shared stays cached.
std::string Catalogue2() {
    // A changed bundle gets both a new address and a new hash, while shared keeps both and so
    // counts as already downloaded. The sizes stay as they were.
    return R"({"catalogId": "remote v2", "baseAddress": "https://cdn.example/prod/Android/1.0.0/",
  "keys": [ {"key": "Farm", "bundles": ["farm"]}, {"key": "Castle", "bundles": ["castle"]}, {"key": "Menu"} ],
  "bundles": [
    {"name": "farm", "size": 300, "address": "bundles/farm2.bundle", "hash": "f2", "dependencies": ["shared"]},
    {"name": "shared", "size": 700, "address": "bundles/shared.bundle", "hash": "s1"},
    {"name": "castle", "size": 1000, "address": "bundles/castle2.bundle", "hash": "c2"} ]})";
}

// Publish answers these addresses and BundleCalls sums their requests. A bundle added to either
// catalogue has to be listed here too, or it gets no answer and its requests go uncounted.
const std::vector<std::string> kBundles = {"bundles/farm1.bundle", "bundles/shared.bundle",
                                           "bundles/castle1.bundle", "bundles/farm2.bundle",
                                           "bundles/castle2.bundle"};

// What one start of the updater did.
struct Outcome {
    // Owned here, so that a test can still ask for updateAction() after Start() has returned.
    std::unique_ptr<ContentUpdater> updater;
    int completions = 0;
    // One entry per report, in call order. titles grows in the same callback, so equal indexes
    // belong to the same report.
    std::vector<float> progress;
    std::vector<std::string> titles;
};

// Gives each test a fresh runtime and the steps of a start: Publish sets the server's answers,
// Start runs one updater to its end, and rt->Restart() stands between two starts. Request counts
// begin again at a restart: the second start expects one hash request although the install had
// already made one.
class ContentUpdaterTests : public ::testing::Test {
protected:
    static platform::harness::HarnessConfig Config() {
        platform::harness::HarnessConfig config;
        // Intro appears in neither remote catalogue, so finding it proves that the built-in
        // content is reachable. Menu is registered here and is also a key of both remote
        // catalogues.
        config.onStart = [] {
            platform::Content::RegisterText("Menu", "built-in menu");
            platform::Content::RegisterText("Intro", "built-in intro");
        };
        return config;
    }

    // The content server publishing `hash` and `catalogue`, with every bundle either catalogue names.
    void Publish(const std::string& hash, const std::string& catalogue) {
        // Tests that need a failure or another answer set it after this call, since Publish gives
        // an answer for the hash, the catalogue and the five bundles.
        auto& fake = Http::Fake();
        fake.Answer(Url("hash.hash"), hash);
        fake.Answer(Url("catalog.json"), catalogue);
        // The body lengths repeat the size fields of the catalogues, picked by a substring of the
        // address: castle gives 1000 bytes, farm 300, and what is left, shared, 700.
        for (const std::string& b : kBundles)
            fake.Answer(Url(b), std::string(b.find("castle") != std::string::npos ? 1000
                                            : b.find("farm") != std::string::npos ? 300
                                                                                  : 700,
                                            'x'));
    }

    // Runs one updater until its completion call or until the frame limit, then returns what it
    // reported. The check is an EXPECT because an ASSERT returns without a value and cannot stand
    // in a function that returns an Outcome; after a timeout the caller therefore receives
    // completions == 0.
    Outcome Start(int frames = 300) {
        Outcome o;
        o.updater = std::make_unique<ContentUpdater>();
        Outcome* out = &o;
        o.updater->Initialize(
            [out](const std::string& title, float p) {
                out->titles.push_back(title);
                out->progress.push_back(p);
            },
            [out] { ++out->completions; });
        EXPECT_TRUE(rt->RunUntil([&] { return o.completions > 0; }, frames)) << rt->log().Dump();
        // These extra frames give a second completion call or a late progress report the time to
        // show up in the counts.
        rt->StepFrames(20);  // nothing more arrives
        return o;
    }

    // A first start that installs catalogue 1, then a restart.
    void InstallCatalogue1() {
        // The ASSERT below leaves this helper alone, not the calling test, so after a failed
        // install the test goes on without the restart. Callers publish again afterwards, for the
        // start they want to examine.
        Publish(kHash1, Catalogue1());
        Outcome o = Start();
        ASSERT_EQ(PlayerPrefs::GetString(ContentUpdater::LastUpdatedRemoteCatalogHashKey), kHash1);
        rt->Restart();
    }

    // Keeps the order of the locators, so the comparisons in the tests also check that the remote
    // catalogue stands before BuiltIn.
    static std::vector<std::string> LocatorIds() {
        std::vector<std::string> ids;
        for (const auto& l : Catalogue::ResourceLocators()) ids.push_back(l->LocatorId());
        return ids;
    }
    // The default text tells a key that was never saved from one saved as an empty string.
    static std::string Pref(const char* key) { return PlayerPrefs::GetString(key, "<none>"); }
    std::string CacheFile() const { return rt->dataPath().string() + "/catalog.json"; }
    std::string CacheText() const {
        return platform::File::Exists(CacheFile()) ? platform::File::ReadAllText(CacheFile()) : "<none>";
    }
    // Counts requests, not distinct bundles: one bundle asked for twice adds two.
    static int BundleCalls() {
        int n = 0;
        for (const std::string& b : kBundles) n += Http::Fake().CallCount(Url(b));
        return n;
    }
    // The answer depends on the catalogue loaded at the time. After a failed update Castle is
    // looked up through catalogue 1 again, and its old bundle counts.
    static bool Cached(const char* key) {
        std::vector<std::string> paths;
        return Catalogue::TryGetCachedBundlePaths(key, paths);
    }

    // A pointer rather than a plain member, so that the table of outcomes can destroy the runtime
    // and build another within one test.
    std::unique_ptr<platform::harness::TestRuntime> rt =
        std::make_unique<platform::harness::TestRuntime>(Config());
};

// Drives the updater directly instead of through Start(), because it has to look at the state
// between Initialize() and the first frame.
TEST_F(ContentUpdaterTests, AFreshInstallOnlineDownloadsThePublishedCatalogueAndAllItsContent) {
    Publish(kHash1, Catalogue1());
    ContentUpdater updater;
    int completions = 0;
    std::vector<float> progress;
    updater.Initialize(
        [&](const std::string& title, float p) {
            EXPECT_EQ(title, "");
            progress.push_back(p);
        },
        [&] { ++completions; });
    // Nothing happens inside the call but the first report.
    EXPECT_EQ(progress, std::vector<float>{0.0f});
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(Http::Fake().TotalCallCount(), 0);
    EXPECT_EQ(updater.cachedPath(), CacheFile());
    // A second Initialize() is refused while the first is under way, and the refusal does not
    // disturb that first start, which still completes once below.
    EXPECT_THROW(updater.Initialize({}, {}), platform::MisuseError);

    ASSERT_TRUE(rt->RunUntil([&] { return completions > 0; }, 300)) << rt->log().Dump();
    rt->StepFrames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(updater.updateAction(), Action::UpdateOnline);
    EXPECT_EQ(LocatorIds(), (std::vector<std::string>{"remote v1", "BuiltIn"}));
    // The two keys have different meanings. Next holds the hash last read from the server,
    // LastUpdated the hash of the catalogue whose content arrived completely. They agree here and
    // differ after a failed download.
    EXPECT_EQ(Pref(ContentUpdater::NextRemoteCatalogHashKey), kHash1);
    EXPECT_EQ(Pref(ContentUpdater::LastUpdatedRemoteCatalogHashKey), kHash1);
    EXPECT_EQ(CacheText(), Catalogue1());
    // Menu has no bundles, so there is nothing to fetch and it counts as cached.
    for (const char* key : {"Farm", "Castle", "Menu"}) EXPECT_TRUE(Cached(key)) << key;
    auto& fake = Http::Fake();
    EXPECT_EQ(fake.CallCount(Url("hash.hash")), 1);
    EXPECT_EQ(fake.CallCount(Url("catalog.json")), 2);  // once as text for the cache, once by the catalogue
    // farm1, shared and castle1. The two bundles of catalogue 2 are answered as well, but nothing
    // asks for them.
    EXPECT_EQ(BundleCalls(), 3);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(rt->log().Count(LogType::Error), 0) << rt->log().Dump();
    EXPECT_EQ(updater.Describe(), "content update: UpdateOnline, complete");

    // The finished update is on disk at once, not only at the next regular save.
    EXPECT_EQ(platform::Preferences(rt->dataPath().string())
                  .GetString(ContentUpdater::LastUpdatedRemoteCatalogHashKey),
              kHash1);
}

TEST_F(ContentUpdaterTests, ProgressMovesWithTheKilobytesOfEachKeysDownload) {
    Publish(kHash1, Catalogue1());
    // Slower answers spread the downloads over several frames, which lets the values between 0 and
    // 1 be reported.
    Http::Fake().set_answerFrames(3);
    Outcome o = Start();
    ASSERT_EQ(o.completions, 1);
    for (const std::string& title : o.titles) EXPECT_EQ(title, "");
    ASSERT_GE(o.progress.size(), 3u);
    EXPECT_EQ(o.progress.front(), 0.0f);
    EXPECT_EQ(o.progress.back(), 1.0f);
    // Equal neighbours still count as sorted, so the same value may be reported repeatedly; a step
    // backwards fails.
    EXPECT_TRUE(std::is_sorted(o.progress.begin(), o.progress.end()));
    // 2 kB in all: Farm's farm bundle is 0.3 of Farm's 1 kB, then Castle starts at half way.
    std::vector<float> distinct = o.progress;
    // unique() removes adjacent repeats alone, which is enough in a sorted list. What remains is
    // 300 / 2000 = 0.15 after the farm bundle, 1000 / 2000 = 0.5 once shared has arrived too, and
    // 1.0 after Castle, whose single bundle gives no value in between.
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    EXPECT_EQ(distinct, (std::vector<float>{0.0f, 0.15f, 0.5f, 1.0f}));
}

TEST_F(ContentUpdaterTests, ASecondStartWithTheSameHashLoadsTheCachedCatalogueWithoutDownloading) {
    InstallCatalogue1();
    Publish(kHash1, Catalogue1());
    Outcome o = Start();
    EXPECT_EQ(o.completions, 1);
    // UpdateOffline means loading from the cache, not a missing network: the hash was requested
    // and found equal to the recorded one.
    EXPECT_EQ(o.updater->updateAction(), Action::UpdateOffline);
    EXPECT_EQ(LocatorIds(), (std::vector<std::string>{"remote v1", "BuiltIn"}));
    EXPECT_EQ(Http::Fake().CallCount(Url("hash.hash")), 1);
    EXPECT_EQ(Http::Fake().CallCount(Url("catalog.json")), 0);
    EXPECT_EQ(BundleCalls(), 0);
    EXPECT_TRUE(Cached("Castle"));
    // With nothing to download, 1.0 is not reported. The completion call, not the progress value,
    // marks the end of a start.
    EXPECT_EQ(o.progress, std::vector<float>{0.0f});
    EXPECT_EQ(rt->log().Count(LogType::Error), 0) << rt->log().Dump();
}

TEST_F(ContentUpdaterTests, AKeyFailingPartWayWithdrawsTheRemoteCatalogueAndTheNextStartTriesAgain) {
    InstallCatalogue1();
    Publish(kHash2, Catalogue2());
    // Farm downloads; Castle's new bundle is missing on the server.
    Http::Fake().Script(Url("bundles/castle2.bundle"), FakeHttpAnswer::Status(404));
    Outcome failed = Start();
    EXPECT_EQ(failed.completions, 1);
    EXPECT_EQ(LocatorIds(), (std::vector<std::string>{"remote v1", "BuiltIn"}));  // the cached catalogue
    // LastUpdated stays with the catalogue in the cache file while Next already names the new one.
    // Because LastUpdated still differs from the published hash, the next start takes the online
    // path again.
    EXPECT_EQ(Pref(ContentUpdater::LastUpdatedRemoteCatalogHashKey), kHash1);
    EXPECT_EQ(Pref(ContentUpdater::NextRemoteCatalogHashKey), kHash2);
    EXPECT_EQ(CacheText(), Catalogue1());
    EXPECT_TRUE(
        rt->log().Contains(LogType::Error, "Content update failed: the content of Castle failed to download"))
        << rt->log().Dump();
    EXPECT_TRUE(Cached("Castle"));  // version 1's, still there
    EXPECT_GT(failed.progress.size(), 1u);
    // A failed update completes without reaching 1.0, so whoever shows the progress must not wait
    // for that value.
    EXPECT_LT(failed.progress.back(), 1.0f);

    rt->Restart();
    // Publishing again gives castle2 a normal answer in place of the 404.
    Publish(kHash2, Catalogue2());
    Outcome retried = Start();
    EXPECT_EQ(retried.completions, 1);
    EXPECT_EQ(retried.updater->updateAction(), Action::UpdateOnline);
    EXPECT_EQ(LocatorIds(), (std::vector<std::string>{"remote v2", "BuiltIn"}));
    EXPECT_EQ(Pref(ContentUpdater::LastUpdatedRemoteCatalogHashKey), kHash2);
    EXPECT_EQ(CacheText(), Catalogue2());
    // What finished before the failure stayed cached: only Castle's bundle is fetched again.
    EXPECT_EQ(Http::Fake().CallCount(Url("bundles/farm2.bundle")), 0);
    EXPECT_EQ(Http::Fake().CallCount(Url("bundles/castle2.bundle")), 1);
}

// Every outcome ends in exactly one completion call, with the catalogue and hashes it should leave.
TEST_F(ContentUpdaterTests, EveryOutcomeCompletesOnceWithTheRightCatalogue) {
    const std::vector<std::string> builtIn = {"BuiltIn"};
    // Also the expectation for the fresh install, where the same catalogue comes from the server
    // rather than from the cache.
    const std::vector<std::string> cached = {"remote v1", "BuiltIn"};
    struct Case {
        const char* name;
        bool installFirst;
        std::function<void()> setUp;
        std::vector<std::string> locators;
        std::string lastHash;
        LogType logType;
        std::string logged;  // empty: nothing expected
    };
    // Nothing in the loop switches the network back on; the later rows depend on the new runtime
    // built for each case.
    const auto offline = [] {
        platform::Application::set_internetReachability(platform::NetworkReachability::NotReachable);
    };
    const auto hashFails = [] { Http::Fake().Script(Url("hash.hash"), FakeHttpAnswer::ConnectionFailure()); };
    // In the last two rows the published hash equals the recorded one, so the updater chooses the
    // cache and asks for no new catalogue. The unusable file then leaves BuiltIn alone, and the
    // recorded hash stays at kHash1.
    const std::vector<Case> cases = {
        {"offline, nothing cached", false, offline, builtIn, "<none>", LogType::Log,
         "TryToLoadLastSavedUpdate: invalid hash"},
        {"offline, a catalogue cached", true, offline, cached, kHash1, LogType::Warning,
         "Content initialization: Internet connection problem - 1"},
        {"hash request fails, nothing cached", false, hashFails, builtIn, "<none>", LogType::Log,
         "TryToLoadLastSavedUpdate: invalid hash"},
        {"hash request fails, a catalogue cached", true, hashFails, cached, kHash1, LogType::Warning,
         "the catalogue hash could not be read"},
        {"hash unchanged", true, [] {}, cached, kHash1, LogType::Log, ""},
        {"fresh install", false, [] {}, cached, kHash1, LogType::Log, ""},
        {"catalogue request fails, a catalogue cached", true,
         [] {
             // The hash has to differ from the installed one, otherwise the catalogue would not be
             // requested and the scripted 500 would never be met.
             Http::Fake().Answer(Url("hash.hash"), kHash2);
             Http::Fake().Script(Url("catalog.json"), FakeHttpAnswer::Status(500));
         },
         cached, kHash1, LogType::Warning, "the catalogue could not be downloaded"},
        {"published catalogue malformed, nothing cached", false,
         [] { Http::Fake().Answer(Url("catalog.json"), "{\"keys\": ["); }, builtIn, "<none>", LogType::Error,
         "Content update failed: the remote catalogue did not load"},
        {"key download fails, nothing cached", false,
         [] { Http::Fake().Script(Url("bundles/shared.bundle"), FakeHttpAnswer::ConnectionFailure()); },
         builtIn, "<none>", LogType::Error, "the content of Farm failed to download"},
        {"hash recorded, cache file gone", true, [this] { platform::File::Delete(CacheFile()); }, builtIn,
         kHash1, LogType::Error, "cannot load the catalogue"},
        {"hash recorded, cache file damaged", true,
         [this] { platform::File::WriteAllText(CacheFile(), "{\"keys"); }, builtIn, kHash1, LogType::Error,
         "is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigning alone would construct the new runtime before the old one is destroyed, hence
        // the separate reset.
        rt.reset();  // one runtime at a time
        rt = std::make_unique<platform::harness::TestRuntime>(Config());
        if (c.installFirst) InstallCatalogue1();
        Publish(kHash1, Catalogue1());
        // Comes after Publish, whose answers would otherwise replace those set here.
        c.setUp();
        Outcome o = Start();
        EXPECT_EQ(o.completions, 1);
        EXPECT_EQ(LocatorIds(), c.locators);
        EXPECT_EQ(Pref(ContentUpdater::LastUpdatedRemoteCatalogHashKey), c.lastHash);
        // The rows are picked by the start of their name, so renaming an offline row silently
        // drops this check.
        if (std::string_view(c.name).starts_with("offline")) {
            EXPECT_EQ(Http::Fake().TotalCallCount(), 0);  // offline, nothing is asked
        }
        if (!c.logged.empty()) {
            EXPECT_TRUE(rt->log().Contains(c.logType, c.logged)) << rt->log().Dump();
        }
        // Withdrawn or cached, the built-in content stays reachable.
        EXPECT_NE(Catalogue::Locate("Intro"), nullptr);
    }
}

TEST_F(ContentUpdaterTests, AFaultInTheCompletionCallbackLeavesTheFinishedUpdateInPlace) {
    Publish(kHash1, Catalogue1());
    ContentUpdater updater;
    int completions = 0;
    // An empty progress callback is accepted: the update runs to its end without one.
    updater.Initialize({}, [&] {
        // Counted before the throw, so a repeated call after the exception would show as 2.
        ++completions;
        throw std::runtime_error("the loader broke");
    });
    // The exception does not come out of RunUntil; it ends up in the log as an Exception entry,
    // checked at the end.
    ASSERT_TRUE(rt->RunUntil([&] { return completions > 0; }, 300));
    rt->StepFrames(20);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(LocatorIds(), (std::vector<std::string>{"remote v1", "BuiltIn"}));
    EXPECT_EQ(Pref(ContentUpdater::LastUpdatedRemoteCatalogHashKey), kHash1);
    EXPECT_TRUE(rt->log().Contains(LogType::Exception, "the loader broke")) << rt->log().Dump();
}

TEST_F(ContentUpdaterTests, OddHashTextsNeverPassForACachedCatalogue) {
    struct Case {
        std::string text;
        bool valid;
    };
    // Accepted are 1 to 32 hexadecimal digits of either case, with white space allowed around them
    // but not inside, and a value other than zero. " 5f1c0a7e\n" passes once trimmed, while
    // "0x5f1c" fails on the x. The text with a NUL is given its length, 4, so that the part after
    // the NUL is tested too.
    const std::vector<Case> cases = {
        {kHash1, true},
        {"ABCDEF0123456789abcdef0123456789", true},
        {"1", true},
        {" 5f1c0a7e\n", true},  // a hash file's line break
        {"", false},
        {"initial", false},
        {"0", false},
        {"00000000000000000000000000000000", false},
        {"5f1c0a7e9b3d4c2a8e6f1b0d3c5a7e910", false},  // 33 digits: more than 128 bits
        {"5f1c 0a7e", false},
        {"0x5f1c", false},
        {"   ", false},
        {std::string("5f\0c", 4), false},
        {"\xff\xfe", false},
        {"<html>Not Found</html>", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContentUpdater::IsValidHash(c.text), c.valid) << '"' << c.text << '"';

    // Whatever the server sends as its hash is stored, survives a restart and still ends in one
    // completion each start.
    const std::string odd = std::string("\xff\0<html>\"\\\n", 11);
    // The length 11 is spelled out because the text has a NUL as its second byte, and a plain
    // literal would end there.
    Publish(odd, Catalogue1());
    Outcome first = Start();
    EXPECT_EQ(first.completions, 1);
    EXPECT_TRUE(rt->log().Contains(LogType::Warning, "is not a 128-bit hexadecimal hash"))
        << rt->log().Dump();
    // An odd hash brings a warning but does not stop the update; the published catalogue is still
    // installed.
    EXPECT_EQ(LocatorIds(), (std::vector<std::string>{"remote v1", "BuiltIn"}));
    rt->Restart();
    Publish(odd, Catalogue1());
    Outcome second = Start();
    EXPECT_EQ(second.completions, 1);
    // Which catalogue the second start ends with is left open here; the completion and the
    // built-in content are what count.
    EXPECT_NE(Catalogue::Locate("Intro"), nullptr);
}

TEST_F(ContentUpdaterTests, TheAddressesFollowTheDevelopmentSwitchAndTheDeployedBases) {
    struct Case {
        bool devContent;
        const char* version;
        const char* hash;
        const char* catalogue;
    };
    const std::vector<Case> cases = {
        {false, "1.0.0", "https://cdn.example/prod/Android/1.0.0/hash.hash",
         "https://cdn.example/prod/Android/1.0.0/catalog.json"},
        {true, "1.0.0", "https://cdn.example/dev/Android/1.0.0/hash.hash",
         "https://cdn.example/dev/Android/1.0.0/catalog.json"},
        {true, "2.3", "https://cdn.example/dev/Android/2.3/hash.hash",
         "https://cdn.example/dev/Android/2.3/catalog.json"},
    };
    for (const Case& c : cases) {
        // Both settings are read when an address is asked for, so each row takes effect without a
        // restart.
        ContextsFlags::set_IsDevContent(c.devContent);
        platform::Application::set_version(c.version);
        EXPECT_EQ(ContentPaths::GetUpdateHash(), c.hash);
        EXPECT_EQ(ContentPaths::GetUpdateCatalog(), c.catalogue);
    }
    // The production base comes first, the development base second. The last row left the switch
    // on, so CDN() returns the development base first, exactly as configured, with no platform or
    // version added.
    ContentPaths::Configure({"https://content.example/live/prod", "https://content.example/live/dev"});
    EXPECT_EQ(ContentPaths::CDN(), "https://content.example/live/dev");
    ContextsFlags::set_IsDevContent(false);
    EXPECT_EQ(ContentPaths::CDN(), "https://content.example/live/prod");

    // The updater asks the development server when the switch is on.
    rt->Restart();
    // Set after the restart, which brings back version 1.0.0 and the default bases; the addresses
    // below rely on both.
    ContextsFlags::set_IsDevContent(true);
    const std::string dev = "https://cdn.example/dev/Android/1.0.0/";
    Http::Fake().Answer(dev + "hash.hash", kHash1);
    // Menu without bundles keeps this catalogue free of downloads, so no bundle answers are
    // needed.
    Http::Fake().Answer(dev + "catalog.json", R"({"catalogId": "dev", "keys": [{"key": "Menu"}]})");
    Outcome o = Start();
    EXPECT_EQ(o.completions, 1);
    EXPECT_EQ(LocatorIds(), (std::vector<std::string>{"dev", "BuiltIn"}));
    EXPECT_EQ(Http::Fake().CallCount(Url("hash.hash")), 0);
}

TEST_F(ContentUpdaterTests, SizesAreKilobytesOfAThousandBytes) {
    EXPECT_EQ(ContentUpdater::BToKb(1500), 1.5f);
    // Dividing by 1024 would give 1.0 here; 1.024 pins the decimal kilobyte.
    EXPECT_EQ(ContentUpdater::BToKb(1024), 1.024f);
    EXPECT_EQ(ContentUpdater::BToKb(0), 0.0f);
}

}  // namespace

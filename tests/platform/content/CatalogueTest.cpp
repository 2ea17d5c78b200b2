// Catalogues: the built-in locator, loads from files and URLs, key resolution across locators,
// download sizes, downloads into the cache and a later start that finds them there.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/content/Catalogue.h"
#include "platform/content/Content.h"
#include "platform/files/Files.h"
#include "platform/harness/TestRuntime.h"
#include "platform/http/FakeHttpTransport.h"
#include "platform/http/Http.h"
#include "platform/http/HttpClientTransport.h"
#include "platform/http/LoopbackHttpServer.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

using http::FakeHttpAnswer;
using http::Http;

// Ends in a slash because Url appends to it directly; relative paths therefore start without one.
constexpr const char* kBase = "https://cdn.example/prod/Android/1.0/";

// Farm needs farm and, through it, shared; Castle needs castle and shared; Menu needs nothing.
const char* kRemote = R"({
  "catalogId": "remote 1.0",
  "keys": [ {"key": "Farm", "bundles": ["farm"]},
            {"key": "Castle", "bundles": ["castle"]},
            {"key": "Menu"} ],
  "bundles": [
    {"name": "farm", "size": 300, "address": "bundles/farm.bundle", "hash": "a1", "dependencies": ["shared"]},
    {"name": "shared", "size": 700, "address": "bundles/shared.bundle", "hash": "s1"},
    {"name": "castle", "size": 1000, "address": "https://other.example/castle.bundle", "dependencies": ["shared"]}
  ]
})";

std::string Url(const std::string& relative) { return kBase + relative; }

std::string Bytes(size_t n, char fill) { return std::string(n, fill); }

// Every test gets its own runtime and picks what it needs: ScriptServer for the fake server,
// LoadRemote for the remote catalogue, Finish to run an operation to its end.
class CatalogueTests : public ::testing::Test {
protected:
    static harness::HarnessConfig Config() {
        harness::HarnessConfig config;
        // Farm is also a key in kRemote with bundles to download, while Intro exists only here.
        // That overlap lets the tests see which locator answered.
        config.onStart = [] {
            Content::RegisterText("Farm", "built-in farm");
            Content::RegisterText("Intro", "built-in intro");
        };
        return config;
    }

    // The content server: the catalogue and its bundles, with the sizes it declares.
    void ScriptServer() {
        auto& fake = Http::Fake();
        fake.Answer(Url("catalog.json"), kRemote);
        fake.Answer(Url("bundles/farm.bundle"), Bytes(300, 'f'));
        fake.Answer(Url("bundles/shared.bundle"), Bytes(700, 's'));
        fake.Answer("https://other.example/castle.bundle", Bytes(1000, 'c'));
    }

    // Checks only that the operation ends within the limit, not that it succeeded; callers look at
    // the status themselves. A timeout is recorded but does not stop the test.
    template <class Op>
    void Finish(const Ref<Op>& op) {
        EXPECT_TRUE(t.RunUntil([&] { return op->isDone(); }, 50));
    }

    // Needs an answer for catalog.json beforehand. A successful load also adds the locator to the
    // catalogue's list, so calling it again without removing the old one leaves that one first in
    // line.
    Ref<ResourceLocator> LoadRemote() {
        auto op = Catalogue::LoadContentCatalogAsync(Url("catalog.json"));
        Finish(op);
        EXPECT_EQ(op->Status(), AsyncOperationStatus::Succeeded) << op->ErrorMessage();
        return op->Result();
    }

    // Gives the bytes still to be fetched for the keys together: each bundle counts once, however
    // many keys need it, and cached bundles count nothing.
    int64_t DownloadSize(std::vector<std::string> keys) {
        auto op = Catalogue::GetDownloadSizeAsync(std::move(keys));
        Finish(op);
        EXPECT_EQ(op->Status(), AsyncOperationStatus::Succeeded) << op->ErrorMessage();
        return op->Result();
    }

    harness::TestRuntime t{Config()};
};

TEST_F(CatalogueTests, InitialiseGivesTheBuiltInLocatorOnceAfterTheLoadFrames) {
    // With two load frames the operation is still open after the first step and done after the
    // second.
    Content::set_loadFrames(2);
    auto first = Catalogue::InitializeAsync();
    t.Step();
    EXPECT_FALSE(first->isDone());
    t.Step();
    ASSERT_TRUE(first->isDone());
    ASSERT_EQ(first->Status(), AsyncOperationStatus::Succeeded);
    const Ref<ResourceLocator> builtIn = first->Result();
    EXPECT_EQ(builtIn->Keys(), (std::vector<std::string>{"Farm", "Intro"}));
    EXPECT_TRUE(builtIn->BundlesFor("Farm").empty());

    auto second = Catalogue::InitializeAsync();
    Finish(second);
    // Compares pointers: initialising again returns the same locator object and, as the next check
    // shows, adds no second entry.
    EXPECT_EQ(second->Result(), builtIn);
    EXPECT_EQ(Catalogue::ResourceLocators(), std::vector<Ref<ResourceLocator>>{builtIn});
    EXPECT_EQ(Http::Fake().TotalCallCount(), 0);
}

TEST_F(CatalogueTests, TheFirstLocatorHoldingAKeyAnswersForIt) {
    ScriptServer();
    auto init = Catalogue::InitializeAsync();
    Finish(init);
    const Ref<ResourceLocator> builtIn = init->Result();
    const Ref<ResourceLocator> remote = LoadRemote();
    EXPECT_EQ(remote->LocatorId(), "remote 1.0");
    EXPECT_EQ(remote->Keys(), (std::vector<std::string>{"Farm", "Castle", "Menu"}));
    EXPECT_EQ(Catalogue::ResourceLocators(), (std::vector<Ref<ResourceLocator>>{builtIn, remote}));

    struct Case {
        const char* key;
        Ref<ResourceLocator> holder;
    };
    // Built-in first, as registered.
    for (const Case& c : {Case{"Farm", builtIn}, Case{"Intro", builtIn}, Case{"Castle", remote}, Case{"Gone", nullptr}})
        EXPECT_EQ(Catalogue::Locate(c.key), c.holder) << c.key;
    // The answer would be 1000 if the remote locator were asked.
    EXPECT_EQ(DownloadSize({"Farm"}), 0);  // the built-in Farm needs no download

    // Removed and added again, the built-in locator comes after the remote one.
    Catalogue::RemoveResourceLocator(builtIn);
    Catalogue::AddResourceLocator(builtIn);
    Catalogue::AddResourceLocator(builtIn);  // once only
    EXPECT_EQ(Catalogue::ResourceLocators(), (std::vector<Ref<ResourceLocator>>{remote, builtIn}));
    EXPECT_EQ(Catalogue::Describe(), "catalogue: remote 1.0 (3 keys, 3 bundles), BuiltIn (2 keys)");
    for (const Case& c : {Case{"Farm", remote}, Case{"Intro", builtIn}, Case{"Castle", remote}})
        EXPECT_EQ(Catalogue::Locate(c.key), c.holder) << c.key;
    // The remote locator now answers first: farm 300 plus shared 700.
    EXPECT_EQ(DownloadSize({"Farm"}), 1000);
}

TEST_F(CatalogueTests, BundlesResolveWithTheirDependenciesOnceAndAddressesAgainstTheSource) {
    // The bundles form cycles: a and b need each other, c needs itself, and the key lists a twice.
    // Collecting them must still end and give each bundle once, in the order first reached.
    const auto locator = ResourceLocator::Parse(R"({
      "keys": [ {"key": "A", "bundles": ["a", "b", "a"]} ],
      "bundles": [ {"name": "a", "address": "x/a", "dependencies": ["b", "c"]},
                   {"name": "b", "address": "/abs/b", "dependencies": ["a"]},
                   {"name": "c", "address": "file:///c", "dependencies": ["c"]},
                   {"name": "d"} ]
    })", "/data/content/catalog.json");
    // Without a catalogId the source path serves as the id.
    EXPECT_EQ(locator->LocatorId(), "/data/content/catalog.json");
    std::vector<std::string> names, addresses;
    for (const CatalogueBundle* b : locator->BundlesFor("A")) {
        names.push_back(b->name);
        addresses.push_back(b->address);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c"}));
    // Only x/a is relative and is resolved against the folder of the source; an absolute path and
    // a full URL stay as written.
    EXPECT_EQ(addresses, (std::vector<std::string>{"/data/content/x/a", "/abs/b", "file:///c"}));
    EXPECT_TRUE(locator->BundlesFor("B").empty());
    EXPECT_TRUE(Catalogue::IsCached(locator->Bundles()[3]));  // no address: shipped with the build

    // A base address outlives the catalogue's move to a file.
    const auto kept = ResourceLocator::Parse(R"({"baseAddress": "https://cdn.example/1.0", "keys": [],
      "bundles": [{"name": "a", "address": "b/a.bundle"}, {"name": "c", "address": "https://x.example/c"}]})",
                                             "/data/catalog.json");
    // The base address wins over the folder of the source, and the missing slash between base and
    // relative address is filled in.
    EXPECT_EQ(kept->Bundles()[0].address, "https://cdn.example/1.0/b/a.bundle");
    EXPECT_EQ(kept->Bundles()[1].address, "https://x.example/c");
}

TEST_F(CatalogueTests, DownloadsGoToTheCacheAndALaterStartReadsThemWithoutTheNetwork) {
    ScriptServer();
    // InitializeAsync is not called here, so the built-in locator is not in the list and Farm
    // resolves to the remote one.
    LoadRemote();
    EXPECT_EQ(DownloadSize({"Farm"}), 1000);
    // Farm needs 300 + 700 and Castle adds only its own 1000.
    EXPECT_EQ(DownloadSize({"Farm", "Castle", "Menu"}), 2000);  // shared counted once

    auto download = Catalogue::DownloadDependenciesAsync("Farm");
    std::vector<float> percents;
    ASSERT_TRUE(t.RunUntil(
        [&] {
            // Sampled on every poll, so that progress in between is recorded and not just the
            // final value.
            percents.push_back(download->PercentComplete());
            return download->isDone();
        },
        50));
    ASSERT_EQ(download->Status(), AsyncOperationStatus::Succeeded) << download->ErrorMessage();
    // The result is the number of bytes fetched by this call.
    EXPECT_EQ(download->Result(), 1000);
    // The percentage moves with the bytes: farm (300 of 1000) first, then shared.
    EXPECT_NE(std::find(percents.begin(), percents.end(), 0.3f), percents.end());
    EXPECT_FLOAT_EQ(download->PercentComplete(), 1.0f);

    // The sizes shrink to what is left.
    EXPECT_EQ(DownloadSize({"Farm"}), 0);
    // Castle needs castle and shared; shared came with Farm, which leaves castle's 1000.
    EXPECT_EQ(DownloadSize({"Castle"}), 1000);
    std::vector<std::string> paths;
    ASSERT_TRUE(Catalogue::TryGetCachedBundlePaths("Farm", paths));
    ASSERT_EQ(paths.size(), 2u);
    // The cached file is named after the bundle and its hash, so it does not depend on the address
    // the bundle came from. The paths follow the bundle order: farm, then shared.
    EXPECT_EQ(paths[0], t.cachePath().string() + "/ContentCache/farm_a1");
    EXPECT_EQ(File::ReadAllText(paths[1]), Bytes(700, 's'));
    // Shared is cached but castle is not, and one missing bundle is enough for a refusal.
    EXPECT_FALSE(Catalogue::TryGetCachedBundlePaths("Castle", paths));
    const auto& fake = Http::Fake();
    EXPECT_EQ(fake.CallCount(Url("bundles/farm.bundle")), 1);
    EXPECT_EQ(fake.CallCount(Url("bundles/shared.bundle")), 1);
    // The caller keeps the catalogue text for the next start, as the game does.
    const std::string cached = t.dataPath().string() + "/catalog.json";
    File::WriteAllText(cached, kRemote);

    // A new start of the runtime over the same data and cache folders: the files written above
    // must survive it.
    t.Restart();
    // Set before anything loads, so the steps below have to manage with local files.
    Http::Fake().set_offline(true);
    auto load = Catalogue::LoadContentCatalogAsync(cached);
    Finish(load);
    ASSERT_EQ(load->Status(), AsyncOperationStatus::Succeeded) << load->ErrorMessage();
    // Read from a local file without a base address, the catalogue resolves its relative addresses
    // against the data folder, where no bundles lie. The size is still 0, because the cache is
    // found by name and hash.
    EXPECT_EQ(DownloadSize({"Farm"}), 0);
    auto again = Catalogue::DownloadDependenciesAsync("Farm");
    Finish(again);
    EXPECT_EQ(again->Status(), AsyncOperationStatus::Succeeded);
    EXPECT_EQ(again->Result(), 0);
    ASSERT_TRUE(Catalogue::TryGetCachedBundlePaths("Farm", paths));
    EXPECT_EQ(File::ReadAllText(paths[0]), Bytes(300, 'f'));
    // Counts from the restart on: the requests made before it are no longer included.
    EXPECT_EQ(Http::Fake().TotalCallCount(), 0);
    EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();
}

TEST_F(CatalogueTests, AFailedBundleFailsTheDownloadAndKeepsWhatFinished) {
    ScriptServer();
    // Farm's bundle still answers normally, so the download fails halfway, with one bundle
    // finished.
    Http::Fake().Script(Url("bundles/shared.bundle"), FakeHttpAnswer::Status(404));
    LoadRemote();
    auto download = Catalogue::DownloadDependenciesAsync("Farm");
    Finish(download);
    EXPECT_EQ(download->Status(), AsyncOperationStatus::Failed);
    EXPECT_TRUE(download->Failed());
    // Progress stays where it stopped: 300 of 1000 bytes.
    EXPECT_FLOAT_EQ(download->PercentComplete(), 0.3f);
    // The message names the bundle, the key, the address and the HTTP status, and the same text
    // must reach the error log.
    const std::string expected = "the download of bundle 'shared' for key 'Farm' from '" + Url("bundles/shared.bundle") +
                                 "' failed: HTTP/1.1 404 Not Found";
    EXPECT_NE(download->ErrorMessage().find(expected), std::string::npos) << download->ErrorMessage();
    EXPECT_TRUE(t.log().Contains(LogType::Error, expected)) << t.log().Dump();
    EXPECT_EQ(DownloadSize({"Farm"}), 700);  // farm stays cached

    Http::Fake().Answer(Url("bundles/shared.bundle"), Bytes(700, 's'));
    auto retry = Catalogue::DownloadDependenciesAsync("Farm");
    Finish(retry);
    EXPECT_EQ(retry->Status(), AsyncOperationStatus::Succeeded);
    // Only shared was fetched this time, so the result is 700 and not Farm's full 1000; farm's
    // request count stays at one.
    EXPECT_EQ(retry->Result(), 700);
    EXPECT_EQ(Http::Fake().CallCount(Url("bundles/farm.bundle")), 1);
}

TEST_F(CatalogueTests, ANewHashIsANewDownload) {
    ScriptServer();
    LoadRemote();
    Finish(Catalogue::DownloadDependenciesAsync("Farm"));
    std::string changed = kRemote;
    // Changes farm's hash only; the four characters are a1 with its quotes, which keeps the rest
    // of the text intact.
    changed.replace(changed.find("\"a1\""), 4, "\"a2\"");
    // The old locator has to go first. It holds Farm too and, being earlier in the list, would
    // keep answering with the old hash, whose bundle is cached.
    Catalogue::RemoveResourceLocator(Catalogue::Locate("Farm"));
    Http::Fake().Answer(Url("catalog.json"), changed);
    LoadRemote();
    // farm under its new hash is not in the cache and counts 300; shared kept its hash and counts
    // nothing.
    EXPECT_EQ(DownloadSize({"Farm"}), 300);
}

TEST_F(CatalogueTests, UnknownKeysAndMissingSourcesFailLogged) {
    ScriptServer();
    Http::Fake().Script(Url("gone.json"), FakeHttpAnswer::ConnectionFailure());
    struct Case {
        const char* name;
        // The operations have different result types, so the table holds them through their common
        // base; only completion and the log are checked.
        Ref<AsyncOperation> op;
        std::string logged;
    };
    const std::string missingFile = t.dataPath().string() + "/none.json";
    // All operations start while this table is built and run side by side. The log is not cleared
    // between cases, so each one is recognised by its own text.
    const std::vector<Case> cases = {
        {"size of an unknown key", Catalogue::GetDownloadSizeAsync("Nowhere"), "no catalogue holds the key 'Nowhere'"},
        {"download of an unknown key", Catalogue::DownloadDependenciesAsync("Nowhere"), "no catalogue holds the key 'Nowhere'"},
        {"missing file", Catalogue::LoadContentCatalogAsync(missingFile),
         "cannot load the catalogue from '" + missingFile + "': no such file"},
        {"unreachable URL", Catalogue::LoadContentCatalogAsync(Url("gone.json")),
         "cannot load the catalogue from '" + Url("gone.json") + "': Cannot connect to destination host"},
        {"404", Catalogue::LoadContentCatalogAsync(Url("missing.json")), "HTTP/1.1 404 Not Found"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(t.RunUntil([&] { return c.op->isDone(); }, 20));
        EXPECT_TRUE(t.log().Contains(LogType::Error, c.logged)) << t.log().Dump();
    }
    // A load that fails must not leave a locator behind.
    EXPECT_TRUE(Catalogue::ResourceLocators().empty());
}

TEST_F(CatalogueTests, MalformedCataloguesAreRefusedWithTheReason) {
    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    // Each reason is a fragment of the message, mostly beginning with the place of the faulty
    // entry. In the key listed twice, for example, keys[1].key points at the second entry, counted
    // from zero.
    const std::vector<Case> cases = {
        {"not JSON", "{\"keys\": [", "is malformed"},
        {"empty", "", "is malformed"},
        {"a list", "[]", "the catalogue: must be an object"},
        {"no keys", R"({"bundles": []})", "keys: must be a list"},
        {"key without a name", R"({"keys": [{"bundles": []}]})", "keys[0].key: must be a text"},
        {"key twice", R"({"keys": [{"key": "A"}, {"key": "A"}]})", "keys[1].key: 'A' is listed twice"},
        {"unknown bundle", R"({"keys": [{"key": "A", "bundles": ["x"]}]})", "keys[0].bundles: names no bundle 'x'"},
        {"escaping name", R"({"keys": [], "bundles": [{"name": "../../prefs"}]})", "bundles[0].name: '../../prefs' must be"},
        {"escaping hash", R"({"keys": [], "bundles": [{"name": "a", "hash": "x/y"}]})", "bundles[0].hash: 'x/y' must be"},
        {"negative size", R"({"keys": [], "bundles": [{"name": "a", "size": -1}]})", "bundles[0].size: must be a whole"},
        {"size as text", R"({"keys": [], "bundles": [{"name": "a", "size": "9"}]})", "bundles[0].size: must be a whole"},
        {"bundle twice", R"({"keys": [], "bundles": [{"name": "a"}, {"name": "a"}]})", "bundles[1].name: 'a' is listed twice"},
        {"unknown dependency", R"({"keys": [], "bundles": [{"name": "a", "dependencies": ["b"]}]})",
         "bundles[0].dependencies: names no bundle 'b'"},
        {"address not a text", R"({"keys": [], "bundles": [{"name": "a", "address": 5}]})", "bundles[0].address: must be a text"},
    };
    auto& fake = Http::Fake();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same URL and so log the same opening text; without clearing, the line
        // of an earlier case would satisfy the check for a later one.
        t.log().Clear();
        fake.Answer(Url("bad.json"), c.text);
        auto op = Catalogue::LoadContentCatalogAsync(Url("bad.json"));
        Finish(op);
        EXPECT_EQ(op->Status(), AsyncOperationStatus::Failed);
        // A failed load has no locator to give, so the result is null.
        EXPECT_FALSE(op->Result());
        EXPECT_NE(op->ErrorMessage().find(c.reason), std::string::npos) << op->ErrorMessage();
        EXPECT_TRUE(t.log().Contains(LogType::Error, "the catalogue from '" + Url("bad.json") + "' is malformed"))
            << t.log().Dump();
    }
    EXPECT_TRUE(Catalogue::ResourceLocators().empty());
}

TEST_F(CatalogueTests, DownloadsOverTheRealTransport) {
    http::LoopbackHttpServer server;
    ASSERT_TRUE(server.Start());
    // Replaces the fake transport, so it must come before the first load. From here on requests go
    // over a real local connection.
    Http::SetTransport(MakeRef<http::HttpClientTransport>(t.runtime()));
    std::string text = kRemote;
    // 35 is the length of the replaced address. Castle's bundle becomes relative and so points at
    // this server, at /1.0/castle.bundle, for which no route is set.
    text.replace(text.find("https://other.example/castle.bundle"), 35, "castle.bundle");
    server.Route("/1.0/catalog.json", text, "application/json");
    server.Route("/1.0/bundles/farm.bundle", Bytes(300, 'f'));
    server.Route("/1.0/bundles/shared.bundle", Bytes(700, 's'));
    auto load = Catalogue::LoadContentCatalogAsync(server.Url("/1.0/catalog.json"));
    Finish(load);
    ASSERT_EQ(load->Status(), AsyncOperationStatus::Succeeded) << load->ErrorMessage();
    auto download = Catalogue::DownloadDependenciesAsync("Farm");
    Finish(download);
    ASSERT_EQ(download->Status(), AsyncOperationStatus::Succeeded) << download->ErrorMessage();
    EXPECT_EQ(server.CallCount("/1.0/bundles/shared.bundle"), 1);
    // Castle's bundle is not served.
    auto castle = Catalogue::DownloadDependenciesAsync("Castle");
    Finish(castle);
    EXPECT_TRUE(castle->Failed());
    // The server's own 404 for the missing route must come through in the error message.
    EXPECT_NE(castle->ErrorMessage().find("HTTP/1.1 404"), std::string::npos) << castle->ErrorMessage();
    // Still one request: Castle needs shared as well, but takes it from the cache that Farm's
    // download filled.
    EXPECT_EQ(server.CallCount("/1.0/bundles/shared.bundle"), 1);
}

}  // namespace
}  // namespace platform

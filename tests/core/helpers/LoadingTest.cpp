// Content loads with callbacks and awaits, the routine host, and the timeline stream.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/helpers/AddressablesHelper.h"
#include "core/helpers/AsyncOperationHandleExtensions.h"
#include "core/helpers/CoroutineHelper.h"
#include "core/helpers/PlayableExtensions.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Director.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scene.h"
#include "platform/tasks/Task.h"

using namespace game;
using platform::LogType;
using platform::Ref;
using platform::Sprite;

namespace {

// Exercises loads of content by key, awaiting a load, the routine host and the completion stream
// of a timeline. Time moves only when a test steps the runtime, so each test can tell what happens
// at once from what happens in a later frame. The load tests start from one registered sprite and
// one Note, a plain payload, and then read the callbacks, the log and the release count. The
// timeline tests subscribe through Watch, which adds every completion to one counter in the
// fixture.
struct Note {
    std::string text;
};

class LoadingTest : public ::testing::Test {
protected:
    // Runs once the runtime member exists, so the assets are registered on a running platform. The
    // sprite is also kept in the fixture, which lets a test check that the very same object is
    // handed over. Keys not registered here, such as ui/missing, serve as failing loads.
    void SetUp() override {
        sprite = platform::MakeRef<Sprite>();
        sprite->name = "coin";
        platform::Content::RegisterAsset<Sprite>("ui/coin", sprite);
        platform::Content::RegisterAsset<Note>("notes/first", platform::MakeRef<Note>(Note{"hello"}));
    }
    platform::harness::TestRuntime runtime;
    Ref<Sprite> sprite;
};

TEST_F(LoadingTest, LoadSpriteHandsTheSpriteOrNoneOnceAndWarnsOnAnEmptyKey) {
    std::vector<Ref<Sprite>> got;
    // Collecting the results in a list checks their number and order as well as their values.
    auto record = [&got](const Ref<Sprite>& s) { got.push_back(s); };
    AddressablesHelper::LoadSprite("ui/coin", record);
    AddressablesHelper::LoadSprite("ui/missing", record);
    AddressablesHelper::LoadSprite(platform::AssetReference{"ui/coin"}, record);
    AddressablesHelper::LoadSprite("", record);
    AddressablesHelper::LoadSprite("ui/coin", nullptr);
    EXPECT_TRUE(got.empty()) << "loads complete in a later frame";
    runtime.StepFrames(3);
    // Five loads give three calls: the sprite, null for the missing key, and the sprite by
    // reference. An empty key warns without calling back, and a null callback is accepted. The
    // single warning counted below also shows that neither the missing key nor the null callback
    // adds one.
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], sprite);
    EXPECT_EQ(got[1], nullptr);
    EXPECT_EQ(got[2], sprite);
    EXPECT_EQ(runtime.log().Count(LogType::Warning), 1);
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "AddressablesHelper warning: empty id"));
    EXPECT_EQ(platform::Content::ReleaseCount(), 0) << "what was handed over stays loaded";
}

TEST_F(LoadingTest, LoadAssetReleasesTheResultOfACancelledLoad) {
    int calls = 0;
    std::string text;
    auto callback = [&](const Ref<Note>& note) {
        ++calls;
        text = note->text;
    };
    // The token is cancelled after the load has started but before a frame has run. The load still
    // finishes, so its result has to be released by the helper, since no callback takes it over.
    platform::CancellationTokenSource cancelled;
    AddressablesHelper::LoadAsset<Note>("notes/first", cancelled.Token(), callback);
    cancelled.Cancel();
    runtime.StepFrames(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(platform::Content::ReleaseCount(), 1);

    // With a live token the result goes to the callback and is not released, so the release count
    // stays at the 1 left by the cancelled load. The empty key adds a warning but no call.
    platform::CancellationTokenSource live;
    AddressablesHelper::LoadAsset<Note>("notes/first", live.Token(), callback);
    AddressablesHelper::LoadAsset<Note>("", live.Token(), callback);
    runtime.StepFrames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(text, "hello");
    EXPECT_EQ(platform::Content::ReleaseCount(), 1);
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "AddressablesHelper warning: empty id"));
}

TEST_F(LoadingTest, LoadAssetOfAMissingKeyCallsNothingAndLogsTheFailure) {
    int calls = 0;
    // Unlike LoadSprite, which passes null for a missing key, LoadAsset does not call back at all.
    // Its callbacks may therefore use the note without checking it.
    AddressablesHelper::LoadAsset<Note>("notes/none", {}, [&](const Ref<Note>&) { ++calls; });
    runtime.StepFrames(3);
    EXPECT_EQ(calls, 0);
    // The failure may be logged as an exception or as an error; either one satisfies the test.
    EXPECT_GE(runtime.log().Count(LogType::Exception) + runtime.log().Count(LogType::Error), 1);
}

// Runs at once up to the co_await and suspends there only if the load is still pending. The handle
// is taken by value, so the coroutine holds its own reference while it waits. A failed load
// surfaces at the co_await and faults the task before the note is used.
platform::Task<std::string> ReadNote(Ref<platform::ContentHandle<Note>> handle) {
    Ref<Note> note = co_await AsyncOperationHandleExtensions::GetAwaiter(handle);
    co_return note->text;
}

TEST_F(LoadingTest, AwaitersResumeOnCompletionAndFailWithTheLoadsError) {
    auto pending = platform::Content::LoadAssetAsync<Note>("notes/first");
    auto waiting = ReadNote(pending);
    EXPECT_FALSE(waiting.IsCompleted());
    runtime.StepFrames(2);
    // An ASSERT, so that the result is read only from a task that has finished.
    ASSERT_TRUE(waiting.IsCompletedSuccessfully());
    EXPECT_EQ(waiting.Result(), "hello");

    // Already done: no handler is needed, the task finishes at once.
    auto done = ReadNote(pending);
    EXPECT_TRUE(done.IsCompletedSuccessfully());

    auto failing = ReadNote(platform::Content::LoadAssetAsync<Note>("notes/none"));
    runtime.StepFrames(2);
    EXPECT_TRUE(failing.IsFaulted());

    // Through the untyped base the awaiter yields the handle itself, not the loaded asset.
    auto untyped = AsyncOperationHandleExtensions::GetAwaiter(Ref<platform::ContentHandleBase>(pending));
    EXPECT_TRUE(untyped.IsCompleted());
    EXPECT_EQ(untyped.GetResult(), pending);
    int continued = 0;
    untyped.OnCompleted([&] { ++continued; });
    EXPECT_EQ(continued, 1) << "a continuation on a finished load runs at once";
}

TEST(CoroutineHelperTest, OneHostAcrossScenesAndNoneAfterItsDestruction) {
    platform::harness::TestRuntime runtime;
    // The first call creates the host object and later calls return the same one.
    CoroutineHelper* first = CoroutineHelper::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CoroutineHelper::Instance(), first);
    EXPECT_EQ(first->gameObject()->name(), "CoroutineHelper");
    platform::SceneManager::RegisterScene("Next", [] {});
    platform::SceneManager::LoadScene("Next");
    // The scene change is given a frame to take effect before the host is looked up again.
    runtime.Step();
    EXPECT_EQ(CoroutineHelper::Instance(), first) << "kept across a scene change";
    // Destroys the host's object at once, without waiting for the frame to end. From then on the
    // instance reads as null, and asking for it must not create a new object.
    platform::Object::DestroyImmediate(platform::Handle<platform::Object>(first->gameObject()));
    EXPECT_EQ(CoroutineHelper::Instance(), nullptr);
    EXPECT_FALSE(platform::GameObject::Find("CoroutineHelper")) << "no second host while shutting down";
}

class TimelineTest : public ::testing::Test {
protected:
    // Each call makes its own object and director, so a test can hold several. Creating one does
    // not start it; playback begins with a subscription to the stream.
    platform::Handle<platform::PlayableDirector> MakeDirector(double duration) {
        auto go = platform::GameObject::Create("timeline");
        auto director = go->AddComponent<platform::PlayableDirector>();
        director->playableAsset = platform::PlayableAsset::Make("show", duration);
        return director;
    }
    platform::harness::TestRuntime runtime;
    int completions = 0;
    // Only completion is observed; the handlers for values and errors are left null. Most callers
    // drop the returned object, and that does not end the subscription: only Dispose does. The
    // handler keeps a pointer to the fixture, so it must not run after the test is over.
    Ref<platform::IDisposable> Watch(const platform::Observable<platform::Unit>& stream) {
        return stream.Subscribe(nullptr, nullptr, [this] { ++completions; });
    }
};

TEST_F(TimelineTest, AZeroLengthTimelineCompletesOnceOnTheFirstTickAndEndsStopped) {
    auto director = MakeDirector(0.0);
    Watch(PlayableExtensions::AsObservable(director));
    EXPECT_EQ(director->state(), platform::PlayState::Playing);
    EXPECT_EQ(completions, 0);
    // Subscribing starts the timeline but does not complete it. The first of these frames does,
    // and the other two would reveal a second completion.
    runtime.StepFrames(3);
    EXPECT_EQ(completions, 1) << "stopping raises the stopped event too, yet it completes once";
    EXPECT_EQ(director->state(), platform::PlayState::Paused);
}

TEST_F(TimelineTest, ATimelineCompletesAtItsEndOrWhenStoppedEarly) {
    auto director = MakeDirector(0.5);
    Watch(PlayableExtensions::AsObservable(director));
    // A quarter second lies inside the half second timeline; the next step brings the total to
    // 0.75 and passes its end.
    runtime.StepSeconds(0.25);
    EXPECT_EQ(completions, 0);
    runtime.StepSeconds(0.5);
    EXPECT_EQ(completions, 1);

    // The counter is not reset, so this second director should raise it from 1 to 2.
    auto stoppedEarly = MakeDirector(10.0);
    Watch(PlayableExtensions::AsObservable(stoppedEarly));
    runtime.StepSeconds(0.1);
    stoppedEarly->Stop();
    EXPECT_EQ(completions, 2) << "at once, not at the next tick";
    runtime.StepSeconds(0.5);
    EXPECT_EQ(completions, 2);
}

TEST_F(TimelineTest, EachSubscriptionPlaysAgainAndDisposingLeavesItPlaying) {
    auto director = MakeDirector(2.0);
    // One stream is subscribed to three times. After a second the time stands near 1, and
    // disposing leaves it there; the next subscription sets it back to the start. The third starts
    // it over again, so at the end only about 0.5 of the 2 seconds have played and nothing has
    // completed.
    auto stream = PlayableExtensions::AsObservable(director);
    auto first = Watch(stream);
    runtime.StepSeconds(1.0);
    first->Dispose();
    EXPECT_GT(director->time, 0.5);
    Watch(stream);
    EXPECT_LT(director->time, 0.5) << "a second subscription starts the timeline over";
    runtime.StepSeconds(0.5);
    auto third = Watch(stream);
    third->Dispose();
    runtime.StepSeconds(0.5);
    EXPECT_EQ(director->state(), platform::PlayState::Playing);
    EXPECT_EQ(completions, 0);
}

TEST_F(TimelineTest, DestroyingTheDirectorEndsTheStream) {
    auto director = MakeDirector(5.0);
    Watch(PlayableExtensions::AsObservable(director));
    // Removing the object takes the director with it. The stream must then complete, or a
    // subscriber would wait forever.
    platform::Object::DestroyImmediate(platform::Handle<platform::Object>(director->gameObject()));
    runtime.StepFrames(2);
    EXPECT_EQ(completions, 1);
}

TEST_F(TimelineTest, AMissingDirectorOrAssetWarnsAndCompletesAtOnce) {
    auto director = MakeDirector(1.0);
    // Neither case below steps a frame, so both the warning and the completion have to come during
    // the subscription itself.
    director->playableAsset = nullptr;
    Watch(PlayableExtensions::AsObservable(director));
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "PlayableAsset is null"));
    Watch(PlayableExtensions::PlayAsObservable(nullptr, platform::PlayableAsset::Make("x", 1)));
    EXPECT_TRUE(runtime.log().Contains(LogType::Warning, "Playable is null"));
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(director->state(), platform::PlayState::Paused);
}

}  // namespace

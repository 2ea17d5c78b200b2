#include <gtest/gtest.h>

#include "platform/base/Exception.h"
#include "platform/content/Content.h"
#include "platform/log/Log.h"
#include "platform/loop/Runtime.h"
#include "platform/tasks/Async.h"

namespace platform {
namespace {

struct Chest : Behaviour {
    int coins = 0;
    Handle<GameObject> lid;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void OnRemap(ObjectRemap& remap) override { remap.Remap(lid); }
};

struct Palette {
    std::string name;
};

class ContentTests : public ::testing::Test {
protected:
    void SetUp() override {
        Content::RegisterTemplate("Chest", [] {
            auto root = GameObject::Create("Chest");
            auto lid = GameObject::Create("Lid");
            lid->transform()->SetParent(root->transform());
            auto chest = root->AddComponent<Chest>();
            chest->coins = 25;  // a designer value
            chest->lid = lid;
            return root;
        });
        Content::RegisterAsset("palette", MakeRef<Palette>(Palette{"warm"}));
        Content::RegisterText("quests", "{}");
    }
    Runtime rt;
};

TEST_F(ContentTests, LoadsCompleteAfterTheConfiguredFramesAndFailForMissingKeys) {
    struct Case {
        const char* key;
        int frames;
        AsyncOperationStatus status;
    };
    const Case cases[] = {
        {"palette", 1, AsyncOperationStatus::Succeeded},
        {"palette", 3, AsyncOperationStatus::Succeeded},
        {"missing", 2, AsyncOperationStatus::Failed},
        {"quests", 1, AsyncOperationStatus::Failed},  // registered as text, asked as a palette
    };
    for (const Case& c : cases) {
        Content::set_loadFrames(c.frames);
        auto h = Content::LoadAssetAsync<Palette>(c.key);
        int completions = 0;
        h->completed += [&](AsyncOperation&) { ++completions; };
        rt.StepFrames(c.frames - 1);
        EXPECT_FALSE(h->isDone()) << c.key;
        rt.Step();
        ASSERT_TRUE(h->isDone()) << c.key;
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(h->Status(), c.status) << c.key;
        if (c.status == AsyncOperationStatus::Succeeded) {
            EXPECT_EQ(h->Result()->name, "warm");
        } else {
            EXPECT_FALSE(h->Result());
            EXPECT_THROW(h->GetResult(), KeyNotFoundError);
        }
    }
}

TEST_F(ContentTests, TemplatesRunNoHooksAndCopiesKeepDesignerValues) {
    Handle<GameObject> proto = Content::GetTemplate("Chest");
    ASSERT_TRUE(proto);
    EXPECT_TRUE(proto->isTemplate());
    EXPECT_FALSE(proto->activeInHierarchy());
    EXPECT_EQ(proto->GetComponent<Chest>()->awakes, 0);
    EXPECT_FALSE(GameObject::FindHard("Chest")) << "templates are never found";

    auto parent = GameObject::Create("Board");
    auto h = Content::InstantiateAsync("Chest", parent->transform());
    rt.Step();
    ASSERT_EQ(h->Status(), AsyncOperationStatus::Succeeded);
    Handle<GameObject> copy = h->Result();
    EXPECT_EQ(copy->name(), "Chest(Clone)");
    EXPECT_TRUE(copy->transform()->parent() == parent->transform());
    auto chest = copy->GetComponent<Chest>();
    EXPECT_EQ(chest->coins, 25);
    EXPECT_EQ(chest->awakes, 1);
    EXPECT_TRUE(chest->lid == Handle<GameObject>(copy->transform()->Find("Lid")->gameObject()));
    EXPECT_TRUE(GameObject::Find("Board/Chest(Clone)/Lid"));
}

TEST_F(ContentTests, TasksAwaitHandlesAndSeeFailures) {
    auto body = [](std::string& out) -> Task<void> {
        Ref<TextAsset> text = co_await Content::LoadAssetAsync<TextAsset>("quests");
        out = text->text;
        try {
            co_await Content::LoadAssetAsync<TextAsset>("nope");
        } catch (const KeyNotFoundError& e) {
            out += " | " + e.Message();
        }
    };
    std::string out;
    Task<void> t = body(out);
    rt.StepFrames(2);
    EXPECT_TRUE(t.IsCompletedSuccessfully());
    EXPECT_EQ(out, "{} | No content for key 'nope' of type TextAsset.");
}

TEST_F(ContentTests, BuiltInResourcesAndRelease) {
    Resources::RegisterText("dev_version", "1.2.3");
    ASSERT_TRUE(Resources::LoadText("dev_version"));
    EXPECT_EQ(Resources::LoadText("dev_version")->text, "1.2.3");
    EXPECT_FALSE(Resources::LoadText("other"));
    auto h = Content::LoadAssetAsync<Palette>("palette");
    rt.Step();
    Content::Release(h);
    Content::Release(h);
    EXPECT_FALSE(h->IsValid());
    EXPECT_EQ(Content::ReleaseCount(), 1);
}

}  // namespace
}  // namespace platform

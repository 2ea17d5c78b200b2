// The dialogue database's hand-over: the provider gives the controller the game's database as
// it wakes and the controller makes it the master one when it starts; without a database the
// master one already in place stays, and without a controller the provider says so.

#include <gtest/gtest.h>

#include "content/dialogue/SampleDialogue.h"
#include "core/behaviours/Gameplay.h"
#include "platform/dialogue/ConversationController.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "world_ui/dialogue/DialogueDataProvider.h"

namespace {

using platform::GameObject;
using platform::Handle;
using platform::dialogue::ConversationController;
using platform::dialogue::DialogueDatabase;
using platform::dialogue::DialogueManager;

class DataHandOver : public ::testing::Test {
protected:
    static platform::Ref<DialogueDatabase> SampleDatabase() {
        auto database = platform::MakeRef<DialogueDatabase>();
        EXPECT_TRUE(DialogueDatabase::TryLoad(game::samples::SampleDialogueJson(), *database));
        return database;
    }
    void GameplayWith(platform::Ref<DialogueDatabase> database) {
        auto gameplay = GameObject::Create("Gameplay")->AddComponent<game::Gameplay>();
        gameplay->_dialogueData = std::move(database);
    }
    // The dialogue system's object as the scene editor leaves it: controller and provider,
    // the provider's link filled by its validation.
    Handle<ConversationController> DialogueSystem(bool linked = true) {
        auto object = GameObject::Create("Dialogue Manager");
        object->SetActive(false);
        auto controller = object->AddComponent<ConversationController>();
        auto provider = object->AddComponent<game::DialogueDataProvider>();
        if (linked) provider->OnValidate();
        object->SetActive(true);
        return controller;
    }

    platform::harness::TestRuntime t;
};

TEST_F(DataHandOver, TheGamesDatabaseBecomesTheMasterOneWhenTheControllerStarts) {
    auto database = SampleDatabase();
    GameplayWith(database);
    auto controller = DialogueSystem();
    EXPECT_EQ(controller->initialDatabase, database);
    t.StepFrames(1);
    EXPECT_EQ(&DialogueManager::Instance().masterDatabase(), database.get());
    EXPECT_TRUE(controller->StartConversation("cs_ch0/Intro"));
}

TEST_F(DataHandOver, WithoutAGameDatabaseTheMasterOneInPlaceStays) {
    ASSERT_TRUE(DialogueManager::Instance().LoadDatabase(game::samples::SampleDialogueJson()));
    const DialogueDatabase* before = &DialogueManager::Instance().masterDatabase();
    int changes = 0;
    platform::Delegate<void()> count = [&changes] { ++changes; };
    DialogueManager::Instance().DatabaseChanged() += count;

    GameplayWith(nullptr);
    auto controller = DialogueSystem();
    t.StepFrames(1);
    EXPECT_FALSE(controller->initialDatabase);
    EXPECT_EQ(&DialogueManager::Instance().masterDatabase(), before);
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(controller->StartConversation("cs_ch0/Intro"));
    DialogueManager::Instance().DatabaseChanged() -= count;
}

TEST_F(DataHandOver, AProviderWithoutItsControllerLogsAndHandsNothingOver) {
    GameplayWith(SampleDatabase());
    auto controller = DialogueSystem(false);
    t.StepFrames(1);
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "has no conversation controller"));
    EXPECT_FALSE(controller->initialDatabase);
    EXPECT_EQ(DialogueManager::Instance().masterDatabase().conversations.size(), 0u);
}

}  // namespace

#pragma once
// A test runtime with the sample dialogue database loaded into the dialogue manager.

#include <gtest/gtest.h>

#include "content/dialogue/SampleDialogue.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/dialogue/QuestLog.h"
#include "platform/harness/TestRuntime.h"

namespace platform::dialogue {

class DialogueFixture : public ::testing::Test {
protected:
    void SetUp() override { LoadSample(); }

    // Loads the sample into the current runtime's manager (again after a restart).
    void LoadSample() {
        const std::string json = game::samples::SampleDialogueJson();
        ASSERT_FALSE(json.empty()) << "no sample database at " << game::samples::SampleDialoguePath();
        ASSERT_TRUE(DialogueManager::Instance().LoadDatabase(json));
    }

    DialogueManager& manager() { return DialogueManager::Instance(); }
    Lua& lua() { return manager().lua(); }
    QuestLog& quests() { return manager().questLog(); }
    const DialogueDatabase& db() { return manager().masterDatabase(); }

    harness::TestRuntime t;
};

}  // namespace platform::dialogue

/*
 * Sets quest and entry states from C++ and from Lua and reads them back through the quest log, the
 * Lua tables and saved text. A state lives in the quest's Lua record as a name such as "active",
 * while C++ handles it as a flag, so several states can be joined into a mask for queries. Changes
 * made on either side raise one shared event. The fixture loads the sample anew for each test, so
 * quests start out unassigned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/dialogue/Savers.h"
#include "platform/log/Log.h"
#include "testkit/AllocationCounter.h"
#include "tests/platform/dialogue/DialogueFixture.h"

namespace platform::dialogue {
namespace {

using QuestLogTest = DialogueFixture;

TEST_F(QuestLogTest, EveryStateRoundTripsThroughItsNameTheLogAndASave) {
    const std::vector<std::string> names = {"unassigned", "active", "success", "failure",
                                            "abandoned", "grantable", "returnToNPC"};
    // The names are matched to kQuestStates by index, so equal lengths must be certain before the
    // loop.
    ASSERT_EQ(std::size(kQuestStates), names.size());
    for (size_t i = 0; i < names.size(); ++i) {
        const QuestState s = kQuestStates[i];
        EXPECT_EQ(QuestStateToString(s), names[i]);
        EXPECT_EQ(StringToQuestState(names[i]), s);

        quests().SetQuestState("ch0/q1", s);
        // Sets entry 2 alone, so the check of entry 1 after the reload shows that a state doesn't
        // spread to its neighbours.
        quests().SetQuestEntryState("ch0/q1", 2, s);
        EXPECT_EQ(quests().GetQuestState("ch0/q1"), s) << names[i];
        EXPECT_EQ(lua().GetQuestField("ch0/q1", "State").asString(), names[i]);
        EXPECT_TRUE(quests().IsQuestInStateMask("ch0/q1", s)) << names[i];

        // Through the saved text into a new runtime.
        const std::string saved = PersistentData::GetSaveData();
        // The restart drops the tables, and LoadSample brings the quest back as unassigned, so a
        // state found afterwards can only come from the saved text. The sample must be loaded
        // first, since the save is applied on top of it.
        t.Restart();
        LoadSample();
        ASSERT_TRUE(PersistentData::ApplySaveData(saved)) << saved;
        EXPECT_EQ(quests().GetQuestState("ch0/q1"), s) << saved;
        EXPECT_EQ(quests().GetQuestEntryState("ch0/q1", 2), s) << saved;
        EXPECT_EQ(quests().GetQuestEntryState("ch0/q1", 1), QuestState::Unassigned) << saved;
    }
    // The values are the quest log's own; names read in any case.
    EXPECT_EQ(static_cast<int32_t>(QuestState::Active), 2);
    EXPECT_EQ(static_cast<int32_t>(QuestState::Success), 4);
    EXPECT_EQ(static_cast<int32_t>(QuestState::Grantable), 32);
    EXPECT_EQ(StringToQuestState("ACTIVE"), QuestState::Active);
    EXPECT_EQ(StringToQuestState("done"), QuestState::Success);
    EXPECT_EQ(StringToQuestState("whatever"), QuestState::Unassigned);
    // States are single bits: Active | Grantable is 2 + 32 = 34, which contains 32.
    EXPECT_TRUE(HasFlag(QuestState::Active | QuestState::Grantable, QuestState::Grantable));
    // Unassigned can be asked for like the other states: it is missing from this mask but part of
    // kAnyQuestState.
    EXPECT_FALSE(HasFlag(QuestState::Active | QuestState::Grantable, QuestState::Unassigned));
    EXPECT_TRUE(HasFlag(kAnyQuestState, QuestState::Unassigned));
    EXPECT_EQ(t.log().Count(LogType::Error), 0) << t.log().Dump();
}

// Screens and conditions read quest states every frame.
TEST_F(QuestLogTest, StateReadsAllocateNothingOnceWarm) {
    quests().SetQuestState("ch0/q1", QuestState::ReturnToNPC);
    quests().SetQuestEntryState("ch0/q1", 2, QuestState::Success);
    // Covers a quest state, a set entry, an entry never set and a mask query, so each kind of read
    // is held to the same limit.
    const auto read = [&] {
        return quests().GetQuestState("ch0/q1") == QuestState::ReturnToNPC &&
               quests().GetQuestEntryState("ch0/q1", 2) == QuestState::Success &&
               quests().GetQuestEntryState("ch0/q1", 1) == QuestState::Unassigned &&
               quests().IsQuestInStateMask("ch0/q1", QuestState::Active | QuestState::ReturnToNPC);
    };
    // The first round may still allocate; the counter is made after it.
    ASSERT_TRUE(read());
    testkit::AllocationCounter count;
    for (int i = 0; i < 100; ++i) ASSERT_TRUE(read());
    EXPECT_EQ(count.Allocations(), 0);
}

TEST_F(QuestLogTest, StateChangesRaiseTheEventOncePerChangeFromCppAndLua) {
    std::vector<std::string> changed;
    quests().QuestStateChanged() += [&](const std::string& q) { changed.push_back(q); };

    quests().SetQuestState("ch0/q1", QuestState::Active);
    quests().SetQuestState("ch0/q1", QuestState::Active);  // no change, no event
    quests().SetQuestEntryState("ch0/q1", 1, QuestState::Success);
    quests().SetQuestEntryState("ch0/q1", 1, QuestState::Success);
    lua().Run("SetQuestState('ch0/q2', 'grantable')");
    lua().Run("SetQuestEntryState('ch0/q1', 3, 'active')");
    // Six writes from C++ and Lua give four events, as the two repeats change nothing. An entry's
    // change is reported under its quest's name, so ch0/q1 appears for its entries 1 and 3 as
    // well.
    EXPECT_EQ(changed, (std::vector<std::string>{"ch0/q1", "ch0/q1", "ch0/q2", "ch0/q1"}));
    EXPECT_EQ(lua().Run("CurrentQuestState('ch0/q2')").asString(), "grantable");
    EXPECT_EQ(lua().Run("CurrentQuestEntryState('ch0/q1', 3)").asString(), "active");

    // A throwing listener is logged; the state is set all the same.
    quests().QuestStateChanged() += [](const std::string&) { throw InvalidOperationError("listener broke"); };
    quests().SetQuestState("ch0/heal", QuestState::Active);
    EXPECT_EQ(quests().GetQuestState("ch0/heal"), QuestState::Active);
    // The recording listener was added before the throwing one and has still received this change.
    EXPECT_EQ(changed.back(), "ch0/heal");
    EXPECT_TRUE(t.log().Contains(LogType::Exception, "listener broke")) << t.log().Dump();
}

TEST_F(QuestLogTest, EntriesCountFromOneAndRefuseNumbersOutOfRange) {
    EXPECT_EQ(quests().GetQuestEntryCount("ch0/q1"), 3);
    EXPECT_EQ(quests().GetQuestEntryCount("ch0/q2"), 0);
    EXPECT_EQ(quests().GetQuestEntry("ch0/q1", 2), "Clear the path");
    // With three entries these are the number just below the range, the one just above it and a
    // negative one.
    for (int32_t n : {0, 4, -1}) {
        t.log().Clear();
        quests().SetQuestEntryState("ch0/q1", n, QuestState::Success);
        // Counted before the getter runs, so the one warning is the setter's.
        EXPECT_EQ(t.log().Count(LogType::Warning), 1) << n;
        EXPECT_EQ(quests().GetQuestEntryState("ch0/q1", n), QuestState::Unassigned) << n;
    }
    // Field writes can create what is missing, so this makes sure that the refused write to entry
    // 4 left no field behind.
    EXPECT_TRUE(lua().GetQuestField("ch0/q1", "Entry 4 State").isNil());
}

TEST_F(QuestLogTest, QuestsByStateAndGroupComeInDatabaseOrderWithoutItems) {
    EXPECT_EQ(quests().GetAllQuests(QuestState::Unassigned),
              (std::vector<std::string>{"ch0/q1", "ch0/q2", "ch0/heal", "ch0/q3", "ch0/coins50", "ch0/house", "ch0/coins100",
                                        "ch0/statue", "Injure0", "Injure1", "Injure2", "Injure3", "Injure4"}));
    // Plain items share a table with the quests, so the log has to tell them apart.
    EXPECT_FALSE(quests().IsQuest("Garden Key"));
    EXPECT_TRUE(quests().IsQuest("ch0/heal"));
    EXPECT_EQ(quests().GetQuestGroup("ch0/q2"), "Garden");

    // Set in a different order from the database's: ch0/heal comes before ch0/q1 here, but after
    // it in the lists below.
    quests().SetQuestState("ch0/heal", QuestState::Active);
    quests().SetQuestState("ch0/q1", QuestState::Active);
    quests().SetQuestState("ch0/q2", QuestState::Grantable);
    // A quest a script adds joins the log after the database's.
    lua().Run("Item['ch1/q1'] = {Name = 'ch1/q1', State = 'active', Group = 'Beach'}");
    EXPECT_EQ(quests().GetAllQuests(QuestState::Active), (std::vector<std::string>{"ch0/q1", "ch0/heal", "ch1/q1"}));
    // The mask accepts either state and the group narrows the result; ch1/q1 is active too but
    // belongs to Beach.
    EXPECT_EQ(quests().GetAllQuests(QuestState::Active | QuestState::Grantable, "Garden"),
              (std::vector<std::string>{"ch0/q1", "ch0/q2", "ch0/heal"}));
    EXPECT_EQ(quests().GetAllQuests(QuestState::Active, "Beach"), (std::vector<std::string>{"ch1/q1"}));
    EXPECT_TRUE(quests().GetAllQuests(QuestState::Success).empty());
    // Garden is listed once although several quests are in it, and Beach comes from the quest the
    // script added.
    EXPECT_EQ(quests().GetAllGroups(), (std::vector<std::string>{"Garden", "Mansion", "Beach"}));
    EXPECT_EQ(quests().GetQuestState("unknown quest"), QuestState::Unassigned);
}

}  // namespace
}  // namespace platform::dialogue

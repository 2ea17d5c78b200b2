// The Lua functions on a decoration's saved slots, called through the dialogue system's Lua
// while their object is enabled, and the conversation command that opens a choice.

#include <array>
#include <string>

#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/log/Log.h"
#include "platform/dialogue/Sequencer.h"
#include "world/buildings/DecorationLuaFunctions.h"
#include "world/buildings/SequencerCommandDecorate.h"
#include "DecorationsFixture.h"

namespace decorations_test {
namespace {

using Fixture = DecorationsFixture;
using Slots = std::array<bool, 4>;

TEST_F(Fixture, TheLuaFunctionsChangeTheSavedSlots) {
    // Opening '1+3' sets slots 1 and 3 and leaves slot 0 as it was, while '5' lies outside the
    // four slots and is ignored without an error. In '1+x+3' the reading stops at x: slot 1 is
    // open, slot 3 is not. A reset opens slot 0 and sets State1; '7' closes slot 3, 'abc' acts on
    // slot 0 alone, and '-1' is refused with the record untouched.
    struct Case {
        const char* code;
        Slots before;
        Slots after;
        BuildingState state;  // the record's State afterwards
        const char* error;    // a part of the log's errors, or empty for none
    };
    const Case cases[] = {
        {"OpenDecoration('Fountain', '1+3')", {true, false, false, false}, {true, true, false, true}, BuildingState::State2, ""},
        {"OpenDecoration('Fountain', '5')", {true, false, false, false}, {true, false, false, false}, BuildingState::State2, ""},
        {"OpenDecoration('Fountain', '1+x+3')", {true, false, false, false}, {true, true, false, false}, BuildingState::State2,
         "\"x\" of \"1+x+3\" is not a slot number"},
        {"ResetDecoration('Fountain', '7')", {false, true, true, true}, {true, true, true, false}, BuildingState::State1, ""},
        {"ResetDecoration('Fountain', 'abc')", {false, true, false, false}, {true, true, false, false}, BuildingState::State1, ""},
        {"ResetDecoration('Fountain', '-1')", {false, true, true, true}, {false, true, true, true}, BuildingState::State2,
         "negative"},
        {"OpenDecoration('Nowhere', '1')", {true, false, false, false}, {true, false, false, false}, BuildingState::State2, ""},
    };
    auto decoration = MakeDecoration();
    // Adding the component to an active object enables it, and that is when it registers its
    // functions with Lua.
    auto functions = platform::GameObject::Create("Lua")->AddComponent<game::DecorationLuaFunctions>();
    platform::dialogue::Lua& lua = platform::dialogue::DialogueManager::Instance().lua();
    ASSERT_TRUE(lua.IsFunctionRegistered("OpenDecoration"));
    // A reference into the saver, so what the Lua calls write is seen here directly.
    game::DecorationSaveData& record = SaverOf(*decoration).decorateSaveData;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // Every row starts from its own slots and from State2, since the previous row may have
        // changed both. Starting at State2 also makes a reset's switch to State1 visible.
        record.Slots = c.before;
        record.State = BuildingState::State2;
        t.log().Clear();
        lua.Run(c.code);
        EXPECT_FALSE(lua.LastRunFailed()) << "never an error into Lua";
        EXPECT_EQ(record.Slots, c.after);
        EXPECT_EQ(record.State, c.state);
        // A row with an error text needs that text among the errors; a row without one needs a log
        // with no errors at all.
        if (*c.error) EXPECT_TRUE(t.log().Contains(platform::LogType::Error, c.error));
        else EXPECT_FALSE(t.log().Contains(platform::LogType::Error, ""));
    }
    functions->gameObject()->SetActive(false);
    EXPECT_FALSE(lua.IsFunctionRegistered("ResetDecoration")) << "only while enabled";
}

TEST_F(Fixture, WithoutASaverBothFunctionsLogAndChangeNothing) {
    auto decoration = MakeDecoration();
    // Destroyed immediately, because an ordinary destroy would leave the saver in place until the
    // end of the frame and the calls below would still find it.
    platform::Object::DestroyImmediate(platform::Handle<platform::Object>(decoration->gameObject()->GetComponent<game::DecorationSaver>().Get()));
    // Both are called through plain function pointers, so this test needs neither Lua nor an
    // enabled component.
    for (auto call : {&game::DecorationLuaFunctions::OpenDecoration, &game::DecorationLuaFunctions::ResetDecoration}) {
        t.log().Clear();
        call("Fountain", "1");
        EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "OpenDecoration lua command: saver not found"));
    }
}

}  // namespace
}  // namespace decorations_test

namespace decorations_test {
namespace {

// The conversation's Decorate command opens the choice as a cut scene and ends only once the
// decoration window exists, so the line under it waits for the window.
TEST_F(DecorationsFixture, TheDecorateCommandOpensTheChoiceAndEndsWithTheWindow) {
    // The command must be known to the sequencer before Play reads its name from the text.
    game::SequencerCommandDecorate::Register();
    auto decoration = MakeDecoration("default");
    Handle<platform::dialogue::Sequencer> sequencer = platform::dialogue::Sequencer::Play("Decorate()");
    // One frame is enough for the command to run and put its signal on the decoration's entity.
    // The system hasn't executed yet, so there is no window and the sequence must still be
    // playing.
    t.StepFrames(1);
    ASSERT_TRUE(decoration->Entity()->hasDecorationSignal());
    EXPECT_EQ(decoration->Entity()->decorationSignal()->source, DecorationSource::CutScene);
    EXPECT_TRUE(sequencer && sequencer->isPlaying()) << "no window yet";
    // The system takes up the signal and opens the window. The command notices it in a later
    // frame, and three frames are allowed for that.
    system->Execute();
    for (int i = 0; i < 3 && sequencer && sequencer->isPlaying(); ++i) t.StepFrames(1);
    // The sequencer may be destroyed when it finishes, so an empty handle counts as ended just
    // like one that has stopped playing.
    EXPECT_TRUE(!sequencer || !sequencer->isPlaying());
    ASSERT_FALSE(WindowLog::Get().calls.empty());
    EXPECT_EQ(WindowLog::Get().calls[0], "SetData default 0 unpriced 2");
}

}  // namespace
}  // namespace decorations_test

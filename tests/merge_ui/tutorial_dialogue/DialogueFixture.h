/*
 * Steps and hub listeners append short strings to one shared vector, so a test can compare the
 * interleaving of step calls and hub events with a single list. SetUp starts a playing merge
 * session, makes the vector, then subscribes the recorder and opens the log capture; TearDown
 * undoes the last two before the board goes. MakeDialogue creates, initializes and sets up a
 * dialogue in that order but leaves Show to the test. The action list is static on Dialogue, so
 * setting up another dialogue affects state that the previous one used.
 */
#pragma once
// A merge board with a playing merge rule, dialogues made from a script text, actions whose
// steps the test ends by hand and a recorder of the hub's dialogue events in the order raised.

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelParameter.h"
#include "board/engine/Project.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/tutorial/ActionInfo.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "tests/merge/MergeFixture.h"

namespace tutorial_dialogue_test {

using platform::GameObject;
using platform::Handle;
using Events = std::vector<std::string>;

// A step that notes every call it gets and runs until the test finishes it (or for a number of
// frames when given one).
class ScriptedAction : public game::ActionInfo {
public:
    ScriptedAction(std::string tagText, std::shared_ptr<Events> into, int frameCount = -1)
        : tag(std::move(tagText)), events(std::move(into)), frames(frameCount) {}

    std::string tag;
    std::shared_ptr<Events> events;
    // Negative means run until finished is set; zero or more is the exact number of yields, and
    // finished is then ignored.
    int frames;
    bool finished = false;

    platform::Routine Logic() override {
        events->push_back(tag + ".logic");
        // With frames at 1 the loop yields once and ends on the next resume. With -1 the counter
        // plays no part, and a change of finished is noticed only when the routine is resumed.
        for (int i = 0; frames < 0 ? !finished : i < frames; ++i) co_yield nullptr;
    }
    void OnDialogueStart() override { events->push_back(tag + ".dialogueStart"); }
    // The prefix is the step that hears the call and the bracket is the step it is about:
    // "b.start(a)" means b was told that a starts.
    void OnActionStart(ActionInfo* info) override { events->push_back(tag + ".start(" + Tag(info) + ")"); }
    void OnActionComplete(ActionInfo* info) override {
        events->push_back(tag + ".complete(" + Tag(info) + ")");
    }
    void OnDialogueComplete() override { events->push_back(tag + ".dialogueComplete"); }

    static std::string Tag(const ActionInfo* info) {
        // A null info also casts to null, so it falls through to "none", while a real step of
        // another class gives its kind name.
        auto* scripted = dynamic_cast<const ScriptedAction*>(info);
        return scripted ? scripted->tag : info ? std::string(info->KindName()) : "none";
    }
};

// The hub's dialogue events and the started actions with their indexes.
class HubEvents {
public:
    // The delegate members below are initialized before this body runs, so the hub receives filled
    // delegates. They capture this, so the object has to stay at one address, which is why the
    // fixture emplaces it.
    explicit HubEvents(std::shared_ptr<Events> into) : events(std::move(into)) {
        game::Project::DialogueShow() += show;
        game::Project::DialogueActionComplete() += actionComplete;
        game::Project::DialogueComplete() += complete;
        game::Dialogue::ActionStarted() += started;
    }
    ~HubEvents() {
        game::Project::DialogueShow() -= show;
        game::Project::DialogueActionComplete() -= actionComplete;
        game::Project::DialogueComplete() -= complete;
        game::Dialogue::ActionStarted() -= started;
    }
    std::shared_ptr<Events> events;
    // One entry for each started action, in the order raised; a test that shows several dialogues
    // clears it between them.
    std::vector<int32_t> indexes;

private:
    platform::Delegate<void(bool)> show = [this](bool on) { events->push_back(on ? "show:on" : "show:off"); };
    platform::Delegate<void(game::DialogueStep*)> actionComplete = [this](game::DialogueStep* step) {
        events->push_back("actionComplete:" + ScriptedAction::Tag(dynamic_cast<game::ActionInfo*>(step)));
    };
    platform::Delegate<void()> complete = [this] { events->push_back("complete"); };
    platform::Delegate<void(const platform::Ref<game::ActionInfo>&)> started =
        [this](const platform::Ref<game::ActionInfo>& action) {
            events->push_back("started:" + ScriptedAction::Tag(action.get()));
            indexes.push_back(action->ActionIndex);
        };
};

class DialogueBoard : public merge_test::MergeBoard {
protected:
    void SetUp() override {
        MergeBoard::SetUp();
        StartMergeSession()->set_IsPlaying(true);
        // The vector has to exist before the recorder and the steps, because each takes its own
        // shared pointer to it.
        events = std::make_shared<Events>();
        hub.emplace(events);
        log.emplace();
    }
    void TearDown() override {
        log.reset();
        hub.reset();
        MergeBoard::TearDown();
    }

    static platform::Ref<game::LevelExtensionInfo> Info(const std::string& script) {
        auto info = platform::MakeRef<game::LevelExtensionInfo>(std::string(game::Dialogue::PrefabName));
        game::Dialogue::GetActionParameter(*info)->Text = script;
        return info;
    }
    Handle<game::Dialogue> MakeDialogue(const std::string& script) {
        Handle<game::Dialogue> dialogue = GameObject::Create("Dialogue")->AddComponent<game::Dialogue>();
        dialogue->Initialize();
        dialogue->Setup(Info(script));
        return dialogue;
    }
    // A dialogue whose list is the given steps, in place of a parsed script.
    Handle<game::Dialogue> MakeDialogue(const std::vector<platform::Ref<game::ActionInfo>>& steps) {
        Handle<game::Dialogue> dialogue = MakeDialogue("<actions />");
        // These steps bypass the parser, so the link to the dialogue that parsed actions carry is
        // set by hand.
        for (const auto& step : steps) step->root = dialogue;
        game::Dialogue::set_actions(steps);
        return dialogue;
    }
    platform::Ref<ScriptedAction> Step(std::string tag, int frames = -1) {
        return platform::MakeRef<ScriptedAction>(std::move(tag), events, frames);
    }
    bool Has(const std::string& event) const {
        return std::find(events->begin(), events->end(), event) != events->end();
    }

    std::shared_ptr<Events> events;
    std::optional<HubEvents> hub;
    std::optional<platform::LogCapture> log;
};

}  // namespace tutorial_dialogue_test

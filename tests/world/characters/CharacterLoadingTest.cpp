// Characters made from the dialogue database's actor rows: entities and views created once and
// refreshed from the rows, views arriving frames later under the character root, loads that end
// without a view (and everyone waiting for them ending at once), later load requests served by
// the load system, and the view's hiding sources with their fades.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/world/SampleCharacterViews.h"
#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/CharacterMatcher.h"
#include "platform/content/Content.h"
#include "platform/dialogue/DialogueManager.h"
#include "platform/dialogue/Lua.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tasks/Task.h"
#include "world/characters/AnimatorComponent.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterView.h"
#include "world/characters/InitializeCharactersSystem.h"
#include "world/characters/LoadCharacterSystem.h"
#include "world/characters/NavigationComponent.h"
#include "world/reactions/ReactionsManager.h"

namespace {

namespace CH = game::CharacterHelper;
using game::CharacterEntity;
using game::ObjectEnableSource;
using game::Meta::Characters::CharacterView;
using game::Meta::Characters::State;
using platform::Handle;
using platform::LogType;
using platform::Vector3;

// An actor without a template (first, so its load ends before the others are asked for), the
// heroine (of another location, never hidden by scene), a minion of the active location with
// its state in lower case, a stranger with unreadable position and state, an inactive actor, and
// actors whose template holds no character view or is not in the content.
constexpr const char* Database = R"json({
  "actors": [
    {"id": 5, "fields": {"Name": "Ghost", "IsActive": true}},
    {"id": 1, "fields": {"Name": "Vexa", "IsPlayer": true, "IsActive": true, "Asset": "Characters/Vexa",
      "Position": "(1.5, 2, 0)", "State": "UnderPlayerControl", "Scene": "beach"}},
    {"id": 2, "fields": {"Name": "Gardener", "IsActive": true, "IsMignon": true, "Asset": "Characters/Gardener",
      "Position": "(3, 1.25, 0)", "State": "inwork", "BuildingId": "shed", "Scene": "Mansion"}},
    {"id": 3, "fields": {"Name": "Stranger", "IsActive": true, "Asset": "Characters/Gardener",
      "Position": "(4, 5)", "State": "Dancing", "Scene": "beach"}},
    {"id": 4, "fields": {"Name": "Sleeper", "IsActive": false, "Asset": "Characters/Gardener", "Scene": "Mansion"}},
    {"id": 6, "fields": {"Name": "Hollow", "IsActive": true, "Asset": "Characters/Hollow"}},
    {"id": 7, "fields": {"Name": "Lost", "IsActive": true, "Asset": "Characters/Missing"}}
  ],
  "variables": [{"id": 1, "fields": {"Name": "Chapter", "Initial Value": "ch1"}}]
})json";

// Readies the database, the templates, the active scene and the reactions, but makes no characters
// yet. A test calls SetUpLocation to turn the rows into entities and then LoadAll to let their
// views arrive; between the two calls the entities exist without views, and several tests look at
// just that stretch.
class CharacterLoading : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(Dialogue().LoadDatabase(Database));
        root->character()->Init();
        game::samples::RegisterSampleCharacterTemplates();
        // This template is a plain object with no character view, while Characters/Missing is not
        // registered here. They are two different ways for a load to end without a view.
        platform::Content::RegisterTemplate("Characters/Hollow", [] { return platform::GameObject::Create("Hollow"); });
        platform::SceneManager::RegisterScene("Mansion", [] {});
        platform::SceneManager::LoadScene("Mansion");
        // The step comes before the check and before any character is made, because the active
        // scene decides who is hidden.
        runtime.Step();
        ASSERT_EQ(platform::SceneManager::GetActiveScene().name(), "Mansion");
        reactions = platform::MakeRef<game::ReactionsManager>();
        // Gardener alone gets a collection, so the other characters have to end up without
        // AllReactions.
        const auto gardener = platform::MakeRef<game::ReactionDataCollection>();
        gardener->CharacterID = "Gardener";
        reactions->collections.push_back(gardener);
        // Counts the signals, so that a second one would show as well as a missing one.
        CH::CharactersLoaded() += [this] { ++loadedSignals; };
    }

    static platform::dialogue::DialogueManager& Dialogue() { return platform::dialogue::DialogueManager::Instance(); }
    static platform::dialogue::Lua& Lua() { return Dialogue().lua(); }

    // Each call runs a new system over the same contexts, so a second call acts like entering a
    // location again with the characters already there.
    void SetUpLocation() { game::InitializeCharactersSystem(root, reactions).Initialize(); }
    // Waits until the loads have ended, with or without a view. The limit of 20 turns a load that
    // does not end into a failed test and not an endless wait.
    void LoadAll() { ASSERT_TRUE(runtime.RunUntil([] { return CH::AllCharactersLoaded(); }, 20)); }

    // Returns null when no entity has the name, which is how the tests see that an inactive actor
    // was skipped.
    CharacterEntity* Character(const std::string& name) {
        for (CharacterEntity* c : root->character()->GetGroup(game::CharacterMatcher::Name())->GetEntities())
            if (c->name()->value == name) return c;
        return nullptr;
    }
    // A null entity, a missing view and a view of another type all give an empty handle, so a
    // caller can test the result without checking first.
    static Handle<CharacterView> ViewOf(CharacterEntity* c) {
        return c && c->hasView() ? Handle<CharacterView>(dynamic_cast<CharacterView*>(c->view()->view.Get()))
                                 : Handle<CharacterView>();
    }
    int Named() const { return root->character()->GetGroup(game::CharacterMatcher::Name())->count(); }
    // Counts objects under the root and not entities, so one left behind by a failed load would
    // raise the number.
    int ViewsUnderRoot() const { return CH::CharacterRoot()->transform()->childCount(); }

    // Declared first, so it is built before the contexts and the reactions and destroyed after
    // them.
    platform::harness::TestRuntime runtime;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    platform::Ref<game::ReactionsManager> reactions;
    int loadedSignals = 0;
};

TEST_F(CharacterLoading, ActiveActorRowsBecomeCharactersWhoseViewsArriveLater) {
    SetUpLocation();
    // Seven rows less Sleeper. Ghost, Hollow and Lost count too, since a row gets its entity
    // before it is known whether a view can be loaded.
    EXPECT_EQ(Named(), 6) << "the inactive actor gets no entity";
    EXPECT_EQ(Character("Sleeper"), nullptr);
    EXPECT_FALSE(CH::AllCharactersLoaded()) << "views come from content, frames later";
    EXPECT_FALSE(Character("Vexa")->hasView());
    LoadAll();
    EXPECT_EQ(loadedSignals, 1) << "once, when the last view is in";

    // Gardener's "inwork" is read as InWork in spite of its case. Stranger's position has two
    // numbers and its state is unknown, so it gets the zero vector and Idle. Stranger and Vexa are
    // both at the beach while Mansion is active, yet Stranger is hidden and the heroine is shown.
    struct Case {
        const char* name;
        bool view;
        Vector3 position;
        State state;
        const char* building;
        const char* scene;
        bool mignon;
        bool shown;
        bool reactions;
    } cases[] = {
        {"Vexa", true, {1.5f, 2.0f, 0.0f}, State::UnderPlayerControl, "", "beach", false, true, false},
        {"Gardener", true, {3.0f, 1.25f, 0.0f}, State::InWork, "shed", "Mansion", true, true, true},
        {"Stranger", true, {0.0f, 0.0f, 0.0f}, State::Idle, "", "beach", false, false, false},
        {"Ghost", false, {}, State::Idle, "", "", false, false, false},
        {"Hollow", false, {}, State::Idle, "", "", false, false, false},
        {"Lost", false, {}, State::Idle, "", "", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CharacterEntity* character = Character(c.name);
        ASSERT_NE(character, nullptr);
        ASSERT_TRUE(character->hasLoad());
        // Loaded means that the load has ended and not that there is a view: the three failed
        // loads set it as well.
        EXPECT_TRUE(character->load()->isLoaded);
        Handle<CharacterView> view = ViewOf(character);
        ASSERT_EQ(static_cast<bool>(view), c.view);
        EXPECT_EQ(character->hasAllReactions(), c.reactions);
        // The checks below read the view, so the characters without one stop here.
        if (!c.view) continue;
        EXPECT_EQ(view->gameObject()->name(), c.name);
        EXPECT_EQ(view->transform()->parent(), CH::CharacterRoot()->transform());
        EXPECT_EQ(view->transform()->localPosition(), c.position);
        EXPECT_EQ(character->state()->value, c.state);
        // There is no earlier state at the start, so the last state equals the current one.
        EXPECT_EQ(character->state()->lastState, c.state);
        EXPECT_EQ(character->buildingId()->value, c.building);
        EXPECT_EQ(character->scene()->value, c.scene);
        EXPECT_EQ(character->chapter()->value, "ch1");
        EXPECT_EQ(character->isMignon(), c.mignon);
        EXPECT_EQ(view->status, c.shown);
        EXPECT_EQ(view->gameObject()->activeSelf(), c.shown);
        EXPECT_EQ(character->navigation()->value, view->navigation);
        EXPECT_EQ(character->animator()->value, view->animator);
        EXPECT_EQ(view->entity, character);
    }
    EXPECT_EQ(root->character()->GetPlayer(), Character("Vexa"));
    EXPECT_EQ(ViewsUnderRoot(), 3) << "a template without a character view is not kept";
    // A count of exactly 1 means that a failed load is reported with its own reason and not
    // repeated on later frames.
    for (const char* name : {"\"Ghost\" has no view: its actor names no \"Asset\"",
                             "\"Hollow\" has no view: its template \"Characters/Hollow\" holds no character view",
                             "\"Lost\" has no view: its template \"Characters/Missing\" could not be loaded"})
        EXPECT_EQ(runtime.log().CountContaining(LogType::Error, name), 1) << runtime.log().Dump();
}

TEST_F(CharacterLoading, ALaterSetUpRefreshesTheCharactersFromTheirRowsInsteadOfMakingNewOnes) {
    SetUpLocation();
    LoadAll();
    // Kept for comparison after the second set-up, to tell a view that was moved from one that was
    // made anew.
    Handle<CharacterView> gardener = ViewOf(Character("Gardener"));

    Lua().SetActorField("Gardener", "Position", "(7.25, 0.5, 0.00)");
    Lua().SetActorField("Gardener", "State", "Injure");
    Lua().SetActorField("Gardener", "Scene", "beach");
    // Gardener leaves the active scene and Stranger enters it, so one refresh has to hide the one
    // and show the other.
    Lua().SetActorField("Stranger", "Scene", "Mansion");
    Lua().SetActorField("Stranger", "Position", "");
    Lua().SetActorField("Vexa", "Scene", "Cellar");
    Lua().SetVariable("Chapter", "ch2");
    SetUpLocation();
    // Hiding can run as a fade that turns the object off at its end, so time has to pass before
    // activeSelf is checked.
    runtime.StepSeconds(0.5);

    EXPECT_EQ(Named(), 6);
    EXPECT_EQ(ViewsUnderRoot(), 3);
    EXPECT_EQ(ViewOf(Character("Gardener")), gardener);
    EXPECT_EQ(gardener->transform()->localPosition(), (Vector3{7.25f, 0.5f, 0.0f}));
    EXPECT_EQ(Character("Gardener")->state()->value, State::Injure);
    EXPECT_EQ(Character("Gardener")->chapter()->value, "ch2");
    EXPECT_FALSE(gardener->status) << "a character of another location is hidden";
    EXPECT_FALSE(gardener->gameObject()->activeSelf());
    EXPECT_TRUE(ViewOf(Character("Stranger"))->status);
    EXPECT_TRUE(ViewOf(Character("Stranger"))->gameObject()->activeSelf());
    EXPECT_EQ(ViewOf(Character("Stranger"))->transform()->localPosition(), Vector3{});
    EXPECT_TRUE(ViewOf(Character("Vexa"))->status) << "the heroine is never hidden by scene";
}

TEST_F(CharacterLoading, ALoadWithoutAViewEndsItsWaitersAtOnceWithAnError) {
    SetUpLocation();
    std::vector<std::string> answers;
    // Notes who was answered and whether a view came. The name is held as a pointer, which works
    // because the names passed in are string literals.
    auto record = [&answers](const char* who) {
        return [&answers, who](Handle<CharacterView> view) {
            answers.push_back(std::string(who) + (view ? ":view" : ":none"));
        };
    };
    // These three requests come before the loads end, so they have to be held: one callback for a
    // load that succeeds, one for a load that fails, and a task.
    CH::WaitForView("Gardener", record("gardener"));
    CH::WaitForView("Lost", record("lost-early"));
    platform::Task<Handle<CharacterView>> task = CH::WaitForViewAsync("Gardener");
    EXPECT_TRUE(answers.empty()) << "both loads are still on their way";
    EXPECT_FALSE(task.IsCompleted());
    LoadAll();
    // The order in which the loads end does not matter here, so the answers are sorted before they
    // are compared.
    std::sort(answers.begin(), answers.end());
    EXPECT_EQ(answers, (std::vector<std::string>{"gardener:view", "lost-early:none"}));
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_EQ(task.Result(), ViewOf(Character("Gardener")));

    // With the loads over, an answer has to come within the call itself. A character whose load
    // failed and a name without an entity give different errors, and a view that is there gives
    // none.
    struct Case {
        const char* name;
        bool view;
        const char* error;
    } cases[] = {
        {"Vexa", true, nullptr},
        {"Ghost", false, "The view of the character \"Ghost\" did not load"},
        {"Hollow", false, "The view of the character \"Hollow\" did not load"},
        {"Lost", false, "The view of the character \"Lost\" did not load"},
        {"Nobody", false, "There is no character \"Nobody\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The failed loads have already logged errors of their own, so the log is cleared to count
        // what this one call adds.
        runtime.log().Clear();
        answers.clear();
        CH::WaitForView(c.name, record(c.name));
        ASSERT_EQ(answers.size(), 1u) << "answered at once";
        EXPECT_EQ(answers[0], std::string(c.name) + (c.view ? ":view" : ":none"));
        if (c.error)
            EXPECT_EQ(runtime.log().CountContaining(LogType::Error, c.error), 1) << runtime.log().Dump();
        else
            EXPECT_EQ(runtime.log().Count(LogType::Error), 0) << runtime.log().Dump();
    }
}

TEST_F(CharacterLoading, TheLoadSystemServesLaterRequestsOnceEach) {
    // Activated before the set-up, so the system also sees the Load requests made there and has to
    // pass over them.
    game::LoadCharacterSystem system(root, reactions);
    system.Activate();
    SetUpLocation();
    system.Execute();  // the set-up's own Load requests: already loading, no second view
    LoadAll();
    EXPECT_EQ(ViewsUnderRoot(), 3);

    // An inactive actor is refused: the request is answered without a view.
    int refusedCallbacks = 0;
    // The set-up skipped this actor, so its entity is made by hand. A name and a Load that is not
    // yet loaded make up the whole request.
    CharacterEntity* sleeper = root->character()->CreateEntity();
    sleeper->AddName("Sleeper");
    sleeper->AddLoad(false, [&refusedCallbacks] { ++refusedCallbacks; });
    // The refusal is settled within this call: the callback runs and the request counts as loaded,
    // so nobody goes on waiting for it.
    system.Execute();
    EXPECT_EQ(refusedCallbacks, 1);
    EXPECT_TRUE(sleeper->load()->isLoaded);
    EXPECT_FALSE(sleeper->hasView());
    EXPECT_EQ(runtime.log().CountContaining(LogType::Error, "\"Sleeper\" has no view: its actor is not active"), 1);

    // Turned on later, a new request loads it.
    Lua().SetActorField("Sleeper", "IsActive", true);
    int callbacks = 0;
    sleeper->ReplaceLoad(false, [&callbacks] { ++callbacks; });
    system.Execute();
    EXPECT_FALSE(sleeper->load()->isLoaded);
    // A new request makes this false again, and LoadAll waits for it to turn true.
    EXPECT_FALSE(CH::AllCharactersLoaded());
    LoadAll();
    // Run once more after the load has ended, to show that the request is not served a second
    // time: one callback and one new view.
    system.Execute();
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(sleeper->load()->isLoaded);
    ASSERT_TRUE(ViewOf(sleeper));
    EXPECT_EQ(ViewOf(sleeper)->gameObject()->name(), "Sleeper");
    EXPECT_EQ(ViewsUnderRoot(), 4);
    EXPECT_FALSE(sleeper->load()->callback) << "the callback is cleared once called";
}

TEST_F(CharacterLoading, AViewIsHiddenWhileAnySourceHoldsItAndFadesInAndOut) {
    SetUpLocation();
    LoadAll();
    Handle<CharacterView> view = ViewOf(Character("Gardener"));
    ASSERT_TRUE(view);
    platform::NavMeshAgent* agent = view->navigation->agent.Get();
    platform::Animator* animator = view->animator->Animator.Get();
    // Hiding sets the speed to 0, so the agent's own value is noted here to check that showing
    // brings back the same one.
    const float walk = agent->speed;
    auto meshAlpha = [&] { return view->meshs[0]->material()->GetColor(CharacterView::ColorProperty).a; };

    // Movement and animation stop within the call, while the object stays active so that the fade
    // can be seen.
    view->SetEnable(false, ObjectEnableSource::Building);
    EXPECT_EQ(agent->speed, 0.0f);
    EXPECT_EQ(animator->speed, 0.0f);
    EXPECT_TRUE(view->gameObject()->activeSelf()) << "the object goes off when the fade ends";
    // Goes 0.05 s beyond the fade, so that the alpha has reached 0 and the object has been turned
    // off.
    runtime.StepSeconds(CharacterView::FadeDuration + 0.05);
    EXPECT_FLOAT_EQ(meshAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(view->shadow->color.a, 0.0f);
    EXPECT_FALSE(view->gameObject()->activeSelf());

    // The second source is added before the first is released, so there is no moment without one
    // and the view has to stay hidden.
    view->SetEnable(false, ObjectEnableSource::OtherScene);
    view->SetEnable(true, ObjectEnableSource::Building);
    EXPECT_FALSE(view->status) << "still held by the other scene";
    EXPECT_FALSE(view->gameObject()->activeSelf());

    view->SetEnable(true, ObjectEnableSource::OtherScene);
    // With the last source gone the object is active before the fade in begins, as an inactive
    // object would not show it. The speeds are back at once, and the alpha reaches 1 later.
    EXPECT_TRUE(view->gameObject()->activeSelf());
    EXPECT_EQ(agent->speed, walk);
    EXPECT_EQ(animator->speed, 1.0f);
    runtime.StepSeconds(CharacterView::FadeDuration + 0.05);
    EXPECT_FLOAT_EQ(meshAlpha(), 1.0f);

    // Unlike SetEnable, this leaves no fade to wait for: the object is off with no step in
    // between.
    view->Disable(ObjectEnableSource::CutScene);
    EXPECT_FALSE(view->gameObject()->activeSelf()) << "at once";
    EXPECT_FALSE(view->status);
}

TEST(CharacterPositions, AVectorTextNeedsThreeInvariantNumbers) {
    // Brackets and extra spaces may be there or not, and numbers after the third are ignored, so
    // "4,5,6,7" gives (4, 5, 6). A comma parts the numbers and is no decimal sign, so "(1,5; 2;
    // 3)" does not hold three of them.
    struct Case {
        const char* text;
        bool ok;
        Vector3 value;
    } cases[] = {
        {"(1.50, 2.00, -3.25)", true, {1.5f, 2.0f, -3.25f}},
        {"( 1 , 2 , 3 )", true, {1.0f, 2.0f, 3.0f}},
        {"4,5,6,7", true, {4.0f, 5.0f, 6.0f}},
        {"(1, 2)", false, {}},
        {"", false, {}},
        {"(1, two, 3)", false, {}},
        {"(1,5; 2; 3)", false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts on a value that no case expects, so the zero vector after a failed read shows
        // that the output is written on failure too.
        Vector3 value{9.0f, 9.0f, 9.0f};
        EXPECT_EQ(CH::TryParseVector(c.text, value), c.ok);
        EXPECT_EQ(value, c.value);
    }
}

}  // namespace

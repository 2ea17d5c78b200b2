// The castle view over a one-line outline y = -x (beyond it means x + y > 0): its projections,
// the reference point from quest icons or the heroine, the six-way fade decision, the fades with
// the lights and hidden objects they switch, and decoration mode holding the facade out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/contexts/WorldContext.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/MetaDataEntity.h"
#include "platform/harness/TestRuntime.h"
#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "ui/config/ObjectView.h"
#include "world/buildings/CastleView.h"

namespace {

using game::CastleLine;
using game::CastleView;
using platform::GameObject;
using platform::Handle;
using platform::SpriteRenderer;
using platform::Vector3;

// Each component is compared within 1e-4, z included, so an expected z of 0 also checks that depth
// was dropped.
void ExpectPoint(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// GoogleTest builds a new fixture object for each test, so the handles and the light list start
// empty. MakeView has to run before a test reads the view, the lights or the hidden object.
class Castle : public ::testing::Test {
protected:
    void SetUp() override { root->character()->Init(); }

    // Two facade sprites, one of them on an inactive child, two hidden lights and one hidden
    // object; the designer's fields are set before the view wakes.
    Handle<CastleView> MakeView(std::vector<CastleLine> outline, bool hideHiddenObjects = true,
                                bool withSprites = true, float alpha = 1.0f) {
        Handle<GameObject> object = GameObject::Create("Castle");
        // While the object is inactive, adding the component does not wake it. The view would
        // otherwise wake with no parts, lights or outline, as these are assigned further down.
        object->SetActive(false);
        view = object->AddComponent<CastleView>();
        if (withSprites) {
            Handle<GameObject> facade = GameObject::Create("Facade");
            front = facade->AddComponent<SpriteRenderer>();
            // The alpha is set before the view wakes, because the first fade in starts from the
            // value it finds on the sprite.
            front->color.a = alpha;
            Handle<GameObject> tower = GameObject::Create("Tower");
            tower->transform()->SetParent(facade->transform(), false);
            tower->SetActive(false);
            back = tower->AddComponent<SpriteRenderer>();
            // The empty handle beside the facade, like the one between the two lights, makes the
            // view walk over an unfilled slot in the tests that use this setup.
            view->castleParts = {facade, Handle<GameObject>()};
        }
        for (int i = 0; i < 2; ++i) {
            lights.push_back(GameObject::Create("Light" + std::to_string(i)));
            // Both lights start on, so that finding them off later proves that the first fade in
            // switched them.
            lights.back()->SetActive(true);
        }
        hidden = GameObject::Create("Hall");
        view->hiddenLights = {lights[0], Handle<GameObject>(), lights[1]};
        view->castleHiddenObjects = {hidden};
        view->hideHiddenObjects = hideHiddenObjects;
        view->contur = std::move(outline);
        // The view wakes here with its fields filled and begins its first fade in. Tests that need
        // a settled facade step the clock by a second first.
        object->SetActive(true);
        return view;
    }

    // One long piece of y = -x, so it is the nearest line for any point. For example, (5, 1)
    // projects onto (2, -2), and its sum of 6 puts it beyond the facade.
    static std::vector<CastleLine> Diagonal() { return {{{-100.0f, 100.0f, 0.0f}, {100.0f, -100.0f, 0.0f}}}; }

    game::MetaDataEntity* Icon(Vector3 initial, bool alive = true) {
        game::MetaDataEntity* quest = root->metaData()->CreateEntity();
        Handle<GameObject> icon = GameObject::Create("Icon");
        // The start position is handed over separately and the icon's own transform is never
        // moved, so a reference point equal to it comes from the stored start.
        quest->AddQuestIcon(icon, initial);
        // The entity keeps its icon component while the object behind it is gone. The immediate
        // form is needed so that the handle is already dead when the test asks for the reference
        // point.
        if (!alive) GameObject::DestroyImmediate(icon.Get());
        return quest;
    }

    game::CharacterEntity* Heroine(Vector3 at) {
        game::CharacterEntity* c = root->character()->CreateEntity();
        c->AddName("Vexa");
        c->AddState(game::Meta::Characters::State::UnderPlayerControl, game::Meta::Characters::State::None);
        Handle<GameObject> object = GameObject::Create("Vexa");
        // The position goes on the scene object, z included, so the view has to read it from there
        // and drop the depth itself.
        object->transform()->set_position(at);
        c->AddView(Handle<game::ObjectView>(object->AddComponent<game::ObjectView>().Get()));
        return c;
    }

    bool LightsOn() const { return lights[0]->activeSelf() && lights[1]->activeSelf(); }
    // This is not the opposite of LightsOn: with one light on and one off, both return false. A
    // false result here proves no more than that at least one light is on.
    bool LightsOff() const { return !lights[0]->activeSelf() && !lights[1]->activeSelf(); }

    // Members are built in this order and destroyed in reverse, so the runtime exists before the
    // contexts and handles and outlives them.
    platform::harness::TestRuntime t;
    platform::Ref<game::Contexts> root = game::Contexts::sharedInstance();
    Handle<CastleView> view;
    Handle<SpriteRenderer> front, back;
    std::vector<Handle<GameObject>> lights;
    Handle<GameObject> hidden;
};

TEST_F(Castle, CreationRegistersTheViewCollectsInactiveSpritesAndFadesInDestructionEmptiesIt) {
    MakeView(Diagonal(), true, true, 0.0f);
    ASSERT_TRUE(root->world()->hasCastle());
    // The world context holds the view as its interface, so the pointer is cast to that type
    // before the comparison.
    EXPECT_EQ(root->world()->castle()->value.Get(), static_cast<game::ICastleView*>(view.Get()));
    ASSERT_EQ(view->CastlePartRenderers().size(), 2u) << "the sprite on the inactive child is collected too";
    EXPECT_TRUE(view->IsActive());
    EXPECT_TRUE(LightsOff()) << "the first fade in switches the hidden lights off";
    // A quarter of a second falls inside the fade, and the wide band from 0.2 to 0.8 leaves room
    // for its exact length and curve.
    t.StepSeconds(0.25);
    EXPECT_GT(front->color.a, 0.2f) << "faded in from the alpha the sprite had";
    EXPECT_LT(front->color.a, 0.8f);
    t.StepSeconds(1.0);
    EXPECT_NEAR(front->color.a, 1.0f, 1e-4f);
    EXPECT_TRUE(front->enabled() && back->enabled());
    EXPECT_FALSE(hidden->activeSelf()) << "the fade in's end hides the objects behind the facade";

    GameObject::DestroyImmediate(view->gameObject());
    ASSERT_TRUE(root->world()->hasCastle()) << "emptied, not removed";
    // The component outlives the view with an empty value, so code that finds hasCastle true must
    // still check the value before using it.
    EXPECT_FALSE(root->world()->castle()->value);
}

TEST_F(Castle, TheNearestLineByItsNearerEndAndTheProjectionOntoItsInfiniteLine) {
    MakeView({
        {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}},  // y = 0
        {{0.0f, 5.0f, 0.0f}, {0.0f, 15.0f, 0.0f}},  // x = 0, its near end as far from (5, 0) as the first
        {{20.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}}, // of no length
    });
    struct Case {
        Vector3 point;
        // The three start points differ, so the start alone tells which line was picked.
        Vector3 lineStart;
        Vector3 projection;
    } cases[] = {
        // Both first lines' nearer ends lie 5 from (5, 0): the first is kept.
        {{5.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {5.0f, 0.0f, 0.0f}},
        // Past the first line's end: projected onto its line, not clamped to the piece.
        {{14.0f, 3.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {14.0f, 0.0f, 0.0f}},
        {{-1.0f, 17.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, {0.0f, 17.0f, 0.0f}},
        // The piece of no length projects every point onto its end.
        {{21.0f, 4.0f, 0.0f}, {20.0f, 0.0f, 0.0f}, {20.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << "," << c.point.y);
        ExpectPoint(view->GetCastleLine(c.point).startPoint, c.lineStart);
        ExpectPoint(view->GetProjectPointOnFacade(c.point), c.projection);
    }
}

TEST_F(Castle, AnEmptyOutlineProjectsEverythingOntoTheOriginSoOneOneIsBeyond) {
    MakeView({});
    const CastleLine line = view->GetCastleLine({3.0f, 4.0f, 0.0f});
    ExpectPoint(line.startPoint, {});
    ExpectPoint(line.endPoint, {});
    ExpectPoint(view->GetProjectPointOnFacade({3.0f, -7.0f, 2.0f}), {});
    EXPECT_TRUE(view->IsBeyondFacade({1.0f, 1.0f, 0.0f}));
    EXPECT_FALSE(view->IsBeyondFacade({1.0f, -1.0f, 0.0f}));
    // The view centre (1, 1) is beyond; the reference (no icons, no heroine) is the origin, which
    // is not, as it is its own projection; near, the reference decides: in.
    view->FadeOff();
    // The centre lies about 1.4 from its projection at the origin, which counts as near.
    view->OnCameraPositionChange({1.0f, 1.0f, 0.0f});
    EXPECT_TRUE(view->IsActive());
}

TEST_F(Castle, TheReferencePointIsTheNearestLiveIconsStartOrTheHeroineFlattened) {
    MakeView(Diagonal());
    EXPECT_EQ(view->ActiveCharacter(), nullptr);
    {
        SCOPED_TRACE("no icons and no heroine");
        ExpectPoint(view->GetReferencePoint({5.0f, 5.0f, 0.0f}), {});
    }

    Heroine({3.0f, 4.0f, 7.0f});
    ExpectPoint(view->GetReferencePoint({5.0f, 5.0f, 0.0f}), {3.0f, 4.0f, 0.0f});

    game::MetaDataEntity* gone = Icon({1.0f, 1.0f, 0.0f}, false);
    {
        SCOPED_TRACE("every icon skipped: not the heroine");
        // An icon entity whose object is gone still rules out the heroine, so the answer is the
        // origin and not (3, 4, 0).
        ExpectPoint(view->GetReferencePoint({1.0f, 1.0f, 0.0f}), {});
    }
    Icon({2.0f, 0.0f, 0.0f});  // 2 from (0, 0)
    Icon({0.0f, 2.0f, 0.0f});  // as near: the first is kept
    Icon({9.0f, 9.0f, 1.0f});
    ExpectPoint(view->GetReferencePoint({0.0f, 0.0f, 0.0f}), {2.0f, 0.0f, 0.0f});
    // The icon's z of 1 is kept, whereas the heroine's depth was flattened to 0.
    ExpectPoint(view->GetReferencePoint({8.0f, 8.0f, 1.0f}), {9.0f, 9.0f, 1.0f});
    {
        SCOPED_TRACE("the icon that is gone is skipped");
        // The dead icon lies exactly on the asked point and would win at distance 0. Of the live
        // ones, (2, 0) and (0, 2) are both about 1.4 away, and the first is kept.
        ExpectPoint(view->GetReferencePoint({1.0f, 1.0f, 0.0f}), {2.0f, 0.0f, 0.0f});
    }
    (void)gone;
}

// The rows follow one rule: near the line the reference's side decides, farther away the view
// centre's own side does. A centre at (5, 5) is 10 / √2, about 7.1, from the line and so far; (1,
// 1) is about 1.4 away and near.
TEST_F(Castle, TheViewAndTheReferenceDecideTheFade) {
    // Beyond the line y = -x means x + y > 0; near means within 4 of it.
    struct Case {
        const char* row;
        Vector3 camera;
        Vector3 reference;
        bool shown;
    } cases[] = {
        {"beyond, reference beyond", {5.0f, 5.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, false},
        // z of the view centre is dropped: 10 away in depth would be far.
        {"beyond, reference in front, near", {1.0f, 1.0f, -10.0f}, {-5.0f, -5.0f, 0.0f}, true},
        {"beyond, reference in front, far", {5.0f, 5.0f, 0.0f}, {-5.0f, -5.0f, 0.0f}, false},
        {"in front, reference beyond, near", {-1.0f, -1.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, false},
        {"in front, reference beyond, far", {-5.0f, -5.0f, 0.0f}, {5.0f, 5.0f, 0.0f}, true},
        {"in front, reference in front, near", {-1.0f, -1.0f, 0.0f}, {-5.0f, -5.0f, 0.0f}, true},
        {"in front, reference in front, far", {-5.0f, -5.0f, 0.0f}, {-1.0f, -1.0f, 0.0f}, true},
    };
    MakeView(Diagonal());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // An icon left from the row before could be the nearer one. The first row's (1, 1) would
        // beat (-5, -5) in the second row and turn its result round.
        root->metaData()->DestroyAllEntities();
        Icon(c.reference);
        // From the other side, so that doing nothing shows.
        if (c.shown)
            view->FadeOff();
        else
            view->FadeOn();
        // The opposite fade has to finish first, so that the sprites, lights and hidden object all
        // start in the state the row must change.
        t.StepSeconds(1.0);
        view->OnCameraPositionChange(c.camera);
        EXPECT_EQ(view->IsActive(), c.shown);
        // IsActive turns at the call, but the sprites are disabled and the hidden object is
        // switched at a fade's end, so those checks wait.
        t.StepSeconds(1.0);
        EXPECT_EQ(front->enabled(), c.shown);
        EXPECT_EQ(LightsOff(), c.shown);
        EXPECT_EQ(hidden->activeSelf(), !c.shown);
    }
}

TEST_F(Castle, WithoutIconsTheHeroineIsTheReference) {
    MakeView(Diagonal());
    Heroine({5.0f, 5.0f, 3.0f});
    // If the heroine were ignored, the reference would be the origin, which is not beyond the
    // line, and the facade would stay in.
    view->OnCameraPositionChange({1.0f, 1.0f, 0.0f});  // beyond, near, heroine beyond
    EXPECT_FALSE(view->IsActive());
}

TEST_F(Castle, AFadeOutRunsOnceDisablesTheSpritesAtItsEndAndSwitchesLightsAndHiddenObjects) {
    MakeView(Diagonal());
    t.StepSeconds(1.0);
    ASSERT_TRUE(LightsOff());
    view->FadeOff();
    EXPECT_TRUE(LightsOn()) << "the lights follow at once";
    EXPECT_TRUE(front->enabled());
    t.StepSeconds(0.25);
    const float halfway = front->color.a;
    EXPECT_GT(halfway, 0.2f);
    EXPECT_LT(halfway, 0.8f);
    EXPECT_FALSE(hidden->activeSelf());

    // Switched off by hand as a probe: if the repeated call ran the light switch again, this light
    // would come back on.
    lights[0]->SetActive(false);
    view->FadeOff();  // unchanged direction: nothing, not even the lights
    EXPECT_FALSE(lights[0]->activeSelf());
    t.StepSeconds(0.05);
    EXPECT_LT(front->color.a, halfway) << "the running fade goes on, not started over";
    // Both lights are on again, so finding them off after the later FadeOn proves that the fade in
    // switched them.
    lights[0]->SetActive(true);

    t.StepSeconds(1.0);
    EXPECT_NEAR(front->color.a, 0.0f, 1e-4f);
    EXPECT_FALSE(front->enabled());
    EXPECT_FALSE(back->enabled());
    EXPECT_TRUE(hidden->activeSelf()) << "the fade out's end shows the objects behind the facade";

    view->FadeOn();
    EXPECT_TRUE(front->enabled() && back->enabled()) << "enabled before fading in";
    EXPECT_TRUE(LightsOff());
    t.StepSeconds(1.0);
    EXPECT_NEAR(front->color.a, 1.0f, 1e-4f);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST_F(Castle, TurningBackMidFadeKeepsTheSpritesOnAndSkipsTheAbandonedEnd) {
    MakeView(Diagonal());
    t.StepSeconds(1.0);
    view->FadeOff();
    t.StepSeconds(0.2);
    view->FadeOn();
    // One second is well past the moment the abandoned fade out would have ended, so a leftover
    // end action would have run by now and shown up in the checks below.
    t.StepSeconds(1.0);
    EXPECT_TRUE(front->enabled()) << "the abandoned fade out's end must not switch the sprites off";
    EXPECT_NEAR(front->color.a, 1.0f, 1e-4f);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_TRUE(LightsOff());
}

TEST_F(Castle, HiddenObjectsAreLeftAloneUnlessTheyAreToBeHidden) {
    MakeView(Diagonal(), false);
    hidden->SetActive(true);
    view->FadeOff();
    // The full second lets the fade reach its end, the point where hidden objects would be
    // switched, before the test touches the object again.
    t.StepSeconds(1.0);
    hidden->SetActive(false);
    view->FadeOn();
    t.StepSeconds(1.0);
    EXPECT_FALSE(hidden->activeSelf());
    hidden->SetActive(true);
    view->FadeOff();
    t.StepSeconds(1.0);
    EXPECT_TRUE(hidden->activeSelf());
}

TEST_F(Castle, WithNothingToFadeTheEndRunsAtOnce) {
    // Without sprites the part list stays empty and the front and back handles are never filled,
    // so this test must not read them.
    MakeView(Diagonal(), true, false);
    EXPECT_TRUE(view->CastlePartRenderers().empty());
    EXPECT_FALSE(hidden->activeSelf()) << "hidden at creation without waiting";
    view->FadeOff();
    // No time is stepped after FadeOff, so the end action has to run inside the call itself.
    EXPECT_TRUE(hidden->activeSelf());
    EXPECT_TRUE(LightsOn());
}

TEST_F(Castle, DecorationModeHoldsTheFacadeOutAndLeavingItFadesInUntilTheNextChange) {
    MakeView(Diagonal());
    t.StepSeconds(1.0);
    view->DecorationOn();
    EXPECT_TRUE(view->IsLocked());
    EXPECT_FALSE(view->IsActive());
    // This centre is about 28 from the line on the front side, which would fade the facade in if
    // the lock did not hold.
    view->OnCameraPositionChange({-20.0f, -20.0f, 0.0f});  // far in front: ignored
    t.StepSeconds(1.0);
    EXPECT_FALSE(view->IsActive());
    EXPECT_FALSE(front->enabled());

    Icon({10.0f, 10.0f, 0.0f});
    view->DecorationOff();
    EXPECT_TRUE(view->IsActive()) << "in again although the view was last behind";
    t.StepSeconds(1.0);
    EXPECT_TRUE(front->enabled());
    // About 14 beyond the line, the centre's own side decides and the facade goes out, which also
    // shows that camera changes count again after the lock.
    view->OnCameraPositionChange({10.0f, 10.0f, 0.0f});
    EXPECT_FALSE(view->IsActive());
}

}  // namespace

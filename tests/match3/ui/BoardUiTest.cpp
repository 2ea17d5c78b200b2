// The small pieces of the match-3 board's screen: colour controllers, the camera's size, the
// seeded scatter of decorations, animation speed, the tap-to-continue reward and the tutorial
// message.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "board/data/LevelDesign.h"
#include "board/data/RealColors.h"
#include "board/engine/ConsequentRandom.h"
#include "board/engine/Project.h"
#include "board/session/CoinsAssistant.h"
#include "board/session/SessionInfo.h"
#include "match3/AnimationSpeed.h"
#include "board/engine/GameCamera.h"
#include "board/contents/ItemColorController.h"
#include "match3/RandomTransform.h"
#include "board/contents/TapToContinue.h"
#include "match3/TutorMessage.h"
#include "merge_ui/TutorialManager.h"
#include "platform/loop/Time.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::ItemColor;
using game::ItemColorController;
using platform::Color;
using platform::GameObject;
using platform::Sprite;

class BoardUi : public slots_test::BoardScene {};

// The draws the stream gives after Init(seed), replayed.
std::vector<double> Draws(int32_t seed, int count) {
    // Seeds the shared stream, reads the numbers, then seeds it again so that the next code to
    // draw gets exactly the numbers returned here. Anything that draws between this call and the
    // code under test would shift the match.
    game::ConsequentRandom::Init(seed);
    std::vector<double> values;
    for (int i = 0; i < count; ++i) values.push_back(game::ConsequentRandom::NextDouble());
    game::ConsequentRandom::Init(seed);
    return values;
}

// Maps a draw from 0 to 1 onto a range, so 0.5 over 10 to 40 gives 0.5 * 30 + 10 = 25. The product
// and sum are done in double and narrowed at the end; working in float throughout could change the
// last digits, and the coin estimate rounds up from this value.
float InRange(double draw, float min, float max) {
    return static_cast<float>(draw * static_cast<double>(max - min) + static_cast<double>(min));
}

TEST_F(BoardUi, AColourControllerTintsOrSwapsSprites) {
    const auto red = Sprite::Named("red");
    const auto unknown = Sprite::Named("unknown");
    const auto plain = Sprite::Named("plain");
    struct Case {
        const char* name;
        ItemColorController::Action action;
        ItemColor color;
        bool changeAlpha;
        Color tint;              // expected tint
        const char* sprite;      // expected sprite name
    } cases[] = {
        {"universal shows the sprite listed for unknown", ItemColorController::Action::ChangeSprite,
         ItemColor::Universal, false, Color(1, 1, 1, 0.5f), "unknown"},
        {"a listed colour", ItemColorController::Action::ChangeSprite, ItemColor::Red, false, Color(1, 1, 1, 0.5f),
         "red"},
        {"an unlisted colour keeps the picture", ItemColorController::Action::ChangeSprite, ItemColor::Blue, false,
         Color(1, 1, 1, 0.5f), "plain"},
        {"a tint keeps the alpha", ItemColorController::Action::ChangeColor, ItemColor::Green, false,
         [] {
             // Expected result of a tint that leaves alpha alone: the green of RealColors with the
             // 0.5 the renderer starts with.
             Color c = game::RealColors::Get(ItemColor::Green);
             c.a = 0.5f;
             return c;
         }(),
         "plain"},
        {"a tint may take the colour's alpha", ItemColorController::Action::ChangeColor, ItemColor::Green, true,
         game::RealColors::Get(ItemColor::Green), "plain"},
        {"universal tints as unknown", ItemColorController::Action::ChangeColor, ItemColor::Universal, true,
         game::RealColors::Get(ItemColor::Unknown), "plain"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = GameObject::Create("Art");
        auto renderer = object->AddComponent<platform::SpriteRenderer>();
        renderer->sprite = plain;
        // Half-transparent white differs from the expected tints in colour or in alpha, so a
        // change to either one is visible. The sprite cases expect it to stay exactly as it is.
        renderer->color = Color(1, 1, 1, 0.5f);
        auto controller = object->AddComponent<ItemColorController>();
        controller->ActionType = c.action;
        // Unknown is listed twice on purpose: the first entry must win, so "unknown" is expected
        // and not "plain". Blue is left out to cover a colour without a sprite.
        controller->Sprites = {{ItemColor::Red, red}, {ItemColor::Unknown, unknown}, {ItemColor::Unknown, plain}};
        controller->SetColor(c.color, c.changeAlpha);
        EXPECT_EQ(renderer->sprite->name, c.sprite);
        EXPECT_EQ(renderer->color, c.tint);
        // Only a swapping controller lists sprites, the first of a colour.
        const auto listed = controller->GetSprite(c.color);
        if (c.action == ItemColorController::Action::ChangeColor) {
            // The list is filled here too, yet a tinting controller must report no sprite for any
            // colour.
            EXPECT_EQ(listed, nullptr);
        } else if (c.color == ItemColor::Blue) {
            // Null for an unlisted colour is also why the renderer keeps "plain" in that case:
            // there is nothing to swap in.
            EXPECT_EQ(listed, nullptr);
        } else {
            ASSERT_NE(listed, nullptr);
            EXPECT_EQ(listed->name, c.sprite);
        }
    }
}

TEST_F(BoardUi, AColourControllerReachesEveryKindOfTarget) {
    auto object = GameObject::Create("Art");
    auto image = object->AddComponent<platform::Image>();
    auto trail = object->AddComponent<platform::TrailRenderer>();
    auto particles = object->AddComponent<platform::ParticleSystem>();
    const Color blue = game::RealColors::Get(ItemColor::Blue);
    for (auto target : {ItemColorController::Target::Image, ItemColorController::Target::TrailRenderer,
                        ItemColorController::Target::ParticleSystem, ItemColorController::Target::Text}) {
        // Each round adds another controller to the same object, and the earlier ones stay. They
        // differ by target, so each must paint its own component and leave the others alone.
        auto controller = object->AddComponent<ItemColorController>();
        controller->TargetType = target;
        // The alpha is taken over as well, so the results can be compared with the RealColors
        // value as a whole.
        controller->SetColor(ItemColor::Blue, true);
        if (target == ItemColorController::Target::Text) {
            // No label on the object: nothing to paint, white read back, no sprite.
            EXPECT_EQ(controller->Color(), Color::white());
            EXPECT_EQ(controller->Sprite(), nullptr);
        } else {
            EXPECT_EQ(controller->Color(), blue);
        }
    }
    EXPECT_EQ(image->color, blue);
    EXPECT_EQ(trail->startColor, blue);
    // A trail has a colour at each end, and both must be set or it would fade into its old one.
    EXPECT_EQ(trail->endColor, blue);
    EXPECT_EQ(particles->main.startColor, blue);
}

// The size runs from 4.2 at the first bound to 5.4 at the second and is held at those values
// outside them. Half way between 16:9 and 4:3 is about 1.556, which gives (4.2 + 5.4) / 2 = 4.8.
// The field named as the minimum holds the wider aspect, so the size grows as the screen gets
// narrower.
TEST_F(BoardUi, TheCameraSizeFollowsTheAspect) {
    struct Case {
        const char* name;
        float aspect;
        float minAspect, maxAspect;
        float size;
    } cases[] = {
        {"16:9", 16.0f / 9.0f, 16.0f / 9.0f, 4.0f / 3.0f, 4.2f},
        {"wider than 16:9", 2.4f, 16.0f / 9.0f, 4.0f / 3.0f, 4.2f},
        {"4:3", 4.0f / 3.0f, 16.0f / 9.0f, 4.0f / 3.0f, 5.4f},
        {"portrait", 9.0f / 16.0f, 16.0f / 9.0f, 4.0f / 3.0f, 5.4f},
        {"half way", (16.0f / 9.0f + 4.0f / 3.0f) / 2.0f, 16.0f / 9.0f, 4.0f / 3.0f, 4.8f},
        {"equal bounds keep the smallest size", 1.5f, 1.5f, 1.5f, 4.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto object = GameObject::Create("Camera");
        auto camera = object->AddComponent<platform::Camera>();
        camera->set_aspect(c.aspect);
        auto board = object->AddComponent<game::GameCamera>();
        board->_minAspectRatio = c.minAspect;
        board->_maxAspectRatio = c.maxAspect;
        // Called directly, so the bounds set above are used without a frame having to pass. With
        // both bounds at 1.5 the range has no width, and the result must still be the plain 4.2.
        board->UpdateSize();
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-4f);
        // The aspect is remembered as the camera gave it, not held to the bounds: 2.4 stays 2.4
        // although the size is that of 16:9.
        EXPECT_EQ(board->_actualAspect, c.aspect);
    }
}

TEST_F(BoardUi, TheCameraResizesInTheFrameTheAspectChanges) {
    auto object = GameObject::Create("Camera");
    auto camera = object->AddComponent<platform::Camera>();
    camera->set_aspect(16.0f / 9.0f);
    auto board = object->AddComponent<game::GameCamera>();
    // The bounds aren't set in this test, so the sizes below also check that the component's own
    // defaults give 4.2 and 5.4 for these two aspects.
    StepFixed(1);
    EXPECT_EQ(board->Camera.Get(), camera.Get());
    EXPECT_NEAR(camera->orthographicSize, 4.2f, 1e-4f);
    camera->set_aspect(4.0f / 3.0f);
    StepFixed(1);
    EXPECT_NEAR(camera->orthographicSize, 5.4f, 1e-4f);
    // A size of its own while the aspect stays is left alone.
    camera->orthographicSize = 7.0f;
    // The size is worked out again on a change of aspect and not on every frame, so the 7 set from
    // outside survives this step.
    StepFixed(1);
    EXPECT_EQ(camera->orthographicSize, 7.0f);
}

TEST_F(BoardUi, ARandomTransformDrawsOnlyForRangesWithAWidthInItsOrder) {
    auto object = GameObject::Create("Decor");
    // Inactive while it is set up, so the component doesn't act until its ranges and the object's
    // own scale are in place.
    object->SetActive(false);
    auto scatter = object->AddComponent<game::RandomTransform>();
    scatter->rotationZ = {10.0f, 40.0f};
    // Equal ends mean no draw, and the object's own x is kept: it stays 2 and isn't replaced by 1.
    scatter->scaleX = {1.0f, 1.0f};
    scatter->scaleY = {0.5f, 2.0f};
    scatter->scale = {1.0f, 1.5f};
    object->transform()->set_localScale({2.0f, 3.0f, 4.0f});
    // Three ranges have a width: rotationZ, scaleY and scale. The numbers are read before the
    // counter below is attached, so these draws aren't counted.
    const std::vector<double> draws = Draws(7, 3);
    int drawn = 0;
    platform::Delegate<void(double)> counted = [&drawn](double) { ++drawn; };
    // The delegate is kept in a variable so that the same one can be removed again. It refers to a
    // local counter and must not stay on the shared event.
    game::ConsequentRandom::ValueGenerated() += counted;
    object->SetActive(true);
    game::ConsequentRandom::ValueGenerated() -= counted;

    EXPECT_EQ(drawn, 3);
    // The order of the draws is part of the result: rotation first, then y, then the common
    // factor. Drawing in another order would give a different look for the same seed.
    const float degrees = InRange(draws[0], 10.0f, 40.0f);
    const float y = InRange(draws[1], 0.5f, 2.0f);
    const float factor = InRange(draws[2], 1.0f, 1.5f);
    EXPECT_NEAR(object->transform()->localEulerAngles().z, degrees, 1e-3f);
    const platform::Vector3 scale = object->transform()->localScale();
    EXPECT_FLOAT_EQ(scale.x, 2.0f * factor);
    // The drawn y takes the place of the object's own 3, while x and z keep their 2 and 4. The
    // common factor then multiplies all three.
    EXPECT_FLOAT_EQ(scale.y, y * factor);
    EXPECT_FLOAT_EQ(scale.z, 4.0f * factor);
}

TEST_F(BoardUi, ARandomSpriteIsDrawnWhenItStartsAndAnEmptyListDrawsNothing) {
    const std::vector<double> draws = Draws(11, 1);
    const std::vector<platform::Ref<Sprite>> sprites = {Sprite::Named("a"), Sprite::Named("b"), Sprite::Named("c"),
                                                        Sprite::Named("d")};
    auto object = GameObject::Create("Decor");
    auto image = object->AddComponent<platform::Image>();
    auto random = object->AddComponent<game::SetRandomSprite>();
    random->TargetType = game::SetRandomSprite::Target::Image;
    random->Sprites = sprites;
    // The sprite is picked on the first step, not when the component is added, which leaves time
    // to set the target and the list.
    StepFixed(1);
    ASSERT_NE(image->sprite, nullptr);
    // The draw is scaled by the four entries and cut down to an index, so 0.6 would give 2.4 and
    // pick entry 2, "c".
    EXPECT_EQ(image->sprite, sprites[static_cast<size_t>(draws[0] * 4.0)]);

    auto bare = GameObject::Create("Bare");
    auto renderer = bare->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = Sprite::Named("own");
    bare->AddComponent<game::SetRandomSprite>();
    int drawn = 0;
    platform::Delegate<void(double)> counted = [&drawn](double) { ++drawn; };
    game::ConsequentRandom::ValueGenerated() += counted;
    StepFixed(1);
    game::ConsequentRandom::ValueGenerated() -= counted;
    // An empty list must not use up a number. The stream is shared, so a wasted draw would change
    // whatever is drawn next from the same seed.
    EXPECT_EQ(drawn, 0);
    EXPECT_EQ(renderer->sprite->name, "own");
}

TEST_F(BoardUi, AnAnimationRunsAtItsSpeedFromItsOffsetAndInRealTime) {
    auto object = GameObject::Create("Glow");
    // Speed, offset and the real-time flag are set while the object is inactive, so they are ready
    // when it is switched on.
    object->SetActive(false);
    auto animation = object->AddComponent<platform::Animation>();
    animation->clip = platform::AnimationClip::Make("glow", 2.0f, true);
    animation->AddClip(animation->clip, "glow");
    auto speed = object->AddComponent<game::AnimationSpeed>();
    speed->speed = 0.5f;
    speed->offset = 0.25f;
    speed->realTimeScale = true;
    object->SetActive(true);
    // With the time scale at 0, game time can't move the clip, so any progress below must come
    // from real time.
    platform::Time::set_timeScale(0.0f);
    StepFixed(1);
    EXPECT_EQ(speed->state, "glow");
    platform::AnimationState* state = (*animation)["glow"];
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(state->speed, 0.5f);
    // Measured after the first step, so the offset and that step's own progress drop out of the
    // difference. Ten steps of 0.02 at half speed then add 0.1.
    const float start = state->time;
    StepFixed(10);
    // Time stands still, the clip does not.
    EXPECT_NEAR(state->time - start, 10 * 0.02f * 0.5f, 1e-4f);
    // The time scale is shared by everything that runs, so it is put back for the tests that
    // follow.
    platform::Time::set_timeScale(1.0f);
}

// Builds the board that the coin sums below rely on: a row of three cells with two chips, which
// count as two specials. The session is left to each test, as some need a level that is playing
// and one needs a level that isn't.
class TapToContinueTest : public slots_test::BoardScene {
protected:
    void SetUp() override {
        BoardScene::SetUp();
        registry->CoinsAssistant = GameObject::Create("Coins")->AddComponent<game::CoinsAssistant>();
        MakeGrid(3, 1);
        // Sample chips are not plain chips: they count as specials.
        ChipAt(0, 0);
        ChipAt(1, 0);
    }
    // Seeds the stream so that the next draw in [1.15, 1.2] gives the factor wanted.
    static int32_t SeedFor(float factor) {
        // The window around the factor is 0.001 wide in a range of 0.05, so about one seed in
        // fifty fits and the search ends early.
        for (int32_t seed = 0; seed < 100000; ++seed) {
            game::ConsequentRandom::Init(seed);
            if (std::fabs(game::ConsequentRandom::Range(1.15f, 1.2f) - factor) < 5e-4f) {
                // The trial has used up the draw, so the stream is seeded again before the seed is
                // handed back.
                game::ConsequentRandom::Init(seed);
                return seed;
            }
        }
        // Reports the failure but doesn't stop the test, so a value still has to be returned.
        ADD_FAILURE() << "no seed draws " << factor;
        return 0;
    }
};

TEST_F(TapToContinueTest, FinalCoinsAreTheLargerOfTheEstimateAndTheCoinsWithTheSpecials) {
    struct Case {
        const char* name;
        int32_t coins;
        bool doubled;
        int32_t expected;
    } cases[] = {
        // 1.18 * (2 + 3 + 1) = 7.08, up to 8; 100 + 2 specials.
        {"coins win", 100, false, 102},
        {"the estimate wins", 3, false, 8},
        // 2.36 * 6 = 14.16, up to 15; 4 + 2 * 2 specials.
        {"double reward: estimate", 4, true, 15},
        {"double reward: coins", 100, true, 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartSession(true);
        // Doubles the factor and the worth of a special, but not the coins already earned: 100
        // becomes 100 + 2 * 2 = 104.
        if (c.doubled) rule->AddDoubleRewardBehaviour();
        auto tap = GameObject::Create("Tap")->AddComponent<game::TapToContinue>();
        // Seeded last, right before the sum, since each sum uses up a draw. The seed fits the
        // range for five colours, the count passed below.
        SeedFor(1.18f);
        EXPECT_EQ(tap->CalcFinalCoins(c.coins, 5, 2, 3), c.expected);
    }
}

TEST_F(TapToContinueTest, TheFactorRangeDependsOnTheColourCount) {
    struct Case {
        int32_t colors;
        float min, max;
    } cases[] = {{5, 1.15f, 1.2f}, {6, 1.1f, 1.15f}, {7, 1.05f, 1.12f}, {4, 1.2f, 1.25f}, {0, 1.2f, 1.25f}};
    StartSession(true);
    auto tap = GameObject::Create("Tap")->AddComponent<game::TapToContinue>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colors);
        // With many moves the estimate shows the factor: ceil(factor * 1000).
        const std::vector<double> draws = Draws(3, 1);
        // The last two arguments, 0 and 999, plus one make 1000, so a factor of 1.175 would show
        // as 1175. The coin side is just the two specials and can't win. Every case replays the
        // same draw, so the results differ by the range alone.
        const int32_t estimate = static_cast<int32_t>(std::ceil(InRange(draws[0], c.min, c.max) * 1000.0f));
        EXPECT_EQ(tap->CalcFinalCoins(0, c.colors, 0, 999), estimate);
    }
}

TEST_F(TapToContinueTest, TheButtonWinsAPlayingLevelWithTheEstimatedPool) {
    StartSession(false);
    auto design = platform::MakeRef<game::LevelDesign>();
    // Five colours select the range 1.15 to 1.2, which is the one SeedFor searches.
    design->colorsToGenerate = std::vector<ItemColor>{ItemColor::Red, ItemColor::Green, ItemColor::Blue,
                                                      ItemColor::Yellow, ItemColor::Purple};
    design->movesCount = 3;
    registry->SessionAssistant->CurrentSession()->Design = design;
    registry->CoinsAssistant->CoinsRewardPool = 3;

    auto buttonObject = GameObject::Create("Button");
    auto button = buttonObject->AddComponent<platform::Button>();
    auto tapObject = GameObject::Create("Tap");
    // The button is assigned while the object is inactive, so it is there when the component is
    // switched on and starts to listen.
    tapObject->SetActive(false);
    auto tap = tapObject->AddComponent<game::TapToContinue>();
    tap->_tapToContinueButton = button;
    tapObject->SetActive(true);
    int wins = 0;
    platform::Delegate<void(game::LevelRule*)> won = [&wins](game::LevelRule*) { ++wins; };
    game::Project::OnLevelWin() += won;

    // Seeded before both clicks: the click on the idle level must not draw, or the winning click
    // would no longer get 1.18.
    SeedFor(1.18f);
    button->onClick.Invoke();
    EXPECT_EQ(wins, 0) << "a level not playing is not won";
    // The refused click must leave the pool alone as well as raise no win.
    EXPECT_EQ(registry->CoinsAssistant->CoinsRewardPool, 3);

    rule->Play(true);
    button->onClick.Invoke();
    EXPECT_EQ(wins, 1);
    EXPECT_FALSE(rule->IsPlaying());
    // Two specials with 3 moves: ceil(1.18 * 6) = 8 over 3 + 2.
    EXPECT_EQ(registry->CoinsAssistant->CoinsRewardPool, 8);

    tap->ToggleGUI(false);
    // The button's own object is switched, not the object that holds the component.
    EXPECT_FALSE(buttonObject->activeSelf());
    tap->ToggleGUI(true);
    EXPECT_TRUE(buttonObject->activeSelf());
    platform::Object::DestroyImmediate(tapObject);
    // Destroying the component must take its listener off the button, which lives on and could
    // still be clicked.
    EXPECT_EQ(button->onClick.GetListenerCount(), 0);
    // The listener refers to a local counter, so it has to go before the test returns.
    game::Project::OnLevelWin() -= won;
}

TEST_F(BoardUi, TheTutorialManagerShowsAndHidesTheTutorMessage) {
    auto manager = GameObject::Create("Tutorials")->AddComponent<game::TutorialManager>();
    manager->ShowTutorMessage(true);  // no window: nothing happens
    auto window = GameObject::Create("TutorMessage");
    manager->TutorMessageWindow = window->AddComponent<game::TutorMessage>();
    // The new window starts out active, so it is hidden first; otherwise showing it would prove
    // nothing.
    manager->ShowTutorMessage(false);
    EXPECT_FALSE(window->activeSelf());
    manager->ShowTutorMessage(true);
    EXPECT_TRUE(window->activeSelf());
}

}  // namespace

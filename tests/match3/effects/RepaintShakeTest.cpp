// Colour choosers and the repainters that use them on a pooled copy, the shakes of the field and
// the booster panel (a kill leaves the node at rest), the explosion punch and the floating bubble.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "board/engine/Project.h"
#include "board/session/Info.h"
#include "features/CumulitiveBooster.h"
#include "features/boosters/CumulitiveBusterDecorations.h"
#include "match3/effects/BubbleFly.h"
#include "board/contents/effects/ColorChoosers.h"
#include "board/contents/effects/ParticleEffect.h"
#include "board/engine/PunchEffectByTween.h"
#include "board/contents/effects/Repainter.h"
#include "match3/effects/ShakeEffect.h"
#include "platform/log/Log.h"
#include "platform/math/AnimationCurve.h"
#include "platform/render/Material.h"
#include "platform/render/Particles.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"
#include "tests/board/slots/SlotsFixture.h"

namespace {

using game::ItemColor;
using platform::GameObject;
using platform::Handle;
using platform::Ref;
using platform::Vector3;

// Compares the squared length, so the tolerance is a distance of 1e-5 units (1e-5 squared is
// 1e-10). Exact float equality would be too strict after a tween has added and removed offsets.
bool Near(Vector3 a, Vector3 b) {
    return (a - b).sqrMagnitude() < 1e-10f;
}

Ref<platform::Sprite> NamedSprite(const std::string& name) {
    auto sprite = platform::MakeRef<platform::Sprite>();
    sprite->name = name;
    return sprite;
}

Ref<platform::Material> NamedMaterial(const std::string& name) {
    auto material = platform::MakeRef<platform::Material>();
    material->name = name;
    return material;
}

// A single colour key and a single alpha key of 1, both at time 0, give the same colour over the
// whole range. Two gradients built here from one colour compare equal, which the repaint tests
// rely on.
platform::Gradient OneColour(platform::Color colour) {
    platform::Gradient gradient;
    gradient.SetKeys({{colour, 0.0f}}, {{1.0f, 0.0f}});
    return gradient;
}

// Entries for Red and Green; Green's sprite and material are left empty.
struct Choosers {
    Handle<GameObject> object = GameObject::Create("Chooser");
    Handle<game::ColorToSpriteCollection> sprites = object->AddComponent<game::ColorToSpriteCollection>();
    Handle<game::ColorMaterialChoser> materials = object->AddComponent<game::ColorMaterialChoser>();
    Handle<game::ColorGradientChoser> gradients = object->AddComponent<game::ColorGradientChoser>();
    Choosers() {
        // The position in each list is the numeric value of the colour: Red is 0 and Green is 1.
        // Reordering the entries changes which colour they belong to.
        sprites->Sprites = {NamedSprite("red"), nullptr};
        materials->ColorMaterials = {NamedMaterial("red"), nullptr};
        // Unlike the two lists above, Green is filled here, so one colour can lack a sprite and a
        // material and still have a gradient.
        gradients->Gradients = {OneColour(platform::Color::red()), OneColour(platform::Color::green())};
    }
};

class RepaintShake : public slots_test::BoardScene {};

TEST_F(RepaintShake, ChoosersIndexByTheColourValueAndLogEveryMissingEntryWithTheirObject) {
    Choosers choosers;
    const std::string at = " at Chooser";
    const std::string id = std::to_string(choosers.sprites->GetInstanceID());
    const std::string idMaterial = std::to_string(choosers.materials->GetInstanceID());
    const std::string idGradient = std::to_string(choosers.gradients->GetInstanceID());
    struct Case {
        ItemColor color;
        bool sprite, gradient;  // found; the material follows the sprite
    };
    // Red is filled everywhere, and Green has an empty slot for sprite and material. Blue has the
    // value 2, which is past the end of these two-entry lists. Unknown and Universal have no entry
    // either. An empty slot and an index out of range must both end in a logged error and not in a
    // bad read.
    for (const Case& c : {Case{ItemColor::Red, true, true}, Case{ItemColor::Green, false, true},
                          Case{ItemColor::Blue, false, false}, Case{ItemColor::Unknown, false, false},
                          Case{ItemColor::Universal, false, false}}) {
        SCOPED_TRACE(static_cast<int>(c.color));
        const std::string name = platform::Format("{0}", c.color);
        // A fresh capture for each colour, so the exact comparison at the end of the loop sees the
        // messages of this colour alone.
        platform::LogCapture log;
        Ref<platform::Sprite> sprite = choosers.sprites->Get(c.color);
        Ref<platform::Material> material = choosers.materials->Get(c.color);
        platform::Gradient gradient = choosers.gradients->Get(c.color);
        EXPECT_EQ(sprite != nullptr, c.sprite);
        EXPECT_EQ(material != nullptr, c.sprite);
        if (c.sprite) {
            EXPECT_EQ(sprite->name, "red");
        }
        std::vector<std::string> expected;
        // The messages are pushed in the order of the three Get calls above: sprite, material,
        // gradient. The captured list is compared whole, so swapping those calls breaks the test
        // even when every message is right.
        if (!c.sprite) {
            expected.push_back("Can't find a sprite for color " + name + at + "(" + id + ")");
            expected.push_back("Can't get material for color " + name + at + " (" + idMaterial);
        }
        if (!c.gradient) {
            expected.push_back("There is no gradient for color " + name + at + "(" + idGradient);
            // A gradient is returned by value, so a missing one comes back as a default gradient
            // where the other two choosers return null.
            EXPECT_EQ(gradient, platform::Gradient());
        } else {
            EXPECT_EQ(gradient, choosers.gradients->Gradients[static_cast<size_t>(c.color)]);
        }
        EXPECT_EQ(log.Texts(platform::LogType::Error), expected);
    }
}

// A burst template whose composite repainter holds one repainter of every kind, each with its
// own target and chooser inside the template; the test repaints a pooled copy.
class RepaintedBurst : public RepaintShake {
protected:
    // Builds the template, registers it and emits one copy of it. A fatal assertion in here makes
    // gtest skip the test body, so the tests can use the copy without checking it again.
    void SetUp() override {
        RepaintShake::SetUp();
        auto root = GameObject::Create("RepaintedBurst");
        auto burst = root->AddComponent<game::ParticleEffect>();
        auto chooserObject = GameObject::Create("Chooser");
        // The chooser is a child of the template root, so it is copied together with the
        // repainters that refer to it.
        chooserObject->transform()->SetParent(root->transform(), false);
        // Green (index 1) is left empty and Blue sits at index 2; the null in the middle keeps
        // Blue at its own index.
        chooserObject->AddComponent<game::ColorToSpriteCollection>()->Sprites = {NamedSprite("red"), nullptr,
                                                                                 NamedSprite("blue")};
        chooserObject->AddComponent<game::ColorMaterialChoser>()->ColorMaterials = {
            NamedMaterial("red"), nullptr, NamedMaterial("blue")};
        chooserObject->AddComponent<game::ColorGradientChoser>()->Gradients = {
            OneColour(platform::Color::red()), OneColour(platform::Color::green()),
            OneColour(platform::Color::blue())};
        auto sprites = chooserObject->GetComponent<game::ColorToSpriteCollection>();
        auto materials = chooserObject->GetComponent<game::ColorMaterialChoser>();
        auto gradients = chooserObject->GetComponent<game::ColorGradientChoser>();

        auto part = [&](const char* name) {
            auto object = GameObject::Create(name);
            object->transform()->SetParent(root->transform(), false);
            return object;
        };
        auto systemA = part("SystemA");
        auto systemB = part("SystemB");
        auto a = systemA->AddComponent<platform::ParticleSystem>();
        auto b = systemB->AddComponent<platform::ParticleSystem>();
        // "plain" is a name that no chooser hands out, so a look that was never repainted can be
        // told from one that was.
        systemA->AddComponent<platform::ParticleSystemRenderer>()->set_sharedMaterial(NamedMaterial("plain"));
        systemA->GetComponent<platform::ParticleSystemRenderer>()->trailMaterial = NamedMaterial("plain");
        auto trail = part("Trail")->AddComponent<platform::TrailRenderer>();
        auto picture = part("Picture")->AddComponent<platform::SpriteRenderer>();
        picture->sprite = NamedSprite("plain");
        (void)trail;

        auto repainters = part("Repainters");
        auto composite = root->AddComponent<game::CompositeRepainter>();
        auto material = repainters->AddComponent<game::ParticleSystemRepainter>();
        material->ParticleSystem = a;
        material->ColorMaterialChoser = materials;
        auto trailMaterial = repainters->AddComponent<game::ParticleSystemTrailRepainter>();
        trailMaterial->ParticleSystem = a;
        trailMaterial->ColorMaterialChoser = materials;
        auto start = repainters->AddComponent<game::ParticleSystemStartColorRepainter>();
        start->ParticleSystem = a;
        start->ColorGradientChoser = gradients;
        auto starts = repainters->AddComponent<game::ParticleSystemsStartColorRepainter>();
        // The list form of the start colour repainter gets a null entry on purpose. It has to pass
        // over it, since the first test below expects no error at all.
        starts->ParticleSystem = {b, nullptr};
        starts->ColorGradientChoser = gradients;
        auto sprite = repainters->AddComponent<game::SpriteRendererRepainter>();
        sprite->SpriteRenderer = picture;
        sprite->SpriteCollection = sprites;
        auto trailColour = repainters->AddComponent<game::TrailRendererRepainter>();
        trailColour->TrailRenderer = trail;
        trailColour->ColorGradientChoser = gradients;
        auto empty = repainters->AddComponent<game::CompositeRepainter>();
        // SystemA is the target of three of these repainters and SystemB of one, reached through
        // the list. The nested empty composite and the trailing null must be passed over without
        // stopping the rest or logging.
        composite->Repainters = {material, trailMaterial, start, starts, sprite, trailColour, empty, nullptr};
        burst->Repainter = composite;
        // The template is registered and the pool refreshed before Emit is asked for a copy;
        // ShakeTemplate further down keeps the same order.
        UseTemplate(root, "Effects");
        pool->RefreshContents();
        copy = pool->Emit<game::ParticleEffect>(burst.Get(), false, true);
        ASSERT_NE(copy, nullptr);
        // If the pool handed out the template itself, the check that the template keeps its looks
        // would mean nothing.
        ASSERT_NE(copy->gameObject(), root.Get());
        original = root;
    }

    // Searches under the copy and not under the template, so the accessors built on it read the
    // object that was repainted.
    Handle<GameObject> Find(const char* name) const { return copy->transform()->Find(name)->gameObject(); }
    platform::ParticleSystemRenderer& SystemRenderer() const {
        return *Find("SystemA")->GetComponent<platform::ParticleSystemRenderer>();
    }
    platform::ParticleSystem& System(const char* name) const {
        return *Find(name)->GetComponent<platform::ParticleSystem>();
    }
    platform::SpriteRenderer& Picture() const {
        return *Find("Picture")->GetComponent<platform::SpriteRenderer>();
    }
    platform::TrailRenderer& Trail() const { return *Find("Trail")->GetComponent<platform::TrailRenderer>(); }

    game::ParticleEffect* copy = nullptr;
    Handle<GameObject> original;
};

TEST_F(RepaintedBurst, EveryKindRepaintsItsOwnTargetOnTheCopyAndLeavesTheTemplateAlone) {
    // The capture starts after SetUp, so it holds what Repaint logs and nothing from building the
    // template.
    platform::LogCapture log;
    copy->Repaint(ItemColor::Blue);
    EXPECT_EQ(log.Count(platform::LogType::Error), 0) << log.Dump();
    EXPECT_EQ(SystemRenderer().sharedMaterial()->name, "blue");
    EXPECT_EQ(SystemRenderer().trailMaterial->name, "blue");
    const platform::Gradient blue = OneColour(platform::Color::blue());
    // The mode is checked as well as the gradient, because a particle system takes its start
    // colour from the gradient only when the mode says so.
    EXPECT_EQ(System("SystemA").main.startColorGradient.mode, platform::ParticleSystemGradientMode::Gradient);
    EXPECT_EQ(System("SystemA").main.startColorGradient.gradient, blue);
    EXPECT_EQ(System("SystemB").main.startColorGradient.gradient, blue);
    EXPECT_EQ(Picture().sprite->name, "blue");
    EXPECT_EQ(Trail().colorGradient, blue);

    // The template's own parts keep their looks.
    const auto* templatePicture =
        original->transform()->Find("Picture")->gameObject()->GetComponent<platform::SpriteRenderer>().Get();
    EXPECT_EQ(templatePicture->sprite->name, "plain");
}

TEST_F(RepaintedBurst, AColourWithoutEntriesKeepsSpriteAndMaterialsAndTakesTheNewGradient) {
    // Red is applied first, outside the capture, so that "red" below proves that the second
    // repaint left an earlier result in place.
    copy->Repaint(ItemColor::Red);
    platform::LogCapture log;
    copy->Repaint(ItemColor::Universal);
    // Two material repainters, the sprite repainter, and three gradient reads: one per
    // repainter, not one per particle system.
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "Can't get material for color Universal"), 2);
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "Can't find a sprite for color Universal"), 1);
    EXPECT_EQ(log.CountContaining(platform::LogType::Error, "There is no gradient for color Universal"), 3);
    // A chooser that finds no sprite or material returns null, and the repainter must then keep
    // the old one and not write the null to its target.
    EXPECT_EQ(SystemRenderer().sharedMaterial()->name, "red");
    EXPECT_EQ(SystemRenderer().trailMaterial->name, "red");
    EXPECT_EQ(Picture().sprite->name, "red");
    // Gradients behave the other way round: the default gradient from the failed lookup is
    // written, so the red of the first repaint is gone.
    EXPECT_EQ(Trail().colorGradient, platform::Gradient());
    EXPECT_EQ(System("SystemB").main.startColorGradient.gradient, platform::Gradient());
}

TEST_F(RepaintShake, AnEmptyCompositeAndTheBaseRepaintNothing) {
    auto object = GameObject::Create("Lonely");
    auto picture = object->AddComponent<platform::SpriteRenderer>();
    picture->sprite = NamedSprite("plain");
    auto composite = object->AddComponent<game::CompositeRepainter>();
    auto base = object->AddComponent<game::Repainter>();
    platform::LogCapture log;
    composite->Repaint(ItemColor::Red);
    base->Repaint(ItemColor::Red);
    // The first composite call ran with an empty list. This one runs with a base repainter, whose
    // Repaint does nothing, and a null entry; neither may log or touch the picture.
    composite->Repainters = {base, nullptr};
    composite->Repaint(ItemColor::Unknown);
    EXPECT_TRUE(log.Entries().empty());
    EXPECT_EQ(picture->sprite->name, "plain");
}

// ---- shakes ----

class Shakes : public RepaintShake {
protected:
    // Field and panel get different rest positions away from the origin. A shake that returned its
    // target to zero, or mixed up the two, would then fail the rest checks.
    void SetUp() override {
        RepaintShake::SetUp();
        folder->transform()->set_position(fieldRest);
        info = GameObject::Create("Info")->AddComponent<game::Info>();
        panel = GameObject::Create("Panel")->AddComponent<game::CumulitiveBusterDecorations>();
        panel->transform()->set_position(panelRest);
        // The camera shake reaches the panel through this field of Info; a later test clears it to
        // take the panel away.
        info->CumulitiveUI = panel;
        registry->Info = info;
    }
    // Builds a template carrying the effect T, registers it and returns the template's own
    // component. Tests pass that to Emit and play the copy, not the template.
    template <class T>
    Handle<T> ShakeTemplate(const char* name, float duration) {
        auto root = GameObject::Create(name);
        auto shake = root->AddComponent<T>();
        shake->_shakeEffect.Duration = duration;
        // The z strength is 0, so the shake stays in the plane of the board.
        shake->_shakeEffect.Strenght = {0.3f, 0.2f, 0.0f};
        shake->_shakeEffect.Vibrato = 20;
        UseTemplate(root, "Effects");
        pool->RefreshContents();
        return shake;
    }
    bool FieldAtRest() const { return Near(folder->transform()->position(), fieldRest); }
    bool PanelAtRest() const { return Near(panel->transform()->position(), panelRest); }

    const Vector3 fieldRest{1.0f, 2.0f, 0.0f};
    const Vector3 panelRest{-3.0f, 5.0f, 0.0f};
    Handle<game::Info> info;
    Handle<game::CumulitiveBusterDecorations> panel;
};

TEST_F(Shakes, AFieldShakeKilledHalfWayLeavesTheFieldExactlyAtRest) {
    auto shakeTemplate = ShakeTemplate<game::ShakeFieldEffect>("ShakeFieldEffect", 0.5f);
    auto* shake = pool->Emit<game::ShakeFieldEffect>(shakeTemplate.Get(), false, true);
    shake->Play();
    runtime->StepFrames(12);
    ASSERT_FALSE(FieldAtRest());
    EXPECT_FALSE(shake->IsComplete());
    // The test keeps its own reference, because it asks the tween for its state after Kill and
    // compares it with the tween of the second run.
    const Ref<platform::Tween> tween = shake->_tweener;
    shake->Kill();
    EXPECT_TRUE(FieldAtRest());
    EXPECT_FALSE(tween->IsActive());
    EXPECT_TRUE(shake->FreeInPool);
    // Stepping on after the kill shows that nothing is left running: a tween still alive would
    // move the field away from rest again.
    runtime->StepFrames(5);
    EXPECT_TRUE(FieldAtRest());

    // Handed out again it shakes anew and, left alone, its kill timer ends it at rest.
    auto* again = pool->Emit<game::ShakeFieldEffect>(shakeTemplate.Get(), false, true);
    // The pool must give back the very object that was freed, otherwise the rest of the test would
    // not be about reuse.
    ASSERT_EQ(again, shake);
    again->Play();
    ASSERT_NE(again->_tweener, nullptr);
    // The first tween is still held above, so a new one cannot land at its address and the two
    // pointers can be compared.
    EXPECT_NE(again->_tweener, tween);
    runtime->StepFrames(5);
    EXPECT_FALSE(FieldAtRest());
    // Together with the 5 frames before, this makes 30 frames, which has to cover the whole 0.5 s
    // shake. That holds when a frame lasts at least 0.5 / 30, about 0.0167 s.
    runtime->StepFrames(25);
    EXPECT_TRUE(again->FreeInPool);
    EXPECT_TRUE(FieldAtRest());
}

TEST_F(Shakes, TheCameraShakeShakesThePanelAndPlaysAFieldShakeBesideIt) {
    // The test never emits this template itself. The camera effect finds it by name when it plays,
    // so the name passed here has to stay "ShakeFieldEffect".
    ShakeTemplate<game::ShakeFieldEffect>("ShakeFieldEffect", 0.5f);
    auto cameraTemplate = ShakeTemplate<game::ShakeCameraEffect>("ShakeCameraEffect", 0.8f);
    auto* shake = pool->Emit<game::ShakeCameraEffect>(cameraTemplate.Get(), false, true);
    shake->Play();
    runtime->StepFrames(10);
    EXPECT_FALSE(FieldAtRest());
    EXPECT_FALSE(PanelAtRest());
    // The field shake is shorter and ends on its own; the panel's is killed mid-way.
    runtime->StepFrames(20);
    EXPECT_TRUE(FieldAtRest());
    EXPECT_FALSE(PanelAtRest());
    shake->Kill();
    EXPECT_TRUE(PanelAtRest());
}

TEST_F(Shakes, WithoutAFieldShakeTemplateOrAPanelTheCameraShakeLogsAndEndsAtOnce) {
    DropTemplate("ShakeFieldEffect");
    auto cameraTemplate = ShakeTemplate<game::ShakeCameraEffect>("ShakeCameraEffect", 0.5f);
    info->CumulitiveUI = nullptr;
    auto* shake = pool->Emit<game::ShakeCameraEffect>(cameraTemplate.Get(), false, true);
    platform::LogCapture log;
    shake->Play();
    // The list must hold exactly this one message, so a missing panel is passed over silently
    // while a missing field shake is logged.
    EXPECT_EQ(log.Texts(platform::LogType::Error),
              std::vector<std::string>{"Not found prefab with name ShakeFieldEffect !"});
    // Nothing to shake: complete at once, and the kill timer sends it back.
    EXPECT_TRUE(shake->FreeInPool);
    EXPECT_TRUE(FieldAtRest());
}

TEST_F(RepaintShake, FadeOutShrinksTheShakesOffsetsAndWithoutItTheyKeepTheirSize) {
    for (bool fadeOut : {true, false}) {
        SCOPED_TRACE(fadeOut);
        auto node = GameObject::Create("Node");
        game::ShakeEffectByTween settings;
        settings.Target = node->transform();
        settings.Duration = 1.0f;
        settings.Vibrato = 50;
        settings.Randomness = 180.0f;
        // With equal x and y strengths an offset at full size lies on a circle of radius 2,
        // whatever its random angle.
        settings.Strenght = {2.0f, 2.0f, 0.0f};
        settings.FadeOut = fadeOut;
        Ref<platform::Tween> tween = settings.Shake();
        runtime->StepSeconds(0.9f);
        // The node started at the origin, so its distance from there is the current offset. At 0.9
        // s of 1 s a linear fade would leave 2 * 0.1 = 0.2, under the bound of 0.3, while without
        // a fade the full 2 remains.
        const float size = node->transform()->position().magnitude();
        if (fadeOut) {
            EXPECT_LT(size, 0.3f);
        } else {
            EXPECT_NEAR(size, 2.0f, 1e-4f);
        }
        // This brings the total to 1.1 s, past the duration of 1 s. With or without the fade the
        // node must end where it began.
        runtime->StepSeconds(0.2f);
        EXPECT_FALSE(tween->IsActive());
        EXPECT_TRUE(Near(node->transform()->position(), Vector3::zero()));
    }
    // Default settings have no target, and Shake then returns null instead of a tween; callers
    // have to check for it.
    game::ShakeEffectByTween none;
    EXPECT_EQ(none.Shake(), nullptr);
}

TEST_F(RepaintShake, ACopiedPunchPunchesItsTargetsWorldPositionAndEndsAtRest) {
    auto parent = GameObject::Create("Parent");
    parent->transform()->set_localScale({2.0f, 2.0f, 1.0f});
    auto node = GameObject::Create("Node");
    node->transform()->SetParent(parent->transform(), false);
    // The world position is set after parenting, so under a scale of 2 the local position becomes
    // (0.5, 0.5). A punch applied to the local position would move the node twice as far in the
    // world.
    node->transform()->set_position({1.0f, 1.0f, 0.0f});
    game::PunchEffectByTween project;
    project.Direction = {0.0f, 1.0f, 0.0f};
    project.Duration = 1.0f;
    project.Vibrato = 1;
    // The target is set on the copy alone. The original keeps its settings without a target, which
    // the last line of the test checks through its null result.
    game::PunchEffectByTween settings(project);
    settings.Target = node->transform();
    Ref<platform::Tween> tween = settings.Punch();
    ASSERT_NE(tween, nullptr);
    // Pushed along the world's y axis (the parent's scale does not change it) and sprung back.
    runtime->StepSeconds(0.5f);
    EXPECT_NEAR(node->transform()->position().x, 1.0f, 1e-5f);
    EXPECT_GT(node->transform()->position().y, 1.1f);
    // Rest at y = 1 plus the full direction of 1 gives 2, so the bound catches a punch that was
    // doubled by the parent's scale.
    EXPECT_LT(node->transform()->position().y, 2.0f);
    runtime->StepSeconds(0.6f);
    EXPECT_TRUE(Near(node->transform()->position(), {1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(project.Punch(), nullptr);
}

// ---- the floating bubble ----

TEST_F(RepaintShake, ABubbleFloatsAlongItsCurvesAndIsDestroyedOrStaysAtTheEnd) {
    for (bool killOnFinish : {true, false}) {
        SCOPED_TRACE(killOnFinish);
        auto object = GameObject::Create("Bubble");
        object->transform()->set_position({1.0f, 1.0f, 3.0f});
        auto bubble = object->AddComponent<game::BubbleFly>();
        bubble->FlyTime = 1.0f;
        // The curves give a factor over the flight, and the distances scale it: x = 1 + 4 * XCurve
        // and y = 1 + 2 * YCurve. Halfway that is (3, 0) and at the end (5, -1); z is not touched.
        bubble->XCurve = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        bubble->YCurve = platform::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, -1.0f);
        bubble->WidthDistance = 4.0f;
        bubble->UpDistance = 2.0f;
        bubble->KillOnFinish = killOnFinish;
        // The start step plays it from where it is then.
        runtime->StepSeconds(0.5f);
        const Vector3 half = object->transform()->position();
        // The tolerances allow the same timing error on both axes: 0.1 / 4 and 0.05 / 2 are both
        // 0.025 s of flight, room for the start step.
        EXPECT_NEAR(half.x, 3.0f, 0.1f);
        EXPECT_NEAR(half.y, 0.0f, 0.05f);
        EXPECT_EQ(half.z, 3.0f);
        runtime->StepSeconds(0.6f);
        if (killOnFinish) {
            // A handle turns false once its object is destroyed. The loop has to move on here,
            // because the checks below use the object and the bubble.
            EXPECT_FALSE(object);
            continue;
        }
        ASSERT_TRUE(object);
        EXPECT_FALSE(bubble->_isPlaying);
        EXPECT_TRUE(Near(object->transform()->position(), {5.0f, -1.0f, 3.0f}));
        // Another half second shows that a finished bubble stays at its end point and does not
        // start over or drift on.
        runtime->StepSeconds(0.5f);
        EXPECT_TRUE(Near(object->transform()->position(), {5.0f, -1.0f, 3.0f}));
    }
}

}  // namespace

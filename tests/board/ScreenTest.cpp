/*
 * Checks that the play field is scaled to the width of the UI root and that the back key clicks a
 * button. The scaler does its work during runtime steps and publishes the result through a static
 * current scale and a static event, so a test sets up the root, steps, and then reads them.
 * Because that state is shared by all scalers, the looped cases remove their objects and listeners
 * before the next one starts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "BoardFixtures.h"
#include "board/engine/AndroidBackButton.h"
#include "board/engine/FieldScaler.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"

using platform::GameObject;
using platform::Vector2;
using platform::Vector3;

namespace {

class ScreenTest : public board_test::WithRuntime {
protected:
    // The object must be created with a Rect transform, or the cast below would have no
    // RectTransform to find.
    platform::Handle<platform::RectTransform> MakeRoot(Vector2 size) {
        auto go = GameObject::Create("UIRoot", platform::TransformKind::Rect);
        go->AddComponent<platform::CanvasScaler>()->referenceResolution = {1000.0f, 1000.0f};
        auto rect = platform::HandleCast<platform::RectTransform>(platform::Handle<platform::Transform>(go->transform()));
        rect->sizeDelta = size;
        return rect;
    }
};

TEST_F(ScreenTest, NarrowScreensGetTheSmallerField) {
    struct Case {
        float width;
        float scale;
    };
    // At a height of 1000 the switch lies between widths 900 and 910. The narrow scale is 0.75
    // itself, not a fraction of the default 1.25.
    for (const Case& c : {Case{900.0f, 0.75f}, Case{910.0f, 1.25f}, Case{1200.0f, 1.25f}}) {
        auto root = MakeRoot({c.width, 1000.0f});
        auto field = GameObject::Create("Field");
        field->transform()->set_localPosition({2.0f, -4.0f, 0.0f});
        auto scaler = field->AddComponent<game::FieldScaler>();
        scaler->UIRoot = root;
        scaler->_defaultScale = 1.25f;
        std::vector<Vector2> raised;
        game::FieldScaler::OnScaleChanged() += [&](Vector2 s) { raised.push_back(s); };
        runtime->Step();
        EXPECT_EQ(field->transform()->localScale(), Vector3(c.scale, c.scale, c.scale)) << c.width;
        // The starting position is scaled along with the field: (2, -4) becomes (2.5, -5) at 1.25
        // and (1.5, -3) at 0.75. The depth is set to 1 whatever it was.
        EXPECT_EQ(field->transform()->localPosition(), Vector3(2.0f * c.scale, -4.0f * c.scale, 1.0f)) << c.width;
        EXPECT_EQ(game::FieldScaler::CurrentScale(), Vector2(c.scale, c.scale));
        EXPECT_EQ(raised.size(), 1u);
        // The listener refers to a vector local to this pass of the loop, so it must be gone
        // before the pass ends.
        game::FieldScaler::OnScaleChanged().Clear();
        platform::Object::Destroy(field);
        platform::Object::Destroy(root->gameObject());
        runtime->Step();
    }
}

TEST_F(ScreenTest, ARotatedScreenRescalesOnItsNextFrame) {
    auto root = MakeRoot({1000.0f, 1000.0f});
    auto field = GameObject::Create("Field");
    auto scaler = field->AddComponent<game::FieldScaler>();
    scaler->UIRoot = root;
    // With this set the position is left alone, so the depth stays 0 below instead of becoming 1.
    scaler->OnlyScale = true;
    runtime->Step();
    EXPECT_EQ(game::FieldScaler::CurrentScale(), Vector2(1.0f, 1.0f));
    root->sizeDelta = {500.0f, 1000.0f};
    runtime->Step();
    EXPECT_EQ(game::FieldScaler::CurrentScale(), Vector2(0.75f, 0.75f));
    EXPECT_EQ(field->transform()->localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    root->sizeDelta = {1000.5f, 1000.0f};
    // Rounded to 1000, the width is exactly the reference width and gives 1. Rounding up to 1001
    // would give 1.001.
    EXPECT_EQ(scaler->GetWidthScaleFactor(), 1.0f);  // 1000.5 rounds to even
}

TEST_F(ScreenTest, BackKeyClicksTheButtonBesideIt) {
    auto go = GameObject::Create("Close");
    auto button = go->AddComponent<platform::Button>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    go->AddComponent<game::AndroidBackButton>();
    platform::InputScript::TapKey(platform::KeyCode::Escape);
    runtime->StepFrames(3);
    // Three frames pass but one tap makes one click.
    EXPECT_EQ(clicks, 1);
    platform::InputScript::PressKey(platform::KeyCode::Return);
    runtime->StepFrames(2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace

/*
 * Drives single ZoomObject and TransformCondition components directly, with no zone or window
 * around them. The two hold their status differently: a ZoomObject keeps a flag that OnAction
 * sets, while a TransformCondition works it out from where its transform stands. Both report
 * through OnChangeStatus, which the tests subscribe to in order to count or record the
 * notifications.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/harness/TestRuntime.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "world/objects/TransformCondition.h"
#include "world/objects/ZoomObject.h"

namespace {

using game::ICondition;
using game::TransformCondition;
using game::ZoomObject;
using platform::GameObject;
using platform::Handle;
using platform::Vector2;
using platform::Vector3;

class ZoomObjects : public ::testing::Test {
protected:
    platform::harness::TestRuntime runtime;
};

TEST_F(ZoomObjects, CompletingNotifiesAndSwapsTheAfterCompleteObjects) {
    auto hide = GameObject::Create("Hide");
    auto show = GameObject::Create("Show");
    // Starts inactive so that both halves of the swap can be seen: hide goes from on to off, show
    // from off to on.
    show->SetActive(false);
    auto object = GameObject::Create("Key")->AddComponent<ZoomObject>();
    object->disableAfterComplete = hide;
    object->enableAfterComplete = show;
    std::vector<bool> seen;
    object->OnChangeStatus() += [&](ICondition* c) { seen.push_back(c->IsCompleted()); };

    // A false action notifies as well but swaps nothing, hence the sequence {false, true} further
    // down.
    object->OnAction(false);
    EXPECT_TRUE(hide->activeSelf());
    EXPECT_FALSE(show->activeSelf());
    object->OnAction(true);
    EXPECT_EQ(seen, (std::vector<bool>{false, true}));
    EXPECT_FALSE(hide->activeSelf());
    EXPECT_TRUE(show->activeSelf());
}

TEST_F(ZoomObjects, LoadStateUsesTheObjectsOwnFlag) {
    auto object = GameObject::Create("Key")->AddComponent<ZoomObject>();
    int raised = 0;
    object->OnChangeStatus() += [&](ICondition*) { ++raised; };
    // The argument does not reach the flag, yet one notification is still raised.
    object->LoadState(true);
    EXPECT_FALSE(object->IsCompleted()) << "the saved flag is not read back";
    EXPECT_EQ(raised, 1);

    // Sets the flag directly, without OnAction, to show that LoadState(false) does not clear it
    // either.
    object->completed = true;
    object->LoadState(false);
    EXPECT_TRUE(object->IsCompleted());
}

// Completes itself while being torn down, as a timeline ending with its object would.
class LateCompleter final : public ZoomObject {
public:
    void OnDestroy() override {
        // The base teardown has to come first: it is the state after it in which the action must
        // go unheard.
        ZoomObject::OnDestroy();
        OnAction(true);
    }
};

TEST_F(ZoomObjects, ADestroyedObjectIgnoresActions) {
    int raised = 0;
    auto object = GameObject::Create("Key")->AddComponent<LateCompleter>();
    object->OnChangeStatus() += [&](ICondition*) { ++raised; };
    GameObject::DestroyImmediate(object->gameObject());
    EXPECT_EQ(raised, 0);
}

TEST_F(ZoomObjects, ATapRaisesOnClick) {
    auto object = GameObject::Create("Key")->AddComponent<ZoomObject>();
    int clicks = 0;
    object->OnClick() += [&] { ++clicks; };
    platform::PointerEventData e;
    // Two taps give two clicks, and neither completes the object.
    object->OnPointerClick(e);
    object->OnPointerClick(e);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(object->IsCompleted());
}

struct PlacementCase {
    const char* what;
    Vector2 position;
    Vector3 rotation;
    bool complete;
};

TEST_F(ZoomObjects, TransformConditionPlacementTable) {
    // The target is (100, 50) at 90 degrees, with errorPosition left at its default. An offset of
    // 110 - 100 = 10 still passes and 10.01 does not, so the limit is inclusive. The angle has no
    // such slack: 91 fails, while 450 passes because 450 - 360 = 90.
    const PlacementCase cases[] = {
        {"at the target", {100, 50}, {0, 0, 90}, true},
        {"exactly errorPosition away", {110, 50}, {0, 0, 90}, true},
        {"just past errorPosition", {110.01f, 50}, {0, 0, 90}, false},
        {"at the target but rotated", {100, 50}, {0, 0, 91}, false},
        {"a full turn counts as the same angle", {100, 50}, {0, 0, 450}, true},
    };
    for (const PlacementCase& c : cases) {
        auto go = GameObject::Create("Part", platform::TransformKind::Rect);
        auto condition = go->AddComponent<TransformCondition>();
        // anchoredPosition exists on the rect transform, so the object must be created with
        // TransformKind::Rect for this cast to succeed.
        auto* r = dynamic_cast<platform::RectTransform*>(condition->transform());
        ASSERT_NE(r, nullptr);
        condition->targetPosition = {100, 50};
        condition->targetRotation = {0, 0, 90};
        r->anchoredPosition = c.position;
        r->set_localEulerAngles(c.rotation);
        EXPECT_EQ(condition->IsCompleted(), c.complete) << c.what;
    }
}

TEST_F(ZoomObjects, TransformConditionSkipSnapsThePositionOnlyAndNotifies) {
    auto go = GameObject::Create("Part", platform::TransformKind::Rect);
    auto condition = go->AddComponent<TransformCondition>();
    auto* r = dynamic_cast<platform::RectTransform*>(condition->transform());
    ASSERT_NE(r, nullptr);
    condition->targetPosition = {5, 5};
    // targetRotation keeps its default, and these 30 degrees are what leave the condition
    // incomplete after the snap.
    r->set_localEulerAngles({0, 0, 30});
    int raised = 0;
    condition->OnChangeStatus() += [&](ICondition*) { ++raised; };
    condition->OnAction(true);
    condition->LoadState(true);
    EXPECT_EQ(raised, 0) << "its state is its transform";
    condition->Skip();
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(r->anchoredPosition == Vector2(5, 5));
    EXPECT_FALSE(condition->IsCompleted()) << "the rotation is not snapped";
}

}  // namespace

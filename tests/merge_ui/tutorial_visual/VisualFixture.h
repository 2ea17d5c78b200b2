/*
 * Two builder functions assemble the bubble and the finger helper from bare objects, and the
 * board's SetUp registers them as content templates and hands them to the pool. Tests then take
 * live copies through MakeBubble and MakeHelper, so the code under test meets them as pooled
 * content. The accessors for finger, renderer and tap circle read the helper that MakeHelper
 * stored, so that call has to come first. StartMergeLevel and StartMatch3Level put a session in
 * place before they mark its level as started.
 */
#pragma once
// A 5 × 5 merge board whose pool holds a small speech bubble (balloon, frame, arrow, label, tap
// catcher, "Show" 0.2 s and "Hide" 0.3 s) and a finger helper (finger with a fingertip child,
// tap circle), a session keeper whose level start the test sets, and helpers that read the
// finger and record its engaged-cell announcements.

#include <string>
#include <vector>

#include "board/contents/Presentation.h"
#include "board/data/LevelDesign.h"
#include "merge_ui/DialogueFinger.h"
#include "merge_ui/tutorial/DialogueHelper.h"
#include "merge_ui/tutorial/SpeechBubbleMatch3.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tests/merge/MergeFixture.h"

namespace visual_test {

using platform::GameObject;
using platform::Handle;
using platform::Vector2Int;
using platform::Vector3;

inline constexpr const char* BubbleName = "TestSpeechBubble";
inline constexpr const char* HelperName = "TestDialogueHelper";
inline constexpr float ShowClipLength = 0.2f;
inline constexpr float HideClipLength = 0.3f;

// Opens the base's started flag to the test, so a level counts as started without a start being
// played.
class Sessions : public game::SessionAssistant {
public:
    void MarkStarted(bool started) { _isLevelStarted = started; }
};

// Returns the child and not the parent, so a caller can add a component to it or hang a further
// child below it in the same expression.
inline Handle<GameObject> Child(const Handle<GameObject>& parent, const char* name,
                                platform::TransformKind kind = platform::TransformKind::Plain) {
    auto child = GameObject::Create(name, kind);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// Each reference the bubble component holds is wired by hand here, as no saved asset fills these
// fields. The animator's states take their names from the bubble's own ShowClip and HideClip, so a
// renamed clip can't leave the template behind.
inline Handle<GameObject> BuildBubble() {
    auto root = GameObject::Create(BubbleName, platform::TransformKind::Rect);
    auto bubble = root->AddComponent<game::SpeechBubbleMatch3>();
    auto animator = root->AddComponent<game::NativeContentAnimator>();
    animator->animator = root->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->AddState("Idle");
    controller->AddState(game::SpeechBubbleMatch3::ShowClip, ShowClipLength);
    controller->AddState(game::SpeechBubbleMatch3::HideClip, HideClipLength);
    animator->animator->set_runtimeAnimatorController(controller);
    bubble->_animator = animator;
    auto balloon = Child(root, "Balloon", platform::TransformKind::Rect);
    // The static cast relies on the Rect kind passed to Child one line above. With the default
    // Plain kind it would not be valid.
    bubble->bubble = Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(balloon->transform()));
    bubble->label = Child(balloon, "Label", platform::TransformKind::Rect)->AddComponent<platform::TextLabel>();
    auto frame = Child(root, "Frame", platform::TransformKind::Rect);
    bubble->_characterFrame = Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(frame->transform()));
    auto arrow = Child(root, "Arrow", platform::TransformKind::Rect);
    bubble->_arrow = Handle<platform::RectTransform>(static_cast<platform::RectTransform*>(arrow->transform()));
    bubble->clickHandler = Child(root, "Catcher", platform::TransformKind::Rect)->AddComponent<platform::Button>();
    return root;
}

// Finger and helper point at each other: the finger needs its helper, and the helper drives the
// finger.
inline Handle<GameObject> BuildHelper() {
    auto root = GameObject::Create(HelperName);
    auto helper = root->AddComponent<game::DialogueHelper>();
    auto fingerObject = Child(root, "Finger");
    auto finger = fingerObject->AddComponent<game::DialogueFinger>();
    finger->_helper = helper;
    finger->_rend = fingerObject->AddComponent<platform::SpriteRenderer>();
    // The finger starts unseen, so a test that finds the renderer enabled knows that the code
    // under test turned it on.
    finger->_rend->set_enabled(false);
    auto tip = Child(fingerObject, "Tip");
    // The fingertip sits half a unit left of and above the finger's own origin, so the two points
    // can be told apart.
    tip->transform()->set_localPosition({-0.5f, 0.5f, 0.0f});
    finger->_tapPoint = Handle<platform::Transform>(tip->transform());
    helper->_finger = finger;
    auto circle = Child(root, "TapCircle");
    // Off from the start for the same reason as the renderer: CircleOn is true only after
    // something switched the circle on.
    circle->SetActive(false);
    helper->_tapCircle = circle;
    return root;
}

class VisualBoard : public merge_test::MergeBoard {
protected:
    void SetUp() override {
        // The base comes first because the lines below use its registry and pool.
        MergeBoard::SetUp();
        sessions = GameObject::Create("Sessions")->AddComponent<Sessions>();
        registry->SessionAssistant = sessions;
        // Registration is by name and outlives a single fixture, so the check keeps the next test
        // in the same process from registering the name again.
        if (!platform::Content::Contains(BubbleName)) platform::Content::RegisterTemplate(BubbleName, &BuildBubble);
        if (!platform::Content::Contains(HelperName)) platform::Content::RegisterTemplate(HelperName, &BuildHelper);
        UseTemplate(platform::Content::GetTemplate(BubbleName));
        UseTemplate(platform::Content::GetTemplate(HelperName));
        // Runs after both templates are in, so one refresh covers the two of them.
        pool->RefreshContents();
        engaged = [this](int count) { announced.push_back(count); };
        game::DialogueFinger::EngagedSlotsChanged() += engaged;
    }

    game::SpeechBubbleMatch3* MakeBubble() {
        auto* bubble = pool->Emit<game::SpeechBubbleMatch3>(pool->GetPrefab<game::SpeechBubbleMatch3>(BubbleName), false, true);
        bubble->Initialize();
        return bubble;
    }
    // Keeps the emitted helper in the member that the accessors below read. A second call moves
    // them all to the new helper.
    game::DialogueHelper* MakeHelper() {
        helper = pool->Emit<game::DialogueHelper>(pool->GetPrefab<game::DialogueHelper>(HelperName), false, true);
        helper->Initialize();
        return helper.Get();
    }
    game::DialogueFinger& Finger() { return *helper->_finger; }
    platform::SpriteRenderer& Renderer() { return *Finger()._rend; }
    Vector3 FingerAt() { return Finger().transform()->position(); }
    bool CircleOn() { return helper->_tapCircle->activeSelf(); }
    // A slot's point as the finger takes it: offset right and down by the template's 0.9.
    Vector3 Pointed(Vector3 point) { return point + Vector3{0.9f, -0.9f, -Finger().zPosition}; }
    Vector3 SlotPoint(int x, int y) { return SlotAt(x, y)->transform()->position(); }

    // Shows the finger as a routine of the helper, the way the helper step starts it.
    void Show(std::vector<Vector2Int> slots, std::vector<Vector3> points, int actionIndex) {
        // The lists are moved into the routine's own arguments, since it may go on running after
        // this call has returned.
        helper->StartCoroutine(helper->Show(std::move(slots), std::move(points), actionIndex));
    }

    // A session of the merge rule whose level has started.
    void StartMergeLevel() {
        StartMergeSession();
        sessions->MarkStarted(true);
    }
    // A session of a match-3 rule with the design's move budget, its level started.
    void StartMatch3Level() {
        StartSession(true);
        // Bound by reference to the session that StartSession has just made current, so rule and
        // design land in the live session and not in a copy.
        auto& session = *registry->SessionAssistant->CurrentSession();
        session.Match3Rule = rule;
        session.Design = platform::MakeRef<game::LevelDesign>();
        // Marked last, so a level that reads as started already has its rule and design.
        sessions->MarkStarted(true);
    }

    Handle<Sessions> sessions;
    Handle<game::DialogueHelper> helper;
    // One entry for each announcement, oldest first, so a test can check the order as well as the
    // counts.
    std::vector<int> announced;
    platform::Delegate<void(int)> engaged;
};

}  // namespace visual_test

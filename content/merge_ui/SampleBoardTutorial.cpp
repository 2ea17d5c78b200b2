/*
 * Builds the tutorial's pieces: the dialogue, the speech bubble, the helper with its pointing
 * finger, and the slot highlight with the slice its mask is made from. All five builders go to the
 * content registry, but only four of the templates are put in the pool; the slice is reached
 * through the highlight, which takes it from the registry while being built.
 * AddSampleTutorialTemplates registers, fills and refreshes the pool in one call, and the
 * tutorial's texts go separately into a term table.
 */
#include "content/merge_ui/SampleBoardTutorial.h"

#include <string>
#include <utility>

#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "content/ui/SampleParts.h"
#include "core/localization/LocalizationHelper.h"
#include "merge_ui/Dialogue.h"
#include "merge_ui/DialogueFinger.h"
#include "merge_ui/tutorial/DialogueHelper.h"
#include "merge_ui/tutorial/HighlightMaskSlice.h"
#include "merge_ui/tutorial/SlotHighlight.h"
#include "merge_ui/tutorial/SpeechBubbleMatch3.h"
#include "platform/content/Content.h"
#include "platform/render/Animation.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game::samples {
namespace {

using parts::Child;
using platform::GameObject;
using platform::Handle;

// A plain (non-rect) child for the board-space pieces.
Handle<GameObject> WorldChild(const Handle<GameObject>& parent, std::string name) {
    auto child = GameObject::Create(std::move(name));
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// The cast is unchecked: pass an object made with a rect transform, such as the bubble's root, and
// not one from WorldChild.
platform::RectTransform* Rect(const Handle<GameObject>& object) {
    return static_cast<platform::RectTransform*>(object->transform());
}

// A content animator over the object's legacy animation with the two clips.
Handle<ContentAnimator> ShowHideAnimator(const Handle<GameObject>& root, std::string_view stem, float seconds) {
    // Stops a clip from starting by itself, so Show and Hide run when the content animator asks
    // for them.
    root->AddComponent<platform::Animation>()->playAutomatically = false;
    auto animator = root->AddComponent<ContentAnimator>();
    // Each entry pairs the short name with a clip named after the stem, "Show" with "{stem}_Show";
    // both clips get the same length.
    for (const char* clip : {"Show", "Hide"})
        animator->Clips.push_back(
            {clip, platform::AnimationClip::Make(std::string(stem) + "_" + clip, seconds)});
    return animator;
}

Handle<GameObject> BuildDialogue() {
    auto root = GameObject::Create(std::string(DialogueTemplateName));
    auto dialogue = root->AddComponent<Dialogue>();
    dialogue->animator = ShowHideAnimator(root, DialogueTemplateName, DialogueClipSeconds);
    // Both canvases start switched off: the dialogue's set-up and its dialog steps turn them on.
    auto canvas = Child(root, "Canvas");
    dialogue->canvas = canvas->AddComponent<platform::Canvas>();
    dialogue->canvas->renderMode = platform::RenderMode::ScreenSpaceCamera;
    auto canvasBlack = Child(root, "CanvasBlack");
    dialogue->canvasBlack = canvasBlack->AddComponent<platform::Canvas>();
    dialogue->canvasBlack->renderMode = platform::RenderMode::ScreenSpaceCamera;
    auto black = Child(canvasBlack, "Black");
    dialogue->black = black->AddComponent<platform::Image>();
    // Black is hidden twice, by a clear colour and by being inactive, so showing it takes both a
    // colour and an activation.
    dialogue->black->color = platform::Color::clear();
    black->SetActive(false);
    // Sits directly under the root and belongs to neither canvas object, so switching one of those
    // off leaves it alone.
    dialogue->Fader = Child(root, "Fader")->AddComponent<platform::Image>();
    return root;
}

Handle<GameObject> BuildBubble() {
    // Created with a rect transform, unlike the other roots here, because the balloon, frame and
    // arrow are laid out inside it as rects.
    auto root = GameObject::Create(std::string(SpeechBubbleName), platform::TransformKind::Rect);
    auto bubble = root->AddComponent<SpeechBubbleMatch3>();
    auto animator = root->AddComponent<NativeContentAnimator>();
    animator->animator = root->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->AddState("Idle");
    // Each clip is entered from any state by its trigger, which the bubble sets to play it.
    for (const std::string& clip : {SpeechBubbleMatch3::ShowClip, SpeechBubbleMatch3::HideClip}) {
        // State, trigger and transition share the clip's name, which is how setting a trigger
        // leads to the state of that name; renaming one of the three alone would break the link.
        controller->AddState(clip, BubbleClipSeconds);
        controller->AddParameter(clip, platform::AnimatorControllerParameterType::Trigger);
        controller->AddAnyStateTransition(clip).conditions.push_back({platform::AnimatorConditionMode::If, clip, 0.0f});
    }
    animator->animator->set_runtimeAnimatorController(controller);
    bubble->_animator = animator;
    auto balloon = Child(root, "Balloon");
    Rect(balloon)->sizeDelta = {600.0f, 200.0f};
    bubble->bubble = Handle<platform::RectTransform>(Rect(balloon));
    bubble->label = parts::Label(balloon, "Text");
    bubble->_characterFrame = Handle<platform::RectTransform>(Rect(Child(root, "CharacterFrame")));
    bubble->_arrow = Handle<platform::RectTransform>(Rect(Child(root, "Arrow")));
    bubble->clickHandler = parts::ButtonIn(root, "TapCatcher");
    // Starts off, so a bubble catches no taps until this object is activated.
    bubble->clickHandler->gameObject()->SetActive(false);
    return root;
}

Handle<GameObject> BuildHelper() {
    auto root = GameObject::Create(std::string(DialogueHelperName));
    auto helper = root->AddComponent<DialogueHelper>();
    auto fingerObject = WorldChild(root, "Finger");
    auto finger = fingerObject->AddComponent<DialogueFinger>();
    finger->_helper = helper;
    finger->_rend = fingerObject->AddComponent<platform::SpriteRenderer>();
    finger->_rend->sprite = platform::Sprite::Named("tutorial_finger");
    // Hides the picture but keeps the object active, so the finger component and its tap point
    // stay available; the tap circle below is switched off as a whole instead.
    finger->_rend->set_enabled(false);
    // The fingertip sits up and left of the sprite's centre, where the tap circle goes.
    auto tip = WorldChild(fingerObject, "Tip");
    // With the finger unscaled and unturned at (3, 2), the tap point is (2.5, 2.5); to touch a
    // target, the finger has to stand 0.5 to the right of it and 0.5 below.
    tip->transform()->set_localPosition({-0.5f, 0.5f, 0.0f});
    finger->_tapPoint = Handle<platform::Transform>(tip->transform());
    helper->_finger = finger;
    auto circle = WorldChild(root, "TapCircle");
    circle->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("tutorial_tap_circle");
    circle->SetActive(false);
    helper->_tapCircle = circle;
    return root;
}

// Numbers the sprites from 0, so a stem of "highlight_side_" with a count of 4 asks for
// "highlight_side_0" to "highlight_side_3"; a count of 0 gives an empty list.
std::vector<platform::Ref<platform::Sprite>> Pictures(const char* stem, int count) {
    std::vector<platform::Ref<platform::Sprite>> list;
    for (int i = 0; i < count; ++i) list.push_back(platform::Sprite::Named(std::string(stem) + std::to_string(i)));
    return list;
}

Handle<GameObject> BuildSlice() {
    auto root = GameObject::Create(std::string(HighlightSliceName));
    auto slice = root->AddComponent<HighlightMaskSlice>();
    // One picture per corner, eight inner corners (vertical then horizontal continuations).
    slice->_sidePart = Pictures("highlight_side_", 4);
    slice->_sidePartVerical = Pictures("highlight_side_vertical_", 4);
    slice->_outerAnglePart = Pictures("highlight_outer_", 4);
    slice->_innerAnglePart = Pictures("highlight_inner_", 8);
    slice->_middlePart = Pictures("highlight_middle_", 4);
    slice->_middlePartNoGradient = Pictures("highlight_full_", 4);
    // Quarter n becomes entry n of _part, in the same corner order as the lists above that hold
    // one picture per corner. Their fixed length of 4 has to agree with CornerCount. The renderers
    // start without a sprite.
    for (int corner = 0; corner < FourSquaredMultislotSlicing::CornerCount; ++corner)
        slice->_part.push_back(WorldChild(root, "Quarter" + std::to_string(corner))->AddComponent<platform::SpriteRenderer>());
    return root;
}

Handle<GameObject> BuildHighlight() {
    auto root = GameObject::Create(std::string(SlotHighlightName));
    auto highlight = root->AddComponent<SlotHighlight>();
    highlight->animator = ShowHideAnimator(root, SlotHighlightName, HighlightClipSeconds);
    // The capture camera stays off until a show asks it for one picture.
    auto camera = WorldChild(root, "CaptureCamera");
    highlight->_cam = camera->AddComponent<platform::Camera>();
    highlight->_cam->orthographic = true;
    highlight->_cam->set_enabled(false);
    auto canvas = Child(root, "MaskCanvas");
    canvas->AddComponent<platform::Canvas>()->renderMode = platform::RenderMode::ScreenSpaceCamera;
    auto maskRoot = Child(canvas, "MaskRoot");
    maskRoot->SetActive(false);
    highlight->_mask = Child(maskRoot, "Mask")->AddComponent<platform::Image>();
    // Refers to the slice template itself, not to a child of the highlight, and needs it in the
    // registry at this moment, since the lookup's result is used straight away.
    highlight->_maskPart = platform::Content::GetTemplate(HighlightSliceName)->GetComponent<HighlightMaskSlice>();
    return root;
}

}  // namespace

const std::vector<std::string_view>& SampleTutorialTemplateNames() {
    static const std::vector<std::string_view> names = {DialogueTemplateName, SpeechBubbleName, DialogueHelperName,
                                                        SlotHighlightName};
    return names;
}

void RegisterSampleTutorialTemplates() {
    if (platform::Content::Contains(DialogueTemplateName)) return;
    // The slice first: the highlight's builder takes it from the registry.
    platform::Content::RegisterTemplate(std::string(HighlightSliceName), &BuildSlice);
    platform::Content::RegisterTemplate(std::string(DialogueTemplateName), &BuildDialogue);
    platform::Content::RegisterTemplate(std::string(SpeechBubbleName), &BuildBubble);
    platform::Content::RegisterTemplate(std::string(DialogueHelperName), &BuildHelper);
    platform::Content::RegisterTemplate(std::string(SlotHighlightName), &BuildHighlight);
}

void AddSampleTutorialTemplates(ContentPool& pool) {
    RegisterSampleTutorialTemplates();
    for (std::string_view name : SampleTutorialTemplateNames()) {
        Handle<GameObject> root = platform::Content::GetTemplate(name);
        // A name without a template is passed over. The folder matches the category added below.
        if (root) pool.Items.push_back({root->GetComponent<ALiveContent>(), "Tutorial"});
    }
    pool.Categories.push_back(TreeFolder{"Tutorial", ""});
    // Comes after both lists are filled, so the caller has no refresh to make.
    pool.RefreshContents();
}

void AddSampleTutorialTerms(InMemoryTermTable& table) {
    // Keys have the form "{prefix}/{token}", and a lookup has to build them the same way to find
    // the text.
    const std::string prefix = std::string(LocalizationHelper::MergeTutorialPrefix) + "/";
    table.Set(prefix + std::string(TutorialTapSpawnerToken), "Tap the bush twice to pick berries!");
    table.Set(prefix + std::string(TutorialWellDoneToken), "Well done! Tap here to go on.");
}

}  // namespace game::samples

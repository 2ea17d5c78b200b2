/*
 * Builds the curtain, a cassette with a tape made of repeated parts, and the tape part that the
 * tape's view copies. Both are registered, but only the curtain is listed by name. Building a
 * curtain fetches the tape part's template, so the part has to be registered first. Movement is
 * driven by animators whose states and flags are plain strings, and one helper creates all of them
 * with an idle state to rest in.
 */
#include <string>
#include <utility>

#include "board/contents/Presentation.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/Curtain.h"
#include "features/obstacles/TapeView.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {

namespace {

using platform::AnimatorController;
using platform::AnimatorControllerParameterType;
using platform::GameObject;
using platform::Handle;

// Kept private to this code: the registration and the curtain builder are its only users.
constexpr std::string_view TapePartName = "CurtainTapePart";

// The new node is parented before anything is added to it, and the returned handle lets calls be
// chained.
Handle<GameObject> Child(const Handle<GameObject>& parent, const char* name) {
    auto child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// An animator with an idle default state, the given states and bool flags.
Handle<platform::Animator> AddAnimator(const Handle<GameObject>& node, const char* idle,
                                       std::initializer_list<std::pair<const char*, float>> states,
                                       std::initializer_list<const char*> flags) {
    // A fresh controller is made for each node, so states added for one animator never appear in
    // another.
    auto controller = platform::MakeRef<AnimatorController>();
    controller->name = std::string(node->name()) + "_controller";
    controller->AddState(idle, 1.0f, true);
    for (auto [state, length] : states) controller->AddState(state, length);
    for (const char* flag : flags) controller->AddParameter(flag, AnimatorControllerParameterType::Bool);
    // The default is chosen by name, so it must be the same string as the state added above. With
    // it set, the animator starts at rest and not in one of the action states.
    controller->defaultState = idle;
    auto animator = node->AddComponent<platform::Animator>();
    animator->set_runtimeAnimatorController(controller);
    return animator;
}

// One sprite on a node of its own, so that each shape can be switched on or off separately.
Handle<GameObject> Shape(const Handle<GameObject>& parent, const char* name, const char* sprite) {
    auto shape = Child(parent, name);
    shape->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named(sprite);
    return shape;
}

Handle<GameObject> BuildTapePart() {
    auto root = GameObject::Create(std::string(TapePartName));
    auto part = root->AddComponent<TapePart>();
    // Names are matched as exact text, so a state renamed here must be renamed wherever it is
    // played. The list of flags is empty: this animator has states but no parameters.
    part->Animator = AddAnimator(root, "part_idle",
                                 {{"endpart_dissppear", 0.25f},
                                  {"endpart_move", 0.25f},
                                  {"endpart_rot_1", 0.25f},
                                  {"endpart_rot_2", 0.25f},
                                  {"line_idle", 0.25f},
                                  {"line_dissappear", 0.25f},
                                  {"angle_idle_1", 0.25f},
                                  {"angle_idle_2", 0.25f},
                                  {"angle_rot_1", 0.25f},
                                  {"angle_rot_2", 0.25f}},
                                 {});
    part->_line = Shape(root, "Line", "curtain_tape_line");
    part->_angle = Shape(root, "Angle", "curtain_tape_angle");
    part->_end = Shape(root, "End", "curtain_tape_end");
    // Comes after the line, angle and end shapes are assigned, so the call finds all three in
    // place. Copies made from this part then start out as a line.
    part->ActivateLine();
    return root;
}

Handle<GameObject> BuildCurtain() {
    auto root = GameObject::Create(std::string(CurtainName));
    auto curtain = root->AddComponent<Curtain>();
    curtain->ShortName = "curtain";
    auto sound = root->AddComponent<ContentSound>();
    sound->Clips = {{"LayerDown", "Curtain_layer_down"}, {"Destroying", "Curtain_destroying"}};
    curtain->Sound = sound;

    auto cassette = Child(root, "Cassette");
    cassette->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("curtain_cassette");
    // Horizontal and vertical motion have separate states and separate flags. The disappearing
    // states last 1.1 seconds against 0.25 for the tape's end, so code that waits for them can't
    // use one common time.
    curtain->_cassetteAnimator = AddAnimator(cassette, "cassete_idle",
                                             {{"cassete_tape_end_horizontal", 0.25f},
                                              {"cassete_tape_end_vertical", 0.25f},
                                              {"cassete_disappear_horizontal", 1.1f},
                                              {"cassete_disappear_vertical", 1.1f}},
                                             {"hAction", "vAction"});
    // Shaking has its own node and animator below the cassette, so it can run while the cassette
    // is in any of its own states. It has no state besides idle, only the flag.
    curtain->_shakeAnimator = AddAnimator(Child(cassette, "Shake"), "shake_idle", {}, {"isShaking"});

    auto tape = Child(root, "Tape");
    auto view = tape->AddComponent<TapeView>();
    view->_startTapePart = Shape(tape, "TapeStart", "curtain_tape_start");
    // The start piece exists from the beginning but stays hidden until something wakes it.
    view->_startTapePart->SetActive(false);
    // Keeps the template's component, not a copy, so changes made through this handle would affect
    // later copies. The template must exist here, as the result is used without a check.
    view->_partRendPrefab = platform::Content::GetTemplate(TapePartName)->GetComponent<TapePart>();
    curtain->_view = view;
    return root;
}

}  // namespace

// Checks the curtain's name for both templates, so a repeated call leaves the registry as it was.
void RegisterCurtainTemplates() {
    if (platform::Content::Contains(CurtainName)) return;
    // The tape part is copied by the view, not emitted by the pool, so it is not in the list.
    platform::Content::RegisterTemplate(std::string(TapePartName), &BuildTapePart);
    platform::Content::RegisterTemplate(std::string(CurtainName), &BuildCurtain);
}

// Holds a single name but is still a list, in the same form as the other sample groups.
const std::vector<std::string>& CurtainTemplateNames() {
    static const std::vector<std::string> names = {std::string(CurtainName)};
    return names;
}

}  // namespace game::samples

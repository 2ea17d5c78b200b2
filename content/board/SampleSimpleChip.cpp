/*
 * Builds the plain chip's template and defines AddChipAnimator, which the riddle samples also use
 * for their animators. The chip's builder attaches sounds, an animator, a picture with one sprite
 * per colour and a death effect, and stores the handles in the SimpleChip component. The death
 * effect is looked up by a name that the riddle sample registers, so that registration has to come
 * before a chip is built if the chip is to have its burst.
 */
#include <algorithm>
#include <string>

#include "board/contents/Presentation.h"
#include "board/data/ItemColorUtils.h"
#include "board/engine/Side.h"
#include "content/board/SampleObstacles.h"
#include "content/board/SampleRiddle.h"
#include "board/contents/SimpleChip.h"
#include "board/contents/ItemColorController.h"
#include "board/contents/effects/AEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/text/Format.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// Designer values: the clip lengths of the chip's animator states, in seconds.
constexpr float AwakeLength = 0.3f;
constexpr float DestroyingLength = 0.4f;
constexpr float LandingLength = 0.2f;
constexpr float PressLength = 0.2f;

Handle<GameObject> Child(const Handle<GameObject>& parent, const char* name) {
    auto child = GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    return child;
}

// Every trigger the board fires on a chip.
void AddAnimator(const Handle<GameObject>& root, SimpleChip& chip) {
    // "Unpress" and "UnFlashing" reuse PressLength, so retuning the press changes all three. Both
    // flash triggers are listed here, so AddChipAnimator keeps these lengths and does not add its
    // own.
    chip.NativeAnimator = AddChipAnimator(root, "SimpleChip",
                                          {{"Awake", AwakeLength},
                                           {"Destroying", DestroyingLength},
                                           {"Landing", LandingLength},
                                           {"Press", PressLength},
                                           {"Unpress", PressLength},
                                           {"Flashing", 1.0f},
                                           {"UnFlashing", PressLength}});
}

// DeathEffect receives one entry per physical colour, all holding the same handle. When the death
// template is not found the list is left as it was, and the chip is still built.
Handle<GameObject> BuildSimpleChip() {
    auto root = GameObject::Create(std::string(SimpleChipName));
    auto chip = root->AddComponent<SimpleChip>();
    chip->ShortName = "chip";

    auto sound = root->AddComponent<ContentSound>();
    // The keys repeat the animator's trigger names, so a sound and a state can be addressed by the
    // same word.
    sound->Clips = {{"Awake", "SimpleChip_awake"},           {"Landing", "SimpleChip_landing"},
                    {"Destroying", "SimpleChip_destroying"}, {"Press", "SimpleChip_press"},
                    {"Unpress", "SimpleChip_unpress"},       {"Flashing", "SimpleChip_flashing"}};
    chip->Sound = sound;
    AddAnimator(root, *chip);

    // The visual root the appear animation scales, holding the picture it fades in.
    auto visual = Child(root, "Root");
    chip->_root = visual->transform();
    auto art = Child(visual, "Art");
    chip->_mainRend = art->AddComponent<platform::SpriteRenderer>();
    chip->_mainRend->sprite = platform::Sprite::Named("simple_chip");
    // The controller sits on the art object, next to the SpriteRenderer whose sprite it is set to
    // change.
    auto colors = art->AddComponent<ItemColorController>();
    colors->ActionType = ItemColorController::Action::ChangeSprite;
    for (ItemColor color : ItemColorUtils::PhysicalColors)
        colors->Sprites.push_back({color, platform::Sprite::Named(platform::Format("simple_chip_{0}", color))});
    // ItemColor::Unknown is not taken from the loop above, so it gets its own entry with the
    // neutral sprite the renderer starts with.
    colors->Sprites.push_back({ItemColor::Unknown, chip->_mainRend->sprite});

    // One death for every colour: the same burst, repainted in the chip's colour when played.
    if (platform::Handle<AEffect> death = TemplateComponent<AEffect>(SimpleChipDeathName))
        chip->DeathEffect.assign(ItemColorUtils::PhysicalColors.size(), death);
    return root;
}

}  // namespace

// Each table entry yields three things under one name: a state, a trigger parameter and a
// transition from any state. For example {"Press", 0.2f} gives a 0.2 second state "Press" that is
// entered from whatever is playing when the trigger "Press" is set. The names in the table must
// therefore match the triggers that callers fire.
Handle<NativeContentAnimator> AddChipAnimator(const Handle<GameObject>& root, std::string_view controllerName,
                                              std::initializer_list<std::pair<const char*, float>> triggers) {
    auto native = root->AddComponent<NativeContentAnimator>();
    native->animator = root->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = std::string(controllerName);
    // The idle state loops, unlike the trigger states below, so a chip that receives no trigger
    // keeps playing it.
    controller->AddState("Idle", 1.0f, true);
    for (const auto& [trigger, length] : triggers) {
        controller->AddState(trigger, length);
        controller->AddParameter(trigger, platform::AnimatorControllerParameterType::Trigger);
        controller->AddAnyStateTransition(trigger).conditions.push_back(
            {platform::AnimatorConditionMode::If, trigger, 0.0f});
    }
    // A booster's pick or a hint flashes the chip until it is let go: every chip may be picked.
    for (const char* flash : {"Flashing", "UnFlashing"}) {
        // A flash the caller already listed is skipped, which avoids a duplicate state and lets
        // the caller's length win: the plain chip keeps 1.0 for "Flashing", while the riddle bomb
        // gets 0.5 from here.
        if (std::any_of(controller->parameters.begin(), controller->parameters.end(),
                        [flash](const platform::AnimatorControllerParameter& p) { return p.name == flash; }))
            continue;
        controller->AddState(flash, 0.5f);
        controller->AddParameter(flash, platform::AnimatorControllerParameterType::Trigger);
        controller->AddAnyStateTransition(flash).conditions.push_back({platform::AnimatorConditionMode::If, flash, 0.0f});
    }
    // The mover's flags while the chip falls, one per direction.
    controller->AddParameter("Falling", platform::AnimatorControllerParameterType::Bool);
    // These are parameters only: no state or transition built here depends on them. The name is
    // "Fall" followed by the side's text, so it changes if ToString for Side changes.
    for (Side side : SideExtension::AllSides)
        controller->AddParameter("Fall" + platform::ToString(side), platform::AnimatorControllerParameterType::Bool);
    controller->defaultState = "Idle";
    // The controller is handed over once all its states and parameters are in place, so the
    // animator never holds a half-built one.
    native->animator->set_runtimeAnimatorController(controller);
    return native;
}

void RegisterSimpleChipTemplates() {
    if (platform::Content::Contains(SimpleChipName)) return;
    platform::Content::RegisterTemplate(std::string(SimpleChipName), &BuildSimpleChip);
}

const std::vector<std::string>& SimpleChipTemplateNames() {
    static const std::vector<std::string> names{std::string(SimpleChipName)};
    return names;
}

}  // namespace game::samples

/*
 * Builds the jump block with its sounds, animation states and picture, and a goal that targets it.
 * The goal finds the block through the content registry and takes the common flight and counter
 * from the sample goals, so both the block and the goal templates must be registered before the
 * goal is built. The block itself depends on no other template.
 */
#include "content/board/SampleJumpBlock.h"

#include <string>

#include "board/contents/Presentation.h"
#include "content/board/SampleGoals.h"
#include "content/board/SampleObstacles.h"
#include "features/obstacles/JumpBlock.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/CollectionGoal.h"
#include "match3/goals/TargetCounter.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

Handle<GameObject> BuildJumpBlock() {
    auto root = GameObject::Create(std::string(JumpBlockName));
    auto block = root->AddComponent<JumpBlock>();
    block->ShortName = "jump";
    auto sound = root->AddComponent<ContentSound>();
    // Each pair ties the name of a moment to the id of the clip played for it.
    sound->Clips = {{"Awake", "JumpBlock_awake"}, {"Destroying", "JumpBlock_destroying"}};
    block->Sound = sound;
    // The four hops share one length from the header, so a jump takes 0.3 s in whichever direction
    // and a change there reaches all four. The idle and end states are named by constants of
    // JumpBlock, which keeps them equal to the names the block uses; the other states are plain
    // strings and have to be kept equal by hand.
    block->NativeAnimator = AddChipAnimator(root, "JumpBlock",
                                            {{"Awake", 0.3f},
                                             {"Press", 0.2f},
                                             {"Unpress", 0.2f},
                                             {"jump backward", JumpBlockHopLength},
                                             {"jump forward", JumpBlockHopLength},
                                             {"jump left", JumpBlockHopLength},
                                             {"jump right", JumpBlockHopLength},
                                             {JumpBlock::IdleName, 0.5f},
                                             {JumpBlock::IdleSecondName, 0.7f},
                                             {JumpBlock::EndName, 0.3f}});
    auto icon = GameObject::Create("Icon");
    icon->transform()->SetParent(root->transform(), false);
    block->_icon = icon->AddComponent<platform::SpriteRenderer>();
    block->_icon->sprite = platform::Sprite::Named("jump_block");
    return root;
}

Handle<GameObject> BuildJumpBlockGoal() {
    auto root = GameObject::Create(std::string(JumpBlockGoalName));
    auto goal = root->AddComponent<JumpBlockGoal>();
    // Without the block's template the goal is still built, but its target is not set here.
    if (Handle<GameObject> target = platform::Content::GetTemplate(JumpBlockName))
        goal->target = target->GetComponent<ASlotContent>();
    goal->collectionEffect = GoalFlight();
    goal->counter = GoalCounter();
    return root;
}

}  // namespace

void RegisterJumpBlockTemplates() {
    // The block's name guards both registrations, and the block goes in first because the goal's
    // builder looks it up.
    if (platform::Content::Contains(JumpBlockName)) return;
    platform::Content::RegisterTemplate(std::string(JumpBlockName), &BuildJumpBlock);
    platform::Content::RegisterTemplate(std::string(JumpBlockGoalName), &BuildJumpBlockGoal);
}

const std::vector<std::string>& JumpBlockTemplateNames() {
    static const std::vector<std::string> names = {std::string(JumpBlockName), std::string(JumpBlockGoalName)};
    return names;
}

}  // namespace game::samples

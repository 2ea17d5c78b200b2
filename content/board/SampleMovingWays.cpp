/*
 * Builds the four templates of the moving ways: the extension, the road tile, the pet and the
 * candy. Each builder assembles one object and wires its components to each other, and the
 * registration ties the builders to their names. The pet gets an animator controller of its own
 * because it needs a run that lasts as long as a flag is set, while the candy manages with the
 * shared chip animator.
 */
#include "content/board/SampleMovingWays.h"

#include <string>

#include "board/contents/Presentation.h"
#include "content/board/SampleObstacles.h"
#include "features/topology/MovingWays.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

Handle<GameObject> BuildMovingWays() {
    auto root = GameObject::Create(std::string(MovingWaysName));
    root->AddComponent<BeeExtension>();
    return root;
}

Handle<GameObject> BuildRoadTile() {
    auto root = GameObject::Create(std::string(RoadTileName));
    auto tile = root->AddComponent<RoadTile>();
    tile->ShortName = "road";
    auto visual = root->AddComponent<RoadTileCompositeVisual>();
    // Tile and visual point at each other: the visual gets the tile here, and the tile gets the
    // visual below once its pictures are set. Both also hold the same road renderer, so a change
    // made through one shows in the other.
    visual->_tile = tile;
    visual->_rend = Renderer(root, "Road", "road_middle_0");
    visual->_petTile = platform::Sprite::Named("road_last");
    // Pictures counts from zero, so a count of 2 loads "road_middle_0" and "road_middle_1". The
    // first of them is also what the renderer shows to begin with.
    visual->_middleTile = Pictures("road_middle_", 2);
    visual->_angleTile = Pictures("road_angle_", 2);
    visual->_middleForFinish = Pictures("road_first_", 2);
    tile->_compositeVisual = visual;
    tile->RoadRenderer = visual->_rend;
    auto effect = GameObject::Create("FoldEffect");
    effect->transform()->SetParent(root->transform(), false);
    // Switched off so that the effect does not show with the tile; it has to be activated when
    // wanted.
    effect->SetActive(false);
    tile->Effect = effect;
    return root;
}

// Idle and a looping run held by the "Run" flag, and the triggered awakening and leaving.
Handle<NativeContentAnimator> PetAnimator(const Handle<GameObject>& root) {
    auto native = root->AddComponent<NativeContentAnimator>();
    native->animator = root->AddComponent<platform::Animator>();
    auto controller = platform::MakeRef<platform::AnimatorController>();
    controller->name = "Pet";
    controller->AddState("Idle", 0.5f, true);
    controller->AddState("Run", 0.45f, true);
    // "Run" names both a state and a flag. Setting the flag takes Idle to Run, and clearing it
    // takes Run back to Idle, so the run loops for as long as the flag stays set.
    controller->AddParameter("Run", platform::AnimatorControllerParameterType::Bool);
    controller->AddTransition("Idle", "Run").conditions.push_back({platform::AnimatorConditionMode::If, "Run", 0.0f});
    controller->AddTransition("Run", "Idle").conditions.push_back({platform::AnimatorConditionMode::IfNot, "Run", 0.0f});
    // Each name serves as state, trigger and transition target alike. Starting from any state lets
    // "Finish" cut in on a running pet as well as on an idle one. Neither state is marked as
    // looping, unlike Idle and Run.
    for (const auto& [trigger, length] : {std::pair{"Awake", 0.2f}, std::pair{"Finish", 0.3f}}) {
        controller->AddState(trigger, length);
        controller->AddParameter(trigger, platform::AnimatorControllerParameterType::Trigger);
        controller->AddAnyStateTransition(trigger).conditions.push_back(
            {platform::AnimatorConditionMode::If, trigger, 0.0f});
    }
    controller->defaultState = "Idle";
    // The controller is handed over only when its states, parameters and default state are all in
    // place.
    native->animator->set_runtimeAnimatorController(controller);
    return native;
}

Handle<GameObject> BuildPet() {
    auto root = GameObject::Create(std::string(PetName));
    auto pet = root->AddComponent<Pet>();
    pet->ShortName = "pet";
    pet->NativeAnimator = PetAnimator(root);
    auto sound = root->AddComponent<ContentSound>();
    // The clips are keyed by event name: a step is heard on "LayerDown" and the leaving on
    // "Destroying".
    sound->Clips = {{"LayerDown", "Pet_step"}, {"Destroying", "Pet_finish"}};
    pet->Sound = sound;
    Renderer(root, "Icon", "pet");
    return root;
}

Handle<GameObject> BuildCandy() {
    auto root = GameObject::Create(std::string(CandyName));
    auto candy = root->AddComponent<Candy>();
    candy->ShortName = "candy";
    // The trigger is "finish" here but "Finish" on the pet. They are different strings, so whoever
    // fires them must use the spelling of the content at hand.
    candy->NativeAnimator = AddChipAnimator(root, "Candy", {{"Awake", 0.2f}, {"finish", 0.4f}});
    Renderer(root, "Icon", "candy");
    return root;
}

}  // namespace

void RegisterMovingWaysTemplates() {
    // The extension's name stands for all four templates, which are registered together.
    if (platform::Content::Contains(MovingWaysName)) return;
    platform::Content::RegisterTemplate(std::string(MovingWaysName), &BuildMovingWays);
    platform::Content::RegisterTemplate(std::string(RoadTileName), &BuildRoadTile);
    platform::Content::RegisterTemplate(std::string(PetName), &BuildPet);
    platform::Content::RegisterTemplate(std::string(CandyName), &BuildCandy);
}

// Kept by hand in step with the registration above; a template missing here would be registered
// but not listed.
const std::vector<std::string>& MovingWaysTemplateNames() {
    static const std::vector<std::string> names = {std::string(MovingWaysName), std::string(RoadTileName),
                                                   std::string(PetName), std::string(CandyName)};
    return names;
}

}  // namespace game::samples

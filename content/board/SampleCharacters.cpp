/*
 * Builds the seven character boosters from one table. Characters() holds a row for each booster,
 * and registration, building and the name list all read it, so a new booster needs a row and not a
 * new builder. BuildBooster turns a row into a template: it adds the row's booster class, fills in
 * its look and attaches a hidden character, whose animator clips come from CharacterClips. The
 * shared booster object and start effect are registered first, because BuildBooster looks them up
 * by name.
 */
#include "content/board/SampleCharacters.h"

#include <functional>

#include "content/board/SampleObstacles.h"
#include "features/boosters/CharacterBoosters.h"
#include "board/contents/effects/ParticleEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Animator.h"
#include "platform/render/Renderer.h"
#include "platform/render/Skeleton.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// The object on the character's hand: a sprite in a sorting group with its trail.
Handle<GameObject> BuildBoosterObject() {
    auto root = GameObject::Create(std::string(CharacterBoosterObjectName));
    root->AddComponent<platform::SortingGroup>();
    root->AddComponent<platform::SpriteRenderer>();
    auto trail = GameObject::Create("3KA");
    trail->transform()->SetParent(root->transform(), false);
    trail->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("booster_trail");
    trail->SetActive(false);
    return root;
}

// Idle, claps and the booster clips; the clips raise the controller's events at set times.
platform::Ref<platform::AnimatorController> CharacterClips(const std::string& name) {
    using platform::AnimatorConditionMode;
    using platform::AnimatorControllerParameterType;
    auto controller = std::make_shared<platform::AnimatorController>();
    controller->name = name;
    controller->defaultState = "idle";
    controller->AddState("idle", 2.0f, true);
    controller->AddState("claps", 1.0f);
    // Each returned state is finished before the next AddState, so the code does not rely on
    // earlier references staying valid.
    auto& appear = controller->AddState("BoosterAppear", 1.0f);
    appear.motion->events = {{AppearObjectTime, "AppearObject", {}}, {AppearObjectEndTime, "AppearObjectEnd", {}}};
    controller->AddState("IdleBooster", 1.0f, true);
    auto& give = controller->AddState("Booster", 1.0f);
    give.motion->events = {{GiveObjectTime, "GiveObject", {}}};
    // Trigger names are lower case while two of the states they start are capitalised:
    // "boosterappear" leads to BoosterAppear and "booster" to Booster.
    for (const char* trigger : {"claps", "boosterappear", "booster"})
        controller->AddParameter(trigger, AnimatorControllerParameterType::Trigger);
    // Claps start only from idle, so they cannot cut into a booster clip; the two booster triggers
    // work from any state.
    controller->AddTransition("idle", "claps").conditions = {{AnimatorConditionMode::If, "claps", 0.0f}};
    controller->AddAnyStateTransition("BoosterAppear").conditions = {{AnimatorConditionMode::If, "boosterappear", 0.0f}};
    controller->AddAnyStateTransition("Booster").conditions = {{AnimatorConditionMode::If, "booster", 0.0f}};
    // These need no trigger: an exit time of 1.0 means the whole clip has played. An appearance
    // thus raises its events at 0.2 s and 0.8 s, ends at 1 s and goes on to IdleBooster, which
    // loops until a trigger comes; "booster" then leads through Booster back to idle.
    for (auto [from, to] : {std::pair{"claps", "idle"}, {"BoosterAppear", "IdleBooster"}, {"Booster", "idle"}}) {
        auto& back = controller->AddTransition(from, to);
        back.hasExitTime = true;
        back.exitTime = 1.0f;
    }
    return controller;
}

Handle<GameObject> BuildCharacter(const std::string& name) {
    auto root = GameObject::Create(name + "Character");
    auto art = GameObject::Create("Skeleton");
    art->transform()->SetParent(root->transform(), false);
    auto skeleton = art->AddComponent<platform::SkeletonAnimation>();
    auto data = std::make_shared<platform::SkeletonDataAsset>();
    data->name = name;
    data->bones = {{"root", {0.0f, 0.0f}}, {"hand", {0.4f, 0.6f}}, {"booster", {0.5f, 0.8f}}};
    data->animations = {{"idle", 2.0f}};
    skeleton->set_skeletonDataAsset(data);
    auto controller = root->AddComponent<CumulativeBoosterCharacterController>();
    // On the controller's object: the clips' events call the controller there.
    auto animator = root->AddComponent<platform::Animator>();
    animator->set_runtimeAnimatorController(CharacterClips(name));
    controller->_characterAnimator = animator;
    return root;
}

// One row of the table. The name views a constant with static storage, so it stays valid; add puts
// the concrete booster class on the given object and returns it as its base.
struct CharacterSample {
    std::string_view name;
    ItemColor color;
    int32_t amount;
    std::function<Handle<CumulitiveBooster>(const Handle<GameObject>&)> add;
};

template <class T>
Handle<CumulitiveBooster> AddBooster(const Handle<GameObject>& root) {
    // Goes through the raw pointer to get from T to its base, so T has to derive from
    // CumulitiveBooster.
    return Handle<CumulitiveBooster>(root->AddComponent<T>().Get());
}

// Colours are not unique: Dinek and Vanya are both Red, with amounts 12 and 15, so only the name
// identifies a row.
const std::vector<CharacterSample>& Characters() {
    static const std::vector<CharacterSample> all = {
        {DinekBoosterName, ItemColor::Red, 12, &AddBooster<DinekBooster>},
        {FedunyaBoosterName, ItemColor::Green, 14, &AddBooster<FedunyaBooster>},
        {FrosyaBoosterName, ItemColor::Blue, 14, &AddBooster<FrosyaBooster>},
        {KotyaBoosterName, ItemColor::Yellow, 12, &AddBooster<KotyaBooster>},
        {ManunyaBoosterName, ItemColor::Purple, 12, &AddBooster<ManunyaBooster>},
        {PankratBoosterName, ItemColor::Orange, 12, &AddBooster<PankratBooster>},
        {VanyaBoosterName, ItemColor::Red, 15, &AddBooster<VanyaBooster>},
    };
    return all;
}

Handle<GameObject> BuildBooster(const CharacterSample& sample) {
    const std::string name(sample.name);
    auto root = GameObject::Create(name);
    Handle<CumulitiveBooster> booster = sample.add(root);
    booster->Color = sample.color;
    booster->Amount = sample.amount;
    // A reference, so the settings below are written into the booster itself and not into a copy.
    auto& look = booster->BusterDecorationDesc;
    look.Icon = platform::Sprite::Named(name + "_icon");
    look.BigIcon = platform::Sprite::Named(name + "_big_icon");
    look.BonusIcon = platform::Sprite::Named(name + "_bonus");
    look.PanelColor = platform::Color::white();
    look.BonusPrefab = platform::Content::GetTemplate(CharacterBoosterObjectName);
    // The start effect carries Kotya's name but is set on all seven boosters.
    look.StartEffect = TemplateComponent<ParticleEffect>(KotyaStartEffectName);
    // The character is the booster's own part: only the panel makes copies of it.
    auto character = BuildCharacter(name);
    character->transform()->SetParent(root->transform(), false);
    character->SetActive(false);
    look.Character = character;
    return root;
}

}  // namespace

void RegisterCharacterTemplates() {
    // One name stands for the whole set: once Dinek is registered, a further call does nothing.
    if (platform::Content::Contains(DinekBoosterName)) return;
    platform::Content::RegisterTemplate(std::string(CharacterBoosterObjectName), &BuildBoosterObject);
    platform::Content::RegisterTemplate(std::string(KotyaStartEffectName), [] {
        auto root = GameObject::Create(std::string(KotyaStartEffectName));
        root->AddComponent<ParticleEffect>();
        return root;
    });
    // The builder may keep a reference to its row because the table is static and outlives the
    // loop; rows held in a local list would dangle.
    for (const CharacterSample& sample : Characters())
        platform::Content::RegisterTemplate(std::string(sample.name), [&sample] { return BuildBooster(sample); });
}

// The order is that of registration: the two shared templates, then the table's rows.
const std::vector<std::string>& CharacterTemplateNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> all = {std::string(CharacterBoosterObjectName), std::string(KotyaStartEffectName)};
        for (const CharacterSample& sample : Characters()) all.emplace_back(sample.name);
        return all;
    }();
    return names;
}

}  // namespace game::samples

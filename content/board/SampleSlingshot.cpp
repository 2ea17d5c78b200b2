/*
 * Registers two boosters and the shot effect that the slingshot uses. The slingshot's builder
 * fetches the shot's template from Content and keeps it as its prefab, so the shot has to be
 * registered before a slingshot is built. Both boosters get their sounds from one helper, and the
 * second one also owns a character object that starts hidden.
 */
#include "content/board/SampleSlingshot.h"

#include "board/contents/Presentation.h"
#include "features/boosters/BedokurBooster.h"
#include "features/boosters/SelfDestroy.h"
#include "features/boosters/SlingshotBooster.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// The keys are the same for every booster and only the clip names vary. For "SlingshotBooster" the
// prefix is "SlingshotBooster_", which gives the clips "SlingshotBooster_begin" and
// "SlingshotBooster_used".
Handle<ContentSound> AddBoosterSound(const Handle<GameObject>& root, std::string_view name) {
    auto sound = root->AddComponent<ContentSound>();
    const std::string prefix = std::string(name) + "_";
    sound->Clips = {{"BoosterBeginSound", prefix + "begin"}, {"BoosterUsedSound", prefix + "used"}};
    return sound;
}

Handle<GameObject> BuildShot() {
    auto root = GameObject::Create(std::string(SlingshotShotName));
    auto renderer = root->AddComponent<platform::SpriteRenderer>();
    renderer->sprite = platform::Sprite::Named("slingshot_shot");
    // The shot carries its own time limit, separate from the three delays set on the booster, so
    // retuning one does not adjust the other.
    root->AddComponent<SelfDestroy>()->Time = 0.6f;
    return root;
}

Handle<GameObject> BuildSlingshot() {
    auto root = GameObject::Create(std::string(SlingshotBoosterName));
    auto booster = root->AddComponent<SlingshotBooster>();
    booster->sound = AddBoosterSound(root, SlingshotBoosterName);
    // This stores the registered template itself and not a new object, so the shot's name must be
    // known to Content at this point.
    booster->EffectPrefab = platform::Content::GetTemplate(SlingshotShotName);
    booster->_shockWaveDelay = 0.1f;
    booster->_timeBeforeExplosion = 0.3f;
    booster->_timeAfterExplosion = 0.5f;
    return root;
}

Handle<GameObject> BuildBedokur() {
    auto root = GameObject::Create(std::string(BedokurBoosterName));
    auto booster = root->AddComponent<BedokurBooster>();
    booster->sound = AddBoosterSound(root, BedokurBoosterName);
    // Hidden until the booster shows it at the picked slot.
    auto devil = GameObject::Create("Devil");
    devil->transform()->SetParent(root->transform(), false);
    devil->AddComponent<platform::SpriteRenderer>()->sprite = platform::Sprite::Named("bedokur");
    // The object is switched off after its renderer and sprite are set. The handle stored in
    // _devil is how the booster reaches it while it is inactive.
    devil->SetActive(false);
    booster->_devil = devil;
    return root;
}

}  // namespace

void RegisterSlingshotTemplates() {
    // All three templates are registered together, so the slingshot's name is enough to detect an
    // earlier call.
    if (platform::Content::Contains(SlingshotBoosterName)) return;
    platform::Content::RegisterTemplate(std::string(SlingshotShotName), &BuildShot);
    platform::Content::RegisterTemplate(std::string(SlingshotBoosterName), &BuildSlingshot);
    platform::Content::RegisterTemplate(std::string(BedokurBoosterName), &BuildBedokur);
}

const std::vector<std::string>& SlingshotTemplateNames() {
    static const std::vector<std::string> names = {std::string(SlingshotBoosterName),
                                                   std::string(BedokurBoosterName)};
    return names;
}

}  // namespace game::samples

#include "world/characters/CharacterHelper.h"

#include <vector>

#include "core/Contexts.h"
#include "core/generated/CharacterMatcher.h"
#include "core/world/IPoints.h"
#include "platform/render/Light2D.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Strings.h"
#include "ui/config/ObjectView.h"

namespace game::CharacterHelper {

std::deque<platform::Vector3> GetTarget(const std::string& points, platform::Vector3 defaultPosition,
                                        bool findOnScene) {
    WorldContext& world = *Contexts::sharedInstance()->world();
    IPoints* registry = world.hasPoints() ? world.points()->value.Get() : nullptr;
    std::deque<platform::Vector3> targets;
    for (const std::string& name : platform::Strings::Split(points, '+')) {
        platform::Vector3 p = registry ? registry->GetPoint(name) : platform::Vector3{};
        if ((p - platform::Vector3{}).sqrMagnitude() < 1e-10f) {
            p = defaultPosition;
            if (findOnScene)
                if (platform::Handle<platform::GameObject> found = platform::GameObject::FindHard(name))
                    p = found->transform()->position();
        }
        targets.push_back(p);
    }
    return targets;
}

void DisableLightOnCharacters() {
    CharacterContext& characters = *Contexts::sharedInstance()->character();
    for (CharacterEntity* character : characters.GetGroup(CharacterMatcher::Name())->GetEntities()) {
        if (!character->hasView()) continue;
        ObjectView* view = character->view()->view.Get();
        if (!view) continue;
        for (const platform::Handle<platform::Light2D>& light :
             view->gameObject()->GetComponentsInChildren<platform::Light2D>(true))
            light->set_enabled(false);
    }
}

}  // namespace game::CharacterHelper

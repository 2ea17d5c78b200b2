/*
 * Registers two templates, each a bare object with a single component, and lists their names in
 * the same order.
 */
#include "content/board/SampleMovingField.h"

#include "features/topology/MovingField.h"
#include "features/topology/MovingPlatform.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"

namespace game::samples {

void RegisterMovingFieldTemplates() {
    // The field's name answers for the platform too, since both are registered in one go; a second
    // call changes nothing.
    if (platform::Content::Contains(MovingFieldName)) return;
    platform::Content::RegisterTemplate(std::string(MovingFieldName), [] {
        auto root = platform::GameObject::Create(std::string(MovingFieldName));
        root->AddComponent<MovingFieldExtension>();
        return root;
    });
    // The platform draws nothing itself: its slots are drawn as moving parts.
    platform::Content::RegisterTemplate(std::string(MovingPlatformName), [] {
        auto root = platform::GameObject::Create(std::string(MovingPlatformName));
        root->AddComponent<MovingPlatform>();
        return root;
    });
}

// The static list is made once, on the first call, and the reference to it stays valid afterwards.
const std::vector<std::string>& MovingFieldTemplateNames() {
    static const std::vector<std::string> names = {std::string(MovingFieldName), std::string(MovingPlatformName)};
    return names;
}

}  // namespace game::samples

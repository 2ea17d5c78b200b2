#pragma once
// A character entity's body as the location gives it: a sample walker on the mansion's mesh,
// seen through a character view, as the entity's view and navigation.

#include <string>

#include "content/world/SampleNavMesh.h"
#include "core/generated/CharacterEntity.h"
#include "platform/math/Vectors.h"
#include "ui/config/ObjectView.h"
#include "world/characters/CharacterView.h"
#include "world/characters/NavigationComponent.h"

namespace testkit {

inline platform::Handle<game::Meta::Characters::NavigationComponent> GiveSampleWalker(game::CharacterEntity* character,
                                                                                      const std::string& name,
                                                                                      platform::Vector3 at) {
    platform::Handle<game::Meta::Characters::NavigationComponent> walker = game::samples::BuildSampleWalker(name, at);
    auto view = walker->gameObject()->AddComponent<game::Meta::Characters::CharacterView>();
    view->navigation = walker;
    character->AddView(platform::Handle<game::ObjectView>(view.Get()));
    character->AddNavigation(walker);
    return walker;
}

}  // namespace testkit

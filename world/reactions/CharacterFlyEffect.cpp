#include "world/reactions/CharacterFlyEffect.h"

#include "platform/render/Renderer.h"
#include "platform/scene/GameObject.h"

namespace game::Meta::Characters {

void CharacterFlyEffect::FlyTo(platform::Vector2, std::string, std::string, platform::Delegate<void()>, bool, bool) {}
void CharacterFlyEffect::Stop() { isFlying_ = false; }
void CharacterFlyEffect::ActivateObjects(bool activate) { _activatedCharacter = activate; }
void CharacterFlyEffect::ActivateSorting(bool) {}
void CharacterFlyEffect::Release() {}
platform::Handle<platform::SortingGroup> CharacterFlyEffect::GetSortingGroup() { return _sortingGroup; }
void CharacterFlyEffect::RegisterLookAtStandIn() {}
void CharacterFlyEffect::OnDisable() { Stop(); }
void CharacterFlyEffect::OnRemap(platform::ObjectRemap& remap) {
    for (auto& object : _disabledObjects) remap.Remap(object);
    remap.Remap(_targetTransform);
    remap.Remap(_startEffect);
    remap.Remap(_trail);
    remap.Remap(_endEffect);
    remap.Remap(_sortingGroup);
}
platform::Routine CharacterFlyEffect::Fly(platform::Vector2, std::string, std::string, platform::Delegate<void()>, bool,
                                          bool) {
    co_return;
}
void CharacterFlyEffect::SetActive(const platform::Handle<platform::GameObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace game::Meta::Characters

#include "core/world/Land.h"

#include "core/Contexts.h"
#include "platform/scene/GameObject.h"
#include "core/world/ISetup.h"

namespace game::Meta::World {

void Land::Awake() {
    _registered = false;  // a copy of a registered root is not registered
    _contexts = Contexts::sharedInstance();
    InputContext& input = *_contexts->input();
    // A second location root is a setup fault: the unique set refuses it and this one stays out.
    input.SetLand(platform::Handle<Land>(this));
    _registered = true;
    input.ReplaceCameraBounds(cameraBounds, zeroChapterBounds);
    if (Root) Root->SetActive(false);
}

void Land::OnDestroy() {
    // Only the registered root takes the component away; a refused second one leaves it be.
    if (!_registered) return;
    InputContext& input = *_contexts->input();
    if (!input.hasLand()) return;
    const platform::Handle<Land>& current = input.land()->value;
    if (!current || current.Get() == this) input.RemoveLand();
}

ISetup* Land::GetMetaGame() {
    if (!_metaGame && Root) _metaGame = Root->GetComponent<ISetup>();
    return _metaGame.Get();
}

void Land::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(Root);
    remap.Remap(_metaGame);
}

}  // namespace game::Meta::World

/*
 * Listens for touch positions on input entities and, when a touch passes the checks, puts a
 * ClickReaction on the player's character and sets its state to Play. Execute runs the checks in
 * order, then turns the screen point into a world point. The reaction isn't started here: it is
 * stored on the character entity, for the handler of the Play state to start. A failed check
 * leaves the reaction components as they were.
 */
#include "world/reactions/CharacterClickReactionSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/contexts/MetaDataContext.h"
#include "core/flags/ContextsFlags.h"
#include "core/generated/CharacterEntity.h"
#include "core/generated/InputMatcher.h"
#include "platform/base/Exception.h"
#include "platform/render/Camera.h"
#include "platform/render/Layers.h"
#include "platform/scene/GameObject.h"
#include "ui/windows/WindowsController.h"
#include "world/reactions/ClickReaction.h"
#include "world/reactions/DialogueReaction.h"

namespace game {

namespace {

constexpr const char* UILayerName = "UI";

platform::Ref<platform::ecs::Collector<InputEntity>> TouchCollector(const platform::Ref<Contexts>& contexts) {
    if (!contexts) throw platform::ArgumentNullError("contexts");
    return contexts->input()->CreateCollector({InputMatcher::TouchPosition().Added()});
}

// A missing controller, or one that isn't a WindowsController, counts as no window open, so taps
// still go through.
bool AnyWindowOpenOrOpening(Contexts& contexts) {
    if (!contexts.gameUI()->hasWindowsController()) return false;
    auto* windows = dynamic_cast<WindowsController*>(ContextsFlags::Windows(contexts));
    return windows && windows->HasActiveOrInProcessWindow();
}

}  // namespace

// The base is built before the members, so TouchCollector reads contexts, and throws on null,
// before the pointer is moved into _contexts.
CharacterClickReactionSystem::CharacterClickReactionSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(TouchCollector(contexts)), _contexts(std::move(contexts)) {
    if (_contexts->input()->hasCamera()) _camera = _contexts->input()->camera()->value;
}

bool CharacterClickReactionSystem::Filter(InputEntity* entity) { return entity->hasTouchPosition(); }

platform::Camera* CharacterClickReactionSystem::SceneCamera() {
    // The camera may arrive after the loop was built.
    if (!_camera && _contexts->input()->hasCamera()) _camera = _contexts->input()->camera()->value;
    return _camera.Get();
}

bool CharacterClickReactionSystem::CanMakeReaction(InputEntity* input) const {
    if (!input->isTouchUp() || !input->hasTouchTarget()) return false;
    const platform::Handle<platform::GameObject>& touched = input->touchTarget()->value;
    // The handle is tested first because the touched object may have been destroyed since the
    // touch was recorded.
    if (!touched || touched->layer() == platform::LayerMask::NameToLayer(UILayerName)) return false;
    if (AnyWindowOpenOrOpening(*_contexts)) return false;
    if (ContextsFlags::IsLoading(*_contexts)) return false;
    return !_contexts->metaData()->IsImportantAction();
}

bool CharacterClickReactionSystem::IsTap(InputEntity* input) const {
    if (!input->hasStartTouchPosition() || !input->hasTouchPosition()) return false;
    const platform::Vector3 start = input->startTouchPosition()->value;
    const platform::Vector2 end = input->touchPosition()->value;
    // The limit itself still counts: from (100, 200) to (103, 204) is a distance of 5, which is a
    // tap at the default of 5.
    return platform::Vector2::Distance({start.x, start.y}, end) <= _maxDelta;
}

void CharacterClickReactionSystem::Execute(std::vector<InputEntity*>& entities) {
    // Two fingers at once are a gesture, not a tap.
    if (entities.size() != 1) return;
    InputEntity* input = entities.front();
    if (!CanMakeReaction(input)) return;
    CharacterEntity* player = _contexts->character()->GetPlayer();
    if (!player) return;
    _activeCharacter = player;
    if (!IsTap(input)) return;
    platform::Camera* camera = SceneCamera();
    if (!camera) return;
    const platform::Vector2 screen = input->touchPosition()->value;
    // Only x and y of the result are used; the reaction's point is placed at z = 0 below.
    const platform::Vector3 world = camera->ScreenToWorldPoint({screen.x, screen.y, 0.0f});
    // A dialogue is stopped while the character still holds it as the current reaction, because
    // ReplaceReaction then puts the click in its place.
    if (player->hasReaction() && std::dynamic_pointer_cast<DialogueReaction>(player->reaction()->value))
        player->reaction()->value->Stop();
    player->ReplaceReaction(
        platform::MakeRef<ClickReaction>(player, platform::Vector3{world.x, world.y, 0.0f}, input->touchTarget()->value));
    // Set after the reaction, since the handler of Play reads the reaction component to know what
    // to start.
    player->ReplaceReactionState(ReactionState::Play);
}

}  // namespace game

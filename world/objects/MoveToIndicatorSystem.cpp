/*
 * Turns a TapIndicator input into a walk followed by a turn. Execute reads both positions from the
 * tap and hands the walk to the navigation helper, whose completion callback rotates the heroine.
 */
#include "world/objects/MoveToIndicatorSystem.h"

#include <utility>

#include "core/Contexts.h"
#include "core/contexts/CharacterContext.h"
#include "core/contexts/InputContext.h"
#include "core/generated/InputMatcher.h"
#include "world/characters/CharacterHelper.h"
#include "world/characters/CharacterNavigationExtensions.h"

namespace game {

MoveToIndicatorSystem::MoveToIndicatorSystem(platform::Ref<Contexts> contexts)
    : ReactiveSystem(contexts->input()->CreateCollector({InputMatcher::TapIndicator().Added()})),
      _contexts(std::move(contexts)) {}

bool MoveToIndicatorSystem::Filter(InputEntity* entity) { return entity->hasTapIndicator(); }

void MoveToIndicatorSystem::Execute(std::vector<InputEntity*>& entities) {
    CharacterEntity* player = _contexts->character()->GetPlayer();
    if (!player) return;
    // Only the first tap of a batch counts; others collected with it are dropped.
    const auto* tap = entities.front()->tapIndicator();
    const platform::Vector3 destination = tap->indicatorCharacterPosition;
    // Measured from where she will stand, not from where she is now: an indicator at (5, 3) with a
    // standing point of (2, 3) gives (3, 0). Kept by value for the callback.
    const platform::Vector3 direction = tap->indicatorPosition - destination;
    // The walk may end after the heroine's entity was released and reused; the creation index
    // tells the two apart.
    const int creationIndex = player->creationIndex();
    CharacterNavigationExtensions::WarpToViewPortAndMoveTo(
        player, destination, [player, creationIndex, direction](MoveCompleteStatus) {
            if (!player->isEnabled() || player->creationIndex() != creationIndex) return;
            CharacterHelper::RotateCharacter(player, direction, RotateSeconds);
        });
}

}  // namespace game

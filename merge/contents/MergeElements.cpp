/*
 * Gives resources their tap collection, which plays a sound for coins only and then destroys the
 * element, and their amount, which the session's merge rule decides.
 */
#include "merge/contents/MergeElements.h"

#include "board/contents/BoardSession.h"
#include "board/engine/Project.h"
#include "board/session/SessionInfo.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/rule/MergeDragRule.h"

namespace game {

void AResource::Collect() {
    if (name() == CollectionsManager::CoinResource) Project::SoundCall().Invoke("count_coins");
    DestroyImmediately(HitReason::Collect);
}

int32_t AResource::Amount() {
    SessionInfo* session = BoardSession::Current(*this);
    return session && session->MergeRule ? session->MergeRule->GetResourceCount(this) : 0;
}

}  // namespace game

/*
 * Keeps a level's outcome through three delegates that capture this, which is why the destructor
 * unsubscribes them; a win or loss overwrites the outcome, while the loop's end only fills an
 * empty one.
 */
#include "app/LevelEnd.h"

#include "board/engine/Project.h"

namespace vexa {

LevelEnd::LevelEnd()
    : _won([this](game::LevelRule*) { _outcome = Outcome::Won; }),
      _lost([this](game::LevelRule*) { _outcome = Outcome::Lost; }),
      _loopEnded([this] {
          if (_outcome == Outcome::None) _outcome = Outcome::LoopEnded;
      }) {
    game::Project::OnLevelWin() += _won;
    game::Project::OnLevelFailed() += _lost;
    game::Project::OnLevelPipelineComplete() += _loopEnded;
}

LevelEnd::~LevelEnd() {
    game::Project::OnLevelWin() -= _won;
    game::Project::OnLevelFailed() -= _lost;
    game::Project::OnLevelPipelineComplete() -= _loopEnded;
}

}  // namespace vexa

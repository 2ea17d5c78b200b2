#pragma once
// The in-level tutorial engine as the level rule sees it so far: it notes, once per level,
// whether the level has a move tutorial. With no tutorial data loaded no level has one.

#include "platform/scene/Component.h"

namespace game {

class TutorialManager : public platform::Behaviour {
public:
    bool MoveTutorOnCurrentLevel = false;

    virtual void Run() { MoveTutorOnCurrentLevel = false; }
};

}  // namespace game

#pragma once
// The board tutorials that teach one merge tool, as the tools panel sees them: each names the
// board item its tool must be used on. A least form: the tutorial steps themselves come with
// the board tutorials.

#include "merge_ui/tutorial/ATutorial.h"
#include "platform/scene/Handle.h"

namespace game {

class AMergeContent;
class ABubble;

class AToolTutorial : public ATutorial {
public:
    // The steps come with the tool tutorials; until then a tool tutorial never starts itself.
    void ProjectSubscribe() override {}
    void ProjectUnsubscribe() override {}
    bool IsCompleted() override { return false; }
    bool TryStartInternal() override { return false; }

    bool IsActive() const { return _active; }
    void set_IsActive(bool value) { _active = value; }
    // The item the taught tool is aimed at.
    virtual AMergeContent* Target() const { return TargetContent.Get(); }

    platform::Handle<AMergeContent> TargetContent;

private:
    bool _active = true;
};

class SettlerToolTutorial : public AToolTutorial {};
class DuplicatorToolTutorial : public AToolTutorial {};
class ChargerToolTutorial : public AToolTutorial {};
class AmplifierToolTutorial : public AToolTutorial {};

// The burster is taught on a bubble.
class BursterToolTutorial : public AToolTutorial {
public:
    AMergeContent* Target() const override;

    platform::Handle<ABubble> TargetBubble;
};

}  // namespace game

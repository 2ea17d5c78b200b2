#pragma once
// The player's place in the ratings journal on the notebook: position, status and absolute
// rating; hidden while the journal is not available.

#include <string>

#include "activities/journal/Journal.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class JournalPositionView : public platform::Behaviour {
public:
    JournalPositionView() = default;
    JournalPositionView(const JournalPositionView& o) = default;

    platform::Handle<platform::GameObject> root;
    platform::Handle<platform::TextLabel> positionView;
    platform::Handle<platform::TextLabel> idView;
    platform::Handle<platform::TextLabel> countView;

    void SetData();
    void Disable();

    // "gui/journal_status_" and the status's name.
    static std::string StatusToken(ReputationStatus status);
    // The own world's absolute rating, "0" while it is negative (the journal has not started).
    static std::string CountText(const Journal& journal);

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnEnable() override;
};

}  // namespace game

#pragma once
// The periodic quest hint: its text over the location and the arrow pointing at the quest's
// marker. The quest hint system picks the quest and the text token.

#include <string_view>

#include "platform/scene/Handle.h"
#include "ui/hints/HintPanel.h"

namespace platform {
class GameObject;
}

namespace game {

class QuestHintPanel : public HintPanel {
public:
    QuestHintPanel() = default;
    QuestHintPanel(const QuestHintPanel& o) = default;

    // Nothing during an important action, while a window is open or in zoom mode. Otherwise the
    // arrow goes to the target's marker when it has one, and the text shows.
    void SetData(const platform::Handle<platform::GameObject>& targetObject, std::string_view token);
    // The panel's show, then the hint sound once more.
    void Show(Action callback) override;
};

}  // namespace game

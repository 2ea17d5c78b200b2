#pragma once
// A mark that shows, whenever it is enabled, while some won subscriber has no reward entry yet.

#include "ui/elements/IconNotifier.h"

namespace game {

class SubscribersNotifier : public IconNotifier {
public:
    void OnEnable() override;
    // Marks when the record's entries are fewer than the subscribers counted.
    void Refresh();
};

}  // namespace game

#pragma once
// A debug overlay of the board: the selected item's name and grade and, for a spawner, its run
// data and grade data, refreshed every frame. Kept out of release scenes.

#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class TextLabel;
}

namespace game {

class AMergeContent;
class ASpawner;
class InfoPanel;
class Slot;

class SelectionInfo : public platform::Behaviour {
public:
    platform::Handle<InfoPanel> _infoPanel;
    platform::Handle<platform::TextLabel> _name;
    platform::Handle<platform::TextLabel> _grade;
    platform::Handle<platform::TextLabel> _startDrop;
    platform::Handle<platform::TextLabel> _maxDrop;
    platform::Handle<platform::TextLabel> _restoreDrop;
    platform::Handle<platform::TextLabel> _speedupDrop;
    platform::Handle<platform::TextLabel> _adsDrop;
    platform::Handle<platform::TextLabel> _timeLeft;
    platform::Handle<platform::TextLabel> _isCooldownComplete;
    platform::Handle<platform::TextLabel> _charges;
    platform::Handle<platform::TextLabel> _readyStacks;
    platform::Handle<platform::TextLabel> _drops;
    platform::Handle<platform::TextLabel> _spawnCost;

    // Outside developer builds the overlay switches itself off before it ever listens.
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    void SlotSelectionHandler(Slot* slot);
    // Fills every label from the current item; a label without data is emptied.
    void Refresh();
    AMergeContent* CurrentContent() const;
    ASpawner* CurrentSpawner() const;

private:
    platform::Handle<AMergeContent> _currentContent;
    platform::Handle<ASpawner> _currentSpawner;
    bool _listening = false;
};

}  // namespace game

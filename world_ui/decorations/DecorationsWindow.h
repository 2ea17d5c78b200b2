#pragma once
// The decorations window of one decorable object: one view per state slot, in state order. A tap
// on a view previews its state; a locked state is bought from the view's popup for coins or souls;
// finish keeps the shown state and cancel goes back. The window speaks to the decorations control
// system only through the object's entity (a preview state, a decoration signal).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/data/Resource.h"
#include "platform/scene/Handle.h"
#include "ui/windows/BaseWindow.h"
#include "world/buildings/IDecorationsWindow.h"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

namespace game {

class DecorationSaver;
class DecorationView;
class WorldEntity;

class DecorationsWindow : public BaseWindow, public IDecorationsWindow {
public:
    static constexpr const char* MissingEntityError = "DecorationsWindow: cannot find entity with id: ";
    static constexpr const char* SelectedDecorationVariable = "SelectedDecoration";
    static constexpr float SelectedScale = 1.12f;
    static constexpr float ScaleSeconds = 0.17f;
    // Locked states from this slot on are shown only once bought.
    static constexpr int32_t FirstHiddenLockedSlot = 3;

    DecorationsWindow() = default;
    // A copy keeps the designer's fields, not the object it was filled for.
    DecorationsWindow(const DecorationsWindow& o);

    std::vector<platform::Handle<DecorationView>> elements;
    platform::Handle<platform::GameObject> root;
    platform::Handle<platform::GameObject> closeButton;
    platform::Handle<platform::Button> finishButton;
    platform::Handle<platform::Button> cancelButton;
    int32_t levelForSouls = 4;

    void SetData(const std::string& id, int32_t selectedState, const DecorationPriceConfig::DecorationElement* prices,
                 DecorationSource decorationSource) override;
    void SetInitialState() override;
    void HideUI() override;
    // A view's tap: previews the state.
    void SetState(int32_t state);
    // A view's buy button.
    void BuyNewState(int32_t state);
    void OnFinish();
    void OnCancel();
    void Close() override;

    const std::string& ObjectID() const noexcept { return _objectID; }
    bool Finished() const noexcept { return _finished; }
    bool IsFirstDecor() const noexcept { return _isFirstDecor; }
    int32_t SelectedState() const noexcept { return _selectedState; }

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnAwakeAction() override;
    void OnShowAction() override;
    void OnHideAction() override;
    void OnEnableAction() override;
    void OnDisableAction() override;

private:
    WorldEntity* FindEntity() const;
    // Unlocks only the current state and state 0, once per object.
    void ResetSaveData();
    void UpdateVisual(int32_t state);
    bool SlotUnlocked(int32_t state) const;
    DecorationView* View(int32_t state) const;
    // The price of a state, when the table has a sellable one for it.
    std::optional<Resource> PriceOf(int32_t state) const;
    // Souls pay only from levelForSouls on.
    bool SoulsLevelUnreached(const Resource& price, int32_t level) const;
    static int32_t PlayerLevel();
    void OpenSoulsExplanation();
    void OpenCoinsTask(int32_t state, const Resource& price);

    platform::Handle<DecorationSaver> _decorationSaver;
    std::string _objectID;
    bool _isFirstDecor = false;
    bool _finished = false;
    int32_t _selectedState = 0;
    DecorationSource _source = DecorationSource::None;
    std::optional<DecorationPriceConfig::DecorationElement> _prices;
};

}  // namespace game

#pragma once
// Teaches putting a board item into the inventory and opening it again. Old saves have no
// storage button on the field: the first attempt moves it there, and nothing the player owns
// may be lost on the way.

#include <string_view>
#include <vector>

#include "board/Fwd.h"
#include "merge_ui/tutorial/ATutorial.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {

class ActionInfo;
class AMergeContent;
class Slot;
class StorageSlotContent;

class StorageTutorial : public ATutorial {
public:
    static constexpr std::string_view _step1Key = "storageContent1";
    static constexpr std::string_view _step2Key = "storageContent2";
    // Where a migrated storage button goes, and where what stood there goes first.
    static constexpr int32_t CellAX = 8, CellAY = 6, CellBX = 7, CellBY = 6;
    // Candidates in rows above this one are preferred when the storage button stands there too.
    static constexpr int32_t SplitRow = 2;

    void ProjectSubscribe() override;
    void ProjectUnsubscribe() override;
    bool IsCompleted() override;
    bool TryStartInternal() override;

    // Puts the storage button into cell A; none, with the free-slot wait set, when what stands
    // in A (or B) has nowhere to go.
    StorageSlotContent* MigrateStorageButtonToTheField();
    std::vector<platform::Ref<ActionInfo>> GetSecondStepActions() const;

private:
    void ContentMovedHandler(ABlock* content);
    void DataChangedHandler(AObject* data);
    StorageSlotContent* FindStorageContent();
    // Moves `item` off `from` without losing it: into the inventory's empty first cell, a free
    // cell, a cell whose storable item makes way into the inventory, or the rewards queue.
    bool Relocate(AMergeContent* item, Slot* from, const std::vector<Slot*>& reserved);

    platform::Handle<StorageSlotContent> _storageContent;
    // The board without a cell for the button is told once, not at every attempt.
    bool _noPlaceLogged = false;
};

}  // namespace game

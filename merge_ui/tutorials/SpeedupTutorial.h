#pragma once
// Teaches the first chest, the free speed-up of a spawner that ran out and of the first chest
// (shown by the info panel), and the first drop from an opened chest.

#include <string_view>

#include "board/Fwd.h"
#include "merge_ui/tutorial/ATutorial.h"
#include "platform/scene/Handle.h"

namespace game {

class AChestSpawner;
class ASpawner;
class InfoPanel;

class SpeedupTutorial : public ATutorial {
public:
    static constexpr std::string_view SpawnerRefreshKey = "srf";
    static constexpr std::string_view FirstChestKey = "FirstChest";
    static constexpr std::string_view FirstChestSpeedupKey = "FirstChestSpeedup";
    static constexpr std::string_view FirstChestDropKey = "FirstChestDrop";

    // Designer value: the merge info panel that shows the free speed-ups.
    platform::Handle<InfoPanel> _infoPanel;

    void ProjectSubscribe() override;
    void ProjectUnsubscribe() override;
    bool IsCompleted() override;
    bool TryStartInternal() override;

    bool TryStartFirstChestTutorial();
    bool TryStartSpawnerSpeedupTutorial();
    bool TryStartForSpawner(ASpawner* spawner);
    bool TryStartFirstChestDropTutorial(AChestSpawner* chest);
    // Whether the free speed-up takes this spawner; the speed-up search offers only these.
    static bool AcceptsFreeSpeedup(ASpawner* spawner);

private:
    void SpawnerRunOutHandler(ABlock* block);
    void ContentMovedHandler(ABlock* content);
    bool IsMarked(std::string_view key);
};

}  // namespace game

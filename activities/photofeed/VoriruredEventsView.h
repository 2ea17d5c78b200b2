#pragma once
// The photo feed's Events view: the timed event still to come (its countdown to the start),
// running (the leaderboard rows around the player and the countdown to the end) or absent.

#include <cstdint>
#include <string>
#include <vector>

#include "activities/photofeed/VoriruredWindow.h"
#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "activities/photofeed/IVoriruredWindow.h"

namespace platform {
class Button;
class GameObject;
class TextLabel;
}  // namespace platform

namespace game {

class VoriruredLeaderboardItem;

enum class EventsViewState : int32_t { Disabled = 0, Announced = 1, Activated = 2 };
PLATFORM_ENUM(EventsViewState, Disabled, Announced, Activated)

class VoriruredEventsView : public VoriruredBaseView, public IVoriruredEventsView {
public:
    // At least six rows.
    std::vector<platform::Handle<VoriruredLeaderboardItem>> _itemsPool;
    platform::Handle<platform::GameObject> _root;
    platform::Handle<platform::GameObject> _announcementRoot;
    platform::Handle<platform::GameObject> _disabledRoot;
    platform::Handle<platform::Button> infoButton;
    platform::Handle<platform::TextLabel> _AnnouncementTimer;
    platform::Handle<platform::GameObject> _timerRoot;
    platform::Handle<platform::TextLabel> _timer;

    void ShowGameLoopWindow();
    void SetState(EventsViewState state);
    void SetState(VoriruredEventViewState state) override;
    void SetEventData(const platform::Ref<morv::common::LeaderBoard>& data, OffersEntity* entity) override;
    void UpdateLeaderBoards(const morv::common::LeaderBoard& board);
    void AddTimer();
    void UpdatePreviewTimer(const std::string& text);
    void UpdateTimer(const std::string& text);

    // The board positions the rows show, in row order, for the player at `playerIndex` of `count`.
    static std::vector<int32_t> RowPositions(int32_t playerIndex, int32_t count);

    bool TimerUpdateEnabled() const noexcept { return _timerUpdateEnabled; }

    VoriruredEventsView() = default;
    VoriruredEventsView(const VoriruredEventsView& o);
    ~VoriruredEventsView() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    void Start() override;

protected:
    void OnDisableAction() override;
    void OnDestroyAction() override;

private:
    void RemoveTimer();

    OffersEntity* _eventEntity = nullptr;
    int32_t _eventCreationIndex = -1;
    platform::Ref<morv::common::LeaderBoard> _leaderbordData;
    bool _timerUpdateEnabled = false;
    bool _timerIsPreview = false;
    bool _infoBound = false;
};

}  // namespace game

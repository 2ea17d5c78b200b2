#pragma once
// The photo-feed window: the Profile, Events and Subs views, one tab each. It shows the Profile
// view whenever it is shown; the back key on the Subs view returns to Profile instead of closing.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/EnumInfo.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "platform/tasks/Fwd.h"
#include "ui/elements/BaseView.h"
#include "ui/windows/BaseWindow.h"
#include "activities/photofeed/IVoriruredWindow.h"

namespace platform {
class GameObject;
class TextLabel;
}  // namespace platform

namespace morv::common {
class LeaderBoard;
}  // namespace morv::common

namespace game {

class OffersEntity;
class VoriruredEventsView;
class VoriruredWindow;

enum class CurrentViewType : int32_t { Profile = 0, Events = 1, Subs = 2 };
PLATFORM_ENUM(CurrentViewType, Profile, Events, Subs)

// One of the window's views.
class VoriruredBaseView : public BaseView {
public:
    // Runs every time the view is switched to, before it shows.
    virtual void Init(VoriruredWindow& rootWindow) { _rootWindow = &rootWindow; }

protected:
    VoriruredWindow* _rootWindow = nullptr;
};

class VoriruredWindow : public BaseWindow, public IVoriruredWindow {
public:
    struct ViewWrapper {
        platform::Handle<VoriruredBaseView> View;
        CurrentViewType Type = CurrentViewType::Profile;
        platform::Handle<platform::GameObject> ActiveButton;
        platform::Handle<platform::GameObject> DisabledButton;
        platform::Handle<platform::TextLabel> _title;
        std::string _localizationKey;         // a format with one argument
        std::string _localizationKeyCurrent;  // its argument

        void SetActive(bool active) const;
    };

    // Where the Events view finds the running event and fetches its leaderboard: the events
    // helper's own, unless replaced (a test's server stands in that way).
    struct EventSource {
        std::function<bool(OffersEntity*&)> getActiveEvent;
        std::function<platform::Task<platform::Ref<morv::common::LeaderBoard>>(uint64_t)> loadLeaderBoard;
    };
    static EventSource& Events();

    std::vector<ViewWrapper> _views;

    void SetViewState(CurrentViewType type);
    void SetProfileActive();
    void SetSubsActive();
    void SetEventsActive(bool loadEventData) override;
    // Fetches the active event's leaderboard into the Events view.
    platform::Task<void> LoadEvent();
    IVoriruredEventsView* GetEventView() override;
    // The view of the first Events wrapper; none when it is not an events view.
    VoriruredEventsView* EventsView() const;

    bool ClosableByBack() override;
    void Close() override;

    CurrentViewType CurrentView() const noexcept { return _currentViewType; }

    VoriruredWindow() = default;
    VoriruredWindow(const VoriruredWindow& o) : BaseWindow(o), _views(o._views) {}
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void OnShowAction() override;

private:
    CurrentViewType _currentViewType = CurrentViewType::Profile;
    bool _closeByBack = false;
};

}  // namespace game

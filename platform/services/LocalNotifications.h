#pragma once
// Local notifications: scheduled by id for a wall-clock time, with a title, a text and a body
// (the longer text shown when the notification is opened; may be empty).

#include <cstdint>
#include <string>

#include "platform/base/Ref.h"

namespace platform {
class DateTime;
}

namespace platform::services {

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    // Scheduling an id again replaces the earlier notification.
    virtual void Schedule(int32_t id, const DateTime& fireTime, const std::string& title, const std::string& text,
                          const std::string& body) = 0;
    virtual void Remove(int32_t id) = 0;
    virtual void RemoveAll() = 0;
};

template <class I>
Ref<I> MakeDefaultService();
template <>
Ref<ILocalNotifications> MakeDefaultService<ILocalNotifications>();

}  // namespace platform::services

#pragma once
// Crash reporting: non-fatal reports, log lines attached to the next report, the collection
// switch, and a forced test crash (recorded headless, never carried out).

#include <string>

#include "platform/base/Ref.h"

namespace platform::services {

class ICrashReporting {
public:
    virtual ~ICrashReporting() = default;
    virtual void RecordNonFatal(const std::string& type, const std::string& message) = 0;
    virtual void Log(const std::string& line) = 0;
    virtual void SetCollectionEnabled(bool enabled) = 0;
    virtual bool IsCollectionEnabled() const = 0;
    virtual void ForceTestCrash() = 0;
};

template <class I>
Ref<I> MakeDefaultService();
template <>
Ref<ICrashReporting> MakeDefaultService<ICrashReporting>();

}  // namespace platform::services

#pragma once
// The metaData context with the automatic-test queries and the set of running important actions
// (names compared exactly; each held once).

#include <string>

#include "core/generated/MetaDataContextBase.h"

namespace game {

class MetaDataContext : public MetaDataContextBase {
public:
    MetaDataContext() = default;

    // Reads the metaData context of Contexts::sharedInstance(), whichever one it is called on.
    // False with None when no status is set.
    bool TryGetAutoTestStatus(AutoTestStatus& status);
    // The automatic test player is playing (not paused).
    bool IsAutoTest();

    bool IsImportantAction();
    // Each of the three replaces the component, also when the set did not change, so the
    // systems watching it run again.
    void AddImportantAction(const std::string& name);
    void RemoveImportantAction(const std::string& name);
    void RemoveAllImportantActions();
};

}  // namespace game

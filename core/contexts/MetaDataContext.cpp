/*
 * Answers whether an automatic test is playing and keeps the named set of running important
 * actions in a component. The test queries read the shared context, while the action methods work
 * on the instance they are called on.
 */
#include "core/contexts/MetaDataContext.h"

#include "core/Contexts.h"

namespace game {

namespace {
using NameSet = platform::HashSet<std::string>;
}

bool MetaDataContext::TryGetAutoTestStatus(AutoTestStatus& status) {
    status = AutoTestStatus::None;
    MetaDataContext& shared = *Contexts::sharedInstance()->metaData();
    if (!shared.hasAutoTest()) return false;
    status = shared.autoTest()->status;
    return true;
}

bool MetaDataContext::IsAutoTest() {
    // Needs no initial value: TryGetAutoTestStatus writes None before it can return false.
    AutoTestStatus status;
    return TryGetAutoTestStatus(status) && status == AutoTestStatus::Playing;
}

bool MetaDataContext::IsImportantAction() {
    return hasImportantActionSources() && importantActionSources()->IsActive();
}

void MetaDataContext::AddImportantAction(const std::string& name) {
    // The held set is edited in place, so earlier names stay; a missing component or a null set
    // gets a fresh one.
    platform::Ref<NameSet> sources = hasImportantActionSources() ? importantActionSources()->sources : nullptr;
    if (!sources) sources = platform::MakeRef<NameSet>();
    sources->Add(name);
    ReplaceImportantActionSources(std::move(sources));
}

void MetaDataContext::RemoveImportantAction(const std::string& name) {
    platform::Ref<NameSet> sources = hasImportantActionSources() ? importantActionSources()->sources : nullptr;
    if (sources)
        sources->Remove(name);
    else
        sources = platform::MakeRef<NameSet>();
    ReplaceImportantActionSources(std::move(sources));
}

void MetaDataContext::RemoveAllImportantActions() { ReplaceImportantActionSources(platform::MakeRef<NameSet>()); }

}  // namespace game

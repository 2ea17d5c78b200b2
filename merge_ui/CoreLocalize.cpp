#include "merge_ui/CoreLocalize.h"

#include "board/engine/Project.h"
#include "core/localization/LocalizationHelper.h"
#include "platform/base/StaticState.h"
#include "platform/ui/Graphics.h"

namespace game {

namespace {
struct Shared {
    CoreLocalize* instance = nullptr;
};
Shared& State() { return platform::StaticState<Shared>::Get(); }
}  // namespace

CoreLocalize* CoreLocalize::SharedInstance() { return State().instance; }
void CoreLocalize::set_SharedInstance(CoreLocalize* value) { State().instance = value; }

void CoreLocalize::Awake() {
    if (SharedInstance()) return;
    set_SharedInstance(this);
    Project::LocalizeCall() += platform::Bind(this, &CoreLocalize::LocalizeCallHandler);
}

// The hub forgets its listeners when the board scene goes; a service destroyed before that
// takes its own listener off, so no raise reaches it afterwards.
void CoreLocalize::OnDestroy() {
    if (SharedInstance() != this) return;
    Project::LocalizeCall() -= platform::Bind(this, &CoreLocalize::LocalizeCallHandler);
    set_SharedInstance(nullptr);
}

void CoreLocalize::LocalizeCallHandler(platform::TextLabel* label, const std::string& key, const std::string& prefix) {
    if (!label) return;
    const std::string group = prefix.empty() ? std::string(LocalizationHelper::MergePrefix) : prefix;
    label->set_text(LocalizationHelper::GetStringByToken(group + "/" + key));
}

}  // namespace game

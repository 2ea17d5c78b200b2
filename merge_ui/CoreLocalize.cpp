#include "merge_ui/CoreLocalize.h"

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
}

void CoreLocalize::OnDestroy() {
    if (SharedInstance() == this) set_SharedInstance(nullptr);
}

void CoreLocalize::LocalizeCallHandler(platform::TextLabel* label, const std::string& key, const std::string& prefix) {
    if (!label) return;
    const std::string group = prefix.empty() ? std::string(LocalizationHelper::MergePrefix) : prefix;
    label->set_text(LocalizationHelper::GetStringByToken(group + "/" + key));
}

}  // namespace game

#include "activities/offers/IOfferBehaviour.h"

#include <map>
#include <utility>

namespace game::OfferBehaviours {

namespace {
// The classes are code, not run state: they stay known across runtime restarts.
std::map<std::string, Factory>& Registry() {
    static std::map<std::string, Factory> registry;
    return registry;
}
}  // namespace

void Register(const std::string& className, Factory factory) { Registry()[className] = std::move(factory); }

platform::Ref<IOfferBehaviour> Create(const std::string& className) {
    auto it = Registry().find(className);
    return it == Registry().end() || !it->second ? nullptr : it->second();
}

}  // namespace game::OfferBehaviours

/*
 * Builds the two systems and adds them to the tree under fixed names, handing the contexts to the
 * review system alone.
 */
#include "services/external/ExternalFeature.h"

#include "services/external/PerformanceDataSystem.h"
#include "services/external/RateAppSystem.h"

namespace game {

ExternalFeature::ExternalFeature(const platform::Ref<Contexts>& contexts, std::string_view name) : SystemsTree(name) {
    Add("PerformanceDataSystem", platform::MakeRef<PerformanceDataSystem>());
    Add("RateAppSystem", platform::MakeRef<RateAppSystem>(contexts));
}

}  // namespace game

/*
 * Publishes this component in the shared metaData context on Awake and lets later callers fetch it
 * back, so Current gives null until an Awake has run with a root present.
 */
#include "world/objects/MetaParameters.h"

#include "core/Contexts.h"
#include "core/contexts/MetaDataContext.h"

namespace game {

void MetaParameters::Awake() {
    if (const platform::Ref<Contexts>& contexts = Contexts::sharedInstance())
        contexts->metaData()->ReplaceParameters(platform::Handle<IParameters>(this));
}

MetaParameters* MetaParameters::Current() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // The root may exist before any location has supplied parameters.
    if (!contexts || !contexts->metaData()->hasParameters()) return nullptr;
    return dynamic_cast<MetaParameters*>(contexts->metaData()->parameters()->parameters.Get());
}

}  // namespace game

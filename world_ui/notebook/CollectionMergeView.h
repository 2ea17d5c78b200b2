#pragma once
// The merge collection sub-tab. A stand-in until the merge collection is built: it has no content.

#include "world_ui/notebook/CollectionBaseView.h"

namespace game {

class CollectionMergeView : public CollectionBaseView {
public:
    CollectionMergeView() = default;
    CollectionMergeView(const CollectionMergeView& o) = default;

    void SetData() override {}
};

}  // namespace game

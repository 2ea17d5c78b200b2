#pragma once
// The merge collection sub-tab: one tile per merge chain of the game, event chains left out; a
// tap on a tile opens the chain's details in place of the list.

#include <string>
#include <vector>

#include "platform/scene/Handle.h"
#include "world_ui/notebook/CollectionBaseView.h"

namespace platform {
class RectTransform;
class ScrollRect;
class Transform;
}  // namespace platform

namespace game {

class CollectionElementInfo;
class CollectionMergeElementLarge;

class CollectionMergeView : public CollectionBaseView {
public:
    // The chain that shows its element even though it has a spawner.
    static constexpr const char* ElementShownChain = "LightingDeviceElement";
    static constexpr const char* TutorialLastStep = "CollectEnergyForDiscovery5";

    CollectionMergeView() = default;
    // A copy keeps the designer's fields, not the tiles made or subscribed.
    CollectionMergeView(const CollectionMergeView& o);

    platform::Handle<platform::Transform> mergeCollectionRoot;
    platform::Handle<CollectionElementInfo> elementInfo;
    platform::Handle<platform::RectTransform> instantiateRoot;
    platform::Handle<CollectionMergeElementLarge> elementPrefab;
    // Tiles in list order; the template may place some.
    std::vector<platform::Handle<CollectionMergeElementLarge>> elements;
    platform::Handle<platform::ScrollRect> _elementsScroll;

    void SetData() override;
    void UpdateContentsChain(const std::string& elementName);
    void CloseElementInfoView();
    void ReinitChain(const std::string& element);

    // The discovery tutorial points into the list: it must neither scroll nor be scrolled away.
    static bool IsTutorialLock();

    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<platform::Handle<CollectionMergeElementLarge>> _subscribed;
};

}  // namespace game

#pragma once
// The details of one merge chain in the merge collection: a grade tile for every grade of the
// element and of its spawner, the progress of the discovery rewards taken, and the button that
// completes the chain's collection once every reward is taken.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class GameObject;
class Image;
class TextLabel;
}  // namespace platform

namespace game {

class AMergeContent;
class CollectionMergeElementSmall;
class CollectionMergeView;

class CollectionElementInfo : public platform::Behaviour {
public:
    CollectionElementInfo() = default;
    // A copy keeps the designer's fields, not the chain shown.
    CollectionElementInfo(const CollectionElementInfo& o);

    platform::Handle<platform::Button> backButton;
    platform::Handle<platform::TextLabel> header;
    // The grade tiles placed in the template; a longer chain shows what fits.
    std::vector<platform::Handle<CollectionMergeElementSmall>> elements;
    platform::Handle<platform::TextLabel> itemsCount;
    platform::Handle<platform::Button> _rewardButton;
    platform::Handle<platform::TextLabel> _rewardDescription;
    platform::Handle<platform::GameObject> _rewardProgressBar;
    platform::Handle<platform::Image> _rewardFiller;
    platform::Handle<platform::TextLabel> _rewardProgress;
    platform::Handle<platform::TextLabel> _completedLabel;

    // Either content may be none; the spawner names the collection when there is one.
    void Init(CollectionMergeView* rootView, AMergeContent* element, AMergeContent* spawner);
    // Fills one grade tile per grade of the content from the next free tile on.
    void SetData(AMergeContent* content);
    void UpdateRewardPanel();
    // The merge collection of that name counts exactly as many entries as rewards taken.
    bool IsReadyForCompletion(const std::string& collectionKey) const;
    void RewardButtonClickedHandler();
    void Close();
    void ReinitRootHandler(const std::string& elementName);

    int32_t CurrentIndex() const noexcept { return _currentIndex; }
    int32_t DiscoveredCount() const noexcept { return _discoveredCount; }
    const std::string& CollectionKey() const noexcept { return _collectionKey; }

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void RewardTakenHandler();

    platform::Handle<CollectionMergeView> _rootView;
    int32_t _currentIndex = 0;
    int32_t _discoveredCount = 0;
    std::string _collectionKey;
    // Grades of the chain shown that found no tile.
    int32_t _unshownGrades = 0;
    bool _wired = false;
};

}  // namespace game

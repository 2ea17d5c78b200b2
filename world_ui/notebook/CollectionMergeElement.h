#pragma once
// The tiles of the merge collection: a chain tile on the main page (its top grade, its name and a
// mark while a discovery reward waits in the chain) and a grade tile in the chain's details
// (undiscovered, locked, reward waiting or done; a waiting reward is taken by a tap).

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Material;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class AMergeContent;

// The localised name of a merge element or chain, as the collection's tiles and details title it.
std::string MergeInfoName(const std::string& name);

class CollectionMergeElement : public platform::Behaviour {
public:
    CollectionMergeElement() = default;
    // A copy keeps the designer's fields; subscribers and the shown content stay with the original.
    CollectionMergeElement(const CollectionMergeElement& o);

    // Raised with the tile's element name.
    platform::Event<const std::string&> OnClick;
    platform::Event<> OnRewardTaken;
    platform::Handle<platform::Image> image;
    platform::Handle<platform::Button> clickButton;

    // Shows the grade (1-based) of the content and activates the tile.
    virtual void Init(AMergeContent* content, int32_t layer);
    virtual void OnClickHandler();
    // Deactivates the tile.
    void Disable();

    const std::string& MergeElementName() const noexcept { return _mergeElementName; }
    AMergeContent* CurrentContent() const noexcept { return _currentContent; }
    int32_t CurrentLayer() const noexcept { return _currentLayer; }

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    // A template of the content pool, which outlives the notebook.
    AMergeContent* _currentContent = nullptr;
    int32_t _currentLayer = 0;
    std::string _mergeElementName;

private:
    bool _wired = false;
};

class CollectionMergeElementLarge final : public CollectionMergeElement {
public:
    CollectionMergeElementLarge() = default;
    CollectionMergeElementLarge(const CollectionMergeElementLarge& o) = default;

    platform::Handle<platform::TextLabel> itemName;
    platform::Handle<platform::GameObject> indicator;

    void Init(AMergeContent* content, int32_t layer) override;
    void OnRemap(platform::ObjectRemap& remap) override;
};

class CollectionMergeElementSmall final : public CollectionMergeElement {
public:
    // The tile the discovery tutorial points at; it offers its reward while a tutorial runs.
    static constexpr std::string_view TUTORIAL_OBJECT_NAME = "MergeElementSmall (1)";
    static constexpr std::string_view RewardElement = "EnergyElement1";
    static constexpr std::string_view RewardPlace = "MergeCollectionReward";
    static constexpr float FadeInSeconds = 0.5f;

    CollectionMergeElementSmall() = default;
    CollectionMergeElementSmall(const CollectionMergeElementSmall& o);

    // Raised with the tile's element name once the information window it opened has closed.
    platform::Event<const std::string&> OnReinitCall;
    platform::Ref<platform::Material> _sepiaMaterial;
    platform::Handle<platform::Image> separator;
    platform::Handle<platform::Image> spawnerIcon;
    platform::Ref<platform::Sprite> _rewardSprite;
    platform::Ref<platform::Sprite> notDiscovered;

    void Init(AMergeContent* content, int32_t layer) override;
    void OnClickHandler() override;
    // Grants the grade's discovery reward with a fly-in from the tile and marks it taken.
    void AddReward();
    // The information window's close: once, then the chain opens again.
    void EventWrapper();
    void DisableSeparator();

    bool CanTakeReward() const noexcept { return _canTakeReward; }
    // Whether the grade is discovered and its reward taken, as the tile shows it (the tutorial's
    // tile offers its reward again until it is taken here).
    bool IsRewardTaken() const noexcept { return _isRewardTaken; }
    bool IsDiscovered() const noexcept { return _isDiscovered; }
    bool IsLocked() const noexcept { return _isLocked; }

    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void StopWaitingForClose();

    bool _canTakeReward = false;
    bool _isRewardTaken = false;
    bool _isDiscovered = false;
    bool _isLocked = false;
    bool _waitsForClose = false;
};

}  // namespace game

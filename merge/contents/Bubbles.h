#pragma once
// Bubbles: merge contents that hold an item for a limited time. A burst bubble releases its
// item onto its own slot; an expired standard bubble releases one coin element, an expired
// resource bubble vanishes.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/data/MergeRecords.h"
#include "merge/contents/AMergeContent.h"

namespace platform {
class Image;
}  // namespace platform

namespace game {

class ABubble : public AMergeContent {
public:
    static constexpr std::string_view DataKey = "bubble";
    static constexpr std::string_view ExpiredDropName = "CoinsElement";

    // Designer values.
    platform::Handle<platform::SpriteRenderer> _elementRend;
    platform::Handle<platform::SpriteRenderer> _bubbleRend;
    platform::Handle<platform::GameObject> _timer;
    // Its fill shows the elapsed part of the lifetime.
    platform::Handle<platform::Image> _cooldown;
    // Seconds between the burst effect and the release, and between the release and the end.
    float _burstDelay = 0.2f;
    float _dropDelay = 0.15f;

    bool IsMergable() const override { return false; }
    bool IsStorable() const override { return false; }
    bool IsSelectable() const override { return true; }
    void UpdateGradeIndicator() override {}
    platform::Ref<platform::Sprite> GetIcon(int32_t layerIndex) override;
    platform::Handle<platform::SpriteRenderer> GetMainRenderer() override;

    // The held item's name (empty without data) and grade (1 without data), and its picture.
    std::string ContentName() const { return _data ? _data->Name : std::string(); }
    int32_t ContentLayer() const { return _data ? _data->Index : 1; }
    platform::Ref<platform::Sprite> ContentIcon() const;
    const std::optional<ContentData>& Data() const { return _data; }
    bool IsExpired() const { return _isExpired; }
    bool IsNonExpirable() const { return _isNonExpirable; }
    // Gems asked to burst it.
    int32_t GetBurstPrice() const { return _price; }
    int32_t LivetimeSeconds() const { return _livetimeSeconds; }
    void MakeNonExpirable() { _isNonExpirable = true; }

    // Holds the item for `lifetimeSeconds` from now.
    virtual void SetContent(const std::string& contentName, int32_t grade, int32_t lifetimeSeconds) = 0;
    virtual void UpdateBurstPrice(AMergeContent* elementTemplate, int32_t grade);
    // Follows the cover and the lifetime; expires the bubble once its time has passed.
    virtual void UpdateState();
    virtual void OnExpire() { _isExpired = true; }

    // Releases the held item onto the bubble's slot and ends the bubble.
    void Burst();
    // Lifetime, burst price and the held item's picture; nothing outside a board session.
    void UpdateContentParams(const std::string& contentName, int32_t grade, int32_t lifetimeSeconds);

    void ApplyContentSettings(game::Slot* slot, SlotContent* info) override;
    void Initialize() override;
    void SaveActualDataTo(SlotContent& data) override;
    void Discolorize(bool isOn) override;
    void Update() override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

protected:
    platform::Routine PrepareDestroyEffect() override;
    // The held item from now on, expiring after `lifetimeSeconds`.
    void HoldContent(const std::string& contentName, int32_t grade, int32_t lifetimeSeconds);
    void HitSelf();

    std::optional<ContentData> _contentToDrop;

private:
    bool _isUnderCover = false;
    std::optional<ContentData> _data;
    int32_t _livetimeSeconds = 0;
    int32_t _price = 0;
    bool _isExpired = false;
    bool _isNonExpirable = false;
};

// Holds a copy of a merge result; can be burst for gems or an advertisement.
class StandartBubble : public ABubble {
public:
    void SetContent(const std::string& contentName, int32_t grade, int32_t lifetimeSeconds) override;
    // Releases one coin element of grade 1.
    void OnExpire() override;
};

// Holds a resource element drawn from its own table; bursting it costs no gems.
class ResourceBubble : public ABubble {
public:
    // Designer value: an entry is the element `Name` at grade `Count` + 1.
    std::vector<ElementProbabilityData> _resourcePribabilities;

    // Ignores the given item and holds a drawn resource; with nothing drawn the bubble vanishes.
    void SetContent(const std::string& contentName, int32_t grade, int32_t lifetimeSeconds) override;
    // Holds a resource drawn beforehand with GetResource.
    void SetDrawnContent(const std::string& resourceName, int32_t grade, int32_t lifetimeSeconds);
    void UpdateBurstPrice(AMergeContent* elementTemplate, int32_t grade) override;
    // Vanishes without releasing anything.
    void OnExpire() override;

    // One draw of the logic stream; false (empty name, grade 0) when the draw meets no entry.
    bool GetResource(std::string& name, int32_t& grade);
};

}  // namespace game

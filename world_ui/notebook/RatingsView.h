#pragma once
// The notebook's journal page: open once the ratings journal is available, with sub-tabs for the
// promotion and the ratings list. It remembers its sub-tab while the window instance lives.

#include <cstdint>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"
#include "world_ui/notebook/NotebookBaseView.h"

namespace platform {
class Image;
class Material;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class JournalTab;

class RatingsView : public NotebookBaseView {
public:
    // The promotion sub-tab, which the promotion task opens by this index.
    static constexpr int32_t PromoTab = 0;
    static constexpr const char* TutorialStepName = "RatingStep2";

    RatingsView() = default;
    RatingsView(const RatingsView& o) = default;

    std::vector<platform::Handle<JournalTab>> _tabs;
    platform::Handle<platform::TextLabel> _title;
    // The notebook tab's icon.
    platform::Handle<platform::Image> icon;
    platform::Ref<platform::Sprite> availableIconSprite;
    platform::Ref<platform::Sprite> notAvailableIconSprite;
    platform::Ref<platform::Material> notAvailableFontPreset;
    int32_t _activeTabIndex = 0;

    bool IsAvailable() const override;
    void Initialize(NotebookWindow& owner) override;
    // Shows the chosen sub-tab only; an index outside the sub-tabs is logged and changes nothing.
    void SetActiveTab(int32_t index);
    void UpdateData() override;
    void UpdateAvailability() override;

    void OnRemap(platform::ObjectRemap& remap) override;
};

}  // namespace game

#pragma once
// The notebook's history page: one tab per location chapter, opened on the player's chapter,
// with the chapter's figures in the shared progress view.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/scene/Handle.h"
#include "world_ui/notebook/NotebookBaseView.h"

namespace game {

class NotebookHistoryItem;
class NotebookProgressView;

class NotebookHistoryView : public NotebookBaseView {
public:
    // Chapter name to tab index.
    enum class Tabs : int32_t { Garden = 0, Castle = 1, Beach = 2 };

    NotebookHistoryView() = default;
    NotebookHistoryView(const NotebookHistoryView& o) = default;

    platform::Handle<NotebookProgressView> _progressView;
    std::vector<platform::Handle<NotebookHistoryItem>> _items;

    void Initialize(NotebookWindow& owner) override;
    void SetActiveTab(int32_t index);
    void UpdateData() override;

    // The tab of the chapter named so, or 0 when no tab has that name.
    static int32_t TabIndexOf(std::string_view chapter);

    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void DeselectAll();
    void Select(int32_t index);
};

}  // namespace game

#pragma once
// The settings entry of one jar of jam: its target count and its order, the integer parameters
// "count" and "order" of the jar's content record.

#include <string>
#include <string_view>

#include "platform/base/Event.h"
#include "platform/base/Ref.h"
#include "tools/editor/ContainerExtensionEntry.h"

namespace game {
class SlotContent;
}

namespace game::editor {

class ChipCollectorEntry final : public EnumeratedEntry {
public:
    ChipCollectorEntry() = default;
    ChipCollectorEntry(const ChipCollectorEntry& o) : EnumeratedEntry(o), _count(o._count), _order(o._order) {}

    platform::Handle<platform::InputField> _count;
    platform::Handle<platform::InputField> _order;
    // Raised with the jar's record after one of its values changed.
    platform::Event<platform::Ref<game::SlotContent>> DataChanged;

    void Initialize(platform::Ref<game::SlotContent> content);
    void CountChangedHandler(const std::string& text);
    void OrderChangedHandler(const std::string& text);

    void Awake() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void SetValue(std::string_view key, const std::string& text);

    platform::Ref<game::SlotContent> _data;
};

}  // namespace game::editor

#pragma once
// The photo feed's block of play statistics: nine titled counts, refreshed whenever it shows.

#include <cstdint>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class TitleWithCount;

class VoriruredStatisticView : public platform::Behaviour {
public:
    platform::Handle<platform::Transform> _root;
    platform::Handle<TitleWithCount> _rowTemplate;

    void UpdateData();
    // Makes rows until row `index` exists; none without a template.
    platform::Handle<TitleWithCount> GetElement(int32_t index);

    VoriruredStatisticView() = default;
    VoriruredStatisticView(const VoriruredStatisticView& o) : Behaviour(o), _root(o._root), _rowTemplate(o._rowTemplate) {}
    void OnEnable() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    std::vector<platform::Handle<TitleWithCount>> _data;
};

}  // namespace game

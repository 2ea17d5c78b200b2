#pragma once
// One-shot aids the player applies to one item of the merge board: the amplifier, the burster,
// the charger, the duplicator and the settler. While a tool is armed every item that is not a
// target is greyed out; the next tap on the board applies it.

#include <cstdint>
#include <string>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "platform/scene/Handle.h"

namespace platform {
class SpriteRenderer;
}  // namespace platform

namespace game {

class AMergeContent;
class Slot;

class AMergeTool : public ALiveContent {
public:
    // Designer values: the tool's icons by grade.
    std::vector<platform::Handle<platform::SpriteRenderer>> _icons;
    bool LastUsageSuccess = false;

    void Initialize() override;
    platform::Ref<platform::Sprite> GetIcon(int32_t index) override;
    void OnKill() override;
    void OnRemap(platform::ObjectRemap& remap) override;

    virtual int32_t _predefinedGrade() const { return 5; }
    // Names of templates the tool never applies to.
    virtual std::vector<std::string> excludedTargets() const;
    // The number the tool's description shows.
    virtual std::string GetValueForLocalization() const { return {}; }
    virtual bool IsSuitableTarget(AMergeContent* content) = 0;
    virtual bool TryApplyTo(Slot* slot) = 0;

    void UpdateTargets();
    bool HasTargets() const { return !_targets.empty(); }
    const std::vector<platform::Handle<AMergeContent>>& Targets() const { return _targets; }
    void Use(Slot* slot);
    // A tool with a forced target cannot be cancelled.
    bool CanBeCanceled() const;
    void ForceSingleTarget(AMergeContent* content);
    void OnComplete() { LastUsageSuccess = true; }
    void Discolorize(Slot* slot, bool isOn);

protected:
    std::vector<platform::Handle<AMergeContent>> _targets;
    platform::Handle<AMergeContent> _forcedTarget;
};

// The spawner's next drops come out one or two grades higher.
class AmplifierTool : public AMergeTool {
public:
    static constexpr int32_t ElementsCount = 16;
    std::string GetValueForLocalization() const override { return std::to_string(ElementsCount); }
    bool IsSuitableTarget(AMergeContent* content) override;
    bool TryApplyTo(Slot* slot) override;
};

// Pops a bubble for free.
class BursterTool : public AMergeTool {
public:
    static constexpr int32_t MaxGrade = 6;
    std::string GetValueForLocalization() const override { return std::to_string(MaxGrade); }
    bool IsSuitableTarget(AMergeContent* content) override;
    bool TryApplyTo(Slot* slot) override;
};

// The spawner's next tap spawns cost no energy.
class ChargerTool : public AMergeTool {
public:
    static constexpr int32_t FreeDropsCount = 8;
    std::string GetValueForLocalization() const override { return std::to_string(FreeDropsCount); }
    bool IsSuitableTarget(AMergeContent* content) override;
    bool TryApplyTo(Slot* slot) override;
};

// Drops a copy of the item next to it.
class DuplicatorTool : public AMergeTool {
public:
    static constexpr int32_t MaxGrade = 6;
    std::vector<std::string> excludedTargets() const override { return {"StorageSlotContent"}; }
    std::string GetValueForLocalization() const override { return std::to_string(MaxGrade); }
    bool IsSuitableTarget(AMergeContent* content) override;
    bool TryApplyTo(Slot* slot) override;
};

// Splits the item into two of the entry below it in its chain.
class SettlerTool : public AMergeTool {
public:
    static constexpr int32_t MaxGrade = 8;
    std::string GetValueForLocalization() const override { return std::to_string(MaxGrade); }
    bool IsSuitableTarget(AMergeContent* content) override;
    bool TryApplyTo(Slot* slot) override;
};

}  // namespace game

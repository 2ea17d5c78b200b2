#pragma once
// The board tutorials that teach one merge tool. Each first points at a board item the tool can
// act on (and brings forward or adds an order for what the tool would make of it), then asks the
// player to pick the tool from the panel; the panel aims the picked tool at the same item.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "merge_ui/tutorial/ATutorial.h"
#include "platform/base/Ref.h"
#include "platform/scene/Handle.h"

namespace game {

class AMergeContent;
class ABubble;
class ASlotContent;
class ASpawner;

namespace orders {
class OrderData;
}

class AToolTutorial : public ATutorial {
public:
    // The player owns at least one of the tool.
    static bool IsInStock(const std::string& toolId);
    // Contents of timed events are never taught on.
    static bool IsEventContent(AMergeContent* content);

    void ProjectSubscribe() override;
    void ProjectUnsubscribe() override;
    bool IsCompleted() override;
    void Clear() override;

    bool IsActive() const { return _active; }
    void set_IsActive(bool value) { _active = value; }
    // The item the taught tool is aimed at.
    virtual AMergeContent* Target() const { return TargetContent.Get(); }

    virtual std::string_view ToolId() const = 0;
    virtual std::string_view FirstStepKey() const = 0;
    virtual std::string_view SecondStepKey() const = 0;

    // The order tabs lift the tutorial's order above the shade during the first step.
    bool NeedShowOrder() const;
    // The panel points at the tool's button during the second step.
    bool NeedShowToolButton() const;

    virtual bool FirstStep();
    virtual bool SecondStep();
    // Of the saved orders, those asking for exactly one item that is not a spawner.
    std::vector<platform::Ref<orders::OrderData>> FindSuitableOrders();
    // The first order, walking the contents lowest grade first, whose item the tool would make
    // of that content; the content becomes the target. None: the highest grade is the target.
    platform::Ref<orders::OrderData> GetOrderForTutorial(const std::vector<platform::Ref<orders::OrderData>>& list,
                                                         const std::vector<AMergeContent*>& contents);
    virtual bool SuitableContentsCondition(AMergeContent* content);
    bool SecondStepCompleteCondition();

    platform::Handle<AMergeContent> TargetContent;

protected:
    void LayerChangedHandler(ASlotContent* content);
    virtual void SetTarget(AMergeContent* content) { TargetContent = platform::Handle<AMergeContent>(content); }
    // The start tests shared by the item tools: in stock, no tool picked, unlocked.
    bool MayStart();
    // Whether the picked tool is this tutorial's kind.
    virtual bool IsOwnTool() = 0;
    virtual bool SecondStepRefused();
    // The grade step from the target to the ordered item.
    virtual int32_t OrderLayerDelta() const { return 1; }
    // What the order must ask for: the content's own name and grade (a bubble's inner content).
    virtual std::string OrderName(AMergeContent* content) const;
    virtual int32_t OrderLayer(AMergeContent* content) const;
    virtual std::string_view SecondStepText() const { return {}; }
    // Shows the first step on the held target.
    bool ShowFirstStep(bool limitInteraction);

private:
    bool _active = true;
};

class DuplicatorToolTutorial : public AToolTutorial {
public:
    std::string_view ToolId() const override { return "DuplicatorTool"; }
    std::string_view FirstStepKey() const override { return "DuplicatorFirstStep"; }
    std::string_view SecondStepKey() const override { return "DuplicatorSecondStep"; }
    bool TryStartInternal() override;
    bool SuitableContentsCondition(AMergeContent* content) override;

protected:
    bool IsOwnTool() override;
};

class SettlerToolTutorial : public AToolTutorial {
public:
    std::string_view ToolId() const override { return "SettlerTool"; }
    std::string_view FirstStepKey() const override { return "SettlerFirstStep"; }
    std::string_view SecondStepKey() const override { return "SettlerSecondStep"; }
    bool TryStartInternal() override;
    bool SuitableContentsCondition(AMergeContent* content) override;
    bool SuitableContentCondition(AMergeContent* content) { return SuitableContentsCondition(content); }

protected:
    bool IsOwnTool() override;
    int32_t OrderLayerDelta() const override { return -1; }
    std::string_view SecondStepText() const override { return "SettlerSecondStep"; }
};

// The burster is taught on a bubble; orders are matched on the bubble's inner content.
class BursterToolTutorial : public AToolTutorial {
public:
    std::string_view ToolId() const override { return "BursterTool"; }
    std::string_view FirstStepKey() const override { return "BursterFirstStep"; }
    std::string_view SecondStepKey() const override { return "BursterSecondStep"; }
    AMergeContent* Target() const override;
    bool IsCompleted() override;
    bool TryStartInternal() override;
    bool FirstStep() override;
    bool SuitableContentsCondition(AMergeContent* content) override;
    void Clear() override;

    platform::Handle<ABubble> TargetBubble;

protected:
    void SetTarget(AMergeContent* content) override;
    bool IsOwnTool() override;
    std::string OrderName(AMergeContent* content) const override;
    int32_t OrderLayer(AMergeContent* content) const override;
};

// Taught on a spawner that can make the item of the timed order.
class AmplifierToolTutorial : public AToolTutorial {
public:
    std::string_view ToolId() const override { return "AmplifierTool"; }
    std::string_view FirstStepKey() const override { return "AmplifierFirstStep"; }
    std::string_view SecondStepKey() const override { return "AmplifierSecondStep"; }
    bool TryStartInternal() override;
    // TargetContent holds the spawner.
    bool FirstStep() override;

protected:
    bool IsOwnTool() override;
    bool SecondStepRefused() override { return !Target(); }
};

// Its first step comes only from the energy gate, on a spawner that could not spawn for want of
// energy; it listens to nothing on the hub.
class ChargerToolTutorial : public AToolTutorial {
public:
    std::string_view ToolId() const override { return "ChargerTool"; }
    std::string_view FirstStepKey() const override { return "ChargerFirstStep"; }
    std::string_view SecondStepKey() const override { return "ChargerSecondStep"; }
    void ProjectSubscribe() override {}
    void ProjectUnsubscribe() override {}
    bool TryStartInternal() override;
    bool TryStartFirstStep(ASpawner* target);
    bool TryStartSecondStep();

protected:
    bool IsOwnTool() override;
    bool SecondStepRefused() override { return !Target(); }
};

}  // namespace game

/*
 * Drives the board lessons for the merge tools, from choosing an item on the board to seeing the
 * matching tool picked. A change of content layer leads to a start attempt. For most tools that
 * attempt passes a shared gate, then tries the first step and falls through to the second when the
 * first answers false. The held target links the two: the first step chooses it and refuses to run
 * again while it is set, so a later start moves on to the second step. Clear drops the target. The
 * charger differs, as its first step is started directly with a given spawner.
 */
#include "merge_ui/ToolTutorials.h"

#include <algorithm>

#include "board/contents/RuntimeContentManager.h"
#include "board/engine/Project.h"
#include "board/session/FieldAssistant.h"
#include "board/session/SessionInfo.h"
#include "board/slots/Slot.h"
#include "merge/contents/ASpawner.h"
#include "merge/contents/Bubbles.h"
#include "merge/contents/BubblesBehaviour.h"
#include "merge/contents/MergeElements.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/orders/OrderData.h"
#include "merge/orders/OrdersAssistant.h"
#include "merge/rule/MergeDragRule.h"
#include "merge/rule/MergeTools.h"
#include "merge_ui/Dialogue.h"
#include "board/engine/LevelEditorLink.h"
#include "merge_ui/MergeToolsPanel.h"
#include "merge_ui/TutorialManager.h"
#include "merge_ui/tutorial/Actions.h"
#include "ui/windows/WindowsController.h"
#include "core/Contexts.h"
#include "core/contexts/GameUIContext.h"
#include "core/flags/ContextsFlags.h"

namespace game {

using OrderItem = orders::ItemData;
using orders::OrderData;

namespace {

// Null when the object has no current session or the session holds no merge rule, so callers test
// the result before using it.
MergeDragRule* RuleOf(AObject& object) {
    SessionInfo* session = object.Current();
    return session ? session->MergeRule.Get() : nullptr;
}

// The tools panel's answers about a tool; without a panel no tool is owned or unlocked.
int32_t ToolCount(const std::string& toolId) {
    // Without a panel the count is 0, which makes IsInStock false and stops every start that asks
    // for stock.
    MergeToolsPanel* panel = MergeToolsPanel::SharedInstance();
    return panel ? panel->GetToolCount(toolId) : 0;
}

bool ToolAvailable(const std::string& toolId) {
    // This has to precede the panel lookup: under the level editor a tool counts as unlocked even
    // when no panel exists. Stock is a separate question and still needs the panel.
    if (LevelEditorLink::Instance()) return true;
    MergeToolsPanel* panel = MergeToolsPanel::SharedInstance();
    return panel && panel->IsToolAvailable(toolId);
}

bool ToolTarget(const std::string& toolId, AMergeContent* content) {
    MergeToolsPanel* panel = MergeToolsPanel::SharedInstance();
    return panel && content && panel->IsToolTarget(toolId, content);
}

bool AnyWindowOpenOrOpening() {
    const platform::Ref<Contexts>& contexts = Contexts::sharedInstance();
    // Missing contexts or a missing windows controller count as no window open, so
    // LayerChangedHandler is not held back where there is no window system.
    if (!contexts || !contexts->gameUI()->hasWindowsController()) return false;
    auto* windows = dynamic_cast<WindowsController*>(ContextsFlags::Windows(*contexts));
    return windows && windows->HasActiveOrInProcessWindow();
}

std::vector<platform::Vector2Int> CellOf(AMergeContent* content) {
    // An item that stands in no slot gives an empty list, and the first step then highlights no
    // cell instead of failing.
    Slot* slot = content ? content->Slot() : nullptr;
    if (!slot) return {};
    return {slot->Coord()};
}

// The spawner kinds of timed events.
bool IsEventSpawner(AMergeContent* content) { return dynamic_cast<MerchantsVanSpawner*>(content) != nullptr; }

}  // namespace

// --- Shared -----------------------------------------------------------------------------------

bool AToolTutorial::IsInStock(const std::string& toolId) { return ToolCount(toolId) > 0; }

// Null answers false, so this cannot serve as a null test. The suitability conditions reach it
// only after ToolTarget has already turned null down.
bool AToolTutorial::IsEventContent(AMergeContent* content) {
    return content && (dynamic_cast<EventElement*>(content) || IsEventSpawner(content));
}

void AToolTutorial::ProjectSubscribe() {
    Project::ContentLayerChanged() += platform::Bind(this, &AToolTutorial::LayerChangedHandler);
}

// Must name the same object and method as ProjectSubscribe, since the binding is built anew here
// rather than kept from the subscription.
void AToolTutorial::ProjectUnsubscribe() {
    Project::ContentLayerChanged() -= platform::Bind(this, &AToolTutorial::LayerChangedHandler);
}

// Only the second step's key counts. A player who has seen the first step but never picked the
// tool still has the tutorial open.
bool AToolTutorial::IsCompleted() {
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    return manager && manager->IsTutorialComplete(std::string(SecondStepKey()));
}

void AToolTutorial::Clear() {
    TargetContent = nullptr;
    ATutorial::Clear();
}

void AToolTutorial::LayerChangedHandler(ASlotContent* content) {
    (void)content;
    // Any layer change is just a prompt to try again, whichever content caused it. An open or
    // opening window puts the attempt off until a later change, except under the level editor,
    // where windows are not looked at.
    if (LevelEditorLink::Instance() || !AnyWindowOpenOrOpening()) TryStart();
}

// False between steps too, when there is no current step, so neither the order nor the tool button
// is raised then.
bool AToolTutorial::NeedShowOrder() const { return CurrentStep() && *CurrentStep() == FirstStepKey(); }

bool AToolTutorial::NeedShowToolButton() const { return CurrentStep() && *CurrentStep() == SecondStepKey(); }

// Tests run from stock to picked tool to unlock. An armed tool blocks the start because the second
// step completes on an armed tool of its own kind and would be over at once. A missing merge rule
// does not block.
bool AToolTutorial::MayStart() {
    const std::string id(ToolId());
    if (!IsInStock(id)) return false;
    MergeDragRule* rule = RuleOf(*this);
    if (rule && rule->ActiveTool()) return false;
    return ToolAvailable(id);
}

bool AToolTutorial::SuitableContentsCondition(AMergeContent* content) {
    return ToolTarget(std::string(ToolId()), content) && !IsEventContent(content);
}

std::string AToolTutorial::OrderName(AMergeContent* content) const { return content->name(); }

int32_t AToolTutorial::OrderLayer(AMergeContent* content) const { return content->Layer(); }

std::vector<platform::Ref<OrderData>> AToolTutorial::FindSuitableOrders() {
    std::vector<platform::Ref<OrderData>> found;
    orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance();
    // The rule serves only to reach the collections. Without them the spawner filter below is
    // skipped, and single-item orders for spawners stay in the list.
    MergeDragRule* rule = RuleOf(*this);
    CollectionsManager* collections = rule ? rule->GetCollectionsManager() : nullptr;
    if (!assistant || !assistant->IsLoaded()) return found;
    for (const OrderData& order : assistant->GetActualData().Orders) {
        // Exactly one item is a promise to GetOrderForTutorial, which reads Items.front() without
        // checking for an empty list.
        if (order.Items.size() != 1) continue;
        if (collections && collections->Spawners.ContainsKey(order.Items.front().Name)) continue;
        // Each entry is a copy of the saved order, so the result does not point into the
        // assistant's list.
        found.push_back(platform::MakeRef<OrderData>(order));
    }
    return found;
}

platform::Ref<OrderData> AToolTutorial::GetOrderForTutorial(const std::vector<platform::Ref<OrderData>>& list,
                                                            const std::vector<AMergeContent*>& contents) {
    // The contents must come sorted by rising grade, since the first match wins. With grades 2, 3
    // and 5 of one name, a delta of 1 and an order for grade 4, the search tries 3, then 4, and
    // settles on the grade 3 item. With the settler's delta of -1 it tries 1, 2 and 4, and settles
    // on the grade 5 item.
    for (AMergeContent* content : contents) {
        const std::string name = OrderName(content);
        const int32_t layer = OrderLayer(content) + OrderLayerDelta();
        for (const platform::Ref<OrderData>& order : list) {
            const OrderItem& item = order->Items.front();
            if (item.Layer == layer && item.Name == name) {
                SetTarget(content);
                return order;
            }
        }
    }
    // The list is sorted, so back() is the highest grade. The null result tells FirstStep to add
    // an order for this target instead of updating one.
    if (!contents.empty()) SetTarget(contents.back());
    return nullptr;
}

bool AToolTutorial::FirstStep() {
    // A held target means the item was already chosen, so answering false here lets the caller's
    // `||` go on to the second step. A dialogue on the field stops both steps.
    if (Target() || DialogueOnField()) return false;
    platform::Ref<game::RuntimeContentManager> live = RuntimeContentManager();
    if (!live) return false;
    std::vector<AMergeContent*> contents;
    live->FindAllNoAlloc<AMergeContent>(contents, [this](AMergeContent* c) { return SuitableContentsCondition(c); });
    if (contents.empty()) return false;
    // Sorted by OrderLayer, not the plain layer, so bubbles are ranked by their inner content. The
    // stable sort keeps items of equal grade in the order they were found.
    std::stable_sort(contents.begin(), contents.end(),
                     [this](AMergeContent* a, AMergeContent* b) { return OrderLayer(a) < OrderLayer(b); });
    // Sets the lowest grade as target in advance, because GetOrderForTutorial is not called when
    // there are no suitable orders and the code below needs a target. When it is called, it
    // replaces this choice.
    SetTarget(contents.front());

    orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance();
    const std::vector<platform::Ref<OrderData>> suitable = FindSuitableOrders();
    platform::Ref<OrderData> order = suitable.empty() ? nullptr : GetOrderForTutorial(suitable, contents);
    AMergeContent* target = Target();
    // Either way the player ends up with an order for the tool's result: a matching one is
    // updated, otherwise one is added for a single item. A duplicator target of grade 3 adds an
    // order for grade 4, a settler target of grade 3 one for grade 2. Without an assistant the
    // lesson is shown with no order.
    if (assistant) {
        if (order) assistant->UpdateOrderForTutorial(order);
        else assistant->ForceAddOrderForTutorial(OrderItem(OrderName(target), OrderLayer(target) + OrderLayerDelta(), 1));
    }
    return ShowFirstStep(false);
}

// Expects the target to be set already. The item tools and the amplifier pass false for
// `limitInteraction`; the charger passes true and gets the extra limiting action.
bool AToolTutorial::ShowFirstStep(bool limitInteraction) {
    AMergeContent* target = Target();
    const std::vector<platform::Vector2Int> cells = CellOf(target);
    std::vector<platform::Ref<ActionInfo>> actions;
    auto highlight = platform::MakeRef<ActionHighlightSlots>();
    highlight->slots = cells;
    actions.push_back(highlight);
    if (limitInteraction) actions.push_back(platform::MakeRef<ActionLimitInteraction>());
    auto dialog = platform::MakeRef<ActionDialog>();
    dialog->StepId = std::string(FirstStepKey());
    dialog->ApplyAlignPresetFor(cells, 0.2f);
    dialog->textToken = std::string(FirstStepKey());
    dialog->any_action = true;
    actions.push_back(dialog);
    // The info panel shows the target as if the player had tapped it.
    if (MergeDragRule* rule = RuleOf(*this); rule && target && target->Slot()) rule->ForceSelection(target->Slot());
    // The completion condition is left empty, unlike the second step's, which waits for the tool.
    // A null from ShowStep means the step was not shown, and callers see false.
    return ShowStep(actions, {.closeWindows = true, .stepKey = std::string(FirstStepKey()), .completeCondition = {}}) != nullptr;
}

// Looks at the second step alone even for the burster, whose IsCompleted wants both keys. The
// amplifier and charger replace this test with the need for a held target.
bool AToolTutorial::SecondStepRefused() {
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    return manager && manager->IsTutorialComplete(std::string(SecondStepKey()));
}

bool AToolTutorial::SecondStepCompleteCondition() { return IsOwnTool(); }

bool AToolTutorial::SecondStep() {
    if (SecondStepRefused() || DialogueOnField()) return false;
    auto limit = platform::MakeRef<ActionLimitInteraction>();
    auto dialog = platform::MakeRef<ActionDialog>();
    dialog->StepId = std::string(SecondStepKey());
    dialog->ApplyAlignPresetFor({}, 0.0f);
    dialog->textToken = std::string(SecondStepText());
    // The condition is kept by the step and may be called after this method returns, so it
    // captures a handle and tests it rather than holding a bare `this`.
    platform::Handle<AToolTutorial> self(this);
    StepOptions options{.closeWindows = true,
                        .stepKey = std::string(SecondStepKey()),
                        .completeCondition = [self] { return self && self->SecondStepCompleteCondition(); }};
    return ShowStep({limit, dialog}, options) != nullptr;
}

// --- Duplicator -------------------------------------------------------------------------------

bool DuplicatorToolTutorial::SuitableContentsCondition(AMergeContent* content) {
    if (!ToolTarget(std::string(ToolId()), content) || IsEventContent(content)) return false;
    MergeDragRule* rule = RuleOf(*this);
    CollectionsManager* collections = rule ? rule->GetCollectionsManager() : nullptr;
    // Items that can merge into a spawner are left out. Without a rule or collections this cannot
    // be judged, and the item is accepted.
    return !(collections && collections->CanMergeIntoSpawner(content));
}

bool DuplicatorToolTutorial::TryStartInternal() {
    if (!MayStart()) return false;
    platform::Ref<game::RuntimeContentManager> live = RuntimeContentManager();
    std::vector<AMergeContent*> contents;
    if (live) live->FindAllNoAlloc<AMergeContent>(contents, [this](AMergeContent* c) { return SuitableContentsCondition(c); });
    // Checked before either step, so the second step as well is withheld when nothing suitable
    // stands on the board or no slot is free.
    if (contents.empty() || !HasFreeSlot()) return false;
    return FirstStep() || SecondStep();
}

bool DuplicatorToolTutorial::IsOwnTool() {
    MergeDragRule* rule = RuleOf(*this);
    return rule && dynamic_cast<DuplicatorTool*>(rule->ActiveTool());
}

// --- Settler ----------------------------------------------------------------------------------

bool SettlerToolTutorial::SuitableContentsCondition(AMergeContent* content) {
    if (!ToolTarget(std::string(ToolId()), content) || IsEventContent(content)) return false;
    MergeDragRule* rule = RuleOf(*this);
    CollectionsManager* collections = rule ? rule->GetCollectionsManager() : nullptr;
    return !(collections && collections->CanMergeIntoSpawner(content));
}

bool SettlerToolTutorial::TryStartInternal() {
    if (!MayStart()) return false;
    platform::Ref<game::RuntimeContentManager> live = RuntimeContentManager();
    std::vector<AMergeContent*> contents;
    const std::string id(ToolId());
    // This gate is wider than SuitableContentsCondition: it also counts event items and those that
    // merge into a spawner. If only such items stand on the board, the first step finds no target
    // and the second may still be shown without one.
    if (live) live->FindAllNoAlloc<AMergeContent>(contents, [&](AMergeContent* c) { return ToolTarget(id, c); });
    if (contents.empty() || !HasFreeSlot()) return false;
    return FirstStep() || SecondStep();
}

bool SettlerToolTutorial::IsOwnTool() {
    MergeDragRule* rule = RuleOf(*this);
    return rule && dynamic_cast<SettlerTool*>(rule->ActiveTool());
}

// --- Burster ----------------------------------------------------------------------------------

AMergeContent* BursterToolTutorial::Target() const { return TargetBubble.Get(); }

// The target lives in TargetBubble, and TargetContent stays unused. Anything that is not a bubble,
// null included, clears it. Target() is overridden to match, so shared code must go through these
// two and not read TargetContent.
void BursterToolTutorial::SetTarget(AMergeContent* content) {
    TargetBubble = platform::Handle<ABubble>(dynamic_cast<ABubble*>(content));
}

void BursterToolTutorial::Clear() {
    TargetBubble = nullptr;
    AToolTutorial::Clear();
}

// Stricter than the shared test: both steps must be complete, so finishing the second alone leaves
// the tutorial open.
bool BursterToolTutorial::IsCompleted() {
    platform::Handle<game::TutorialManager> manager = TutorialManagerOf(RunTimeInstance());
    return manager && manager->IsTutorialComplete(std::string(FirstStepKey())) &&
           manager->IsTutorialComplete(std::string(SecondStepKey()));
}

bool BursterToolTutorial::SuitableContentsCondition(AMergeContent* content) {
    return dynamic_cast<ABubble*>(content) && ToolTarget(std::string(ToolId()), content);
}

// The order is matched on what the bubble holds, not on the bubble. A bubble with a grade 2 item
// inside is matched, with the delta of 1, to an order for grade 3 of that item.
std::string BursterToolTutorial::OrderName(AMergeContent* content) const {
    auto* bubble = dynamic_cast<ABubble*>(content);
    return bubble ? bubble->ContentName() : content->name();
}

int32_t BursterToolTutorial::OrderLayer(AMergeContent* content) const {
    auto* bubble = dynamic_cast<ABubble*>(content);
    return bubble ? bubble->ContentLayer() : content->Layer();
}

bool BursterToolTutorial::TryStartInternal() {
    if (!MayStart()) return false;
    platform::Ref<game::RuntimeContentManager> live = RuntimeContentManager();
    std::vector<AMergeContent*> bubbles;
    if (live) live->FindAllNoAlloc<AMergeContent>(bubbles, [this](AMergeContent* c) { return SuitableContentsCondition(c); });
    if (bubbles.empty()) {
        // Let the next bubble be one the burster can be taught on.
        if (MergeDragRule* rule = RuleOf(*this)) rule->BubblesBehaviour().ForceNextStandartBubble();
        return false;
    }
    return FirstStep() || SecondStep();
}

bool BursterToolTutorial::FirstStep() {
    // Expiry is switched off only after the step is really shown, so a failed start leaves the
    // bubble's timer alone.
    if (!AToolTutorial::FirstStep()) return false;
    // The bubble must not vanish while the lesson points at it.
    if (ABubble* bubble = TargetBubble.Get()) bubble->MakeNonExpirable();
    return true;
}

bool BursterToolTutorial::IsOwnTool() {
    MergeDragRule* rule = RuleOf(*this);
    return rule && dynamic_cast<BursterTool*>(rule->ActiveTool());
}

// --- Amplifier --------------------------------------------------------------------------------

bool AmplifierToolTutorial::TryStartInternal() {
    if (!MayStart()) return false;
    // When the first step ends without a target, the second is refused as well, because this
    // tutorial's SecondStepRefused asks for a held one.
    return FirstStep() || SecondStep();
}

bool AmplifierToolTutorial::FirstStep() {
    if (Target() || DialogueOnField()) return false;
    orders::OrdersAssistant* assistant = orders::OrdersAssistant::SharedInstance();
    // The order comes first because every later search depends on its first item.
    platform::Ref<OrderData> order = assistant ? assistant->ForceStartTerminableOrder() : nullptr;
    if (!order || order->Items.empty()) return false;
    const OrderItem wanted = order->Items.front();

    platform::Ref<game::RuntimeContentManager> live = RuntimeContentManager();
    if (!live) return false;
    std::vector<AMergeContent*> standing;
    live->FindAllNoAlloc<AMergeContent>(standing, [&](AMergeContent* c) {
        return c->name() == wanted.Name && c->Layer() == wanted.Layer && !c->IsUnderCover();
    });
    // An uncovered copy of the wanted item already on the board could fill the order without any
    // spawner, so there would be nothing to teach. Covered copies do not count.
    if (!standing.empty()) return false;

    const std::string id(ToolId());
    std::vector<ASpawner*> spawners;
    live->FindAllNoAlloc<ASpawner>(spawners, [&](ASpawner* s) { return ToolTarget(id, s) && !IsEventContent(s); });
    if (spawners.empty()) return false;

    MergeDragRule* rule = RuleOf(*this);
    CollectionsManager* collections = rule ? rule->GetCollectionsManager() : nullptr;
    if (!collections) return false;
    const std::vector<ASpawner*> sources = collections->GetAllSources(collections->GetCollection(wanted.Name));
    if (sources.empty()) return false;

    std::stable_sort(spawners.begin(), spawners.end(), [](ASpawner* a, ASpawner* b) { return a->Layer() < b->Layer(); });
    // Sources are compared by name, so a spawner on the board matches at any grade. Since the list
    // is sorted, the lowest match wins: with spawners of grades 1, 2 and 3 where only the last two
    // are sources, the grade 2 one is taken.
    auto target = std::find_if(spawners.begin(), spawners.end(), [&](ASpawner* s) {
        return std::any_of(sources.begin(), sources.end(), [&](ASpawner* source) { return source && source->name() == s->name(); });
    });
    if (target == spawners.end()) return false;
    SetTarget(*target);
    // The assistant needs no test here, since a non-null order can only have come from it. The
    // update waits until a spawner has been found.
    assistant->UpdateOrderForTutorial(order);
    return ShowFirstStep(false);
}

bool AmplifierToolTutorial::IsOwnTool() {
    MergeDragRule* rule = RuleOf(*this);
    return rule && dynamic_cast<AmplifierTool*>(rule->ActiveTool());
}

// --- Charger ----------------------------------------------------------------------------------

bool ChargerToolTutorial::TryStartInternal() {
    // Only stock is tested, not the unlock or an armed tool. The real condition is the target left
    // by TryStartFirstStep, without which the second step answers false.
    if (!IsInStock(std::string(ToolId()))) return false;
    return TryStartSecondStep();
}

bool ChargerToolTutorial::TryStartFirstStep(ASpawner* target) {
    // This start skips the common gate, so it must not stack a second dialogue on the field.
    if (Target() || !target || IsEventContent(target) || DialogueOnField()) return false;
    SetTarget(target);
    if (ShowFirstStep(true)) return true;
    // The target is dropped after a failed show, because a held one would block the next attempt
    // and let TryStartInternal go on to the second step unprepared.
    SetTarget(nullptr);
    return false;
}

bool ChargerToolTutorial::TryStartSecondStep() {
    // Does the work of the shared SecondStep without its dialogue test and sets no text token.
    if (!Target()) return false;
    auto limit = platform::MakeRef<ActionLimitInteraction>();
    auto dialog = platform::MakeRef<ActionDialog>();
    dialog->StepId = std::string(SecondStepKey());
    dialog->ApplyAlignPresetFor({}, 0.0f);
    platform::Handle<ChargerToolTutorial> self(this);
    StepOptions options{.closeWindows = true,
                        .stepKey = std::string(SecondStepKey()),
                        .completeCondition = [self] { return self && self->SecondStepCompleteCondition(); }};
    return ShowStep({limit, dialog}, options) != nullptr;
}

bool ChargerToolTutorial::IsOwnTool() {
    MergeDragRule* rule = RuleOf(*this);
    return rule && dynamic_cast<ChargerTool*>(rule->ActiveTool());
}

}  // namespace game

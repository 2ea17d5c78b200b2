/*
 * Gives level goals their shared behaviour: counts stored in the goal's info, ratings of contents,
 * counters on the panel and flights towards them. SetInfo has to come first, because until then
 * counts read as 0 and writes are dropped. A count request goes through CountKey, which turns a
 * colour index into a parameter name, and then to the info's parameter of that name. Drawing is
 * left to the virtual ShowValue, which Control calls for subscribed counters and
 * ShowCountersOfInfo for newly created ones. The mark for the current turn is shared state,
 * cleared through a Project event while the goal is enabled.
 */
#include "match3/ALevelGoal.h"

#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/contents/ContentPool.h"
#include "board/contents/Presentation.h"
#include "board/data/LevelGoalInfo.h"
#include "board/data/LevelParameter.h"
#include "board/data/SlotSettings.h"
#include "board/engine/Project.h"
#include "board/engine/RunTime.h"
#include "board/engine/SceneNodes.h"
#include "board/session/FieldAssistant.h"
#include "board/contents/ItemColorController.h"
#include "board/contents/effects/CollectionEffect.h"
#include "match3/goals/ColorCollectionGoal.h"
#include "match3/goals/TargetCounter.h"
#include "platform/log/Log.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/ui/Graphics.h"

namespace game {

// The goal info and Scored also start at their defaults, so a copy needs its own SetInfo. A new
// field that copies should inherit must be added to this list by hand.
ALevelGoal::ALevelGoal(const ALevelGoal& o)
    : ASessionGoal(o),
      collectionEffect(o.collectionEffect),
      toDestroyAllTargets(o.toDestroyAllTargets),
      Sound(o.Sound) {}

void ALevelGoal::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(Sound);
}

void ALevelGoal::SetInfo(platform::Ref<LevelGoalInfo> info, SessionInfo* session, LevelDesign* design) {
    (void)session, (void)design;
    _goalInfo = std::move(info);
}

void ALevelGoal::Initialize() {
    ALiveContent::Initialize();
    // A sound assigned beforehand wins; the component is looked up only when there is none.
    if (!Sound) Sound = GetComponent<ContentSound>();
    if (Sound) Sound->Inject(RunTimeInstance().Get());
}

platform::Ref<platform::Sprite> ALevelGoal::GetIcon(int32_t colorIndex) {
    platform::Handle<TargetCounter> counter = GetCounterPrefab();
    if (!counter) return nullptr;
    // Only a colour goal uses colorIndex, taking the sprite from the counter's first colour
    // controller. Other goals show the same target image for every index.
    if (dynamic_cast<ColorCollectionGoal*>(this)) {
        auto controllers = counter->gameObject()->GetComponentsInChildren<ItemColorController>(true);
        if (controllers.empty()) return nullptr;
        return controllers.front()->GetSprite(static_cast<ItemColor>(colorIndex));
    }
    return counter->ImageOfTarget ? counter->ImageOfTarget->sprite : nullptr;
}

void ALevelGoal::OnEnable() {
    // OnDisable must bind the same object and method, or the removal would not match this
    // subscription. While disabled, the goal keeps its mark, since the event no longer reaches it.
    Project::OnBeforeWaitingNextMove() += platform::Bind(this, &ALevelGoal::OnBeforeWaitingNextMove);
}

void ALevelGoal::OnDisable() {
    Project::OnBeforeWaitingNextMove() -= platform::Bind(this, &ALevelGoal::OnBeforeWaitingNextMove);
}

int32_t ALevelGoal::EvaluateContent(ASlotContent* content) {
    if (!CanCollectIt(content) || IsComplete()) return 0;
    // CanCompleteNow is asked only for a collectable content on an open goal, so overrides called
    // from here can rely on both.
    return CanCompleteNow(content) ? TargetRate + CompletionRate : TargetRate;
}

bool ALevelGoal::WillBeReachedOnThisTurn(ASlotContent* content) {
    (void)content;
    // The mark belongs to the whole goal: once set for one content, the answer is true for any
    // other until it is cleared.
    return _willBeReachedOnThisTurn;
}

void ALevelGoal::MarkAsWillBeReached(ASlotContent* content) {
    (void)content;
    _willBeReachedOnThisTurn = true;
}

void ALevelGoal::ClearWillBeReachedData() {
    _willBeReachedOnThisTurn = false;
}

int32_t ALevelGoal::ReadParameter(const std::string& name) {
    if (!_goalInfo) return 0;
    platform::Ref<LevelParameter> param = _goalInfo->Item(name);
    return param ? param->Int() : 0;
}

std::string ALevelGoal::CountKey(const ALevelGoal& goal, int32_t colorIndex) {
    // This test comes first, so a skinned goal gets the shared count even for Universal. For a
    // colour goal, index 3 gives "count_3".
    if (colorIndex < 0 || dynamic_cast<const ISkinned*>(&goal))
        return std::string(LevelGoalInfo::ColorsCountParametr);
    if (colorIndex == static_cast<int32_t>(ItemColor::Universal))
        return std::string(LevelGoalInfo::UniversalColorCountParametr);
    return std::string(LevelGoalInfo::ColorAmountParameter) + std::to_string(colorIndex);
}

int32_t ALevelGoal::GetCountToCollect(int32_t colorIndex) {
    return ReadParameter(CountKey(*this, colorIndex));
}

void ALevelGoal::SetCountToCollect(int32_t count, int32_t index) {
    if (!_goalInfo) return;
    if (platform::Ref<LevelParameter> param = _goalInfo->Item(CountKey(*this, index))) param->set_Int(count);
}

int32_t ALevelGoal::ColorIndicesCount() {
    // Index -1 picks the shared count. A stored 9 yields 7 and a stored -2 yields 0; the stored
    // value itself stays as it is, so each call logs again.
    const int32_t count = GetCountToCollect(-1);
    if (count >= 0 && count <= MaxColorIndices) return count;
    platform::Debug::LogError(platform::Format("Goal {0}: colour count {1} is outside 0..{2}; {3} is used",
                                               name(), count, MaxColorIndices,
                                               count < 0 ? 0 : MaxColorIndices));
    return count < 0 ? 0 : MaxColorIndices;
}

bool ALevelGoal::HasColoredValues() {
    // Universal has its own key outside the numbered range, so the loop below would miss it.
    if (GetCountToCollect(static_cast<int32_t>(ItemColor::Universal)) >= 1) return true;
    const int32_t count = ColorIndicesCount();
    for (int32_t index = 0; index < count; ++index)
        if (GetCountToCollect(index) >= 1) return true;
    return false;
}

bool ALevelGoal::CanCollectIt(SlotContent& content, ASlotContent* element, int32_t index) {
    // Reads only: the design's content must not grow parameters because a goal looked at it.
    if (platform::Ref<LevelParameter> skin = Parameters::Find(content.parameters, SlotContent::SkinKey))
        return skin->Int() == index;
    if (!CanCollectIt(element)) return false;
    // A universal or negative entry takes whatever the goal collects, whatever its colour.
    if (index == static_cast<int32_t>(ItemColor::Universal) || index < 0) return true;
    platform::Ref<LevelParameter> color = Parameters::Find(content.parameters, "color");
    // A content without a colour counts for entry 0 only, so it is not counted once per colour.
    if (!color) return index == 0;
    // Levels store a chip's colour as a colour text; an older number form reads as a number.
    if (color->Text.starts_with("$c")) {
        // Colour text that cannot be read matches no entry.
        if (!color->IsReadable()) return false;
        return index == static_cast<int32_t>(color->Color());
    }
    return index == color->Int();
}

void ALevelGoal::SubsribeToUpdate(TargetCounter* counter) {
    // Duplicates are not filtered: a counter subscribed twice is drawn twice by Control, and one
    // UnSubscribe removes both.
    if (counter) _counters.emplace_back(counter);
}

void ALevelGoal::UnSubscribe(TargetCounter* counter) {
    std::erase_if(_counters,
                  [counter](const platform::Handle<TargetCounter>& c) { return c.Get() == counter; });
}

void ALevelGoal::Control(bool doubleValue) {
    // A counter may draw or drop others; walk a copy.
    const std::vector<platform::Handle<TargetCounter>> counters = _counters;
    // Each handle is tested just before use, because drawing an earlier counter may have destroyed
    // a later one.
    for (const auto& counter : counters)
        if (counter) ShowValue(counter.Get(), false, doubleValue);
}

platform::Transform* ALevelGoal::SceneFolder() {
    auto runtime = RunTimeInstance();
    if (!runtime) return nullptr;
    auto field = FieldAssistant();
    return field ? field->SceneFolder() : nullptr;
}

platform::Handle<TargetCounter> ALevelGoal::GetCounterPrefab() {
    return nullptr;
}

// Returns null when the effect is missing or of another kind, or when the pool is absent or yields
// nothing, so callers must check.
CollectionEffect* ALevelGoal::EmitFlight(platform::Vector3 from, platform::Transform* to) {
    auto* reference = dynamic_cast<CollectionEffect*>(collectionEffect.Get());
    auto pool = reference ? Content() : nullptr;
    if (!pool) return nullptr;
    CollectionEffect* flight = pool->Emit<CollectionEffect>(reference, false, true);
    if (!flight) return nullptr;
    if (platform::Transform* folder = SceneFolder()) flight->transform()->SetParent(folder, false);
    Utils::Reset(flight->transform());
    // The position is set after parenting and reset, so neither step can alter it.
    flight->transform()->set_position(from);
    if (to) flight->SetTarget(to);
    return flight;
}

std::vector<platform::Handle<platform::Transform>> ALevelGoal::ShowCountersOfInfo() {
    std::vector<platform::Handle<platform::Transform>> placements;
    for (const auto& counter : CreateCounters()) {
        // Missing counters are skipped, so the result can be shorter than the created list and its
        // indices need not match.
        if (!counter) continue;
        counter->SetGoal(this);
        ShowValue(counter.Get(), true, false);
        placements.emplace_back(counter->transform());
    }
    return placements;
}

bool ALevelGoal::CollectsWithFlight(ASlotContent* content) {
    return collectionEffect && !IsComplete() && CanCollectIt(content);
}

}  // namespace game

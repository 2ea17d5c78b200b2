/*
 * Rebuilds the row of goal counters from the session's goals, on a level start or when enabled
 * during a session. UpdateCounters first detaches and destroys the old counters, then lets the
 * goals create new ones, subscribes them, fills in their values and finally parents, sizes and
 * animates them. Without a session the panel is left cleared.
 */
#include "match3/goals/TargetPanel.h"

#include <algorithm>

#include "board/engine/Project.h"
#include "board/session/SessionInfo.h"
#include "match3/ALevelGoal.h"
#include "match3/goals/TargetCounter.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Layout.h"

namespace game {

void TargetPanel::OnAdditionalValidate() {
    if (!Root) Root = platform::Handle<platform::Transform>(transform());
}

void TargetPanel::OnRemap(platform::ObjectRemap& remap) {
    AObject::OnRemap(remap);
    remap.Remap(Root);
}

platform::Transform* TargetPanel::RootTransform() {
    return Root ? Root.Get() : transform();
}

void TargetPanel::OnEnable() {
    // Rebuilt at every level start; a panel enabled during a session shows it at once.
    Project::OnLevelStart() += platform::Bind(this, &TargetPanel::LevelStartedHandler);
    _waiting = true;
    if (Current()) UpdateCounters();
}

void TargetPanel::OnDisable() {
    // _waiting pairs the subscription with its removal, so a disable without a preceding enable
    // removes nothing.
    if (!_waiting) return;
    Project::OnLevelStart() -= platform::Bind(this, &TargetPanel::LevelStartedHandler);
    _waiting = false;
}

void TargetPanel::LevelStartedHandler(LevelRule* rule) {
    (void)rule;
    UpdateCounters();
}

void TargetPanel::UpdateCounters() {
    platform::Transform* root = RootTransform();
    // Children that ignore layout (backgrounds, frames) stay.
    std::vector<platform::Transform*> children;
    // The children are copied to a list first, so destroying them cannot disturb the walk over the
    // root.
    for (int i = 0; i < root->childCount(); ++i) children.push_back(root->GetChild(i));
    for (platform::Transform* child : children) {
        platform::Handle<platform::LayoutElement> layout = child->GetComponent<platform::LayoutElement>();
        if (layout && layout->ignoreLayout) continue;
        if (platform::Handle<TargetCounter> counter = child->GetComponent<TargetCounter>()) {
            auto listed = std::find_if(
                Counters.begin(), Counters.end(),
                [&](const platform::Handle<TargetCounter>& c) { return c.Get() == counter.Get(); });
            if (listed != Counters.end()) {
                // The goal must drop the counter before its object is destroyed, or it would keep
                // a subscriber that is going away.
                if (ALevelGoal* goal = counter->Mode()) goal->UnSubscribe(counter.Get());
                Counters.erase(listed);
            }
        }
        platform::Object::Destroy(platform::Handle<platform::Object>(child->gameObject()));
    }
    Counters.clear();

    SessionInfo* session = Current();
    if (!session) return;
    for (const auto& handle : session->Goals) {
        auto* goal = dynamic_cast<ALevelGoal*>(handle.Get());
        if (!goal) continue;
        std::vector<platform::Handle<TargetCounter>> made = goal->CreateCounters();
        // Has to come before the subscriptions below, which it would otherwise wipe out.
        goal->ClearSubscribes();
        for (const auto& counter : made) {
            if (!counter) continue;
            // Set before the forced update, because the counter chooses by this flag which
            // elements receive the number.
            counter->set_OnField(OnField);
            goal->SubsribeToUpdate(counter.Get());
            Counters.push_back(counter);
        }
        goal->ForceUpdateCounters(false);
    }

    const float width = static_cast<float>(OnField ? WidthOnField : Width);
    for (size_t i = 0; i < Counters.size(); ++i) {
        platform::Transform& node = *Counters[i]->transform();
        node.SetParent(root, false);
        node.set_localPosition(platform::Vector3::zero());
        // Starts invisible and stays so until its delay has passed.
        node.set_localScale(platform::Vector3::zero());
        const float delay = PopInDelay(static_cast<int>(i));
        // The third counter (index 2) waits 0.28 s, grows past full size until 0.48 s and settles
        // by 0.58 s.
        platform::DOScale(node, platform::Vector3{1.12f, 1.12f, 0.0f}, 0.2f)->SetDelay(delay);
        platform::DOScale(node, platform::Vector3{1.0f, 1.0f, 0.0f}, 0.1f)->SetDelay(delay + 0.2f);
        for (platform::Handle<platform::LayoutElement>& layout :
             node.gameObject()->GetComponentsInChildren<platform::LayoutElement>(true)) {
            // One number serves both sides, so the cells are square: 35 in the bar or 112 on the
            // field by default.
            layout->preferredWidthValue = width;
            layout->preferredHeightValue = width;
        }
    }
}

}  // namespace game

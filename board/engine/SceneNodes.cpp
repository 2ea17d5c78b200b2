/*
 * Walks the transform tree depth first to list, find, change or destroy nodes. Collect gathers
 * descendants for both AllChild and ApplyActionRecursive, so the two share one order: a parent
 * before its children. The path lookup goes down one level per part, while GetPath climbs the
 * parent links. No state is kept between calls.
 */
#include "board/engine/SceneNodes.h"

#include "platform/device/Application.h"
#include "platform/scene/Object.h"

namespace game {
namespace {

// Appends to `out` without clearing it and never adds `node` itself, which must not be null.
// ApplyActionRecursive relies on this by putting the root in the list first.
void Collect(const platform::Transform* node, bool all, std::vector<platform::Transform*>& out) {
    for (int i = 0; i < node->childCount(); ++i) {
        platform::Transform* child = node->GetChild(i);
        out.push_back(child);
        if (all) Collect(child, true, out);
    }
}

}  // namespace

std::vector<platform::Transform*> Utils::AllChild(const platform::Transform* node, bool all) {
    std::vector<platform::Transform*> out;
    if (node) Collect(node, all, out);
    return out;
}

platform::Transform* Utils::GetChildByPath(platform::Transform* node, std::string_view path) {
    platform::Transform* current = node;
    bool anyPart = false;
    size_t start = 0;
    // `<=` lets a last empty part through harmlessly; after the final part `start` is size + 1 and
    // the loop ends. Empty parts are skipped, so "a//b/" finds the same node as "a/b".
    while (current && start <= path.size()) {
        size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        anyPart = true;
        platform::Transform* next = nullptr;
        // Takes the first match and never goes back: if two children are named "a" and only the
        // second holds "b", "a/b" finds nothing.
        for (int i = 0; i < current->childCount() && !next; ++i)
            if (current->GetChild(i)->name() == part) next = current->GetChild(i);
        current = next;
    }
    // Without `anyPart`, a path such as "/" would return the start node itself.
    return anyPart ? current : nullptr;
}

void Utils::ApplyActionRecursive(platform::GameObject* object, const std::function<void(platform::GameObject*)>& action) {
    if (!object) return;
    action(object);
    std::vector<platform::Transform*> hierarchy{object->transform()};
    // Listed after the first call of the action, so children added by that call are visited, while
    // those added by later calls are not. The list holds plain pointers, so the action must not
    // destroy listed nodes at once.
    Collect(object->transform(), true, hierarchy);
    for (platform::Transform* t : hierarchy) action(t->gameObject());
}

platform::RectTransform* Utils::AsRectTransform(platform::Transform* node) { return dynamic_cast<platform::RectTransform*>(node); }

void Utils::Reset(platform::Transform* node) {
    node->set_localRotation(platform::Quaternion::identity());
    node->set_localPosition(platform::Vector3::zero());
    node->set_localScale(platform::Vector3::one());
}

void Utils::ResetTriggers(platform::Animator* animator) {
    for (const auto& parameter : animator->parameters())
        if (parameter.type == platform::AnimatorControllerParameterType::Trigger) animator->ResetTrigger(parameter.name);
}

void M3Extensions::DestroyChilds(platform::Transform* node, bool immediate) {
    // Counts down because an immediate destroy takes the child out of the list and moves later
    // ones forward; the lower indices still to visit stay valid.
    for (int i = node->childCount() - 1; i >= 0; --i) {
        platform::GameObject* child = node->GetChild(i)->gameObject();
        if (immediate || !platform::Application::isPlaying())
            platform::Object::DestroyImmediate(child);
        else
            platform::Object::Destroy(child);
    }
}

std::string M3Extensions::GetPath(const platform::Transform* node) {
    std::string path;
    // Prepends one name per level; the empty test keeps a "/" off the end. The root's own name
    // comes first, whereas GetChildByPath expects its first part to be a child of the node it is
    // given.
    for (const platform::Transform* t = node; t; t = t->parent()) path = path.empty() ? t->name() : t->name() + "/" + path;
    return path;
}

}  // namespace game

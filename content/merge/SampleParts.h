#pragma once
// What the sample merge template builders share: named child objects, and putting registered
// templates into a pool's "Merge" list.

#include <string>
#include <string_view>
#include <vector>

#include "board/contents/ContentPool.h"
#include "platform/content/Content.h"
#include "platform/scene/GameObject.h"

namespace game::samples {

inline platform::Handle<platform::GameObject> Child(const platform::Handle<platform::GameObject>& parent,
                                                    const std::string& name, bool active = true) {
    auto child = platform::GameObject::Create(name);
    child->transform()->SetParent(parent->transform(), false);
    child->SetActive(active);
    return child;
}

// The caller refreshes the pool.
inline void AddToPool(ContentPool& pool, const std::vector<std::string_view>& names) {
    for (std::string_view name : names) {
        platform::Handle<platform::GameObject> root = platform::Content::GetTemplate(name);
        if (!root) continue;
        pool.Items.push_back({root->GetComponent<ALiveContent>(), "Merge"});
    }
}

}  // namespace game::samples

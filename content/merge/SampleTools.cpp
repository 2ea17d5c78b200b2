/*
 * Builds the five tool templates and the effect shown where a tool is used, registers them and
 * appends them to a pool. The tools differ just in name and component kind, so one builder
 * template serves them all, while the effect has its own.
 */
#include "content/merge/SampleTools.h"

#include <string>

#include "content/merge/SampleParts.h"
#include "board/contents/effects/ParticleEffect.h"
#include "merge/rule/MergeTools.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"

namespace game::samples {
namespace {

using platform::GameObject;
using platform::Handle;

// Unlike merge contents, a tool gets no ShortName, animator or configuration here; beyond being a
// component, T needs only an _icons list.
template <class T>
Handle<GameObject> BuildTool(std::string_view name) {
    auto root = GameObject::Create(std::string(name));
    auto tool = root->AddComponent<T>();
    for (int grade = 1; grade <= ToolIcons; ++grade) {
        auto renderer = Child(root, "Icon_" + std::to_string(grade), false)->AddComponent<platform::SpriteRenderer>();
        renderer->sprite = platform::Sprite::Named(std::string(name) + "_" + std::to_string(grade));
        // Pushed in grade order, so index 0 holds grade 1; for the charger, index 2 is "Icon_3"
        // with the sprite "ChargerTool_3".
        tool->_icons.push_back(renderer);
    }
    return root;
}

Handle<GameObject> BuildToolApplied() {
    auto root = GameObject::Create(std::string(ToolAppliedEffectName));
    auto effect = root->AddComponent<ToolAppliedEffect>();
    // Left without a sprite, since the icon to show depends on the tool used.
    effect->_spriteRenderer = Child(root, "Icon")->AddComponent<platform::SpriteRenderer>();
    // The end scale is 2.4 times the start scale, the same on all three axes.
    effect->_startScale = {0.5f, 0.5f, 0.5f};
    effect->_endScale = {1.2f, 1.2f, 1.2f};
    return root;
}

}  // namespace

const std::vector<std::string_view>& SampleToolNames() {
    static const std::vector<std::string_view> names = {AmplifierToolName,  BursterToolName, ChargerToolName,
                                                        DuplicatorToolName, SettlerToolName, ToolAppliedEffectName};
    return names;
}

void RegisterSampleTools() {
    // Tests one tool on behalf of all six names, so a new template has to be registered in this
    // same function, and listed above to reach the pool.
    if (platform::Content::Contains(AmplifierToolName)) return;
    platform::Content::RegisterTemplate(std::string(AmplifierToolName), [] { return BuildTool<AmplifierTool>(AmplifierToolName); });
    platform::Content::RegisterTemplate(std::string(BursterToolName), [] { return BuildTool<BursterTool>(BursterToolName); });
    platform::Content::RegisterTemplate(std::string(ChargerToolName), [] { return BuildTool<ChargerTool>(ChargerToolName); });
    platform::Content::RegisterTemplate(std::string(DuplicatorToolName),
                                        [] { return BuildTool<DuplicatorTool>(DuplicatorToolName); });
    platform::Content::RegisterTemplate(std::string(SettlerToolName), [] { return BuildTool<SettlerTool>(SettlerToolName); });
    platform::Content::RegisterTemplate(std::string(ToolAppliedEffectName), &BuildToolApplied);
}

void AddSampleTools(ContentPool& pool) {
    RegisterSampleTools();
    AddToPool(pool, SampleToolNames());
}

}  // namespace game::samples

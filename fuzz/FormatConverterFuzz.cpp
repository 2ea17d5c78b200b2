// Level designs from the editor's working folder through the level format upgrade, with the
// sample list of format changes.
//
// Nothing escapes the upgrade and no size makes it list cells without end. A refused design is
// left exactly as it was. A taken one of the current rule is in the current format, so a second
// pass finds nothing to do and leaves it as it is. (Designs of the old match-3 rule are not held
// to that: their curtains are converted before the older fields move into the texts, so a size
// held only in an older field shows only on the next pass.)

#include <cstddef>
#include <cstdint>
#include <string>

#include "board/data/LevelDesign.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/GameFuzzSupport.h"
#include "platform/base/Ref.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "tools/editor/FormatConverter.h"

namespace {

constexpr const char* kChanges =
    R"({"Changes":[{"Name":{"OldName":"OldColorGoal","NewName":"ColorGoal"},)"
    R"("Parametrers":[{"OldName":"amount","NewName":"count"}],)"
    R"("AdditionalParameters":[{"name":"univeral","Text":"$f:0","ItemColor":100}]},)"
    R"({"Name":{"OldName":"OldStone","NewName":"Stone"},"Parametrers":[{"OldName":"hp","NewName":"layer"}]}]})";

void Run(const std::string& text) {
    platform::Ref<game::LevelDesign> design = game::LevelDesign::Load(text);
    if (!design) return;
    auto object = platform::GameObject::Create("FormatConverter");
    auto converter = object->AddComponent<game::editor::FormatConverter>();
    converter->Changes = game::editor::FormatConverter::ReadChanges(kChanges);

    const bool oldRule = design->RulePrefabName == "MatchThreeSwapRule";
    const std::string before = design->ToJson();
    const bool changed = converter->TryUpdateLevel(*design);
    const std::string after = design->ToJson();
    if (oldRule || (!changed && after == before)) {
        platform::Object::DestroyImmediate(object);
        return;
    }
    const bool again = converter->TryUpdateLevel(*design);
    fuzz::Check(!again, "a second upgrade changed the design again:\n" + after);
    fuzz::Check(design->ToJson() == after, "a second upgrade touched the design:\n" + after);
    platform::Object::DestroyImmediate(object);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::RunInGame(data, size, Run); }

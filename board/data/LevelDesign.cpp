/*
 * Holds the working side of a level's data: copying, comparing, JSON reading and writing, and
 * repair of values after reading. Load parses the text and reports what it could not use, while
 * OnAfterDeserialize resets unreadable parameters and drops unusable weights. Some settings have
 * no field of their own and are looked up by name in the parameter list. Lists may hold null
 * entries, and an absent optional list is distinct from an empty one, which the walks and
 * comparisons here respect.
 */
#include "board/data/LevelDesign.h"

#include <functional>

#include "platform/base/Exception.h"
#include "platform/device/Application.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/text/Strings.h"

namespace game {

using platform::Ref;

namespace {

template <class T>
bool OptionalListEquals(const std::optional<std::vector<Ref<T>>>& a, const std::optional<std::vector<Ref<T>>>& b) {
    // Two absent lists are equal; an absent list and an empty one are not.
    if (!a || !b) return !a && !b;
    return RefListEquals(*a, *b);
}

}  // namespace

ParameterPrefixView LevelDesign::FindAllStartWith(std::string prefix) const {
    return ParameterPrefixView(parameters, std::move(prefix));
}

// Looked up on each call, with 0 for a missing entry. The string is the key stored in the level
// data, so its spelling must match the data, not the method name.
int32_t LevelDesign::CumulitiveAmount() const {
    auto p = Parameters::Find(parameters, "CumulitiveAmount");
    return p ? p->Int() : 0;
}

bool LevelDesign::hasCumulitiveBooster() const {
    auto p = Parameters::Find(parameters, "hasCumulitiveBooster");
    return p ? p->Bool() : false;
}

std::string LevelDesign::CumulitiveBoosterTypeName() const {
    auto p = Parameters::Find(parameters, "CumulitiveBoosterTypeName");
    return p ? p->Text : std::string();
}

bool LevelDesign::IsHard() const {
    auto p = Parameters::Find(parameters, "IsHard");
    return p ? p->Bool() : false;
}

// Starts from a default design and copies field by field, so a new field must be added here or
// clones will carry its default. Absent optional members stay absent, which Equals relies on.
LevelDesign LevelDesign::Clone() const {
    LevelDesign copy;
    copy.Name = Name;
    copy.colorsToGenerate = colorsToGenerate;
    // The type needs its namespace because the member of the same name hides it inside the class.
    if (LevelProbabilityInfo) copy.LevelProbabilityInfo = platform::MakeRef<game::LevelProbabilityInfo>(LevelProbabilityInfo->Clone());
    copy.movesCount = movesCount;
    if (extensions) copy.extensions = CloneRefList(*extensions);
    copy.fieldSize = fieldSize;
    if (goals) copy.goals = CloneRefList(*goals);
    copy.parameters = Parameters::Clone(parameters);
    copy.slots = CloneRefList(slots);
    copy.RulePrefabName = RulePrefabName;
    return copy;
}

bool LevelDesign::Equals(const LevelDesign& other) const {
    if (Name != other.Name || movesCount != other.movesCount || IsHard() != other.IsHard()) return false;
    // Presence is compared first; after that, testing one side is enough to dereference both on
    // the next line.
    if (colorsToGenerate.has_value() != other.colorsToGenerate.has_value()) return false;
    if (colorsToGenerate && *colorsToGenerate != *other.colorsToGenerate) return false;
    if (!RefEquals(LevelProbabilityInfo, other.LevelProbabilityInfo)) return false;
    if (hasCumulitiveBooster() != other.hasCumulitiveBooster() || CumulitiveAmount() != other.CumulitiveAmount() ||
        CumulitiveBoosterTypeName() != other.CumulitiveBoosterTypeName() || fieldSize != other.fieldSize)
        return false;
    if (!RefListEquals(slots, other.slots)) return false;
    if (!OptionalListEquals(extensions, other.extensions) || !OptionalListEquals(goals, other.goals)) return false;
    return Parameters::Equal(parameters, other.parameters);
}

std::string LevelDesign::ToString() const { return platform::Application::isEditor() ? Name + " )" : "LevelDesign"; }

// Hashes the name alone. Equal designs have equal names and so equal hashes; designs that merely
// share a name collide and are told apart by Equals. std::hash may differ between program runs, so
// the number is not fit for saving.
int32_t LevelDesign::GetHashCode() const { return static_cast<int32_t>(std::hash<std::string>{}(Name)); }

// Orders by name alone, so 0 does not mean that Equals would be true.
int32_t LevelDesign::CompareTo(const LevelDesign& other) const { return platform::Strings::Compare(Name, other.Name); }

// A null slot or a slot with an empty Content list does not count, so a level with slots can still
// have no contents.
bool LevelDesign::HasContents() const {
    for (const auto& slot : slots)
        if (slot && !slot->Content.empty()) return true;
    return false;
}

// A list whose extensions are null or without settings gives false, just as an absent list does.
bool LevelDesign::HasNonEmptyExtensions() const {
    if (!extensions) return false;
    for (const auto& e : *extensions)
        if (e && e->HasAnySettings()) return true;
    return false;
}

std::string LevelDesign::ToJson(bool prettyPrint) const { return platform::JsonUtility::ToJson(*this, prettyPrint); }

// Returns null when the text gives no design or reading throws a platform::Exception. Values of
// the wrong kind are not fatal: they are logged and the design is still returned.
Ref<LevelDesign> LevelDesign::Load(std::string_view json) {
    Ref<LevelDesign> design;
    try {
        std::vector<std::string> wrongKinds;
        auto read = platform::JsonUtility::FromJson<LevelDesign>(json, wrongKinds);
        if (!read) return nullptr;
        // Made before the messages are written, since they quote the design's name.
        design = platform::MakeRef<LevelDesign>(std::move(*read));
        // Reading passes over values of the wrong kind; the designer should hear of each.
        for (const std::string& wrong : wrongKinds)
            platform::Debug::LogError("Level design \"" + design->Name + "\": " + wrong + "; the default is kept.");
    } catch (const platform::Exception& e) {
        // Exceptions of other types are not caught here and reach the caller.
        platform::Debug::LogError("Level design is not readable: " + e.ToString());
        return nullptr;
    }
    return design;
}

void LevelDesign::OnAfterDeserialize() {
    ResetUnreadableParameters();
    // The probability info is optional; the text passed along names the level for its messages.
    if (LevelProbabilityInfo) LevelProbabilityInfo->DropUnusableWeights("level \"" + Name + "\"");
}

// Visits the level's own parameters, those of slot contents, of extensions with their slot
// parameters, and of goals, and returns the sum of the resets. A new kind of object that carries
// parameters needs its own walk here, or its unreadable values stay.
int LevelDesign::ResetUnreadableParameters() {
    // Extended for nested objects to show where a value sits: level "A" content "B" for content B
    // in level A.
    const std::string where = "level \"" + Name + "\"";
    int reset = Parameters::ResetUnreadable(parameters, where);
    for (const auto& slot : slots) {
        if (!slot) continue;
        for (const auto& content : slot->Content)
            if (content)
                reset += Parameters::ResetUnreadable(content->parameters, where + " content \"" + content->name + "\"");
    }
    if (extensions) {
        for (const auto& ext : *extensions) {
            if (!ext) continue;
            const std::string extWhere = where + " extension \"" + ext->PrefabName + "\"";
            reset += Parameters::ResetUnreadable(ext->levelParameters, extWhere);
            // Slot parameters of an extension are reported under the extension's name, without
            // saying which slot they belong to.
            for (const auto& slotExt : ext->_slotParameters)
                if (slotExt) reset += Parameters::ResetUnreadable(slotExt->parameters, extWhere);
        }
    }
    if (goals) {
        for (const auto& goal : *goals)
            if (goal) reset += Parameters::ResetUnreadable(goal->_parameters, where + " goal \"" + goal->PrefabName + "\"");
    }
    return reset;
}

}  // namespace game

/*
 * Migrates an older merge save in place by running a table of replacement rules over the board,
 * the inventory, the orders and the queued rewards. Tweak compares versions, runs the rules in
 * table order and then stamps the new version. For stored items, Decide only works out a Change
 * and its caller writes it, so board, inventory and reward queue follow the same logic. New grades
 * come from the item's position in its old merge chain, limited to what the new template offers.
 * Initialize has to supply the content pool first, since without templates an old save is left
 * unmigrated.
 */
#include "merge/save/MergeGameDataTweaker.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "board/contents/ContentPool.h"
#include "board/data/LevelDesign.h"
#include "merge/contents/AMergeContent.h"
#include "merge/contents/SpawnerKinds.h"
#include "merge/discovery/CollectionsManager.h"
#include "merge/save/AutoFix.h"
#include "merge/save/MergeGameData.h"
#include "platform/base/Exception.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"

namespace game {

// What one rule does to one stored item.
struct MergeGameDataTweaker::Change {
    // Keep is the default, so returning {} leaves the item alone. Rename uses only the name, Clamp
    // only the grade, and Replace uses both.
    enum class Kind { Keep, Rename, Replace, Clamp } kind = Kind::Keep;
    std::string name;
    int32_t grade = 0;
};

namespace {

constexpr std::string_view VersionKey = "version";

// The grade of a stored item without adding a missing "layer"; 0 when it has none to read.
int32_t ReadGrade(const SlotContent& item) {
    for (const auto& parameter : item.parameters)
        if (parameter && parameter->name == SlotContent::LayerKey)
            return parameter->IsReadable() ? parameter->Int() : 0;
    // Zero lies below the lowest grade, 1, which is how Decide recognises an item with no usable
    // grade.
    return 0;
}

// Only the name and grade are passed in, so other parameters of the item being replaced, such as a
// spawner's charges, are not carried over.
platform::Ref<SlotContent> NewBlock(const std::string& name, int32_t grade) {
    auto block = platform::MakeRef<SlotContent>(name, SlotContent::Type::Block);
    block->Item(SlotContent::LayerKey)->set_Int(grade);
    return block;
}

}  // namespace

// The manager is kept as a plain pointer and not owned, so it must outlive the migration. It may
// be null: chain positions then come from the deprecated collections alone.
void MergeGameDataTweaker::Initialize(CollectionsManager* collectionsManager,
                                      platform::Handle<ContentPool> contentPool) {
    _collectionsManager = collectionsManager;
    _contentpool = std::move(contentPool);
}

// The returned reference is the save passed in, already changed. hasChanges becomes true whenever
// the rules ran, even if no item matched, because the version stamp changed as well.
MergeGameData& MergeGameDataTweaker::Tweak(MergeGameData& data, int32_t version, bool& hasChanges) {
    hasChanges = false;
    if (!data.Design) {
        platform::Debug::LogError("The merge save has no board to migrate; it is taken as it is.");
        return data;
    }
    const platform::Ref<LevelParameter> saved = data.Design->Item(VersionKey);
    const int32_t savedVersion = saved->IsReadable() ? saved->Int() : 0;
    // Rules carry no version of their own here: any save below the target goes through the whole
    // table, whether it is one version behind or fifty. A rule must therefore cope with items that
    // an earlier migration already converted.
    if (savedVersion >= version) return data;
    if (!_contentpool) {
        platform::Debug::LogError("The merge save of version " + std::to_string(savedVersion) +
                                  " cannot be migrated without the templates; it is taken as it is.");
        return data;
    }
    // Order matters: a later rule sees the result of the earlier ones, so a rule turning A into B
    // followed by one turning B into C takes A to C.
    for (const Replacement& rule : _replacements) Apply(rule, data);
    ApplyToRewardsQueue(*data.Design);
    // Stamped after the rules, so an exception in one of them leaves the old version number in the
    // design.
    data.Design->Item(VersionKey)->set_Int(version);
    hasChanges = true;
    return data;
}

void MergeGameDataTweaker::Apply(const Replacement& rule, MergeGameData& data) {
    using Kind = Change::Kind;

    for (const platform::Ref<SlotSettings>& slot : data.Design->slots) {
        if (!slot) continue;
        const platform::Ref<SlotContent> block = slot->Block();
        if (!block) continue;
        const Change change = Decide(rule, block->name, ReadGrade(*block), "board");
        switch (change.kind) {
            case Kind::Keep:
                break;
            case Kind::Rename:
                // Changing the name on the existing block keeps its grade and other parameters,
                // which a new block would lose.
                block->name = change.name;
                break;
            case Kind::Replace:
                slot->set_Block(NewBlock(change.name, change.grade));
                break;
            case Kind::Clamp:
                block->Item(SlotContent::LayerKey)->set_Int(change.grade);
                break;
        }
    }

    // The loop variable is a reference to the list's own entry, so assigning a new block below
    // swaps the item without moving it.
    for (platform::Ref<SlotContent>& item : data.Inventory.Contents) {
        if (!item) continue;
        const Change change = Decide(rule, item->name, ReadGrade(*item), "inventory");
        switch (change.kind) {
            case Kind::Keep:
                break;
            case Kind::Rename:
                item->name = change.name;
                break;
            case Kind::Replace:
                item = NewBlock(change.name, change.grade);
                break;
            case Kind::Clamp:
                item->Item(SlotContent::LayerKey)->set_Int(change.grade);
                break;
        }
    }

    // Orders ask for elements only. A renamed element is renamed in them too: an order asking
    // for a name no template has could never be filled.
    const std::string oldElement = rule.ContentName + "Element";
    const std::string newElement = rule.ReplacerName + "Element";
    for (orders::OrderData& order : data.OrdersData.Orders) {
        for (orders::ItemData& item : order.Items) {
            if (rule.OnlyNameChange) {
                // A name-only rule compares ContentName with the full item name, while the other
                // rules treat it as a stem to which "Element" or "Spawner" is added.
                if (item.Name == rule.ContentName) item.Name = rule.ReplacerName;
                continue;
            }
            if (item.Name != oldElement) continue;
            // Replace is called directly instead of Decide, so ElementToSpawnerStartGrade has no
            // effect here and an ordered element stays an element.
            const Change change = Replace(oldElement, item.Layer, newElement, "orders", item.Layer);
            if (change.kind != Kind::Replace) continue;
            item.Name = change.name;
            item.Layer = change.grade;
        }
    }
}

// Changes nothing itself; `where` serves only the log texts. Names matching neither the rename nor
// the two suffixed forms come back as Keep.
MergeGameDataTweaker::Change MergeGameDataTweaker::Decide(const Replacement& rule, const std::string& name,
                                                          int32_t grade, std::string_view where) {
    using Kind = Change::Kind;
    if (rule.OnlyNameChange && name == rule.ContentName) return {Kind::Rename, rule.ReplacerName, grade};

    const std::string oldElement = rule.ContentName + "Element";
    const std::string oldSpawner = rule.ContentName + "Spawner";
    if (name != oldElement && name != oldSpawner) return {};

    // A replaced item needs a grade to start from; the lowest is the safe one.
    const int32_t savedGrade = grade;
    // A lambda so that the missing grade is logged only on the paths that convert the item from
    // its grade, not for items that are kept.
    auto usable = [&] {
        if (savedGrade < 1)
            platform::Debug::LogError("The saved " + std::string(where) + " holds \"" + name +
                                      "\" without a usable grade (" + std::to_string(savedGrade) +
                                      "); it is migrated as grade 1.");
        return std::max(savedGrade, 1);
    };

    if (name == oldElement) {
        // A start grade of 0 or less turns this conversion off. With a start grade of 5, an
        // element of grade 7 becomes a spawner of grade 7 - 5 + 1 = 3, or 2 if the spawner has
        // only two grades; grade 4 stays below the threshold and becomes an element instead.
        if (rule.ElementToSpawnerStartGrade > 0 && grade >= rule.ElementToSpawnerStartGrade) {
            const std::string newSpawner = rule.ReplacerName + "Spawner";
            const int32_t grades = TemplateGrades(newSpawner);
            if (grades < 1) {
                platform::Debug::LogError("The migration has no template \"" + newSpawner + "\" for \"" +
                                          name + "\" in the " + std::string(where) +
                                          "; it is left as it is.");
                return {};
            }
            // Grades past the spawner's own would make a spawner with nothing to drop.
            return {Kind::Replace, newSpawner, std::min(grade - rule.ElementToSpawnerStartGrade + 1, grades)};
        }
        // The raw grade is passed along as well: an item stored with grade 0 that comes out under
        // the same name at grade 1 then still counts as changed and is rewritten.
        return Replace(oldElement, usable(), rule.ReplacerName + "Element", where, savedGrade);
    }

    // The target here is the element of the rule's own ContentName; ReplacerName plays no part.
    if (rule.SpawnerToElement) {
        const int32_t oldGrades = GetDeprecatedLayersCount(oldSpawner);
        const int32_t elementGrades = TemplateGrades(oldElement);
        // Both counts enter the sum below, where a -1 standing for "unknown" would silently shift
        // the grade.
        if (oldGrades < 0 || elementGrades < 1) {
            platform::Debug::LogError(
                "The migration of \"" + oldSpawner + "\" into \"" + oldElement + "\" needs " +
                (oldGrades < 0 ? "the spawner in an old collection" : "the element's template") + "; the " +
                std::string(where) + " item is left as it is.");
            return {};
        }
        return Replace(oldSpawner, elementGrades + usable() - oldGrades, oldElement, where, savedGrade);
    }
    // A spawner that still has a template stays a spawner and is at most lowered: with five grades
    // in the template, a saved grade 7 becomes 5. Clamp touches only the grade, so its other state
    // survives. Without a template it goes on to become an element of the replacer.
    if (const int32_t grades = TemplateGrades(oldSpawner); grades >= 1) {
        if (grade > grades) return {Kind::Clamp, oldSpawner, grades};
        return {};
    }
    return Replace(oldSpawner, usable(), rule.ReplacerName + "Element", where, savedGrade);
}

// The block from GetReplacement only carries the resulting name and grade; callers build their own
// block or write the two values into an order or reward. With no template the result is Keep, so
// the item is not lost.
MergeGameDataTweaker::Change MergeGameDataTweaker::Replace(std::string_view name, int32_t grade,
                                                           std::string_view replacementName,
                                                           std::string_view where, int32_t savedGrade) {
    const platform::Ref<SlotContent> block = GetReplacement(name, grade, replacementName);
    if (!block) {
        platform::Debug::LogError("The " + std::string(where) + " item \"" + std::string(name) +
                                  "\" is left as it is.");
        return {};
    }
    const int32_t newGrade = ReadGrade(*block);
    // An item already what the rule makes of it keeps its state (a spawner's charges, a burst time).
    if (block->name == name && newGrade == savedGrade) return {};
    return {Change::Kind::Replace, block->name, newGrade};
}

platform::Ref<SlotContent> MergeGameDataTweaker::GetReplacement(std::string_view name, int32_t grade,
                                                                std::string_view replacementName) {
    const int32_t grades = TemplateGrades(replacementName);
    // Also protects the clamp below, whose upper bound must not be less than its lower bound of 1.
    if (grades < 1) {
        platform::Debug::LogError("The migration has no merge template \"" + std::string(replacementName) +
                                  "\" to replace \"" + std::string(name) + "\" with.");
        return nullptr;
    }
    int32_t number = GetNumberInDeprecatedCollection(name, grade);
    // Nothing tells where the item stood: its own grade is the best guess.
    if (number < 1) number = grade;
    // Position 7 in the old chain becomes grade 5 in a template of five grades, and anything below
    // 1 becomes 1.
    return NewBlock(std::string(replacementName), std::clamp(number, 1, grades));
}

// Counts an item's place along the whole chain: if the first content has 3 grades, grade 2 of the
// second content is number 3 + 2 = 5. The first deprecated collection naming the item wins, and
// the current collections are asked only when none does.
int32_t MergeGameDataTweaker::GetNumberInDeprecatedCollection(std::string_view name, int32_t grade) {
    for (const DeprecatedCollectionData& collection : _deprecatedCollections) {
        const auto it = std::find(collection.Contents.begin(), collection.Contents.end(), name);
        if (it == collection.Contents.end()) continue;
        const size_t index = static_cast<size_t>(it - collection.Contents.begin());
        int32_t number = grade;
        // The second bound covers a collection with fewer grades than contents; the missing ones
        // add nothing.
        for (size_t i = 0; i < index && i < collection.Grades.size(); ++i) number += collection.Grades[i];
        return number;
    }
    // Zero is no valid position, so GetReplacement falls back to the item's own grade.
    if (!_collectionsManager) return 0;
    bool isLast = false;
    return _collectionsManager->GetNumberInCollection(name, grade, isLast);
}

// The queue does not depend on the other parts, so it is read once and taken through every rule.
void MergeGameDataTweaker::ApplyToRewardsQueue(LevelDesign& design) {
    using Kind = Change::Kind;
    platform::Ref<SlotContent> rewards;
    for (const platform::Ref<SlotSettings>& slot : design.slots) {
        if (!slot) continue;
        if (platform::Ref<SlotContent> block = slot->Block();
            block && block->name == AutoFix::RewardsSpawnerName) {
            rewards = block;
            break;
        }
    }
    // Checked before Item is called, which would add an empty queue parameter to the spawner.
    if (!rewards || !rewards->HasParameter(RewardsSpawner::QueueDataKey)) return;
    // This refers to the spawner's own parameter, so assigning its Text at the end updates the
    // design directly.
    const platform::Ref<LevelParameter> queueText = rewards->Item(RewardsSpawner::QueueDataKey);
    std::optional<RewardsSpawner::RewardsQueue> queue;
    try {
        queue = platform::JsonUtility::FromJson<RewardsSpawner::RewardsQueue>(queueText->Text);
    } catch (const platform::Exception& e) {
        // Left as it is: the rewards stay what they were rather than lost.
        platform::Debug::LogError(std::string("The saved reward queue cannot be migrated: ") + e.what());
        return;
    }
    if (!queue || queue->IsEmpty()) return;
    bool changed = false;
    for (const Replacement& rule : _replacements) {
        for (ItemData& reward : queue->Rewards) {
            const Change change = Decide(rule, reward.Name, reward.Layer, "reward queue");
            switch (change.kind) {
                case Kind::Keep:
                    // Goes on to the next reward and so skips the changed flag below, whereas the
                    // breaks leave only the switch and reach it.
                    continue;
                case Kind::Rename:
                    reward.Name = change.name;
                    break;
                case Kind::Replace:
                    reward = ItemData(change.name, change.grade);
                    break;
                case Kind::Clamp:
                    reward.Layer = change.grade;
                    break;
            }
            changed = true;
        }
    }
    // An untouched queue keeps its saved text exactly instead of being written anew.
    if (changed) queueText->Text = platform::JsonUtility::ToJson(*queue);
}

// Gives -1 both for a name in no deprecated collection and for one whose collection lists no grade
// at its index. Only the first collection holding the name is looked at.
int32_t MergeGameDataTweaker::GetDeprecatedLayersCount(std::string_view name) const {
    for (const DeprecatedCollectionData& collection : _deprecatedCollections) {
        const auto it = std::find(collection.Contents.begin(), collection.Contents.end(), name);
        if (it == collection.Contents.end()) continue;
        const size_t index = static_cast<size_t>(it - collection.Contents.begin());
        return index < collection.Grades.size() ? collection.Grades[index] : -1;
    }
    return -1;
}

// Returns -1 when the pool, the template or its AMergeContent component is missing. Callers
// compare with 1 rather than 0, so a template without grades is treated like a missing one.
int32_t MergeGameDataTweaker::TemplateGrades(std::string_view name) {
    if (!_contentpool) return -1;
    ALiveContent* found = _contentpool->GetPrefab(name);
    if (!found) return -1;
    const platform::Handle<AMergeContent> content = found->GetComponent<AMergeContent>();
    return content ? content->GetLayerCount() : -1;
}

}  // namespace game

#pragma once
// Brings a merge save written by an older game up to the current content: chains renamed,
// folded into other chains, or turned from spawners into elements and back. The rule table and
// the old collections are designer data of the merge scene.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Ref.h"
#include "platform/json/Record.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace game {

class CollectionsManager;
class ContentPool;
class LevelDesign;
class MergeGameData;
class SlotContent;

// One migration rule. Names are chain base names ("Berry" for "BerryElement" and
// "BerrySpawner"), except for renames, which name whole templates.
class Replacement {
public:
    std::string ContentName;
    std::string ReplacerName;
    // The old spawner chain became the top grades of the old element chain.
    bool SpawnerToElement = false;
    // Above 0: old element grades from this one up became the replacer's spawner.
    int32_t ElementToSpawnerStartGrade = 0;
    // Items named exactly ContentName only take the name ReplacerName.
    bool OnlyNameChange = false;

    PLAT_RECORD(Replacement, F(ContentName), F(ReplacerName), F(SpawnerToElement),
                F(ElementToSpawnerStartGrade), F(OnlyNameChange))
};

// A collection as an older game had it: its template names in chain order and the number of
// grades each had (same index).
class DeprecatedCollectionData {
public:
    std::vector<std::string> Contents;
    std::vector<int32_t> Grades;

    PLAT_RECORD(DeprecatedCollectionData, F(Contents), F(Grades))
};

class MergeGameDataTweaker : public platform::Behaviour {
public:
    // Designer values: the rules, applied in order, and the old collections.
    std::vector<Replacement> _replacements;
    std::vector<DeprecatedCollectionData> _deprecatedCollections;

    // The current chains and the templates; the merge controller gives both on its first frame.
    // The chains belong to the merge rule, which outlives every migration it is used for.
    void Initialize(CollectionsManager* collectionsManager, platform::Handle<ContentPool> contentPool);

    // Migrates a save whose design "version" is below `version` in place and marks it as of
    // `version`; hasChanges tells whether it was migrated. Items a rule cannot place (its
    // template missing, its old spawner in no old collection) are left as they are, logged.
    // Without templates nothing is migrated (logged), so a later run can still do it.
    MergeGameData& Tweak(MergeGameData& data, int32_t version, bool& hasChanges);

    // A fresh block of `replacementName` ("xsize" and "ysize" 1) at the grade that the item's
    // position in its old (else current) collection gives, within the template's grades; none
    // (logged) when the template is missing. An unknown position keeps the item's own grade.
    platform::Ref<SlotContent> GetReplacement(std::string_view name, int32_t grade,
                                              std::string_view replacementName);
    // The 1-based position of the grade in the first old collection listing the name, counted
    // through the whole collection; else its position in the current collection, 0 when absent.
    int32_t GetNumberInDeprecatedCollection(std::string_view name, int32_t grade);
    // The grades the name had in the first old collection listing it; -1 when none lists it.
    int32_t GetDeprecatedLayersCount(std::string_view name) const;

private:
    struct Change;

    Change Decide(const Replacement& rule, const std::string& name, int32_t grade, std::string_view where);
    // savedGrade: the item's grade as stored, to tell a replacement that changes nothing.
    Change Replace(std::string_view name, int32_t grade, std::string_view replacementName,
                   std::string_view where, int32_t savedGrade);
    // The board, the inventory and the orders.
    void Apply(const Replacement& rule, MergeGameData& data);
    void ApplyToRewardsQueue(LevelDesign& design);
    // The number of grades of a merge template; -1 when the pool has no such merge template.
    int32_t TemplateGrades(std::string_view name);

    CollectionsManager* _collectionsManager = nullptr;
    platform::Handle<ContentPool> _contentpool;
};

}  // namespace game

/*
 * Fills a tweaker with the rules and retired collections that carry saved items of older content
 * over to the present chains. Both lists are built here and assigned over what the tweaker held,
 * so rules and collections set earlier are lost.
 */
#include "content/merge/SampleContentHistory.h"

#include <string>

#include "content/merge/SampleMergeTemplates.h"
#include "content/merge/SampleSpawners.h"
#include "merge/save/MergeGameDataTweaker.h"

namespace game::samples {
namespace {

Replacement Rule(std::string_view content, std::string_view replacer) {
    Replacement rule;
    rule.ContentName = std::string(content);
    rule.ReplacerName = std::string(replacer);
    return rule;
}

}  // namespace

void SetSampleContentHistory(MergeGameDataTweaker& tweaker) {
    Replacement rename = Rule(SeashellName, ShellName);
    rename.OnlyNameChange = true;
    Replacement sapling = Rule("Sapling", "Berry");
    sapling.ElementToSpawnerStartGrade = SaplingSpawnerStartGrade;
    Replacement shell = Rule("Shell", "Shell");
    shell.SpawnerToElement = true;

    tweaker._replacements = {rename, Rule("Cherry", "Berry"), Rule("Plum", "Berry"), sapling, shell,
                             // Clamps the berry spawner; its berries map onto themselves.
                             Rule("Berry", "Berry")};
    // Names and grade counts pair up by position, so the cherry and plum elements have two grades
    // each; a name added to one list needs its count in the other.
    tweaker._deprecatedCollections = {
        {{std::string(CherryElementName), std::string(PlumElementName)}, {2, 2}},
        {{std::string(CherrySpawnerName)}, {2}},
        {{std::string(SaplingElementName)}, {7}},
        {{std::string(ShellSpawnerName)}, {1}},
    };
}

}  // namespace game::samples

#pragma once
// A small English term table for the texts of the merge info panel that the app prints (names,
// levels, descriptions, button texts and the sale question), and a sample remote merge
// configuration record: ads pay for standard bubbles up to 5 gems, and the five tools' prices.

#include "platform/base/Ref.h"

namespace game {
class InMemoryTermTable;
class MergeConfigData;
}  // namespace game

namespace game::samples {

// Adds the terms; a term already in the table is replaced.
void AddSampleMergeTerms(InMemoryTermTable& table);
platform::Ref<MergeConfigData> SampleMergeConfig();

}  // namespace game::samples

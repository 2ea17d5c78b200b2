#pragma once
// The English texts of the quit question the back key asks.

namespace game {
class InMemoryTermTable;
}

namespace game::samples {

// Adds the terms; a term already in the table is replaced.
void AddSampleQuitTerms(InMemoryTermTable& table);

}  // namespace game::samples

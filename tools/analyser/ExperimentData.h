#pragma once
// One experiment of an analyser run: a player level and the spawners the player owns at its
// start. The driver fills in what the experiment measured.

#include <cstdint>
#include <string>
#include <vector>

namespace game::analyser {

struct ExperimentData {
    int32_t Level = 0;
    // Ids (template name followed by grade) of the spawners owned at the start.
    std::vector<std::string> StartSpawners;
};

}  // namespace game::analyser

#pragma once
// The analyser's configuration root from its designer files: the quests (coin and item quests,
// in the order they are played), the player levels with their experience and order limits, and
// the order-generation table, each in the form the remote configuration reads it. The sample set
// is in content/analyser/.

#include <string>

namespace game {
class ConfigurableRoot;
}

namespace game::analyser {

struct AnalyserConfigurationTexts {
    std::string quests;           // QuestsDataConfig
    std::string playerLevels;     // PlayerLevelsConfigData
    std::string orderGeneration;  // MergeOrderGenerationData
};

// The files of a configuration folder.
inline constexpr const char* QuestsFileName = "Quests.json";
inline constexpr const char* PlayerLevelsFileName = "PlayerLevels.json";
inline constexpr const char* OrderGenerationFileName = "OrderGeneration.json";

// Puts the quests and the two remote tables into the root. A table that is missing, unreadable
// or empty is logged and refuses the whole configuration: false, and the root is left as it was.
bool ReadAnalyserConfiguration(const AnalyserConfigurationTexts& texts, ConfigurableRoot& root);
// The same from the three files of `folder`; a file that cannot be read refuses it too.
bool LoadAnalyserConfiguration(const std::string& folder, ConfigurableRoot& root);

}  // namespace game::analyser

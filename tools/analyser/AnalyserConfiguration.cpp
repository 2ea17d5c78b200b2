/*
 * Turns three configuration texts into the quests, player levels and order-generation tables of a
 * configuration root. LoadAnalyserConfiguration reads the texts from a folder and passes them to
 * ReadAnalyserConfiguration, which parses them into local objects and touches the root once all
 * three have passed. Failures go through the local Refuse, which logs the reason and supplies the
 * false that the caller returns.
 */
#include "tools/analyser/AnalyserConfiguration.h"

#include <utility>

#include "merge/config/MergeOrderRecords.h"
#include "platform/base/Exception.h"
#include "platform/files/Files.h"
#include "platform/log/Log.h"
#include "merge/config/MergeConfigs.h"
#include "services/config/PlayerLevelsConfigData.h"
#include "services/config/RemoteConfigs.h"
#include "services/config/ConfigurableRoot.h"
#include "services/config/QuestsDataConfig.h"

namespace game::analyser {

namespace {

bool Refuse(const std::string& why) {
    platform::Debug::LogError("The analyser configuration is refused: " + why);
    return false;
}

}  // namespace

bool ReadAnalyserConfiguration(const AnalyserConfigurationTexts& texts, ConfigurableRoot& root) {
    platform::Ref<QuestsDataConfig> quests = QuestsDataConfig::FromJson(texts.quests, QuestsFileName);
    if (!quests || quests->QuestsData().Count() == 0) return Refuse(std::string("no quests in ") + QuestsFileName);

    auto levels = platform::MakeRef<PlayerLevelsConfig>();
    // The order of the two tests matters: config is looked into after OverrideData has accepted
    // the text, and an accepted text without levels is refused as well.
    if (!levels->OverrideData(texts.playerLevels) || levels->config->Levels().Count() == 0)
        return Refuse(std::string("no player levels in ") + PlayerLevelsFileName);

    auto generation = platform::MakeRef<MergeOrderGenerationConfig>();
    if (!generation->OverrideData(texts.orderGeneration) || generation->mergeOrderGenerationData->Entries.empty())
        return Refuse(std::string("no order-generation entry in ") + OrderGenerationFileName);

    auto remote = platform::MakeRef<RemoteConfigs>();
    remote->configs.push_back(levels);
    remote->configs.push_back(generation);
    root.QuestsDataConfig = std::move(quests);
    // Replaces the root's whole remote set instead of adding to it, so tables of an earlier load
    // do not stay beside the new ones.
    root.RemoteConfigs = std::move(remote);
    return true;
}

bool LoadAnalyserConfiguration(const std::string& folder, ConfigurableRoot& root) {
    AnalyserConfigurationTexts texts;
    // Pairs a file name with the field that receives its text; a further table needs an entry here
    // and a check in ReadAnalyserConfiguration.
    const std::pair<const char*, std::string*> files[] = {
        {QuestsFileName, &texts.quests},
        {PlayerLevelsFileName, &texts.playerLevels},
        {OrderGenerationFileName, &texts.orderGeneration},
    };
    for (const auto& [name, text] : files) {
        const std::string path = folder + "/" + name;
        try {
            *text = platform::File::ReadAllText(path);
        } catch (const platform::Exception& e) {
            return Refuse(path + " cannot be read: " + e.Message());
        }
    }
    return ReadAnalyserConfiguration(texts, root);
}

}  // namespace game::analyser

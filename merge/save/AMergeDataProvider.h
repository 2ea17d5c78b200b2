#pragma once
// What the merge mode's data provider and the orders analyser's answer alike: the bound merge
// rule's chains, the permanent ones among the spawners found and the item picker, over the merge
// templates of the content pool the provider is bound to. Each finds the spawners and answers the
// core data operations its own way.

#include <memory>
#include <string>

#include "core/data/ICoreDataProvider.h"
#include "merge/orders/IOrdersDataProvider.h"
#include "platform/base/Dictionary.h"
#include "platform/scene/Handle.h"

namespace game {

class AMergeContent;
class ASpawner;
class ContentPool;
class MergeDragRule;

class AMergeDataProvider : public ICoreDataProvider, public IOrdersDataProvider {
public:
    ~AMergeDataProvider() override;

    // The entries of GetSpawnersFromFieldAndStorage whose grade is permanent.
    platform::Dictionary<std::string, SpawnerInfo> GetPermanentSpawners() override;
    // The bound rule's; none without one.
    CollectionsManager* GetCollectionsManager() override;
    // The labour and the history play no part: the picker reads them at each pick.
    std::unique_ptr<orders::OrderItemsGenerator> CreateGenerator(float orderLabour,
                                                                 const orders::GenerationHistory& history) override;

protected:
    AMergeDataProvider();

    // Binds the pool's merge templates and that rule, which is pointed at the pool; a null pool
    // binds no templates.
    void BindContent(platform::Handle<ContentPool> pool, MergeDragRule* rule);
    // The bound template of that name; none for an unknown one (or not a spawner).
    AMergeContent* ContentTemplate(const std::string& name) const;
    ASpawner* SpawnerTemplate(const std::string& name) const;

    platform::Handle<ContentPool> _contentPool;
    platform::Handle<MergeDragRule> _rule;

private:
    platform::Dictionary<std::string, platform::Handle<AMergeContent>> _contentInfo;
};

}  // namespace game

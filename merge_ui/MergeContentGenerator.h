#pragma once
// Files the content pool's merge templates of one kind into the pool's folder for that kind
// (spawners, elements or resources), adding the folder when the pool lacks it, and reports how
// many templates were counted and how many were new to the pool.

#include <string>
#include <vector>

#include "board/engine/AObject.h"
#include "platform/scene/Handle.h"

namespace platform {
class GameObject;
}

namespace game {

class ALiveContent;
class ItemData;
class MergeElementsConfig;

class MergeContentGenerator : public AObject {
public:
    // Scene templates of the authoring steps.
    platform::Handle<platform::GameObject> _elementPrefab;
    platform::Handle<platform::GameObject> _spawnerPrefab;
    platform::Handle<platform::GameObject> _resourcePrefab;
    // The project's templates offered for registration besides the pool's own (headless there
    // is no asset search, so the scene lists them).
    std::vector<platform::Handle<ALiveContent>> _templates;

    // "Spawners" for ASpawner, its bases and kinds; else "Elements" for SimpleElement and its
    // bases; else "Resources" for resource kinds; else empty. Instantiated for the merge
    // content kinds (AMergeContent, ASpawner, AChestSpawner, SimpleSpawner, SimpleElement,
    // AResource, AMergeTool).
    template <class T>
    static std::string GetFolderName();

    struct Report {
        int counted = 0;
        int added = 0;
        std::string folder;
    };
    // Registers the pool's templates of kind T under GetFolderName<T>(). The entries name the
    // merge contents that are counted; an entry naming no template of kind T is an error that
    // registers nothing (false). Logs "{counted} {folder} updated. {added} new.".
    template <class T>
    bool GenerateContents(const std::vector<ItemData>& data, Report* report = nullptr);

    // Authoring steps with nothing to do in the game.
    void Generate() {}
    void UpdateArts() {}
    void CheckElementsType(MergeElementsConfig* elementsConfig) { (void)elementsConfig; }
};

}  // namespace game

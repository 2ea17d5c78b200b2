#pragma once
// One cell of a merge chain grid: the entry's icon with its discovery marks (discovered, locked,
// undiscovered, reward waiting), its number, name, spawner marks, and two buttons: collect the
// discovery reward, and open the entry's information window.

#include <cstdint>
#include <string>
#include <vector>

#include "merge_ui/chain/MergeElementInfo.h"
#include "platform/base/Ref.h"
#include "platform/rx/Observable.h"
#include "platform/rx/Subject.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Material;
class Sprite;
class TextLabel;
}  // namespace platform

namespace game {

class AMergeContent;

class MergeElementInfoItem final : public platform::Behaviour {
public:
    MergeElementInfoItem() = default;
    // A copy takes the layout only: it has its own press stream and no content yet.
    MergeElementInfoItem(const MergeElementInfoItem& o);

    platform::Handle<platform::TextLabel> _nameText;
    platform::Handle<platform::Image> _background;
    platform::Ref<platform::Sprite> darkBackground;
    platform::Handle<platform::Image> _selection;
    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::TextLabel> _number;
    platform::Handle<platform::GameObject> _numberObj;
    platform::Handle<platform::Image> _spawnerIcon;
    // Optional.
    platform::Handle<platform::Image> _spawnerAutoDropIcon;
    platform::Ref<platform::Sprite> _undiscoveredIcon;
    platform::Ref<platform::Material> _sepiaMaterial;
    platform::Handle<platform::Button> _collectButton;
    // Optional.
    platform::Handle<platform::Button> _button;
    platform::Ref<platform::Sprite> _rewardSprite;
    platform::Handle<platform::Image> _separator;
    platform::Handle<platform::Image> _net;
    std::string _collectSortingLayer;

    // The template shown; none before the first fill.
    AMergeContent* Content() const;
    int32_t Layer() const { return _layer; }
    int32_t NumberInCollection() const { return _numberInCollection; }
    bool WaitAnimationComplete() const { return _waitAnimationComplete; }
    const std::vector<MergeElementInfo>& ContextItems() const { return _contextItems; }

    void UpdateContent(AMergeContent* content, int32_t layer, bool rewardable,
                       const std::vector<MergeElementInfo>& contextItems);
    void ShowName(const std::string& elementName, int32_t layer);
    void SetNameText(const std::string& text);
    void ShowNumber(int32_t number);
    void ShowLevel(int32_t level);
    void SetNumber(int32_t number);

    void ToggleName(bool isOn);
    void ToggleBackground(bool isOn);
    void ToggleSpawnerIndicator(bool isOn);
    void ToggleNumber(bool isOn);
    void ToggleHighLight(bool isOn);
    void ToggleSeparator(bool isOff);
    void ToggleNet(bool isOn);
    void ToggleSepia(bool isOn);
    void SetActiveButton(bool isOn);
    void SetDarkBackground();
    void ForceIconShow();
    void EnableButtonAnimationComplete(bool wait) { _waitAnimationComplete = wait; }

    // One value per click of the collect button; the host decides what collecting does.
    platform::Observable<platform::Unit> CollectPressObservable() const { return _collectPressSubject.AsObservable(); }
    // Collects the reward itself, for layouts that bind it instead of the stream.
    void CollectButtonClickHandler();
    // The cell's own button: punches the cell and opens the entry's window.
    void ItemClick();

    // The icon shows the reward sprite instead of the content's.
    bool ShowsReward() const;

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    void OpenWindow();
    void CollectPressed() { _collectPressSubject.OnNext(platform::Unit{}); }

    // Kept as the board object it is, so that the header needs no content type.
    platform::Handle<AObject> _content;
    int32_t _layer = 0;
    int32_t _numberInCollection = 0;
    bool _waitAnimationComplete = true;
    bool _wired = false;
    platform::Subject<platform::Unit> _collectPressSubject;
    std::vector<MergeElementInfo> _contextItems;
};

}  // namespace game

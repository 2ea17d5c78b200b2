#pragma once
// The mechanics palette: one entry for each thing the designer can paint on the loaded board.
// Exactly one mechanic or none is active; it, the extension that belongs with it and the change
// event are class-wide, so the painter and the overlays reach them without the palette.

#include <cstdint>
#include <string>
#include <vector>

#include "board/data/ItemColor.h"
#include "platform/base/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Handle.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Fwd.h"

namespace game {
class ALevelExtension;
class ALiveContent;
class ContentPool;
}  // namespace game

namespace game::editor {

class MechanicsPanel;

class MechanicEntry : public platform::Behaviour, public platform::IPointerDownHandler {
public:
    MechanicEntry() = default;
    // A copy is a fresh entry of the template: the scene references, no subscribers, no content.
    MechanicEntry(const MechanicEntry& o);

    platform::Handle<platform::Image> _icon;
    platform::Handle<platform::Image> _highlight;
    platform::Handle<MechanicsPanel> _panel;
    platform::Event<platform::Handle<MechanicEntry>> Clicked;

    // The template the entry stands for: the slot template, a slot content or a level extension.
    platform::Handle<ALiveContent> Content() const { return _content; }
    // Unknown when the entry has no colour of its own.
    game::ItemColor ItemColor() const { return _itemColor; }
    // -1 when the entry has no skin.
    int32_t SkinIndex() const { return _skinIndex; }

    void Init(platform::Handle<MechanicsPanel> panel, platform::Handle<ALiveContent> content);
    void SetColor(game::ItemColor color);
    void SetSkin(int32_t skinIndex);
    void SetHighlight(bool isOn);

    void OnPointerDown(platform::PointerEventData& e) override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    friend class MechanicsPanel;
    platform::Handle<ALiveContent> _content;
    // Set when the palette has let the entry go: it reads as none until its object is gone.
    bool _isDiscarded = false;
    game::ItemColor _itemColor = game::ItemColor::Unknown;
    int32_t _skinIndex = -1;
};

class MechanicsPanel : public platform::Behaviour {
public:
    MechanicsPanel();
    MechanicsPanel(const MechanicsPanel& o);

    // Template names the editor keeps out of all its catalogues; the editor's default list.
    std::vector<std::string> DisabledMechanics;
    platform::Handle<platform::TextLabel> _selectedContentLabel;
    platform::Handle<platform::GameObject> _grid;
    platform::Handle<MechanicEntry> _entryPrefab;

    static platform::Handle<MechanicsPanel> Instance();
    // The active entry, or none (also once the entry has been destroyed).
    static platform::Handle<MechanicEntry> ActiveMechanic();
    static platform::Handle<ALevelExtension> SelectedExtension();
    // Raised after the active mechanic changed, with the new one or none.
    static platform::Event<platform::Handle<MechanicEntry>>& ActiveMechanicChanged();
    // The selected extension's name, else the active entry's template name, else empty.
    static std::string GetSelectedMechanicName();
    static void ResetActiveMechanic();

    // Rebuilds the entries from the editor's catalogues after a board scene loaded.
    void UpdateEntries();
    const std::vector<platform::Handle<MechanicEntry>>& Entries() const { return _entries; }

    void Awake() override;
    void OnDestroy() override;
    void OnRemap(platform::ObjectRemap& remap) override;

private:
    platform::Handle<MechanicEntry> AddNewEntry(platform::Handle<ALiveContent> content);
    void EntryClickHandler(platform::Handle<MechanicEntry> entry);
    void Clear();
    static void SetActiveMechanic(platform::Handle<MechanicEntry> entry);
    static void UpdateSelectedExtension();

    platform::Handle<ContentPool> _content;
    std::vector<platform::Handle<MechanicEntry>> _entries;
};

}  // namespace game::editor

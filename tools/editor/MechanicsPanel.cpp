/*
 * Builds a palette of clickable entries from the editor's catalogues and keeps one class-wide
 * selection among them. UpdateEntries clears the old entries and makes new ones through
 * AddNewEntry; a press on an entry raises Clicked, which EntryClickHandler turns into a highlight
 * change and a call to SetActiveMechanic. That method stores the entry, refreshes the label, works
 * out the matching extension and raises the change event last. The selection sits in shared static
 * state, so the static readers work without a panel, and they go through ActiveMechanic because a
 * discarded entry must count as none.
 */
#include "tools/editor/MechanicsPanel.h"

#include <functional>

#include "board/contents/ALiveContent.h"
#include "board/contents/ASlotContent.h"
#include "board/contents/Capabilities.h"
#include "board/contents/ContentPool.h"
#include "board/contents/SlotContents.h"
#include "board/slots/Slot.h"
#include "board/contents/SimpleChip.h"
#include "board/contents/ItemColorController.h"
#include "platform/base/StaticState.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "tools/editor/LevelEditor.h"

namespace game::editor {

namespace {
// selectedExtension is derived from active: SetActiveMechanic writes active and then has
// UpdateSelectedExtension recompute the other, so the two must change together.
struct Shared {
    platform::Handle<MechanicsPanel> instance;
    platform::Handle<MechanicEntry> active;
    platform::Handle<ALevelExtension> selectedExtension;
    platform::Event<platform::Handle<MechanicEntry>> changed;
};
Shared& S() { return platform::StaticState<Shared>::Get(); }

// The chip colours a simple chip is painted in, in the colour table's order.
constexpr game::ItemColor PaintColors[] = {game::ItemColor::Red,    game::ItemColor::Green,  game::ItemColor::Blue,
                                           game::ItemColor::Yellow, game::ItemColor::Purple, game::ItemColor::Orange,
                                           game::ItemColor::DarkBlue};
}  // namespace

// ---- MechanicEntry ----

MechanicEntry::MechanicEntry(const MechanicEntry& o)
    : Behaviour(o), _icon(o._icon), _highlight(o._highlight), _panel(o._panel) {}

// Runs before SetColor or SetSkin, since both take their picture from _content and this call puts
// the plain icon back. The -1 matches the value _skinIndex holds for an entry without a skin.
void MechanicEntry::Init(platform::Handle<MechanicsPanel> panel, platform::Handle<ALiveContent> content) {
    _panel = panel;
    _content = content;
    if (_icon && _content) _icon->sprite = _content->GetIcon(-1);
}

void MechanicEntry::SetColor(game::ItemColor color) {
    // Stored before the content check, so the entry reports its colour even when no picture can be
    // found for it.
    _itemColor = color;
    if (!_content) return;
    if (auto controller = _content->gameObject()->GetComponentInChildren<ItemColorController>(true)) {
        if (_icon) _icon->sprite = controller->GetSprite(color);
        return;
    }
    // The entry still paints its colour; only its picture stays the plain one.
    platform::Debug::LogError("Color controller for " + _content->name() + " not found!", _content.Get());
}

void MechanicEntry::SetSkin(int32_t skinIndex) {
    if (_icon && _content) _icon->sprite = _content->GetIcon(skinIndex);
    _skinIndex = skinIndex;
}

void MechanicEntry::SetHighlight(bool isOn) {
    if (_highlight) _highlight->gameObject()->SetActive(isOn);
}

// The entry leaves its own highlight alone, because the panel also has to switch off the one that
// was active before.
void MechanicEntry::OnPointerDown(platform::PointerEventData&) { Clicked.Invoke(platform::Handle<MechanicEntry>(this)); }

// These are the references the copy constructor carries over. _content is not among them: a copy
// starts without content and gets it from Init.
void MechanicEntry::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_icon);
    remap.Remap(_highlight);
    remap.Remap(_panel);
}

// ---- MechanicsPanel: class-wide state ----

MechanicsPanel::MechanicsPanel() : DisabledMechanics(DefaultDisabledMechanics()) {}
// _entries is left out on purpose of ownership: Clear destroys what the list holds, so a copy
// sharing it would destroy the entries of the panel it was copied from.
MechanicsPanel::MechanicsPanel(const MechanicsPanel& o)
    : Behaviour(o), DisabledMechanics(o.DisabledMechanics), _selectedContentLabel(o._selectedContentLabel),
      _grid(o._grid), _entryPrefab(o._entryPrefab) {}

platform::Handle<MechanicsPanel> MechanicsPanel::Instance() { return S().instance; }

platform::Handle<MechanicEntry> MechanicsPanel::ActiveMechanic() {
    const platform::Handle<MechanicEntry>& active = S().active;
    // Destroying an entry's object need not take effect at once, so the handle can still be set
    // after Clear. The flag makes such an entry read as none immediately.
    if (!active || active->_isDiscarded) return {};
    return active;
}

// It belongs with the active mechanic: none once that entry is gone.
platform::Handle<ALevelExtension> MechanicsPanel::SelectedExtension() {
    // Clear discards entries without touching the stored extension, so this check keeps an
    // extension from outliving its entry.
    if (!ActiveMechanic()) return {};
    return S().selectedExtension;
}
platform::Event<platform::Handle<MechanicEntry>>& MechanicsPanel::ActiveMechanicChanged() { return S().changed; }

std::string MechanicsPanel::GetSelectedMechanicName() {
    if (platform::Handle<ALevelExtension> extension = SelectedExtension()) return extension->name();
    if (platform::Handle<MechanicEntry> active = ActiveMechanic())
        if (active->Content()) return active->Content()->name();
    return {};
}

void MechanicsPanel::ResetActiveMechanic() {
    // The highlight goes first, because once the selection is reset ActiveMechanic no longer leads
    // to the old entry.
    if (platform::Handle<MechanicEntry> active = ActiveMechanic()) active->SetHighlight(false);
    SetActiveMechanic({});
}

void MechanicsPanel::SetActiveMechanic(platform::Handle<MechanicEntry> entry) {
    // A destroyed entry is the same as none: no change, no event.
    if (entry && entry->_isDiscarded) entry = {};
    // Compared with ActiveMechanic rather than the stored handle, so a discarded entry counts as
    // none: setting none after a rebuild returns here and raises no event.
    if (entry == ActiveMechanic()) return;
    S().active = entry;
    if (platform::Handle<MechanicsPanel> panel = Instance(); panel && panel->_selectedContentLabel)
        panel->_selectedContentLabel->SetText(entry && entry->Content() ? entry->Content()->name() : std::string());
    UpdateSelectedExtension();
    // Raised last, so a handler that asks for the active mechanic or the selected extension
    // already gets the new ones.
    S().changed.Invoke(entry);
}

void MechanicsPanel::UpdateSelectedExtension() {
    Shared& s = S();
    // Cleared first, so an early return or a search without a match leaves no extension from the
    // previous mechanic.
    s.selectedExtension = {};
    platform::Handle<MechanicEntry> active = ActiveMechanic();
    if (!active || !active->Content()) return;
    ALiveContent* content = active->Content().Get();
    // Null when the content is not an ASlotContent, and that null is passed on to IsCompatibleWith
    // below.
    auto* slotContent = dynamic_cast<ASlotContent*>(content);
    for (const auto& [name, extension] : LevelEditor::LevelExtensionInfo()) {
        if (!extension) continue;
        // An entry made from an extension matches that extension itself; other content takes the
        // first compatible one in catalogue order.
        if (static_cast<ALiveContent*>(extension.Get()) == content || extension->IsCompatibleWith(slotContent)) {
            s.selectedExtension = extension;
            return;
        }
    }
}

// ---- MechanicsPanel: the entries ----

void MechanicsPanel::UpdateEntries() {
    // Rebuilds in a fixed order: the slot template, the contents, then the extensions. Without an
    // editor _content is empty and the slot entry is left out.
    platform::Handle<LevelEditor> editor = LevelEditor::Instance();
    _content = editor ? editor->Content() : platform::Handle<ContentPool>();
    Clear();
    if (_content)
        if (Slot* slot = _content->GetPrefab<Slot>(std::function<bool(Slot*)>())) AddNewEntry(platform::Handle<ALiveContent>(slot));
    // The catalogue is keyed by name in byte order, which is the palette's order.
    for (const auto& [name, content] : LevelEditor::ContentInfo()) {
        if (!content || content->IsDetailOfExtension() || content->IsVirtual()) continue;
        // A skinned content has one entry for each skin and no plain one: three skins give entries
        // with skin 0, 1 and 2.
        if (auto* skinned = dynamic_cast<ISkinned*>(content.Get())) {
            for (int32_t skin = 0; skin < skinned->GetSkinsCount(); ++skin)
                AddNewEntry(platform::Handle<ALiveContent>(content.Get()))->SetSkin(skin);
        } else {
            AddNewEntry(platform::Handle<ALiveContent>(content.Get()));
        }
        // The colour entries come on top of those added above: a simple chip without skins ends up
        // with eight, one plain and seven coloured.
        if (dynamic_cast<SimpleChip*>(content.Get()))
            for (game::ItemColor color : PaintColors) AddNewEntry(platform::Handle<ALiveContent>(content.Get()))->SetColor(color);
    }
    for (const auto& [name, extension] : LevelEditor::LevelExtensionInfo())
        if (extension && !extension->HasDetails()) AddNewEntry(platform::Handle<ALiveContent>(extension.Get()));
}

// Makes an entry from the template, or a bare one under the grid when there is no template. The
// entry is returned so that the caller can set its skin or colour, which has to follow the Init
// done here.
platform::Handle<MechanicEntry> MechanicsPanel::AddNewEntry(platform::Handle<ALiveContent> content) {
    platform::Handle<MechanicEntry> entry;
    if (_entryPrefab) {
        entry = platform::Object::Instantiate(_entryPrefab, _grid ? _grid->transform() : nullptr);
        // The template itself may be kept hidden in the scene.
        entry->gameObject()->SetActive(true);
    } else {
        entry = platform::GameObject::Create("MechanicEntry")->AddComponent<MechanicEntry>();
        if (_grid) entry->transform()->SetParent(_grid->transform(), false);
    }
    entry->Init(platform::Handle<MechanicsPanel>(this), content);
    entry->SetHighlight(false);
    entry->Clicked += platform::Bind(this, &MechanicsPanel::EntryClickHandler);
    _entries.push_back(entry);
    return entry;
}

// Pressing the active entry again switches it off. Pressing A, then B, then B again makes A
// active, then B, then none.
void MechanicsPanel::EntryClickHandler(platform::Handle<MechanicEntry> entry) {
    platform::Handle<MechanicEntry> active = ActiveMechanic();
    if (active) active->SetHighlight(false);
    if (active == entry) {
        SetActiveMechanic({});
        return;
    }
    if (entry) entry->SetHighlight(true);
    SetActiveMechanic(entry);
}

void MechanicsPanel::Clear() {
    for (const platform::Handle<MechanicEntry>& entry : _entries) {
        if (!entry) continue;
        // Marked before the object is destroyed, so ActiveMechanic stops returning it at once. The
        // shared selection itself is not reset and no change event is raised, which is why the
        // label is emptied by hand below.
        entry->_isDiscarded = true;
        entry->Clicked -= platform::Bind(this, &MechanicsPanel::EntryClickHandler);
        platform::Object::Destroy(entry->gameObject());
    }
    _entries.clear();
    if (_selectedContentLabel) _selectedContentLabel->SetText(std::string());
}

void MechanicsPanel::Awake() {
    // The first panel to wake stays the instance; a later one does not replace it.
    if (!S().instance) S().instance = platform::Handle<MechanicsPanel>(this);
}

void MechanicsPanel::OnDestroy() {
    // A panel that is not the instance must not clear it, or destroying a second panel would hide
    // the first.
    if (S().instance.Get() == this) S().instance = {};
}

void MechanicsPanel::OnRemap(platform::ObjectRemap& remap) {
    remap.Remap(_selectedContentLabel);
    remap.Remap(_grid);
    remap.Remap(_entryPrefab);
}

}  // namespace game::editor

// The mechanics palette over the editor's own board scene: the entries it lists and their order,
// picking and deactivating, the extension that comes with a pick, and what a rebuild leaves.

#include <algorithm>
#include <string>
#include <vector>

#include "board/contents/ALiveContent.h"
#include "board/contents/ContentPool.h"
#include "board/contents/SlotContents.h"
#include "content/editor/SampleBoardScenes.h"
#include "content/editor/SampleEditorTemplates.h"
#include "tests/tools/EditorScenes.h"
#include "tools/editor/MechanicsPanel.h"
#include "tools/editor/SampleEditorScene.h"

namespace editor_test {
namespace {

using game::ItemColor;
using game::editor::MechanicEntry;
using game::editor::MechanicsPanel;
namespace names = game::samples::editor;

// Runs the palette inside a live sample editor and compares the panel's static state (active
// mechanic, selected extension, reported name) with what its label, frames and event show.
// OpenEditor comes first in most tests: it starts the editor and records each change event in
// `changes`. Entry then looks up a listed entry and Pick presses it as a pointer would, so a pick
// takes the same path as a click. The last test builds the editor by hand instead, because its
// disabled names must be set before the editor wakes.
class MechanicsPanelTest : public EditorScenes {
protected:
    // The editor as its scene makes it, from the template with the palette, over the editor's
    // board scenes.
    MechanicsPanel& OpenEditor() {
        OpenSampleEditor();
        // Subscribed once the editor is open, so the lists the tests expect begin with their first
        // pick.
        MechanicsPanel::ActiveMechanicChanged() += [this](Handle<MechanicEntry> entry) { changes.push_back(entry); };
        return *MechanicsPanel::Instance();
    }

    std::vector<Handle<MechanicEntry>> Entries() { return MechanicsPanel::Instance()->Entries(); }

    // The first entry of the template, with that colour or skin.
    Handle<MechanicEntry> Entry(std::string_view name, ItemColor color = ItemColor::Unknown, int skin = -1) {
        // All three must match, so the defaults find only the plain entry: asking for the simple
        // chip alone passes over its coloured entries, and a skinned template needs its skin
        // number.
        for (const auto& entry : Entries())
            if (entry->Content() && entry->Content()->name() == name && entry->ItemColor() == color &&
                entry->SkinIndex() == skin)
                return entry;
        // Records the failure without leaving the function, since a fatal assertion cannot be used
        // where a value is returned; the caller gets an empty handle.
        ADD_FAILURE() << "no entry " << name;
        return {};
    }

    static void Pick(const Handle<MechanicEntry>& entry) {
        platform::PointerEventData press;
        entry->OnPointerDown(press);
    }

    static bool IsHighlighted(const Handle<MechanicEntry>& entry) { return entry->_highlight->gameObject()->activeSelf(); }

    // In the order raised; an empty handle stands for a deactivation.
    std::vector<Handle<MechanicEntry>> changes;
};

// Turns an entry into text that can be compared: the red simple chip gives "SimpleChip:0", the
// second skin of the skinned chip "SkinnedChip#1", a plain entry just its name.
std::string Describe(const Handle<MechanicEntry>& entry) {
    std::string text = entry->Content() ? entry->Content()->name() : "?";
    if (entry->ItemColor() != ItemColor::Unknown) text += ":" + std::to_string(static_cast<int>(entry->ItemColor()));
    if (entry->SkinIndex() >= 0) text += "#" + std::to_string(entry->SkinIndex());
    return text;
}

TEST_F(MechanicsPanelTest, TheEntriesFollowTheCataloguesWithSkinsColoursAndTheExtensionsWithoutDetailsLast) {
    OpenEditor();
    std::vector<std::string> listed;
    for (const auto& entry : Entries()) listed.push_back(Describe(entry));
    ASSERT_FALSE(listed.empty());
    // Position of the first match, or the size of the list when the text is absent. The bounds
    // checks below and the check that no plain skinned chip exists both rest on this.
    const auto at = [&listed](const std::string& text) {
        return std::find(listed.begin(), listed.end(), text) - listed.begin();
    };

    EXPECT_EQ(listed.front(), names::SlotTemplateName);
    // The plain chip, then its seven colours in the colour table's order.
    const auto chip = at(std::string(names::SimpleChipName));
    // Must be fatal: for a missing chip, `chip` equals the size, and the range built next would
    // run past the end.
    ASSERT_LE(chip + 8, static_cast<std::ptrdiff_t>(listed.size()));
    EXPECT_EQ(std::vector<std::string>(listed.begin() + chip, listed.begin() + chip + 8),
              (std::vector<std::string>{"SimpleChip", "SimpleChip:0", "SimpleChip:1", "SimpleChip:2", "SimpleChip:3",
                                        "SimpleChip:4", "SimpleChip:5", "SimpleChip:6"}));
    // A skinned template: one entry per skin and no plain one.
    const auto skinned = at("SkinnedChip#0");
    ASSERT_LE(skinned + 3, static_cast<std::ptrdiff_t>(listed.size()));
    EXPECT_EQ(std::vector<std::string>(listed.begin() + skinned, listed.begin() + skinned + 3),
              (std::vector<std::string>{"SkinnedChip#0", "SkinnedChip#1", "SkinnedChip#2"}));
    EXPECT_EQ(at("SkinnedChip"), static_cast<std::ptrdiff_t>(listed.size()));

    // Never listed: the disabled names, the extensions' details and the extensions with details.
    std::vector<std::string> absent = game::editor::DefaultDisabledMechanics();
    for (const char* name : {"Candy", "Pet", "RoadTile", "PathView", "BoxBlockExtension", "JarOfJamExtension",
                             "CryptExtension", "MovingField", "MovingWays"})
        absent.push_back(name);
    // A name counts when it stands alone or is followed by a colour. A bare prefix is not enough,
    // as "MovingField" must be absent while "MovingFieldExtension" is listed.
    for (const std::string& name : absent)
        EXPECT_EQ(std::count_if(listed.begin(), listed.end(),
                                [&name](const std::string& text) { return text.rfind(name + ":", 0) == 0 || text == name; }),
                  0)
            << name;
    // The disabled names are there to be left out.
    EXPECT_TRUE(editor->Content()->HasPrefab("ACoin"));
    EXPECT_TRUE(editor->Content()->HasPrefab("ResourceBubble"));

    // The contents in between by name in byte order; the extensions without details close the list
    // in the scene's pool order, which is not their name order.
    const std::vector<std::string> extensions{
        "Walls", "AntiGravitation", "Conveyor", "MovingFieldExtension", "BeeExtension", "Dialogue"};
    const auto closing = static_cast<std::ptrdiff_t>(extensions.size());
    // One more than the extensions, for the slot template in front. With six extensions and fewer
    // than seven entries, the loop below would start beyond its end and never meet it.
    ASSERT_GE(listed.size(), extensions.size() + 1);
    EXPECT_EQ(std::vector<std::string>(listed.end() - closing, listed.end()), extensions);
    std::vector<std::string> contents;
    // Cuts colour and skin, so "SimpleChip:3" becomes "SimpleChip"; a plain name has no separator
    // and is kept whole. The repeats this leaves are equal neighbours, which still count as
    // sorted.
    for (auto it = listed.begin() + 1; it != listed.end() - closing; ++it) contents.push_back(it->substr(0, it->find_first_of(":#")));
    EXPECT_TRUE(std::is_sorted(contents.begin(), contents.end())) << ::testing::PrintToString(contents);
    for (std::string_view name : {names::LayeredBlockName, names::ChipHolderBlockName, names::CoverName,
                                  names::BigBlockName, names::ModifierName, names::TeleportName, names::GeneratorName,
                                  names::EscapeChipName, names::CryptCoverName, names::BoxBlockName, names::JarName,
                                  names::AccumulatorName})
        EXPECT_EQ(std::count(contents.begin(), contents.end(), std::string(name)), 1) << name;
}

TEST_F(MechanicsPanelTest, APickSelectsTheExtensionThatBelongsWithIt) {
    OpenEditor();
    EXPECT_EQ(MechanicsPanel::GetSelectedMechanicName(), "");
    struct Case {
        std::string_view entry;
        std::string_view extension;  // empty: none
        std::string_view name;
    };
    // The three kinds of pick: contents that bring a separate extension, extensions listed as
    // entries themselves, and contents with none. The reported name is the extension's where there
    // is one, otherwise the content's own.
    const Case cases[] = {
        {names::BoxBlockName, names::BoxBlockExtensionName, names::BoxBlockExtensionName},
        {names::JarName, names::JarOfJamExtensionName, names::JarOfJamExtensionName},
        {names::CryptCoverName, names::CryptExtensionName, names::CryptExtensionName},
        {names::WallsName, names::WallsName, names::WallsName},
        {names::MovingFieldExtensionName, names::MovingFieldExtensionName, names::MovingFieldExtensionName},
        {names::TeleportName, "", names::TeleportName},
        {names::SlotTemplateName, "", names::SlotTemplateName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.entry));
        // The previous case is still active here, so each pick after the first also tests
        // switching from one entry to another.
        Pick(Entry(c.entry));
        ASSERT_EQ(MechanicsPanel::ActiveMechanic(), Entry(c.entry));
        const Handle<game::ALevelExtension> selected = MechanicsPanel::SelectedExtension();
        EXPECT_EQ(selected ? selected->name() : std::string(), c.extension);
        EXPECT_EQ(MechanicsPanel::GetSelectedMechanicName(), c.name);
        // The label keeps the name of the picked entry even where the reported name is the
        // extension's, as for the box block.
        EXPECT_EQ(MechanicsPanel::Instance()->_selectedContentLabel->text(), c.entry);
        // Only the active entry wears the frame.
        const std::vector<Handle<MechanicEntry>> all = Entries();
        EXPECT_EQ(std::count_if(all.begin(), all.end(), IsHighlighted), 1);
    }
    // One event per pick: switching directly raises no extra event with none in between.
    EXPECT_EQ(changes.size(), std::size(cases));
}

TEST_F(MechanicsPanelTest, ASecondPickOrAResetDeactivatesAndTellsWithNone) {
    OpenEditor();
    const Handle<MechanicEntry> block = Entry(names::BoxBlockName);
    Pick(block);
    // Pressing the active entry again switches it off.
    Pick(block);
    EXPECT_EQ(changes, (std::vector<Handle<MechanicEntry>>{block, {}}));
    EXPECT_FALSE(MechanicsPanel::ActiveMechanic());
    EXPECT_FALSE(MechanicsPanel::SelectedExtension());
    EXPECT_EQ(MechanicsPanel::GetSelectedMechanicName(), "");
    EXPECT_EQ(MechanicsPanel::Instance()->_selectedContentLabel->text(), "");
    EXPECT_FALSE(IsHighlighted(block));

    const Handle<MechanicEntry> red = Entry(names::SimpleChipName, ItemColor::Red);
    Pick(red);
    MechanicsPanel::ResetActiveMechanic();
    MechanicsPanel::ResetActiveMechanic();  // nothing left to reset: no second event
    EXPECT_EQ(changes, (std::vector<Handle<MechanicEntry>>{block, {}, red, {}}));
    EXPECT_FALSE(IsHighlighted(red));
}

TEST_F(MechanicsPanelTest, ARebuildLeavesNoMechanicActiveAndRaisesNothing) {
    MechanicsPanel& panel = OpenEditor();
    const Handle<MechanicEntry> jar = Entry(names::JarName);
    Pick(jar);
    // Taken before the rebuild, to show later that the same number of entries comes back.
    const size_t count = Entries().size();
    panel.UpdateEntries();
    // At once, before the old entries' objects are gone, and after.
    EXPECT_FALSE(MechanicsPanel::ActiveMechanic());
    EXPECT_FALSE(MechanicsPanel::SelectedExtension());
    EXPECT_EQ(MechanicsPanel::GetSelectedMechanicName(), "");
    EXPECT_EQ(panel._selectedContentLabel->text(), "");
    // Lets the delayed destruction happen; only then does the handle to the old jar entry read as
    // empty.
    runtime->Step();
    EXPECT_FALSE(jar);
    EXPECT_FALSE(MechanicsPanel::ActiveMechanic());
    EXPECT_EQ(Entries().size(), count);
    // The grid holds the new entries alone, with no old object left among its children.
    EXPECT_EQ(panel._grid->transform()->childCount(), static_cast<int32_t>(count));
    // Still just the pick: unlike a reset, a rebuild clears the active mechanic silently.
    EXPECT_EQ(changes, (std::vector<Handle<MechanicEntry>>{jar}));
    // A pick of a new entry works as before.
    Pick(Entry(names::JarName));
    EXPECT_EQ(MechanicsPanel::GetSelectedMechanicName(), names::JarOfJamExtensionName);
}

TEST_F(MechanicsPanelTest, AColourWithoutAColourControllerKeepsThePlainIconAndIsLogged) {
    OpenEditor();
    const Handle<MechanicEntry> entry = Entry(names::TeleportName);
    // Held from before the colour is set, so the comparison below is with the very same sprite.
    const platform::Ref<platform::Sprite> plain = entry->_icon->sprite;
    entry->SetColor(ItemColor::Green);
    // The colour is kept on the entry even though no picture could be found for it.
    EXPECT_EQ(entry->ItemColor(), ItemColor::Green);
    EXPECT_EQ(entry->_icon->sprite, plain);
    EXPECT_EQ(log->CountContaining(platform::LogType::Error, "Color controller for Teleport not found!"), 1);
    // The coloured chip entries show their colour's picture.
    const Handle<MechanicEntry> blue = Entry(names::SimpleChipName, ItemColor::Blue);
    // Checked first because a missing sprite would also differ from the red one.
    EXPECT_TRUE(blue->_icon->sprite);
    EXPECT_NE(blue->_icon->sprite, Entry(names::SimpleChipName, ItemColor::Red)->_icon->sprite);
}

TEST_F(MechanicsPanelTest, TheEditorsCataloguesLeaveOutThePalettesDisabledNames) {
    game::samples::RegisterSampleBoardScenes();
    StoreState(R"({"LevelsFolder":")" + folder + R"(","ChosenLevelRule":"Match3SwapRule"})");
    editorObject = GameObject::Create("LevelEditor");
    // Kept inactive while it is put together, so the editor does not wake before its controller
    // and palette are assigned.
    editorObject->SetActive(false);
    editor = editorObject->AddComponent<LevelEditor>();
    editor->_UIController = host;
    auto palette = GameObject::Create("Palette")->AddComponent<MechanicsPanel>();
    // Replaces the palette's list instead of adding to it, which is why ACoin can be expected in
    // the catalogue below.
    palette->DisabledMechanics = {std::string(names::TeleportName)};
    editor->_mechanicsPanel = palette;
    editorObject->SetActive(true);
    runtime->Step();
    // The catalogues and entries are read only after the board is up.
    ASSERT_TRUE(WaitForBoard());
    // The name is missing from the editor's own catalogue, not just from the palette's entries.
    EXPECT_FALSE(LevelEditor::ContentInfo().count(std::string(names::TeleportName)));
    EXPECT_TRUE(LevelEditor::ContentInfo().count("ACoin"));
    // Without this, an empty palette would pass the loop below unchecked.
    EXPECT_FALSE(palette->Entries().empty());
    for (const auto& entry : palette->Entries()) EXPECT_NE(entry->Content()->name(), names::TeleportName);
}

}  // namespace
}  // namespace editor_test

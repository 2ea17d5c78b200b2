// The levels list and the ordered levels stream over a copy of the sample levels folder, with
// the stand-in editor core: which levels list under which virtual folders for each rule, what
// rename, delete, new folders and drag and drop write to the level files, the play order the
// stream reads and saves, and the panel's wiring to the editor.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/BoardDemo.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelExtensionInfo.h"
#include "board/data/LevelObject.h"
#include "merge_ui/Dialogue.h"
#include "platform/content/Content.h"
#include "platform/files/FileFaults.h"
#include "platform/harness/TestRuntime.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/files/Files.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Widgets.h"
#include "tests/support/TestFolder.h"
#include "tools/editor/AskDialog.h"
#include "tools/editor/LevelEditor.h"
#include "tools/editor/LevelEditorState.h"
#include "tools/editor/LevelsDataManager.h"
#include "tools/editor/LevelsDragDrop.h"
#include "tools/editor/LevelsOrderData.h"
#include "tools/editor/LevelsPanel.h"
#include "tools/editor/NewItemDialog.h"
#include "tools/editor/SampleEditorDialogs.h"
#include "tools/editor/SampleLevelsPanel.h"
#include "tools/editor/TreeViewLevelObject.h"
#include "tools/editor/TreeViewLevelObjectContextMenu.h"
#include "tools/editor/TreeViewLevelsStream.h"
#include "tools/editor/UIController.h"

namespace {

namespace fs = std::filesystem;
using game::LevelDesign;
using game::LevelObject;
using namespace game::editor;
using platform::Handle;
using platform::MakeRef;
using platform::Ref;
using platform::TreeNodeRef;
using Names = std::vector<std::string>;

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

Ref<LevelObject> Level(const std::string& name, const std::string& path, const std::string& rule = "MergeRule") {
    auto level = MakeRef<LevelObject>();
    level->LevelInfo = MakeRef<LevelDesign>();
    level->LevelInfo->Name = name;
    level->LevelInfo->RulePrefabName = rule;
    level->Path = path;
    level->Name = name;
    return level;
}

class LevelsList : public ::testing::Test {
protected:
    void SetUp() override {
        root = test_support::FreshTestFolder("levels_list");
        folder = (root / "levels").string();
        const char* source = std::getenv("MORV_SOURCE_DIR");
        fs::copy(fs::path(source ? source : ".") / "content/editor/levels", folder, fs::copy_options::recursive);
        GameObject("EventSystem")->AddComponent<platform::EventSystem>();
        // The merge board the editor opens the panel's levels on.
        platform::SceneManager::RegisterScene(LevelEditor::MergeSceneName, [] { vexa::BoardDemo::Build(); });
        editor = GameObject("Editor")->AddComponent<LevelEditor>();
        editor->State().ChosenLevelRule = "MergeDragRule";
        editor->State().LevelsFolder = folder;
        samples::RegisterSampleEditorDialogs();
        samples::RegisterSampleLevelsPanel();
        dialogs = platform::Object::Instantiate(platform::Content::GetTemplate(samples::EditorDialogsName))
                      ->GetComponent<UIController>();
        auto canvas = platform::Object::Instantiate(platform::Content::GetTemplate(samples::LevelsPanelName));
        panel = canvas->GetComponentInChildren<LevelsPanel>(true);
        ASSERT_TRUE(panel && panel->LevelsList() && panel->LevelsStreamList());
        list = panel->LevelsList();
        stream = panel->LevelsStreamList();
        t.Step();
    }
    void TearDown() override { platform::FileFaults::Clear(); }
    static Handle<platform::GameObject> GameObject(const std::string& name) { return platform::GameObject::Create(name); }
    fs::path In(const std::string& name) const { return fs::path(folder) / name; }
    Ref<LevelObject> OnDisk(const std::string& name) { return LevelsDataManager::LoadLevel(name + ".json"); }

    // The shown rows, two spaces of indent per depth, folders marked with a trailing "/".
    static Names Flat(TreeViewLevelObject& tree) {
        Names out;
        for (int32_t i = 0; i < tree.Count(); ++i) {
            const TreeNodeRef n = tree.NodeAt(i);
            auto entry = TreeViewLevelObject::EntryOf(n);
            out.push_back(std::string(static_cast<size_t>(n->Depth()) * 2, ' ') + entry->Name +
                          (entry->LevelInfo ? "" : "/"));
        }
        return out;
    }
    static void ExpandAll(TreeViewLevelObject& tree) {
        tree.BeginUpdate();
        std::vector<TreeNodeRef> stack(tree.Nodes()->begin(), tree.Nodes()->end());
        while (!stack.empty()) {
            auto n = stack.back();
            stack.pop_back();
            n->set_IsExpanded(true);
            if (n->Nodes()) stack.insert(stack.end(), n->Nodes()->begin(), n->Nodes()->end());
        }
        tree.EndUpdate();
    }
    TreeNodeRef Find(TreeViewLevelObject& tree, const std::string& name) {
        TreeNodeRef conflict;
        return tree.IsUniqueName(name, conflict) ? nullptr : conflict;
    }
    void SelectOnly(TreeViewLevelObject& tree, const std::string& name) {
        tree.ClearSelection();
        tree.AddNodeToSelection(Find(tree, name));
    }
    // Replaces the fixture's levels with the given ones.
    void OnlyLevels(const std::vector<Ref<LevelObject>>& levels) {
        for (const auto& f : {"Match3Sample", "MergeLevel", "OldFormat"}) fs::remove(In(std::string(f) + ".json"));
        for (const auto& level : levels) ASSERT_TRUE(LevelsDataManager::SaveLevel(*level));
        list->Init();
        ExpandAll(*list);
    }

    platform::harness::TestRuntime t;
    fs::path root;
    std::string folder;
    LevelsDataManager manager{[this] { return folder; }};
    Handle<LevelEditor> editor;
    Handle<UIController> dialogs;
    Handle<LevelsPanel> panel;
    Handle<TreeViewLevelObject> list;
    Handle<TreeViewLevelsStream> stream;
    platform::LogCapture log;
};

TEST_F(LevelsList, LoadsTheLevelsOfTheChosenRuleIntoFoldersOfTheirPaths) {
    struct Case {
        const char* rule;
        Names rows;
    };
    const Case cases[] = {
        // The old match-3 rule name counts as match-3; the escaping name is refused on read.
        {"Match3SwapRule", {"Match-3/", "  Samples/", "    Match3Sample", "Mechanics", "OldFormat"}},
        {"MergeDragRule", {"Merge/", "  MergeLevel"}},
        {"", {"Merge/", "  MergeLevel"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        editor->State().ChosenLevelRule = c.rule;
        list->Reload();
        ExpandAll(*list);
        EXPECT_EQ(Flat(*list), c.rows);
    }
    // Paths A/B, A and empty: a folder A holding its level and the folder B with its own, and
    // siblings in name order. The folder map knows every folder by its full path.
    OnlyLevels({Level("z_top", ""), Level("in_ab", "A/B"), Level("in_a", "A"), Level("a_top", "")});
    EXPECT_EQ(Flat(*list), (Names{"A/", "  B/", "    in_ab", "  in_a", "a_top", "z_top"}));
    Names keys;
    for (const auto& [key, node] : list->FolderMap()) {
        keys.push_back(key);
        EXPECT_EQ(TreeViewLevelObject::EntryOf(node)->Path, key);
    }
    EXPECT_EQ(keys, (Names{"A", "A/B"}));
    // A missing folder lists nothing.
    folder = (root / "missing").string();
    editor->State().LevelsFolder = folder;
    list->Reload();
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(LevelsList, RenameWritesTheNewFileBeforeDeletingTheOldOneAndRefusesTakenNames) {
    OnlyLevels({Level("L1", "A"), Level("L3", ""), Level("Other", "")});
    Names events;
    list->LevelBeforeRename += [&](const LevelObject& l, const std::string& to) {
        events.push_back("before " + l.Name + "->" + to + (fs::exists(In(to + ".json")) ? " (new file there)" : ""));
    };
    list->LevelRemoved += [&](const LevelObject& l) {
        events.push_back("removed " + l.Name + (fs::exists(In(l.Name + ".json")) ? " (old file there)" : ""));
    };
    struct Case {
        const char* name;
        const char* from;
        const char* to;
        bool renamed;
    };
    const Case refused[] = {
        {"another entry's name in other letter case", "L1", "other", false},
        {"its own name", "L1", "L1", false},
        {"a folder's name", "L1", "a", false},
        {"empty", "L1", "", false},
        // The list shows the merge levels; this file is a match-3 level the rename would overwrite.
        {"another rule's level file", "L1", "mechanics", false},
    };
    const std::string otherRule = platform::File::ReadAllText(In("Mechanics.json").string());
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(list->ApplyRename(Find(*list, c.from), c.to));
        EXPECT_TRUE(fs::exists(In(std::string(c.from) + ".json")));
        EXPECT_TRUE(events.empty());
    }
    EXPECT_EQ(platform::File::ReadAllText(In("Mechanics.json").string()), otherRule);
    // A write that fails keeps the old file and name, raises nothing and says why.
    platform::FileFaults::FailAfterBytes(0);
    EXPECT_FALSE(list->ApplyRename(Find(*list, "L1"), "L2"));
    platform::FileFaults::Clear();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(fs::exists(In("L2.json")));
    ASSERT_TRUE(OnDisk("L1"));
    EXPECT_EQ(TreeViewLevelObject::EntryOf(Find(*list, "L1"))->Name, "L1");
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Failed to rename L1 to L2")) << log.Dump();

    ASSERT_TRUE(list->ApplyRename(Find(*list, "L1"), "L2"));
    EXPECT_EQ(events, (Names{"before L1->L2 (new file there)", "removed L1"}));
    EXPECT_FALSE(fs::exists(In("L1.json")));
    auto renamed = OnDisk("L2");
    ASSERT_TRUE(renamed);
    EXPECT_EQ(renamed->Path, "A");
    EXPECT_EQ(renamed->LevelInfo->Name, "L2");
    EXPECT_EQ(Flat(*list), (Names{"A/", "  L2", "L3", "Other"}));
    // The row's label shows the entry's name again.
    auto row = list->ComponentFor(1);
    ASSERT_TRUE(row);
    EXPECT_EQ(row->Name->text(), "L2");
}

TEST_F(LevelsList, TheRowsNameFieldTakesOnlyNameCharactersAndHandsTheTextToTheRename) {
    OnlyLevels({Level("L1", "")});
    list->Select(0);
    list->Rename();
    auto row = list->ComponentFor(0);
    ASSERT_TRUE(row && row->_nameInputField);
    auto& field = *row->_nameInputField;
    ASSERT_TRUE(field.isFocused());
    field.set_text("");
    field.onValidateInput = &LevelNodeNameValidation;
    field.TypeText("N e/w.._1");
    EXPECT_EQ(field.text(), "New_1");
    field.KeyboardDone();
    EXPECT_TRUE(fs::exists(In("New_1.json")));
    EXPECT_FALSE(fs::exists(In("L1.json")));
    EXPECT_EQ(row->Name->text(), "New_1");
}

TEST_F(LevelsList, DeletingAFolderAsksWithTheCountOfItsLevelsAndDeletesTheirFiles) {
    OnlyLevels({Level("a1", "A"), Level("a2", "A"), Level("ab1", "A/B"), Level("top", "")});
    Names removed;
    list->LevelRemoved += [&](const LevelObject& l) { removed.push_back(l.Name); };
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        SelectOnly(*list, "A");
        list->Delete();
        auto ask = dialogs->_askDialog;
        ASSERT_TRUE(ask->IsShown());
        EXPECT_EQ(ask->_askText->text(), "Выбранные уровни будут безвозвратно удалены!\nКоличество:3");
        (yes ? ask->_okButton : ask->_cancelButton)->Press();
    }
    EXPECT_EQ(removed.size(), 3u);
    for (const auto& name : {"a1", "a2", "ab1"}) EXPECT_FALSE(fs::exists(In(std::string(name) + ".json"))) << name;
    EXPECT_TRUE(fs::exists(In("top.json")));
    EXPECT_EQ(Flat(*list), Names{"top"});
    EXPECT_TRUE(list->FolderMap().empty());
}

TEST_F(LevelsList, LevelsMadeInANewOrRenamedFolderAreWrittenWithItsFullPath) {
    OnlyLevels({Level("a1", "A")});
    // A new folder inside A, then a level inside that.
    SelectOnly(*list, "A");
    auto folderEntry = MakeRef<LevelObject>();
    folderEntry->Name = "X";
    list->AddNewItem(folderEntry);
    EXPECT_EQ(folderEntry->Path, "A/X");
    list->AddNewItem(Level("made_in_x", "ignored"));
    ASSERT_TRUE(OnDisk("made_in_x"));
    EXPECT_EQ(OnDisk("made_in_x")->Path, "A/X");
    // Renamed: the levels in it are re-pathed and the next level made in it follows.
    ASSERT_TRUE(list->ApplyRename(Find(*list, "X"), "Y"));
    EXPECT_EQ(OnDisk("made_in_x")->Path, "A/Y");
    SelectOnly(*list, "Y");
    list->AddNewItem(Level("made_in_y", ""));
    EXPECT_EQ(OnDisk("made_in_y")->Path, "A/Y");
    // With a level selected, the new one goes beside it.
    SelectOnly(*list, "made_in_y");
    list->AddNewItem(Level("beside", ""));
    EXPECT_EQ(OnDisk("beside")->Path, "A/Y");
    // After a reload they list where they were made.
    list->Reload();
    ExpandAll(*list);
    EXPECT_EQ(Flat(*list), (Names{"A/", "  Y/", "    beside", "    made_in_x", "    made_in_y", "  a1"}));
}

TEST_F(LevelsList, DroppingLevelsOnAFolderRowOrTheFreeAreaRewritesTheirPaths) {
    OnlyLevels({Level("a1", "A"), Level("b1", "B"), Level("top", "")});
    struct Case {
        const char* moved;
        const char* target;
        platform::TreeNodeDropPosition position;
        const char* path;
    };
    using P = platform::TreeNodeDropPosition;
    const Case cases[] = {
        {"top", "A", P::Child, "A"},   // into a folder row
        {"a1", "b1", P::Child, "B"},   // onto a level: its folder
        {"b1", "A", P::Before, ""},    // beside a top folder: the top level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.moved);
        SelectOnly(*list, c.moved);
        auto target = TreeViewNodeDropSupportLevelObject::TargetFolder(*list, Find(*list, c.target), c.position);
        list->MoveSelectedTo(target);
        EXPECT_EQ(OnDisk(c.moved)->Path, c.path);
        EXPECT_EQ(TreeViewLevelObject::EntryOf(Find(*list, c.moved))->Path, c.path);
    }
    // Through the row's own drop support, at the middle of the folder row "A".
    ExpandAll(*list);
    SelectOnly(*list, "b1");
    const int32_t folderRow = list->IndexOf(Find(*list, "A").get());
    auto rowView = list->RowFor(folderRow);
    ASSERT_TRUE(rowView);
    auto corners = platform::RectLayout::GetWorldCorners(static_cast<platform::RectTransform&>(*rowView->transform()));
    platform::PointerEventData e;
    e.position = {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
    auto drop = rowView->GetComponent<TreeViewNodeDropSupportLevelObject>();
    platform::TreeDragData data{{Find(*list, "b1")}, list};
    ASSERT_TRUE(drop->CanReceiveDrop(data, e));
    drop->Drop(data, e);
    EXPECT_EQ(OnDisk("b1")->Path, "A");
    // A folder cannot go into its own child.
    auto sub = MakeRef<LevelObject>();
    sub->Name = "Sub";
    SelectOnly(*list, "A");
    list->AddNewItem(sub);
    SelectOnly(*list, "A");
    list->MoveSelectedTo(Find(*list, "Sub"));
    EXPECT_EQ(Find(*list, "A")->Depth(), 0);
    EXPECT_TRUE(list->SelectedNodes().empty());
}

// Real pointer drags on the sample panel: a list row onto a folder row of the list, then onto a
// row of the shown stream.
TEST_F(LevelsList, DraggingRowsWithThePointerMovesLevelsAndAddsThemToTheStream) {
    OnlyLevels({Level("a1", "A"), Level("top", "")});
    stream->Show();
    ExpandAll(*stream);
    t.Step();
    auto rowCentre = [&](TreeViewLevelObject& tree, const std::string& name) {
        auto view = tree.RowFor(tree.IndexOf(Find(tree, name).get()));
        EXPECT_TRUE(view) << name;
        if (!view) return platform::Vector2{};
        auto c = platform::RectLayout::GetWorldCorners(static_cast<platform::RectTransform&>(*view->transform()));
        return platform::Vector2{(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2};
    };
    auto drag = [&](platform::Vector2 from, platform::Vector2 to) {
        platform::InputScript::Drag(from, to, 8);
        t.StepFrames(12);
    };
    drag(rowCentre(*list, "top"), rowCentre(*list, "A"));
    EXPECT_EQ(OnDisk("top")->Path, "A");
    EXPECT_EQ(Flat(*list), (Names{"A/", "  a1", "  top"}));
    // Onto the stream's folder "Hard": the level joins the stream inside it, and no level file
    // changes.
    const std::string file = Read(In("a1.json"));
    t.Step();
    drag(rowCentre(*list, "a1"), rowCentre(*stream, "Hard"));
    ExpandAll(*stream);
    EXPECT_EQ(Flat(*stream), (Names{"MergeLevel", "Hard/", "  Match3Sample", "  a1"}));
    EXPECT_EQ(Read(In("a1.json")), file);
    EXPECT_EQ(Flat(*list), (Names{"A/", "  a1", "  top"}));
}

TEST_F(LevelsList, TheStreamKeepsTheFilesOrderAndSavesNumbersHardMarksAndBoosterUnlocks) {
    // A third level whose tutorial dialogue unlocks a booster.
    auto tutorial = Level("Tutorial", "", "Match3SwapRule");
    auto dialogue = MakeRef<game::LevelExtensionInfo>("Dialogue");
    game::Dialogue::GetActionParameter(*dialogue)->Text =
        "<actions><ActionDialog /><ActionDialog indexBoosterUse=\"2\" /></actions>";
    tutorial->LevelInfo->extensions = std::vector<Ref<game::LevelExtensionInfo>>{dialogue};
    ASSERT_TRUE(LevelsDataManager::SaveLevel(*tutorial));
    auto order = LevelsDataManager::GrabLevelsOrder();
    order->Levels.push_back({3, false, "Tutorial", "Hard/Deeper"});
    order->Levels.push_back({4, true, "Gone", ""});  // no file: left out of the saved order
    ASSERT_TRUE(LevelsDataManager::SaveLevelsOrder(*order));

    EXPECT_FALSE(stream->IsShown());
    panel->ToggleStreamView();
    ASSERT_TRUE(stream->IsShown());
    ExpandAll(*stream);
    // The file's order, not the names'.
    EXPECT_EQ(Flat(*stream), (Names{"MergeLevel", "Hard/", "  Match3Sample", "  Deeper/", "    Tutorial", "Gone"}));
    // Moving the top level to the end inside the stream writes nothing until it is saved.
    const std::string before = Read(In("LevelsOrder.json"));
    stream->ClearSelection();
    stream->AddNodeToSelection(Find(*stream, "MergeLevel"));
    TreeViewNodeDropSupportLevelsStream::PlaceInStream(*stream, Find(*stream, "Gone"), platform::TreeNodeDropPosition::After);
    EXPECT_EQ(Read(In("LevelsOrder.json")), before);
    panel->ToggleStreamView();  // hides and saves
    EXPECT_FALSE(stream->IsShown());
    EXPECT_EQ(Read(In("LevelsOrder.json")),
              R"({"Levels":[{"Number":1,"isHard":true,"Name":"Match3Sample","Path":"Hard"},)"
              R"({"Number":2,"isHard":false,"Name":"Tutorial","Path":"Hard/Deeper"},)"
              R"({"Number":3,"isHard":false,"Name":"MergeLevel","Path":""}],)"
              R"("BoostersTutorInfo":{"BoostersUnlockInfos":[{"type":2,"unlockOnLevel":2}]}})");
    // A play order that does not read is not overwritten.
    std::ofstream(In("LevelsOrder.json"), std::ios::binary) << "{broken";
    EXPECT_FALSE(stream->SaveStream());
    EXPECT_EQ(Read(In("LevelsOrder.json")), "{broken");
    EXPECT_TRUE(log.Contains(platform::LogType::Error, "Levels stream: cannot save the play order")) << log.Dump();
}

TEST_F(LevelsList, DroppingListLevelsOnTheStreamAddsOnlyNewNamesAndKeepsFolderPaths) {
    OnlyLevels({Level("MergeLevel", "Merge"), Level("f1", "F"), Level("f2", "F/G"), Level("solo", "F")});
    stream->Show();
    ExpandAll(*stream);
    struct Case {
        const char* name;
        Names selected;
        const char* target;  // a stream entry, or none
        bool added;
        Names rows;
        Names selectedAfter;
    };
    const Case cases[] = {
        {"already there", {"MergeLevel"}, nullptr, false,
         {"MergeLevel", "Hard/", "  Match3Sample"}, {"MergeLevel"}},
        {"alone, onto a folder", {"solo"}, "Hard", true,
         {"MergeLevel", "Hard/", "  Match3Sample", "  solo"}, {"solo"}},
        {"a folder brings its levels with their paths", {"F"}, nullptr, true,
         // The list's own order: "G" sorts before "f1".
         {"MergeLevel", "Hard/", "  Match3Sample", "  solo", "F/", "  G/", "    f2", "  f1"}, {"f1", "f2", "solo"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->ClearSelection();
        for (const auto& n : c.selected) list->AddNodeToSelection(Find(*list, n));
        EXPECT_EQ(stream->TryDropFromLevelsList(*list, c.target ? Find(*stream, c.target) : nullptr), c.added);
        EXPECT_TRUE(list->SelectedNodes().empty());
        ExpandAll(*stream);
        EXPECT_EQ(Flat(*stream), c.rows);
        Names selected;
        for (const auto& n : stream->SelectedNodes()) selected.push_back(TreeViewLevelObject::EntryOf(n)->Name);
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, c.selectedAfter);
    }
    stream->SaveStream();
    auto order = LevelsDataManager::GrabLevelsOrder();
    Names saved;
    for (const auto& p : order->Levels) saved.push_back(std::to_string(p.Number) + " " + p.Name + " @" + p.Path);
    // Match3Sample's file is gone in this folder: left out, and the numbers close up.
    EXPECT_EQ(saved, (Names{"1 MergeLevel @", "2 solo @Hard", "3 f2 @F/G", "4 f1 @F"}));
}

TEST_F(LevelsList, ThePanelOpensRenamesAndDropsTheEditorsLevelAndTracksTheFocusedList) {
    OnlyLevels({Level("L1", "", "MergeDragRule"), Level("L2", "", "MergeDragRule")});
    stream->Show();  // while shown, list edits save the stream first and reload it
    list->ClearSelection();
    list->AddNodeToSelection(Find(*list, "L1"));
    list->AddNodeToSelection(Find(*list, "L2"));
    ASSERT_TRUE(stream->TryDropFromLevelsList(*list, nullptr));
    EXPECT_EQ(panel->FocusedList().Get(), stream.Get());

    list->OpenRow(list->IndexOf(Find(*list, "L1").get()));
    ASSERT_TRUE(t.RunUntil([&] { return editor->CurrentLevel() != nullptr; }, 600));
    EXPECT_EQ(editor->CurrentLevel()->Name, "L1");
    EXPECT_NE(editor->CurrentLevel().get(), list->CurrentLevel()->LevelInfo.get());  // a copy
    EXPECT_EQ(panel->FocusedList().Get(), list.Get());

    // Renaming the open level renames the design and the stream's entry.
    ASSERT_TRUE(list->ApplyRename(Find(*list, "L1"), "First"));
    EXPECT_EQ(editor->CurrentLevel()->Name, "First");
    ExpandAll(*stream);
    EXPECT_EQ(Flat(*stream), (Names{"First", "L2"}));
    // Deleting it drops the design and leaves the play order.
    SelectOnly(*list, "First");
    list->DeleteSelected();
    EXPECT_FALSE(editor->CurrentLevel());
    EXPECT_EQ(Flat(*stream), Names{"L2"});
    auto order = LevelsDataManager::GrabLevelsOrder();
    ASSERT_EQ(order->Levels.size(), 1u);
    EXPECT_EQ(order->Levels[0].Name, "L2");
    // The deleted entry was the list's last selected one: no list has the focus. A click on
    // the list's free area clears the selection, and the focus with it.
    EXPECT_FALSE(panel->FocusedList());
    list->Select(list->IndexOf(Find(*list, "L2").get()));
    EXPECT_EQ(panel->FocusedList().Get(), list.Get());
    platform::PointerEventData e;
    list->OnPointerClick(e);
    EXPECT_TRUE(list->SelectedNodes().empty());
    EXPECT_FALSE(panel->FocusedList());
    // A removal while the stream is hidden goes to the file directly.
    stream->Close();
    SelectOnly(*list, "L2");
    list->DeleteSelected();
    EXPECT_TRUE(LevelsDataManager::GrabLevelsOrder()->Levels.empty());
}

TEST_F(LevelsList, TheNewItemDialogChecksNamesAgainstTheWholeList) {
    OnlyLevels({Level("deep", "A/B")});
    Names created;
    list->NewFolder();
    auto dialog = dialogs->_newItemDialog;
    ASSERT_TRUE(dialog->IsShown());
    dialog->_levelName->set_text("DEEP");
    EXPECT_EQ(dialog->_validationText->text(), NewItemDialog::TakenNameMessage);
    dialog->CreateClickedHandler();
    EXPECT_TRUE(dialog->IsShown());
    dialog->_levelName->set_text("Fresh");
    dialog->CreateClickedHandler();
    EXPECT_FALSE(dialog->IsShown());
    ASSERT_TRUE(Find(*list, "Fresh"));
    EXPECT_EQ(Find(*list, "Fresh")->Depth(), 0);
    // The context menu runs the same on the row it was opened for, then closes.
    auto menu = list->_contextMenu;
    auto row = list->ComponentFor(0);
    ASSERT_TRUE(menu && row);
    menu->ShowFor(*row);
    EXPECT_TRUE(menu->IsShown());
    EXPECT_TRUE(list->IsSelected(0));
    menu->_deleteButton->Press();
    EXPECT_FALSE(menu->IsShown());
    EXPECT_TRUE(dialogs->_askDialog->IsShown());
    dialogs->_askDialog->_cancelButton->Press();
}

}  // namespace

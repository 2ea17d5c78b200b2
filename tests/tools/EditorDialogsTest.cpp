// The editor's dialog host and its dialogs on the sample templates, with a scripted editor core,
// a scripted levels list and real pointer clicks on the modal backgrounds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "board/engine/GameCamera.h"
#include "platform/content/Content.h"
#include "platform/harness/TestRuntime.h"
#include "platform/log/Log.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "platform/widgets/ListViewIcons.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Pickers.h"
#include "tools/editor/AskDialog.h"
#include "tools/editor/ChoseFolderDialog.h"
#include "tools/editor/LevelNameOwner.h"
#include "tools/editor/NewItemDialog.h"
#include "tools/editor/SampleEditorDialogs.h"
#include "tools/editor/SlotInfoView.h"
#include "tools/editor/UIController.h"

namespace {

using namespace game::editor;
using platform::Color;
using platform::GameObject;
using platform::Handle;
using platform::LogType;

// tolower takes an unsigned char because a negative plain char, such as a byte of a Cyrillic
// letter in UTF-8, is undefined behaviour for it. The folding goes byte by byte, which is enough
// for the Latin names used here.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Serves as both a component and a name owner: as a Behaviour it can sit on a GameObject and be
// handed to the dialog by handle, and the test fills its names directly.
class FakeLevelsList final : public platform::Behaviour, public ILevelNameOwner {
public:
    std::vector<std::string> names;
    // Both sides are folded before the comparison, so with "Level1" in the list "LEVEL1" is not
    // unique. An empty list accepts any name.
    bool IsUniqueName(const std::string& name) override {
        return std::none_of(names.begin(), names.end(), [&](const std::string& n) { return Lower(n) == Lower(name); });
    }
};

// Answers the host's questions from public fields, so a test changes the mode, the level or the
// session by assignment between two calls. It starts in design mode with a level and without a
// session.
class FakeEditor final : public platform::Behaviour, public IDialogHostEditor {
public:
    bool designMode = true;
    bool hasLevel = true;
    bool hasSession = false;
    std::string folder;
    bool IsDesignMode() const override { return designMode; }
    bool HasCurrentLevel() const override { return hasLevel; }
    std::string LevelsFolder() const override { return folder; }
    bool HasSessionAssistant() const override { return hasSession; }
};

// Counts the calls instead of keeping a flag, so a second opening would show as well as a missing
// one.
class FakeTweaker final : public platform::Behaviour, public IDifficultyTweakerWindow {
public:
    int shown = 0;
    void Show() override { ++shown; }
};

class EditorDialogsTest : public ::testing::Test {
protected:
    // The templates have to be registered before the host can be instantiated from one. The host
    // is asserted because the tests dereference it. The editor is set through a static setter, and
    // the closing step gives the new objects a frame before the test body starts.
    void SetUp() override {
        samples::RegisterSampleEditorDialogs();
        GameObject::Create("EventSystem")->AddComponent<platform::EventSystem>();
        host = platform::Object::Instantiate(platform::Content::GetTemplate(samples::EditorDialogsName))
                   ->GetComponent<UIController>();
        ASSERT_TRUE(host);
        editor = GameObject::Create("Editor")->AddComponent<FakeEditor>();
        UIController::set_Editor(editor);
        levels = GameObject::Create("Levels")->AddComponent<FakeLevelsList>();
        // "Level1" is the name the refusal test collides with; "Level2", which the creating test
        // types, has to stay out of this list.
        levels->names = {"Level1", "Folder"};
        t.Step();
    }
    // A press and release at a screen point: the dialogs' panels sit in the middle, so a corner
    // is on the background.
    static void ClickAt(platform::Vector2 p) {
        // The two calls make one click: pressed and held first, then released at the same point.
        // No frame runs between them, so callers see the effect as soon as ClickAt returns.
        platform::EventSystem::current()->ProcessPointer(-1, p, true, false, true);
        platform::EventSystem::current()->ProcessPointer(-1, p, false, true, false);
    }
    static void ClickBackground() { ClickAt({20.0f, 20.0f}); }
    // Compares channel by channel with a few units of float rounding allowed, since a channel may
    // come from a division such as 191 / 255 for BF. A failure then names the channel that
    // differs.
    static void ExpectColor(Color actual, Color expected) {
        EXPECT_FLOAT_EQ(actual.r, expected.r);
        EXPECT_FLOAT_EQ(actual.g, expected.g);
        EXPECT_FLOAT_EQ(actual.b, expected.b);
        EXPECT_FLOAT_EQ(actual.a, expected.a);
    }
    // Filters by IsShown, so a picker that exists but is hidden does not count. The result holds
    // handles, which test false once their object is destroyed; the folder test uses this to see a
    // picker go.
    std::vector<Handle<platform::FolderPicker>> ShownFolderPickers() const {
        std::vector<Handle<platform::FolderPicker>> shown;
        for (auto& p : platform::Object::FindObjectsOfType<platform::FolderPicker>())
            if (p->IsShown()) shown.push_back(p);
        return shown;
    }

    // Declared before the handles, so it is constructed first and destroyed after them.
    platform::harness::TestRuntime t;
    Handle<UIController> host;
    Handle<FakeEditor> editor;
    Handle<FakeLevelsList> levels;
};

// Every control a dialog reads is set in its template, and the copies point at their own.
TEST_F(EditorDialogsTest, TemplatesSetEveryControl) {
    // Asserted rather than expected, because the lines below dereference these references.
    ASSERT_TRUE(host->_canvas && host->_rootObj && host->_folderDialog && host->_newItemDialog && host->_askDialog &&
                host->_contentPickerTemplate);
    // A copy that still pointed at the template's root would show and hide the template's object
    // instead of its own.
    EXPECT_NE(host->_rootObj.Get(), platform::Content::GetTemplate(samples::EditorDialogsName)
                                        ->GetComponent<UIController>()
                                        ->_rootObj.Get());
    const auto& item = *host->_newItemDialog;
    EXPECT_TRUE(item._levelName && item._levelName->textComponent && item._createButton && item._cancelButton &&
                item._validationText);
    const auto& ask = *host->_askDialog;
    EXPECT_TRUE(ask._okButton && ask._cancelButton && ask._askText);
    EXPECT_TRUE(host->_folderDialog->PickerTemplate);
    EXPECT_TRUE(host->_contentPickerTemplate->ListView && host->_contentPickerTemplate->ListView->DefaultItem);
    // Hidden until asked.
    EXPECT_FALSE(item.IsShown());
    EXPECT_FALSE(ask.IsShown());
    EXPECT_FALSE(host->_contentPickerTemplate->gameObject()->activeSelf());
    EXPECT_TRUE(host->IsUIActive());
}

// Goes through one whole use of the dialog and the start of a second. The callback list is
// compared after each press of Create, so a call with a refused name, or one call too many, shows
// up at once.
TEST_F(EditorDialogsTest, NewItemDialogCreatesOnlyWithAValidName) {
    auto dialog = host->_newItemDialog;
    std::vector<std::string> created;
    auto show = [&] { host->ShowNewItemDialog(levels, [&](const std::string& name) { created.push_back(name); }); };
    show();
    EXPECT_TRUE(dialog->IsShown());
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    Color valid;
    ASSERT_TRUE(platform::ColorUtility::TryParseHtmlString("#BF9928", valid));
    // The text begins in the valid colour although an empty name is not accepted, so the colour
    // alone does not tell whether Create will work.
    ExpectColor(dialog->_validationText->color, valid);
    // The overlay under the dialog is black at 80 %.
    auto overlay = platform::Modal::Get(dialog->_modalKey);
    ASSERT_TRUE(overlay);
    ExpectColor(overlay->GetComponent<platform::Image>()->color, Color(0.0f, 0.0f, 0.0f, 0.8f));

    dialog->_createButton->Press();  // nothing typed yet
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(dialog->IsShown());

    // The list's filter drops white space, punctuation (but "_") and symbols as they are typed.
    dialog->_levelName->TypeText("New level/1.b_c+");
    // The blank, the slash, the dot and the plus are gone, the underscore stays, and the letter
    // case is kept.
    EXPECT_EQ(dialog->_levelName->text(), "Newlevel1b_c");
    EXPECT_EQ(dialog->_validationText->text(), "");
    ExpectColor(dialog->_validationText->color, valid);
    // Emptying the field from code runs the same check as typing, so the message and the red
    // colour appear without a key press.
    dialog->_levelName->set_text("");
    EXPECT_EQ(dialog->_validationText->text(), "Ведите имя.");
    ExpectColor(dialog->_validationText->color, red);
    dialog->_createButton->Press();
    EXPECT_TRUE(created.empty());

    // The field was emptied above, so the typed text is the whole name.
    dialog->_levelName->TypeText("Level2");
    dialog->_createButton->Press();
    EXPECT_EQ(created, std::vector<std::string>{"Level2"});
    EXPECT_FALSE(dialog->IsShown());
    // The overlay has to close together with the dialog, or it would stay on top of the editor.
    EXPECT_FALSE(platform::Modal::IsOpen(dialog->_modalKey));

    // The last use ended with a valid name; a new one starts empty and invalid all the same.
    show();
    EXPECT_EQ(dialog->_levelName->text(), "");
    dialog->_createButton->Press();
    // Still only "Level2": validity is worked out afresh on opening, so the name accepted last
    // time cannot be created again by pressing Create on the empty field.
    EXPECT_EQ(created.size(), 1u);
    EXPECT_TRUE(dialog->IsShown());
}

// The letter case is folded in the fake list's IsUniqueName, so this shows that the dialog asks
// the name owner it was given and obeys its answer.
TEST_F(EditorDialogsTest, NewItemDialogRefusesANameTakenInOtherLetterCase) {
    auto dialog = host->_newItemDialog;
    std::vector<std::string> created;
    host->ShowNewItemDialog(levels, [&](const std::string& name) { created.push_back(name); });
    dialog->_levelName->TypeText("LEVEL1");
    EXPECT_EQ(dialog->_validationText->text(), "Это имя уже используется.");
    ExpectColor(dialog->_validationText->color, Color(1.0f, 0.0f, 0.0f, 1.0f));
    dialog->_createButton->Press();
    EXPECT_TRUE(created.empty());
    EXPECT_TRUE(dialog->IsShown());
    // A click on the background cancels: hidden, nobody called.
    t.Step();
    ClickBackground();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(created.empty());
}

// A question ends by a button, by a click on the background or by being replaced, and in each case
// its asker hears exactly one answer. The answers carry the asker's name, so a late or doubled
// call can be traced to its question.
TEST_F(EditorDialogsTest, AskDialogAnswersEachQuestionOnce) {
    auto dialog = host->_askDialog;
    std::vector<std::string> answers;
    auto ask = [&](const std::string& who) {
        // The name is captured by value because the callback outlives this call; a reference would
        // dangle, as the string is a temporary made from the literal. The answers vector lives as
        // long as the test, so a reference is enough there.
        host->ShowAskDialog("Sure?", [&answers, who](bool yes) { answers.push_back(who + (yes ? ":yes" : ":no")); });
    };
    ask("first");
    EXPECT_EQ(dialog->_askText->text(), "Sure?");
    t.Step();
    ClickBackground();
    EXPECT_EQ(answers, std::vector<std::string>{"first:no"});
    EXPECT_FALSE(dialog->IsShown());
    ClickBackground();  // the background went with the dialog
    EXPECT_EQ(answers.size(), 1u);

    // Asked again before an answer: the replaced asker hears no at once, the new one its answer.
    ask("second");
    ask("third");
    // No frame runs between the two questions, so "second:no" must have been given inside the call
    // that asked the third.
    EXPECT_EQ(answers, (std::vector<std::string>{"first:no", "second:no"}));
    dialog->_okButton->Press();
    // The question is already answered by the first press, so this one must not reach the callback
    // again.
    dialog->_okButton->Press();
    EXPECT_EQ(answers, (std::vector<std::string>{"first:no", "second:no", "third:yes"}));
    // A null callback is accepted: the dialog still opens and closes, only nobody is told.
    host->ShowAskDialog("No one listens", nullptr);
    dialog->_cancelButton->Press();
    EXPECT_FALSE(dialog->IsShown());
}

// With the root hidden a question would be invisible, so the host raises the root and afterwards
// restores what was there. In test mode it goes from hidden to shown and back to hidden; in design
// mode it is up throughout.
TEST_F(EditorDialogsTest, AskDialogShowsTheHiddenRootOnlyForTheQuestionInTestMode) {
    struct Case {
        bool designMode;
        bool rootAfter;
    };
    for (const Case c : {Case{true, true}, Case{false, false}}) {
        SCOPED_TRACE(c.designMode);
        editor->designMode = c.designMode;
        host->ToggleRoot(c.designMode);
        bool answered = false;
        host->ShowAskDialog("A?", [](bool) {});
        // A second question replaces the first; the root stays up for it.
        host->ShowAskDialog("B?", [&](bool) { answered = true; });
        // Replacing the first question also answers it, and that answer must not hide the root
        // again, or the second question would be asked out of sight.
        EXPECT_TRUE(host->IsUIActive());
        EXPECT_TRUE(host->_askDialog->IsShown());
        host->_askDialog->_okButton->Press();
        EXPECT_TRUE(answered);
        EXPECT_EQ(host->IsUIActive(), c.rootAfter);
    }
}

// Nobody could press a button here, so the host answers no during the call itself and the asker is
// not left waiting for its callback.
TEST_F(EditorDialogsTest, AHostWithoutAnAskDialogAnswersNoAtOnce) {
    host->_askDialog = {};
    editor->designMode = false;
    host->ToggleRoot(false);
    std::vector<bool> answers;
    host->ShowAskDialog("Sure?", [&](bool yes) { answers.push_back(yes); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The root was hidden before and is not raised for a question that cannot be shown.
    EXPECT_FALSE(host->IsUIActive());
    host->ShowAskDialog("No one listens", nullptr);
    // Each question is logged with its text, the one without a callback included.
    EXPECT_EQ(t.log().Texts(LogType::Error),
              (std::vector<std::string>{"The dialog host has no ask dialog for the question: Sure?",
                                        "The dialog host has no ask dialog for the question: No one listens"}));
}

// The two callbacks mark their entries with different prefixes. The list compared at the end holds
// only "asked:", which shows that the cancelled request was neither called on Cancel nor kept for
// the next choice.
TEST_F(EditorDialogsTest, ACancelledFolderChoiceDropsItsRequest) {
    const auto first = std::filesystem::path(t.dataPath()) / "first";
    const auto second = std::filesystem::path(t.dataPath()) / "second";
    std::filesystem::create_directories(first);
    std::filesystem::create_directories(second);
    editor->folder = first.string();
    std::vector<std::string> chosen;
    host->ShowWorkingDirectoryDialog([&](const std::string& f) { chosen.push_back("cancelled:" + f); });
    auto pickers = ShownFolderPickers();
    ASSERT_EQ(pickers.size(), 1u);
    // The picker opens at the folder the editor reports as its levels folder.
    EXPECT_EQ(pickers[0]->CurrentPath(), first.string());
    pickers[0]->Cancel();
    // The copy's removal needs a frame to take effect before the handle is checked.
    t.Step();
    EXPECT_TRUE(ShownFolderPickers().empty());
    EXPECT_FALSE(pickers[0]);  // each request works on its own copy, gone once answered

    host->ShowWorkingDirectoryDialog([&](const std::string& f) { chosen.push_back("asked:" + f); });
    pickers = ShownFolderPickers();
    ASSERT_EQ(pickers.size(), 1u);
    pickers[0]->Choose(second.string());
    EXPECT_EQ(chosen, std::vector<std::string>{"asked:" + second.string()});
    EXPECT_TRUE(t.log().Contains(LogType::Log, "canceled"));
    EXPECT_TRUE(t.log().Contains(LogType::Log, "value: " + second.string()));
    // The template is never shown itself.
    EXPECT_FALSE(host->_folderDialog->PickerTemplate->IsShown());
}

// Two pickers are open at the same time, and choosing in one must neither close the other nor
// report its offers.
TEST_F(EditorDialogsTest, ContentPickersAreIndependentCopiesWithTheOffersInOrder) {
    std::vector<int32_t> picked;
    auto pick = [&](const platform::ListViewIconsItemDescription& offer) { picked.push_back(offer.Value); };
    // The values run 0, 102, 100 and the names are not alphabetical, so sorting by either would
    // change the order checked below.
    const std::vector<platform::ListViewIconsItemDescription> offers = {
        {nullptr, "Red", "", 0}, {nullptr, "Any", "", 102}, {nullptr, "None", "", 100}};
    editor->hasLevel = false;
    host->ShowContentChooseWindow(offers, pick);
    // Without a level no copy is even created, which is stricter than one being created and left
    // hidden.
    EXPECT_TRUE(platform::Object::FindObjectsOfType<platform::IconPicker>().empty());

    editor->hasLevel = true;
    host->ShowContentChooseWindow(offers, pick);
    host->ShowContentChooseWindow({offers[2]}, pick);
    auto pickers = platform::Object::FindObjectsOfType<platform::IconPicker>();
    ASSERT_EQ(pickers.size(), 2u);
    std::vector<std::string> names;
    for (const auto& o : pickers[0]->ListView->DataSource()) names.push_back(o.Name);
    EXPECT_EQ(names, (std::vector<std::string>{"Red", "Any", "None"}));
    // Nothing is selected when a picker opens, so any choice, the first offer included, is a
    // change.
    EXPECT_EQ(pickers[0]->ListView->SelectedIndex(), -1);
    // Index 1 is "Any", so its value 102 is reported; the picker has served its request and is
    // gone a frame later.
    pickers[0]->ListView->Select(1);
    t.Step();
    EXPECT_EQ(picked, std::vector<int32_t>{102});
    EXPECT_FALSE(pickers[0]);
    ASSERT_TRUE(pickers[1]);
    EXPECT_TRUE(pickers[1]->IsShown());
    // Index 0 means "None" here, value 100, because this picker was given that single offer.
    pickers[1]->ListView->Select(0);
    t.Step();
    EXPECT_EQ(picked, (std::vector<int32_t>{102, 100}));
    EXPECT_FALSE(pickers[1]);
    EXPECT_TRUE(host->_contentPickerTemplate);
}

TEST_F(EditorDialogsTest, HostKeepsOneInstanceTheBoardCameraAndOpensTheTweakerOnlyWithABoard) {
    EXPECT_EQ(UIController::Instance(), host);
    auto second = platform::Object::Instantiate(platform::Content::GetTemplate(samples::EditorDialogsName))
                      ->GetComponent<UIController>();
    t.Step();
    // The newcomer gives way and is destroyed within a frame, while the first host stays the
    // instance.
    EXPECT_FALSE(second);
    EXPECT_EQ(UIController::Instance(), host);

    auto cameraObject = GameObject::Create("BoardCamera");
    auto camera = cameraObject->AddComponent<platform::Camera>();
    cameraObject->AddComponent<game::GameCamera>();
    // Switched off beforehand to show that UpdateSceneData switches the host on again by itself.
    host->gameObject()->SetActive(false);
    host->UpdateSceneData();
    EXPECT_TRUE(host->gameObject()->activeSelf());
    ASSERT_TRUE(host->GameCamera);
    // The canvas takes the Camera that sits on the same object as the GameCamera.
    EXPECT_EQ(host->_canvas->worldCamera, camera);

    auto tweaker = GameObject::Create("Tweaker")->AddComponent<FakeTweaker>();
    host->_difficultyTweakerWindow = tweaker;
    host->ShowDifficultyTweakerWindow();
    // The fake editor still reports no session here, so the window must not open.
    EXPECT_EQ(tweaker->shown, 0);
    editor->hasSession = true;
    host->ShowDifficultyTweakerWindow();
    EXPECT_EQ(tweaker->shown, 1);
}

// Tags take places from index 0 upwards and _activeTagIndex is the last place taken, with -1 for
// none. Clear has to reset this index together with what is visible, or the next tag would land in
// a later place.
TEST_F(EditorDialogsTest, SlotInfoViewFillsInOrderAndClearsToItsStart) {
    auto view = platform::Object::Instantiate(platform::Content::GetTemplate(samples::SlotInfoViewName))
                    ->GetComponent<SlotInfoView>();
    ASSERT_TRUE(view);
    auto tag = platform::Sprite::Named("tag");
    view->SetTag(tag);
    // The same sprite again still takes a place of its own, so two calls leave the index at 1.
    view->SetTag(tag);
    EXPECT_EQ(view->_activeTagIndex, 1);
    EXPECT_TRUE(view->_tags[0]->gameObject()->activeSelf());
    EXPECT_TRUE(view->_tags[1]->gameObject()->activeSelf());
    EXPECT_FALSE(view->_tags[2]->gameObject()->activeSelf());
    view->SetTag(tag);
    view->SetTag(tag);  // one more than there are places
    // The fourth call finds no place, so the index stays on the last one and only an error is
    // logged.
    EXPECT_EQ(view->_activeTagIndex, samples::SlotInfoTagPlaces - 1);
    EXPECT_TRUE(t.log().Contains(LogType::Error, "no tag place left"));

    view->SetNumber(-12);
    EXPECT_EQ(view->_number->text(), "-12");
    view->SetText("x2", Color(0.0f, 1.0f, 0.0f, 1.0f));
    EXPECT_EQ(view->_number->text(), "x2");
    ExpectColor(view->_number->color, Color(0.0f, 1.0f, 0.0f, 1.0f));

    view->SetIcon(platform::Sprite::Named("arrow"), 90.0f);
    view->SetIcon(platform::Sprite::Named("arrow"), 90.0f);
    EXPECT_TRUE(view->_icon->gameObject()->activeSelf());
    // Turns add up: 90 and 90 give 180.
    EXPECT_NEAR(view->_icon->transform()->localEulerAngles().z, 180.0f, 1e-3f);

    view->Clear();
    EXPECT_EQ(view->_activeTagIndex, -1);
    for (const auto& place : view->_tags) EXPECT_FALSE(place->gameObject()->activeSelf());
    EXPECT_EQ(view->_number->text(), "");
    ExpectColor(view->_number->color, Color(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(view->_icon->gameObject()->activeSelf());
    // The turn starts from none again.
    view->SetIcon(platform::Sprite::Named("arrow"), 90.0f);
    // Had Clear kept the old turn of 180, this would read 270.
    EXPECT_NEAR(view->_icon->transform()->localEulerAngles().z, 90.0f, 1e-3f);
    view->SetTag(tag);
    EXPECT_EQ(view->_activeTagIndex, 0);
}

}  // namespace

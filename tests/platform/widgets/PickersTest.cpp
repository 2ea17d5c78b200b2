/*
 * Checks the overlay and picker widgets by the answers they give to their callbacks. An overlay is
 * known by its key, and its background passes clicks to an optional callback, which is also how a
 * click beside an icon picker becomes a cancel. The picker tests count answers and cancels
 * separately, because one showing may end in just one of them. Callbacks capture local counters by
 * reference, so a picker has to be finished with before its test returns.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "Fixture.h"
#include "platform/log/Log.h"
#include "platform/ui/Graphics.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Pickers.h"

namespace platform::widgetstest {
namespace {

class PickersTest : public WidgetsFixture {
protected:
    void ClickAt(Vector2 p) {
        // A press and then a release at the same point make one click.
        EventSystem::current()->ProcessPointer(-1, p, true, false, true);
        EventSystem::current()->ProcessPointer(-1, p, false, true, false);
    }
};

TEST_F(PickersTest, ModalOverlaysAreKeyedCoverTheirParentAndCatchClicks) {
    auto dialog = Element("Dialog", nullptr, {200, 100});
    dialog->AddComponent<Image>();
    int clicks = 0;
    const int32_t first = Modal::Open(canvasObject->transform(), nullptr, Color(0.0f, 0.0f, 0.0f, 0.8f), [&] { ++clicks; });
    // The overlay was opened after the dialog was made and would cover it, so the dialog is moved
    // back on top. It spans x 400 to 600 and y 950 to 1050, which decides where the two clicks
    // below land.
    dialog->transform()->SetAsLastSibling();
    const int32_t second = Modal::Open(canvasObject->transform());
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);
    auto background = Modal::Get(first);
    ASSERT_TRUE(background);
    EXPECT_FLOAT_EQ(background->GetComponent<Image>()->color.a, 0.8f);
    // The second overlay has no click callback and was opened last, so it goes before the clicks
    // that the first one should count.
    Modal::Close(second);
    EXPECT_FALSE(Modal::IsOpen(second));
    rt.Step();
    ClickAt({50.0f, 50.0f});  // outside the dialog: the background
    EXPECT_EQ(clicks, 1);
    ClickAt({500.0f, 1000.0f});  // the dialog sits above the background
    EXPECT_EQ(clicks, 1);
    Modal::Close(first);
    Modal::Close(first);  // closing twice does nothing
    Modal::Close(0);
    EXPECT_FALSE(Modal::IsOpen(first));
    LogCapture capture;
    // Without a parent the result is 0, which is no valid key; real keys are above 0.
    EXPECT_EQ(Modal::Open(nullptr), 0);
    EXPECT_TRUE(capture.Contains(LogType::Error, "no parent"));
}

TEST_F(PickersTest, IconPickerAnswersOnceWithThePickedItem) {
    auto templateObject = Element("Picker", nullptr, {300, 200});
    auto pickerTemplate = templateObject->AddComponent<IconPicker>();
    pickerTemplate->ListView = Element("List", templateObject->transform(), {300, 200})->AddComponent<ListViewIcons>();
    // Pickers are used as copies of a template: each copy picks from its own list.
    auto picker = Object::Instantiate(pickerTemplate, canvasObject->transform());
    auto pickerObject = Handle<GameObject>(picker->gameObject());
    ASSERT_TRUE(picker->ListView);
    // Copying has to redirect the list reference to the copy's own child, or picks in the copy
    // would act on the template's list.
    EXPECT_NE(picker->ListView.Get(), pickerTemplate->ListView.Get());
    EXPECT_EQ(picker->ListView->transform()->parent(), picker->transform());
    for (int i = 0; i < 3; ++i) picker->ListView->Add({nullptr, "item" + std::to_string(i), "", i * 10});
    std::vector<int32_t> picked;
    int cancels = 0;
    picker->Show([&](const ListViewIconsItemDescription& item) { picked.push_back(item.Value); }, [&] { ++cancels; }, 1);
    EXPECT_TRUE(picker->IsShown());
    EXPECT_TRUE(picked.empty());  // the preselected item is no answer
    EXPECT_EQ(picker->ListView->SelectedIndex(), 1);
    // Item 2 carries the value 2 * 10 = 20. This answer hides the picker, so the selection of item
    // 0 after it must not add a second one.
    picker->ListView->Select(2);
    picker->ListView->Select(0);  // already answered
    EXPECT_EQ(picked, std::vector<int32_t>{20});
    EXPECT_FALSE(picker->IsShown());
    EXPECT_FALSE(pickerObject->activeSelf());
    // Shown again, with a click on the background: cancelled, once.
    picker->Show([&](const ListViewIconsItemDescription& item) { picked.push_back(item.Value); }, [&] { ++cancels; });
    rt.Step();
    // The picker covers x 350 to 650 and y 900 to 1100, so this point hits only the background.
    EventSystem::current()->ProcessPointer(-1, {20.0f, 20.0f}, true, false, true);
    EventSystem::current()->ProcessPointer(-1, {20.0f, 20.0f}, false, true, false);
    EXPECT_EQ(cancels, 1);
    EXPECT_FALSE(picker->IsShown());
    EXPECT_EQ(picked.size(), 1u);
}

TEST_F(PickersTest, FolderPickerTakesTheHeadlessPathOrCancelsOnABadOne) {
    // The temporary directory serves as a folder that exists on the machine running the test.
    const std::string folder = std::filesystem::temp_directory_path().string();
    auto picker = Element("FolderPicker", nullptr, {300, 200})->AddComponent<FolderPicker>();
    std::vector<std::string> chosen;
    int cancels = 0;
    auto show = [&] {
        picker->Show("/start", [&](const std::string& p) { chosen.push_back(p); }, [&] { ++cancels; });
    };
    show();
    EXPECT_EQ(picker->CurrentPath(), "/start");
    // One frame longer than the two in which a headless path is answered below, so the picker is
    // really waiting.
    rt.StepFrames(3);
    EXPECT_TRUE(picker->IsShown());  // no headless path: it waits
    picker->Choose(folder);
    EXPECT_EQ(chosen, std::vector<std::string>{folder});
    // Set on the class rather than on this picker, and read by the showings that follow.
    FolderPicker::SetHeadlessPath(folder);
    show();
    rt.StepFrames(2);
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_FALSE(picker->IsShown());
    LogCapture capture;
    FolderPicker::SetHeadlessPath(folder + "/no such folder here");
    show();
    rt.StepFrames(2);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(chosen.size(), 2u);
    EXPECT_TRUE(capture.Contains(LogType::Error, "is not a folder"));
}

}  // namespace
}  // namespace platform::widgetstest

// The journal page's sub-tabs and availability, and the ratings list: the rows' order, texts and
// looks, the glide to the player's world and a list without it.

#include <map>

#include "JournalFixture.h"
#include "core/contexts/MetaDataContext.h"
#include "core/generated/MetaDataEntity.h"
#include "core/generated/MetaDataMatcher.h"
#include "core/generated/SharedEntity.h"
#include "core/shared/TutorialComponent.h"
#include "platform/base/HashSet.h"
#include "world_ui/notebook/NotebookWindow.h"
#include "world_ui/notebook/RatingsView.h"

namespace journaltest {
namespace {

using platform::Vector2;

// The cast is not checked, so the object must have been created with a rect transform.
platform::RectTransform& Rect(const Handle<platform::GameObject>& object) {
    return static_cast<platform::RectTransform&>(*object->transform());
}

// A sub-tab that counts its refreshes.
class CountingTab : public game::JournalTab {
public:
    // The declared copy constructor suppresses the implicit default one, which AddComponent needs,
    // so it is spelled out as well.
    CountingTab() = default;
    CountingTab(const CountingTab& o) = default;
    int updates = 0;
    void UpdateData() override { ++updates; }
};

// A tutorial counts as running when it is in the shared set and says it is active, so this one
// says so at every call.
struct RunningTutorial final : game::ITutorial {
    bool IsActive() override { return true; }
};

class JournalPageTest : public JournalFixture {
protected:
    // Initialize comes last because it already shows a sub-tab: the list of tabs, their buttons
    // and their contents have to be in place by then.
    void Build() {
        auto object = platform::GameObject::Create("Journal", platform::TransformKind::Rect);
        view = object->AddComponent<game::RatingsView>();
        view->tabButton = ButtonIn(object, "TabButton");
        view->buttonImage = view->tabButton->gameObject()->AddComponent<platform::Image>();
        view->_title = Label(object, "Title");
        view->_title->fontSharedMaterial = game::samples::parts::NamedMaterial("bright");
        view->icon = Child(object, "Icon")->AddComponent<platform::Image>();
        view->availableIconSprite = NamedSprite("open");
        view->notAvailableIconSprite = NamedSprite("locked");
        view->notAvailableFontPreset = game::samples::parts::NamedMaterial("grey");
        for (int i = 0; i < 2; ++i) {
            auto tab = Child(object, "Sub" + std::to_string(i))->AddComponent<CountingTab>();
            tab->tabButton = ButtonIn(platform::Handle<platform::GameObject>(tab->gameObject()), "Button");
            tab->Tab = Child(object, "Content" + std::to_string(i));
            // The contents start switched off, so one that is on later was turned on by the view.
            tab->Tab->SetActive(false);
            // The test's list and the view's list are filled in the same order, so an index means
            // the same sub-tab in both.
            tabs.push_back(tab);
            view->_tabs.push_back(tab);
        }
        auto windowObject = platform::GameObject::Create("Notebook", platform::TransformKind::Rect);
        // Switched off before the component is added, so the notebook window is only something to
        // pass to Initialize and does not start up itself.
        windowObject->SetActive(false);
        notebook = windowObject->AddComponent<game::NotebookWindow>();
        view->Initialize(*notebook);
    }
    std::vector<bool> Shown() { return {tabs[0]->Tab->activeSelf(), tabs[1]->Tab->activeSelf()}; }
    std::vector<bool> Selected() { return {tabs[0]->IsActive(), tabs[1]->IsActive()}; }
    // Counts only the journal's own step by its id, so other tutorial steps do not disturb the
    // result.
    static int TutorialSteps() {
        int steps = 0;
        for (game::MetaDataEntity* e : R().metaData()->GetGroup(game::MetaDataMatcher::TutorialStep())->GetEntities())
            steps += e->tutorialStep()->id == "RatingStep2" ? 1 : 0;
        return steps;
    }

    Handle<game::RatingsView> view;
    std::vector<Handle<CountingTab>> tabs;
    Handle<game::NotebookWindow> notebook;
};

TEST_F(JournalPageTest, TheRememberedSubTabShowsAndAClickShowsOnlyTheChosenOne) {
    Build();
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false}));
    // The one refresh comes from Initialize, which selects the first sub-tab.
    EXPECT_EQ(tabs[0]->updates, 1);
    audio.Clear();
    tabs[1]->Button()->Press();
    EXPECT_EQ(audio.Played(), std::vector<std::string>{"click"});
    EXPECT_EQ(Shown(), (std::vector<bool>{false, true}));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true}));
    view->UpdateData();
    // The click refreshes the chosen sub-tab once and the page's own update refreshes it again,
    // giving 2.
    EXPECT_EQ(tabs[1]->updates, 2) << "selected, then the page's refresh";
    view->SetActiveTab(game::RatingsView::PromoTab);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));

    runtime.log().Clear();
    // The valid indices are 0 and 1. An index past them is logged, and the selection and the
    // visible content stay as they were.
    view->SetActiveTab(2);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "no sub-tab 2"));
    EXPECT_EQ(view->_activeTabIndex, 0);
    EXPECT_EQ(Shown(), (std::vector<bool>{true, false}));
}

TEST_F(JournalPageTest, AvailabilitySetsTheTabLookAndAStartingJournalAsksForItsTutorialStep) {
    struct Case {
        const char* name;
        bool available;
        bool selected;
        int score;
        bool tutorialRunning;
        bool interactable;
        const char* icon;
        const char* font;
        int steps;
    };
    // The tutorial step is requested only when the journal is available, the score is still -1 and
    // no tutorial is running: each of the three rows after the first breaks one of these. The last
    // row separates look from use, since a selected page keeps its open icon and bright title
    // while its button is off.
    const Case cases[] = {
        {"available, not started", true, false, -1, false, true, "open", "bright", 1},
        {"available and started", true, false, 0, false, true, "open", "bright", 0},
        {"a tutorial runs", true, false, -1, true, true, "open", "bright", 0},
        {"not available", false, false, -1, false, false, "locked", "grey", 0},
        {"not available but selected", false, true, -1, false, false, "open", "bright", 0},
    };
    RunningTutorial tutorial;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        journal.available = c.available;
        SetOwn(c.score, ReputationStatus::Ruines);
        if (c.selected) view->Enable();
        auto list = platform::MakeRef<platform::HashSet<game::ITutorial*>>();
        if (c.tutorialRunning) list->Add(&tutorial);
        // Replaced in each case, with an empty set when nothing runs, so the tutorial of one row
        // does not reach the next.
        R().shared()->ReplaceTutorial(list);
        view->UpdateAvailability();
        EXPECT_EQ(view->IsAvailable(), c.available);
        EXPECT_EQ(view->tabButton->interactable(), c.interactable);
        EXPECT_TRUE(view->tabButton->gameObject()->activeSelf());
        EXPECT_EQ(view->icon->spriteName(), c.icon);
        EXPECT_EQ(view->_title->fontSharedMaterial->name, c.font);
        EXPECT_EQ(TutorialSteps(), c.steps);
        // Steps stay in the context after the view is gone and would be added to the next case's
        // count.
        for (game::MetaDataEntity* e : R().metaData()->GetGroup(game::MetaDataMatcher::TutorialStep())->GetEntities())
            e->Destroy();
        platform::Object::DestroyImmediate(Handle<platform::Object>(view->gameObject()));
        // The notebook is a root object of its own, so destroying the view's object does not
        // remove it.
        platform::Object::DestroyImmediate(Handle<platform::Object>(notebook->gameObject()));
        // Build appends to this list. Without clearing it, indices 0 and 1 would keep pointing at
        // the destroyed tabs of the first case.
        tabs.clear();
        runtime.StepFrames(1);
    }
    // The set holds plain pointers, and the tutorial is a local variable, so the set is dropped
    // before the function ends.
    R().shared()->RemoveTutorial();
}

class JournalRatingsTest : public JournalFixture {
protected:
    void SetUp() override {
        JournalFixture::SetUp();
        auto& terms = game::LocalizationHelper::DefaultTermTable();
        // Each world's term translates to the world's own name, so the expected rows can be read
        // without a table.
        for (const char* world : {"Dideredor", "Alpha", "Beta", "Gamma"}) terms.Set(std::string("gui/journal_world_") + world, world);
        // The order is neither by status nor by score, so a list that merely copied it would not
        // match the ranks expected below.
        journal.ratings = {{"Dideredor", -1, ReputationStatus::Ruines},
                           {"Alpha", 1, ReputationStatus::RustySplendor},
                           {"Beta", 50, ReputationStatus::AbandonedPark},
                           {"Gamma", 5, ReputationStatus::AbandonedPark}};
    }

    // Rows 40 high in a list 100 high.
    void Build() {
        auto object = platform::GameObject::Create("Ratings", platform::TransformKind::Rect);
        // The object stays off until every reference is set, because the tab fills its list when
        // it is enabled.
        object->SetActive(false);
        tab = object->AddComponent<game::JournalRatingsTab>();
        tab->Tab = object;
        auto list = Child(object, "List");
        Rect(list).sizeDelta = Vector2{300.0f, 100.0f};
        tab->_scroller = list->AddComponent<platform::Scroller>();
        auto entryObject = Child(object, "Entry");
        Rect(entryObject).sizeDelta = Vector2{300.0f, 40.0f};
        // The template is kept off so that it does not show as a row itself.
        entryObject->SetActive(false);
        auto entry = entryObject->AddComponent<game::RatingEntry>();
        entry->cellIdentifier = "row";
        entry->_number = Label(entryObject, "Number");
        entry->_worldName = Label(entryObject, "Name");
        entry->_status = Label(entryObject, "Status");
        entry->_rating = Label(entryObject, "Rating");
        entry->_icon = Child(entryObject, "Icon")->AddComponent<platform::Image>();
        entry->_background = entryObject->AddComponent<platform::Image>();
        entry->_rt = game::samples::parts::RectOf(entryObject);
        // The look given to the player's own row. The red background and the names of the sprite
        // and materials let Rows tell it from the common look.
        entry->_vorirured = {NamedSprite("own"), platform::Color::red(), game::samples::parts::NamedMaterial("ownTitle"),
                             game::samples::parts::NamedMaterial("ownCount")};
        entry->_common = {NamedSprite("other"), platform::Color::white(), game::samples::parts::NamedMaterial("title"),
                          game::samples::parts::NamedMaterial("count")};
        tab->_entryTemplate = entry;
        object->SetActive(true);
    }
    platform::Scroller& List() { return *tab->_scroller; }
    // The live rows by data index: "number name status rating / icon title count".
    std::map<int, std::string> Rows() {
        std::map<int, std::string> rows;
        for (const auto& view : List().ActiveCellViews()) {
            // A cast to a reference throws when the cell is of another type, so a wrong cell fails
            // the test at once.
            auto& e = dynamic_cast<game::RatingEntry&>(*view);
            rows[view->dataIndex] = e._number->text() + " " + e._worldName->text() + " " + e._status->text() + " " +
                                    e._rating->text() + " / " + e._icon->spriteName() + " " +
                                    e._worldName->fontSharedMaterial->name + " " + e._rating->fontSharedMaterial->name +
                                    (e._background->color == platform::Color::red() ? " red" : "");
        }
        return rows;
    }

    Handle<game::JournalRatingsTab> tab;
};

// Status outweighs score in the ranking: Alpha with 1 point in a higher status reads 201 and
// stands above Beta with 50 points, which reads 150.
TEST_F(JournalRatingsTest, TheRowsRankTheWorldsAndTheListGlidesToThePlayersWorld) {
    Build();
    runtime.StepFrames(1);
    ASSERT_EQ(List().NumberOfDataCells(), 4);
    EXPECT_EQ(List().CellSize(0), 40.0f);
    EXPECT_TRUE(List().IsTweening());
    // Half of the glide's time, so a list that jumps or moves too fast is already still here and
    // fails.
    runtime.StepSeconds(0.75f);
    EXPECT_TRUE(List().IsTweening()) << "the glide takes 1.5 s";
    ASSERT_TRUE(runtime.RunUntil([&] { return !List().IsTweening(); }, 100));
    // Four rows of 40 are 160 high and the list shows 100, so the bottom of the last row meets the
    // bottom of the list at 160 - 100 = 60.
    EXPECT_FLOAT_EQ(List().ScrollPosition(), 60.0f) << "the player's row, last, ends at the list's bottom";
    std::map<int, std::string> rows = Rows();
    List().set_ScrollPosition(0.0f);
    // At position 60 the first row, from 0 to 40, is out of view, so the rows are read again from
    // the top. The merge adds only the indices not yet there.
    rows.merge(Rows());
    EXPECT_EQ(rows, (std::map<int, std::string>{
                        {0, "1 Alpha RustySplendor 201 / other title count"},
                        {1, "2 Beta AbandonedPark 150 / other title count"},
                        {2, "3 Gamma AbandonedPark 105 / other title count"},
                        {3, "4 Dideredor Ruines 0 / own ownTitle ownCount red"},
                    }))
        << "a negative rating reads 0";

    // Shown again after a promotion: the new order.
    journal.ratings[0] = {"Dideredor", 20, ReputationStatus::LuxuryAmusementPark};
    // Turning the tab off and on is what makes it read the ratings again.
    tab->gameObject()->SetActive(false);
    tab->gameObject()->SetActive(true);
    ASSERT_TRUE(runtime.RunUntil([&] { return !List().IsTweening(); }, 100));
    // The first row ends at 40, and bringing that to the list's bottom at 100 would need a
    // position of -60, so the list stays at 0.
    EXPECT_FLOAT_EQ(List().ScrollPosition(), 0.0f) << "the first row's bottom cannot reach the list's bottom";
    EXPECT_EQ(Rows().at(0), "1 Dideredor LuxuryAmusementPark 1820 / own ownTitle ownCount red");
}

TEST_F(JournalRatingsTest, RatingsWithoutThePlayersWorldStayPutAndLog) {
    // The player's world is the first entry. The other three must still be listed, although there
    // is no row to glide to.
    journal.ratings.erase(journal.ratings.begin());
    Build();
    runtime.StepFrames(1);
    EXPECT_EQ(List().NumberOfDataCells(), 3);
    EXPECT_FALSE(List().IsTweening());
    EXPECT_EQ(List().ScrollPosition(), 0.0f);
    EXPECT_TRUE(runtime.log().Contains(platform::LogType::Warning, "no world Dideredor")) << runtime.log().Dump();
}

}  // namespace
}  // namespace journaltest

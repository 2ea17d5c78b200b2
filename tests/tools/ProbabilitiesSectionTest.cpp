// The generation probabilities section on its sample template over the sample editor's match-3
// board: the lines and offers it shows, the rules of a line's inputs, the chooser, the order of
// a change's write-backs, the colours to generate, and the level's record it follows after the
// field replaced an emptied one.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "board/contents/AChip.h"
#include "board/data/LevelDesign.h"
#include "board/data/LevelProbabilityInfo.h"
#include "board/generation/Probability.h"
#include "board/generation/ProbabilityRuntime.h"
#include "board/session/FieldAssistant.h"
#include "platform/render/Texture.h"
#include "platform/widgets/ListViewIcons.h"
#include "platform/widgets/Pickers.h"
#include "tests/tools/FieldDesignFixture.h"
#include "tools/editor/ProbabilitiesSection.h"
#include "tools/editor/SampleProbabilities.h"

namespace editor_test {
namespace {

using game::LevelProbabilityInfo;
using game::editor::LevelEditor;
using game::editor::ProbabilitiesSection;
using game::editor::ProbabilityEntry;
using Strings = std::vector<std::string>;

constexpr ItemColor Red = ItemColor::Red;
constexpr ItemColor Blue = ItemColor::Blue;
constexpr ItemColor Any = ItemColor::Universal;

class ProbabilitiesSectionTest : public FieldDesignTest {
protected:
    void SetUp() override {
        FieldDesignTest::SetUp();
        if (HasFatalFailure()) return;
        // Simple chips in red and blue and in any colour, a skinned chip's second skin and a
        // plain chip; the red maximum is beyond what a line takes.
        design->LevelProbabilityInfo = platform::MakeRef<LevelProbabilityInfo>();
        Store(*design->LevelProbabilityInfo);
        design->colorsToGenerate = std::vector<ItemColor>{ItemColor::Purple};
        Open();
        if (HasFatalFailure()) return;
        holder = GameObject::Create("Settings", platform::TransformKind::Rect);
        auto prototype = game::editor::samples::BuildSampleProbabilitiesSection(holder);
        ASSERT_TRUE(prototype && prototype->_entryPrefab && prototype->AddEntryButton);
        section = platform::Object::Instantiate(prototype, holder->transform());
        section->gameObject()->SetActive(true);
        editor->DesignChanged += [this](platform::Ref<game::LevelDesign>) { ++changes; };
        section->UpdateView(editor->CurrentLevel());
    }

    static void Store(LevelProbabilityInfo& record) {
        record.ReplaceChipProbability("SimpleChip", Red, 0.5f, 2, 1500);
        record.ReplaceChipProbability("SimpleChip", Blue, 0.2f, 0, 0);
        record.ReplaceChipProbability("SimpleChip", Any, 0.4f, 1, 3);
        record.ReplaceChipProbability("SkinnedChip", ItemColor::Green, 0.3f, 0, 0);
        record.ReplaceChipProbability("StoneChip", Red, 0.25f, 0, 0);
    }

    platform::Ref<LevelProbabilityInfo> Record() { return editor->CurrentLevel()->LevelProbabilityInfo; }

    // "weight/min/max" as the level's record holds it, or "-" when it holds no weight there.
    std::string Stored(const std::string& name, ItemColor color) {
        const auto index = static_cast<size_t>(color);
        for (const auto& e : Record()->Probabilities)
            if (e->ChipName == name && index < e->Probabilities.size() && e->Probabilities[index] != 0.0f)
                return ProbabilityEntry::WeightText(e->Probabilities[index]) + "/" + std::to_string(e->MinOnField[index]) +
                       "/" + std::to_string(e->MaxOnField[index]);
        return "-";
    }
    // "Name:colour=weight/min/max" of each line, as its inputs show it.
    Strings Lines() {
        Strings out;
        for (const auto& line : section->Entries())
            out.push_back(line->Name() + ":" + std::to_string(static_cast<int32_t>(line->Color())) + "=" +
                          line->_probabilityLabel->text() + "/" + line->_minLabel->text() + "/" + line->_maxLabel->text());
        return out;
    }
    Handle<ProbabilityEntry> Line(const std::string& name, ItemColor color) {
        for (const auto& line : section->Entries())
            if (line->Name() == name && line->Color() == color) return line;
        return {};
    }
    bool Offered(const std::string& text) {
        for (const auto& offer : section->Descriptions())
            if (offer.Name + ":" + std::to_string(offer.Value) == text) return true;
        return false;
    }
    // The designer types `text` and ends the edit.
    static void EndEdit(const Handle<platform::InputField>& input, const std::string& text) {
        input->ActivateInputField();
        input->SetTextWithoutNotify(text);
        input->KeyboardDone();
    }
    // Shows the fixture's record again, as stored before any edit.
    void Reset() {
        editor->CurrentLevel()->LevelProbabilityInfo = platform::MakeRef<LevelProbabilityInfo>();
        Store(*Record());
        section->UpdateView(editor->CurrentLevel());
        changes = 0;
    }
    platform::Ref<game::ProbabilityRuntime> FieldRuntime() { return Field()->MainProbabilityRuntime; }

    Handle<GameObject> holder;
    Handle<ProbabilitiesSection> section;
    int changes = 0;
};

// ---- Lines and offers ----

TEST_F(ProbabilitiesSectionTest, TheLinesShowTheRecordInCatalogueOrderAndTheOffersLeaveThemOut) {
    EXPECT_EQ(Lines(), (Strings{"SimpleChip:0=0.500/2/999", "SimpleChip:2=0.200/0/0", "SimpleChip:102=0.400/1/3",
                                "SkinnedChip:1=0.300/0/0", "StoneChip:0=0.250/0/0"}));
    const auto& simple = LevelEditor::ChipInfo().at("SimpleChip");
    EXPECT_EQ(Line("SimpleChip", Blue)->_icon->sprite, simple->GetIcon(2));
    EXPECT_EQ(Line("SimpleChip", Any)->_icon->sprite, simple->GetIcon(100)) << "any colour shows the unknown icon";
    // Showing a level stores nothing: the red maximum stays as the record holds it.
    EXPECT_EQ(Stored("SimpleChip", Red), "0.500/2/1500");
    EXPECT_EQ(changes, 0);

    // Coloured chips in seven colours and any colour, skinned ones per skin, plain ones once with 0.
    for (const char* text : {"SimpleChip:1", "SimpleChip:6", "SampleChip:0", "SampleChip:102", "SkinnedChip:0",
                             "SkinnedChip:2", "PassThroughChip:0", "Airplane:0", "VerticalBomb:0"})
        EXPECT_TRUE(Offered(text)) << text;
    for (const char* text : {"SimpleChip:0", "SimpleChip:2", "SimpleChip:102", "SimpleChip:7", "SimpleChip:100",
                             "SkinnedChip:1", "StoneChip:0", "Airplane:100", "Airplane:-1"})
        EXPECT_FALSE(Offered(text)) << text;
    const auto count = [&](const std::string& name) {
        return std::count_if(section->Descriptions().begin(), section->Descriptions().end(),
                             [&](const auto& offer) { return offer.Name == name; });
    };
    EXPECT_EQ(count("SimpleChip"), 5);
    EXPECT_EQ(count("SampleChip"), 8);
}

TEST_F(ProbabilitiesSectionTest, ALevelWithoutARecordShowsNoLinesAndChoosingChangesNothing) {
    auto bare = platform::MakeRef<game::LevelDesign>();
    for (const auto& shown : {bare, platform::Ref<game::LevelDesign>()}) {
        section->UpdateView(shown);
        EXPECT_TRUE(section->Entries().empty());
        EXPECT_FALSE(section->Runtime());
        section->ChooseHandler({nullptr, "SimpleChip", "", 3});
        EXPECT_TRUE(section->Entries().empty());
    }
    EXPECT_FALSE(bare->LevelProbabilityInfo) << "no record is made for the level";
    EXPECT_EQ(changes, 0);
}

// ---- The rules of a line ----

TEST_F(ProbabilitiesSectionTest, TheWeightFollowsTheLineRulesAndWhatIsNoNumberChangesNothing) {
    struct Case {
        const char* text;
        const char* stored;  // the red simple chip's weight/min/max afterwards
        int changes;
    };
    const Case cases[] = {
        {"25", "0.250/2/999", 1},   {"150", "0.150/2/999", 1},  {"1", "1.000/2/999", 1},
        {"0.75", "0.750/2/999", 1}, {"0.5", "0.500/2/1500", 0}, {"0.500", "0.500/2/1500", 0},
        {"", "0.500/2/1500", 0},    {"abc", "0.500/2/1500", 0}, {"Infinity", "0.500/2/1500", 0},
        {"NaN", "0.500/2/1500", 0}, {"1e999", "0.500/2/1500", 0}, {"-3", "-", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Reset();
        EndEdit(Line("SimpleChip", Red)->_probabilityLabel, c.text);
        EXPECT_EQ(Stored("SimpleChip", Red), c.stored);
        EXPECT_EQ(changes, c.changes);
        auto line = Line("SimpleChip", Red);
        if (std::string(c.stored) == "-") {
            EXPECT_FALSE(line) << "a weight of 0 leaves no line";
            EXPECT_TRUE(Offered("SimpleChip:0"));
        } else {
            ASSERT_TRUE(line);
            EXPECT_EQ(line->_probabilityLabel->text(), std::string(c.stored).substr(0, 5)) << "shown with three decimals";
        }
    }
}

TEST_F(ProbabilitiesSectionTest, LimitsAreClampedToTheFieldRangeAndOnlyIntegersCount) {
    struct Case {
        bool min;
        const char* text;
        const char* stored;
        int changes;
    };
    const Case cases[] = {
        {true, "1500", "0.500/999/999", 1}, {true, "-5", "0.500/0/999", 1}, {true, "7", "0.500/7/999", 1},
        {true, "2", "0.500/2/1500", 0},      {true, "x", "0.500/2/1500", 0},  {true, "", "0.500/2/1500", 0},
        {true, "2.5", "0.500/2/1500", 0},    {false, "-5", "0.500/2/0", 1},   {false, "4", "0.500/2/4", 1},
        // The line holds the clamped maximum already, so the same clamped value is no change;
        // any change writes all three values as the line holds them.
        {false, "1500", "0.500/2/1500", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min ? "min " : "max ") + c.text);
        Reset();
        auto line = Line("SimpleChip", Red);
        EndEdit(c.min ? line->_minLabel : line->_maxLabel, c.text);
        EXPECT_EQ(Stored("SimpleChip", Red), c.stored);
        EXPECT_EQ(changes, c.changes);
    }
}

TEST_F(ProbabilitiesSectionTest, RemovingALineZeroesItsColourAndBringsItsOfferBack) {
    Line("SimpleChip", Blue)->_removeButton->Press();
    EXPECT_EQ(Stored("SimpleChip", Blue), "-");
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Line("SimpleChip", Blue));
    EXPECT_TRUE(Offered("SimpleChip:2"));
    EXPECT_EQ(*editor->CurrentLevel()->colorsToGenerate, std::vector<ItemColor>{Red});

    // The any-colour line goes the same way and is offered again.
    Line("SimpleChip", Any)->_removeButton->Press();
    EXPECT_EQ(Stored("SimpleChip", Any), "-");
    EXPECT_FALSE(Line("SimpleChip", Any));
    EXPECT_TRUE(Offered("SimpleChip:102"));

    // The plain chip's last weight takes its record out of the level.
    Line("StoneChip", Red)->_removeButton->Press();
    EXPECT_TRUE(std::none_of(Record()->Probabilities.begin(), Record()->Probabilities.end(),
                             [](const auto& e) { return e->ChipName == "StoneChip"; }));
    EXPECT_TRUE(Offered("StoneChip:0"));
    EXPECT_EQ(changes, 3);
}

// ---- The chooser ----

TEST_F(ProbabilitiesSectionTest, AChosenOfferStartsAtATenthWithoutLimitsAndIsNoLongerOffered) {
    section->AddEntryButton->Press();
    auto pickers = platform::Object::FindObjectsOfType<platform::IconPicker>();
    ASSERT_EQ(pickers.size(), 1u);
    const auto& shown = pickers[0]->ListView->DataSource();
    ASSERT_EQ(shown.size(), section->Descriptions().size());
    // The chooser shows each offer with its chip's icon in its colour; any colour shows the
    // unknown one.
    for (const auto& offer : shown)
        EXPECT_EQ(offer.Icon, LevelEditor::ChipInfo().at(offer.Name)->GetIcon(offer.Value == 102 ? 100 : offer.Value))
            << offer.Name << ":" << offer.Value;
    int32_t yellow = -1;
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i].Name == "SimpleChip" && shown[i].Value == 3) yellow = static_cast<int32_t>(i);
    ASSERT_GE(yellow, 0);
    pickers[0]->ListView->Select(yellow);
    runtime->Step();

    EXPECT_EQ(Stored("SimpleChip", ItemColor::Yellow), "0.100/0/0");
    ASSERT_TRUE(Line("SimpleChip", ItemColor::Yellow));
    EXPECT_EQ(Line("SimpleChip", ItemColor::Yellow)->_probabilityLabel->text(), "0.100");
    EXPECT_FALSE(Offered("SimpleChip:3"));
    EXPECT_EQ(*editor->CurrentLevel()->colorsToGenerate, (std::vector<ItemColor>{Red, Blue, ItemColor::Yellow}));
    EXPECT_EQ(changes, 1);
    // The add button stays below the lines.
    EXPECT_EQ(section->AddEntryButton->transform()->GetSiblingIndex(), section->transform()->childCount() - 1);
}

TEST_F(ProbabilitiesSectionTest, ANegativeOfferValueStandsForAnUnknownColour) {
    // The record would throw on a negative colour; an unknown colour is stored at index 0.
    section->ChooseHandler({nullptr, "Airplane", "", -1});
    EXPECT_EQ(Stored("Airplane", Red), "0.100/0/0");
    EXPECT_TRUE(Line("Airplane", Red));
    EXPECT_FALSE(Offered("Airplane:0"));
    EXPECT_EQ(changes, 1);
}

// ---- A change's write-backs ----

TEST_F(ProbabilitiesSectionTest, AChangeStoresRecalculatesRecoloursRebuildsRefreshesTheFieldThenReports) {
    const auto before = FieldRuntime();
    int seen = 0;
    editor->DesignChanged += [&](platform::Ref<game::LevelDesign> changed) {
        ++seen;
        // Everything else is done by the time the editor hears of the change.
        EXPECT_EQ(changed, editor->CurrentLevel());
        EXPECT_EQ(Stored("SimpleChip", ItemColor::Green), "0.300/1/2");
        EXPECT_FLOAT_EQ(section->Runtime()->GetProbability("SimpleChip", ItemColor::Green)->OriginalValue, 0.3f);
        EXPECT_EQ(*changed->colorsToGenerate, (std::vector<ItemColor>{Red, ItemColor::Green, Blue}));
        ASSERT_TRUE(Line("SimpleChip", ItemColor::Green));
        EXPECT_EQ(Line("SimpleChip", ItemColor::Green)->_minLabel->text(), "1");
        auto fresh = FieldRuntime();
        ASSERT_TRUE(fresh);
        EXPECT_NE(fresh, before) << "the field gets a new generator";
        EXPECT_EQ(fresh->LevelProbabilityInfo(), Record());
        EXPECT_FLOAT_EQ(fresh->GetProbability("SimpleChip", ItemColor::Green)->OriginalValue, 0.3f);
    };
    section->ChangeProbability("SimpleChip", ItemColor::Green, 0.3f, 1, 2);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(changes, 1);
}

TEST_F(ProbabilitiesSectionTest, TheColoursToGenerateAreTheSimpleChipsRealColoursInTableOrder) {
    // Another chip's colours and the simple chip's any-colour weight do not count, and blue,
    // stored before red, still comes after it.
    editor->CurrentLevel()->LevelProbabilityInfo = platform::MakeRef<LevelProbabilityInfo>();
    Record()->ReplaceChipProbability("SimpleChip", Blue, 0.2f, 0, 0);
    Record()->ReplaceChipProbability("SimpleChip", Any, 0.2f, 0, 0);
    Record()->ReplaceChipProbability("SimpleChip", Red, 0.2f, 0, 0);
    Record()->ReplaceChipProbability("SampleChip", ItemColor::Orange, 0.2f, 0, 0);
    section->UpdateView(editor->CurrentLevel());
    EndEdit(Line("SampleChip", ItemColor::Orange)->_probabilityLabel, "0.6");
    EXPECT_EQ(*editor->CurrentLevel()->colorsToGenerate, (std::vector<ItemColor>{Red, Blue}));
}

// ---- The record the section follows ----

TEST_F(ProbabilitiesSectionTest, AfterTheLastChipLeavesTheSectionEditsTheLevelsNewRecord) {
    const auto emptied = Record();
    for (const auto& [name, color] : std::vector<std::pair<std::string, ItemColor>>{
             {"SimpleChip", Red}, {"SimpleChip", Blue}, {"SimpleChip", Any}, {"SkinnedChip", ItemColor::Green}, {"StoneChip", Red}}) {
        auto line = Line(name, color);
        ASSERT_TRUE(line) << name;
        line->_removeButton->Press();
    }
    EXPECT_TRUE(emptied->Probabilities.empty());
    // The field gave the level a default record; the section shows and edits that one.
    ASSERT_NE(Record(), emptied);
    EXPECT_EQ(section->Runtime()->LevelProbabilityInfo(), Record());
    ASSERT_FALSE(section->Entries().empty());
    for (const std::string& line : Lines()) EXPECT_EQ(line.rfind("SimpleChip:", 0), 0u) << line;
    EXPECT_EQ(editor->CurrentLevel()->colorsToGenerate->size(), section->Entries().size())
        << "the colours follow the new record";

    section->ChooseHandler({nullptr, "SkinnedChip", "", 0});
    EXPECT_EQ(Stored("SkinnedChip", Red), "0.100/0/0") << "the chip lands in the level's record";
    EXPECT_TRUE(Line("SkinnedChip", Red));
    EXPECT_TRUE(FieldRuntime()->HaveProbability("SkinnedChip"));
    EXPECT_TRUE(emptied->Probabilities.empty());
    EXPECT_EQ(changes, 6);
}

}  // namespace
}  // namespace editor_test

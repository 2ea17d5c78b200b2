// The building's marker: made once on first use where its anchor says, of the Building type,
// bound to the building's entity, and deleted with its scene object.

#include <string>

#include "BuildingModelFixture.h"
#include "content/ui/SampleIndicators.h"
#include "core/contexts/GameUIContext.h"
#include "platform/content/Content.h"
#include "platform/ui/Canvas.h"
#include "tests/support/IndicatorCanvas.h"
#include "ui/config/MetaLinks.h"
#include "ui/elements/GlobalUI.h"
#include "ui/indicators/IndicatorView.h"
#include "platform/ui/Widgets.h"
#include "world/buildings/BuildingIndicator.h"

namespace building_model_test {
namespace {

class BuildingIndicatorTest : public BuildingModelFixture {
protected:
    void SetUp() override {
        game::samples::RegisterSampleIndicators();
        auto global = platform::GameObject::Create("GlobalUI", platform::TransformKind::Rect);
        global->SetActive(false);
        auto globalUI = global->AddComponent<game::GlobalUI>();
        game::samples::InstallSampleHints(*globalUI);
        // A marker of the building's own class, kept apart from the sample's.
        auto marker = platform::GameObject::Create("BuildingMarker", platform::TransformKind::Rect);
        marker->SetActive(false);
        marker->AddComponent<platform::Button>();
        marker->AddComponent<game::BuildingIndicator>();
        for (auto& setting : globalUI->IndicatorsData_._settings)
            if (setting.Type == game::IndicatorType::Building) setting.Prefab = marker;
        global->SetActive(true);
        BuildingModelFixture::SetUp();
        testsupport::InstallInteractiveCanvas(R());
    }
};

TEST_F(BuildingIndicatorTest, MarkerIsMadeOnceAtItsAnchorBoundToTheBuildingAndDeletedWithItsObject) {
    struct Case {
        game::BuildingIndicatorAnchor anchor;
        const char* name;
    };
    // Without a quest naming the building, a Task anchor falls back to the bounds' centre, which
    // for an object without renderers is its position.
    for (const Case c : {Case{game::BuildingIndicatorAnchor::Transform, "Tower"},
                         Case{game::BuildingIndicatorAnchor::Task, "Mill"},
                         Case{game::BuildingIndicatorAnchor::Bounds, "Barn"}}) {
        SCOPED_TRACE(c.name);
        Handle<game::Building> building = MakeBuilding(1, 0, c.name);
        building->_anchor = c.anchor;
        building->transform()->set_position({4.0f, -2.0f, 0.0f});

        Handle<game::BuildingIndicator> indicator = building->GetBuildingIndicator();
        ASSERT_TRUE(indicator);
        EXPECT_EQ(indicator->BuildingEntity(), building->Entity());
        EXPECT_EQ(building->GetBuildingIndicator(), indicator);
        auto view = indicator->gameObject()->GetComponent<game::IndicatorView>();
        ASSERT_TRUE(view);
        EXPECT_EQ(view->GetIndicatorType(), game::IndicatorType::Building);
        EXPECT_EQ(view->AnchorPosition, platform::Vector3(4.0f, -2.0f, 0.0f));

        building->DeleteIndicator();
        t.Step();
        EXPECT_FALSE(indicator);
        Handle<game::BuildingIndicator> again = building->GetBuildingIndicator();
        ASSERT_TRUE(again);
        EXPECT_NE(again, indicator);
        building->DeleteIndicator();
        building->DeleteIndicator();  // nothing left to delete
    }
    EXPECT_EQ(t.log().Count(platform::LogType::Error), 0) << t.log().Dump();
}

TEST_F(BuildingIndicatorTest, APlainMarkerTemplateIsRefusedAndLogged) {
    auto globalUI = platform::Object::FindObjectOfType<game::GlobalUI>();
    ASSERT_TRUE(globalUI);
    // A marker of the plain kind, without the building's class.
    auto plain = platform::GameObject::Create("PlainMarker", platform::TransformKind::Rect);
    plain->SetActive(false);
    plain->AddComponent<platform::Button>();
    plain->AddComponent<game::IndicatorView>();
    for (auto& setting : globalUI->IndicatorsData_._settings)
        if (setting.Type == game::IndicatorType::Building) setting.Prefab = plain;
    Handle<game::Building> building = MakeBuilding(1, 0, "Shed");
    EXPECT_FALSE(building->GetBuildingIndicator());
    EXPECT_TRUE(t.log().Contains(platform::LogType::Error, "carries no BuildingIndicator"));
}

}  // namespace
}  // namespace building_model_test

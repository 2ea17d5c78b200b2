/*
 * Builds the bonus that holds a set of special chips and the flight effect used with them, along
 * with a hidden continue button. Both links are found by template name while the bonus is being
 * built, so the specials and the flight must be registered before that.
 */
#include "content/board/SampleBonus.h"

#include "board/contents/AChip.h"
#include "match3/BombsBonus.h"
#include "board/contents/TapToContinue.h"
#include "board/contents/effects/CollectionEffect.h"
#include "platform/content/Content.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Widgets.h"

namespace game::samples {

namespace {

using platform::GameObject;
using platform::Handle;

// Designer values of the flight: about half a second from the counter to the slot at 60
// fixed steps a second.
constexpr float FlightSpeedMin = 1.8f;
// The two speeds form a narrow range around 2, so flights differ a little in length.
constexpr float FlightSpeedMax = 2.2f;

Handle<GameObject> BuildFlight() {
    auto root = GameObject::Create(std::string(BombsBonusFlightName));
    auto flight = root->AddComponent<CollectionEffect>();
    flight->_prepareDelay = 0.0f;
    flight->speed = {FlightSpeedMin, FlightSpeedMax};
    flight->offsetDistace = {0.5f, 1.5f};
    flight->offsetAngle = {0.0f, 360.0f};
    auto icon = GameObject::Create("Icon");
    icon->transform()->SetParent(root->transform(), false);
    // The icon has a renderer but no sprite; its picture is not part of the template.
    flight->Icon = icon->AddComponent<platform::SpriteRenderer>();
    return root;
}

Handle<GameObject> BuildBonus() {
    auto root = GameObject::Create(std::string(BombsBonusName));
    // The button, hidden until bonus time shows it.
    auto tap = GameObject::Create("TapToContinue");
    tap->transform()->SetParent(root->transform(), false);
    auto button = GameObject::Create("Button");
    button->transform()->SetParent(tap->transform(), false);
    tap->AddComponent<TapToContinue>()->_tapToContinueButton = button->AddComponent<platform::Button>();
    // Only the button's node is hidden. TapToContinue sits on the parent, which stays active, and
    // holds the handle needed to show the button.
    button->SetActive(false);

    auto bonus = root->AddComponent<BombsBonus>();
    // The order of BombsBonusSpecials becomes the order of bombTypes. A special whose template is
    // not found is skipped, so the list can be shorter than the names and its indexes need not
    // match them.
    for (std::string_view name : BombsBonusSpecials)
        if (Handle<GameObject> special = platform::Content::GetTemplate(name))
            bonus->bombTypes.push_back(special->GetComponent<AChip>());
    // If the flight's template is not found, nodeEffect keeps its default value.
    if (Handle<GameObject> flight = platform::Content::GetTemplate(BombsBonusFlightName))
        bonus->nodeEffect = flight->GetComponent<CollectionEffect>();
    return root;
}

}  // namespace

void RegisterBonusTemplates() {
    // The bonus is registered after the flight, so finding its name means that both are there.
    if (platform::Content::Contains(BombsBonusName)) return;
    platform::Content::RegisterTemplate(std::string(BombsBonusFlightName), &BuildFlight);
    platform::Content::RegisterTemplate(std::string(BombsBonusName), &BuildBonus);
}

const std::vector<std::string>& BonusTemplateNames() {
    // The flight first, so the bonus built after it can point at it.
    static const std::vector<std::string> names = {std::string(BombsBonusFlightName), std::string(BombsBonusName)};
    return names;
}

}  // namespace game::samples

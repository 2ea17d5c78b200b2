/*
 * Shows the moves left as two digits and plays the effect for gained moves. A new count is only
 * stored as text by SetAmount; Update writes it into the labels in a later step and then empties
 * the text, so an unchanged count costs nothing per frame. The gain effect works on the labels
 * directly and does not touch the stored count. A separate small label class swaps its number for
 * a picture at zero.
 */
#include "features/boosters/MoveCounterUI.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/text/Format.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"

namespace game {
namespace {

constexpr float PulseScale = 1.4f;
constexpr float PulseTime = 0.3f;
constexpr float PopupRise = 60.0f;
constexpr float PopupTime = 0.9f;

}  // namespace

void MoveCounterUI::SetAmount(int32_t moves, bool isEndlessMoves) {
    if (isEndlessMoves) {
        // Blanked at once, and the pending text is dropped too, or the next Update would write an
        // old count over the blanks.
        if (Counter1) Counter1->set_text("");
        if (Counter2) Counter2->set_text("");
        _text.clear();
        return;
    }
    // Two digits cannot show three; a negative count has no digits to show.
    _text = std::to_string(std::clamp(moves, 0, MaxShown));
}

void MoveCounterUI::Update() {
    // While the counter is hidden the text stays pending, so the latest count appears in the first
    // update after it is shown.
    if (_text.empty() || !Counter1 || !Counter1->gameObject()->activeInHierarchy()) return;
    const bool two = _text.size() >= 2;
    // A count of 42 gives "4" and "2"; 7 has one character and gives "0" and "7".
    Counter1->set_text(two ? std::string(1, _text[0]) : std::string("0"));
    if (Counter2) Counter2->set_text(std::string(1, two ? _text[1] : _text[0]));
    _text.clear();
}

platform::TextLabel* MoveCounterUI::FlightStartLabel() const { return Counter2.Get(); }

void MoveCounterUI::MovesFX(int32_t amount) {
    if (Counter1) {
        platform::Transform& digit = *Counter1->transform();
        // A pulse still running is finished first, so that the next starts from rest.
        platform::DOKill(digit, true);
        // Two yoyo loops grow the digit to 1.4 times its scale in 0.3 s and shrink it back in
        // another 0.3 s.
        platform::DOScale(digit, digit.localScale() * PulseScale, PulseTime)->SetLoops(2, platform::LoopType::Yoyo);
    }
    if (!AddMovesFXTemplate) return;
    platform::Transform* source = AddMovesFXTemplate->transform();
    auto copy = platform::Object::Instantiate(AddMovesFXTemplate, source->parent(), false);
    if (!copy) return;
    copy->set_text(platform::Format("+{0}", amount));
    copy->gameObject()->SetActive(true);
    platform::Transform& moved = *copy->transform();
    moved.set_localScale(source->localScale());
    moved.set_localPosition(source->localPosition());
    platform::DOLocalMove(moved, source->localPosition() + platform::Vector3{0.0f, PopupRise, 0.0f}, PopupTime);
    auto group = copy->GetComponent<platform::CanvasGroup>();
    if (!group) group = copy->gameObject()->AddComponent<platform::CanvasGroup>();
    // Each gain makes a copy; one left behind after its fade would stay for the session.
    platform::Handle<platform::GameObject> object = copy->gameObject();
    // The handle, not a pointer, is captured, so a copy destroyed earlier is skipped here.
    platform::DOFade(*group, 0.0f, PopupTime)->OnComplete([object] {
        if (object) platform::Object::Destroy(platform::Handle<platform::Object>(object.Get()));
    });
}

void MoveCounterUI::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(Counter1);
    remap.Remap(Counter2);
    remap.Remap(AddMovesFXTemplate);
}

// Zero and negative amounts show the picture and hide the label.
void LabelWithImageOnZero::SetAmount(int32_t amount) {
    if (ZeroImage) ZeroImage->SetActive(amount < 1);
    if (Label) {
        Label->gameObject()->SetActive(amount > 0);
        Label->set_text(std::to_string(amount));
    }
}

void LabelWithImageOnZero::OnRemap(platform::ObjectRemap& remap) {
    platform::Behaviour::OnRemap(remap);
    remap.Remap(ZeroImage);
    remap.Remap(Label);
}

}  // namespace game

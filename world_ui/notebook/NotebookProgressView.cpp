/*
 * Turns three current and maximum pairs into fractions and animates them as fills in one sequence,
 * while the chest count is written at once. Init stops the earlier sequence, sets everything to
 * zero and then joins one fill per figure, whose completion writes the percentage. The sequence in
 * tween is the only running state, so it is killed before each new Init and on destruction.
 */
#include "world_ui/notebook/NotebookProgressView.h"

#include "platform/math/Numerics.h"
#include "platform/text/Number.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/Widgets.h"

namespace game {

NotebookProgressView::NotebookProgressView(const NotebookProgressView& o)
    : Behaviour(o),
      plotText(o.plotText),
      plotFiller(o.plotFiller),
      contactsText(o.contactsText),
      contactsFiller(o.contactsFiller),
      secretsText(o.secretsText),
      secretsFiller(o.secretsFiller),
      chestsCount(o.chestsCount),
      animationTime(o.animationTime) {}

float NotebookProgressView::CalculateFillValue(float current, float max) {
    // Dividing by 1 in place of 0 makes 0 of 0 come out as 0, not as an invalid number.
    if (max == 0.0f) max = 1.0f;
    // 1 of 3 gives 0.33, and 1 of 8, exactly 0.125, gives 0.12 because the tie goes to the even
    // digit. The result is not limited to 1: 6 of 4 gives 1.5, which reads "150%".
    return platform::Round(current / max, 2, platform::MidpointRounding::ToEven);
}

std::string NotebookProgressView::PercentText(float fraction) { return platform::ToString(fraction * 100.0f) + "%"; }

void NotebookProgressView::KillTween() {
    if (tween && tween->IsActive()) tween->Kill();
    tween = nullptr;
}

void NotebookProgressView::Clear() {
    for (const platform::Handle<platform::TextLabel>& text : {plotText, contactsText, secretsText, chestsCount})
        if (text) text->set_text("0");
    for (const platform::Handle<platform::Image>& filler : {plotFiller, contactsFiller, secretsFiller})
        if (filler) filler->set_fillAmount(0.0f);
}

void NotebookProgressView::Init(ProgressWrapper plot, ProgressWrapper contacts, ProgressWrapper secrets,
                                int32_t chests) {
    // A sequence left running would go on writing the previous chapter's fills and percentages
    // over the new ones, so it is killed before the reset.
    KillTween();
    Clear();
    tween = platform::Tweens::NewSequence();
    const struct {
        ProgressWrapper values;
        platform::Handle<platform::Image> filler;
        platform::Handle<platform::TextLabel> text;
    } figures[] = {{plot, plotFiller, plotText}, {contacts, contactsFiller, contactsText}, {secrets, secretsFiller, secretsText}};
    for (const auto& figure : figures) {
        const float fraction = CalculateFillValue(static_cast<float>(figure.values.currentValue),
                                                  static_cast<float>(figure.values.maxValue));
        // Without a filler there is no tween whose end could write the percentage, so the text is
        // set right away.
        if (!figure.filler) {
            if (figure.text) figure.text->set_text(PercentText(fraction));
            continue;
        }
        platform::Ref<platform::Tween> fill = platform::DOFillAmount(*figure.filler, fraction, animationTime);
        const platform::Handle<platform::TextLabel> text = figure.text;
        // The callback runs after Init has returned, when the figures array is gone, so it holds
        // its own copies of the text handle and the fraction.
        fill->OnComplete([text, fraction] {
            if (text) text->set_text(PercentText(fraction));
        });
        // Joined tweens run side by side, so the three fills take animationTime together: 2
        // seconds by default, not 6.
        tween->Join(fill);
    }
    if (chestsCount) chestsCount->set_text(platform::ToString(chests));
    tween->Play();
}

void NotebookProgressView::OnDestroy() { KillTween(); }

void NotebookProgressView::OnRemap(platform::ObjectRemap& remap) {
    Behaviour::OnRemap(remap);
    remap.Remap(plotText);
    remap.Remap(plotFiller);
    remap.Remap(contactsText);
    remap.Remap(contactsFiller);
    remap.Remap(secretsText);
    remap.Remap(secretsFiller);
    remap.Remap(chestsCount);
}

}  // namespace game

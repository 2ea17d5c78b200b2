#include "merge_ui/tutorial/SpeechBubbleMatch3.h"

#include "board/contents/Presentation.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace game {

void SpeechBubbleMatch3::Awake() { ALiveContent::Awake(); }
void SpeechBubbleMatch3::Initialize() { ALiveContent::Initialize(); }
void SpeechBubbleMatch3::SetAlign(AlignMode align) { _alignMode = align; }
void SpeechBubbleMatch3::Say(const std::string&, platform::Transform*, bool) {}
platform::Routine SpeechBubbleMatch3::Show() { co_return; }
platform::Routine SpeechBubbleMatch3::Hide() { co_return; }
void SpeechBubbleMatch3::ToggleVisibility(bool isVisible) { _isVisible = isVisible; }
void SpeechBubbleMatch3::OnClick() {}
std::string SpeechBubbleMatch3::SplitText(const std::string& text) const { return text; }
platform::Routine SpeechBubbleMatch3::WaitSwap() { co_return; }
void SpeechBubbleMatch3::OnRemap(platform::ObjectRemap& remap) {
    ALiveContent::OnRemap(remap);
    remap.Remap(_animator);
    remap.Remap(_arrow);
    remap.Remap(_characterFrame);
    remap.Remap(bubble);
    remap.Remap(label);
    remap.Remap(clickHandler);
    remap.Remap(arrowConnector);
}

}  // namespace game

/*
 * Drives a tutorial pointer through animator triggers, from its opening animation to its delayed
 * destruction.
 */
#include "ui/tutorial/TutorialArrow.h"

#include "platform/render/Animator.h"
#include "platform/scene/GameObject.h"

namespace game {

void TutorialArrow::Show(TutorialArrowAnimation animation) {
    if (!_animator) return;
    switch (animation) {
        case TutorialArrowAnimation::Tap: _animator->SetTrigger(TapAnimation); break;
        case TutorialArrowAnimation::LongTap: _animator->SetTrigger(LongTapAnimation); break;
        default: _animator->SetTrigger(DefaultAnimaiton); break;
    }
}

void TutorialArrow::Hide() {
    if (_animator) _animator->SetTrigger("Close");
    // Stands outside the animator test, so a pointer without an animator is destroyed too. The
    // delay leaves the closing animation time to be seen.
    platform::Object::Destroy(platform::Handle<platform::Object>(gameObject()), DestroyDelay);
}

void TutorialArrow::OnRemap(platform::ObjectRemap& remap) { remap.Remap(_animator); }

}  // namespace game

// Placeholder bodies so that the tree links while the hint is being written.
#include "merge/rule/MergeHint.h"

namespace game {

void MergeHint::Initialize() {}
void MergeHint::OnKill() {}
void MergeHint::Start() {}
void MergeHint::Update() {}
void MergeHint::Clear() {
    CurrentHint = {};
    _showTime = 0.0f;
}
void MergeHint::ShowHint() {}
bool MergeHint::CanBeMerged(AMergeContent*) const { return false; }

}  // namespace game

#pragma once
// The mover of a merge content as the content itself uses it: whether a move runs, and its
// clean-up when the content is killed. The moves themselves come with the drag rule.

namespace game {

class MergeContentMover {
public:
    bool IsMoving() const { return _isMoving; }
    // Ends any move without finishing it.
    void OnKill() { _isMoving = false; }

protected:
    bool _isMoving = false;
};

}  // namespace game

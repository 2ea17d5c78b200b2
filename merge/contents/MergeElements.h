#pragma once
// The merge contents that add only a few answers to the base: chain elements, event elements,
// resources collected by a tap, and the collection-card item.

#include <cstdint>

#include "merge/contents/AMergeContent.h"

namespace game {

class SimpleElement : public AMergeContent {
public:
    bool IsSelectable() const override { return true; }
};

// An item of a timed event; the tool tutorials pass such items by.
class EventElement : public SimpleElement {};

// Collected by a tap instead of being merged further.
class AResource : public AMergeContent {
public:
    // Destroys the resource at once with reason Collect.
    void Collect();
    // What this grade gives, from the current rule; 0 outside a merge session.
    int32_t Amount();
};

class SimpleResource : public AResource {
public:
    bool IsSelectable() const override { return true; }
};

// Virtual, so its end raises no prepare-to-destroy event; the merge controller pays a
// collection card part for it.
class ChewingGumInsert : public AMergeContent {
public:
    bool IsSelectable() const override { return true; }
    bool IsVirtual() const override { return true; }
};

}  // namespace game

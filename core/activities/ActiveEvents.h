#pragma once
// Whether a timed event runs, read from the shared contexts' event entities: the orders pay
// their cups and the event views show theirs only while one does.

namespace game::ActiveEvents {

// Some event entity's status is Started; false without shared contexts.
bool AnyStarted();
// Some event entity's status is Announcement or Started.
bool AnyStartedOrAnnounced();

}  // namespace game::ActiveEvents

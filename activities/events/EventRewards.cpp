// The personal and final rewards of the timed events and their finishing sequence.
#include "activities/events/EventsHelper.h"

#pragma once
// Forward declarations of the reactive streams' types.

namespace platform {
template <class T>
class Observable;
template <class T>
class Subject;
template <class T>
class BehaviorSubject;
template <class T>
class Sink;
class IDisposable;
class CompositeDisposable;
struct Unit;
}  // namespace platform

#pragma once
// One lazily made instance of T, held in class-wide state so it resets with the runtime. Game
// code runs on the main thread only, so the first access needs no lock.

#include "platform/base/StaticState.h"

template <class T>
class Singleton {
public:
    static T& Instance() { return platform::StaticState<T>::Get(); }
};

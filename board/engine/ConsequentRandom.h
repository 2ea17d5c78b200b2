#pragma once
// The one seeded random stream of the game's logic. Every draw is followed by ValueGenerated
// with the value drawn, so a run repeats from its seed. Looks use RandomElementNonLogical,
// which never touches the stream.

#include <cstdint>
#include <iterator>
#include <vector>

#include "platform/base/Event.h"
#include "platform/random/EngineRandom.h"
#include "platform/random/SubtractiveRandom.h"

namespace game::ConsequentRandom {

// Replaces the stream with one seeded with `seed`. Before the first Init the stream is seeded
// from the clock.
void Init(int32_t seed);

// The stream as it stands, and putting it back: a look-ahead (a tester's drop simulation) that
// must leave the game's later draws as they would have been. Restoring raises no event.
platform::SubtractiveRandom SaveState();
void RestoreState(const platform::SubtractiveRandom& state);

// In [0, int.MaxValue); one draw.
int32_t Next();
// In [min, max), min when both are equal (a draw still happens); max below min throws.
int32_t Next(int32_t min, int32_t max);
inline int32_t Range(int32_t min, int32_t max) { return Next(min, max); }
// In [0, 1); one draw.
double NextDouble();
// NextDouble as a float, which can round up to exactly 1; one draw.
float Value();
// NextDouble * (max - min) + min: the difference in float, the rest in double; one draw.
float Range(float min, float max);
// Whether chance >= Range(0, maxVal); one draw.
bool Roll(float chance, float maxVal);

// Called after every draw with the value drawn (an integer widened to double).
platform::Event<double>& ValueGenerated();

// A collection that knows its count: the element at Next(0, count); the default without a
// draw for an empty or absent collection.
template <class C>
auto RandomElement(const C* collection) -> std::remove_cvref_t<decltype((*collection)[0])> {
    using T = std::remove_cvref_t<decltype((*collection)[0])>;
    if (!collection || std::size(*collection) == 0) return T{};
    return (*collection)[static_cast<size_t>(Next(0, static_cast<int32_t>(std::size(*collection))))];
}
template <class C>
auto RandomElement(const C& collection) {
    return RandomElement(&collection);
}

// A plain sequence, counted by walking it: one draw even when it is empty (giving the
// default); the default without a draw for an absent one.
template <class S>
auto RandomElementOfSequence(const S* sequence) -> std::remove_cvref_t<decltype(*std::begin(*sequence))> {
    using T = std::remove_cvref_t<decltype(*std::begin(*sequence))>;
    if (!sequence) return T{};
    int32_t n = 0;
    for (auto it = std::begin(*sequence); it != std::end(*sequence); ++it) ++n;
    const int32_t index = Next(0, n);
    int32_t i = 0;
    for (auto it = std::begin(*sequence); it != std::end(*sequence); ++it, ++i)
        if (i == index) return *it;
    return T{};
}

// From the engine's own source; no draw of the stream and no ValueGenerated.
template <class C>
auto RandomElementNonLogical(const C* collection) -> std::remove_cvref_t<decltype((*collection)[0])> {
    using T = std::remove_cvref_t<decltype((*collection)[0])>;
    if (!collection || std::size(*collection) == 0) return T{};
    const auto count = static_cast<int32_t>(std::size(*collection));
    return (*collection)[static_cast<size_t>(platform::EngineRandom::Range(0, count))];
}

// In place, not a uniform permutation: each step either leaves element i + 1 where it is or,
// when Value() > 0.5, moves it to index Next(0, i). The number of draws varies.
template <class T>
void Shuffle(std::vector<T>& list) {
    for (size_t i = 0; i + 1 < list.size(); ++i) {
        if (Value() > 0.5f) {
            T moved = std::move(list[i + 1]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i + 1));
            const int32_t at = Next(0, static_cast<int32_t>(i));
            list.insert(list.begin() + at, std::move(moved));
        }
    }
}

}  // namespace game::ConsequentRandom

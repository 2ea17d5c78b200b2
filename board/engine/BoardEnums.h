#pragma once
// Enumerations of the board session and the booster service that the hub passes on, and the
// reasons a cell's gravity is held.

#include <cstdint>

#include "platform/base/EnumInfo.h"

namespace game {

// Why a board session was stopped.
enum class MergeExitReason : int32_t { ExitButton = 0, QuestComplete = 1, FoldToBackground = 2 };
PLATFORM_ENUM(MergeExitReason, ExitButton, QuestComplete, FoldToBackground)

enum class M3BoosterType : int32_t {
    Unknown = -1,
    Bedokur = 0,
    Sling = 1,
    Glove = 2,
    CrossWithBombPrebooster = 3,
    RiddlePrebooster = 4,
    TwoAirplanes = 5,
};
PLATFORM_ENUM(M3BoosterType, Unknown, Bedokur, Sling, Glove, CrossWithBombPrebooster, RiddlePrebooster, TwoAirplanes)

// The level loop's playing modes; a running booster may ask for one.
enum class PlayingMode : int32_t {
    None = 0,
    Wait = 1,
    Matching = 2,
    Gravity = 3,
    Reaction = 4,
    TargetChecking = 5,
    Shuffle = 6,
    ResourceChecking = 7,
    Bonus = 8,
    Booster = 9,
    OutOfMoves = 10,
};
PLATFORM_ENUM(PlayingMode, None, Wait, Matching, Gravity, Reaction, TargetChecking, Shuffle, ResourceChecking, Bonus,
              Booster, OutOfMoves)

// Why a cell's gravity is held.
enum class LockReason : int32_t {
    Swapping = 0,
    PuzzleTarget = 1,
    PuzzleBonus = 2,
    Destroying = 3,
    Matching = 4,
    ContentReplace = 5,
    WaitingForExplode = 6,
    Explosion = 7,
    Teleporting = 8,
    PetMove = 9,
};
PLATFORM_ENUM(LockReason, Swapping, PuzzleTarget, PuzzleBonus, Destroying, Matching, ContentReplace, WaitingForExplode,
              Explosion, Teleporting, PetMove)

}  // namespace game

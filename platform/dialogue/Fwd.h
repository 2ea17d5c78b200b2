#pragma once
// Forward declarations of the dialogue system's types.

namespace platform::dialogue {
struct Field;
struct Actor;
struct Item;
struct Location;
struct Variable;
struct Conversation;
struct DialogueEntry;
struct Link;
class DialogueDatabase;
class Lua;
struct LuaResult;
class LuaValue;
class QuestLog;
class Saver;
class SaveSystem;
struct SavedGameData;
class DialogueManager;
}  // namespace platform::dialogue

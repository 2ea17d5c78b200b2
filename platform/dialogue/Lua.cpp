/*
 * Embeds a Lua interpreter that holds the dialogue tables and runs the conditions, scripts and
 * saved assignments written against them. Impl owns the state, its allocator, the budget counters,
 * the compiled chunk cache and the registered C++ functions. Script text goes through LoadChunk
 * and a protected call, and its value comes back as a LuaResult; field reads and writes go through
 * the bootstrap's helper functions instead. The public methods that use the Lua stack note its top
 * on entry and restore it on leaving, so calls can nest when a script calls C++ that runs Lua
 * again.
 */
#include "platform/dialogue/Lua.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <exception>
#include <limits>
#include <string_view>
#include <unordered_map>

extern "C" {
#include <lauxlib.h>
#include <lua.h>
#include <lualib.h>
}

#include "platform/base/Dictionary.h"
#include "platform/base/Exception.h"
#include "platform/dialogue/DialogueDatabase.h"
#include "platform/log/Log.h"
#include "platform/text/Number.h"
#include "platform/text/Strings.h"

namespace platform::dialogue {
namespace {

// The dialogue tables and the helpers the C++ side reaches them through. Kept in the registry, so
// a script that reassigns the global `Actor` does not cut the C++ side off from the real table.
constexpr const char* kBootstrap = R"lua(
local D = ...
local next, type, setmetatable, remove, pairs, error = next, type, setmetatable, table.remove, pairs, error
local math_type = math.type

-- A dialogue table: an empty proxy over a store, with the order of its keys kept. Assigning a
-- table to an element that holds a table merges the fields when `merge` is set.
function D.newTable(merge)
  local store, order, index = {}, {}, {}
  local proxy = {}
  local mt = {}
  mt.__index = function(_, k) return store[k] end
  mt.__newindex = function(_, k, v)
    if k == nil then error("a dialogue table key cannot be nil", 2) end
    local old = store[k]
    if v == nil then
      if old ~= nil then
        store[k] = nil
        local i = index[k]
        remove(order, i)
        index[k] = nil
        for j = i, #order do index[order[j]] = j end
      end
      return
    end
    if merge and type(old) == "table" and type(v) == "table" and old ~= v then
      for fk, fv in next, v do old[fk] = fv end
      return
    end
    if old == nil then
      order[#order + 1] = k
      index[k] = #order
    end
    store[k] = v
  end
  mt.__pairs = function()
    local i = 0
    return function()
      i = i + 1
      local k = order[i]
      if k ~= nil then return k, store[k] end
    end, proxy, nil
  end
  mt.__len = function() return #order end
  mt.__metatable = false
  return setmetatable(proxy, mt)
end

function D.get(t, e, f)
  local r = t[e]
  if f == nil then return r end
  if type(r) ~= "table" then return nil end
  return r[f]
end

function D.set(t, e, f, v)
  if f == nil then t[e] = v return end
  local r = t[e]
  if type(r) ~= "table" then
    r = {}
    t[e] = r
  end
  r[f] = v
end

-- The keys of a table that can be named: strings, and integers where `integers` is set.
function D.names(t, integers)
  local r = {}
  for k in pairs(t) do
    if type(k) == "string" or (integers and math_type(k) == "integer") then r[#r + 1] = k end
  end
  return r
end
)lua";

// Base functions left out of the environment: they read files.
constexpr const char* kRemovedGlobals[] = {"dofile", "loadfile"};

// Text chunks only: a binary chunk can break the interpreter.
constexpr const char* kSafeLoad = R"lua(
local rawload, select = load, select
load = function(chunk, name, mode, ...)
  if select('#', ...) > 0 then return rawload(chunk, name, "t", ...) end
  return rawload(chunk, name, "t")
end
)lua";

// Quest is missing here because it is a second name for the Item table, added by hand in
// MakeTables and RunAssignments. An entry added here also needs its own filling step in
// InitializeFromDatabase.
constexpr const char* kTableNames[] = {"Actor", "Item", "Location", "Variable", "Conversation"};

// Empty text counts as blank too, as the loop then finds nothing to object to. IsTrue and
// RunAssignments treat blank text as success without touching the interpreter.
bool IsBlank(std::string_view s) {
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
    return true;
}

// With no precision given, to_chars writes the shortest text that reads back as the same double,
// so 0.1 stays "0.1" and 2.0 becomes "2". The longest such text fits well within 64 characters.
// NumberLiteral handles infinities and NaN before it calls this.
std::string NumberText(double d) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, r.ptr);
}

}  // namespace

// The state keeps a raw pointer to this object as its allocator's user data, and Of reads it back
// from there. The object must therefore stay at one address and outlive the state.
struct Lua::Impl {
    lua_State* L = nullptr;
    // Bytes the state holds now, kept exact by Alloc; the memory budget is measured against it.
    size_t used = 0;
    // The budgets hold only while script code runs; the C++ side's own pushes never fail on them.
    bool limited = false;
    // Instructions counted since the outermost run began. Nested runs add to the same count, so a
    // script cannot gain a fresh budget by calling a C++ function that runs Lua again.
    int64_t steps = 0;
    // How many Run and RunAssignments calls are active; the one that finds 0 here resets steps.
    int depth = 0;
    bool lastFailed = false;
    Dictionary<std::string, LuaFunction> functions;
    // Code run before, compiled, by its text (registry references): conditions are checked again
    // and again, and a lookup by the caller's text builds no string.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    // Each value is a luaL_ref number into the current state's registry, so it means nothing once
    // that state is closed. Close clears the map for this reason.
    std::unordered_map<std::string, int, TextHash, std::equal_to<>> chunks;
    // The registered function's name being looked up, and each nesting level's arguments: lists
    // kept so that calls from conditions checked every frame build none.
    std::string calledName;
    std::deque<std::vector<LuaResult>> argLists;  // grown at the back, the levels above stay put
    // How many registered functions are running now, which is also the index of the argument list
    // the next one will use.
    size_t callDepth = 0;

    // The count hook fires once per this many instructions, so the budget is tested in strides of
    // 1000 and a run may pass it by up to one stride.
    static constexpr int kHookEvery = 1000;
    // Texts made up at run time could grow the cache without end; past this many it starts over.
    static constexpr size_t kMaxChunks = 512;

    // Serves as malloc, realloc and free for the state, as Lua's allocator contract asks.
    // Returning null for a nonzero size makes Lua collect garbage and try again, and then raise a
    // memory error in the script.
    static void* Alloc(void* ud, void* ptr, size_t osize, size_t nsize) {
        Impl* self = static_cast<Impl*>(ud);
        // For a new block Lua passes a type tag in osize, not a size, so it must not enter the
        // count.
        const size_t old = ptr ? osize : 0;
        if (nsize == 0) {
            std::free(ptr);
            self->used -= old;
            return nullptr;
        }
        // Only growth can be refused, since Lua relies on shrinking a block to succeed. With a
        // budget of 1000 and 900 used, growing a block from 50 to 100 passes at 950, while growing
        // it to 200 is refused at 1050.
        if (self->limited && nsize > old && self->used + (nsize - old) > kMemoryBudgetBytes) return nullptr;
        void* p = std::realloc(ptr, nsize);
        // On failure the old block is still alive and still counted, so used stays as it was.
        if (p) self->used = self->used - old + nsize;
        return p;
    }

    // Finds the Impl from a bare lua_State, which is all a C callback is given. The allocator's
    // user data is shared by the whole state, so this works from a coroutine's lua_State as well.
    static Impl* Of(lua_State* L) {
        void* ud = nullptr;
        lua_getallocf(L, &ud);
        return static_cast<Impl*>(ud);
    }

    // Runs inside the script, so luaL_error unwinds to the nearest protected call. A script that
    // catches the error with pcall meets it again at the next stride, because steps stays over the
    // budget until the next outermost run.
    static void Hook(lua_State* L, lua_Debug*) {
        Impl* self = Of(L);
        if (!self->limited) return;
        self->steps += kHookEvery;
        if (self->steps > kInstructionBudget) luaL_error(L, "the script ran too long");
    }

    // Replaces Lua's print: joins the arguments with tabs and logs them as one message, so
    // print(1, "a") logs 1, a tab and a.
    static int Print(lua_State* L) {
        std::string text;
        const int n = lua_gettop(L);
        for (int i = 1; i <= n; ++i) {
            size_t len = 0;
            // This honours __tostring and pushes the text it returns a pointer to, hence the pop
            // once the text is copied.
            const char* s = luaL_tolstring(L, i, &len);
            if (i > 1) text += '\t';
            text.append(s, len);
            lua_pop(L, 1);
        }
        Debug::Log(text);
        return 0;
    }

    // Calls a registered C++ function. No C++ object with a destructor may be alive when
    // lua_error jumps, so the error text is pushed after the scope that builds them has closed.
    static int Trampoline(lua_State* L) {
        Impl* self = Of(L);
        // The C++ function and the pushing of its arguments and result run outside the budgets. A
        // Run made inside it turns them on for its own script and then puts back false; the
        // caller's setting returns below, before any error is raised.
        const bool wasLimited = self->limited;
        self->limited = false;
        bool failed = false;
        {
            std::string error;
            try {
                // The closure carries the function's name, not the function, so the lookup happens
                // at call time. A copy that a script kept calls the current registration, or gets
                // an error once the name is unregistered.
                const char* name = lua_tostring(L, lua_upvalueindex(1));
                self->calledName.assign(name ? name : "");
                const LuaFunction* found = self->functions.Find(self->calledName);
                if (!found) {
                    error = std::string("the function ") + (name ? name : "?") + " is not registered";
                } else {
                    const LuaFunction fn = *found;  // it may unregister itself
                    // A function may run Lua that calls one again: each level has its own list.
                    if (self->argLists.size() <= self->callDepth) self->argLists.emplace_back();
                    std::vector<LuaResult>& args = self->argLists[self->callDepth];
                    args.clear();
                    const int n = lua_gettop(L);
                    for (int i = 1; i <= n; ++i) args.push_back(ToResult(L, i));
                    // Lowers the depth again when fn throws as well as when it returns. It is made
                    // after the arguments are read, so a nested call sees the raised depth and
                    // takes the next list, leaving args untouched while fn uses it.
                    struct Level {
                        size_t& depth;
                        explicit Level(size_t& d) : depth(d) { ++depth; }
                        ~Level() { --depth; }
                    } level(self->callDepth);
                    const LuaValue result = fn(args);
                    lua_settop(L, 0);
                    Push(L, result);
                }
            } catch (const std::exception& e) {
                error = e.what();
                // An empty error text means success below, so an exception without a message needs
                // one of its own.
                if (error.empty()) error = "a C++ function failed";
            }
            if (!error.empty()) {
                failed = true;
                lua_settop(L, 0);
                lua_pushlstring(L, error.data(), error.size());
            }
        }
        self->limited = wasLimited;
        // lua_error jumps away and does not come back here; it takes the error text left on top of
        // the stack.
        if (failed) return lua_error(L);
        return 1;
    }

    // Leaves one value on the stack for each of the four kinds.
    static void Push(lua_State* L, const LuaValue& v) {
        switch (v.kind()) {
            case LuaValue::Kind::Nil: lua_pushnil(L); break;
            case LuaValue::Kind::Boolean: lua_pushboolean(L, v.boolean() ? 1 : 0); break;
            case LuaValue::Kind::Number: PushNumber(L, v.number()); break;
            case LuaValue::Kind::String: lua_pushlstring(L, v.text().data(), v.text().size()); break;
        }
    }

    // Integral values go in as integers, so Lua prints them without a fraction.
    static void PushNumber(lua_State* L, double d) {
        // The range test keeps the cast defined: -2^63 is representable as an integer, 2^63 is
        // not, and NaN and infinity fail isfinite. So 3.0 goes in as 3 and prints "3", while 2.5
        // and 1e300 stay floats.
        if (std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            lua_pushinteger(L, static_cast<lua_Integer>(d));
        else
            lua_pushnumber(L, d);
    }

    // Copies the value out of the state, so the result stays valid after the stack is cut back.
    // Tables and other objects pass on only their kind, not their contents. The stack is left as
    // it was.
    static LuaResult ToResult(lua_State* L, int idx) {
        LuaResult r;
        switch (lua_type(L, idx)) {
            case LUA_TNIL:
            case LUA_TNONE: break;
            case LUA_TBOOLEAN:
                r.kind = LuaResult::Kind::Boolean;
                r.boolean = lua_toboolean(L, idx) != 0;
                r.text = r.boolean ? "true" : "false";
                break;
            case LUA_TNUMBER:
                r.kind = LuaResult::Kind::Number;
                if (lua_isinteger(L, idx)) {
                    r.isInteger = true;
                    const lua_Integer n = lua_tointeger(L, idx);
                    // A double holds whole numbers exactly only up to 2^53, so larger integers may
                    // be rounded here. The text keeps all their digits, and asString and ToLiteral
                    // use it for integers.
                    r.number = static_cast<double>(n);
                    r.text = std::to_string(n);
                } else {
                    r.number = lua_tonumber(L, idx);
                    // lua_tolstring turns a number into a string in place. Converting a copy
                    // leaves the caller's slot a number, which matters for script arguments and
                    // for the keys of a lua_next walk.
                    lua_pushvalue(L, idx);
                    size_t len = 0;
                    const char* s = lua_tolstring(L, -1, &len);
                    r.text.assign(s, len);
                    lua_pop(L, 1);
                }
                break;
            case LUA_TSTRING: {
                r.kind = LuaResult::Kind::String;
                size_t len = 0;
                const char* s = lua_tolstring(L, idx, &len);
                r.text.assign(s, len);
                break;
            }
            case LUA_TTABLE: r.kind = LuaResult::Kind::Table; break;
            default: r.kind = LuaResult::Kind::Other; break;
        }
        return r;
    }

    // A script can raise any value as an error, a table for instance, so a value that is not a
    // string is described by its type.
    static std::string ErrorText(lua_State* L, int idx) {
        if (lua_type(L, idx) == LUA_TSTRING) return lua_tostring(L, idx);
        return std::string("(error object is a ") + luaL_typename(L, idx) + " value)";
    }

    // Builds a fresh state in a fixed order: the hook first, then the libraries, the trimmed
    // globals, the wrapped load, the helpers and last the tables. The wrapper captures the load
    // that the base library installs, and MakeTables calls newTable from the bootstrap, so neither
    // can come earlier.
    void Open() {
        used = 0;
        L = lua_newstate(&Alloc, this);
        if (!L) throw MisuseError("Lua: the state could not be made");
        lua_sethook(L, &Hook, LUA_MASKCOUNT, kHookEvery);
        static const luaL_Reg libs[] = {{LUA_GNAME, luaopen_base},          {LUA_STRLIBNAME, luaopen_string},
                                        {LUA_TABLIBNAME, luaopen_table},    {LUA_MATHLIBNAME, luaopen_math},
                                        {LUA_UTF8LIBNAME, luaopen_utf8},    {LUA_COLIBNAME, luaopen_coroutine}};
        for (const luaL_Reg& lib : libs) {
            // Leaves the module on the stack, hence the pop. The io, os, package and debug
            // libraries are not opened, so scripts do not find them.
            luaL_requiref(L, lib.name, lib.func, 1);
            lua_pop(L, 1);
        }
        for (const char* name : kRemovedGlobals) {
            lua_pushnil(L);
            lua_setglobal(L, name);
        }
        lua_pushcfunction(L, &Print);
        lua_setglobal(L, "print");
        RunInternal(kSafeLoad, 0);
        lua_newtable(L);
        // setfield consumes one copy of the new table; the other stays as the bootstrap's
        // argument, which its first line takes as D and fills with the helpers.
        lua_pushvalue(L, -1);
        lua_setfield(L, LUA_REGISTRYINDEX, "dialogue");
        RunInternal(kBootstrap, 1);
        MakeTables();
    }

    // Closing the state frees its blocks through Alloc, so this object must still be whole. The
    // registrations and chunk references belong to that state and go with it.
    void Close() {
        if (L) lua_close(L);
        L = nullptr;
        functions.Clear();
        chunks.clear();
    }

    // Pushes `code` compiled, as an expression where it reads as one and else as statements, with
    // the globals as its environment; or, when it compiles neither way, the error.
    int LoadChunk(std::string_view code) {
        if (const auto it = chunks.find(code); it != chunks.end()) {
            lua_rawgeti(L, LUA_REGISTRYINDEX, it->second);
            // As a fresh load has it, whatever an earlier run assigned to _ENV.
            lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
            // Upvalue 1 of a loaded chunk is its _ENV. When there is no such upvalue,
            // lua_setupvalue leaves the value on the stack and it has to be popped here.
            if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
            return LUA_OK;
        }
        // The expression form is tried first so that conditions yield a value: "1 + 1" compiles as
        // "return 1 + 1" and gives 2. "x = 5" fails that way and is compiled as it stands. Of the
        // two error messages the second is kept, as it refers to the text the caller wrote.
        const std::string expression = "return " + std::string(code);
        int status = luaL_loadbufferx(L, expression.data(), expression.size(), "=lua", "t");
        if (status != LUA_OK) {
            lua_pop(L, 1);
            status = luaL_loadbufferx(L, code.data(), code.size(), "=lua", "t");
        }
        if (status != LUA_OK) return status;
        if (chunks.size() >= kMaxChunks) {
            // Dropping a reference does not harm a chunk that is running, since the Lua stack
            // still holds it. Entries in use simply compile again the next time.
            for (const auto& [text, ref] : chunks) luaL_unref(L, LUA_REGISTRYINDEX, ref);
            chunks.clear();
        }
        // luaL_ref pops what it stores, so a copy goes into the registry and the original stays on
        // the stack for the caller to run.
        lua_pushvalue(L, -1);
        chunks.emplace(std::string(code), luaL_ref(L, LUA_REGISTRYINDEX));
        return LUA_OK;
    }

    // Runs one of this file's own chunks with `nargs` values from the stack; they cannot fail.
    void RunInternal(const char* code, int nargs) {
        int status = luaL_loadbufferx(L, code, std::char_traits<char>::length(code), "=dialogue", "t");
        if (status == LUA_OK) {
            // With one argument the stack reads argument, chunk, and inserting at -2 turns it into
            // chunk, argument, the order lua_pcall expects.
            lua_insert(L, -1 - nargs);  // the chunk goes below its arguments
            status = lua_pcall(L, nargs, 0, 0);
        }
        if (status != LUA_OK) {
            const std::string why = ErrorText(L, -1);
            lua_pop(L, 1);
            throw MisuseError("Lua: the dialogue bootstrap failed: " + why);
        }
    }

    // Pushes one value, the named helper; the registry table beneath it is removed again so that
    // the arguments can follow directly.
    void PushHelper(const char* name) {
        lua_getfield(L, LUA_REGISTRYINDEX, "dialogue");
        lua_getfield(L, -1, name);
        lua_remove(L, -2);
    }

    // Pushes the named dialogue table (the registry's, not the global).
    void PushTable(std::string_view table) {
        lua_getfield(L, LUA_REGISTRYINDEX, "dialogue");
        // This makes Quest work as a table name throughout the C++ interface. An unknown name
        // pushes nil, and the helper called with it then fails in CallHelper, which logs the
        // failure.
        if (table == "Quest") table = "Item";
        static constexpr std::string_view prefix = "table_";
        char key[64];
        // The strict comparison leaves room for the terminator: the prefix takes 6 characters, so
        // names of up to 57 fit the buffer. "Actor" becomes "table_Actor", the key MakeTables
        // stores under.
        if (prefix.size() + table.size() < sizeof key) {
            prefix.copy(key, prefix.size());
            table.copy(key + prefix.size(), table.size());
            key[prefix.size() + table.size()] = '\0';
            lua_getfield(L, -1, key);
        } else {
            lua_getfield(L, -1, (std::string(prefix) + std::string(table)).c_str());
        }
        lua_remove(L, -2);
    }

    // Pushes `name` as a table index (spaces as underscores), with no heap text for the names
    // the frame's lookups use.
    static void PushIndex(lua_State* L, std::string_view name) {
        char buf[128];
        if (name.size() > sizeof buf) {
            const std::string key = StringToTableIndex(name);
            lua_pushlstring(L, key.data(), key.size());
            return;
        }
        // Must map names exactly as StringToTableIndex does, or lookups would miss the records
        // stored under its keys. The length is passed on, so the buffer needs no terminator and a
        // name may fill all 128 bytes.
        for (size_t i = 0; i < name.size(); ++i) buf[i] = name[i] == ' ' ? '_' : name[i];
        lua_pushlstring(L, buf, name.size());
    }

    // Creates empty tables and puts them in both the registry and the globals. Run again, it
    // replaces the earlier tables and their contents, and undoes any script assignment to those
    // global names.
    void MakeTables() {
        for (const char* name : kTableNames) {
            PushHelper("newTable");
            // The merge flag is on for tables of records, so assigning a record with a few fields
            // updates those and keeps the others. A variable is a plain value, and assigning to it
            // replaces it whole.
            lua_pushboolean(L, std::string_view(name) != "Variable");
            lua_call(L, 1, 1);
            lua_getfield(L, LUA_REGISTRYINDEX, "dialogue");
            lua_pushvalue(L, -2);
            lua_setfield(L, -2, (std::string("table_") + name).c_str());
            lua_pop(L, 1);
            lua_setglobal(L, name);
        }
        // Both names refer to the same table, so a write through one is seen through the other.
        lua_getglobal(L, "Item");
        lua_setglobal(L, "Quest");
    }

    // Calls a helper in protected mode with `nargs` values already pushed after it; leaves one
    // result on the stack (nil on failure, logged). `describe` names the call for the log and
    // runs only on failure: the lookups run every frame and build no text when they succeed.
    template <class Describe>
    bool CallHelper(int nargs, Describe describe) {
        if (lua_pcall(L, nargs, 1, 0) != LUA_OK) {
            Debug::LogError("Lua: " + std::string(describe()) + " failed: " + ErrorText(L, -1));
            lua_pop(L, 1);
            // The nil stands in for the result, so callers can read the top of the stack whether
            // or not the call succeeded.
            lua_pushnil(L);
            return false;
        }
        return true;
    }

    static void PushField(lua_State* L, const Field& f) {
        switch (f.type) {
            case FieldType::Text: lua_pushlstring(L, f.value.data(), f.value.size()); break;
            case FieldType::Boolean: lua_pushboolean(L, Strings::EqualsOrdinalIgnoreCase(f.value, "true") ? 1 : 0); break;
            case FieldType::Number: {
                double d = 0.0;
                // Text that does not parse as a number becomes 0, so the field still exists as a
                // number in Lua.
                if (!TryParseDouble(f.value, d, NumberStyles::Float)) d = 0.0;
                PushNumber(L, d);
                break;
            }
        }
    }

    // table[key] = {fields...} through the table's own assignment.
    void AddRecord(const char* table, const std::string& key, bool integerKey, int32_t id,
                   const std::vector<Field>& fields) {
        PushTable(table);
        if (integerKey)
            lua_pushinteger(L, id);
        else
            lua_pushlstring(L, key.data(), key.size());
        lua_createtable(L, 0, static_cast<int>(fields.size()));
        for (const Field& f : fields) {
            PushField(L, f);
            const std::string index = StringToTableIndex(f.title);
            lua_setfield(L, -2, index.c_str());
        }
        // This goes through the table's __newindex, which records the key order and merges. Two
        // records whose names give the same key, such as "Old Man" and "Old_Man", end as one, with
        // the later fields winning.
        lua_settable(L, -3);
        lua_pop(L, 1);
    }
};

// Text is true only when it spells "true" in any case, while numbers, 0 included, and tables are
// true. IsTrue judges differently: there the text "false" counts as true, as it does in Lua.
bool LuaResult::asBool() const {
    switch (kind) {
        case Kind::Nil: return false;
        case Kind::Boolean: return boolean;
        case Kind::String: return Strings::EqualsOrdinalIgnoreCase(text, "true");
        default: return true;
    }
}

// Text that is not a finite number gives 0, as do the remaining kinds. A value that is already a
// number passes through unchanged, even NaN or infinity, so asInt checks for those itself.
double LuaResult::asDouble() const {
    if (kind == Kind::Number) return number;
    if (kind == Kind::String) {
        double d = 0.0;
        if (TryParseDouble(text, d, NumberStyles::Float) && std::isfinite(d)) return d;
    }
    return 0.0;
}

// Clamps before the cast, which is undefined for values out of range. The fraction is cut toward
// zero: 2.9 gives 2, -2.9 gives -2, and 3e9 gives 2147483647.
int32_t LuaResult::asInt() const {
    const double d = asDouble();
    if (std::isnan(d)) return 0;
    if (d >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (d <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}

std::string LuaResult::asString() const {
    switch (kind) {
        case Kind::Nil: return {};
        case Kind::Boolean: return boolean ? "true" : "false";
        // Integers use Lua's own digits, which stay exact beyond 2^53; floats are written by the
        // platform's formatter, not in Lua's spelling.
        case Kind::Number: return isInteger ? text : platform::ToString(number);
        default: return text;
    }
}

Lua::Lua() : impl_(std::make_unique<Impl>()) { impl_->Open(); }

// Impl does not close the state by itself, and the state frees its memory through Impl, so this
// must happen before impl_ is destroyed.
Lua::~Lua() { impl_->Close(); }

// Drops variables, records, compiled chunks and registered functions alike, so callers must
// register their functions again. It closes the state, so it must not be called while a script is
// running.
void Lua::Reset() {
    impl_->Close();
    impl_->Open();
}

// Starts from new, empty tables, so earlier values do not carry over; registered functions and
// cached chunks stay. The database order becomes the order in which pairs and GetElementNames list
// the elements.
void Lua::InitializeFromDatabase(const DialogueDatabase& database) {
    lua_State* L = impl_->L;
    const int top = lua_gettop(L);
    impl_->MakeTables();
    for (const Actor& a : database.actors) impl_->AddRecord("Actor", StringToTableIndex(a.Name()), false, 0, a.fields);
    for (const Item& i : database.items) impl_->AddRecord("Item", StringToTableIndex(i.Name()), false, 0, i.fields);
    for (const Location& l : database.locations)
        impl_->AddRecord("Location", StringToTableIndex(l.Name()), false, 0, l.fields);
    // Conversations are keyed by integer id, not by name, so scripts write Conversation[5]; the
    // text "5" would be a different key.
    for (const Conversation& c : database.conversations) impl_->AddRecord("Conversation", {}, true, c.id, c.fields);
    for (const Variable& v : database.variables) {
        impl_->PushTable("Variable");
        const std::string key = StringToTableIndex(v.Name());
        const Field* initial = Field::Lookup(v.fields, "Initial Value");
        if (initial)
            Impl::PushField(L, *initial);
        else
            lua_pushliteral(L, "");
        lua_setfield(L, -2, key.c_str());
        lua_pop(L, 1);
    }
    lua_settop(L, top);
}

// Compiles or finds the chunk, runs it in protected mode under the budgets and returns its first
// value, or nil when it gives none. Compile and runtime errors take the same path: the message is
// on top of the stack, and the result stays empty.
LuaResult Lua::Run(std::string_view code, bool logErrors) {
    lua_State* L = impl_->L;
    const int top = lua_gettop(L);
    impl_->lastFailed = false;
    int status = impl_->LoadChunk(code);
    if (status == LUA_OK) {
        const bool outer = impl_->depth == 0;
        if (outer) impl_->steps = 0;
        // Saved and restored, not simply cleared, so the surrounding setting survives a nested
        // run. Only the call itself is limited; compiling and copying the result out are not
        // charged to the script.
        const bool wasLimited = impl_->limited;
        ++impl_->depth;
        impl_->limited = true;
        status = lua_pcall(L, 0, 1, 0);
        impl_->limited = wasLimited;
        --impl_->depth;
    }
    LuaResult result;
    if (status != LUA_OK) {
        impl_->lastFailed = true;
        if (logErrors)
            Debug::LogError("Dialogue System: Lua code '" + std::string(code) + "' threw exception '" +
                            Impl::ErrorText(L, -1) + "'");
    } else {
        result = Impl::ToResult(L, -1);
    }
    lua_settop(L, top);
    return result;
}

bool Lua::LastRunFailed() const noexcept { return impl_->lastFailed; }

// Follows Lua's truth rule: nil and false fail, anything else passes, 0 and empty text included.
// Blank conditions pass, and one that fails to compile or run counts as false. A plain statement
// such as "x = 1" returns nothing and so is false.
bool Lua::IsTrue(std::string_view condition) {
    if (IsBlank(condition)) return true;
    const LuaResult r = Run(condition);
    if (impl_->lastFailed) return false;
    if (r.kind == LuaResult::Kind::Nil) return false;
    if (r.kind == LuaResult::Kind::Boolean) return r.boolean;
    return true;
}

// Runs text made of assignments, such as literals from ToLiteral, under the same budgets as Run.
// It is compiled as statements only and stays out of the chunk cache. Assignments made before a
// runtime error remain in effect.
bool Lua::RunAssignments(std::string_view text) {
    if (IsBlank(text)) return true;
    lua_State* L = impl_->L;
    const int top = lua_gettop(L);
    int status = luaL_loadbufferx(L, text.data(), text.size(), "=saved data", "t");
    if (status == LUA_OK) {
        // The chunk's only globals: the dialogue tables.
        lua_createtable(L, 0, 6);
        for (const char* name : kTableNames) {
            // Taken from the registry, so the text reaches the real tables even if a script has
            // reassigned the globals of the same names.
            impl_->PushTable(name);
            lua_setfield(L, -2, name);
        }
        impl_->PushTable("Item");
        lua_setfield(L, -2, "Quest");
        // Replaces the chunk's _ENV, so print, the libraries and registered functions are out of
        // its reach. A new global assigned by the text lands in this temporary table and is gone
        // afterwards.
        if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
        const bool outer = impl_->depth == 0;
        if (outer) impl_->steps = 0;
        const bool wasLimited = impl_->limited;
        ++impl_->depth;
        impl_->limited = true;
        status = lua_pcall(L, 0, 0, 0);
        impl_->limited = wasLimited;
        --impl_->depth;
    }
    const bool ok = status == LUA_OK;
    if (!ok) Debug::LogError("Dialogue System: saved data could not be applied: " + Impl::ErrorText(L, -1));
    lua_settop(L, top);
    return ok;
}

void Lua::RegisterFunction(const std::string& name, LuaFunction function) {
    // An empty function is treated as a request to unregister, so the trampoline never finds an
    // empty one to call.
    if (!function) {
        UnregisterFunction(name);
        return;
    }
    lua_State* L = impl_->L;
    impl_->functions.Set(name, std::move(function));
    lua_pushlstring(L, name.data(), name.size());
    // The closure keeps the name as its upvalue, from which Trampoline looks up the function on
    // each call.
    lua_pushcclosure(L, &Impl::Trampoline, 1);
    lua_setglobal(L, name.c_str());
}

void Lua::UnregisterFunction(const std::string& name) {
    // The global is cleared only for a name that was registered here; otherwise a call with
    // "print" would remove the built-in function.
    if (!impl_->functions.Remove(name)) return;
    lua_pushnil(impl_->L);
    lua_setglobal(impl_->L, name.c_str());
}

bool Lua::IsFunctionRegistered(const std::string& name) const { return impl_->functions.ContainsKey(name); }

// The space in a name becomes an underscore, so "Player Name" reads Variable["Player_Name"]. The
// helper gets two arguments, and its missing third, the field, makes it return the element itself.
// An unknown variable gives nil.
LuaResult Lua::GetVariable(std::string_view name) {
    lua_State* L = impl_->L;
    const int top = lua_gettop(L);
    impl_->PushHelper("get");
    impl_->PushTable("Variable");
    Impl::PushIndex(L, name);
    impl_->CallHelper(2, [&] { return "reading Variable[\"" + StringToTableIndex(name) + "\"]"; });
    LuaResult r = Impl::ToResult(L, -1);
    lua_settop(L, top);
    return r;
}

void Lua::SetVariable(std::string_view name, const LuaValue& value) {
    lua_State* L = impl_->L;
    const int top = lua_gettop(L);
    impl_->PushHelper("set");
    impl_->PushTable("Variable");
    Impl::PushIndex(L, name);
    // Fills the helper's field argument: nil there means the value is assigned to the element
    // itself. A nil value removes the variable from the table and from its key order.
    lua_pushnil(L);
    Impl::Push(L, value);
    impl_->CallHelper(4, [&] { return "writing Variable[\"" + StringToTableIndex(name) + "\"]"; });
    lua_settop(L, top);
}

// Gives nil when the element is missing, is not a table or lacks the field; these cases are not
// logged. An unknown table name is an error inside the helper and is.
LuaResult Lua::GetTableField(std::string_view table, std::string_view element, std::string_view field) {
    lua_State* L = impl_->L;
    const int top = lua_gettop(L);
    impl_->PushHelper("get");
    impl_->PushTable(table);
    Impl::PushIndex(L, element);
    Impl::PushIndex(L, field);
    impl_->CallHelper(3, [&] {
        return "reading " + std::string(table) + "[\"" + StringToTableIndex(element) + "\"]." + StringToTableIndex(field);
    });
    LuaResult r = Impl::ToResult(L, -1);
    lua_settop(L, top);
    return r;
}

// Creates the element when it does not exist or does not hold a table, so a field can be written
// for a name the database lacks.
void Lua::SetTableField(std::string_view table, std::string_view element, std::string_view field,
                        const LuaValue& value) {
    lua_State* L = impl_->L;
    const int top = lua_gettop(L);
    impl_->PushHelper("set");
    impl_->PushTable(table);
    Impl::PushIndex(L, element);
    Impl::PushIndex(L, field);
    Impl::Push(L, value);
    impl_->CallHelper(4, [&] {
        return "writing " + std::string(table) + "[\"" + StringToTableIndex(element) + "\"]." + StringToTableIndex(field);
    });
    lua_settop(L, top);
}

LuaResult Lua::GetConversationField(int32_t conversationID, std::string_view field) {
    lua_State* L = impl_->L;
    const int top = lua_gettop(L);
    impl_->PushHelper("get");
    impl_->PushTable("Conversation");
    // The id must go in as an integer to match the keys AddRecord stores.
    lua_pushinteger(L, conversationID);
    Impl::PushIndex(L, field);
    impl_->CallHelper(3, [&] { return "reading Conversation[" + std::to_string(conversationID) + "]." + StringToTableIndex(field); });
    LuaResult r = Impl::ToResult(L, -1);
    lua_settop(L, top);
    return r;
}

void Lua::SetConversationField(int32_t conversationID, std::string_view field, const LuaValue& value) {
    lua_State* L = impl_->L;
    const int top = lua_gettop(L);
    impl_->PushHelper("set");
    impl_->PushTable("Conversation");
    lua_pushinteger(L, conversationID);
    Impl::PushIndex(L, field);
    Impl::Push(L, value);
    impl_->CallHelper(4, [&] { return "writing Conversation[" + std::to_string(conversationID) + "]." + StringToTableIndex(field); });
    lua_settop(L, top);
}

// Lists the keys in the order they were first added, through the table's own pairs. Conversation
// ids are returned as text, such as "12", in a form GetElementFields accepts back.
std::vector<std::string> Lua::GetElementNames(std::string_view table) {
    lua_State* L = impl_->L;
    const int top = lua_gettop(L);
    std::vector<std::string> names;
    impl_->PushHelper("names");
    impl_->PushTable(table);
    // Integer keys are asked for only here, as the other tables are keyed by name.
    lua_pushboolean(L, table == "Conversation");
    if (impl_->CallHelper(2, [&] { return "listing " + std::string(table); }) && lua_istable(L, -1)) {
        const lua_Integer n = static_cast<lua_Integer>(lua_rawlen(L, -1));
        names.reserve(static_cast<size_t>(n));
        for (lua_Integer i = 1; i <= n; ++i) {
            lua_rawgeti(L, -1, i);
            names.push_back(Impl::ToResult(L, -1).asString());
            lua_pop(L, 1);
        }
    }
    lua_settop(L, top);
    return names;
}

// Returns the fields of one record whose values are text, numbers or booleans, in no particular
// order. An element that is missing or is not a table, such as a variable, gives an empty list.
std::vector<std::pair<std::string, LuaResult>> Lua::GetElementFields(std::string_view table, std::string_view element) {
    lua_State* L = impl_->L;
    const int top = lua_gettop(L);
    std::vector<std::pair<std::string, LuaResult>> fields;
    impl_->PushHelper("get");
    impl_->PushTable(table);
    const std::string e = StringToTableIndex(element);
    if (table == "Conversation") {
        double id = 0.0;
        TryParseDouble(e, id, NumberStyles::Integer);
        Impl::PushNumber(L, id);
    } else {
        lua_pushlstring(L, e.data(), e.size());
    }
    if (impl_->CallHelper(2, [&] { return "reading " + std::string(table) + "[\"" + e + "\"]"; }) && lua_istable(L, -1)) {
        const int record = lua_gettop(L);
        lua_pushnil(L);
        // lua_next reads the table raw, which works because a record is a plain table; on a
        // dialogue table's empty proxy it would find nothing. The walk needs its key left
        // unchanged, and ToResult sees to that. Popping the value leaves the key for the next
        // step.
        while (lua_next(L, record) != 0) {
            const int kt = lua_type(L, -2), vt = lua_type(L, -1);
            if (kt == LUA_TSTRING && (vt == LUA_TBOOLEAN || vt == LUA_TNUMBER || vt == LUA_TSTRING))
                fields.emplace_back(Impl::ToResult(L, -2).asString(), Impl::ToResult(L, -1));
            lua_pop(L, 1);
        }
    }
    lua_settop(L, top);
    return fields;
}

// Replaces [var=name] with the variable and [lua(code)] with the code's result, in one pass from
// left to right. Inserted text is not scanned for tags again. A tag without its closing mark is
// copied as ordinary text.
std::string Lua::ReplaceTags(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 5, "[var=") == 0) {
            const size_t end = text.find(']', i + 5);
            if (end != std::string_view::npos) {
                // In "Hi [var=Name]!" the tag starts at 3 and ends at 12, so the name is the 4
                // characters from 8, and the scan goes on at 13 with the exclamation mark.
                out += GetVariable(text.substr(i + 5, end - i - 5)).asString();
                i = end + 1;
                continue;
            }
        } else if (text.compare(i, 5, "[lua(") == 0) {
            // The first ")]" ends the code, wherever it stands. Code that fails leaves nothing in
            // place of its tag.
            const size_t end = text.find(")]", i + 5);
            if (end != std::string_view::npos) {
                const LuaResult r = Run(text.substr(i + 5, end - i - 5));
                out += impl_->lastFailed ? std::string() : r.asString();
                i = end + 2;
                continue;
            }
        }
        out += text[i++];
    }
    return out;
}

// Only spaces change, so "Old Man" becomes "Old_Man". Keys in the tables are stored in this form,
// and PushIndex repeats the rule.
std::string Lua::StringToTableIndex(std::string_view s) {
    std::string r(s);
    for (char& c : r)
        if (c == ' ') c = '_';
    return r;
}

namespace {
std::string Quote(std::string_view s) {
    std::string out = "\"";
    // The bytes are read as unsigned so that those above 127 compare and divide as 128 to 255.
    // Byte 7 is written as \007, and byte 195 as \195.
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 32 || c >= 127) {
                    // Three digits always, so a digit after the escape cannot join it. Bytes
                    // above ASCII are escaped too: saved texts stay ASCII, whatever a script
                    // stored, and so pass through JSON unchanged.
                    out += '\\';
                    out += static_cast<char>('0' + c / 100);
                    out += static_cast<char>('0' + (c / 10) % 10);
                    out += static_cast<char>('0' + c % 10);
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

std::string NumberLiteral(double d, bool isInteger) {
    // Lua has no literal for NaN or infinity. Saved text runs without the math table, so both are
    // spelled with plain arithmetic: 0/0 gives NaN, and 1e999 overflows to infinity on reading.
    if (std::isnan(d)) return "(0/0)";
    if (std::isinf(d)) return d > 0 ? "1e999" : "-1e999";
    if (isInteger) {
        const int64_t n = static_cast<int64_t>(d);
        // The smallest integer cannot be written directly, because its digits without the sign
        // exceed the integer range; it is built by a subtraction instead.
        return n == std::numeric_limits<int64_t>::min() ? "(-9223372036854775807-1)" : std::to_string(n);
    }
    std::string t = NumberText(d);
    // Keep a float a float: "2" would read back as an integer.
    if (t.find_first_of(".eE") == std::string::npos) t += ".0";
    return t;
}
}  // namespace

// Writes a value as Lua source that reads back with the same type and value. Tables and other
// objects have no literal here and become nil.
std::string Lua::ToLiteral(const LuaResult& value) {
    switch (value.kind) {
        case LuaResult::Kind::Boolean: return value.boolean ? "true" : "false";
        case LuaResult::Kind::Number:
            // "-9223372036854775808" would read as minus a float.
            if (value.isInteger) return value.text == "-9223372036854775808" ? "(-9223372036854775807-1)" : value.text;
            return NumberLiteral(value.number, false);
        case LuaResult::Kind::String: return Quote(value.text);
        default: return "nil";
    }
}

std::string Lua::ToLiteral(const LuaValue& value) {
    switch (value.kind()) {
        case LuaValue::Kind::Boolean: return value.boolean() ? "true" : "false";
        case LuaValue::Kind::Number: {
            const double d = value.number();
            // The same test as in PushNumber, so a value written as a literal reads back as the
            // type it would have had if pushed directly: 3.0 gives "3" and 2.5 gives "2.5".
            const bool integral =
                std::isfinite(d) && std::trunc(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0;
            return NumberLiteral(d, integral);
        }
        case LuaValue::Kind::String: return Quote(value.text());
        default: return "nil";
    }
}

}  // namespace platform::dialogue

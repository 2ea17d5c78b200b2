#pragma once
// The dialogue system's Lua 5.4 environment. The database's records appear as the tables
// `Actor`, `Item` (also `Quest`), `Location` and `Variable`, keyed by name, and `Conversation`,
// keyed by id; names and field titles have their spaces turned into underscores
// (Actor["Vexa"].Entry_1_State). Enumerating a dialogue table with `pairs` gives the database's
// order, then the order in which scripts added records.
//
// Only the safe standard libraries are open: base (without dofile, loadfile and binary chunks),
// string, table, math, utf8 and coroutine; no io, os, package or debug. Every run has an
// instruction and a memory budget, so a runaway script ends with an error instead of hanging.
// A Lua error is logged and answered with nil (Run), false (IsTrue) or nothing (scripts); it
// never leaves this class. Integral numbers cross into Lua as integers, so "100", not "100.0".

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace platform::dialogue {

class DialogueDatabase;

// A value read from Lua.
struct LuaResult {
    enum class Kind { Nil, Boolean, Number, String, Table, Other };
    Kind kind = Kind::Nil;
    bool boolean = false;
    double number = 0.0;
    bool isInteger = false;
    // Lua's own text of a string, number or boolean ("100", "100.0", "1.5"); "" otherwise.
    std::string text;

    bool isNil() const noexcept { return kind == Kind::Nil; }
    bool isString() const noexcept { return kind == Kind::String; }
    bool isNumber() const noexcept { return kind == Kind::Number; }
    bool isBool() const noexcept { return kind == Kind::Boolean; }
    bool isTable() const noexcept { return kind == Kind::Table; }
    // Lua's truth: everything but nil and false; a string reads true only as "true" (any case).
    bool asBool() const;
    // Numbers as they are; a string that parses as an invariant number, else 0.
    double asDouble() const;
    float asFloat() const { return static_cast<float>(asDouble()); }
    // Truncated toward zero, saturating at the int32 range.
    int32_t asInt() const;
    // Strings as they are; integers in digits ("100"); other numbers as .NET prints a double;
    // booleans "true"/"false"; nil and anything else "".
    std::string asString() const;
};

// A value written into Lua.
class LuaValue {
public:
    enum class Kind { Nil, Boolean, Number, String };
    LuaValue() = default;
    LuaValue(std::nullptr_t) {}
    LuaValue(bool b) : kind_(Kind::Boolean), boolean_(b) {}
    LuaValue(int32_t n) : kind_(Kind::Number), number_(n) {}
    LuaValue(int64_t n) : kind_(Kind::Number), number_(static_cast<double>(n)) {}
    LuaValue(double n) : kind_(Kind::Number), number_(n) {}
    LuaValue(float n) : kind_(Kind::Number), number_(static_cast<double>(n)) {}
    LuaValue(const char* s) : kind_(Kind::String), text_(s ? s : "") {}
    LuaValue(std::string s) : kind_(Kind::String), text_(std::move(s)) {}
    LuaValue(std::string_view s) : kind_(Kind::String), text_(s) {}

    Kind kind() const noexcept { return kind_; }
    bool boolean() const noexcept { return boolean_; }
    double number() const noexcept { return number_; }
    const std::string& text() const noexcept { return text_; }

private:
    Kind kind_ = Kind::Nil;
    bool boolean_ = false;
    double number_ = 0.0;
    std::string text_;
};

// A C++ function seen from Lua: the call's arguments in, one result (nil for none) out. An
// exception it throws becomes a Lua error in the calling script.
using LuaFunction = std::function<LuaValue(const std::vector<LuaResult>& args)>;

class Lua {
public:
    Lua();
    ~Lua();
    Lua(const Lua&) = delete;
    Lua& operator=(const Lua&) = delete;

    // Rebuilds the dialogue tables from the database; registered functions and other globals stay.
    void InitializeFromDatabase(const DialogueDatabase& database);
    // A fresh state: no tables, no functions.
    void Reset();

    // Runs `code`; an expression gives its value ("Variable['x']"), statements give nil.
    // A Lua error is logged (when `logErrors`) and gives nil.
    LuaResult Run(std::string_view code, bool logErrors = true);
    // Whether the last run ended in an error.
    bool LastRunFailed() const noexcept;
    // Empty (or blank) is true; a Lua error is logged and is false; else Lua's truth.
    bool IsTrue(std::string_view condition);
    // Runs a saved-data text of assignments with only the dialogue tables in reach: no functions,
    // no other globals. False (logged) when it fails; assignments before the failure stay.
    bool RunAssignments(std::string_view text);

    // Registers a global function; a second registration under the same name replaces the first.
    void RegisterFunction(const std::string& name, LuaFunction function);
    // Typed form: parameters of type std::string, bool, double, float or int32_t are read from
    // the arguments in order (missing ones as "", false or 0); the result is converted as a
    // LuaValue (void gives nil).
    template <class F>
    void RegisterFunction(const std::string& name, F function);
    void UnregisterFunction(const std::string& name);
    bool IsFunctionRegistered(const std::string& name) const;

    // Typed access. Names go through StringToTableIndex; a missing element reads as nil and
    // writing to one creates it.
    LuaResult GetVariable(std::string_view name);
    void SetVariable(std::string_view name, const LuaValue& value);
    LuaResult GetTableField(std::string_view table, std::string_view element, std::string_view field);
    void SetTableField(std::string_view table, std::string_view element, std::string_view field,
                       const LuaValue& value);
    LuaResult GetActorField(std::string_view actor, std::string_view field) { return GetTableField("Actor", actor, field); }
    void SetActorField(std::string_view actor, std::string_view field, const LuaValue& value) {
        SetTableField("Actor", actor, field, value);
    }
    LuaResult GetQuestField(std::string_view quest, std::string_view field) { return GetTableField("Item", quest, field); }
    void SetQuestField(std::string_view quest, std::string_view field, const LuaValue& value) {
        SetTableField("Item", quest, field, value);
    }
    LuaResult GetLocationField(std::string_view location, std::string_view field) {
        return GetTableField("Location", location, field);
    }
    LuaResult GetConversationField(int32_t conversationID, std::string_view field);
    void SetConversationField(int32_t conversationID, std::string_view field, const LuaValue& value);

    // The element keys of a dialogue table in its order ("Actor", "Item", "Variable", ...):
    // the text keys, and for "Conversation" the integer ones; others are left out.
    std::vector<std::string> GetElementNames(std::string_view table);
    // An element's plain fields (booleans, numbers, strings) under text keys, in no promised
    // order.
    std::vector<std::pair<std::string, LuaResult>> GetElementFields(std::string_view table, std::string_view element);

    // "[var=Name]" becomes the variable's text and "[lua(code)]" the code's result as text; a
    // tag whose code fails becomes "". Other text is kept as it is.
    std::string ReplaceTags(std::string_view text);

    // Spaces become underscores: "Entry 1 State" → "Entry_1_State".
    static std::string StringToTableIndex(std::string_view s);
    // A Lua literal of a value: strings quoted, with control and non-ASCII bytes as decimal
    // escapes; integers without a fraction; other numbers in their shortest exact form, always
    // with a point or exponent; booleans; nil for anything else.
    static std::string ToLiteral(const LuaResult& value);
    static std::string ToLiteral(const LuaValue& value);

    // Budgets of one run.
    static constexpr int64_t kInstructionBudget = 20'000'000;
    static constexpr size_t kMemoryBudgetBytes = size_t{64} << 20;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;

    template <class T>
    static T ArgAs(const std::vector<LuaResult>& args, size_t i);
    template <class R>
    static LuaValue ResultOf(R&& r) {
        return LuaValue(std::forward<R>(r));
    }
};

template <class T>
T Lua::ArgAs(const std::vector<LuaResult>& args, size_t i) {
    using U = std::decay_t<T>;
    if (i >= args.size()) return U{};
    if constexpr (std::is_same_v<U, std::string>)
        return args[i].asString();
    else if constexpr (std::is_same_v<U, bool>)
        return args[i].asBool();
    else if constexpr (std::is_same_v<U, double>)
        return args[i].asDouble();
    else if constexpr (std::is_same_v<U, float>)
        return args[i].asFloat();
    else if constexpr (std::is_same_v<U, int32_t>)
        return args[i].asInt();
    else if constexpr (std::is_same_v<U, LuaResult>)
        return args[i];
    else
        static_assert(sizeof(U) == 0, "unsupported Lua parameter type");
}

namespace detail {
template <class F>
struct LuaSignature : LuaSignature<decltype(&F::operator())> {};
template <class C, class R, class... A>
struct LuaSignature<R (C::*)(A...) const> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <class C, class R, class... A>
struct LuaSignature<R (C::*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
template <class R, class... A>
struct LuaSignature<R (*)(A...)> {
    using Result = R;
    using Args = std::tuple<std::decay_t<A>...>;
};
}  // namespace detail

template <class F>
void Lua::RegisterFunction(const std::string& name, F function) {
    if constexpr (std::is_convertible_v<F, LuaFunction> &&
                  std::is_invocable_v<F, const std::vector<LuaResult>&>) {
        RegisterFunction(name, LuaFunction(std::move(function)));
    } else {
        using Sig = detail::LuaSignature<std::decay_t<F>>;
        using Args = typename Sig::Args;
        RegisterFunction(name, LuaFunction([fn = std::move(function)](const std::vector<LuaResult>& args) mutable {
                             return [&]<size_t... I>(std::index_sequence<I...>) -> LuaValue {
                                 if constexpr (std::is_void_v<typename Sig::Result>) {
                                     fn(ArgAs<std::tuple_element_t<I, Args>>(args, I)...);
                                     return LuaValue();
                                 } else {
                                     return ResultOf(fn(ArgAs<std::tuple_element_t<I, Args>>(args, I)...));
                                 }
                             }(std::make_index_sequence<std::tuple_size_v<Args>>{});
                         }));
    }
}

}  // namespace platform::dialogue

#pragma once
// Declares which fields of a record are written as plain-record JSON, in declaration order.
// Light on purpose: records put this in their headers; the JSON machinery lives in Json.h.
//
//     struct Order {
//         int32_t id = 0;
//         std::string name;
//         std::vector<Resource> rewards;
//         PLAT_RECORD(Order, F(id), F(name, "title"), F(rewards))
//     };
//
// F(member) writes and reads the member under its own name; F(member, "older") also reads the
// older key when the current one is missing. FN(member, "key"[, "older"]) stores a member under
// a key that is not its C++ name. PLAT_RECORD_DERIVED(Type, Base, ...) writes the base's fields
// first. The list goes inside the class, so private fields can be listed too; put it last, as
// it opens a public section.

#include <type_traits>

#define PLAT_RECORD(Type, ...)                                             \
public:                                                                    \
    using PlatRecordSelf = Type;                                           \
    template <class PlatV, class PlatS>                                    \
    static void PlatRecordVisit(PlatV& plat_v, PlatS& plat_s) {            \
        (void)plat_v;                                                      \
        (void)plat_s;                                                      \
        PLAT_RECORD_FOR_EACH_(PLAT_RECORD_FIELD_, __VA_ARGS__)             \
    }

#define PLAT_RECORD_DERIVED(Type, Base, ...)                               \
public:                                                                    \
    using PlatRecordSelf = Type;                                           \
    template <class PlatV, class PlatS>                                    \
    static void PlatRecordVisit(PlatV& plat_v, PlatS& plat_s) {            \
        Base::PlatRecordVisit(plat_v, static_cast<                         \
            std::conditional_t<std::is_const_v<PlatS>, const Base, Base>&>(plat_s)); \
        PLAT_RECORD_FOR_EACH_(PLAT_RECORD_FIELD_, __VA_ARGS__)             \
    }

// F(...) and FN(...) are not macros of their own: pasting turns them into the two below, so the
// short names stay free everywhere else.
#define PLAT_RECORD_FIELD_(item) PLAT_RECORD_##item
#define PLAT_RECORD_F(member, ...) plat_v.Field(#member, plat_s.member __VA_OPT__(, ) __VA_ARGS__);
#define PLAT_RECORD_FN(member, key, ...) plat_v.Field(key, plat_s.member __VA_OPT__(, ) __VA_ARGS__);

// A for-each over up to 256 arguments.
#define PLAT_RECORD_PARENS_ ()
#define PLAT_RECORD_EXPAND_(...) PLAT_RECORD_EXPAND4_(PLAT_RECORD_EXPAND4_(PLAT_RECORD_EXPAND4_(PLAT_RECORD_EXPAND4_(__VA_ARGS__))))
#define PLAT_RECORD_EXPAND4_(...) PLAT_RECORD_EXPAND3_(PLAT_RECORD_EXPAND3_(PLAT_RECORD_EXPAND3_(PLAT_RECORD_EXPAND3_(__VA_ARGS__))))
#define PLAT_RECORD_EXPAND3_(...) PLAT_RECORD_EXPAND2_(PLAT_RECORD_EXPAND2_(PLAT_RECORD_EXPAND2_(PLAT_RECORD_EXPAND2_(__VA_ARGS__))))
#define PLAT_RECORD_EXPAND2_(...) PLAT_RECORD_EXPAND1_(PLAT_RECORD_EXPAND1_(PLAT_RECORD_EXPAND1_(PLAT_RECORD_EXPAND1_(__VA_ARGS__))))
#define PLAT_RECORD_EXPAND1_(...) __VA_ARGS__
#define PLAT_RECORD_FOR_EACH_(macro, ...) __VA_OPT__(PLAT_RECORD_EXPAND_(PLAT_RECORD_FOR_EACH_HELPER_(macro, __VA_ARGS__)))
#define PLAT_RECORD_FOR_EACH_HELPER_(macro, a1, ...) \
    macro(a1) __VA_OPT__(PLAT_RECORD_FOR_EACH_AGAIN_ PLAT_RECORD_PARENS_(macro, __VA_ARGS__))
#define PLAT_RECORD_FOR_EACH_AGAIN_() PLAT_RECORD_FOR_EACH_HELPER_

/*
 * Compares, hashes, prints and serializes protobuf messages of any type through reflection. Equals
 * and GetHashCode read values through the same helpers, so that equal messages get equal hashes; a
 * change to what one of them regards as equal has to be made in the other. Serialize and
 * CalculateSize both go through OnWireForm, which replaces negative zeros in a copy, so the size
 * fits the bytes and the caller's message stays as it was. Nested messages are handled by
 * recursion.
 */
#include "platform/rpc/MessageSemantics.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/unknown_field_set.h>
#include <google/protobuf/util/json_util.h>

#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

namespace platform::rpc {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;
using google::protobuf::UnknownField;
using google::protobuf::UnknownFieldSet;

// Copying the bytes avoids the undefined behaviour of reading a float through an integer pointer.
// The size check rejects a mismatched pair when compiling.
template <class To, class From>
To Bits(From value) {
    static_assert(sizeof(To) == sizeof(From));
    To bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Every scalar as one 64-bit pattern: integers widened, float and double by their bits. Two
// values of one field are equal exactly when their patterns are.
uint64_t ScalarPattern(const Message& m, const Reflection* r, const FieldDescriptor* f, int index) {
    // Callers pass -1 for a singular field and the element index for a repeated one.
    const bool rep = index >= 0;
    switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        // Widened through the signed type, so -1 becomes 64 one bits.
        return static_cast<uint64_t>(static_cast<int64_t>(rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f)));
    case FieldDescriptor::CPPTYPE_INT64:
        return static_cast<uint64_t>(rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f));
    case FieldDescriptor::CPPTYPE_UINT32:
        return rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f);
    case FieldDescriptor::CPPTYPE_UINT64:
        return rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f);
    case FieldDescriptor::CPPTYPE_DOUBLE:
        // Comparing bits makes a NaN equal to a NaN of the same bits, and 0.0 different from -0.0,
        // unlike the == operator.
        return Bits<uint64_t>(rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f));
    case FieldDescriptor::CPPTYPE_FLOAT:
        return Bits<uint32_t>(rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f));
    case FieldDescriptor::CPPTYPE_BOOL:
        return (rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f)) ? 1u : 0u;
    case FieldDescriptor::CPPTYPE_ENUM:
        // Read as a number, so an enum value without a name in the schema is still told apart from
        // the others.
        return static_cast<uint64_t>(
            static_cast<int64_t>(rep ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f)));
    default:
        // Strings and messages do not get here, since the callers handle them in cases of their
        // own.
        return 0;
    }
}

// The result refers either to the message's own string or to scratch, so scratch must live as long
// as the result is used.
const std::string& StringValue(const Message& m, const Reflection* r, const FieldDescriptor* f, int index,
                               std::string& scratch) {
    return index >= 0 ? r->GetRepeatedStringReference(m, f, index, &scratch) : r->GetStringReference(m, f, &scratch);
}

const Message& MessageValue(const Message& m, const Reflection* r, const FieldDescriptor* f, int index) {
    return index >= 0 ? r->GetRepeatedMessage(m, f, index) : r->GetMessage(m, f);
}

bool ValueEquals(const Message& a, const Message& b, const Reflection* r, const FieldDescriptor* f, int index) {
    switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING: {
        // Two buffers, because both references are in use at once during the comparison.
        std::string sa, sb;
        return StringValue(a, r, f, index, sa) == StringValue(b, r, f, index, sb);
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
        return Equals(MessageValue(a, r, f, index), MessageValue(b, r, f, index));
    default:
        return ScalarPattern(a, r, f, index) == ScalarPattern(b, r, f, index);
    }
}

// Unknown fields grouped by number and kind; order matters within a group only, as a parser
// that appends each occurrence to its number's list sees it.
struct UnknownGroups {
    std::vector<uint64_t> varints, fixed32s, fixed64s;
    std::vector<std::string> delimited;
    // These point into the set that was grouped, which must outlive this struct; the delimited
    // strings are copies.
    std::vector<const UnknownFieldSet*> groups;
};

// The map sorts by field number, which lets UnknownEquals walk two results side by side. Fields
// arriving as 5=1, 7=2, 5=3 give the same groups as 5=1, 5=3, 7=2, but 5=3 before 5=1 gives a
// different list.
std::map<int, UnknownGroups> GroupUnknown(const UnknownFieldSet& set) {
    std::map<int, UnknownGroups> out;
    for (int i = 0; i < set.field_count(); ++i) {
        const UnknownField& u = set.field(i);
        UnknownGroups& g = out[u.number()];
        switch (u.type()) {
        case UnknownField::TYPE_VARINT: g.varints.push_back(u.varint()); break;
        case UnknownField::TYPE_FIXED32: g.fixed32s.push_back(u.fixed32()); break;
        case UnknownField::TYPE_FIXED64: g.fixed64s.push_back(u.fixed64()); break;
        case UnknownField::TYPE_LENGTH_DELIMITED: g.delimited.push_back(u.length_delimited()); break;
        case UnknownField::TYPE_GROUP: g.groups.push_back(&u.group()); break;
        }
    }
    return out;
}

// Declared early because groups nest: GroupsEqual and UnknownEquals call each other.
bool UnknownEquals(const UnknownFieldSet& a, const UnknownFieldSet& b);

bool GroupsEqual(const UnknownGroups& a, const UnknownGroups& b) {
    // The group counts must match before the loop below indexes both lists with one counter.
    if (a.varints != b.varints || a.fixed32s != b.fixed32s || a.fixed64s != b.fixed64s ||
        a.delimited != b.delimited || a.groups.size() != b.groups.size())
        return false;
    for (size_t i = 0; i < a.groups.size(); ++i)
        if (!UnknownEquals(*a.groups[i], *b.groups[i])) return false;
    return true;
}

bool UnknownEquals(const UnknownFieldSet& a, const UnknownFieldSet& b) {
    if (a.empty() && b.empty()) return true;
    const auto ga = GroupUnknown(a);
    const auto gb = GroupUnknown(b);
    // Equal sizes are needed here, as the loop checks only the end of ga.
    if (ga.size() != gb.size()) return false;
    for (auto ia = ga.begin(), ib = gb.begin(); ia != ga.end(); ++ia, ++ib)
        if (ia->first != ib->first || !GroupsEqual(ia->second, ib->second)) return false;
    return true;
}

// Spreads small differences over all 64 bits. Each step can be undone, so two different inputs
// never give the same output.
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

uint64_t HashText(const std::string& s) {
    uint64_t h = 0xCBF29CE484222325ull;
    // The xor comes before the multiplication, so the order of the bytes affects the result.
    for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
    return h;
}

// Brings the upper half into the result instead of cutting it off: 0x0000000100000003 folds to 1 ^
// 3 = 2.
int32_t Fold(uint64_t h) { return static_cast<int32_t>(static_cast<uint32_t>(h ^ (h >> 32))); }

uint64_t ValueHash(const Message& m, const Reflection* r, const FieldDescriptor* f, int index) {
    switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING: {
        std::string scratch;
        return HashText(StringValue(m, r, f, index, scratch));
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
        // Going through uint32_t keeps a negative hash from filling the upper 32 bits with ones.
        return static_cast<uint32_t>(GetHashCode(MessageValue(m, r, f, index)));
    default:
        return Mix(ScalarPattern(m, r, f, index));
    }
}

uint64_t UnknownHash(const UnknownFieldSet& set) {
    uint64_t hash = 0;
    for (const auto& [number, g] : GroupUnknown(set)) {
        // Numbers combine without order, entries within a number in order.
        uint64_t h = Mix(static_cast<uint64_t>(number));
        for (uint64_t v : g.varints) h = Mix(h ^ v);
        // The added 1 and 2 keep the same number from hashing alike as a varint, a fixed32 and a
        // fixed64.
        for (uint64_t v : g.fixed32s) h = Mix(h ^ (v + 1));
        for (uint64_t v : g.fixed64s) h = Mix(h ^ (v + 2));
        for (const auto& d : g.delimited) h = Mix(h ^ HashText(d));
        for (const auto* s : g.groups) h = Mix(h ^ UnknownHash(*s));
        // Each number occurs once in the map, so the same number's hash cannot cancel itself out
        // in the xor.
        hash ^= h;
    }
    return hash;
}

// For singular fields only. A message counts as default when it is unset, so one that is present
// but empty still adds to the hash, just as Equals tells the two apart.
bool IsDefault(const Message& m, const Reflection* r, const FieldDescriptor* f) {
    switch (f->cpp_type()) {
    case FieldDescriptor::CPPTYPE_STRING: {
        std::string scratch;
        return r->GetStringReference(m, f, &scratch).empty();
    }
    case FieldDescriptor::CPPTYPE_MESSAGE:
        return !r->HasField(m, f);
    default:
        // The pattern of -0.0 has its sign bit set, so it is not a default here and is hashed, in
        // line with Equals.
        return ScalarPattern(m, r, f, -1) == 0;
    }
}

bool IsFloating(const FieldDescriptor* f) {
    return f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE || f->cpp_type() == FieldDescriptor::CPPTYPE_FLOAT;
}

// Anything but a double is read as a float, so callers must check IsFloating first.
bool IsNegativeZero(const Message& m, const Reflection* r, const FieldDescriptor* f, int index) {
    if (f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE) {
        const double v = index >= 0 ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f);
        // Both zeros compare equal to 0.0; only the sign bit tells them apart.
        return v == 0.0 && std::signbit(v);
    }
    const float v = index >= 0 ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f);
    return v == 0.0f && std::signbit(v);
}

// Runs f on the message as it goes on the wire: as it is, or a copy without negative zeros.
template <class F>
auto OnWireForm(const Message& message, F&& f) {
    // The copy is made only when it is needed, at the price of one walk through the message.
    if (!HasNegativeZero(message)) return f(message);
    std::unique_ptr<Message> copy(message.New());
    copy->CopyFrom(message);
    ClearNegativeZeros(*copy);
    // The copy dies on return, so f must return a value and not a reference into the message.
    return f(*copy);
}

}  // namespace

bool Equals(const Message& a, const Message& b) {
    if (&a == &b) return true;
    const auto* descriptor = a.GetDescriptor();
    // From here on the reflection of a is used to read b as well, so both must have the same type.
    if (descriptor != b.GetDescriptor()) return false;
    const Reflection* r = a.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* f = descriptor->field(i);
        if (f->is_repeated()) {
            const int n = r->FieldSize(a, f);
            // Checked first because the loop reads both lists up to n.
            if (n != r->FieldSize(b, f)) return false;
            for (int k = 0; k < n; ++k)
                if (!ValueEquals(a, b, r, f, k)) return false;
        } else if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            const bool has = r->HasField(a, f);
            // Presence matters for messages: unset differs from set but empty. Two unset ones are
            // equal without a look inside.
            if (has != r->HasField(b, f)) return false;
            if (has && !ValueEquals(a, b, r, f, -1)) return false;
        } else if (!ValueEquals(a, b, r, f, -1)) {
            return false;
        }
    }
    // Fields the schema does not know count as well, so messages that differ only in those are not
    // equal.
    return UnknownEquals(r->GetUnknownFields(a), r->GetUnknownFields(b));
}

int32_t GetHashCode(const Message& message) {
    const auto* descriptor = message.GetDescriptor();
    const Reflection* r = message.GetReflection();
    uint64_t hash = 1;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* f = descriptor->field(i);
        // Makes the field number part of the hash, so the same value in two fields does not cancel
        // out in the xor.
        const uint64_t salt = static_cast<uint64_t>(f->number()) << 40;
        if (f->is_repeated()) {
            uint64_t list = 0;
            const int n = r->FieldSize(message, f);
            // Order counts in a list: values hashing to a and b give 31 * a + b. An empty list
            // adds Mix(salt), which is the same for equal messages.
            for (int k = 0; k < n; ++k) list = list * 31 + ValueHash(message, r, f, k);
            hash ^= Mix(salt ^ list);
        } else if (!IsDefault(message, r, f)) {
            hash ^= Mix(salt ^ ValueHash(message, r, f, -1));
        }
    }
    const UnknownFieldSet& unknown = r->GetUnknownFields(message);
    if (!unknown.empty()) hash ^= UnknownHash(unknown);
    // A message that has no repeated fields, holds only defaults and carries no unknown fields
    // keeps the starting 1 and hashes to 1.
    return Fold(hash);
}

std::string ToString(const Message& message) {
    std::string text;
    google::protobuf::util::JsonPrintOptions options;
    // A failed conversion gives an empty string, and any partial text is dropped. A message
    // without set fields prints as {}, so the two can be told apart.
    if (!google::protobuf::util::MessageToJsonString(message, &text, options).ok()) return {};
    return text;
}

// Looks at known fields only and stops at the first hit. Unknown fields are not inspected, and
// ClearNegativeZeros leaves them alone too.
bool HasNegativeZero(const Message& message) {
    const auto* descriptor = message.GetDescriptor();
    const Reflection* r = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* f = descriptor->field(i);
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (f->is_repeated()) {
                for (int k = 0, n = r->FieldSize(message, f); k < n; ++k)
                    if (HasNegativeZero(r->GetRepeatedMessage(message, f, k))) return true;
            } else if (r->HasField(message, f) && HasNegativeZero(r->GetMessage(message, f))) {
                return true;
            }
        } else if (IsFloating(f)) {
            if (f->is_repeated()) {
                for (int k = 0, n = r->FieldSize(message, f); k < n; ++k)
                    if (IsNegativeZero(message, r, f, k)) return true;
            } else if (IsNegativeZero(message, r, f, -1)) {
                return true;
            }
        }
    }
    return false;
}

// Changes the message in place, so OnWireForm gives it a copy. Elements of repeated fields are
// overwritten, not removed, and the list keeps its length.
void ClearNegativeZeros(Message& message) {
    const auto* descriptor = message.GetDescriptor();
    const Reflection* r = message.GetReflection();
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FieldDescriptor* f = descriptor->field(i);
        const bool isDouble = f->cpp_type() == FieldDescriptor::CPPTYPE_DOUBLE;
        if (f->cpp_type() == FieldDescriptor::CPPTYPE_MESSAGE) {
            if (f->is_repeated()) {
                for (int k = 0, n = r->FieldSize(message, f); k < n; ++k)
                    ClearNegativeZeros(*r->MutableRepeatedMessage(&message, f, k));
            } else if (r->HasField(message, f)) {
                ClearNegativeZeros(*r->MutableMessage(&message, f));
            }
        } else if (IsFloating(f)) {
            if (f->is_repeated()) {
                for (int k = 0, n = r->FieldSize(message, f); k < n; ++k) {
                    if (!IsNegativeZero(message, r, f, k)) continue;
                    if (isDouble) r->SetRepeatedDouble(&message, f, k, 0.0);
                    else r->SetRepeatedFloat(&message, f, k, 0.0f);
                }
            } else if (IsNegativeZero(message, r, f, -1)) {
                // Plain zero is the default of a field without presence, so it is then left out of
                // the bytes.
                if (isDouble) r->SetDouble(&message, f, 0.0);
                else r->SetFloat(&message, f, 0.0f);
            }
        }
    }
}

std::string Serialize(const Message& message) {
    return OnWireForm(message, [](const Message& m) { return m.SerializeAsString(); });
}

// Measures the same form that Serialize writes; calling ByteSizeLong on the message itself could
// count a negative zero that Serialize leaves out.
size_t CalculateSize(const Message& message) {
    return OnWireForm(message, [](const Message& m) { return m.ByteSizeLong(); });
}

}  // namespace platform::rpc

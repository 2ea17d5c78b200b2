#pragma once
// A small strict binary form for the few records stored as Base64 text (old quest conditions).
// Only records that opt in can be written or read; nothing else is ever constructed from the
// bytes. A record opts in with
//
//     static constexpr const char* BinaryTypeName = "Meta.Quests.QuestConditions";
//     void WriteBinary(BinaryWriter& w) const;   // fields in a fixed order
//     void ReadBinary(BinaryReader& r);          // the same fields, the same order
//
// The bytes: the magic "MBS", a version byte, the type name, then the record's fields.
// Integers are little-endian, texts and counts carry a 32-bit length.

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/base/Exception.h"
#include "platform/base/Ref.h"

namespace game {

class BinaryWriter {
public:
    void Byte(uint8_t v);
    void Bool(bool v);
    void Int32(int32_t v);
    void Int64(int64_t v);
    void UInt64(uint64_t v);
    void Float(float v);
    void Double(double v);
    void String(std::string_view v);
    // The element count of a list that follows.
    void Count(size_t n);

    const std::vector<uint8_t>& Bytes() const noexcept { return bytes_; }

private:
    void Raw(const void* data, size_t size);
    std::vector<uint8_t> bytes_;
};

// Reads what BinaryWriter wrote; running past the end, a bad truth value or a count larger
// than the bytes left throws FormatError.
class BinaryReader {
public:
    explicit BinaryReader(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}

    uint8_t Byte();
    bool Bool();
    int32_t Int32();
    int64_t Int64();
    uint64_t UInt64();
    float Float();
    double Double();
    std::string String();
    // A list's element count; each element needs at least `minElementSize` bytes.
    size_t Count(size_t minElementSize = 1);

    bool AtEnd() const noexcept { return pos_ == bytes_.size(); }

private:
    void Raw(void* data, size_t size);
    std::vector<uint8_t> bytes_;
    size_t pos_ = 0;
};

template <class T>
concept BinaryRecord = requires(const T& c, T& m, BinaryWriter& w, BinaryReader& r) {
    { T::BinaryTypeName } -> std::convertible_to<const char*>;
    c.WriteBinary(w);
    m.ReadBinary(r);
};

namespace BinarySerializer {

namespace detail {
void WriteHeader(BinaryWriter& w, const char* typeName);
// Decodes the Base64 text and checks the header; a record of another type is an invalid cast.
BinaryReader OpenRecord(std::string_view s, const char* typeName);
void CheckEnd(const BinaryReader& r);
std::string ToBase64(const std::vector<uint8_t>& bytes);
}  // namespace detail

template <BinaryRecord T>
std::string Serialize(const T& data) {
    BinaryWriter w;
    detail::WriteHeader(w, T::BinaryTypeName);
    data.WriteBinary(w);
    return detail::ToBase64(w.Bytes());
}
// The empty text for none.
template <BinaryRecord T>
std::string Serialize(const platform::Ref<T>& data) {
    return data ? Serialize(*data) : std::string();
}

// The record held in the Base64 text; T{} for an empty text. `data` does not influence the
// result. Failures (bad Base64, a malformed or cut record, another type) are not caught.
template <BinaryRecord T>
T Deserialize(std::string_view s, const T& data = T{}) {
    (void)data;
    if (s.empty()) return T{};
    BinaryReader r = detail::OpenRecord(s, T::BinaryTypeName);
    T result{};
    result.ReadBinary(r);
    detail::CheckEnd(r);
    return result;
}

}  // namespace BinarySerializer

}  // namespace game

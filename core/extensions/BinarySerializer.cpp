/*
 * Turns values into bytes and back for records kept as Base64 text. The writer appends to one
 * growing buffer; the reader holds its own bytes and a position that only moves forward, and its
 * reads all end in Raw, where the bounds check sits. OpenRecord consumes the header that
 * WriteHeader puts first, so the reader it returns stands at the record's first field. CheckEnd
 * belongs after the last field has been read.
 */
#include "core/extensions/BinarySerializer.h"

#include <cstring>

#include "platform/crypto/Crypto.h"

namespace game {

namespace {
constexpr uint8_t Magic[3] = {'M', 'B', 'S'};
// OpenRecord accepts only this exact value, so changing it makes texts already stored unreadable
// unless that check also learns the older one.
constexpr uint8_t Version = 1;

template <class T>
void PutLittle(std::vector<uint8_t>& out, T v) {
    using U = std::make_unsigned_t<T>;
    // Shifting the unsigned form gives a negative value its two's complement bytes: -2 as an
    // int32_t is written FE FF FF FF.
    U u = static_cast<U>(v);
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(static_cast<uint8_t>(u >> (8 * i)));
}
}  // namespace

void BinaryWriter::Raw(const void* data, size_t size) {
    const auto* p = static_cast<const uint8_t*>(data);
    bytes_.insert(bytes_.end(), p, p + size);
}
void BinaryWriter::Byte(uint8_t v) { bytes_.push_back(v); }
void BinaryWriter::Bool(bool v) { bytes_.push_back(v ? 1 : 0); }
void BinaryWriter::Int32(int32_t v) { PutLittle(bytes_, v); }
void BinaryWriter::Int64(int64_t v) { PutLittle(bytes_, v); }
void BinaryWriter::UInt64(uint64_t v) { PutLittle(bytes_, v); }
void BinaryWriter::Float(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutLittle(bytes_, bits);
}
void BinaryWriter::Double(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    PutLittle(bytes_, bits);
}
void BinaryWriter::String(std::string_view v) {
    Count(v.size());
    Raw(v.data(), v.size());
}
void BinaryWriter::Count(size_t n) {
    // The reader takes the count back as an int32_t, where a larger number would come out
    // negative.
    if (n > static_cast<size_t>(INT32_MAX)) throw platform::ArgumentOutOfRangeError("n", "Too many elements.");
    PutLittle(bytes_, static_cast<uint32_t>(n));
}

void BinaryReader::Raw(void* data, size_t size) {
    // Subtracting cannot wrap, because pos_ never passes the size; pos_ + size could for a huge
    // size.
    if (bytes_.size() - pos_ < size) throw platform::FormatError("The binary record ends too early.");
    std::memcpy(data, bytes_.data() + pos_, size);
    pos_ += size;
}

uint8_t BinaryReader::Byte() {
    uint8_t b = 0;
    Raw(&b, 1);
    return b;
}

bool BinaryReader::Bool() {
    const uint8_t b = Byte();
    if (b > 1) throw platform::FormatError("A truth value in the binary record is neither 0 nor 1.");
    return b == 1;
}
int32_t BinaryReader::Int32() {
    uint8_t b[4];
    Raw(b, 4);
    uint32_t u = 0;
    // Goes from the highest byte down: 2C 01 00 00 gives 0x0000012C, which is 300.
    for (int i = 3; i >= 0; --i) u = (u << 8) | b[i];
    return static_cast<int32_t>(u);
}
uint64_t BinaryReader::UInt64() {
    uint8_t b[8];
    Raw(b, 8);
    uint64_t u = 0;
    for (int i = 7; i >= 0; --i) u = (u << 8) | b[i];
    return u;
}
int64_t BinaryReader::Int64() { return static_cast<int64_t>(UInt64()); }
float BinaryReader::Float() {
    const uint32_t bits = static_cast<uint32_t>(Int32());
    float v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
double BinaryReader::Double() {
    const uint64_t bits = UInt64();
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}
std::string BinaryReader::String() {
    // The length is checked against the bytes left before the string is allocated, so a corrupt
    // one cannot ask for a huge buffer.
    const size_t n = Count(1);
    std::string s(n, '\0');
    Raw(s.data(), n);
    return s;
}
size_t BinaryReader::Count(size_t minElementSize) {
    const int32_t n = Int32();
    if (n < 0) throw platform::FormatError("A count in the binary record is negative.");
    const size_t left = bytes_.size() - pos_;
    // Dividing avoids an overflowing product. With 10 bytes left and elements of at least 4, the
    // limit is 10 / 4 = 2, so a count of 3 is refused. A minimum of 0 skips the test.
    if (minElementSize > 0 && static_cast<size_t>(n) > left / minElementSize)
        throw platform::FormatError("A count in the binary record is larger than the record.");
    return static_cast<size_t>(n);
}

namespace BinarySerializer::detail {

void WriteHeader(BinaryWriter& w, const char* typeName) {
    for (uint8_t m : Magic) w.Byte(m);
    w.Byte(Version);
    w.String(typeName);
}

BinaryReader OpenRecord(std::string_view s, const char* typeName) {
    BinaryReader r(platform::Base64::Decode(s));
    for (uint8_t m : Magic)
        if (r.Byte() != m) throw platform::FormatError("The text holds no binary record.");
    if (r.Byte() != Version) throw platform::FormatError("The binary record has an unknown version.");
    const std::string stored = r.String();
    if (stored != typeName)
        throw platform::InvalidCastError("Unable to cast object of type '" + stored + "' to type '" + typeName + "'.");
    return r;
}

void CheckEnd(const BinaryReader& r) {
    // Leftover bytes mean that ReadBinary took fewer than were written, so its fields cannot be
    // relied on.
    if (!r.AtEnd()) throw platform::FormatError("The binary record has bytes after its end.");
}

std::string ToBase64(const std::vector<uint8_t>& bytes) { return platform::Base64::Encode(bytes); }

}  // namespace BinarySerializer::detail

}  // namespace game

// COwnerArchive: buffer, space rule and the encodings of the property stream.
#include "owner_archive.h"

#include "common/le_bytes.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>

namespace {

namespace le = qovi::common;

// The face name is converted with this code page when written and when read, so the two
// conversions must stay the same.
constexpr UINT kFaceCodePage = 936;
constexpr int kFaceBytes = LF_FACESIZE; // 32, terminator included
// The record is five 4-byte integers (height, width, escapement, orientation, weight), then eight
// single bytes, then the face field: 20 + 8 + 32 = 60.
constexpr int kLogFontABytes = 5 * 4 + 8 + kFaceBytes;
static_assert(kLogFontABytes == 60, "the stream holds the 60-byte LOGFONTA layout");

// The face name's code-page-936 form, cut at a character boundary so that it
// fits the 32-byte field with its terminator.
std::string FaceToCodePage(const wchar_t *face)
{
    int units = 0;
    while (units < kFaceBytes && face[units] != L'\0')
        ++units;
    // Each pass drops one wide unit until the converted bytes leave room for the terminator. For
    // example, 20 Chinese characters give 40 bytes in code page 936: 16 characters still give 32
    // bytes, which is too many, and 15 give 30, which fit. An empty face skips the loop and gives
    // the empty string.
    for (; units > 0; --units) {
        const std::string bytes = qovi::ToCodePage(CString(face, units), kFaceCodePage);
        if (static_cast<int>(bytes.size()) < kFaceBytes)
            return bytes;
    }
    return {};
}

void FaceFromCodePage(const uint8_t *field, wchar_t *face)
{
    const char *bytes = reinterpret_cast<const char *>(field);
    // Without a zero byte in the field, the whole 32 bytes are taken as the name.
    const int length = static_cast<int>(std::find(bytes, bytes + kFaceBytes, '\0') - bytes);
    const CString wide = qovi::FromCodePage(bytes, length, kFaceCodePage);
    // At most 31 wide units are copied, so the terminator always fits in the face array.
    const int units = std::min(wide.GetLength(), kFaceBytes - 1);
    std::wmemcpy(face, wide.GetString(), static_cast<size_t>(units));
    face[units] = L'\0';
}

} // namespace

COwnerArchive::COwnerArchive(int mode) : m_nMode(mode) {}

COwnerArchive::~COwnerArchive() = default;

void COwnerArchive::SetStoreMode(int mode)
{
    // A call with the current mode does nothing, so a run of writes or of reads keeps its
    // position.
    if (mode == m_nMode)
        return;
    m_nMode = mode;
    Flush();
}

void COwnerArchive::Flush()
{
    // After storing, this cuts the buffer to the bytes actually written, which drops the spare
    // room EnsureSpace added, and then rewinds to 0 so that the next reads start at the first
    // byte.
    if (m_nPosition != 0)
        m_buffer.SetSize(m_nPosition);
    m_nPosition = 0;
}

bool COwnerArchive::EnsureSpace(int n)
{
    if (n < 0)
        return false;
    // In 64 bits: position + n must not wrap around the signed 32-bit range.
    const int64_t needed = static_cast<int64_t>(m_nPosition) + n;
    const int64_t size = GetBufferSize();
    if (size >= needed)
        return true;
    if (!IsStoring())
        return false;
    if (needed > INT_MAX)
        throw std::length_error("COwnerArchive: stream longer than 2 GiB");
    const int64_t grown = std::min<int64_t>(size + kGrowStep, INT_MAX);
    m_buffer.SetSize(static_cast<INT_PTR>(std::max(needed, grown)));
    return true;
}

bool COwnerArchive::WriteBytes(const void *data, int n)
{
    // A write while loading first switches to storing, which flushes and rewinds, so writing then
    // starts at byte 0.
    if (!IsStoring())
        SetStoreMode(modeStore);
    if (n < 0 || (n > 0 && data == nullptr))
        return false;
    EnsureSpace(n);
    if (n > 0)
        std::memcpy(m_buffer.GetData() + m_nPosition, data, static_cast<size_t>(n));
    // With n = 0 the position stays where it is and the call still succeeds.
    m_nPosition += n;
    return true;
}

bool COwnerArchive::ReadBytes(void *data, int n)
{
    if (IsStoring())
        SetStoreMode(modeLoad);
    // When loading, EnsureSpace only checks; with too few bytes left, nothing is copied and the
    // position stays, so the caller's target keeps its value.
    if (!EnsureSpace(n) || (n > 0 && data == nullptr))
        return false;
    if (n > 0)
        std::memcpy(data, m_buffer.GetData() + m_nPosition, static_cast<size_t>(n));
    m_nPosition += n;
    return true;
}

bool COwnerArchive::WriteArray(const CByteArray &bytes)
{
    return WriteBytes(bytes.GetData(), static_cast<int>(bytes.GetSize()));
}

bool COwnerArchive::ReadArray(CByteArray &bytes)
{
    // Reads exactly as many bytes as the array already holds; the caller sizes it first.
    return ReadBytes(bytes.GetData(), static_cast<int>(bytes.GetSize()));
}

bool COwnerArchive::ReadBlockCount(int &count)
{
    uint8_t bytes[4];
    if (!ReadBytes(bytes, 4))
        return false;
    const int value = le::load_le_i32(bytes);
    // The check runs after the four count bytes are consumed. With 10 bytes left before the count,
    // a count of 6 fits (6 left) and a count of 7 returns false.
    if (value < 0 || value > BytesLeft())
        return false;
    count = value;
    return true;
}

void COwnerArchive::WriteCountedBlock(const CByteArray &bytes)
{
    *this << static_cast<int>(bytes.GetSize());
    WriteArray(bytes);
}

void COwnerArchive::ReadCountedBlock(CByteArray &bytes, NegativeCount negative)
{
    // The mode is set before the count is read so that the switch cannot rewind between the count
    // and its bytes.
    if (IsStoring())
        SetStoreMode(modeLoad);
    uint8_t raw[4];
    if (!ReadBytes(raw, 4)) {
        bytes.RemoveAll();
        return;
    }
    const int count = le::load_le_i32(raw);
    // The check comes before SetSize, so a damaged count never sizes the array.
    if (count > BytesLeft() || (count < 0 && negative == NegativeCount::Refused))
        throw StreamCountError();
    // A count of 0, or a negative count under EmptyBlock, gives an empty block with only its four
    // count bytes consumed.
    if (count <= 0) {
        bytes.RemoveAll();
        return;
    }
    bytes.SetSize(count);
    ReadArray(bytes);
}

// ---- fixed-width values ----------------------------------------------------

namespace {

template <class Unsigned>
void EncodeLE(Unsigned value, uint8_t *out)
{
    // Byte i holds bits 8i to 8i+7; for example 0x1234 is stored as 0x34, 0x12.
    for (size_t i = 0; i < sizeof(Unsigned); ++i)
        out[i] = static_cast<uint8_t>(value >> (8 * i));
}

template <class Unsigned>
Unsigned DecodeLE(const uint8_t *in)
{
    Unsigned value = 0;
    for (size_t i = 0; i < sizeof(Unsigned); ++i)
        value |= static_cast<Unsigned>(in[i]) << (8 * i);
    return value;
}

} // namespace

COwnerArchive &COwnerArchive::operator<<(signed char value)
{
    // The bits are kept, not the value: -1 is written as the byte 0xFF.
    return *this << static_cast<BYTE>(value);
}

COwnerArchive &COwnerArchive::operator<<(BYTE value)
{
    WriteBytes(&value, 1);
    return *this;
}

COwnerArchive &COwnerArchive::operator<<(bool value)
{
    return *this << static_cast<BYTE>(value ? 1 : 0);
}

COwnerArchive &COwnerArchive::operator<<(WORD value)
{
    uint8_t bytes[2];
    EncodeLE<uint16_t>(value, bytes);
    WriteBytes(bytes, 2);
    return *this;
}

COwnerArchive &COwnerArchive::operator<<(int value)
{
    // Signed values go through their two's-complement bits: -1 becomes FF FF FF FF.
    return *this << static_cast<DWORD>(value);
}
COwnerArchive &COwnerArchive::operator<<(UINT value)
{
    return *this << static_cast<DWORD>(value);
}
COwnerArchive &COwnerArchive::operator<<(LONG value)
{
    return *this << static_cast<DWORD>(value);
}

COwnerArchive &COwnerArchive::operator<<(DWORD value)
{
    uint8_t bytes[4];
    EncodeLE<uint32_t>(value, bytes);
    WriteBytes(bytes, 4);
    return *this;
}

COwnerArchive &COwnerArchive::operator<<(float value)
{
    uint32_t bits = 0;
    // The float's bit pattern is written as a DWORD, so it round-trips exactly, NaN included.
    std::memcpy(&bits, &value, 4);
    return *this << static_cast<DWORD>(bits);
}

COwnerArchive &COwnerArchive::operator<<(double value)
{
    uint8_t bytes[8];
    EncodeLE<uint64_t>(le::double_bits(value), bytes);
    WriteBytes(bytes, 8);
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(signed char &value)
{
    BYTE raw = 0;
    if (ReadBytes(&raw, 1))
        value = static_cast<signed char>(raw);
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(BYTE &value)
{
    ReadBytes(&value, 1);
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(bool &value)
{
    BYTE raw = 0;
    // Only the byte 1 reads as true; 0, 2 or any other byte reads as false.
    if (ReadBytes(&raw, 1))
        value = raw == 1;
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(WORD &value)
{
    uint8_t bytes[2];
    if (ReadBytes(bytes, 2))
        value = DecodeLE<uint16_t>(bytes);
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(DWORD &value)
{
    uint8_t bytes[4];
    if (ReadBytes(bytes, 4))
        value = DecodeLE<uint32_t>(bytes);
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(int &value)
{
    uint8_t bytes[4];
    if (ReadBytes(bytes, 4))
        value = le::load_le_i32(bytes);
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(UINT &value)
{
    // raw starts at the old value, so a failed read leaves value unchanged.
    DWORD raw = value;
    *this >> raw;
    value = raw;
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(LONG &value)
{
    int raw = value;
    *this >> raw;
    value = raw;
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(float &value)
{
    uint8_t bytes[4];
    if (ReadBytes(bytes, 4)) {
        const uint32_t bits = DecodeLE<uint32_t>(bytes);
        std::memcpy(&value, &bits, 4);
    }
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(double &value)
{
    uint8_t bytes[8];
    if (ReadBytes(bytes, 8))
        value = le::double_from_bits(DecodeLE<uint64_t>(bytes));
    return *this;
}

// ---- texts -----------------------------------------------------------------

COwnerArchive &COwnerArchive::operator<<(const CString &text)
{
    const std::string utf8 = qovi::ToUtf8(text);
    // The count is the UTF-8 byte count, not the character count: "é" counts 2.
    if (utf8.size() > static_cast<size_t>(INT_MAX))
        throw std::length_error("COwnerArchive: text too long");
    *this << static_cast<int>(utf8.size());
    WriteBytes(utf8.data(), static_cast<int>(utf8.size()));
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(CString &text)
{
    // No buffer is sized from a count that is negative or exceeds the bytes
    // left, and its four bytes are gone. A negative count gives the empty
    // text; a count that is not there or exceeds the bytes left is a text
    // the stream cannot hold.
    if (IsStoring())
        SetStoreMode(modeLoad);
    uint8_t raw[4];
    // When the four count bytes are missing, nothing is consumed.
    const bool countThere = ReadBytes(raw, 4);
    const int count = countThere ? le::load_le_i32(raw) : 0;
    if (countThere && count < 0) {
        text.Empty();
        return *this;
    }
    if (!countThere || count > BytesLeft()) {
        if (m_unreadText == UnreadText::Empty)
            text.Empty();
        return *this;
    }
    std::string bytes(static_cast<size_t>(count), '\0');
    ReadBytes(&bytes[0], count);
    // The text ends at the first zero byte, so any bytes after it are dropped.
    text = qovi::FromUtf8(bytes.c_str(), static_cast<int>(std::strlen(bytes.c_str())));
    return *this;
}

COwnerArchive &COwnerArchive::operator<<(const LOGFONTW &font)
{
    // The record starts zeroed, so the face bytes after the converted name are zeros and terminate
    // it.
    uint8_t record[kLogFontABytes] = {};
    const LONG ints[5] = {font.lfHeight, font.lfWidth, font.lfEscapement, font.lfOrientation, font.lfWeight};
    for (int i = 0; i < 5; ++i)
        EncodeLE<uint32_t>(static_cast<uint32_t>(ints[i]), record + 4 * i);
    const BYTE flags[8] = {font.lfItalic,       font.lfUnderline,     font.lfStrikeOut, font.lfCharSet,
                           font.lfOutPrecision, font.lfClipPrecision, font.lfQuality,   font.lfPitchAndFamily};
    std::memcpy(record + 20, flags, 8);
    const std::string face = FaceToCodePage(font.lfFaceName);
    std::memcpy(record + 28, face.data(), face.size());
    WriteBytes(record, kLogFontABytes);
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(LOGFONTW &font)
{
    uint8_t record[kLogFontABytes];
    // With fewer than 60 bytes left, every field of the font keeps its value.
    if (!ReadBytes(record, kLogFontABytes))
        return *this;
    LONG *ints[5] = {&font.lfHeight, &font.lfWidth, &font.lfEscapement, &font.lfOrientation, &font.lfWeight};
    for (int i = 0; i < 5; ++i)
        *ints[i] = le::load_le_i32(record + 4 * i);
    BYTE *flags[8] = {&font.lfItalic,       &font.lfUnderline,     &font.lfStrikeOut, &font.lfCharSet,
                      &font.lfOutPrecision, &font.lfClipPrecision, &font.lfQuality,   &font.lfPitchAndFamily};
    for (int i = 0; i < 8; ++i)
        *flags[i] = record[20 + i];
    FaceFromCodePage(record + 28, font.lfFaceName);
    return *this;
}

// ---- serialisable objects --------------------------------------------------

COwnerArchive &COwnerArchive::operator<<(COwnerSerializable &object)
{
    // The mode is set before Serialize runs, so the object's own reads or writes find the archive
    // already in that mode and cause no further flush.
    SetStoreMode(modeStore);
    object.Serialize(*this);
    return *this;
}

COwnerArchive &COwnerArchive::operator>>(COwnerSerializable &object)
{
    SetStoreMode(modeLoad);
    object.Serialize(*this);
    return *this;
}

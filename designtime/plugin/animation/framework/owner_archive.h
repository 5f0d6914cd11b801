#pragma once
// COwnerArchive: the byte buffer through which a design-time object writes and
// reads its component property stream. Every value is little-endian; a string
// is an int32 UTF-8 byte count and the bytes; a LOGFONT is the 60-byte
// LOGFONTA layout with its face name in code page 936.
//
// Reads never report failure to the caller: a read with too few bytes left
// leaves its target and the position as they were. A text whose count is not
// there, or counts more bytes than are left, reads as empty or keeps its
// value, as the component chooses (SetUnreadText). A text count that is read
// but cannot be right (negative, or more than the bytes left) is consumed all
// the same, so one damaged count does not shift every later field onto it.
// Writes grow the buffer.
#include <afxwin.h>

#include <stdexcept>

// Thrown by value by the stream header (code 1: the stream's object version is
// newer than the component's, or the object was loaded from such a stream).
struct SerializeException {
    int m_nCode = 1;
};

// Thrown by a counted block (a compiled program) whose count the stream
// cannot hold: the bytes after it would be read from the wrong place.
struct StreamCountError : std::runtime_error {
    StreamCountError() : std::runtime_error("COwnerArchive: a block counts more bytes than the stream holds") {}
};

class COwnerArchive;

// An object that writes and reads itself through the archive; the archive
// operators set the mode and call Serialize (its second virtual operation).
class COwnerSerializable {
public:
    virtual ~COwnerSerializable() = default;
    virtual void Serialize(COwnerArchive &archive) = 0;
};

class COwnerArchive {
public:
    enum { modeLoad = 0, modeStore = 1 };
    // What a text the stream cannot hold reads as.
    enum class UnreadText { Empty, Kept };
    // What a negative block count reads as.
    enum class NegativeCount { EmptyBlock, Refused };
    // Stores grow the buffer by at least this many bytes at a time.
    static constexpr int kGrowStep = 16534;

    explicit COwnerArchive(int mode);
    virtual ~COwnerArchive();

    COwnerArchive(const COwnerArchive &) = delete;
    COwnerArchive &operator=(const COwnerArchive &) = delete;

    // A change of mode also flushes.
    void SetStoreMode(int mode);
    bool IsStoring() const { return m_nMode == modeStore; }
    // Cuts the buffer at the position (when it is not 0) and rewinds.
    void Flush();
    int GetPosition() const { return m_nPosition; }
    int GetBufferSize() const { return static_cast<int>(m_buffer.GetSize()); }

    // Raw bytes (records, font blobs, whole streams).
    bool Write(const void *data, int n) { return WriteBytes(data, n); }
    bool Read(void *data, int n) { return ReadBytes(data, n); }
    // All bytes of the array, no count; ReadArray fills the array at its size.
    bool WriteArray(const CByteArray &bytes);
    bool ReadArray(CByteArray &bytes);

    // Loading: whether n more bytes are there. Storing: makes room for them.
    bool EnsureSpace(int n);

    COwnerArchive &operator<<(signed char value);
    COwnerArchive &operator<<(BYTE value);
    COwnerArchive &operator<<(bool value);
    COwnerArchive &operator<<(WORD value);
    COwnerArchive &operator<<(int value);
    COwnerArchive &operator<<(UINT value);
    COwnerArchive &operator<<(LONG value);
    COwnerArchive &operator<<(DWORD value);
    COwnerArchive &operator<<(float value);
    COwnerArchive &operator<<(double value);
    COwnerArchive &operator<<(const CString &text);
    COwnerArchive &operator<<(const LOGFONTW &font);
    COwnerArchive &operator<<(COwnerSerializable &object);

    COwnerArchive &operator>>(signed char &value);
    COwnerArchive &operator>>(BYTE &value);
    COwnerArchive &operator>>(bool &value);
    COwnerArchive &operator>>(WORD &value);
    COwnerArchive &operator>>(int &value);
    COwnerArchive &operator>>(UINT &value);
    COwnerArchive &operator>>(LONG &value);
    COwnerArchive &operator>>(DWORD &value);
    COwnerArchive &operator>>(float &value);
    COwnerArchive &operator>>(double &value);
    COwnerArchive &operator>>(CString &text);
    COwnerArchive &operator>>(LOGFONTW &font);
    COwnerArchive &operator>>(COwnerSerializable &object);

    // The int32 count that precedes a variable-length block (string, font
    // blob). True with the count when it is not negative and that many bytes
    // follow it. Otherwise false: the four bytes are consumed when they were
    // there, and the position is unchanged when they were not.
    bool ReadBlockCount(int &count);

    // Empty unless the component keeps its texts (the default is Empty).
    void SetUnreadText(UnreadText rule) { m_unreadText = rule; }

    // A byte block (a compiled program): its int32 count, then the bytes.
    // Loading: a count that is not there reads as an empty block; a count
    // larger than the bytes left throws StreamCountError, and so does a
    // negative one under NegativeCount::Refused (else it is an empty block).
    // Nothing is sized before the count is known to fit.
    void WriteCountedBlock(const CByteArray &bytes);
    void ReadCountedBlock(CByteArray &bytes, NegativeCount negative);

private:
    bool WriteBytes(const void *data, int n);
    bool ReadBytes(void *data, int n);
    int BytesLeft() const { return GetBufferSize() - m_nPosition; }

    CByteArray m_buffer;
    int m_nPosition = 0;
    int m_nMode;
    UnreadText m_unreadText = UnreadText::Empty;
};

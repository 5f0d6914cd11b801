#pragma once
// Test-side writer of the drawing-object base stream with any list of
// animation connections, in either connection header layout. No writer of
// this stream exists in the system; the layout here is written from the
// stream's description, independently of the reader.
//
//   uint8 header; int32 A; int32 B; [A & 0x100: int32, int32 log on, string log text]
//   int32 x4 rectangle; uint16 border; 16-byte pen; uint16 fill; 12-byte brush
//   uint16 animation flag; uint16; string name; int32; int32
//   int32 n + n event records (int32 code, string action)
//   int32 m + m x (int32 type code, header, items)
// Connection header: old = string (discarded), int32 n, n bytes of run code;
// versioned = uint8 version, int32 n, n bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "common/expression.h"
#include "rtdb.h"
#include "stream_item_writer.h"

namespace drawobj_test {

using Bytes = stream_items::ByteWriter;

// Byte code of `expression` over the stand-in's variables; empty when it does not compile.
inline std::vector<uint8_t> code(const std::string &expression)
{
    const qovi::common::CompileResult r = qovi::common::compile_expression(
        expression, [](const std::string &name) { return Rtdb_SvrGetDataIDFromName(name.c_str()); });
    return r.ok ? r.code : std::vector<uint8_t>();
}

enum class HeaderLayout { old_text, versioned };

struct Connection {
    uint32_t type;
    std::vector<uint8_t> runCode;
    std::vector<uint8_t> items; // what follows the header
    uint8_t version = 10; // versioned layout only
    std::string oldText = "ani"; // old layout only
};

struct StoredPen {
    uint32_t style = 0;
    int32_t widthX = 1;
    int32_t widthY = 1;
    uint32_t colour = 0; // Windows 0x00BBGGRR
};

struct StoredBrush {
    uint32_t style = 0;
    uint32_t colour = 0; // Windows 0x00BBGGRR
    uint32_t hatch = 0;
};

struct Event {
    int32_t code;
    std::string action;
};

struct BaseFields {
    uint8_t header = 10;
    int32_t wordA = 0; // bit 0x100 is set by the writer when logItems
    int32_t wordB = 0;
    bool logItems = false;
    int32_t logDropped = 0;
    int32_t logOn = 0;
    std::string logText;
    int32_t rect[4] = {10, 20, 110, 70};
    uint16_t border = 0;
    StoredPen pen;
    uint16_t fill = 0;
    StoredBrush brush;
    uint16_t aniFlag = 0;
    uint16_t dropped = 0;
    std::string name = "plain";
    int32_t extra1 = 0;
    int32_t extra2 = 0;
    std::vector<Event> events;
    std::vector<Connection> connections;
};

inline std::vector<uint8_t> connectionBytes(const Connection &c, HeaderLayout layout)
{
    Bytes b;
    if (layout == HeaderLayout::old_text)
        b.str(c.oldText);
    else
        b.u8(c.version);
    return b.block(c.runCode).raw(c.items).bytes();
}

// The stream and where its two counts lie, for tests that cut or patch it.
struct StreamBytes {
    std::vector<uint8_t> bytes;
    size_t eventCount; // offset of the event count
    size_t animationCount; // offset of the connection count
};

inline StreamBytes baseStream(const BaseFields &f, HeaderLayout layout = HeaderLayout::versioned)
{
    Bytes b;
    b.u8(f.header).i32(f.logItems ? (f.wordA | 0x100) : (f.wordA & ~0x100)).i32(f.wordB);
    if (f.logItems)
        b.i32(f.logDropped).i32(f.logOn).str(f.logText);
    for (int32_t edge : f.rect)
        b.i32(edge);
    b.u16(f.border).u32(f.pen.style).i32(f.pen.widthX).i32(f.pen.widthY).u32(f.pen.colour);
    b.u16(f.fill).u32(f.brush.style).u32(f.brush.colour).u32(f.brush.hatch);
    b.u16(f.aniFlag).u16(f.dropped).str(f.name).i32(f.extra1).i32(f.extra2);
    StreamBytes out;
    out.eventCount = b.size();
    b.i32(static_cast<int32_t>(f.events.size()));
    for (const Event &e : f.events)
        b.i32(e.code).str(e.action);
    out.animationCount = b.size();
    b.i32(static_cast<int32_t>(f.connections.size()));
    for (const Connection &c : f.connections)
        b.u32(c.type).raw(connectionBytes(c, layout));
    out.bytes = b.bytes();
    return out;
}

// ---------------------------------------------------------------------------
// Items of each kind, after the header.

inline std::vector<uint8_t> rangeItems(const std::vector<float> &thresholds, const std::vector<uint32_t> &colours)
{
    Bytes b;
    b.i32(static_cast<int32_t>(thresholds.size()));
    for (float t : thresholds)
        b.f32(t);
    b.i32(static_cast<int32_t>(colours.size()));
    for (uint32_t c : colours)
        b.u32(c);
    return b.bytes();
}

inline std::vector<uint8_t> blinkItems(int32_t mode, uint32_t textBlink, uint32_t penBlink, uint32_t brushBlink,
                                       int32_t stored = 7)
{
    return Bytes().i32(stored).i32(mode).u32(textBlink).u32(penBlink).u32(brushBlink).bytes();
}

inline std::vector<uint8_t> visibleItems(int32_t invert)
{
    return Bytes().i32(invert).bytes();
}

inline std::vector<uint8_t> moveItems(int32_t offsetLower, int32_t offsetUpper, float lower, float upper)
{
    return Bytes().i32(offsetLower).i32(offsetUpper).f32(lower).f32(upper).bytes();
}

inline std::vector<uint8_t> sizeItems(int32_t anchor, float lower, int32_t percentLower, float upper,
                                      int32_t percentUpper, int32_t target)
{
    return Bytes().i32(anchor).f32(lower).i32(percentLower).f32(upper).i32(percentUpper).i32(target).bytes();
}

inline std::vector<uint8_t> clickItems(const std::vector<std::string> &texts, const std::vector<int32_t> &flags,
                                       const std::vector<int32_t> &values, int32_t key = 0, int32_t modifier = 0)
{
    Bytes b;
    b.i32(static_cast<int32_t>(texts.size()));
    for (const std::string &t : texts)
        b.str(t);
    b.i32(static_cast<int32_t>(flags.size()));
    for (int32_t f : flags)
        b.i32(f);
    b.i32(static_cast<int32_t>(values.size()));
    for (int32_t v : values)
        b.i32(v);
    return b.i32(key).i32(modifier).bytes();
}

struct InputFields {
    int32_t varType = 1;
    std::string text1 = "输入", text2 = "开", text3 = "关";
    float upper = 0, lower = 0;
    int32_t varId = 1;
    int32_t blankStart = 0;
    int32_t key = 0, modifier = 0;
    // Layout 11 only: bounds from expressions (empty vector with the flag: length 0).
    bool upperExpr = false, lowerExpr = false;
    std::vector<uint8_t> upperCode, lowerCode;
};

inline std::vector<uint8_t> inputItemsV10(const InputFields &f)
{
    return Bytes()
        .i32(f.varType)
        .str(f.text1)
        .str(f.text2)
        .str(f.text3)
        .f32(f.upper)
        .f32(f.lower)
        .i32(f.varId)
        .i32(f.blankStart)
        .i32(f.key)
        .i32(f.modifier)
        .bytes();
}

inline std::vector<uint8_t> inputItemsV11(const InputFields &f)
{
    Bytes b;
    b.i32((f.blankStart ? 1 : 0) | (f.lowerExpr ? 2 : 0) | (f.upperExpr ? 4 : 0));
    b.i32(f.varType).str(f.text1).str(f.text2).str(f.text3);
    if (f.upperExpr)
        b.block(f.upperCode);
    else
        b.f32(f.upper);
    if (f.lowerExpr)
        b.block(f.lowerCode);
    else
        b.f32(f.lower);
    return b.i32(f.varId).i32(f.key).i32(f.modifier).bytes();
}

inline std::vector<uint8_t> outputItems(const std::string &off, const std::string &on, int32_t kind, int32_t decimals,
                                        int32_t digits, int32_t stored = 0)
{
    return Bytes().str(off).str(on).i32(kind).i32(decimals).i32(digits).i32(stored).bytes();
}

} // namespace drawobj_test

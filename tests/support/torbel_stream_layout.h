#pragma once
// The file-browser property stream, item by item: the one description both
// stacks' tests use (portable C++17: no Qt, no Win32). The design-time editor
// writes this layout, the runtime reads it. Until the editor exists, the
// runtime tests build their streams with TorbelStreamWriter.
//
//   header   double framework version, double host version, int32 object version (10)
//   1-3      fonts: header, list rows, icon labels (int32 count + host font blob)
//   4-11     background, header bar, border, highlight: uint32 colour and int32
//            enable flag each (the flags only when the object version is above 0)
//   12-14    uint32 text colours: header, rows, icon labels
//   15       int32 border width
//   16-18    strings: captions of the name, date and size columns
//   19-30    int32: header height, name, date, size width, row height, icon
//            size, view mode, vertical bar, horizontal bar, file type, USB
//            root shown, user root shown
//   31-36    three outputs (folder, file name, full path): int32 id, string name
//   37-39    int32 visibility mode, string expression, int32 n + n program bytes
//
// Integers are little-endian; a string is an int32 byte count and UTF-8;
// colours are Windows 0x00BBGGRR. The defaults of TorbelFields are those of a
// newly created design-time object.
#include <cstdint>
#include <string>
#include <vector>

#include "stream_item_writer.h"

namespace torbel_stream {

inline constexpr int kItemCount = 39;
inline constexpr int32_t kObjectVersion = 10;

struct Output {
    int32_t id;
    std::string name;
};

struct TorbelFields {
    double frameworkVersion = 3.314317;
    double hostVersion = stream_items::hostVersion(3.3f, 2.5883f);
    int32_t objectVersion = kObjectVersion;

    std::vector<qovi::common::FontFace> titleFont, fileFont, iconFont; // 1-3: a new font object holds no face
    uint32_t back = 0xC0C0C0; // 4
    int32_t backOn = 1; // 5
    uint32_t titleBar = 0x000000; // 6
    int32_t titleBarOn = 1; // 7
    uint32_t border = 0x000000; // 8
    int32_t borderOn = 1; // 9
    uint32_t select = 0xFFFF00; // 10
    int32_t selectOn = 1; // 11
    uint32_t titleText = 0xFFFFFF; // 12
    uint32_t fileText = 0x000000; // 13
    uint32_t iconText = 0x000000; // 14
    int32_t borderWidth = 3; // 15
    std::string nameTitle = "名称"; // 16
    std::string dateTitle = "修改日期"; // 17
    std::string sizeTitle = "大小"; // 18
    int32_t titleHeight = 40; // 19
    int32_t nameWidth = 180; // 20
    int32_t dateWidth = 185; // 21
    int32_t sizeWidth = 100; // 22
    int32_t rowHeight = 40; // 23
    int32_t iconSize = 70; // 24
    int32_t viewMode = 0; // 25
    int32_t vScroll = 0; // 26
    int32_t hScroll = 0; // 27
    int32_t fileType = 0; // 28
    int32_t showUsb = 1; // 29
    int32_t showUser = 1; // 30
    Output folder{11, ""}; // 31, 32
    Output fileName{22, ""}; // 33, 34
    Output fullPath{33, ""}; // 35, 36
    int32_t visibleMode = 0; // 37
    std::string visibleExpr; // 38
    std::vector<uint8_t> visibleProgram; // 39
};

using stream_items::ItemMark;

class TorbelStreamWriter : public stream_items::ItemWriter {
public:
    std::vector<uint8_t> stream(const TorbelFields &f)
    {
        mark("header framework version", [&] { f64(f.frameworkVersion); });
        mark("header host version", [&] { f64(f.hostVersion); });
        mark("header object version", [&] { i32(f.objectVersion); });
        body(f);
        return m_out;
    }

private:
    void body(const TorbelFields &f)
    {
        const bool flags = f.objectVersion > 0;
        item(1, [&] { font(f.titleFont); });
        item(2, [&] { font(f.fileFont); });
        item(3, [&] { font(f.iconFont); });
        const struct {
            uint32_t colour;
            int32_t on;
        } parts[] = {{f.back, f.backOn}, {f.titleBar, f.titleBarOn}, {f.border, f.borderOn}, {f.select, f.selectOn}};
        int n = 4;
        for (const auto &part : parts) {
            item(n++, [&] { u32(part.colour); });
            if (flags)
                item(n, [&] { i32(part.on); });
            ++n;
        }
        item(12, [&] { u32(f.titleText); });
        item(13, [&] { u32(f.fileText); });
        item(14, [&] { u32(f.iconText); });
        item(15, [&] { i32(f.borderWidth); });
        item(16, [&] { str(f.nameTitle); });
        item(17, [&] { str(f.dateTitle); });
        item(18, [&] { str(f.sizeTitle); });
        n = 19;
        for (int32_t v : {f.titleHeight, f.nameWidth, f.dateWidth, f.sizeWidth, f.rowHeight, f.iconSize, f.viewMode,
                          f.vScroll, f.hScroll, f.fileType, f.showUsb, f.showUser})
            item(n++, [&] { i32(v); });
        for (const Output *o : {&f.folder, &f.fileName, &f.fullPath}) {
            item(n++, [&] { i32(o->id); });
            item(n++, [&] { str(o->name); });
        }
        item(37, [&] { i32(f.visibleMode); });
        item(38, [&] { str(f.visibleExpr); });
        item(39, [&] { counted(static_cast<int32_t>(f.visibleProgram.size()), f.visibleProgram); });
    }
};

} // namespace torbel_stream

// The property-stream reader against streams built from the layout: field by
// field, cut at every offset, version rules, filters from the file type.
#include <QFont>

#include "torbel_test_support.h"

namespace {

using namespace torbel_test;
using qovi::common::FontFace;

// Every field gets a value unlike its default and unlike its neighbours. A field read into the
// wrong member, or from a shifted offset, then shows up as a wrong number.
TorbelFields distinctFields()
{
    TorbelFields f;
    f.objectVersion = 7;
    // The three fonts differ in pixel size, and only the icon font is italic, so each font is
    // traced to its own member.
    f.titleFont = {FontFace{1033, "WenQuanYi Micro Hei", 21, 700}};
    f.fileFont = {FontFace{1033, "WenQuanYi Micro Hei", 15, 400}};
    f.iconFont = {FontFace{1033, "WenQuanYi Micro Hei", 13, 400, true}};
    // Each colour has three different bytes, so swapping the red and blue bytes on reading is
    // visible: 0x112233 is expected as 0x332211.
    f.back = 0x112233;
    // Enable flags of 0 and 5 differ from the 1 that a version 0 stream leaves in place, which the
    // version 0 test relies on.
    f.backOn = 0;
    f.titleBar = 0x445566;
    f.titleBarOn = 5;
    f.border = 0x778899;
    f.borderOn = 0;
    f.select = 0xAABBCC;
    f.selectOn = 0;
    f.titleText = 0x010203;
    f.fileText = 0x040506;
    f.iconText = 0x070809;
    f.borderWidth = 4;
    f.nameTitle = "N";
    f.dateTitle = "日期";
    f.sizeTitle = "S";
    f.titleHeight = 31;
    f.nameWidth = 201;
    f.dateWidth = 202;
    f.sizeWidth = 203;
    f.rowHeight = 33;
    f.iconSize = 64;
    f.viewMode = 1;
    f.vScroll = 2;
    f.hScroll = 0;
    // File type 3 yields the single filter *pdf, checked at the end of the next test.
    f.fileType = 3;
    f.showUsb = 1;
    f.showUser = 0;
    // Each output pairs a number with a variable name, and the numbers 41, 42 and 43 tell the
    // three outputs apart.
    f.folder = {41, "dir_var"};
    f.fileName = {42, "name_var"};
    f.fullPath = {43, "path_var"};
    f.visibleMode = 1;
    f.visibleExpr = "a>1";
    // Three program bytes with a distinct first and last byte, so both the length and the order of
    // the copy can be checked.
    f.visibleProgram = {9, 8, 7};
    return f;
}

using TorbelStream = TorbelTest;

TEST_F(TorbelStream, EveryFieldLandsInItsMember)
{
    const TorbelFields f = distinctFields();
    const auto o = makeTorbel(f, 0, 0, 99, 99);
    EXPECT_EQ(o->m_nObjVersion, 7);
    EXPECT_DOUBLE_EQ(o->m_dFrameworkVersion, f.frameworkVersion);
    EXPECT_DOUBLE_EQ(o->m_dHostVersion, f.hostVersion);
    EXPECT_EQ(o->m_qfTitle.pixelSize(), 21);
    EXPECT_EQ(o->m_qfFile.pixelSize(), 15);
    EXPECT_EQ(o->m_qfIcon.pixelSize(), 13);
    EXPECT_TRUE(o->m_qfIcon.italic());
    // Colours swapped into Qt order as read.
    EXPECT_EQ(o->m_crBack, 0x332211u);
    EXPECT_EQ(o->m_bBack, 0);
    EXPECT_EQ(o->m_crTitleBar, 0x665544u);
    // The stored 5 is kept as it is, not folded to 1.
    EXPECT_EQ(o->m_bTitleBar, 5);
    EXPECT_EQ(o->m_crBorder, 0x998877u);
    EXPECT_EQ(o->m_bShowBorder, 0);
    EXPECT_EQ(o->m_crSelect, 0xCCBBAAu);
    EXPECT_EQ(o->m_bSelect, 0);
    EXPECT_EQ(o->m_crTitleText, 0x030201u);
    EXPECT_EQ(o->m_crFileText, 0x060504u);
    EXPECT_EQ(o->m_crIconText, 0x090807u);
    EXPECT_EQ(o->m_nBorderWidth, 4);
    EXPECT_EQ(o->m_strNameTitle.str(), "N");
    EXPECT_EQ(o->m_strDateTitle.str(), "日期");
    EXPECT_EQ(o->m_strSizeTitle.str(), "S");
    // The numbers are gathered in stream order so one comparison shows which of them moved.
    const std::vector<int32_t> numbers = {o->m_nTitleHeight, o->m_nNameWidth, o->m_nDateWidth, o->m_nSizeWidth,
                                          o->m_nRowHeight,   o->m_nIconSize,  o->m_nViewMode,  o->m_bVScroll,
                                          o->m_bHScroll,     o->m_nFileType,  o->m_bShowUsb,   o->m_bShowUser};
    EXPECT_EQ(numbers, (std::vector<int32_t>{31, 201, 202, 203, 33, 64, 1, 2, 0, 3, 1, 0}));
    EXPECT_EQ(o->m_outFolder.id, 41);
    EXPECT_EQ(o->m_outFolder.text.str(), "dir_var");
    EXPECT_EQ(o->m_outName.id, 42);
    EXPECT_EQ(o->m_outName.text.str(), "name_var");
    EXPECT_EQ(o->m_outPath.id, 43);
    EXPECT_EQ(o->m_outPath.text.str(), "path_var");
    EXPECT_EQ(o->m_nVisibleMode, 1);
    ASSERT_EQ(o->m_bufVisible.length(), 3);
    EXPECT_EQ(o->m_bufVisible.data()[0], 9);
    EXPECT_EQ(o->m_bufVisible.data()[2], 7);
    // The filter list comes from file type 3, not from any stream item of its own.
    EXPECT_EQ(o->m_listFilters, QStringList{QStringLiteral("*pdf")});
}

TEST_F(TorbelStream, NewObjectDefaults)
{
    // A directly constructed object, not read from any stream. These values are the ones a refused
    // or cut stream leaves where it stops.
    Torbel o;
    EXPECT_EQ(o.m_nObjVersion, 1);
    EXPECT_EQ(o.m_crBack, 3u);
    EXPECT_EQ(o.m_bAtRoot, 1);
    EXPECT_EQ(o.m_bReload, 1);
    EXPECT_EQ(o.m_strUserRoot, kUser);
    EXPECT_EQ(o.m_strUsbRoot, kUsb);
    EXPECT_EQ(o.m_strUserPrefix, QStringLiteral("$QOVI_DIR_USER"));
    EXPECT_EQ(o.m_strUnit, QStringLiteral("B"));
    EXPECT_EQ(o.m_nBarWidth, 28);
    EXPECT_EQ(o.m_vBar.m_nMinSlider, 25);
    EXPECT_EQ(o.m_nDblDistance, 10);
    EXPECT_EQ(o.m_nDblMinMs, 30);
    EXPECT_EQ(o.m_nDblMaxMs, 500);
    EXPECT_TRUE(o.m_rcContent.isNull());
    // The compiled-in pictures at their sizes.
    EXPECT_EQ(o.m_imgFolder.size(), QSize(331, 277));
    EXPECT_EQ(o.m_imgDocument.size(), QSize(175, 188));
    EXPECT_EQ(o.get_ani_flag(), 0x303);
}

// Object version 0 has no enable flags: they stay 1, and the rest still lines up.
TEST_F(TorbelStream, VersionZeroCarriesNoFlags)
{
    // The same distinct fields as above, but with object version 0.
    TorbelFields f = distinctFields();
    f.objectVersion = 0;
    const auto o = makeTorbel(f, 0, 0, 99, 99);
    EXPECT_EQ(o->m_crBack, 0x332211u);
    // The flags were written as 0 and 5, but version 0 carries none, so each stays 1. The select
    // colour and the path output after them still read correctly, so no later offset shifted.
    EXPECT_EQ(o->m_bBack, 1);
    EXPECT_EQ(o->m_bTitleBar, 1);
    EXPECT_EQ(o->m_bShowBorder, 1);
    EXPECT_EQ(o->m_bSelect, 1);
    EXPECT_EQ(o->m_crSelect, 0xCCBBAAu);
    EXPECT_EQ(o->m_outPath.text.str(), "path_var");
}

TEST_F(TorbelStream, VersionAboveTenIsRefusedAfterTheHeader)
{
    // Version 10 is read whole, and 11 is refused. In both cases m_nObjVersion already holds the
    // stored version, since it comes from the header. For 11, the row height keeps its starting
    // value of 1.
    for (const int32_t version : {10, 11}) {
        TorbelFields f;
        f.objectVersion = version;
        f.rowHeight = 77;
        Torbel o;
        Kv::utils::MemoryBuffer buffer(streamOf(f));
        EXPECT_EQ(o.deserialize(&buffer), version <= 10 ? 1 : 0) << version;
        EXPECT_EQ(o.m_nObjVersion, version);
        EXPECT_EQ(o.m_nRowHeight, version <= 10 ? 77 : 1) << version;
    }
}

TEST_F(TorbelStream, NullBufferIsRefused)
{
    Torbel o;
    // A null buffer answers 0.
    EXPECT_EQ(o.deserialize(nullptr), 0);
}

TEST_F(TorbelStream, FiltersFollowTheFileType)
{
    // Type 0 and the unknown type 7 both give an empty list. Type 2 gives five image patterns in
    // this order.
    const std::vector<std::pair<int32_t, QStringList>> table = {
        {0, {}}, {1, {"*csv"}}, {2, {"*bmp", "*jpg", "*gif", "*png", "*svg"}}, {3, {"*pdf"}}, {7, {}},
    };
    for (const auto &row : table) {
        TorbelFields f;
        f.fileType = row.first;
        EXPECT_EQ(makeTorbel(f, 0, 0, 9, 9)->m_listFilters, row.second) << row.first;
    }
}

// Cut at every offset: refused, and a member changes only once its item was read whole.
TEST_F(TorbelStream, TruncatedAtEveryOffset)
{
    const TorbelFields f = distinctFields();
    torbel_stream::TorbelStreamWriter writer;
    const std::vector<uint8_t> whole = writer.stream(f);
    // The writer's marks give the end offset of each item. Here item 15 is the one carrying the
    // border width and item 36 the one carrying the full path output.
    size_t outputEnd = 0, widthEnd = 0;
    for (const auto &mark : writer.marks()) {
        if (mark.item == "item 15")
            widthEnd = mark.end;
        if (mark.item == "item 36")
            outputEnd = mark.end;
    }
    ASSERT_GT(widthEnd, 0u);
    ASSERT_GT(outputEnd, widthEnd);
    // Every prefix shorter than the whole stream must answer 0. A cut one byte short of widthEnd
    // leaves the border width at 1, while a cut at widthEnd or later leaves 4. The filter list
    // stays empty at every cut, even past the file type.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        Torbel o;
        Kv::utils::MemoryBuffer buffer(std::vector<uint8_t>(whole.begin(), whole.begin() + cut));
        // ASSERT stops at the first failing cut, so the message names the smallest failing offset.
        ASSERT_EQ(o.deserialize(&buffer), 0) << "cut at " << cut;
        ASSERT_EQ(o.m_nBorderWidth, cut >= widthEnd ? 4 : 1) << "cut at " << cut;
        ASSERT_EQ(o.m_outPath.text.str(), cut >= outputEnd ? "path_var" : "") << "cut at " << cut;
        ASSERT_TRUE(o.m_listFilters.isEmpty()) << "cut at " << cut;
    }
}

// A damaged program count never reaches the allocator.
TEST_F(TorbelStream, ProgramCountBeyondTheStreamIsRefused)
{
    // The counts are -1, 4 (one more than the three bytes present) and INT32_MAX. Each must be
    // refused, and no program bytes may be kept.
    for (const int32_t count : {-1, 4, 0x7FFFFFFF}) {
        TorbelFields f;
        f.visibleProgram = {1, 2, 3};
        std::vector<uint8_t> bytes = streamOf(f);
        // With the three program bytes last in the stream, size - 7 is where their 32-bit
        // little-endian count starts, so only the count is overwritten.
        qovi::common::store_le32(bytes.data() + bytes.size() - 7, static_cast<uint32_t>(count));
        Torbel o;
        Kv::utils::MemoryBuffer buffer(bytes);
        EXPECT_EQ(o.deserialize(&buffer), 0) << count;
        EXPECT_EQ(o.m_bufVisible.length(), 0) << count;
    }
}

// Sizes no editor writes are cut to 65536 pixels; those it writes, and small
// negative ones, are kept as stored.
TEST_F(TorbelStream, SizesBeyondAnyScreenAreCut)
{
    // Each stored value goes into all seven size fields at once. The kept value is the stored one
    // limited to -65536..65536: for example, 65537 becomes 65536, INT32_MIN becomes -65536, and -3
    // stays -3.
    const struct {
        int32_t stored, kept;
    } table[] = {{INT32_MAX, 65536}, {65537, 65536},   {65536, 65536},     {500, 500}, {1, 1},
                 {-3, -3},           {-65537, -65536}, {INT32_MIN, -65536}};
    for (const auto &row : table) {
        TorbelFields f;
        f.borderWidth = f.titleHeight = f.nameWidth = f.dateWidth = f.sizeWidth = f.rowHeight = f.iconSize = row.stored;
        Torbel o;
        Kv::utils::MemoryBuffer buffer(streamOf(f));
        // The stream is still accepted. Limiting a size does not refuse it.
        ASSERT_EQ(o.deserialize(&buffer), 1) << row.stored;
        for (const int32_t size : {o.m_nBorderWidth, o.m_nTitleHeight, o.m_nNameWidth, o.m_nDateWidth, o.m_nSizeWidth,
                                   o.m_nRowHeight, o.m_nIconSize})
            EXPECT_EQ(size, row.kept) << row.stored;
    }
}

} // namespace

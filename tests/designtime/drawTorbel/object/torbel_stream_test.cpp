// The property stream of Torbel.ui item by item, against the layout both
// stacks' tests share.
#include "torbel_fixture.h"

#include <climits>
#include <string>

namespace torbel_ui_test {
namespace {

using torbel_stream::TorbelFields;

// Every item away from its default (the fonts too), so that each read lands
// in its own member.
TorbelFields EditedFields()
{
    TorbelFields f = NewObjectFields();
    f.titleFont = {qovi::common::FontFace{2052, "\xE9\xBB\x91\xE4\xBD\x93", 20, 700}}; // 黑体
    f.fileFont = {qovi::common::FontFace{1033, "Tahoma", 13, 400}};
    f.iconFont = {qovi::common::FontFace{1033, "Verdana", 11, 400}};
    f.back = 0x102030;
    f.backOn = 0;
    f.titleBar = 0x405060;
    f.titleBarOn = 0;
    f.border = 0x708090;
    f.borderOn = 0;
    f.select = 0xA0B0C0;
    f.selectOn = 0;
    f.titleText = 0x010203;
    f.fileText = 0x040506;
    f.iconText = 0x070809;
    f.borderWidth = 5;
    f.nameTitle = "N";
    f.dateTitle = "Datum";
    f.sizeTitle = "\xE5\xB0\xBA\xE5\xAF\xB8"; // 尺寸
    f.titleHeight = 31;
    f.nameWidth = 201;
    f.dateWidth = 202;
    f.sizeWidth = 203;
    f.rowHeight = 32;
    f.iconSize = 64;
    f.viewMode = 1;
    f.vScroll = 1;
    f.hScroll = 1;
    f.fileType = 2;
    f.showUsb = 0;
    f.showUser = 0;
    f.folder = {41, "sFolder"};
    f.fileName = {42, "sName"};
    f.fullPath = {43, "sPath"};
    f.visibleMode = 1;
    f.visibleExpr = "a > 1";
    f.visibleProgram = {1, 2, 3, 250};
    return f;
}

class TorbelStream : public TorbelObject {};

TEST_F(TorbelStream, NewObjectWritesTheDefaultsItemByItem)
{
    // Literals of the new object, not the layout's defaults alone.
    const TorbelFields f = Defaults();
    ASSERT_EQ(f.back, 0xC0C0C0u);
    ASSERT_EQ(f.select, 0xFFFF00u);
    ASSERT_EQ(f.borderWidth, 3);
    ASSERT_EQ(f.folder.id, 11);
    EXPECT_TRUE(SameStream(Store(), f));
}

TEST_F(TorbelStream, HeaderBeginsWithTheFrameworkVersion)
{
    const Bytes stream = Store();
    ASSERT_GE(stream.size(), 20u);
    const Bytes head(stream.begin(), stream.begin() + 8);
    EXPECT_EQ(head, (Bytes{0x49, 0x2b, 0xbe, 0xa1, 0xf0, 0x99, 0x0a, 0x40}));
    const Bytes version(stream.begin() + 16, stream.begin() + 20);
    EXPECT_EQ(version, (Bytes{10, 0, 0, 0}));
}

TEST_F(TorbelStream, EveryItemReadsBackIntoItsMember)
{
    const TorbelFields f = EditedFields();
    ASSERT_EQ(Load(f), TRUE);
    EXPECT_TRUE(SameStream(Store(), f));
}

// An older stream reads into the object, which then writes its own version.
TEST_F(TorbelStream, StoredVersionOfAnOlderStreamIsReplacedByTen)
{
    TorbelFields f = EditedFields();
    f.objectVersion = 3;
    ASSERT_EQ(Load(f), TRUE);
    f.objectVersion = 10;
    EXPECT_TRUE(SameStream(Store(), f));
}

TEST_F(TorbelStream, NewerObjectVersionIsRefused)
{
    TorbelFields f = EditedFields();
    f.objectVersion = 11;
    EXPECT_EQ(Load(f), FALSE);
}

// A stream cut at an item boundary, or two bytes into the next item (inside
// its count or its value): the items before the cut take the stream's values,
// the others keep the new object's, texts included.
TEST_F(TorbelStream, CutAtEveryItemBoundaryAndInsideEveryItem)
{
    const TorbelFields edited = EditedFields();
    torbel_stream::TorbelStreamWriter writer;
    const Bytes whole = writer.stream(edited);
    const auto markOf = [&](int item) {
        for (const auto &mark : writer.marks())
            if (mark.item == "item " + std::to_string(item))
                return mark;
        ADD_FAILURE() << "no item " << item;
        return writer.marks().front();
    };
    for (int cutCase = 0; cutCase < 2 * torbel_stream::kItemCount + 1; ++cutCase) {
        const int kept = cutCase / 2;
        const bool inside = cutCase % 2 == 1;
        SCOPED_TRACE("items kept: " + std::to_string(kept) + (inside ? ", cut inside the next" : ""));
        const size_t cut = inside ? markOf(kept + 1).begin + 2 : kept == 0 ? 20 : markOf(kept).end;
        // Each cut into a fresh object with its defaults.
        TearDown();
        m_record.m_pObject = nullptr;
        ASSERT_EQ(Export<InitFn>("Init")(&m_record), 1);
        ASSERT_EQ(Load(Bytes(whole.begin(), whole.begin() + static_cast<long>(cut))), TRUE);

        // The expectation, item by item, from the two field sets.
        TorbelFields expected = edited;
        const TorbelFields d = Defaults();
        const auto keep = [&](int item, auto &field, const auto &fallback) {
            if (item > kept)
                field = fallback;
        };
        keep(1, expected.titleFont, d.titleFont);
        keep(2, expected.fileFont, d.fileFont);
        keep(3, expected.iconFont, d.iconFont);
        keep(4, expected.back, d.back);
        keep(5, expected.backOn, d.backOn);
        keep(6, expected.titleBar, d.titleBar);
        keep(7, expected.titleBarOn, d.titleBarOn);
        keep(8, expected.border, d.border);
        keep(9, expected.borderOn, d.borderOn);
        keep(10, expected.select, d.select);
        keep(11, expected.selectOn, d.selectOn);
        keep(12, expected.titleText, d.titleText);
        keep(13, expected.fileText, d.fileText);
        keep(14, expected.iconText, d.iconText);
        keep(15, expected.borderWidth, d.borderWidth);
        keep(16, expected.nameTitle, d.nameTitle);
        keep(17, expected.dateTitle, d.dateTitle);
        keep(18, expected.sizeTitle, d.sizeTitle);
        int32_t *ints[] = {&expected.titleHeight, &expected.nameWidth, &expected.dateWidth, &expected.sizeWidth,
                           &expected.rowHeight,   &expected.iconSize,  &expected.viewMode,  &expected.vScroll,
                           &expected.hScroll,     &expected.fileType,  &expected.showUsb,   &expected.showUser};
        const int32_t defaults[] = {d.titleHeight, d.nameWidth, d.dateWidth, d.sizeWidth, d.rowHeight, d.iconSize,
                                    d.viewMode,    d.vScroll,   d.hScroll,   d.fileType,  d.showUsb,   d.showUser};
        for (int i = 0; i < 12; ++i)
            keep(19 + i, *ints[i], defaults[i]);
        keep(31, expected.folder.id, d.folder.id);
        keep(32, expected.folder.name, d.folder.name);
        keep(33, expected.fileName.id, d.fileName.id);
        keep(34, expected.fileName.name, d.fileName.name);
        keep(35, expected.fullPath.id, d.fullPath.id);
        keep(36, expected.fullPath.name, d.fullPath.name);
        keep(37, expected.visibleMode, d.visibleMode);
        keep(38, expected.visibleExpr, d.visibleExpr);
        keep(39, expected.visibleProgram, d.visibleProgram);
        EXPECT_TRUE(SameStream(Store(), expected));
    }
}

// Item 39's count comes from the stream and sizes nothing beyond the bytes
// that follow it. A count that is negative or larger than the bytes left
// fails the load, and the object keeps what it had: reading on would take the
// program's bytes for the items after it.
TEST_F(TorbelStream, ProgramCountIsBoundedByTheStream)
{
    const TorbelFields f = EditedFields();
    const Bytes whole = StreamOf(f);
    const size_t countAt = whole.size() - f.visibleProgram.size() - 4;
    const struct {
        int32_t count;
        size_t programBytes;
        BOOL loads;
    } cases[] = {{-1, 4, FALSE}, {INT_MIN, 4, FALSE}, {INT_MAX, 4, FALSE}, {5, 4, FALSE}, {0x7FFFFFF0, 0, FALSE},
                 {1, 0, FALSE},  {0, 4, TRUE},        {4, 4, TRUE},        {2, 4, TRUE}};
    TorbelFields before = Defaults();
    before.nameWidth = 321;
    before.visibleExpr = "b";
    before.visibleProgram = {9, 8, 7};
    for (const auto &c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count));
        ASSERT_EQ(Load(before), TRUE);
        Bytes stream(whole.begin(), whole.begin() + static_cast<long>(countAt));
        qovi::common::append_le_i32(stream, c.count);
        stream.insert(stream.end(), f.visibleProgram.begin(),
                      f.visibleProgram.begin() + static_cast<long>(c.programBytes));
        ASSERT_EQ(Load(stream), c.loads);
        TorbelFields expected = f;
        if (!c.loads)
            expected = before;
        else
            expected.visibleProgram.resize(static_cast<size_t>(c.count));
        EXPECT_TRUE(SameStream(Store(), expected));
    }
}

} // namespace
} // namespace torbel_ui_test

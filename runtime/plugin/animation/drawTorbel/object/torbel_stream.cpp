// Torbel property-stream reader. The stream is the 20-byte header (double
// framework version, double host version, int32 object version, at most 10),
// then the body the design-time editor writes:
//   fonts        title, file, icon
//   4 x colour   background, header bar, border, highlight, each followed by
//                an int32 enable flag when the object version is above 0
//   3 x colour   header, row and icon texts; int32 border width
//   3 x string   column captions
//   12 x int32   header height, 3 column widths, row height, icon size, view
//                mode, vertical and horizontal bar, file type, USB, user root
//   3 x output   int32 variable id, string
//   visibility   int32 mode, string (dropped), int32 n and n program bytes
// Colours are Windows 0x00BBGGRR and are swapped into Qt order. Reading stops
// at the first read that fails; what was read before keeps its new value.
// Sizes (border, header, columns, rows, icons) are kept within ±65536.
#include <algorithm>

#include "field_reader.h"
#include "object/torbel.h"

namespace {

using qovi_stream::FieldReader;

constexpr int32_t kNewestObjectVersion = 10;
// The editor keeps the sizes within 1..500 pixels. One beyond any screen is
// cut to this, so that the layout's sums of sizes and offsets stay in int.
constexpr int32_t kMaxExtent = 1 << 16;

void readColourFlag(FieldReader &r, bool withFlag, uint32_t &colour, int32_t &flag)
{
    if (r.colour(colour) && withFlag)
        r.int32(flag);
}

void readOutput(FieldReader &r, PathOutput &output)
{
    r.int32(output.id);
    r.string(output.text);
}

QStringList filtersOf(int32_t fileType, const QStringList &current)
{
    switch (fileType) {
    case 0: return {};
    case 1: return {QStringLiteral("*csv")};
    case 2:
        return {QStringLiteral("*bmp"), QStringLiteral("*jpg"), QStringLiteral("*gif"), QStringLiteral("*png"),
                QStringLiteral("*svg")};
    case 3: return {QStringLiteral("*pdf")};
    default: return current;
    }
}

void readBody(FieldReader &r, Torbel &o)
{
    if (r.font(o.m_fontTitle) && r.font(o.m_fontFile) && r.font(o.m_fontIcon)) {
        o.m_qfTitle = o.m_fontTitle.get_current_lan_qfont();
        o.m_qfFile = o.m_fontFile.get_current_lan_qfont();
        o.m_qfIcon = o.m_fontIcon.get_current_lan_qfont();
    }
    const bool flags = o.m_nObjVersion > 0;
    readColourFlag(r, flags, o.m_crBack, o.m_bBack);
    readColourFlag(r, flags, o.m_crTitleBar, o.m_bTitleBar);
    readColourFlag(r, flags, o.m_crBorder, o.m_bShowBorder);
    readColourFlag(r, flags, o.m_crSelect, o.m_bSelect);
    r.colour(o.m_crTitleText);
    r.colour(o.m_crFileText);
    r.colour(o.m_crIconText);
    r.int32(o.m_nBorderWidth);
    r.string(o.m_strNameTitle);
    r.string(o.m_strDateTitle);
    r.string(o.m_strSizeTitle);
    for (int32_t *field :
         {&o.m_nTitleHeight, &o.m_nNameWidth, &o.m_nDateWidth, &o.m_nSizeWidth, &o.m_nRowHeight, &o.m_nIconSize,
          &o.m_nViewMode, &o.m_bVScroll, &o.m_bHScroll, &o.m_nFileType, &o.m_bShowUsb, &o.m_bShowUser})
        r.int32(*field);
    readOutput(r, o.m_outFolder);
    readOutput(r, o.m_outName);
    readOutput(r, o.m_outPath);
    r.int32(o.m_nVisibleMode);
    Kv::utils::String expression;
    r.string(expression);
    // A negative count or one beyond the stream is refused before any allocation.
    r.block(o.m_bufVisible);
}

} // namespace

int Torbel::deserialize(Kv::utils::IBuffer *source)
{
    if (!source)
        return 0;
    FieldReader r(*source);
    r.float64(m_dFrameworkVersion);
    r.float64(m_dHostVersion);
    r.int32(m_nObjVersion);
    if (!r.ok() || m_nObjVersion > kNewestObjectVersion)
        return 0;
    readBody(r, *this);
    for (int32_t *size :
         {&m_nBorderWidth, &m_nTitleHeight, &m_nNameWidth, &m_nDateWidth, &m_nSizeWidth, &m_nRowHeight, &m_nIconSize})
        *size = std::clamp(*size, -kMaxExtent, kMaxExtent);
    if (!r.ok())
        return 0;
    m_listFilters = filtersOf(m_nFileType, m_listFilters);
    return 1;
}

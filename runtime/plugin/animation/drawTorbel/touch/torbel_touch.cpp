// Torbel touches: presses, moves and releases turned into selections, folder
// opening, scrolling and sort changes. Touches hit-test the rectangles of the
// last paint; what they change shows at the next one. A selection writes the
// folder, the file name and the full path, in script form, into the three
// output variables.
#include <QDir>
#include <cstdlib>

#include "qt_text.h"
#include "qovi_tools.h"
#include "rtdb.h"
#include "object/torbel.h"
#include "paint/torbel_geometry.h"
#include "files/torbel_paths.h"

using torbel_geometry::atLeastOne;
using torbel_geometry::inside;
using torbel_geometry::truncToInt;

namespace {

// Summed wide by the callers: an offset near INT_MAX plus a step overflows int.
int clampOffset(int64_t offset, int largest)
{
    return largest > 0 ? static_cast<int>(std::min<int64_t>(offset, largest)) : 0;
}

// The offset after a slider moved `moved` pixels of its `room`, scaled to the
// offsets 0 .. largest; summed wide, as an offset near INT_MAX plus a step
// overflows int.
int sliderOffset(int offset, int64_t moved, int room, int largest)
{
    const int step = truncToInt(float(moved) / float(room) * float(largest));
    return static_cast<int>(std::clamp<int64_t>(int64_t(offset) + step, 0, largest));
}

} // namespace

QString Torbel::ScriptForm(const QString &path) const
{
    if (path.startsWith(m_strUserRoot))
        return m_strUserPrefix + path.mid(m_strUserRoot.size());
    QString form = m_strUsbPrefix + path.mid(m_strUsbRoot.size());
    return form.mid(1);
}

void Torbel::WriteOutputs(const QString &folder, const QString &name, const QString &path, bool writeName)
{
    // An output without a configured variable is left alone, so the
    // placeholder ids of an unchecked object write nothing.
    const auto write = [](const PathOutput &output, const QString &text) {
        if (!output.text.empty())
            Rtdb_SvrSetStr(output.id, toAsciiText(text).constData(), 0, 0);
    };
    write(m_outFolder, folder);
    if (writeName)
        write(m_outName, name);
    write(m_outPath, path);
}

bool Torbel::IsDoublePress(int x, int y)
{
    const int64_t elapsed = Qovi_GetTickCount() - m_llClickTick;
    const auto near = [this](int a, int b) { return std::abs(checked_geometry::diff(a, b)) < m_nDblDistance; };
    return near(x, m_ptClick[0]) && near(y, m_ptClick[1]) && m_nDblMinMs < elapsed && elapsed < m_nDblMaxMs &&
           !m_bJustOpened;
}

int Torbel::Press(int x, int y)
{
    if (m_rcContent.left() < x && x < m_rcContent.right() && m_rcContent.top() < y && y < m_rcContent.bottom())
        return PressContent(x, y);
    if (m_bVScroll && inside(m_rcVBar, x, y))
        return PressVBar(x, y);
    if (m_bHScroll && inside(m_rcHBar, x, y))
        return PressHBar(x, y);
    if (m_nViewMode == 0 && inside(m_rcTitleBar, x, y))
        return PressHeader(x, y);
    m_bSelected = 0;
    return 0;
}

int Torbel::PressContent(int x, int y)
{
    m_ptDrag[0] = x;
    m_ptDrag[1] = y;
    m_bDragging = 1;
    if (m_bAtRoot)
        return PressRoot(x, y);
    // Summed wide: an offset near INT_MAX plus the press overflows int.
    const int64_t down = int64_t(y) - m_rcContent.top() + m_nVOffset;
    int index;
    if (m_nViewMode == 0) {
        index = torbel_geometry::clampToInt(down / atLeastOne(m_nRowHeight));
    } else {
        const int64_t bw = CellWidth(), bh = CellHeight();
        const int64_t cols = std::max<int64_t>(IconColumns(), 1);
        const int64_t col = (int64_t(x) - m_rcContent.left()) / bw;
        if (col >= cols)
            return 0;
        index = torbel_geometry::clampToInt(checked_geometry::sum(torbel_geometry::product(cols, down / bh), col));
    }
    m_nSelIndex = index;
    if (index < 0 || index >= m_listShow.size())
        return 0;
    return PressEntry(index);
}

int Torbel::PressRoot(int x, int y)
{
    const bool user = m_bShowUser == 1 && inside(m_rcUserRoot, x, y);
    const bool usb = !user && m_bShowUsb == 1 && inside(m_rcUsbRoot, x, y);
    if (!user && !usb) {
        m_bUserSelected = 0;
        m_bUsbSelected = 0;
        m_bSelected = 0;
        return 1;
    }
    m_bUserSelected = user;
    m_bUsbSelected = usb;
    const QString &root = user ? m_strUserRoot : m_strUsbRoot;
    if (IsDoublePress(x, y)) {
        OpenRoot(root);
        (user ? m_bUserSelected : m_bUsbSelected) = 0;
        m_bJustOpened = 1;
    } else {
        m_bJustOpened = 0;
    }
    // The literal root, as the listing uses it: its script form is exactly
    // the root's prefix whatever the root resolves to.
    const QString text = user ? m_strUserPrefix : m_strUsbPrefix;
    WriteOutputs(text, QString(), text, false);
    return 1;
}

int Torbel::PressEntry(int index)
{
    const QFileInfo entry = m_listShow.at(index);
    m_bSelected = 1;
    if (!entry.isDir()) {
        WriteOutputs(ScriptForm(entry.absolutePath()), entry.fileName(), ScriptForm(entry.absoluteFilePath()), true);
        return 1;
    }
    const QString path = entry.absoluteFilePath();
    // A folder whose real location leaves the roots is never opened.
    if (IsDoublePress(m_ptDrag[0], m_ptDrag[1]) && InsideRoots(path)) {
        OpenFolder(path);
        m_bJustOpened = 1;
    } else {
        m_bJustOpened = 0;
    }
    WriteOutputs(ScriptForm(path), entry.fileName(), ScriptForm(path), true);
    return 1;
}

void Torbel::StepDown(int step)
{
    m_nVOffset = clampOffset(int64_t(m_nVOffset) + step, GetMaxMoveSize());
}

// The largest horizontal offset: the columns beyond the content's width.
int64_t Torbel::HorizontalRoom() const
{
    return int64_t(m_nNameWidth) + m_nDateWidth + m_nSizeWidth - ContentWidth();
}

void Torbel::StepRight(int step)
{
    m_nHOffset = clampOffset(int64_t(m_nHOffset) + step, torbel_geometry::clampToInt(HorizontalRoom()));
}

int Torbel::PressVBar(int x, int y)
{
    const int step = atLeastOne(m_nRowHeight);
    if (inside(m_rcDown, x, y)) {
        m_byDownPressed = 1;
        StepDown(step);
    } else if (inside(m_rcUp, x, y)) {
        m_byUpPressed = 1;
        m_nVOffset = std::max(m_nVOffset - step, 0);
    } else if (inside(m_rcVSlider, x, y)) {
        m_ptVSlider[0] = x;
        m_ptVSlider[1] = y;
        m_bVSliderDrag = 1;
        m_byVSliderPressed = 1;
    } else if (m_rcVSlider.bottom() < y && y < m_rcDown.top()) {
        StepDown(step);
    } else if (m_rcUp.bottom() < y && y < m_rcVSlider.top()) {
        m_nVOffset = std::max(m_nVOffset - step, 0);
    } else {
        m_bSelected = 0;
        return 0;
    }
    return 1;
}

int Torbel::PressHBar(int x, int y)
{
    const int step = atLeastOne(m_nRowHeight);
    if (inside(m_rcRight, x, y)) {
        m_byRightPressed = 1;
        StepRight(step);
    } else if (inside(m_rcLeft, x, y)) {
        m_byLeftPressed = 1;
        m_nHOffset = std::max(m_nHOffset - step, 0);
    } else if (inside(m_rcHSlider, x, y)) {
        m_ptHSlider[0] = x;
        m_ptHSlider[1] = y;
        m_bHSliderDrag = 1;
        m_byHSliderPressed = 1;
    } else if (m_rcLeft.right() < x && x < m_rcHSlider.left()) {
        m_nHOffset = std::max(m_nHOffset - step, 0);
    } else if (m_rcHSlider.right() < x && x < m_rcRight.left()) {
        StepRight(step);
    } else {
        m_bSelected = 0;
        return 0;
    }
    return 1;
}

int Torbel::PressHeader(int x, int y)
{
    if (m_bVScroll && x >= m_rcVBar.left())
        return 0;
    int32_t *key = nullptr;
    if (inside(m_rcNameHead, x, y))
        key = &m_bSortName;
    else if (inside(m_rcDateHead, x, y))
        key = &m_bSortTime;
    else if (inside(m_rcSizeHead, x, y))
        key = &m_bSortSize;
    if (!key)
        return 0;
    m_bSortName = m_bSortTime = m_bSortSize = 0;
    *key = 1;
    m_bDescending = m_bDescending == 0 ? 1 : 0;
    m_bReload = 1;
    return 1;
}

int Torbel::Move(int x, int y)
{
    if (m_bVSliderDrag) {
        const int largest = GetMaxMoveSize();
        const int room = torbel_geometry::clampToInt(torbel_geometry::height(m_rcVTrack) - m_vBar.GetSliderLength());
        // Nothing to scroll, or no room for the slider to move: nothing to divide by.
        if (largest < 1 || room < 1)
            return 0;
        m_nVOffset = sliderOffset(m_nVOffset, checked_geometry::diff(y, m_ptVSlider[1]), room, largest);
        m_ptVSlider[0] = x;
        m_ptVSlider[1] = y;
        return 1;
    }
    if (m_bHSliderDrag) {
        const int largest = torbel_geometry::clampToInt(HorizontalRoom());
        const int room = torbel_geometry::clampToInt(torbel_geometry::width(m_rcHTrack) - m_hBar.GetSliderLength());
        if (largest < 1 || room < 1)
            return 0;
        m_nHOffset = sliderOffset(m_nHOffset, checked_geometry::diff(x, m_ptHSlider[0]), room, largest);
        m_ptHSlider[0] = x;
        m_ptHSlider[1] = y;
        return 1;
    }
    if (!m_bDragging)
        return 0;
    const int64_t h = int64_t(m_rcContent.bottom()) - m_rcContent.top();
    const int64_t total = ContentExtent();
    if (total <= h) {
        m_nVOffset = 0;
        return 0;
    }
    const int v = truncToInt(float(m_nVOffset) - float(checked_geometry::diff(y, m_ptDrag[1])));
    m_nVOffset = torbel_geometry::clampToInt(std::min<int64_t>(v < 1 ? 0 : v, total - (h + 1)));
    m_ptDrag[0] = x;
    m_ptDrag[1] = y;
    return 1;
}

int Torbel::Release()
{
    m_bDragging = 0;
    if (m_bVSliderDrag) {
        m_bVSliderDrag = 0;
        m_byVSliderPressed = 0;
        return 1;
    }
    if (m_bHSliderDrag) {
        m_bHSliderDrag = 0;
        m_byHSliderPressed = 0;
        return 1;
    }
    if (m_byDownPressed || m_byUpPressed || m_byLeftPressed || m_byRightPressed) {
        m_byDownPressed = m_byUpPressed = m_byLeftPressed = m_byRightPressed = 0;
        return 1;
    }
    return 0;
}

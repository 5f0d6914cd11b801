// What the file browser shows: the root level, the current folder with its
// sort order and name filters, search results, and custom icons by suffix.
#include <QPainter>

#include "object/torbel.h"
#include "listing/torbel_folder_listing.h"
#include "files/torbel_paths.h"
#include "files/torbel_root_identity.h"

namespace {

// Folders first, then by the chosen key: names A to Z, newest or largest
// first, each turned around by the order.
torbel_listing::Request listingRequest(const Torbel &o)
{
    torbel_listing::Request request;
    request.folder = o.m_strCurPath;
    request.nameFilters = o.m_listFilters;
    request.foldersOnly = o.m_bFoldersOnly != 0;
    const bool descending = o.m_bDescending != 0;
    if (o.m_bSortName) {
        request.reversed = descending;
    } else if (o.m_bSortTime || o.m_bSortSize) {
        request.key = o.m_bSortTime ? torbel_listing::SortKey::time : torbel_listing::SortKey::size;
        request.reversed = !descending;
    }
    return request;
}

} // namespace

bool Torbel::InsideRoots(const QString &path) const
{
    const bool lexical = torbel_paths::isInside(path, m_strUserRoot) || torbel_paths::isInside(path, m_strUsbRoot);
    return lexical && torbel_paths::realInside(path, {m_strUserRoot, m_strUsbRoot});
}

void Torbel::FileStorage()
{
    if (m_bSearchMode) {
        m_bReload = 0;
        return;
    }
    if (!m_bReload)
        return;
    m_bReload = 0;
    m_bDotsRemoved = 0;
    // The old listing goes before the new one is built: one listing in memory at a time.
    m_listShow.clear();
    // An empty path would name the working directory: only the roots lead
    // into the panel's storage.
    if (!InsideRoots(m_strCurPath))
        return;
    m_listShow = torbel_listing::list(listingRequest(*this), TakeRoots());
}

bool Torbel::ChangeFilePicture(QPainter *painter, int index, QRect &rect)
{
    if (m_vecIcons.isEmpty() || index < 0 || index >= m_listShow.size())
        return false;
    const QString suffix = m_listShow.at(index).suffix();
    bool drawn = false;
    for (const MImg_type &icon : qAsConst(m_vecIcons)) {
        if (icon.suffix == suffix) {
            painter->drawImage(QRect(rect.topLeft(), rect.size()), icon.image);
            drawn = true;
        }
    }
    return drawn;
}

void Torbel::ResetView()
{
    m_nVOffset = 0;
    m_nHOffset = 0;
    m_bSelected = 0;
}

void Torbel::OpenFolder(const QString &path)
{
    m_bSearchMode = 0;
    m_strCurPath = path;
    ResetView();
    m_bReload = 1;
}

void Torbel::OpenRoot(const QString &root)
{
    OpenFolder(root);
    m_bAtRoot = 0;
}

void Torbel::ShowRootLevel()
{
    m_bAtRoot = 1;
}

void Torbel::GoUp()
{
    // A current folder that is empty, a root, or outside the roots goes back
    // to the root level instead of climbing further.
    if (m_strCurPath == m_strUserRoot || m_strCurPath == m_strUsbRoot || !InsideRoots(m_strCurPath)) {
        ShowRootLevel();
        return;
    }
    QStringList parts = m_strCurPath.split(QLatin1Char('/'));
    parts.removeLast();
    m_strCurPath = parts.join(QLatin1Char('/'));
}

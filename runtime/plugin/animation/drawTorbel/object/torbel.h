#pragma once
// The file-browser runtime object: the panel's user storage and the USB stick
// as a list or an icon view, touch and scroll handling, path outputs and the
// script methods with their file operations, confined to the two roots.
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QList>
#include <QPen>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <cstdint>

#include "drawobj.h"
#include "kv_linguist.h"
#include "kv_utils.h"

class QPainter;
class IScriptArgs;
namespace torbel_roots {
class RootIdentity;
struct ConfinedEntry;
}

// Geometry of one scroll bar.
class CScrollBar {
public:
    void CalcSliderLength();
    int GetSliderLength() const;
    int CalcSliderPos(int offset) const;

    int32_t m_nTrack = 0; // track length between the arrow buttons
    int32_t m_nPage = 0; // visible extent of the content
    int32_t m_nTotal = 0; // whole extent of the content
    int32_t m_nSlider = 0; // computed slider length
    int32_t m_nMinSlider = 25;
};

// One custom icon: the picture shown for files with this suffix.
struct MImg_type {
    QImage image;
    QString suffix;
};

// One path output: the configured text (kept, unused at run time) and the
// string variable that receives the path.
struct PathOutput {
    Kv::utils::String text;
    int32_t id = 0;
};

class Torbel : public CDrawObj {
public:
    class clazz_cTorbel : public rtti::clazz_c {
    public:
        rtti::object_c *new_instance() const override;
        std::string get_name() const override { return "Torbel"; }
        int get_id() const override { return 0x6000; }
    };

    static const rtti::clazz_c &get_static_class();

    Torbel();
    ~Torbel() override;

    // rtti::object_c
    const rtti::clazz_c &get_class() const override;
    bool instance_of(const rtti::clazz_c &clazz) const override;
    void *cast(const rtti::clazz_c &clazz) const override;

    // draw_object_c
    void Draw(QPainter *painter) override;
    void get_region(int &left, int &top, int &right, int &bottom) override;
    int get_ani_flag() override;
    int RunAndDrawObj(int code, int x, int y) override;
    int SvrGetProp(void *record) override;
    int SvrSetProp(void *record) override;
    int SvrRunFunc(void *record) override;
    int deserialize(Kv::utils::IBuffer *source) override;

    // Listing (listing/torbel_listing.cpp)
    void FileStorage();
    bool ChangeFilePicture(QPainter *painter, int index, QRect &rect);

    // Painting (paint/torbel_paint.cpp, torbel_icons.cpp, torbel_scroll.cpp)
    void DrawPathfile_Block(QPainter *painter);
    void DrawRootdirectory_Block(QPainter *painter);
    void CalcVScroolRect();
    void DrawVScroll(QPainter *painter);
    int GetMaxMoveSize();
    // The size column's text of display entry `index`: the size in whole units, rounded up.
    QString SizeText(int index) const;

    // Tree helpers of the script methods (methods/torbel_tree.cpp), on the
    // folder the method confined (never its path looked up again),
    // `folderPath` naming it in the results. A walk that reaches its bound,
    // meets a root or leaves the root's file system answers -1 (search, size)
    // or false.
    int FindFile(const torbel_roots::ConfinedEntry &folder, const QString &folderPath, const QString &name,
                 const torbel_roots::RootIdentity &roots);
    bool removeDir(const torbel_roots::ConfinedEntry &folder, const torbel_roots::RootIdentity &roots);
    int64_t GetdirFileSize(const torbel_roots::ConfinedEntry &folder, const torbel_roots::RootIdentity &roots);

    // --- members, in declaration order ---
    double m_dFrameworkVersion = 0;
    double m_dHostVersion = 0;
    int32_t m_nObjVersion = 1;
    Kv::linguist::qovi_font_c m_fontFile;
    Kv::linguist::qovi_font_c m_fontTitle;
    Kv::linguist::qovi_font_c m_fontIcon;
    uint32_t m_crBack = 3;
    int32_t m_bBack = 1;
    uint32_t m_crTitleBar = 3;
    int32_t m_bTitleBar = 1;
    uint32_t m_crBorder = 3;
    int32_t m_bShowBorder = 1;
    uint32_t m_crSelect = 3;
    int32_t m_bSelect = 1;
    uint32_t m_crTitleText = 3;
    uint32_t m_crFileText = 3;
    uint32_t m_crIconText = 3;
    int32_t m_nBorderWidth = 1;
    Kv::utils::String m_strNameTitle;
    Kv::utils::String m_strDateTitle;
    Kv::utils::String m_strSizeTitle;
    int32_t m_nTitleHeight = 1;
    int32_t m_nNameWidth = 1;
    int32_t m_nDateWidth = 1;
    int32_t m_nSizeWidth = 1;
    int32_t m_nRowHeight = 1;
    int32_t m_nIconSize = 1;
    int32_t m_nViewMode = 0;
    int32_t m_bVScroll = 1;
    int32_t m_bHScroll = 1;
    int32_t m_nFileType = 0;
    int32_t m_bShowUsb = 0;
    int32_t m_bShowUser = 0;
    PathOutput m_outFolder;
    PathOutput m_outName;
    PathOutput m_outPath;
    int32_t m_nVisibleMode = 0;
    Kv::utils::MemoryBuffer m_bufVisible;
    QString m_qstrNameTitle;
    QString m_qstrDateTitle;
    QString m_qstrSizeTitle;
    int32_t m_rcObject[4] = {0, 0, 0, 0};
    QFont m_qfTitle;
    QFont m_qfFile;
    QFont m_qfIcon;
    QRect m_rcFrame;
    QPen m_penLine;
    int32_t m_nLastIndex = 0;
    int32_t m_nFirstIndex = 0;
    QImage m_imgFolder;
    QImage m_imgDocument;
    QVector<MImg_type> m_vecIcons;
    int32_t m_bFound = 0;
    int32_t m_bSearchMode = 0;
    int32_t m_bReload = 1;
    int32_t m_bJustOpened = 0;
    QRect m_rcNameHead;
    QRect m_rcDateHead;
    QRect m_rcSizeHead;
    QRect m_rcTitleBar;
    float m_fTitleQuarter = 0;
    float m_fRowQuarter = 0;
    QString m_strCurPath;
    int32_t m_bAtRoot = 1;
    QRect m_rcContent;
    QRect m_rcRows;
    QRect m_rcUserRoot;
    QRect m_rcUsbRoot;
    QString m_strUserPrefix = QStringLiteral("$QOVI_DIR_USER");
    QString m_strUserRoot = QStringLiteral("/storage/user_dir");
    QString m_strUsbPrefix;
    QString m_strUsbRoot = QStringLiteral("/media/usb0");
    QStringList m_listFilters;
    QList<QFileInfo> m_listShow;
    QList<QFileInfo> m_listFind;
    QString m_strUnit = QStringLiteral("B");
    int32_t m_nUnit = 0;
    int32_t m_nShown = 0;
    int32_t m_bFoldersOnly = 0;
    int32_t m_bSortSize = 0;
    int32_t m_bSortName = 0;
    int32_t m_bSortTime = 0;
    int32_t m_bDescending = 0;
    int32_t m_bSelected = 0;
    int32_t m_bUsbSelected = 0;
    int32_t m_bUserSelected = 0;
    int64_t m_llClickTick = 0;
    int32_t m_ptClick[2] = {0, 0};
    int32_t m_nSelIndex = 0;
    int32_t m_nDblDistance = 10;
    int32_t m_nDblMinMs = 30;
    int32_t m_nDblMaxMs = 500;
    int32_t m_ptDrag[2] = {0, 0};
    int32_t m_bDragging = 0;
    CScrollBar m_vBar;
    CScrollBar m_hBar;
    int32_t m_nBarWidth = 28;
    int32_t m_nVOffset = 0;
    int32_t m_bVSliderDrag = 0;
    int32_t m_nItemCount = 0;
    int32_t m_ptVSlider[2] = {0, 0};
    QRect m_rcVBar;
    QRect m_rcVTrack;
    QRect m_rcUp;
    QRect m_rcDown;
    QRect m_rcVSlider;
    uint8_t m_byUpPressed = 0;
    uint8_t m_byDownPressed = 0;
    uint8_t m_byVSliderPressed = 0;
    int32_t m_nHOffset = 0;
    int32_t m_bHSliderDrag = 0;
    int32_t m_ptHSlider[2] = {0, 0};
    QRect m_rcHBar;
    QRect m_rcHTrack;
    QRect m_rcLeft;
    QRect m_rcRight;
    QRect m_rcHSlider;
    uint8_t m_byLeftPressed = 0;
    uint8_t m_byRightPressed = 0;
    uint8_t m_byHSliderPressed = 0;
    QRect m_rcArea;
    QRect m_rcBars;
    float m_fIconMargin = 0;
    QRect m_rcCell;

private:
    // The display list holds no "." or ".." entry any more (set by the
    // painters, cleared whenever the list is replaced).
    int32_t m_bDotsRemoved = 0;

public:
    // Listing state changes (listing/torbel_listing.cpp)
    void OpenFolder(const QString &path);
    void OpenRoot(const QString &root);
    void ShowRootLevel();
    void GoUp();
    void ResetView();
    // True when the path lies in a root and its real location does too.
    bool InsideRoots(const QString &path) const;

private:
    // Painting pieces (paint/torbel_paint.cpp)
    void RemoveDotEntries();
    void ComputeLayout();
    void DrawHeader(QPainter *painter);
    void DrawFolderRows(QPainter *painter);
    void DrawRootRows(QPainter *painter);
    void DrawListRow(QPainter *painter, int index, int64_t x0, int64_t y);
    void DrawRowText(QPainter *painter, const QRect &rect, const QString &text, int alignment, Qt::TextElideMode mode,
                     const QFont &font);
    void DrawEntryPicture(QPainter *painter, int index, QRect rect);
    void DrawIconCell(QPainter *painter, const QRect &cell, const QString &label, bool folder, int index,
                      bool highlighted);
    void DrawHighlight(QPainter *painter, const QRect &rect);
    void DrawBorder(QPainter *painter);
    void DrawScrollBars(QPainter *painter);
    void CalcHScrollRect();
    void DrawHScroll(QPainter *painter);
    void DrawCorner(QPainter *painter);
    int64_t ContentHeight() const;
    int64_t ContentExtent() const;
    int64_t ContentWidth() const;
    int64_t IconColumns() const;
    // The cell at (x0, y0) and the steps between cells, at least one pixel.
    QRect FirstCell(int64_t x0, int64_t y0) const;
    int CellWidth() const;
    int CellHeight() const;
    // The largest side a custom icon is drawn at, in the list or the icon view.
    int64_t CustomIconSide() const;

    // Visibility (torbel_run.cpp)
    int EvaluateVisibility(int code);

    // Touch pieces (touch/torbel_touch.cpp)
    int Press(int x, int y);
    int PressContent(int x, int y);
    int PressRoot(int x, int y);
    int PressEntry(int index);
    int PressVBar(int x, int y);
    int PressHBar(int x, int y);
    int PressHeader(int x, int y);
    int Move(int x, int y);
    int Release();
    bool IsDoublePress(int x, int y);
    void StepDown(int step);
    void StepRight(int step);
    int64_t HorizontalRoom() const;
    void WriteOutputs(const QString &folder, const QString &name, const QString &path, bool writeName);
    QString ScriptForm(const QString &path) const;

    // Script methods (methods/torbel_methods.cpp)
    void RunMethod(int method, IScriptArgs &args);
    // The path a script argument names, "" when it leaves its root or its
    // real location leaves the roots.
    QString ResolveScriptPath(const QString &argument) const;
    QString ConfinedPath(const QString &path, const QString &root) const;
    // The roots as they are now, by device and inode.
    torbel_roots::RootIdentity TakeRoots() const;
    bool IsRoot(const QString &path) const;
    QString RootOf(const QString &path) const;
    int DeleteEntry(const QString &path);
    int RenameEntry(const QString &path, const QString &newName);
    int CreateEntry(const QString &folder, const QString &name);
    int SetFoldersOnly(int value);
    int AddFilter(const QString &pattern);
    int DeleteFilter(const QString &pattern);
    int SetViewMode(int value);
    QString ModifiedDate(const QString &path) const;
    int Permission(const QString &path) const;
    int SizeResult(const QString &path);
    int SetFileIcon(const QString &picture, const QString &pattern);
    int SetSort(int key, int order);
    int Find(const QString &folder, const QString &name);
    int SetUnit(int unit);
};

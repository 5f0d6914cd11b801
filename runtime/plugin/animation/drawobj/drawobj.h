/*
 * Base runtime drawing object, created by the host through its rtti class and driven through the
 * draw_object_c interface. deserialize reads the base property stream in parts: appearance, event
 * records and animation connections. The connections in m_arrayAnimate and the records in
 * m_arrayEvent are owned here and freed by the destructor. RunAndDrawObj hands the host's code to
 * every connection, and the connections read and write this object's rectangle, pen and brush
 * colours, text and visibility/blink word through the accessors below.
 */
#pragma once
// Base of every runtime drawing object: rectangle, border pen and fill brush,
// visibility/blink word, name, operation log, script host, proxy, access right,
// animation connections and event records.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "afx_qt.h"
#include "draw_object.h"
#include "gui.h"
#include "kv_utils.h"

class QFont;
class QRegion;
namespace qovi_stream {
class FieldReader;
}
namespace Kv {
namespace linguist {
class qovi_font_c;
}
}

class CDrawObj : public draw_object_c {
public:
    class clazz_cCDrawObj : public rtti::clazz_c {
    public:
        // Returns a new heap object on each call, and the host takes ownership of it.
        rtti::object_c *new_instance() const override;
        std::string get_name() const override { return "CDrawObj"; }
        int get_id() const override { return 0x5037; }
    };

    static const rtti::clazz_c &get_static_class();

    CDrawObj();
    // Copying is deleted because the object owns raw connection and event pointers, and a copy
    // would delete them twice.
    CDrawObj(const CDrawObj &) = delete;
    CDrawObj &operator=(const CDrawObj &) = delete;

    // rtti::object_c (instance_of is draw_object_c's: cast is not null)
    const rtti::clazz_c &get_class() const override;
    void *cast(const rtti::clazz_c &clazz) const override;
    ~CDrawObj() override;

    // draw_object_c
    void Draw(QPainter *painter) override;
    void get_region(int &left, int &top, int &right, int &bottom) override;
    void set_region(int left, int top, int right, int bottom) override;
    int get_ani_flag() override;
    // Returns 1 if any connection's Run returned nonzero, otherwise 0.
    int RunAndDrawObj(int code, int x, int y) override;
    void ChangeObjToCell(int x1, int y1, int x2, int y2) override;
    void ChangeCellToObj(int x1, int y1, int x2, int y2) override;
    std::vector<CEventDispatch *> *get_event_dispatch_array() override;
    const char *get_draw_object_name() override;
    int SvrGetProp(void *record) override;
    int SvrSetProp(void *record) override;
    int SvrRunFunc(void *record) override;
    int get_access_right() override;
    int get_draw_object_visible() override;
    int deserialize(Kv::utils::IBuffer *source) override;
    void set_draw_object_host(Script::IHost *host) override;
    Script::IHost *get_draw_object_host() const override;
    int get_draw_object_operation_log_on() const override;
    std::string get_draw_object_log_info() const override;
    void set_proxy(draw_object_c *proxy) override;

    // CDrawObj's own table
    virtual int SvrGetTypeID();
    virtual void SvrOffset(long long dx, long long dy);
    // Save and Restore form a pair over the pen and brush colours and the border and fill flags;
    // the base ignores the third argument.
    virtual void RestoreBlinkColor(int penColor, int brushColor, int unused, unsigned border, unsigned fill);
    virtual void SaveBlinkColor(int &penColor, int &brushColor, int &unused, unsigned &border, unsigned &fill);
    virtual void DrawCellOne(QPainter *painter, CRect cell);
    // The base returns 0; the output connection writes text only to owners reporting 2.
    virtual int GetObjType();
    virtual void SvrSize(CRect &rect);
    virtual void GetValidateRgn(QRegion &region);
    virtual void GetValidateRect(CRect &rect);
    virtual void SvrCommitOperationLog(qovi_gui_run_and_draw_obj_action::qovi_operation_log_action action);
    virtual void GetObjText(Kv::utils::String &text);
    virtual void SetObjText(Kv::utils::String text);

    // The visibility and blink accessors split m_nVisibleBlink by digit; the old-visible and
    // first-fresh ones only read or store their own fields.
    int SvrGetOldVisible();
    int SvrGetObjVisible();
    void SvrSetObjVisible(unsigned visible);
    int SvrGetBlinkState();
    void SvrSetBlinkState(bool on);
    void SvrSetFirstFresh(unsigned value);
    int SvrGetFirstFresh();
    // Returns 1 for an empty rectangle, or while the tens digit of m_nVisibleBlink is 0.
    int mfCheckDraw();

    // Font and distance scaling between cell units and the box `rect`; they act
    // only while m_bUseTxtChange is set (the QFont forms also need `enabled`).
    void mfChangeFontCellToObj(CRect &rect, tagLOGFONTA &font);
    void mfChangeFontCellToObj(CRect &rect, Kv::linguist::qovi_font_c &font);
    void mfChangeFontCellToObj(CRect &rect, QFont &font, bool enabled);
    void mfChangeDistanceCellToObj(CRect &rect, int &distance);
    void mfChangeFontObjToCell(CRect &rect, tagLOGFONTA &font);
    void mfChangeFontObjToCell(CRect &rect, Kv::linguist::qovi_font_c &font);
    void mfChangeFontObjToCell(CRect &rect, QFont &font, bool enabled);
    void mfChangeDistanceObjToCell(CRect &rect, int &distance);

    int32_t m_nOldVisible = 0;
    int32_t m_nFirstFresh = 1;
    std::vector<CEventDispatch *> m_arrayEvent; // owned
    int32_t m_nExtra1 = 0;
    int32_t m_nExtra2 = 0;
    int32_t m_nAniFlag = 0;
    std::unique_ptr<CRect> m_pSizeRect;
    int32_t m_bSizeChanged = 0;
    // The output and visibility connections set this to 1 in InitObj when they are given an owner.
    int32_t m_bAnimated = 0;
    int32_t m_bBorder = 0;
    // lopnColor here and lbColor in m_logBrush are the colours that SaveBlinkColor and
    // RestoreBlinkColor move.
    tagLOGPEN m_logPen{};
    int32_t m_bFill = 0;
    CRect m_rect;
    tagLOGBRUSH m_logBrush{};
    uint32_t m_crText = 0;
    uint8_t m_byHeader = 10;
    // The destructor deletes each entry as a CAniObj*; null entries are skipped when running.
    CObArray m_arrayAnimate; // of CAniObj*, owned
    CString m_strName;
    Script::IHost *m_pHost = nullptr;
    int32_t m_bOperationLog = 0;
    CString m_strLogInfo;
    int32_t m_nVisibleBlink = 11; // ones digit: visible; tens digit: blink state
    draw_object_c *m_pProxy = nullptr;
    uint32_t m_nAccessRight = 0;

    // Static, so it is one flag for every object: setting it changes scaling for all of them.
    static inline bool m_bUseTxtChange = false;

private:
    // Parts of the base property stream (drawobj_stream.cpp).
    bool ReadAppearance(qovi_stream::FieldReader &r);
    bool ReadEvents(qovi_stream::FieldReader &r, Kv::utils::IBuffer &source);
    bool ReadAnimations(qovi_stream::FieldReader &r, Kv::utils::IBuffer &source);
    void DeleteAnimations();
    void DeleteEvents();
    bool HasBlinkAnimation() const;
};

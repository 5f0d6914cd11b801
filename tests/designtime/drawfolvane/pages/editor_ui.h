#pragma once
// The free curve's editor in this program: a DrawFolvane on the stand-in
// environment, its OnEditProperties run under a script of user input (and a
// watchdog), and the pages of the open sheet found through its window.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "dialog_helpers.h"
#include "environment.h"
#include "pages/folvane_pages.h"
#include "resource.h"
#include "ui_driver.h"

namespace editortest {

namespace ui = qovi::designtime::ui;
using qovi::designtime::CheckFault;
using qovi::designtime::EnvironmentConfig;
using qovi::designtime::StandInEnvironment;

// Every fault the environment took, also those the sheet reset since.
struct FaultLog : qovi::designtime::EnvironmentListener {
    void on_fault(const CheckFault &fault) override { faults.push_back(fault); }
    std::vector<CheckFault> faults;
};

inline std::wstring Wide(const CString &text)
{
    return std::wstring(text.GetString());
}
// Shown by its own style (the dialogs under test may have a hidden parent).
inline bool Shown(CWnd *window)
{
    return window != nullptr && (window->GetStyle() & WS_VISIBLE) != 0;
}
inline CString Text(UINT id)
{
    return LoadResString(id);
}

inline std::vector<BYTE> Body(DrawFolvane &object)
{
    COwnerArchive archive(COwnerArchive::modeStore);
    object.StoreData(&archive);
    archive.SetStoreMode(COwnerArchive::modeLoad);
    CByteArray bytes;
    bytes.SetSize(archive.GetBufferSize());
    archive.ReadArray(bytes);
    return std::vector<BYTE>(bytes.GetData(), bytes.GetData() + bytes.GetSize());
}

// A complete XY curve from a CSV file.
inline void CsvFileCurve(_CURVE_PROP &curve, const wchar_t *xColumn = L"1")
{
    curve.m_bUse = 1;
    curve.m_nSourceType = 1;
    curve.m_csvFile.m_strFilePath = L"data.csv";
    curve.m_csvFile.m_strStartLine = L"2";
    curve.m_csvFile.m_strXColumn = xColumn;
    curve.m_csvFile.m_strYColumn = L"3";
}

// The group G1 and its two members, real variables.
inline EnvironmentConfig GroupConfig()
{
    EnvironmentConfig config;
    config.variables = {{L"温度", 1, 2}, {L"压力", 2, 2}};
    config.groups.push_back({L"G1", std::nullopt, {L"温度", L"压力"}});
    return config;
}

class Editor : public testing::Test {
protected:
    void Make(EnvironmentConfig config = {})
    {
        object.reset();
        environment = std::make_unique<StandInEnvironment>(std::move(config));
        environment->set_listener(&log);
        record = DrawObjDllRecord{};
        record.m_pQoviSet = environment.get();
        object = std::make_unique<DrawFolvane>(environment.get());
        object->SetObjRecord(&record);
        script = std::make_unique<ui::Script>();
    }
    void SetUp() override { Make(); }
    void TearDown() override { object.reset(); }

    // Runs the editor; the script must finish and no window stay open.
    BOOL Edit()
    {
        const DWORD thread = ::GetCurrentThreadId();
        ui::Watchdog watchdog(30, "the free-curve editor", [thread] { return ui::DescribeOpenWindows(thread); });
        // A failed step leaves the sheet open until the watchdog ends the
        // program: say which step it was at once.
        script->OnFailure(
            [](const std::string &failure) { std::fprintf(stderr, "script failed: %s\n", failure.c_str()); });
        script->Start();
        const BOOL result = object->OnEditProperties();
        script->Stop();
        ui::ReleaseModifiers();
        EXPECT_FALSE(script->Failed()) << script->Failure();
        EXPECT_TRUE(script->Finished()) << "the sheet closed at " << script->Position();
        EXPECT_EQ(0, ui::CountVisibleWindows(thread)) << ui::DescribeOpenWindows(thread);
        return result;
    }

    // The open sheet and its pages (valid inside the script's steps).
    static COwnerSheet *Sheet()
    {
        for (HWND window = ::GetActiveWindow(); window != nullptr; window = ::GetWindow(window, GW_OWNER))
            if (auto *sheet = dynamic_cast<COwnerSheet *>(CWnd::FromHandlePermanent(window)))
                return sheet;
        return nullptr;
    }
    template <class Page>
    static Page *PageAt(int tab)
    {
        COwnerSheet *sheet = Sheet();
        return sheet != nullptr ? dynamic_cast<Page *>(sheet->PageOfTab(tab)) : nullptr;
    }
    static CDrawPicPage1 *General() { return PageAt<CDrawPicPage1>(0); }
    static CDrawPicPage3 *Mark() { return PageAt<CDrawPicPage3>(1); }
    static CDrawPicPage2 *Curves() { return PageAt<CDrawPicPage2>(2); }
    static CDrawPicPage4 *Visibility() { return PageAt<CDrawPicPage4>(3); }

    void WaitForSheet()
    {
        script->Add("the sheet is open", [] { return Sheet() != nullptr && Sheet()->IsWindowVisible(); });
    }
    void SelectTab(int tab)
    {
        script->Do("select tab " + std::to_string(tab), [tab] {
            CRect item;
            Sheet()->TabControl().GetItemRect(tab, &item);
            CPoint center = item.CenterPoint();
            Sheet()->TabControl().ClientToScreen(&center);
            ui::Click(center);
        });
        script->Add("tab " + std::to_string(tab) + " shown",
                    [tab] { return Sheet()->PageOfTab(tab)->IsWindowVisible() != FALSE; });
    }
    // The visible control of this id under the window (pages share ids).
    static HWND Control(HWND top, int id)
    {
        struct Search {
            int id;
            HWND found;
        } search{id, nullptr};
        ::EnumChildWindows(
            top,
            [](HWND window, LPARAM data) -> BOOL {
                auto *s = reinterpret_cast<Search *>(data);
                if (::GetDlgCtrlID(window) != s->id || !::IsWindowVisible(window))
                    return TRUE;
                s->found = window;
                return FALSE;
            },
            reinterpret_cast<LPARAM>(&search));
        return search.found;
    }
    template <class Get>
    void Click(int id, Get window)
    {
        script->Do("click " + std::to_string(id), [id, window] {
            const HWND control = Control(window()->m_hWnd, id);
            ASSERT_NE(nullptr, control) << "no visible control " << id;
            ui::Click(ui::CenterOf(control));
        });
    }
    template <class Get>
    void SetText(int id, const wchar_t *text, Get window)
    {
        script->Do("set text of " + std::to_string(id), [id, text, window] {
            const HWND control = Control(window()->m_hWnd, id);
            ASSERT_NE(nullptr, control) << "no visible control " << id;
            ::SetWindowTextW(control, text);
        });
    }
    void ClickSheet(int id)
    {
        Click(id, [] { return Sheet(); });
    }
    void AnswerBox(std::vector<ui::BoxText> &seen, int button = IDOK)
    {
        script->Add("answer a message box", [&seen, button] {
            const HWND box = ui::FindMessageBox();
            if (box == nullptr)
                return false;
            seen.push_back(ui::DescribeMessageBox(box));
            return ui::AnswerMessageBox(box, button);
        });
        script->Add("the box is gone", [] { return ui::FindMessageBox() == nullptr; });
    }
    // Check (with its box answered), then Cancel or OK.
    void Check(std::vector<ui::BoxText> &seen)
    {
        ClickSheet(IDC_OWNERSHEET_CHECK);
        AnswerBox(seen);
    }

    std::vector<std::wstring> FaultMessages() const
    {
        std::vector<std::wstring> messages;
        for (const CheckFault &fault : log.faults)
            messages.push_back(fault.message);
        return messages;
    }

    FaultLog log;
    std::unique_ptr<StandInEnvironment> environment;
    DrawObjDllRecord record{};
    std::unique_ptr<DrawFolvane> object;
    std::unique_ptr<ui::Script> script;
};

} // namespace editortest

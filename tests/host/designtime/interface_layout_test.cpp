// The environment's virtual tables: each operation in its slot, as a plug-in
// built against the real environment calls it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "qoviset_interfaces.h"

namespace {

// Under the Itanium C++ ABI (which mingw's g++ follows) a pointer to a
// virtual member holds 1 + the byte offset of its slot.
template <class Member>
std::ptrdiff_t slot_of(Member member)
{
    // Itanium member pointers are two words, a function word and a this-adjustment; any other
    // layout would make the arithmetic below meaningless.
    static_assert(sizeof(Member) == 2 * sizeof(std::ptrdiff_t), "Itanium member pointer");
    std::ptrdiff_t raw[2];
    // Copies the representation out instead of casting, since a member pointer cannot be converted
    // to integers directly.
    std::memcpy(raw, &member, sizeof raw);
    // A virtual member's word is odd (1 + offset), while a non-virtual one holds an aligned
    // function address, so a remainder other than 1 means the member is not virtual.
    EXPECT_EQ(raw[0] % static_cast<std::ptrdiff_t>(sizeof(void *)), 1) << "not a virtual member";
    // Example: slot 4 on a 64-bit build is stored as 1 + 4 * 8 = 33, and (33 - 1) / 8 gives back
    // 4.
    return (raw[0] - 1) / static_cast<std::ptrdiff_t>(sizeof(void *));
}

// A member's name for the failure message, with the slot slot_of found and the slot a plug-in
// calls.
struct Slot {
    const char *name;
    std::ptrdiff_t actual, expected;
};

void expect_slots(const std::vector<Slot> &slots)
{
    for (const Slot &s : slots)
        EXPECT_EQ(s.actual, s.expected) << s.name;
}

// Gaps in the expected numbers (1, 3, 5, 15, 17 to 20, 23, 24, 30) are slots of members this list
// does not check.
TEST(InterfaceLayout, IQoviSet)
{
    expect_slots({
        {"FindVariable", slot_of(&IQoviSet::FindVariable), 0},
        {"SelectVariable", slot_of(&IQoviSet::SelectVariable), 2},
        {"CompileExpression", slot_of(&IQoviSet::CompileExpression), 4},
        {"GetHostVersion", slot_of(&IQoviSet::GetHostVersion), 6},
        {"CreateFontObj", slot_of(&IQoviSet::CreateFontObj), 7},
        {"ReleaseFontObj", slot_of(&IQoviSet::ReleaseFontObj), 8},
        {"CreateMulLangUnit", slot_of(&IQoviSet::CreateMulLangUnit), 9},
        {"ReleaseMulLangUnit", slot_of(&IQoviSet::ReleaseMulLangUnit), 10},
        {"GetMultiLangManager", slot_of(&IQoviSet::GetMultiLangManager), 11},
        {"GetFontStreamFlag", slot_of(&IQoviSet::GetFontStreamFlag), 12},
        {"MarkVariableUsed", slot_of(&IQoviSet::MarkVariableUsed), 13},
        {"GetObjectNames", slot_of(&IQoviSet::GetObjectNames), 14},
        {"GetGroupMembers", slot_of(&IQoviSet::GetGroupMembers), 16},
        {"EditRights", slot_of(&IQoviSet::EditRights), 21},
        {"ShowHelp", slot_of(&IQoviSet::ShowHelp), 22},
        {"CheckExpression", slot_of(&IQoviSet::CheckExpression), 25},
        {"ResetCheckResult", slot_of(&IQoviSet::ResetCheckResult), 26},
        {"GetCheckResult", slot_of(&IQoviSet::GetCheckResult), 27},
        {"ReportError", slot_of(&IQoviSet::ReportError), 28},
        {"ResolveUndefinedName", slot_of(&IQoviSet::ResolveUndefinedName), 29},
        {"GetHostVersionEx", slot_of(&IQoviSet::GetHostVersionEx), 31},
    });
}

TEST(InterfaceLayout, IDesignFont)
{
    expect_slots({
        {"Serialize", slot_of(&IDesignFont::Serialize), 2},
        {"SetLogFont", slot_of(&IDesignFont::SetLogFont), 9},
        {"GetLogFont", slot_of(&IDesignFont::GetLogFont), 12},
        {"EditFont", slot_of(&IDesignFont::EditFont), 14},
        {"CopyFrom", slot_of(&IDesignFont::CopyFrom), 18},
    });
}

// IMulLangManager and IMulLangSetUnit share one list, but each slot counts from its own
// interface's table.
TEST(InterfaceLayout, MultiLanguage)
{
    expect_slots({
        {"GetDisplayText", slot_of(&IMulLangManager::GetDisplayText), 25},
        {"OnSheetOK", slot_of(&IMulLangManager::OnSheetOK), 41},
        {"OnSheetCancel", slot_of(&IMulLangManager::OnSheetCancel), 42},
        {"CreateEditWnd", slot_of(&IMulLangSetUnit::CreateEditWnd), 2},
        {"ExchangeText", slot_of(&IMulLangSetUnit::ExchangeText), 14},
        {"GetLanguageFlag", slot_of(&IMulLangSetUnit::GetLanguageFlag), 15},
    });
}

TEST(InterfaceLayout, PropertyPanel)
{
    expect_slots({
        {"RegisterProperty", slot_of(&IPropertyRegister::RegisterProperty), 1},
        {"GetColorAndFlag", slot_of(&IPropertyValues::GetColorAndFlag), 1},
        {"SetColorAndFlag", slot_of(&IPropertyValues::SetColorAndFlag), 2},
        {"GetFont", slot_of(&IPropertyValues::GetFont), 3},
        {"GetInteger", slot_of(&IPropertyValues::GetInteger), 4},
        {"SetFont", slot_of(&IPropertyValues::SetFont), 5},
        {"SetInteger", slot_of(&IPropertyValues::SetInteger), 7},
        {"GetText", slot_of(&IPropertyValues::GetText), 13},
        {"SetText", slot_of(&IPropertyValues::SetText), 15},
    });
}

// The record must be four pointer-sized fields with no padding, in this order, for plug-ins to
// find m_pQoviSet at the third pointer.
TEST(InterfaceLayout, RecordIsFourPointersInOrder)
{
    EXPECT_EQ(sizeof(DrawObjDllRecord), 4 * sizeof(void *));
    EXPECT_EQ(offsetof(DrawObjDllRecord, m_pObject), 0 * sizeof(void *));
    EXPECT_EQ(offsetof(DrawObjDllRecord, m_pUnused), 1 * sizeof(void *));
    EXPECT_EQ(offsetof(DrawObjDllRecord, m_pQoviSet), 2 * sizeof(void *));
    EXPECT_EQ(offsetof(DrawObjDllRecord, m_pHostContext), 3 * sizeof(void *));
}

} // namespace

// The environment's find and replace over the free curve's texts.
#include "folvane_private.h"

#include "object_tree.h"

// The pointers point into m_curves and stay valid only while the object lives. Only curves in use
// add their source texts, and for kind 1 the record is chosen by the table source, the same way
// the check chooses it. A group curve lists its times before its names. The outputs of all eight
// curves then follow, two texts each.
std::vector<CString *> DrawFolvane::CurveTexts()
{
    std::vector<CString *> texts;
    for (_CURVE_PROP &curve : m_curves) {
        if (curve.m_bUse == 0)
            continue;
        switch (curve.m_nSourceType) {
        case 0: {
            _GROUP_OBJECT &g = curve.m_group;
            texts.insert(texts.end(), {&g.m_strStartTime, &g.m_strEndTime, &g.m_strGroup, &g.m_strXValue, &g.m_strStep,
                                       &g.m_strYValue});
            break;
        }
        case 1:
            if (curve.m_csvTable.m_nCsvSource == 1) {
                _CSV_TABLE &t = curve.m_csvTable;
                texts.insert(texts.end(),
                             {&t.m_strVariable, &t.m_strStartLine, &t.m_strXColumn, &t.m_strStep, &t.m_strYColumn});
            } else {
                _CSV_FILE &f = curve.m_csvFile;
                texts.insert(texts.end(),
                             {&f.m_strFilePath, &f.m_strStartLine, &f.m_strXColumn, &f.m_strStep, &f.m_strYColumn});
            }
            break;
        case 2: {
            _CSV_STRING &s = curve.m_csvString;
            texts.insert(texts.end(), {&s.m_strXValue, &s.m_strXYValue, &s.m_strYValue, &s.m_strStep});
            break;
        }
        default: break;
        }
    }
    // Output names count even for a curve out of use.
    for (_CURVE_PROP &curve : m_curves)
        texts.insert(texts.end(), {&curve.m_strOutputX, &curve.m_strOutputY});
    return texts;
}

// The result is the number of replacements in all texts together. For any kind other than 2, only
// the visibility expression is searched.
int DrawFolvane::replaceName(int kind, const CString &oldName, const CString &newName)
{
    int count = 0;
    // Curve texts name variables (kind 2) only.
    if (kind == 2)
        for (CString *text : CurveTexts())
            count += ObjectTree::replaceName(*text, oldName, newName);
    return count + ObjectTree::replaceName(m_strVisibleExpr, oldName, newName);
}

// Unlike replaceName, this visits the curve texts for every call.
int DrawFolvane::replaceText(const CString &find, const CString &replacement, const ObjectMatcher &matcher)
{
    int count = 0;
    for (CString *text : CurveTexts())
        count += ObjectTree::replaceText(*text, find, replacement, matcher);
    return count + ObjectTree::replaceText(m_strVisibleExpr, find, replacement, matcher);
}

// The search stops at the first text that matches, curve texts before the visibility expression.
BOOL DrawFolvane::findText(const CString &find, const ObjectMatcher &matcher)
{
    for (CString *text : CurveTexts())
        if (ObjectTree::findText(*text, find, matcher))
            return TRUE;
    return ObjectTree::findText(m_strVisibleExpr, find, matcher) ? TRUE : FALSE;
}

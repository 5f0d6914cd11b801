// Folvane string source: lists of numbers held in string variables, either
// separate X and Y lists or one list of X, Y pairs.
#include <QString>
#include <QStringList>
#include <algorithm>
#include <limits>
#include <string>
#include <string_view>
#include <utility>

#include "object/curve_limits.h"
#include "object/folvane.h"
#include "sources/folvane_sources.h"
#include "sources/generated_x.h"

namespace XYPictureDomain {
namespace {

constexpr const char *kSourceFile = "folvane_string_source.cpp";
constexpr FaultSite kStringSite{"SvrAddXYDataFromString", kSourceFile};

// How many of `available` items a count takes: all (up to the cap) for 0;
// -1 when the count asks for more than there are.
int takenCount(int count, int available)
{
    if (count == 0)
        return std::min(available, kMaxCurvePoints);
    if (count > available)
        return -1;
    return std::max(count, 0);
}

// Parts a list must yield for `count` points of `perPoint` numbers each: the
// count asked for, or as many as the cap lets in for 0.
int wantedParts(int count, int perPoint)
{
    const long long points = count > 0 ? count : kMaxCurvePoints;
    return static_cast<int>(std::min<long long>(points * perPoint, std::numeric_limits<int>::max()));
}

// The non-empty parts of a text between occurrences of a separator, found one
// at a time, so that a huge list costs no more than the parts taken from it.
// The separators are ASCII: a part of UTF-8 text decodes as it would in the
// decoded whole.
class NonEmptyParts {
public:
    NonEmptyParts(std::string_view text, std::string_view separator) : m_text(text), m_separator(separator) {}

    bool next(std::string_view &part)
    {
        if (m_separator.empty())
            return false; // never a separator of the object's list
        while (m_pos <= m_text.size()) {
            size_t at = m_text.find(m_separator, m_pos);
            if (at == std::string_view::npos)
                at = m_text.size();
            part = m_text.substr(m_pos, at - m_pos);
            m_pos = at + m_separator.size();
            if (!part.empty())
                return true;
        }
        return false;
    }

private:
    std::string_view m_text;
    std::string_view m_separator;
    size_t m_pos = 0;
};

} // namespace

int Folvane::SvrAddXYDataFromString(int curve, int count, const Kv::utils::String &xString,
                                    const Kv::utils::String &yString, const Kv::utils::String &xyString,
                                    const Kv::utils::String &xStep, bool separate)
{
    if (!validPointCount(count)) {
        kStringSite.report(563, "SvrAddXYDataFromString函数，曲线点个数非法", __LINE__);
        return kBadSetting;
    }
    int step = 0;
    if (!readXStep(*this, trimmed(xStep), step)) {
        kStringSite.report(568, "SvrAddXYDataFromString函数，X步进值转换失败", __LINE__);
        return kBadSetting;
    }
    std::vector<float> x;
    std::vector<float> y;
    if (step > 0 || separate) {
        const Kv::utils::String yText = trimmed(yString);
        if (yText.empty()) {
            kStringSite.report(566, "SvrAddXYDataFromString函数，Y字符串非法", __LINE__);
            return kBadSetting;
        }
        if (const int result = ParseOneString(yText, y, count)) {
            kStringSite.report(567, "SvrAddXYDataFromString函数，Y字符串转换失败", __LINE__);
            return result;
        }
    }
    if (step > 0) {
        x = generatedX(y.size(), step);
    } else if (separate) {
        const Kv::utils::String xText = trimmed(xString);
        if (xText.empty()) {
            kStringSite.report(570, "SvrAddXYDataFromString函数，X变量值非法", __LINE__);
            return kBadSetting;
        }
        if (const int result = ParseOneString(xText, x, count)) {
            kStringSite.report(569, "SvrAddXYDataFromString函数，X变量值转换失败", __LINE__);
            return result;
        }
    } else {
        const Kv::utils::String xyText = trimmed(xyString);
        if (xyText.empty()) {
            kStringSite.report(564, "SvrAddXYDataFromString函数，XY字符串非法", __LINE__);
            return kBadSetting;
        }
        if (const int result = ParseXYString(xyText, x, y, count)) {
            kStringSite.report(565, "SvrAddXYDataFromString函数，XY字符串转换失败", __LINE__);
            return result;
        }
    }
    const size_t points = std::min(x.size(), y.size());
    x.resize(points);
    y.resize(points);
    StoreCurveData(curve, x, y, step > 0, step);
    return kLoaded;
}

int Folvane::ParseStringBySeparator(const Kv::utils::String &text, QStringList &out, int most)
{
    // Two parts tell whether a separator splits the list at all.
    const int kept = std::max(most, 2);
    for (const Kv::utils::String &separator : m_vecSeparators) {
        NonEmptyParts parts(text.str(), separator.str());
        QStringList found;
        std::string_view part;
        while (found.size() < kept && parts.next(part))
            found.push_back(QString::fromUtf8(part.data(), static_cast<int>(part.size())));
        if (found.size() > 1) {
            out = std::move(found);
            return kLoaded;
        }
    }
    reportFault(560, "ParseXYString函数，数据格式错误", "ParseStringBySeparator", kSourceFile, __LINE__);
    return kNoSeparator;
}

int Folvane::ParseOneString(const Kv::utils::String &name, std::vector<float> &out, int count)
{
    std::string text;
    if (!stringSetting(name, text))
        FaultSite{"ParseOneString", kSourceFile}.notice(559, "ParseOneString函数，字符串转换失败", __LINE__);
    QStringList parts;
    if (const int result = ParseStringBySeparator(std::move(text), parts, wantedParts(count, 1)))
        return result;
    const int taken = takenCount(count, parts.size());
    if (taken < 0) {
        reportFault(563, "ParseOneString函数，Count超过了可供读取的数量", "ParseOneString", kSourceFile, __LINE__);
        return kBadSetting;
    }
    for (int i = 0; i < taken; ++i)
        out.push_back(parts[i].toFloat());
    return kLoaded;
}

int Folvane::ParseXYString(const Kv::utils::String &name, std::vector<float> &x, std::vector<float> &y, int count)
{
    std::string text;
    if (!stringSetting(name, text))
        FaultSite{"ParseXYString", kSourceFile}.notice(561, "ParseXYString函数，字符串转换失败", __LINE__);
    QStringList parts;
    if (const int result = ParseStringBySeparator(std::move(text), parts, wantedParts(count, 2)))
        return result;
    const int taken = takenCount(count, parts.size() / 2);
    if (taken < 0) {
        reportFault(573, "ParseXYString函数，Count超过了可供读取的数量", "ParseXYString", kSourceFile, __LINE__);
        return kBadSetting;
    }
    for (int k = 0; k < taken; ++k) {
        x.push_back(parts[2 * k].toFloat());
        y.push_back(parts[2 * k + 1].toFloat());
    }
    return kLoaded;
}

} // namespace XYPictureDomain

// Folvane history source: the newest stored records of a group object's
// variables, read through the host's DataSave_* calls.
#include <QDateTime>
#include <QString>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "object/curve_limits.h"
#include "datasave.h"
#include "object/folvane.h"
#include "sources/folvane_sources.h"
#include "sources/generated_x.h"

namespace XYPictureDomain {
namespace {

constexpr const char *kSourceFile = "folvane_history_source.cpp";
constexpr FaultSite kSite{"SvrAddXYDataFromGroupObject", kSourceFile};
// Month and day may have one or two digits, while hours, minutes and seconds need two.
constexpr const char *kTimeFormat = "yyyy-M-d hh:mm:ss";

QString localText(const std::string &text)
{
    // Time texts are decoded with the local 8-bit encoding, not UTF-8.
    return QString::fromLocal8Bit(text.data(), static_cast<int>(text.size()));
}

// Seconds of a "yyyy-M-d hh:mm:ss" local time; false when the text is no such time.
bool parseTime(const QString &text, time_t &seconds)
{
    // The text is read as local time and must match kTimeFormat exactly, otherwise isValid fails.
    const QDateTime time = QDateTime::fromString(text, QLatin1String(kTimeFormat));
    if (!time.isValid())
        return false;
    seconds = static_cast<time_t>(time.toSecsSinceEpoch());
    return true;
}

template <class T>
double valueAs(const __tagQOVI_VARIANT &record)
{
    T value;
    // memcpy copies the leading sizeof(T) bytes of the record's value field, so no pointer cast
    // aliases the field, and the value is then widened to double.
    std::memcpy(&value, &record.value, sizeof value);
    return static_cast<double>(value);
}

// The records to read: the newest `count`, or the newest 20480 for count 0.
struct ReadWindow {
    int first;
    int number;
};

// Picks the newest records. For total 100 and count 30 it gives first 70 and number 30. For count
// 0 and total 30000 it gives first 9520 and number 20480, and for total 500 it gives first 0 and
// number 500. With a positive count the caller has already refused total < count.
ReadWindow newestRecords(int total, int count)
{
    if (count > 0)
        return {total - count, count};
    return {std::max(total - kMaxCurvePoints, 0), std::min(total, kMaxCurvePoints)};
}

std::vector<float> narrowed(const std::vector<double> &values)
{
    return std::vector<float>(values.begin(), values.end());
}

// Values that alternate X, Y into the two series.
void splitPairs(const std::vector<double> &values, std::vector<float> &x, std::vector<float> &y)
{
    // Values are taken two at a time, so an odd last value is dropped: 5 values give 2 points.
    x.reserve(values.size() / 2);
    y.reserve(values.size() / 2);
    for (size_t i = 0; i + 1 < values.size(); i += 2) {
        x.push_back(static_cast<float>(values[i]));
        y.push_back(static_cast<float>(values[i + 1]));
    }
}

} // namespace

int ReadData(__tagQOVI_VARIANT *records, int n, void *user)
{
    // Values appended before an unknown type stay in the buffer when -1 is returned.
    if (!records || n <= 0 || !user)
        return -1;
    // `user` must be the Folvane handed to DataSave_Read. Values are appended to its buffer, which
    // the caller clears before reading.
    std::vector<double> &history = static_cast<Folvane *>(user)->m_vecHistory;
    for (int i = 0; i < n; ++i) {
        const __tagQOVI_VARIANT &record = records[i];
        switch (record.type) {
        case QOVI_VT_INT16: history.push_back(valueAs<int16_t>(record)); break;
        case QOVI_VT_INT32: history.push_back(valueAs<int32_t>(record)); break;
        case QOVI_VT_FLOAT: history.push_back(valueAs<float>(record)); break;
        case QOVI_VT_DOUBLE: history.push_back(valueAs<double>(record)); break;
        default: return -1;
        }
    }
    return 0;
}

int Folvane::SvrAddXYDataFromGroupObject(int curve, int count, const Kv::utils::String &group,
                                         const Kv::utils::String &xVariable, const Kv::utils::String &yVariable,
                                         const Kv::utils::String &startTime, const Kv::utils::String &endTime,
                                         const Kv::utils::String &xStep)
{
    if (!validPointCount(count)) {
        kSite.report(550, "SvrAddXYDataFromGroupObject函数，曲线点个数非法", __LINE__);
        return kBadSetting;
    }
    const Kv::utils::String groupName = trimmed(group);
    if (groupName.empty()) {
        kSite.report(551, "SvrAddXYDataFromGroupObject函数，组对象非法", __LINE__);
        return kBadSetting;
    }
    const Kv::utils::String yName = trimmed(yVariable);
    if (yName.empty()) {
        kSite.report(552, "SvrAddXYDataFromGroupObject函数，Y变量非法", __LINE__);
        return kBadSetting;
    }
    const Kv::utils::String startName = trimmed(startTime);
    if (startName.empty()) {
        kSite.report(553, "SvrAddXYDataFromGroupObject函数，起始时间非法", __LINE__);
        return kBadSetting;
    }
    std::string startText;
    if (!stringSetting(startName, startText))
        kSite.report(554, "SvrAddXYDataFromGroupObject函数，起始时间转换失败", __LINE__);
    const Kv::utils::String endName = trimmed(endTime);
    if (endName.empty()) {
        // An empty end time is only logged, with no monitor entry and no code.
        kSite.log("SvrAddXYDataFromGroupObject函数，终点时间非法", __LINE__);
        return kBadSetting;
    }
    std::string endText;
    if (!stringSetting(endName, endText))
        kSite.report(554, "SvrAddXYDataFromGroupObject函数，终点时间转换失败", __LINE__);

    int step = 0;
    if (!readXStep(*this, trimmed(xStep), step)) {
        kSite.report(555, "SvrAddXYDataFromGroupObject函数，X步进值转换失败", __LINE__);
        return kBadSetting;
    }
    const Kv::utils::String xName = trimmed(xVariable);
    // The pointers come from xName and yName, which outlive the DataSave calls. X is asked first,
    // so for step 0 splitPairs takes the values as X, Y pairs.
    std::vector<const char *> names;
    if (step == 0) {
        if (xName.empty()) {
            kSite.report(556, "SvrAddXYDataFromGroupObject函数，X变量值转换失败", __LINE__);
            return kBadSetting;
        }
        names.push_back(xName.c_str());
    }
    names.push_back(yName.c_str());

    time_t start = 0;
    time_t end = -1;
    const QString endQ = localText(endText);
    // The end text "-1" is not parsed and leaves end at -1. A start or end that fails to parse
    // returns without a report.
    if (!parseTime(localText(startText), start) || (endQ != QLatin1String("-1") && !parseTime(endQ, end)))
        return kBadSetting;

    void *handle = nullptr;
    if (DataSave_Open(&handle, groupName.c_str(), names.data(), static_cast<int>(names.size()), start, end, 0) != 0) {
        kSite.report(592, "SvrAddXYDataFromGroupObject函数，DataSave_Open失败", __LINE__);
        return kHistoryFailed;
    }
    const int total = DataSave_GetCount(handle);
    // The handle is closed before refusing, whatever the close reports.
    if (count > 0 && total < count) {
        kSite.report(550, "SvrAddXYDataFromGroupObject函数，Count超过了可供读取的数量", __LINE__);
        if (DataSave_Close(&handle) != 0) {
            kSite.report(594, "SvrAddXYDataFromGroupObject函数，DataSave_Read失败", __LINE__);
            return kHistoryFailed;
        }
        return kBadSetting;
    }
    const ReadWindow window = newestRecords(total, count);
    // ReadData only appends, so the buffer must start empty.
    m_vecHistory.clear();
    if (DataSave_Read(handle, window.first, window.number, ReadData, this) != 0)
        kSite.report(593, "SvrAddXYDataFromGroupObject函数，DataSave_Read失败", __LINE__); // what was read is kept
    // The handle is closed before any check so it is not left open, and the swap leaves
    // m_vecHistory empty without copying the values.
    const bool closed = DataSave_Close(&handle) == 0;
    std::vector<double> values;
    values.swap(m_vecHistory);
    if (!closed) {
        kSite.report(594, "SvrAddXYDataFromGroupObject函数，DataSave_Read失败", __LINE__);
        return kHistoryFailed;
    }
    if (values.empty()) {
        kSite.report(557, "SvrAddXYDataFromGroupObject函数，获取存盘数据失败", __LINE__);
        return kHistoryFailed;
    }
    // With a positive step only Y was requested, so every value is a Y value and X is generated
    // from the step.
    if (step > 0) {
        const std::vector<float> y = narrowed(values);
        StoreCurveData(curve, generatedX(y.size(), step), y, true, step);
        return kLoaded;
    }
    // Pair mode needs exactly two values per record of the window. For 30 records that is 60
    // values, so a partial or failed read is refused here.
    if (values.size() != 2 * static_cast<size_t>(window.number))
        return kHistoryFailed;
    std::vector<float> x;
    std::vector<float> y;
    splitPairs(values, x, y);
    StoreCurveData(curve, x, y, false, step);
    return kLoaded;
}

} // namespace XYPictureDomain

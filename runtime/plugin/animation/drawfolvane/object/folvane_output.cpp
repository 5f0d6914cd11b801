// Folvane touch output: the curve value at a touch into the X and Y output
// variables, as a real or else as an integer.
#include "object/folvane_output.h"

#include "object/folvane.h"
#include "object/folvane_report.h"
#include "store/pic_types.h"
#include "rtdb.h"

namespace XYPictureDomain {
namespace {

constexpr const char *kSourceFile = "folvane_output.cpp";

// Only these values have an integer truncation; NaN and the rest fail the write.
bool truncatesToInt(float value)
{
    const double v = value;
    return v > -2147483649.0 && v < 2147483648.0;
}

} // namespace

bool writeRealOrInteger(int id, float value)
{
    if (Rtdb_SvrSetFloat(id, static_cast<double>(value), 0, 0) == 0)
        return true;
    return truncatesToInt(value) && Rtdb_SvrSetInt(id, static_cast<int>(value), 0, 0) == 0;
}

void Folvane::OutputVarToIDXY(int xId, int yId, POINT_VALUE value)
{
    if (xId >= 0 && !writeRealOrInteger(xId, value.x))
        reportFault(590, "OutputVarToIDXY函数，检视输出变量X失败", "OutputVarToIDXY", kSourceFile, __LINE__);
    if (yId >= 0 && !writeRealOrInteger(yId, value.y))
        reportFault(591, "OutputVarToIDXY函数，检视输出变量Y失败", "OutputVarToIDXY", kSourceFile, __LINE__);
}

} // namespace XYPictureDomain

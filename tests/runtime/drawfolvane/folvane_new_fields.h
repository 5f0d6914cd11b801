#pragma once
// The shared stream layout under the runtime tests' names, and the fields
// these tests take as a newly created object's: an environment answering
// major 3.3 and minor 2.5883, and curves named 曲线N.
#include "folvane_stream_layout.h"

namespace folvane_test {

using folvane_stream::BodyLayout;
using folvane_stream::CurveFields;
using folvane_stream::FolvaneFields;
using folvane_stream::FolvaneStreamWriter;
using folvane_stream::ItemMark;
using folvane_stream::StoredPen;

inline FolvaneFields newFields()
{
    FolvaneFields f;
    f.hostVersion = folvane_stream::hostVersion(3.3f, 2.5883f);
    f.nameCurves("曲线%d");
    return f;
}

} // namespace folvane_test

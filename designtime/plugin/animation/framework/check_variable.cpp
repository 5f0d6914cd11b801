// CheckVariable and CheckVariableType. The messages are fixed Chinese texts
// in both plug-ins.
#include "check_variable.h"

#include <algorithm>
#include <iterator>

namespace {

// For each code in kCodes that appears among the allowed values, the type fits when it equals that
// code or is 0. Example: with allowed {1,0,0,0,0}, types 1 and 0 fit, type 2 does not, and no type
// fits when none of the five codes is allowed.
bool TypeFits(int type, const int (&allowed)[5])
{
    static const int kCodes[] = {1, 2, 4, -1, 3};
    for (int code : kCodes) {
        const bool offered = std::find(std::begin(allowed), std::end(allowed), code) != std::end(allowed);
        if (offered && (type == code || type == 0))
            return true;
    }
    return false;
}

} // namespace

// Fails without an environment and passes an empty name unchecked. An unknown name or a type that
// does not fit is reported and fails. A fitting name is marked used with code 2. Locals stand in
// for a null id or type.
bool CheckVariableType(CDrawObjDll *owner, CString name, int *id, int *type, int t1, int t2, int t3, int t4, int t5)
{
    IQoviSet *qoviSet = owner != nullptr ? owner->GetIQoviSet() : nullptr;
    if (qoviSet == nullptr)
        return false;
    if (name.IsEmpty())
        return true;

    int localId = 0;
    int localType = 0;
    int *idOut = id != nullptr ? id : &localId;
    int *typeOut = type != nullptr ? type : &localType;
    if (!qoviSet->FindVariable(name, idOut, typeOut)) {
        qoviSet->ReportError(name, L"未知对象", owner);
        return false;
    }
    if (!TypeFits(*typeOut, {t1, t2, t3, t4, t5})) {
        qoviSet->ReportError(name, L"变量类型不匹配！", owner);
        return false;
    }
    qoviSet->MarkVariableUsed(name, 2);
    return true;
}

// CheckVariableType with the found type discarded.
bool CheckVariable(CDrawObjDll *owner, CString name, int *id, int t1, int t2, int t3, int t4, int t5)
{
    int type = 0;
    return CheckVariableType(owner, name, id, &type, t1, t2, t3, t4, t5);
}

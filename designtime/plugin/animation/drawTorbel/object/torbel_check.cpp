// The file browser's configuration check: the ids of its three outputs, then
// the visibility program.
#include "torbel_private.h"

#include "check_variable.h"

namespace {

// Unused type slots of CheckVariable.
constexpr int kNoType = 0;
// No variable: the runtime writes no output whose id is this.
constexpr int kNoVariable = -1;

} // namespace

bool DrawDllName::CheckOutput(TorbelOutput &output)
{
    // The id of an earlier check or the placeholder default never survives:
    // it would send the path to a variable that no longer has this name.
    output.m_nOutVarId = kNoVariable;
    if (output.m_strOutVar.IsEmpty())
        return true;
    int id = kNoVariable;
    if (!CheckVariable(this, output.m_strOutVar, &id, kQoviVarText, kNoType, kNoType, kNoType, kNoType))
        return false;
    output.m_nOutVarId = id;
    return true;
}

int DrawDllName::Generate()
{
    if (m_pQoviSet == nullptr)
        return 1;
    bool outputsFound = true;
    for (TorbelOutput *output : Outputs())
        outputsFound = CheckOutput(*output) && outputsFound;
    const bool compiled = m_pQoviSet->CompileExpression(m_strVisibleExpr, &m_arrVisibleProg, 2) != FALSE;
    return outputsFound && compiled ? 1 : 0;
}

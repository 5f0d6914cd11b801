#include "aniobj.h"

CAniObj::~CAniObj() = default;

int CAniObj::GetObjType()
{
    return 0;
}

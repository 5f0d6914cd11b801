#pragma once
// One font object of the configuration environment in the property stream.
#include "owner_archive.h"
#include "qoviset_interfaces.h"

// Storing: the font's blob, preceded by its int32 byte count. Loading: a
// stream of a framework below 3.06 with the flag set holds a 60-byte LOGFONTA
// instead; any other holds the count and the blob. storedFrameworkVersion is
// the object's GetDllVersion, flag the environment's GetFontStreamFlag.
// False for a null font and for a font record that is not all there (the
// font object is then left as it was).
bool SerializeHostFont(COwnerArchive* archive, IDesignFont* font, double storedFrameworkVersion, bool flag);

#pragma once
// One font object of the configuration environment in the property stream.
#include "drawobjdll.h"
#include "owner_archive.h"
#include "qoviset_interfaces.h"

#include <initializer_list>

// Storing: the font's blob, preceded by its int32 byte count. Loading: a
// stream of a framework below 3.06 with the flag set holds a 60-byte LOGFONTA
// instead; any other holds the count and the blob. storedFrameworkVersion is
// the object's GetDllVersion, flag the environment's GetFontStreamFlag.
// False for a null font and for a font record that is not all there (the
// font object is then left as it was).
bool SerializeHostFont(COwnerArchive *archive, IDesignFont *font, double storedFrameworkVersion, bool flag);
// SerializeHostFont with the owner's stored framework version and the
// environment's flag, asked afresh for every font.
bool SerializeObjectFont(const CDrawObjDll &owner, COwnerArchive *archive, IDesignFont *font);

// A component's own font objects. CreateHostFonts makes them through the
// environment in the order given; when one cannot be made, those already made
// are given back and the integer 1111 is thrown (the destructor of an object
// whose constructor throws does not run). ReleaseHostFonts gives back each
// font that is there, in the order given, and leaves every one null.
void CreateHostFonts(IQoviSet *qoviSet, std::initializer_list<IDesignFont **> fonts);
void ReleaseHostFonts(IQoviSet *qoviSet, std::initializer_list<IDesignFont **> fonts);

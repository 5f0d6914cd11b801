#pragma once
// Resource ids of Torbel.ui's main resource script (the object, its check and
// its method table). The preview and the property pages keep theirs in a
// header and script of their own.

#define IDB_TORBEL_TOOLBOX 101

#pragma once
// Every declaration of the configuration environment, for the plug-ins.
#include "design_font.h"
#include "drawobj_exports.h"
#include "iqoviset.h"
#include "multilang.h"
#include "object_tree.h"
#include "property_panel.h"

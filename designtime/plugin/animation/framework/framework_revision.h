#pragma once
// What distinguishes the two plug-ins' copies of the framework. Each plug-in
// defines ThisPlugin() once; the framework reads nothing else of it, and
// plugin_entry.cpp makes the plug-in's own entry points of it.
class CDrawObjDll;
class IQoviSet;

struct FrameworkRevision {
    // Written into every stream header and answered by SvrGetVersionInfo.
    double frameworkVersion;
    // True: the framework's words come from the English/Chinese string table;
    // false: the older revision's fixed Chinese texts.
    bool textsFromStringTable;
};

struct PluginIdentity {
    FrameworkRevision revision;
    int icon; // GetIcon: the toolbox bitmap's resource id
    const wchar_t *name; // GetObjName: "name[version]"
    double nameVersion;
    // The component of a record that has none yet; the record owns it.
    CDrawObjDll *(*create)(IQoviSet *qoviSet);
};

const PluginIdentity &ThisPlugin();

// ThisPlugin().revision in a plug-in; a test program of the framework
// defines it alone.
const FrameworkRevision &ThisFrameworkRevision();

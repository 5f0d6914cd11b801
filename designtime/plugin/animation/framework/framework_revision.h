#pragma once
// What distinguishes the two plug-ins' copies of the framework. Each plug-in
// defines ThisFrameworkRevision() once; the framework reads nothing else of it.

struct FrameworkRevision {
    // Written into every stream header and answered by SvrGetVersionInfo.
    double frameworkVersion;
    // True: the framework's words come from the English/Chinese string table;
    // false: the older revision's fixed Chinese texts.
    bool textsFromStringTable;
};

const FrameworkRevision& ThisFrameworkRevision();

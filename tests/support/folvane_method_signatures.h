/*
 * Supplies one fixed, ordered list of method signatures, built the first time Signatures() is
 * called and shared by reference after that. Each entry gives ExpectMethodRecord the name, return
 * code and parameter codes it compares a design-time method record against. Since an entry's place
 * is its method number, the order of the list is part of what the tests check.
 */
#pragma once
// The free curve's 46 script methods as a screen script calls them: the
// position is the method number, then the name, the return type code and the
// parameter type codes (3 integer, 5 double, 8 string, 24 void, 0x108
// variable reference, 0x10E number array). Written out by hand, so that the
// design-time method table and the runtime's dispatch are both checked
// against one list of their own.
#include <vector>

namespace folvane_methods {

// The fields are the name, returns and params that ExpectMethodRecord reads. name points at a
// string literal, so it never dangles. params is compared as a whole vector, so both the count and
// the order of the parameter codes must match the record.
struct MethodSignature {
    const char* name;
    int returns;
    std::vector<int> params;
};

// These codes are compared as plain ints with the record's return type and parameter types. A code
// entered wrongly here shows up as a mismatch in the test, not as a compile error.
constexpr int kInt = 3, kDouble = 5, kString = 8, kVoid = 24, kVarRef = 0x108, kNumArray = 0x10E;

// The table is a function-local static, so it is built once, and C++11 makes that first build
// thread-safe. Because the function is inline, all translation units share the same vector.
inline const std::vector<MethodSignature>& Signatures()
{
    // Inserting, removing or moving an entry changes the number of every later method. That breaks
    // the check against both the method table and the runtime dispatch.
    static const std::vector<MethodSignature> table = {
        {"ClearData", kInt, {kInt}},
        {"AddXYDataFromGroupObject", kInt, {kInt, kInt, kVarRef, kVarRef, kVarRef, kString, kInt}},
        {"AddXYDataFromFile", kInt, {kInt, kInt, kInt, kInt, kString, kInt, kInt}},
        {"AddXYDataFromString", kInt, {kInt, kInt, kString, kString, kString, kInt}},
        {"Refresh", kInt, {}},
        {"SetTrendRange", kInt, {kInt, kDouble, kDouble}},
        {"GetTrendRange", kInt, {kInt, kVarRef, kVarRef}},
        {"SetTrendVisible", kInt, {kInt, kInt}},
        {"GetTrendVisible", kInt, {kInt}},
        {"GetXRange", kInt, {kVarRef, kVarRef}},
        {"SetXRange", kInt, {kDouble, kDouble}},
        {"ShowYaxis", kInt, {kInt}},
        {"SetDrawMode", kInt, {kInt, kInt}},
        {"AddXYDataFromCSVString", kInt, {kInt, kInt, kInt, kInt, kString, kInt, kInt}},
        {"SetBrushColor", kInt, {kInt, kInt, kInt, kInt}},
        {"SetLineColor", kInt, {kInt, kInt, kInt, kInt}},
        {"SetLineWidth", kVoid, {kDouble}},
        {"SetGlobalBrushColor", kInt, {kInt, kInt, kInt, kInt}},
        {"SetGlobalLineColor", kInt, {kInt, kInt, kInt, kInt}},
        {"SetGlobalLineWidth", kVoid, {kDouble}},
        {"DrawlineByPoint", kVoid, {kDouble, kDouble, kDouble, kDouble}},
        {"DrawlineByLength", kVoid, {kDouble, kDouble, kDouble, kDouble}},
        {"DrawlineByArr", kVoid, {kNumArray, kNumArray, kInt}},
        {"DrawArcByRect", kVoid, {kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble}},
        {"DrawArcByPoint", kVoid, {kDouble, kDouble, kDouble, kDouble, kDouble, kInt}},
        {"DrawArcBy3Points", kVoid, {kDouble, kDouble, kDouble, kDouble, kDouble, kDouble}},
        {"DrawEllipseByRect", kVoid, {kDouble, kDouble, kDouble, kDouble, kDouble}},
        {"DrawEllipseByCenter", kVoid, {kDouble, kDouble, kDouble, kDouble, kDouble}},
        {"DrawPoint", kVoid, {kDouble, kDouble, kDouble}},
        {"DrawRect", kVoid, {kDouble, kDouble, kDouble, kDouble, kDouble}},
        {"DrawRoundedRect", kVoid, {kDouble, kDouble, kDouble, kDouble, kDouble, kDouble, kDouble}},
        {"ClearGraph", kVoid, {}},
        {"Undo", kVoid, {}},
        {"Delete", kVoid, {kInt}},
        {"DrawPolygon", kVoid, {kNumArray, kNumArray, kInt}},
        {"DrawCircleBy3Points", kVoid, {kDouble, kDouble, kDouble, kDouble, kDouble, kDouble}},
        {"SetRect", kVoid, {}},
        {"SetXLabelVisible", kVoid, {kInt}},
        {"SetYLabelVisible", kVoid, {kInt}},
        {"MoveCenter", kVoid, {}},
        {"SetYDecimal", kVoid, {kInt}},
        {"SetXDecimal", kVoid, {kInt}},
        {"SetGraphModel", kVoid, {kInt}},
        {"RefreshGraph", kVoid, {}},
        {"DrawArcByPointWidthLargeWidth", kVoid, {kDouble, kDouble, kDouble, kDouble, kDouble, kInt}},
        {"DrawlineByPointWidthLargeWidth", kVoid, {kDouble, kDouble, kDouble, kDouble}},
    };
    // Every call returns the same object, so references and name pointers stay valid until the
    // program ends.
    return table;
}

} // namespace folvane_methods

/*
 * Holds the free curve's script method table as a constexpr array of rows, each giving a method
 * name, a result kind and its argument kinds in order, and a method's number is its row's index.
 * kMethodCount is taken from the array, which has 46 rows. kDataMethodCount is a fixed 14 that
 * splits the table: rows 0 to 13, ending with AddXYDataFromCSVString, are data methods, and rows
 * 14 to 45 are overlay methods. Every data row returns kInt. In the overlay part only the four
 * color setters return kInt, and the rest are kVoid.
 */
#pragma once
// The free curve's script methods: the position is the method number. 0 to
// 13 load data and set or read ranges, 14 on build the overlay and change
// the layout. Adding one: see the README, "Adding a method".
#include <iterator>

#include "common/script_method_row.h"

namespace folvane_method_table {

using namespace script_method;

// Because the index is the number, inserting, removing or reordering a row renumbers every row
// after it; only a row added at the end leaves the existing numbers as they are. Argument lists
// may be empty, as for Refresh, ClearGraph and SetRect.
inline constexpr Row kMethods[] = {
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

// Follows the array, so it tracks added rows; kDataMethodCount below is a plain 14 and has to be
// changed by hand if the data part grows.
inline constexpr int kMethodCount = static_cast<int>(std::size(kMethods));
// The data methods come first, the overlay's after them.
inline constexpr int kDataMethodCount = 14;

} // namespace folvane_method_table

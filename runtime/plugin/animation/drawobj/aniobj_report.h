#pragma once
// The failure reports of the animation connections: one monitor code per
// failure site, and for failed evaluations a log line as well.
namespace ani_report {

enum Code : int {
    BlinkHeader = 10,
    BlinkEvaluate = 12,
    BrushHeader = 13,
    BrushNoOwner = 14,
    BrushEvaluate = 15,
    ClickHeader = 16,
    HMoveHeader = 17,
    HMoveNoOwner = 18,
    HMoveEvaluate = 19,
    InputHeader = 20,
    OutputHeader = 21,
    OutputNoOwner = 22,
    PenHeader = 23,
    PenNoOwner = 24,
    PenEvaluate = 25,
    SizeHeader = 26,
    SizeNoOwner = 27,
    SizeEvaluate = 28,
    TextColorHeader = 29,
    VisibleHeader = 30,
    VisibleEvaluate = 32,
    VisibleNoOwner = 33,
    VMoveHeader = 34,
    VMoveNoOwner = 35,
    VMoveEvaluate = 36,
    InputSwitchKeyboard = 37,
    InputIntegerKeyboard = 38,
    InputRealKeyboard = 39,
    InputTextKeyboard = 40,
    OutputSwitchEvaluate = 41,
    OutputNumberEvaluate = 43,
    OutputTextEvaluate = 44,
    TextColorNoOwner = 45,
    TextColorEvaluate = 46,
};

// The monitor report of `code`, and its log line (written at `line` of the
// connection's source) when the code has one.
void report(Code code, int line);

// Log kinds of the connections' log lines.
inline constexpr int kLogError = 2;
inline constexpr int kLogFault = 1;
inline constexpr int kLogInfo = 4;

} // namespace ani_report

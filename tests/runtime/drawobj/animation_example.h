/*
 * Builds the byte streams of the animation examples. exampleCode compiles an expression whose four
 * variable names map to ids 1 to 4. exampleBase makes a bordered, grey-filled object at a given
 * rectangle. animationExampleStreams gives each base its connections and serialises it with
 * baseStream, keeping the file name beside the bytes. The ids in exampleCode must keep the
 * scenario's variable order, or the compiled code reads the wrong variables.
 */
#pragma once
// The base streams of examples/animations: one plain drawing object per
// connection kind, over the scenario's variables level (id 1, real),
// alarm (2, integer), pump (3, switch) and setpoint (4, real). The ids
// follow the order of the scenario's "variables".
#include <string>
#include <vector>

#include "aniobj.h"
#include "base_stream_writer.h"

namespace drawobj_test {

struct ExampleStream {
    std::string file; // name in examples/animations
    std::vector<uint8_t> bytes;
};

// Only r.code is returned. A name outside the four resolves to -1.
inline std::vector<uint8_t> exampleCode(const std::string &expression)
{
    const auto r = qovi::common::compile_expression(expression, [](const std::string &name) {
        // The id is the index plus one, so "pump" compiles to id 3.
        const char *names[] = {"level", "alarm", "pump", "setpoint"};
        for (int i = 0; i < 4; ++i)
            if (name == names[i])
                return i + 1;
        return -1;
    });
    return r.code;
}

// Windows colours 0x00BBGGRR.
constexpr uint32_t kExGrey = 0xC0C0C0, kExGreen = 0x00A000, kExYellow = 0x00D0FF, kExRed = 0x0000E0, kExBlue = 0xC06000,
                   kExBlack = 0x000000, kExWhite = 0xFFFFFF;

// The rect holds the edges as left, top, right, bottom. Every example starts with the border on in
// a black pen and the fill on in a grey brush.
inline BaseFields exampleBase(const std::string &name, int left, int top, int right, int bottom)
{
    BaseFields f;
    f.name = name;
    f.rect[0] = left;
    f.rect[1] = top;
    f.rect[2] = right;
    f.rect[3] = bottom;
    f.border = 1;
    f.pen = StoredPen{0, 2, 2, kExBlack};
    f.fill = 1;
    f.brush = StoredBrush{0, kExGrey, 0};
    return f;
}

// Twelve streams result, one per call to add, each under its own file name.
inline std::vector<ExampleStream> animationExampleStreams()
{
    std::vector<ExampleStream> out;
    // The base is taken by value, so the connections go into add's own copy and the caller's pen
    // and entry fields are left unchanged.
    const auto add = [&](const std::string &file, BaseFields f, std::vector<Connection> connections) {
        f.connections = std::move(connections);
        out.push_back(ExampleStream{file, baseStream(f).bytes});
    };
    // Makes an output connection that shows the off or on text and is run by the given expression.
    const auto caption = [](const std::string &off, const std::string &on, const std::string &run) {
        return Connection{ANI_OUTPUT, exampleCode(run), outputItems(off, on, 0, -1, 0)};
    };
    // blink_state uses blink mode 0 with no colours. blink_colour uses mode 1 with white, red and
    // yellow.
    add("blink_state.stream", exampleBase("blink_state", 20, 20, 120, 60),
        {Connection{ANI_BLINK, exampleCode("alarm"), blinkItems(0, 0, 0, 0)}, caption("闪烁", "闪烁", "alarm")});
    add("blink_colour.stream", exampleBase("blink_colour", 140, 20, 240, 60),
        {Connection{ANI_BLINK, exampleCode("alarm"), blinkItems(1, kExWhite, kExRed, kExYellow)},
         caption("颜色闪烁", "颜色闪烁", "alarm")});
    // Thresholds 50, 80 and 100 pair in order with green, yellow and red.
    add("brush.stream", exampleBase("brush", 260, 20, 360, 60),
        {Connection{ANI_BRUSH, exampleCode("level"), rangeItems({50, 80, 100}, {kExGreen, kExYellow, kExRed})}});
    BaseFields pen = exampleBase("pen", 380, 20, 480, 60);
    // Both pen widths are raised to 4, so the pen colour connection changes a visible border.
    pen.pen.widthX = pen.pen.widthY = 4;
    add("pen.stream", pen,
        {Connection{ANI_PEN, exampleCode("level"), rangeItems({50, 80, 100}, {kExGreen, kExYellow, kExRed})}});
    add("text_colour.stream", exampleBase("text_colour", 20, 80, 120, 120),
        {Connection{ANI_TEXTCOLOR, exampleCode("level"), rangeItems({80, 100}, {kExBlue, kExRed})},
         caption("正常", "报警", "level > 80")});
    // The caption's run expression is the constant 1, while visibility follows alarm.
    add("visible.stream", exampleBase("visible", 140, 80, 240, 120),
        {Connection{ANI_VISIBLE, exampleCode("alarm"), visibleItems(0)}, caption("", "报警灯", "1")});
    add("output.stream", exampleBase("output", 260, 80, 360, 120),
        {Connection{ANI_OUTPUT, exampleCode("level"), outputItems("", "", 1, 1, 0)}});
    add("hmove.stream", exampleBase("hmove", 20, 140, 60, 170),
        {Connection{ANI_HMOVE, exampleCode("level"), moveItems(0, 200, 0, 100)}});
    add("vmove.stream", exampleBase("vmove", 300, 140, 340, 170),
        {Connection{ANI_VMOVE, exampleCode("level"), moveItems(100, 0, 0, 100)}});
    add("size.stream", exampleBase("size", 380, 140, 420, 280),
        {Connection{ANI_SIZE, exampleCode("level"), sizeItems(3, 0, 10, 100, 100, 0)}});
    // The click has no code of its own and a hot key of 'P'. By the slot layout the click test
    // exercises, it runs strategy 3, opens window 2 and, through the eighth slot's flag 2, inverts
    // variable 3.
    add("click.stream", exampleBase("click", 20, 220, 120, 260),
        {Connection{ANI_CLICK, {}, clickItems({}, {1, 1, 0, 0, 0, 0, 0, 2}, {3, 2, -1, 0, 0, 0, 0, 3}, 'P', 0)},
         caption("启动", "启动", "1")});
    BaseFields entry = exampleBase("input", 140, 220, 240, 260);
    // Logging is turned on for this object with its own log text.
    entry.logItems = true;
    entry.logOn = 1;
    entry.logText = "设定值输入";
    InputFields input;
    // The entry writes variable 4 (setpoint) as type 1 within 0 to 100, and the second connection
    // shows that variable.
    input.varType = 1;
    input.varId = 4;
    input.text1 = "设定值";
    input.lower = 0;
    input.upper = 100;
    add("input.stream", entry,
        {Connection{ANI_INPUT, {}, inputItemsV10(input)},
         Connection{ANI_OUTPUT, exampleCode("setpoint"), outputItems("", "", 1, 1, 0)}});
    return out;
}

} // namespace drawobj_test

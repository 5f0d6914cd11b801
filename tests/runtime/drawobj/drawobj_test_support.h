#pragma once
// Shared pieces of the drawing-object tests: a fixture that starts every test
// from a clean stand-in host, and test doubles for connections and subclasses.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "aniobj.h"
#include "drawobj.h"
#include "qovihost_standin.h"

namespace drawobj_test {

class HostTest : public ::testing::Test {
protected:
    void SetUp() override { qovi::standin::reset(); }
    void TearDown() override { qovi::standin::reset(); }
};

// A connection of a chosen kind that counts its destructions and runs.
class FakeConnection : public CAniObj {
public:
    explicit FakeConnection(int kind, int *destroyed = nullptr, int answer = 0)
        : m_kind(kind), m_destroyed(destroyed), m_answer(answer)
    {
    }
    ~FakeConnection() override
    {
        if (m_destroyed)
            ++*m_destroyed;
    }
    int GetObjType() override { return m_kind; }
    int Run(int action) override
    {
        runs.push_back(action);
        return m_answer;
    }

    std::vector<int> runs;

private:
    int m_kind;
    int *m_destroyed;
    int m_answer;
};

// An owner of a chosen object type that keeps a text, as text-bearing
// objects (type 2) do.
class TextDrawObj : public CDrawObj {
public:
    explicit TextDrawObj(int type = 2) : type(type) {}
    int GetObjType() override { return type; }
    void GetObjText(Kv::utils::String &out) override { out = text; }
    void SetObjText(Kv::utils::String in) override
    {
        text = in.str();
        ++textSets;
    }

    int type;
    std::string text;
    int textSets = 0;
};

// deserialize over a memory buffer of `bytes`.
inline int load(CDrawObj &object, const std::vector<uint8_t> &bytes)
{
    Kv::utils::MemoryBuffer buffer(bytes);
    return object.deserialize(&buffer);
}

// Monitor codes reported so far, in order.
inline std::vector<int> monitorCodes()
{
    std::vector<int> codes;
    for (const qovi::standin::MonitorEntry &e : qovi::standin::monitor_reports())
        codes.push_back(e.code);
    return codes;
}

// Records what Draw saw of the two rectangles.
class ProbeDrawObj : public CDrawObj {
public:
    void Draw(QPainter *painter) override
    {
        ++draws;
        lastPainter = painter;
        rectAtDraw = m_rect;
        sizeRectAtDraw = m_pSizeRect ? std::optional<CRect>(*m_pSizeRect) : std::nullopt;
    }

    int draws = 0;
    QPainter *lastPainter = nullptr;
    CRect rectAtDraw;
    std::optional<CRect> sizeRectAtDraw;
};

inline std::string rectText(const CRect &r)
{
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// The one log line a QoviDrawPubInter failure writes, field by field.
struct ExpectedLog {
    std::string function;
    int line;
    int reserved;
    int kind;
    std::string text;
};

inline void expectPubInterLog(const qovi::standin::LogEntry &got, const ExpectedLog &want)
{
    EXPECT_EQ(got.level, 10);
    EXPECT_EQ(got.function, want.function);
    EXPECT_EQ(got.file, "qoviDrawPubInter");
    EXPECT_EQ(got.line, want.line);
    EXPECT_EQ(got.reserved, want.reserved);
    EXPECT_EQ(got.kind, want.kind);
    EXPECT_EQ(got.tag, "DrawObj");
    EXPECT_EQ(got.text, want.text);
}

} // namespace drawobj_test

inline void PrintTo(const CRect &r, std::ostream *os)
{
    *os << drawobj_test::rectText(r);
}

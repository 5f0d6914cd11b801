#pragma once
// One script method as a screen script calls it: its name, the type code of
// its result and those of its parameters, in the environment's codes. A
// component's table of these rows, in method-number order, is the one list
// that its runtime dispatch, its design-time table, the tests and the
// README's tables are checked against. Plain constexpr data: both stacks
// include it.
#include <cstddef>
#include <initializer_list>

namespace script_method {

inline constexpr int kInt = 3, kDouble = 5, kString = 8, kVoid = 24, kVarRef = 0x108, kNumArray = 0x10E;

inline constexpr int kMaxParams = 8;

struct Row {
    const char *name = "";
    int returns = kVoid;
    int paramCount = 0;
    int params[kMaxParams] = {};

    // More than kMaxParams parameters stops the build (a write out of range).
    constexpr Row(const char *n, int r, std::initializer_list<int> p)
        : name(n), returns(r), paramCount(static_cast<int>(p.size()))
    {
        int i = 0;
        for (int code : p)
            params[i++] = code;
    }
};

// Narrow and wide names compare alike: the design-time side spells them wide.
template <class A, class B>
constexpr bool sameName(const A *a, const B *b)
{
    for (; *a != 0 || *b != 0; ++a, ++b)
        if (static_cast<long>(*a) != static_cast<long>(*b))
            return false;
    return true;
}

// The first position from `first` on where a side's own rows (each with a
// `name`) name another method than the table; -1 when all agree.
template <class Local, std::size_t N, std::size_t M>
constexpr int firstNameMismatch(const Row (&table)[M], const Local (&local)[N], std::size_t first = 0)
{
    if (first + N > M)
        return static_cast<int>(M);
    for (std::size_t i = 0; i < N; ++i)
        if (!sameName(local[i].name, table[first + i].name))
            return static_cast<int>(first + i);
    return -1;
}

} // namespace script_method

// CArray and the fixed-type arrays: growth, insertion, removal, copies and
// the typed pointer array.
#include <afxcoll.h>
#include <afxtempl.h>

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Copies an array's elements into a std::vector by index from 0 to GetSize() - 1, so a test can
// compare the whole contents in one EXPECT_EQ. An empty array gives an empty vector.
template <class Array>
std::vector<int> Contents(const Array &array)
{
    std::vector<int> values;
    for (INT_PTR i = 0; i < array.GetSize(); ++i)
        values.push_back(array[i]);
    return values;
}

// Clears the array, then appends the values in order, so the array ends up holding exactly those
// values whatever it held before. It returns the same array.
CArray<int, int> &Fill(CArray<int, int> &array, const std::vector<int> &values)
{
    array.RemoveAll();
    for (int v : values)
        array.Add(v);
    return array;
}

// Add returns the index where the element was placed, which is the size before the call. An empty
// array reports an upper bound of -1, one less than its size of 0.
TEST(CArrayGrow, AddAnswersTheNewIndex)
{
    CArray<int, int> array;
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_EQ(-1, array.GetUpperBound());
    EXPECT_EQ(0, array.Add(10));
    EXPECT_EQ(1, array.Add(20));
    EXPECT_EQ(2, array.Add(30));
    EXPECT_EQ(3, array.GetSize());
    EXPECT_EQ(3, array.GetCount());
    EXPECT_EQ(2, array.GetUpperBound());
    EXPECT_FALSE(array.IsEmpty());
    EXPECT_EQ((std::vector<int>{10, 20, 30}), Contents(array));
}

// Growing from 2 to 5 appends elements that the test expects to be 0. The second argument, 16,
// leaves the contents alone, and shrinking to 1 keeps only the first element. A negative size is
// expected to throw std::invalid_argument.
TEST(CArrayGrow, SetSizeZeroFillsAndTruncates)
{
    CArray<int, int> array;
    Fill(array, {1, 2});
    array.SetSize(5);
    EXPECT_EQ((std::vector<int>{1, 2, 0, 0, 0}), Contents(array));
    array.SetSize(1, 16);
    EXPECT_EQ((std::vector<int>{1}), Contents(array));
    array.SetSize(0);
    EXPECT_TRUE(array.IsEmpty());
    EXPECT_THROW(array.SetSize(-1), std::invalid_argument);
}

// Each call passes a reference to the array's own element 0. As the array grows its storage may
// move, so that argument must stay readable through the reallocation. The result is 1 + 100 = 101
// elements, and the last one still holds the first text.
TEST(CArrayGrow, AddOfOwnElementSurvivesReallocation)
{
    CArray<CString> array;
    array.Add(L"名称");
    for (int i = 0; i < 100; ++i)
        array.Add(array[0]);
    EXPECT_EQ(101, array.GetSize());
    EXPECT_STREQ(L"名称", array[100].GetString());
}

// One InsertAt call that puts count copies of value at index into {1, 2, 3}, with the expected
// result.
struct InsertCase {
    const char *name;
    INT_PTR index;
    int value;
    INT_PTR count;
    std::vector<int> expected;
};

// In past_end_grows, index 5 lies beyond size 3, so the array first grows with zeros at 3 and 4
// and then takes two 9s at 5 and 6, seven elements in all. The none case, with count 0, leaves the
// array unchanged.
const InsertCase kInsertCases[] = {
    {"front", 0, 9, 1, {9, 1, 2, 3}}, {"middle", 1, 9, 1, {1, 9, 2, 3}},
    {"end", 3, 9, 1, {1, 2, 3, 9}},   {"several", 1, 9, 3, {1, 9, 9, 9, 2, 3}},
    {"none", 1, 9, 0, {1, 2, 3}},     {"past_end_grows", 5, 9, 2, {1, 2, 3, 0, 0, 9, 9}},
};

class Insert : public testing::TestWithParam<InsertCase> {};

TEST_P(Insert, PlacesTheElements)
{
    CArray<int, int> array;
    Fill(array, {1, 2, 3});
    array.InsertAt(GetParam().index, GetParam().value, GetParam().count);
    EXPECT_EQ(GetParam().expected, Contents(array));
}

// The lambda names each generated test after its name field, so a failure reports past_end_grows
// rather than a number. Each name must be unique and a valid identifier.
INSTANTIATE_TEST_SUITE_P(CArray, Insert, testing::ValuesIn(kInsertCases),
                         [](const testing::TestParamInfo<InsertCase> &info) { return info.param.name; });

// Inserting another array at 1 splices its elements in before the old element 1. Inserting the
// array into itself at 0 must copy the four elements it had before the call, so it doubles to
// eight.
TEST(CArrayInsert, ArrayAtAnIndex)
{
    CArray<int, int> array;
    CArray<int, int> other;
    Fill(array, {1, 2});
    Fill(other, {7, 8});
    array.InsertAt(1, &other);
    EXPECT_EQ((std::vector<int>{1, 7, 8, 2}), Contents(array));
    array.InsertAt(0, &array);
    EXPECT_EQ((std::vector<int>{1, 7, 8, 2, 1, 7, 8, 2}), Contents(array));
}

// A negative index, a negative count and a null source array each throw std::invalid_argument. The
// unchanged {1} shows the checks come before any change.
TEST(CArrayInsert, NegativeIndexOrCountIsRefused)
{
    CArray<int, int> array;
    Fill(array, {1});
    EXPECT_THROW(array.InsertAt(-1, 5), std::invalid_argument);
    EXPECT_THROW(array.InsertAt(0, 5, -1), std::invalid_argument);
    EXPECT_THROW(array.InsertAt(0, static_cast<const CArray<int, int> *>(nullptr)), std::invalid_argument);
    EXPECT_EQ((std::vector<int>{1}), Contents(array));
}

struct RemoveCase {
    const char *name;
    INT_PTR index;
    INT_PTR count;
    std::vector<int> expected;
};

// In middle, removal starts at 1 and takes two elements, 2 and 3. In all, a count equal to the
// size leaves the array empty.
const RemoveCase kRemoveCases[] = {
    {"front", 0, 1, {2, 3, 4}}, {"middle", 1, 2, {1, 4}},     {"last", 3, 1, {1, 2, 3}},
    {"all", 0, 4, {}},          {"none", 2, 0, {1, 2, 3, 4}},
};

class Remove : public testing::TestWithParam<RemoveCase> {};

TEST_P(Remove, TakesOutTheRange)
{
    CArray<int, int> array;
    Fill(array, {1, 2, 3, 4});
    array.RemoveAt(GetParam().index, GetParam().count);
    EXPECT_EQ(GetParam().expected, Contents(array));
}

INSTANTIATE_TEST_SUITE_P(CArray, Remove, testing::ValuesIn(kRemoveCases),
                         [](const testing::TestParamInfo<RemoveCase> &info) { return info.param.name; });

// The range must lie inside [0, size). Index 3 is one past the last element, and 2 with a count of
// 2 would reach index 3, so both throw, as do a negative index or count. The array stays {1, 2,
// 3}.
TEST(CArrayRemove, RangeOutsideThrowsAndChangesNothing)
{
    CArray<int, int> array;
    Fill(array, {1, 2, 3});
    EXPECT_THROW(array.RemoveAt(3), std::invalid_argument);
    EXPECT_THROW(array.RemoveAt(2, 2), std::invalid_argument);
    EXPECT_THROW(array.RemoveAt(-1), std::invalid_argument);
    EXPECT_THROW(array.RemoveAt(0, -1), std::invalid_argument);
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Contents(array));
}

// operator[] and ElementAt return references, so assignment and += change the stored element: 2 +
// 5 gives 7 at index 1.
TEST(CArrayAccess, ElementsAreReferences)
{
    CArray<int, int> array;
    Fill(array, {1, 2, 3});
    array[0] = 10;
    array.ElementAt(1) += 5;
    array.SetAt(2, 30);
    EXPECT_EQ((std::vector<int>{10, 7, 30}), Contents(array));
    EXPECT_EQ(7, array.GetAt(1));
}

// Access outside [0, size) throws std::out_of_range: here index 2 in a two-element array, -1, and
// 5. SetAt does not grow the array, and the const ElementAt overload checks as well.
TEST(CArrayAccess, IndexOutsideThrows)
{
    CArray<int, int> array;
    Fill(array, {1, 2});
    EXPECT_THROW(array.GetAt(2), std::out_of_range);
    EXPECT_THROW(array[-1], std::out_of_range);
    EXPECT_THROW(array.SetAt(5, 1), std::out_of_range);
    const CArray<int, int> &constant = array;
    EXPECT_THROW(constant.ElementAt(2), std::out_of_range);
}

// GetData is nullptr for an empty array. Once the array is sized, it points to elements stored
// back to back, so memcpy can fill them and index 2 reads 3. After Add all five bytes are still
// contiguous, and RemoveAll returns the pointer to nullptr.
TEST(CArrayAccess, GetDataIsNullWhenEmptyAndContiguousOtherwise)
{
    CByteArray bytes;
    EXPECT_EQ(nullptr, bytes.GetData());
    bytes.SetSize(4);
    std::memcpy(bytes.GetData(), "\x01\x02\x03\x04", 4);
    EXPECT_EQ(3, bytes[2]);
    bytes.Add(5);
    EXPECT_EQ(0, std::memcmp(bytes.GetData(), "\x01\x02\x03\x04\x05", 5));
    bytes.RemoveAll();
    EXPECT_EQ(nullptr, bytes.GetData());
}

// Append returns the old size, which is where the first new element lands: 2, then 3 when the
// array appends itself. That second call must copy the three elements present before it.
TEST(CArrayCopy, AppendAnswersTheFirstNewIndex)
{
    CArray<int, int> array;
    CArray<int, int> other;
    Fill(array, {1, 2});
    Fill(other, {3});
    EXPECT_EQ(2, array.Append(other));
    EXPECT_EQ((std::vector<int>{1, 2, 3}), Contents(array));
    EXPECT_EQ(3, array.Append(array));
    EXPECT_EQ((std::vector<int>{1, 2, 3, 1, 2, 3}), Contents(array));
}

// Copy replaces the contents (size 3 becomes 2) with separate elements, so a later change to the
// source leaves array[0] at 8. Copying an array onto itself leaves it unchanged.
TEST(CArrayCopy, CopyReplacesTheContents)
{
    CArray<int, int> array;
    CArray<int, int> other;
    Fill(array, {1, 2, 3});
    Fill(other, {8, 9});
    array.Copy(other);
    EXPECT_EQ((std::vector<int>{8, 9}), Contents(array));
    other[0] = 0;
    EXPECT_EQ(8, array[0]);
    array.Copy(array);
    EXPECT_EQ((std::vector<int>{8, 9}), Contents(array));
}

// Add and InsertAt take wide literals, CString and narrow literals, and the narrow text is stored
// as wide text. Copy makes separate strings, so assigning to names[0] leaves copy[0] unchanged.
TEST(CStringArrayTest, HoldsWideAndNarrowTexts)
{
    CStringArray names;
    names.Add(L"组对象");
    names.Add(CString(L"Tag1"));
    names.Add("narrow");
    names.InsertAt(1, L"中间");
    ASSERT_EQ(4, names.GetSize());
    EXPECT_STREQ(L"组对象", names[0].GetString());
    EXPECT_STREQ(L"中间", names[1].GetString());
    EXPECT_STREQ(L"Tag1", names.GetAt(2).GetString());
    EXPECT_STREQ(L"narrow", names[3].GetString());
    CStringArray copy;
    copy.Copy(names);
    names[0] = L"changed";
    EXPECT_STREQ(L"组对象", copy[0].GetString());
}

// Counts live instances, to see who deletes them.
class Counted : public CObject {
public:
    explicit Counted(int v) : value(v) { ++alive; }
    ~Counted() override { --alive; }
    int value;
    // Number of Counted objects constructed and not yet destroyed, shared by every instance.
    static int alive;
};
int Counted::alive = 0;

// CObArray holds only pointers. Removing &a and destroying the array deletes neither stack object,
// so both are still counted after the inner scope ends.
TEST(CObArrayTest, DoesNotOwnItsObjects)
{
    Counted a(1);
    Counted b(2);
    {
        CObArray objects;
        objects.Add(&a);
        objects.Add(&b);
        objects.RemoveAt(0);
        EXPECT_EQ(&b, objects[0]);
    }
    EXPECT_EQ(2, Counted::alive);
}

// The elements are typed as Counted *, so items[i]->value needs no cast. After b is inserted at 1
// the order is a, b, c, and folding as sum * 10 + value gives 1, 12, 123, which checks the order
// in one number.
TEST(CTypedPtrArrayTest, ObArrayOfTypedElements)
{
    Counted a(1);
    Counted b(2);
    Counted c(3);
    CTypedPtrArray<CObArray, Counted *> items;
    EXPECT_EQ(0, items.Add(&a));
    EXPECT_EQ(1, items.Add(&c));
    items.InsertAt(1, &b);
    int sum = 0;
    for (INT_PTR i = 0; i < items.GetSize(); ++i)
        sum = sum * 10 + items[i]->value;
    EXPECT_EQ(123, sum);
    // ElementAt returns a reference to the stored pointer, so this assignment replaces element 0
    // with &c.
    items.ElementAt(0) = &c;
    EXPECT_EQ(3, items.GetAt(0)->value);
    items.SetAt(2, &a);
    EXPECT_EQ(1, items.GetData()[2]->value);
}

// The arrays hold addresses, not ints. Append returns the old size 2, and Copy copies the
// pointers, so writing through copy[0] changes values[0] itself.
TEST(CTypedPtrArrayTest, PtrArrayCopyAndAppend)
{
    int values[3] = {4, 5, 6};
    CTypedPtrArray<CPtrArray, int *> pointers;
    pointers.Add(&values[0]);
    pointers.Add(&values[1]);
    CTypedPtrArray<CPtrArray, int *> other;
    other.Add(&values[2]);
    EXPECT_EQ(2, pointers.Append(other));
    CTypedPtrArray<CPtrArray, int *> copy;
    copy.Copy(pointers);
    ASSERT_EQ(3, copy.GetSize());
    EXPECT_EQ(6, *copy[2]);
    *copy[0] = 40;
    EXPECT_EQ(40, values[0]);
}

// A record with its own copy, as the script-table records have.
struct Record {
    CString name;
    std::vector<short> params;
};

// Copy must copy each Record field by field, so the copy's name and params vector are independent.
// Later changes to records[0] leave the copy at Refresh and {3, 5}.
TEST(CArrayOfRecords, CopiesEveryField)
{
    CArray<Record> records;
    records.Add(Record{L"Refresh", {3, 5}});
    CArray<Record> copy;
    copy.Copy(records);
    records[0].name = L"changed";
    records[0].params.push_back(8);
    EXPECT_STREQ(L"Refresh", copy[0].name.GetString());
    EXPECT_EQ((std::vector<short>{3, 5}), copy[0].params);
}

} // namespace

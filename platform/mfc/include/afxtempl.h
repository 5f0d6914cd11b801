#pragma once
// CArray<TYPE, ARG_TYPE> and CTypedPtrArray<BASE, TYPE>. Elements live in a
// std::vector. A bad index or count throws (std::out_of_range for an
// element, std::invalid_argument for a size or range), where MFC throws its
// invalid-argument exception; a failed allocation throws std::bad_alloc.
#include "afx.h"

#include <stdexcept>
#include <utility>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE &>
class CArray : public CObject {
public:
    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    BOOL IsEmpty() const { return m_data.empty(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }

    // New elements are value-initialised (zero for plain types). The growth
    // step is the vector's; the argument is accepted for MFC callers.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        (void)growBy;
        if (newSize < 0)
            throw std::invalid_argument("CArray::SetSize: negative size");
        m_data.resize(static_cast<size_t>(newSize));
    }
    void RemoveAll() { m_data.clear(); }

    const TYPE &GetAt(INT_PTR index) const { return m_data[Checked(index)]; }
    TYPE &GetAt(INT_PTR index) { return m_data[Checked(index)]; }
    void SetAt(INT_PTR index, ARG_TYPE element) { m_data[Checked(index)] = element; }
    const TYPE &ElementAt(INT_PTR index) const { return GetAt(index); }
    TYPE &ElementAt(INT_PTR index) { return GetAt(index); }
    const TYPE &operator[](INT_PTR index) const { return GetAt(index); }
    TYPE &operator[](INT_PTR index) { return GetAt(index); }

    // Null when empty, as MFC's array gives.
    const TYPE *GetData() const { return m_data.empty() ? nullptr : m_data.data(); }
    TYPE *GetData() { return m_data.empty() ? nullptr : m_data.data(); }

    INT_PTR Add(ARG_TYPE element)
    {
        m_data.push_back(element);
        return GetUpperBound();
    }
    // Answers the index of the first appended element.
    INT_PTR Append(const CArray &source)
    {
        const INT_PTR oldSize = GetSize();
        if (&source == this) {
            std::vector<TYPE> copy(m_data);
            m_data.insert(m_data.end(), copy.begin(), copy.end());
        } else {
            m_data.insert(m_data.end(), source.m_data.begin(), source.m_data.end());
        }
        return oldSize;
    }
    void Copy(const CArray &source)
    {
        if (&source != this)
            m_data = source.m_data;
    }

    // An index past the end grows the array first, as in MFC.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1)
    {
        if (index < 0 || count < 0)
            throw std::invalid_argument("CArray::InsertAt: negative index or count");
        const TYPE value(element);
        if (index > GetSize())
            SetSize(index);
        m_data.insert(m_data.begin() + index, static_cast<size_t>(count), value);
    }
    void InsertAt(INT_PTR startIndex, const CArray *source)
    {
        if (source == nullptr)
            throw std::invalid_argument("CArray::InsertAt: null array");
        if (startIndex < 0)
            throw std::invalid_argument("CArray::InsertAt: negative index");
        const std::vector<TYPE> copy(source->m_data);
        if (startIndex > GetSize())
            SetSize(startIndex);
        m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
    }
    // The whole range must lie inside the array; otherwise nothing changes.
    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        if (index < 0 || count < 0 || count > GetSize() - index)
            throw std::invalid_argument("CArray::RemoveAt: range outside the array");
        m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
    }

private:
    size_t Checked(INT_PTR index) const
    {
        if (index < 0 || index >= GetSize())
            throw std::out_of_range("CArray: index outside the array");
        return static_cast<size_t>(index);
    }

    std::vector<TYPE> m_data;
};

// A pointer array (CPtrArray or CObArray) whose elements are TYPE.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
    using Element = std::remove_reference_t<decltype(std::declval<BASE_CLASS &>().ElementAt(0))>;
    static_assert(std::is_pointer_v<TYPE>, "CTypedPtrArray holds pointers");

public:
    TYPE GetAt(INT_PTR index) const { return static_cast<TYPE>(BASE_CLASS::GetAt(index)); }
    TYPE &ElementAt(INT_PTR index) { return reinterpret_cast<TYPE &>(BASE_CLASS::ElementAt(index)); }
    void SetAt(INT_PTR index, TYPE element) { BASE_CLASS::SetAt(index, static_cast<Element>(element)); }
    TYPE operator[](INT_PTR index) const { return GetAt(index); }
    TYPE &operator[](INT_PTR index) { return ElementAt(index); }
    const TYPE *GetData() const { return reinterpret_cast<const TYPE *>(BASE_CLASS::GetData()); }
    TYPE *GetData() { return reinterpret_cast<TYPE *>(BASE_CLASS::GetData()); }

    INT_PTR Add(TYPE element) { return BASE_CLASS::Add(static_cast<Element>(element)); }
    INT_PTR Append(const CTypedPtrArray &source) { return BASE_CLASS::Append(source); }
    void Copy(const CTypedPtrArray &source) { BASE_CLASS::Copy(source); }
    void InsertAt(INT_PTR index, TYPE element, INT_PTR count = 1)
    {
        BASE_CLASS::InsertAt(index, static_cast<Element>(element), count);
    }
    void InsertAt(INT_PTR startIndex, const CTypedPtrArray *source) { BASE_CLASS::InsertAt(startIndex, source); }
};

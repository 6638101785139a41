/*
 * CCollection holds the references; it cannot be copied and can be built only through a derived
 * class. CVectorCollection adds the count, indexed lookup and appending, and makes Clear public.
 */
#pragma once
// An indexed collection of COM object references; the caller tests index ranges.
#include <windows.h>

#include <utility>
#include <vector>

#include "framework/Held.h"

template <class Item>
class CCollection
{
protected:
    CCollection() = default;
    ~CCollection() = default;
    CCollection(const CCollection&) = delete;
    CCollection& operator=(const CCollection&) = delete;

    void Clear() { items_.clear(); }

    std::vector<framework::Held<Item>> items_;
};

template <class Item>
class CVectorCollection : public CCollection<Item>
{
public:
    LONG Count() const { return static_cast<LONG>(this->items_.size()); }
    // The index must lie in 0 to Count() - 1; there is no check here.
    Item* At(LONG index) const { return this->items_[static_cast<size_t>(index)].get(); }
    void Append(framework::Held<Item>&& item) { this->items_.push_back(std::move(item)); }
    using CCollection<Item>::Clear;
};

/*
 * Reports the property pages named by the property map that a derived class supplies, each once
 * and in the order first named, as the counted GUID array in task memory that
 * ISpecifyPropertyPages returns.
 */
#pragma once
// ISpecifyPropertyPages: the property pages the property map names, in map order.
#include <windows.h>
#include <ocidl.h>

#include <span>
#include <vector>

#include "Guarded.h"
#include "PropertyMap.h"

namespace framework {

class SpecifyPropertyPages : public ISpecifyPropertyPages
{
public:
    STDMETHOD(GetPages)(CAUUID* pages) override
    {
        if (!pages)
            return E_POINTER;
        pages->cElems = 0;
        pages->pElems = nullptr;
        return Guarded([this, pages] {
            std::vector<CLSID> found = Pages();
            // At least one GUID is allocated, so an empty list still gets a block, with cElems
            // left at 0.
            pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID) * (found.empty() ? 1 : found.size())));
            if (!pages->pElems)
                return E_OUTOFMEMORY;
            for (const CLSID& page : found)
                pages->pElems[pages->cElems++] = page;
            return S_OK;
        });
    }

    // Each page once, in the order the map names them.
    std::vector<CLSID> Pages()
    {
        std::vector<CLSID> pages;
        for (const PropertyMapEntry& entry : PropertyMap())
        {
            // Entries without a page, or naming GUID_NULL, add nothing, and a repeated page keeps
            // its first position.
            if (!entry.page || *entry.page == GUID_NULL)
                continue;
            bool known = false;
            for (const CLSID& page : pages)
                known = known || page == *entry.page;
            if (!known)
                pages.push_back(*entry.page);
        }
        return pages;
    }

protected:
    SpecifyPropertyPages() = default;
    virtual ~SpecifyPropertyPages() = default;
    virtual std::span<const PropertyMapEntry> PropertyMap() = 0;
};

}  // namespace framework

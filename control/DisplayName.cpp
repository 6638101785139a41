/*
 * Turns a shell folder's display name for an item into text, either ANSI in a caller's fixed
 * buffer or a wide string. StrRetToText handles each STRRET form and releases its wide text.
 * GetDisplayNameText and GetDisplayNameWide ask the folder and convert the answer. GetFileNamePart
 * picks the part after the last backslash.
 */
#include "DisplayName.h"

#include <shlwapi.h>

#include <cstring>
#include <cwchar>

namespace {

// text into buffer, cut to size bytes with the terminator.
void CopyCut(const char* text, size_t length, char* buffer, UINT size)
{
    // Example: a length of 10 into a size of 5 keeps 4 characters plus the terminator. size is
    // above zero here, since StrRetToText checks it, so size - 1 does not wrap.
    const size_t kept = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, text, kept);
    buffer[kept] = '\0';
}

bool WideToText(const wchar_t* wide, char* buffer, UINT size)
{
    if (!wide)
        return false;
    // This first call only measures. needed counts the terminator, so the text proper is needed -
    // 1 bytes.
    const int needed = WideCharToMultiByte(CP_ACP, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0)
        return false;
    auto* text = static_cast<char*>(CoTaskMemAlloc(static_cast<SIZE_T>(needed)));
    if (!text)
        return false;
    WideCharToMultiByte(CP_ACP, 0, wide, -1, text, needed, nullptr, nullptr);
    CopyCut(text, static_cast<size_t>(needed - 1), buffer, size);
    CoTaskMemFree(text);
    return true;
}

}  // namespace

bool StrRetToText(STRRET* record, char* buffer, UINT size, LPCITEMIDLIST item)
{
    if (!record || !buffer || size == 0)
        return false;
    switch (record->uType)
    {
    case STRRET_WSTR:
    {
        const bool converted = WideToText(record->pOleStr, buffer, size);
        // The wide text is freed whether or not the conversion worked. Nulling it keeps the record
        // from pointing at freed memory.
        CoTaskMemFree(record->pOleStr);
        record->pOleStr = nullptr;
        return converted;
    }
    case STRRET_OFFSET:
    {
        if (!item)
            return false;
        // In this form the text lies inside the item's own bytes at the given offset, so it cannot
        // be read without the item.
        const char* text = reinterpret_cast<const char*>(item) + record->uOffset;
        CopyCut(text, std::strlen(text), buffer, size);
        return true;
    }
    case STRRET_CSTR:
        // The inline array need not be terminated, so its length is bounded by the array's size.
        CopyCut(record->cStr, strnlen(record->cStr, sizeof record->cStr), buffer, size);
        return true;
    default:
        return false;
    }
}

bool GetDisplayNameText(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, char* buffer, UINT size)
{
    if (!folder || !item)
        return false;
    STRRET record = {};
    if (FAILED(folder->GetDisplayNameOf(item, flags, &record)))
        return false;
    return StrRetToText(&record, buffer, size, item);
}

bool GetDisplayNameWide(IShellFolder* folder, LPCITEMIDLIST item, DWORD flags, std::wstring& name)
{
    if (!folder || !item)
        return false;
    STRRET record = {};
    LPWSTR text = nullptr;
    // StrRetToStrW frees the record's own wide text.
    if (FAILED(folder->GetDisplayNameOf(item, flags, &record)) || FAILED(StrRetToStrW(&record, item, &text)))
        return false;
    name = text;
    CoTaskMemFree(text);
    return true;
}

const wchar_t* GetFileNamePart(const wchar_t* text)
{
    if (!text)
        return nullptr;
    const wchar_t* backslash = std::wcsrchr(text, L'\\');
    // For example, dir\name.txt gives name.txt, and a text with no backslash is returned whole.
    return backslash ? backslash + 1 : text;
}

/*
 * Converts text between the ANSI code page and BSTRs; each direction first calls the Windows
 * conversion function to count the output, then sizes a buffer and converts into it.
 */
#include "AnsiText.h"

BSTR AnsiToBSTR(const char* text)
{
    const int length = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
    if (length <= 0)
        return SysAllocString(L"");
    // With a -1 source length the count includes the terminator, and SysAllocStringLen adds its
    // own, so one less is requested.
    BSTR converted = SysAllocStringLen(nullptr, static_cast<UINT>(length - 1));
    if (converted)
        MultiByteToWideChar(CP_ACP, 0, text, -1, converted, length);
    return converted;
}

std::string BSTRToAnsi(BSTR text)
{
    if (!text)
        return {};
    const int wideLength = static_cast<int>(SysStringLen(text));
    const int length = WideCharToMultiByte(CP_ACP, 0, text, wideLength, nullptr, 0, nullptr, nullptr);
    std::string ansi(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_ACP, 0, text, wideLength, ansi.data(), length, nullptr, nullptr);
    return ansi;
}

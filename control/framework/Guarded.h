#pragma once
// Where C++ exceptions end: the callers of a COM method or a window procedure are other
// people's code, whose frames know nothing of them.
#include <windows.h>

#include <new>

namespace framework {

// The body's result; E_OUTOFMEMORY when memory ran out, E_UNEXPECTED for any other exception.
template <class Body>
HRESULT Guarded(Body&& body) noexcept
{
    try
    {
        return body();
    }
    catch (const std::bad_alloc&)
    {
        return E_OUTOFMEMORY;
    }
    catch (...)
    {
        return E_UNEXPECTED;
    }
}

// The same for a procedure whose result is no HRESULT: whenThrown when an exception ended it.
template <class Result, class Body>
Result Guarded(Body&& body, Result whenThrown) noexcept
{
    try
    {
        return body();
    }
    catch (...)
    {
        return whenThrown;
    }
}

}  // namespace framework

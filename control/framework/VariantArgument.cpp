#include "VariantArgument.h"

namespace framework {

namespace {

// VARIANT references a client nests: a script's variable passed on by reference once more.
constexpr int deepestReference = 8;

}  // namespace

bool IsNullReference(const VARIANT& argument)
{
    const VARIANT* value = &argument;
    for (int depth = 0; depth < deepestReference; ++depth)
    {
        if (!(V_VT(value) & VT_BYREF))
            return false;
        if (!V_BYREF(value))
            return true;
        if (V_VT(value) != (VT_BYREF | VT_VARIANT))
            return false;
        value = V_VARIANTREF(value);
    }
    return true;
}

}  // namespace framework

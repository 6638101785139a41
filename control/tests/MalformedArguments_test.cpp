// Arguments that would crash a careless callee: VARIANTs by reference that point nowhere,
// and dispatch calls with missing arrays. Each gets an error and leaves the object as it was.
#include <gtest/gtest.h>

#include <windows.h>
#include <oleauto.h>

#include <string>
#include <tuple>

#include "AutomationFixture.h"
#include "ControlHost.h"

namespace {

// A by-reference VARIANT with a null pointer, directly or inside the VARIANT it refers to.
struct NullReference
{
    const char* what;
    VARTYPE type;
    // When true, the null pointer sits in a second VARIANT that the argument refers to through
    // VT_BYREF | VT_VARIANT.
    bool insideVariant;
};

// A VARIANT argument built from a NullReference; the referred VARIANT lives as long as it.
class NullArgument
{
public:
    explicit NullArgument(const NullReference& kind)
    {
        // first is whichever VARIANT carries the null pointer: the argument itself, or the one it
        // refers to.
        VARIANT& first = kind.insideVariant ? inner_ : value;
        V_VT(&first) = VT_BYREF | kind.type;
        V_BYREF(&first) = nullptr;
        if (kind.insideVariant)
        {
            V_VT(&value) = VT_BYREF | VT_VARIANT;
            V_VARIANTREF(&value) = &inner_;
        }
    }
    // Copies are deleted because value may point at this object's inner_, which a copy's value
    // would still point at.
    NullArgument(const NullArgument&) = delete;
    NullArgument& operator=(const NullArgument&) = delete;

    // The VARIANT to pass; it owns nothing and is never cleared.
    VARIANT value;

private:
    VARIANT inner_;
};

// Five direct references to nothing and two that are reached only through a VARIANT reference.
const NullReference nullReferences[] = {
    {"Variant", VT_VARIANT, false},
    {"Text", VT_BSTR, false},
    {"Number", VT_I4, false},
    {"Object", VT_DISPATCH, false},
    {"ByteArray", VT_ARRAY | VT_UI1, false},
    {"NumberInsideAVariant", VT_I4, true},
    {"TextInsideAVariant", VT_BSTR, true},
};

class ArgumentTest : public ControlTest
{
protected:
    // Every test starts from the folder object for the tree's root, opened through ShellFolder;
    // FolderPath later shows that no refused call moved it.
    void SetUp() override
    {
        VARIANT path;
        V_VT(&path) = VT_BSTR;
        V_BSTR(&path) = SysAllocString(tree.Root().c_str());
        ASSERT_EQ(S_OK, control->get_ShellFolder(path, folder.out()));
        VariantClear(&path);
        ASSERT_EQ(tree.Root(), FolderPath());
    }

    std::wstring FolderPath()
    {
        BSTR path = nullptr;
        folder->get_Path(&path);
        return TakeText(path);
    }

    Held<IXeltFolder> folder;
};

// Every member that takes a VARIANT, called through its interface and by name like a script.
struct VariantMember
{
    const char* what;
    bool onFolder;
    const wchar_t* name;
    WORD kind;
    // The table's captureless lambdas convert to this pointer; folder is the object opened in
    // SetUp.
    HRESULT (*call)(ISorvane* control, IXeltFolder* folder, const VARIANT& argument);
};

const VariantMember variantMembers[] = {
    {"XeltFolderOpen", true, L"_Open", DISPATCH_METHOD,
     [](ISorvane*, IXeltFolder* folder, const VARIANT& argument) { return folder->_Open(argument); }},
    {"SorvaneShellFolder", false, L"ShellFolder", DISPATCH_PROPERTYGET,
     [](ISorvane* control, IXeltFolder*, const VARIANT& argument) {
         // made starts non-null so that the test sees the refused call set it to null.
         IXeltFolder* made = reinterpret_cast<IXeltFolder*>(1);
         const HRESULT hr = control->get_ShellFolder(argument, &made);
         EXPECT_EQ(nullptr, made);
         return hr;
     }},
    {"SorvaneBrowseFolderPut", false, L"BrowseFolder", DISPATCH_PROPERTYPUT,
     [](ISorvane* control, IXeltFolder*, const VARIANT& argument) { return control->put_BrowseFolder(argument); }},
};

class NullReferenceArgument : public ArgumentTest,
                              public ::testing::WithParamInterface<std::tuple<VariantMember, NullReference>>
{
};

TEST_P(NullReferenceArgument, IsRefusedAsInvalidAndChangesNothing)
{
    // Each test gets one member and one reference kind: 3 members by 7 kinds make 21 instances.
    const auto& [member, reference] = GetParam();
    NullArgument argument(reference);
    EXPECT_EQ(E_INVALIDARG, member.call(control.get(), folder.get(), argument.value));
    EXPECT_EQ(tree.Root(), FolderPath());
}

TEST_P(NullReferenceArgument, ReachesAScriptAsAnError)
{
    const auto& [member, reference] = GetParam();
    IDispatch* object = member.onFolder ? static_cast<IDispatch*>(folder.get()) : control.get();
    DISPID id = 0;
    LPOLESTR names[] = {const_cast<LPOLESTR>(member.name)};
    ASSERT_EQ(S_OK, object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id));
    NullArgument argument(reference);
    DISPID put = DISPID_PROPERTYPUT;
    const bool isPut = member.kind == DISPATCH_PROPERTYPUT;
    // A put passes its value as the one named argument, DISPID_PROPERTYPUT; a get or a method
    // passes it by position.
    DISPPARAMS parameters = {&argument.value, isPut ? &put : nullptr, 1, isPut ? 1u : 0u};
    Variant result;
    EXCEPINFO exception = {};
    UINT argumentError = 0;
    const HRESULT hr = object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, member.kind, &parameters, &result.value,
                                      &exception, &argumentError);
    // Through Invoke the refusal arrives as an exception whose scode carries the member's
    // E_INVALIDARG; the exception's strings go to the caller and are freed here.
    EXPECT_EQ(DISP_E_EXCEPTION, hr);
    EXPECT_EQ(E_INVALIDARG, exception.scode);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    EXPECT_EQ(tree.Root(), FolderPath());
}

INSTANTIATE_TEST_SUITE_P(Members, NullReferenceArgument,
                         ::testing::Combine(::testing::ValuesIn(variantMembers), ::testing::ValuesIn(nullReferences)),
                         [](const auto& test) {
                             // Instance names join the two what fields, as in XeltFolderOpen_Text.
                             return std::string(std::get<0>(test.param).what) + "_" + std::get<1>(test.param).what;
                         });

using MalformedDispatch = ArgumentTest;

TEST_F(MalformedDispatch, MissingArraysAreRefused)
{
    for (IDispatch* object : {static_cast<IDispatch*>(control.get()), static_cast<IDispatch*>(folder.get())})
    {
        DISPID id = 0;
        LPOLESTR names[] = {const_cast<LPOLESTR>(L"Path")};
        // A null names array is refused even when it counts zero names.
        EXPECT_EQ(E_POINTER, object->GetIDsOfNames(IID_NULL, nullptr, 1, LOCALE_USER_DEFAULT, &id));
        EXPECT_EQ(E_POINTER, object->GetIDsOfNames(IID_NULL, nullptr, 0, LOCALE_USER_DEFAULT, &id));
        EXPECT_EQ(E_POINTER, object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, nullptr));

        Variant result;
        VARIANT number;
        V_VT(&number) = VT_I4;
        V_I4(&number) = 5;
        DISPID put = DISPID_PROPERTYPUT;
        // These are an argument count with no array, a put's value with no DISPID_PROPERTYPUT, and
        // a named count with no arguments.
        DISPPARAMS noArguments = {nullptr, nullptr, 1, 0};
        DISPPARAMS noNames = {&number, nullptr, 1, 1};
        DISPPARAMS noArgumentsNamed = {nullptr, &put, 1, 1};
        // A null DISPPARAMS is refused too, on the same DISPID 5 of both objects.
        EXPECT_EQ(E_INVALIDARG, object->Invoke(5, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYGET, nullptr,
                                               &result.value, nullptr, nullptr));
        for (DISPPARAMS* parameters : {&noArguments, &noNames, &noArgumentsNamed})
            EXPECT_EQ(E_INVALIDARG, object->Invoke(5, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, parameters,
                                                   &result.value, nullptr, nullptr));
    }
    EXPECT_EQ(tree.Root(), FolderPath());
}

// The checks before the type library refuse only what is malformed.
TEST_F(MalformedDispatch, CallsByNameByReferenceAndThroughAPropertyReachTheirMembers)
{
    // ModifyFolderFlags dwRemove:=SingleSel, the optional dwAdd left out.
    VARIANT remove;
    V_VT(&remove) = VT_I4;
    V_I4(&remove) = SingleSel;
    // A named argument's DISPID is the parameter's position: 1 is the second parameter, so the
    // first is left out.
    DISPID removeName = 1;
    DISPPARAMS byName = {&remove, &removeName, 1, 1};
    EXPECT_EQ(S_OK,
              control->Invoke(2, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &byName, nullptr, nullptr, nullptr));
    LONG flags = -1;
    control->get_ViewFolderFlags(&flags);
    // The default flags are 0x40, and removing SingleSel from them leaves 0.
    EXPECT_EQ(0, flags);

    // ViewMode = a script's variable, handed over by reference.
    VARIANT variable;
    V_VT(&variable) = VT_I4;
    V_I4(&variable) = List;
    VARIANT reference;
    V_VT(&reference) = VT_BYREF | VT_VARIANT;
    // The argument is a reference to a VARIANT that holds the number, the way a script passes a
    // variable.
    V_VARIANTREF(&reference) = &variable;
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS byReference = {&reference, &put, 1, 1};
    EXPECT_EQ(S_OK, control->Invoke(1, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_PROPERTYPUT, &byReference, nullptr,
                                    nullptr, nullptr));
    ViewModeType mode{};
    control->get_ViewMode(&mode);
    EXPECT_EQ(List, mode);

    // Objects(0): item 0 of the collection, read through the collection's default member.
    VARIANT index;
    V_VT(&index) = VT_I4;
    V_I4(&index) = 0;
    DISPPARAMS throughObjects = {&index, nullptr, 1, 0};
    Variant item;
    // DISPID 13 is Objects; invoked as a method or a get with one index, it passes the index on to
    // the collection's default member.
    EXPECT_EQ(S_OK, control->Invoke(13, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD | DISPATCH_PROPERTYGET,
                                    &throughObjects, &item.value, nullptr, nullptr));
    EXPECT_EQ(VT_DISPATCH, V_VT(&item.value));
    EXPECT_EQ(nullptr, V_DISPATCH(&item.value));  // nothing was collected
}

}  // namespace

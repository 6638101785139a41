#pragma once
// Every dispatch member of the control and its automation objects, called the ways a
// careless or hostile client calls them: references that point nowhere, argument counts
// that do not fit, wrong types, named arguments that name nothing, wrong flags. The host
// that makes the calls and the test that judges them share this table.
#include <windows.h>
#include <oaidl.h>

#include <string>
#include <vector>

// The objects a host holds for the calls.
enum class Target
{
    Control,
    FolderObject,  // an XeltFolder opened on a folder of the tree
    ItemObject,  // an XeltObject of an item of that folder
    ItemCollection,  // the control's XeltObjects
};

// What a parameter takes; a well-formed call gives the member's own value of that kind.
enum class Parameter
{
    Number,
    Boolean,
    Text,
    Variant,  // any VARIANT: the member itself refuses what it cannot use
    Font,
};

struct Member
{
    const char* name;
    Target target;
    DISPID id;
    WORD kind;  // DISPATCH_METHOD, _PROPERTYGET, _PROPERTYPUT or _PROPERTYPUTREF
    std::vector<Parameter> parameters;  // the value of a put last
    size_t required;  // leading parameters without a default
    bool restricted;  // not reachable through IDispatch at all
    LONG number;  // the well-formed value of its Number parameters
    const wchar_t* text;  // ... and of its Text parameters
    // What a read with one argument too many answers (a property read passes its extra
    // arguments on to the default member of the object it gives); with two, the same unless
    // said here.
    HRESULT oneExtra;
    HRESULT twoExtra;
};

const std::vector<Member>& DispatchMembers();

enum class Shape
{
    NullReference,  // a by-reference argument that refers to nothing, at some depth
    ExtraArguments,
    MissingArgument,
    WrongType,
    UnknownName,  // a named argument that names no parameter
    NameOfGivenArgument,  // a named argument for a parameter given already
    PutNameElsewhere,  // DISPID_PROPERTYPUT where it does not belong, or missing where it does
    MoreNamesThanArguments,
    NoFlags,
    OtherKind,  // a method read as a property, a property called as a method
    MissingArgumentArray,
};

struct Expected
{
    HRESULT result;
    HRESULT scode = S_OK;  // of the exception, when result is DISP_E_EXCEPTION
    int argumentError = -1;  // where puArgErr must point, -1 when it is not looked at
    bool anyFailure = false;  // any error will do
};

struct MalformedCall
{
    size_t member;
    Shape shape;
    VARTYPE referred = VT_EMPTY;  // NullReference: the type of the reference that is null
    int depth = 0;  // ... and how many VARIANT references lead to it
    size_t position = 0;  // NullReference, WrongType: which argument (in call order)
    int extra = 0;  // ExtraArguments

    std::string Name() const;
    Expected Expect() const;
};

const std::vector<MalformedCall>& MalformedCalls();

// The objects a host calls, and an object of another kind for the wrong types.
struct CallTargets
{
    IDispatch* control;
    IDispatch* folder;
    IDispatch* item;
    IDispatch* items;
    const wchar_t* folderPath;  // the well-formed VARIANT argument
};

// One call made up: its arguments, the VARIANTs they refer to, and the DISPPARAMS over them.
class CallArguments
{
public:
    CallArguments(const MalformedCall& call, const CallTargets& targets);
    ~CallArguments();
    CallArguments(const CallArguments&) = delete;
    CallArguments& operator=(const CallArguments&) = delete;

    IDispatch* object = nullptr;
    WORD flags = 0;
    DISPPARAMS parameters = {};

private:
    void Add(const VARIANT& value);

    static constexpr size_t capacity = 4;
    VARIANT arguments_[capacity];
    VARIANT referred_[2];
    DISPID names_[capacity];
};

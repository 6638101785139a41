/*
 * Defines the malformed IDispatch::Invoke calls the tests make and the result each should give.
 * DispatchMembers is one table of the members of the four test objects. MalformedCalls expands
 * each row into calls of the malformed shapes, each call holding its row's index, and Name and
 * Expect read that row again to describe the call and to give its expected result. CallArguments
 * turns a call and the live objects into the object to invoke, the flags and a DISPPARAMS laid out
 * as the shape asks. Both lists are built once, on first use.
 */
#include "MalformedCalls.h"

#include <olectl.h>

namespace {

// Short names keep each row of the member table on one line.
constexpr WORD get = DISPATCH_PROPERTYGET;
constexpr WORD put = DISPATCH_PROPERTYPUT;
constexpr WORD putRef = DISPATCH_PROPERTYPUTREF;
constexpr WORD method = DISPATCH_METHOD;
constexpr HRESULT badCount = DISP_E_BADPARAMCOUNT;
constexpr HRESULT notCollection = DISP_E_NOTACOLLECTION;
constexpr HRESULT noMember = DISP_E_MEMBERNOTFOUND;
// A DISPID given as a named argument that no member's parameter has.
constexpr DISPID unknownName = 99;

using P = Parameter;

// Types whose references a client may pass, each tried as a reference to nothing.
const VARTYPE referredTypes[] = {
    VT_I2,
    VT_I4,
    VT_R4,
    VT_R8,
    VT_CY,
    VT_DATE,
    VT_BSTR,
    VT_DISPATCH,
    VT_ERROR,
    VT_BOOL,
    VT_VARIANT,
    VT_UNKNOWN,
    VT_DECIMAL,
    VT_I1,
    VT_UI1,
    VT_UI2,
    VT_UI4,
    VT_I8,
    VT_UI8,
    VT_INT,
    VT_UINT,
    VT_ARRAY | VT_UI1,
    VT_ARRAY | VT_VARIANT,
    VT_RECORD,
};

std::string TypeName(VARTYPE type)
{
    static const struct
    {
        VARTYPE type;
        const char* name;
    } names[] = {
        {VT_I2, "I2"},           {VT_I4, "I4"},         {VT_R4, "R4"},           {VT_R8, "R8"},
        {VT_CY, "CY"},           {VT_DATE, "DATE"},     {VT_BSTR, "BSTR"},       {VT_DISPATCH, "DISPATCH"},
        {VT_ERROR, "ERROR"},     {VT_BOOL, "BOOL"},     {VT_VARIANT, "VARIANT"}, {VT_UNKNOWN, "UNKNOWN"},
        {VT_DECIMAL, "DECIMAL"}, {VT_I1, "I1"},         {VT_UI1, "UI1"},         {VT_UI2, "UI2"},
        {VT_UI4, "UI4"},         {VT_I8, "I8"},         {VT_UI8, "UI8"},         {VT_INT, "INT"},
        {VT_UINT, "UINT"},       {VT_RECORD, "RECORD"},
    };
    // The array bit is kept as a prefix and the rest is looked up, so VT_ARRAY | VT_UI1 gives
    // "ARRAY|UI1"; a type missing from the list gives its number.
    std::string prefix = (type & VT_ARRAY) ? "ARRAY|" : "";
    for (const auto& entry : names)
        if (entry.type == (type & VT_TYPEMASK))
            return prefix + entry.name;
    return prefix + std::to_string(type & VT_TYPEMASK);
}

bool IsPut(const Member& member)
{
    return member.kind == put || member.kind == putRef;
}

// A property read without arguments of its own: arguments given to it go on to the
// default member of the value it reads.
bool PassesArgumentsOn(const Member& member)
{
    return member.kind == get && member.parameters.empty();
}

// Where the argument at position (in call order) lies in rgvarg when the call gives all
// its arguments: a put's value is the one named argument, first; the others come last
// first.
int IndexOf(const Member& member, size_t position)
{
    if (IsPut(member))
        return 0;
    // For a method with two parameters, position 0 is rgvarg[1] and position 1 is rgvarg[0].
    return static_cast<int>(member.parameters.size() - 1 - position);
}

}  // namespace

const std::vector<Member>& DispatchMembers()
{
    // Each row gives the name used in test names, the object, the DISPID, the kind, the parameter
    // types, how many are required, whether the member is restricted, the number and the text
    // passed as valid arguments, and the results expected with one and with two extra arguments.
    // Every call refers to a row by its index, so the table never changes once it is built.
    static const std::vector<Member> members = {
        {"ViewMode get", Target::Control, 1, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"ViewMode put", Target::Control, 1, put, {P::Number}, 1, false, 4, nullptr, badCount, badCount},
        {"ModifyFolderFlags",
         Target::Control,
         2,
         method,
         {P::Number, P::Number},
         0,
         false,
         0,
         nullptr,
         badCount,
         badCount},
        {"ViewFolderFlags get", Target::Control, 3, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"SpecialFolder get", Target::Control, 4, get, {P::Number}, 1, false, 0, nullptr, badCount, badCount},
        // The folder object has no default member to take the extra arguments.
        {"BrowseFolder get", Target::Control, 5, get, {}, 0, false, 0, nullptr, noMember, noMember},
        {"BrowseFolder put", Target::Control, 5, put, {P::Variant}, 1, false, 0, nullptr, badCount, badCount},
        {"IncludeObjectType get", Target::Control, 6, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"IncludeObjectType put", Target::Control, 6, put, {P::Number}, 1, false, 0, nullptr, badCount, badCount},
        {"UpOneLevel", Target::Control, 7, method, {}, 0, false, 0, nullptr, badCount, badCount},
        {"FilePattern get", Target::Control, 8, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"FilePattern put", Target::Control, 8, put, {P::Text}, 1, false, 0, L"*.*", badCount, badCount},
        {"MatchPattern get", Target::Control, 9, get, {P::Text, P::Text}, 2, false, 0, L"*.txt", badCount, badCount},
        {"ShellFolder get", Target::Control, 10, get, {P::Variant}, 1, false, 0, nullptr, badCount, badCount},
        {"_EnumObject get", Target::Control, 11, get, {}, 0, true, 0, nullptr, noMember, noMember},
        {"Enabled get", Target::Control, DISPID_ENABLED, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"Enabled put", Target::Control, DISPID_ENABLED, put, {P::Boolean}, 1, false, 0, nullptr, badCount, badCount},
        {"Version get", Target::Control, 12, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"Version put", Target::Control, 12, put, {P::Text}, 1, false, 0, L"9", badCount, badCount},
        // Objects(i) reads item i of the collection, as scripts write it.
        {"Objects get", Target::Control, 13, get, {}, 0, false, 0, nullptr, S_OK, badCount},
        {"hWnd get", Target::Control, DISPID_HWND, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"Refresh", Target::Control, DISPID_REFRESH, method, {}, 0, false, 0, nullptr, badCount, badCount},
        {"Font put", Target::Control, DISPID_FONT, put, {P::Font}, 1, false, 0, nullptr, badCount, badCount},
        // The control holds no font: there is nothing to take the extra arguments.
        {"Font get", Target::Control, DISPID_FONT, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"Font putref", Target::Control, DISPID_FONT, putRef, {P::Font}, 1, false, 0, nullptr, badCount, badCount},
        {"_Open", Target::FolderObject, 1, method, {P::Variant}, 1, false, 0, nullptr, badCount, badCount},
        {"_SetItemIDList", Target::FolderObject, 3, method, {P::Number}, 1, true, 0, nullptr, noMember, noMember},
        {"XeltFolder Path get", Target::FolderObject, 5, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"XeltFolder Name get", Target::FolderObject, 6, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"ID get", Target::FolderObject, 4, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"_GetItemIDList", Target::FolderObject, 2, method, {P::Number}, 1, true, 0, nullptr, noMember, noMember},
        {"XeltObject Name get", Target::ItemObject, 6, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"XeltObject Path get", Target::ItemObject, 5, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"Attributes get", Target::ItemObject, 7, get, {P::Number}, 0, false, -1, nullptr, badCount, badCount},
        {"Attribute get", Target::ItemObject, 8, get, {P::Number}, 1, false, 0x20000000, nullptr, badCount, badCount},
        {"Command", Target::ItemObject, 9, method, {P::Text}, 1, false, 0, L"No such command", badCount, badCount},
        {"Get", Target::ItemCollection, 1, method, {P::Number}, 0, false, 2, nullptr, badCount, badCount},
        {"Count get", Target::ItemCollection, 2, get, {}, 0, false, 0, nullptr, notCollection, notCollection},
        {"Item get", Target::ItemCollection, DISPID_VALUE, get, {P::Number}, 1, false, 0, nullptr, badCount, badCount},
    };
    return members;
}

const std::vector<MalformedCall>& MalformedCalls()
{
    // For each member this makes 24 referred types at depths 0 to 2 for each position, two
    // extra-argument calls, a missing argument when one is required, a wrong type for each
    // parameter that is not a VARIANT, and seven shapes with no data: "ViewMode get" gets 72 + 2 +
    // 7 = 81 calls.
    static const std::vector<MalformedCall> calls = [] {
        std::vector<MalformedCall> made;
        const std::vector<Member>& members = DispatchMembers();
        for (size_t index = 0; index < members.size(); ++index)
        {
            const Member& member = members[index];
            // A member without parameters gets the null reference as an argument too many.
            const size_t positions = member.parameters.empty() ? 1 : member.parameters.size();
            for (VARTYPE type : referredTypes)
                for (int depth = 0; depth <= 2; ++depth)
                    for (size_t position = 0; position < positions; ++position)
                        made.push_back({index, Shape::NullReference, type, depth, position});
            for (int extra = 1; extra <= 2; ++extra)
                made.push_back({index, Shape::ExtraArguments, VT_EMPTY, 0, 0, extra});
            // Only a member with required parameters can miss one.
            if (member.required > 0)
                made.push_back({index, Shape::MissingArgument});
            for (size_t position = 0; position < member.parameters.size(); ++position)
                if (member.parameters[position] != Parameter::Variant)
                    made.push_back({index, Shape::WrongType, VT_EMPTY, 0, position});
            for (Shape shape :
                 {Shape::UnknownName, Shape::NameOfGivenArgument, Shape::PutNameElsewhere,
                  Shape::MoreNamesThanArguments, Shape::NoFlags, Shape::OtherKind, Shape::MissingArgumentArray})
                made.push_back({index, shape});
        }
        return made;
    }();
    return calls;
}

std::string MalformedCall::Name() const
{
    // Names read like "ViewMode put: null I4 reference inside a VARIANT reference as argument 1".
    const std::string of = std::string(DispatchMembers()[member].name) + ": ";
    switch (shape)
    {
    case Shape::NullReference:
    {
        std::string text = "null " + TypeName(referred) + " reference";
        for (int level = 0; level < depth; ++level)
            text += " inside a VARIANT reference";
        // Positions count from 1 in names and from 0 in the call.
        return of + text + " as argument " + std::to_string(position + 1);
    }
    case Shape::ExtraArguments:
        return of + std::to_string(extra) + " argument(s) too many";
    case Shape::MissingArgument:
        return of + "a required argument missing";
    case Shape::WrongType:
        return of + "argument " + std::to_string(position + 1) + " of a type that does not convert";
    case Shape::UnknownName:
        return of + "a named argument that names no parameter";
    case Shape::NameOfGivenArgument:
        return of + "a named argument for a parameter given already";
    case Shape::PutNameElsewhere:
        return of + "DISPID_PROPERTYPUT where it does not belong";
    case Shape::MoreNamesThanArguments:
        return of + "more named arguments than arguments";
    case Shape::NoFlags:
        return of + "no invoke flags";
    case Shape::OtherKind:
        return of + "invoked as the other kind of member";
    case Shape::MissingArgumentArray:
        return of + "arguments counted but no array";
    }
    return of;
}

Expected MalformedCall::Expect() const
{
    const Member& called = DispatchMembers()[member];
    // These two are malformed whatever the member, so they are refused before anything else, even
    // by restricted members.
    if (shape == Shape::MoreNamesThanArguments || shape == Shape::MissingArgumentArray)
        return {E_INVALIDARG};
    // A restricted member answers not found to every other shape.
    if (called.restricted)
        return {noMember};
    // A put's value is the first named argument, at rgvarg[0], so a name the shape adds lies at
    // index 1.
    const int firstNamed = IsPut(called) ? 1 : 0;
    switch (shape)
    {
    case Shape::NullReference:
        if (position < called.parameters.size())
        {
            // A VARIANT parameter reaches the member, which refuses it as an invalid argument.
            if (called.parameters[position] == Parameter::Variant)
                return {DISP_E_EXCEPTION, E_INVALIDARG};
            // Any other parameter type fails to convert, and the argument error points at its
            // place in rgvarg.
            return {DISP_E_TYPEMISMATCH, S_OK, IndexOf(called, position)};
        }
        // A null reference past the parameters is an argument too many: a parameterless get passes
        // it on, where it fails on its type at rgvarg[0]; any other member refuses the count.
        return PassesArgumentsOn(called) ? Expected{DISP_E_TYPEMISMATCH, S_OK, 0} : Expected{badCount};
    case Shape::ExtraArguments:
        return {extra == 1 ? called.oneExtra : called.twoExtra};
    case Shape::MissingArgument:
        // A put without its value misses the named DISPID_PROPERTYPUT; other members are short of
        // arguments.
        return {IsPut(called) ? DISP_E_PARAMNOTFOUND : badCount};
    case Shape::WrongType:
        return {E_FAIL, S_OK, -1, true};
    case Shape::UnknownName:
    case Shape::NameOfGivenArgument:
        return {DISP_E_PARAMNOTFOUND, S_OK, firstNamed};
    case Shape::PutNameElsewhere:
        // The put's value, or the added argument, lies at rgvarg[0] under the wrong name.
        return {DISP_E_PARAMNOTFOUND, S_OK, 0};
    case Shape::NoFlags:
    case Shape::OtherKind:
        // With no flags or the wrong kind, no member matches that DISPID and kind.
        return {noMember};
    default:
        return {E_INVALIDARG};
    }
}

CallArguments::CallArguments(const MalformedCall& call, const CallTargets& targets)
{
    // Every slot starts empty so that the destructor can clear each one whatever the shape filled.
    for (VARIANT& argument : arguments_)
        VariantInit(&argument);
    for (VARIANT& argument : referred_)
        VariantInit(&argument);
    for (DISPID& name : names_)
        name = 0;
    const Member& member = DispatchMembers()[call.member];
    switch (member.target)
    {
    case Target::Control:
        object = targets.control;
        break;
    case Target::FolderObject:
        object = targets.folder;
        break;
    case Target::ItemObject:
        object = targets.item;
        break;
    case Target::ItemCollection:
        object = targets.items;
        break;
    }
    // OtherKind invokes a method as a get and anything else as a method.
    flags = member.kind;
    if (call.shape == Shape::NoFlags)
        flags = 0;
    else if (call.shape == Shape::OtherKind)
        flags = member.kind == method ? get : method;

    // The arguments in call order, before they are laid out in DISPPARAMS.
    std::vector<VARIANT> given;
    // Each parameter first gets a value it accepts: the member's number or text, true, the
    // folder's path for a VARIANT, or a null object for a font.
    for (size_t position = 0; position < member.parameters.size(); ++position)
    {
        VARIANT value;
        VariantInit(&value);
        switch (member.parameters[position])
        {
        case Parameter::Number:
            V_VT(&value) = VT_I4;
            V_I4(&value) = member.number;
            break;
        case Parameter::Boolean:
            V_VT(&value) = VT_BOOL;
            V_BOOL(&value) = VARIANT_TRUE;
            break;
        case Parameter::Text:
            V_VT(&value) = VT_BSTR;
            V_BSTR(&value) = SysAllocString(member.text);
            break;
        case Parameter::Variant:
            V_VT(&value) = VT_BSTR;
            V_BSTR(&value) = SysAllocString(targets.folderPath);
            break;
        case Parameter::Font:
            V_VT(&value) = VT_DISPATCH;
            V_DISPATCH(&value) = nullptr;
            break;
        }
        given.push_back(value);
    }
    // A Text parameter gets the folder object, and the VARIANT takes a reference to it; any other
    // type gets the text "x".
    if (call.shape == Shape::WrongType)
    {
        VARIANT& wrong = given[call.position];
        VariantClear(&wrong);
        if (member.parameters[call.position] == Parameter::Text)
        {
            // An object without a default value has no text.
            V_VT(&wrong) = VT_DISPATCH;
            V_DISPATCH(&wrong) = targets.folder;
            targets.folder->AddRef();
        }
        else
        {
            V_VT(&wrong) = VT_BSTR;
            V_BSTR(&wrong) = SysAllocString(L"x");
        }
    }
    // The chain ends in the VARIANT that holds the null pointer: at depth 0 that is the argument
    // itself; at depth 2 the argument refers to referred_[0], which refers to referred_[1], which
    // carries the null pointer. The referred VARIANTs are members, so the references stay valid
    // while this object lives.
    if (call.shape == Shape::NullReference)
    {
        VARIANT null;
        VariantInit(&null);
        VARIANT& last = call.depth > 0 ? referred_[call.depth - 1] : null;
        V_VT(&last) = VT_BYREF | call.referred;
        V_BYREF(&last) = nullptr;
        for (int level = call.depth - 1; level >= 0; --level)
        {
            VARIANT& outer = level > 0 ? referred_[level - 1] : null;
            V_VT(&outer) = VT_BYREF | VT_VARIANT;
            V_VARIANTREF(&outer) = &referred_[level];
        }
        // Within the parameters the null reference replaces the valid value; past them it is
        // appended as one argument too many.
        if (call.position < given.size())
        {
            VariantClear(&given[call.position]);
            given[call.position] = null;
        }
        else
            given.push_back(null);
    }
    if (call.shape == Shape::ExtraArguments)
        for (int extra = 0; extra < call.extra; ++extra)
        {
            VARIANT value;
            V_VT(&value) = VT_I4;
            // The extra arguments are the numbers 7 and 8.
            V_I4(&value) = 7 + extra;
            given.push_back(value);
        }
    if (call.shape == Shape::MissingArgument)
    {
        // A put loses everything, its value too; a method or a get keeps one fewer than it
        // requires, so MatchPattern keeps 1 of its 2 texts.
        const size_t kept = IsPut(member) ? 0 : member.required - 1;
        for (size_t position = kept; position < given.size(); ++position)
            VariantClear(&given[position]);
        given.resize(kept);
    }

    // Named arguments first: a put's value, then what the shape names.
    std::vector<DISPID> names;
    std::vector<VARIANT> named;
    if (IsPut(member) && !given.empty() && call.shape != Shape::MissingArgument)
    {
        // The value is the put's own parameter; anything after it is an index argument.
        named.push_back(given.front());
        given.erase(given.begin());
        // PutNameElsewhere names the put's value 0 in place of DISPID_PROPERTYPUT.
        names.push_back(call.shape == Shape::PutNameElsewhere ? 0 : DISPID_PROPERTYPUT);
    }
    VARIANT one;
    V_VT(&one) = VT_I4;
    V_I4(&one) = 1;
    // The added named argument is the number 1, named by a DISPID no parameter has, by 0, the
    // first parameter's, or by DISPID_PROPERTYPUT on a member that is not a put.
    switch (call.shape)
    {
    case Shape::UnknownName:
        named.push_back(one);
        names.push_back(unknownName);
        break;
    case Shape::NameOfGivenArgument:
        named.push_back(one);
        names.push_back(0);
        break;
    case Shape::PutNameElsewhere:
        if (!IsPut(member))
        {
            named.push_back(one);
            names.push_back(DISPID_PROPERTYPUT);
        }
        break;
    default:
        break;
    }
    for (const VARIANT& value : named)
        Add(value);
    // Named arguments fill rgvarg from the start; positional ones follow with the last argument
    // first, so f(a, b) gives rgvarg = {b, a}.
    for (auto value = given.rbegin(); value != given.rend(); ++value)
        Add(*value);
    for (size_t index = 0; index < names.size(); ++index)
        names_[index] = names[index];
    parameters.rgvarg = arguments_;
    parameters.rgdispidNamedArgs = names.empty() ? nullptr : names_;
    parameters.cNamedArgs = static_cast<UINT>(names.size());
    if (call.shape == Shape::MoreNamesThanArguments)
    {
        parameters.rgdispidNamedArgs = names_;
        // This makes cNamedArgs one more than cArgs, a count no well-formed call can have.
        parameters.cNamedArgs = parameters.cArgs + 1;
    }
    if (call.shape == Shape::MissingArgumentArray)
    {
        parameters.rgvarg = nullptr;
        // The count is kept at 1 or more so that it is non-zero while the array is null.
        parameters.cArgs = parameters.cArgs ? parameters.cArgs : 1;
    }
}

CallArguments::~CallArguments()
{
    // References to nothing are cleared by their type only.
    for (VARIANT& argument : arguments_)
        if (!(V_VT(&argument) & VT_BYREF))
            VariantClear(&argument);
}

void CallArguments::Add(const VARIANT& value)
{
    // Arguments past capacity are dropped, and cArgs counts only those that were kept.
    if (parameters.cArgs < capacity)
        arguments_[parameters.cArgs++] = value;
}

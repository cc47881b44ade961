// The base of the stand-in's objects: IDispatch answered from a table of members, without a
// type library, as strictly as a dispatch interface built from one answers. Names are matched
// without regard to case; each class numbers its members from a base of its own, so an id asked
// of one class means nothing to another. A call of the wrong kind (a property read as a method,
// a property written that can only be read, a method read as a property) fails with
// DISP_E_MEMBERNOTFOUND, a call with too few or too many arguments with DISP_E_BADPARAMCOUNT.
// Every call goes through the session first: a busy Outlook refuses it, the store's failure
// switches ("Class.Member") fail it, the store's counters count it.
//
//     class CRecipientObject : public CDispatchObject {
//     public:
//         CRecipientObject(...) : CDispatchObject(session, L"Recipient",
//                                                 {Get(L"Name"), Get(L"Address")}) {}
//     protected:
//         HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
//                        VARIANT* result) override;
//     };
//
// Outlook's own failures (an id that names nothing, a filter it cannot read) are raised as
// exceptions of the call: Answer throws OutlookRaise, which the caller receives as
// DISP_E_EXCEPTION with the code in the EXCEPINFO. Objects are made with NewObject<T>(result,
// ...), which counts them in the module's lock.
#pragma once

#include "PropertyTable.h"
#include "StoreSession.h"

#include "com/Automation.h"
#include "com/ComObject.h"

#include <windows.h>
#include <oaidl.h>

#include <memory>
#include <new>
#include <string>
#include <vector>

namespace standin {

// The arguments of one call in their declared order.
class CallArguments {
public:
    explicit CallArguments(const DISPPARAMS* params) : params_(params) {}
    UINT Count() const { return params_ ? params_->cArgs : 0; }
    // The argument at the declared position; null when it was not given.
    const VARIANT* At(UINT position) const;
    // The argument converted; false when it is missing or has no such value.
    bool Text(UINT position, std::wstring& text) const;
    bool Int(UINT position, long& value) const;

private:
    const DISPPARAMS* params_;
};

enum class MemberKind { Get, GetPut, Method };

struct Member {
    std::wstring name;
    MemberKind kind = MemberKind::Get;
    UINT leastArguments = 0;
    UINT mostArguments = 0;
};

inline Member Get(std::wstring name) {
    return {std::move(name), MemberKind::Get};
}
inline Member GetPut(std::wstring name) {
    return {std::move(name), MemberKind::GetPut};
}
inline Member Method(std::wstring name, UINT least = 0, UINT most = 0) {
    return {std::move(name), MemberKind::Method, least, most < least ? least : most};
}

// An error Outlook raises from a call: its code and text reach the caller in the EXCEPINFO.
struct OutlookRaise {
    HRESULT code;
    std::wstring description;
};

class CDispatchObject : public IDispatch {
public:
    CDispatchObject(std::shared_ptr<CStoreSession> session, std::wstring className,
                    std::vector<Member> members, std::vector<IID> kindIids = {});
    virtual ~CDispatchObject() = default;

    void* FindInterface(REFIID iid);

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                            DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                     VARIANT* result, EXCEPINFO* exception,
                                     UINT* argumentError) override;

protected:
    // Answers a call of one of the members (named as the table writes it) whose kind and number
    // of arguments are right.
    virtual HRESULT Answer(const std::wstring& member, WORD flags, const CallArguments& arguments,
                           VARIANT* result) = 0;

    CStoreSession& Session() { return *session_; }
    const std::shared_ptr<CStoreSession>& SessionPointer() const { return session_; }

private:
    const Member* MemberOf(DISPID id) const;

    std::shared_ptr<CStoreSession> session_;
    std::wstring className_;
    std::vector<Member> members_;
    DISPID firstId_;
    std::vector<IID> kindIids_;
};

// A new object of class T as the result of a call.
template <class T, class... Args> HRESULT NewObject(VARIANT* result, Args&&... args) {
    if (!result) {
        return S_OK;
    }
    try {
        auto* object = new com::ComObject<T>(std::forward<Args>(args)...);
        VariantInit(result);
        result->vt = VT_DISPATCH;
        result->pdispVal = object;
        object->AddRef();
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

// Nothing, as Outlook answers when there is no object to give.
HRESULT AnswerNothing(VARIANT* result);
// The value of a property of the given type, from its stored text.
HRESULT AnswerStored(PropertyType type, const std::wstring& text, VARIANT* result);
// A put's value as stored text for a property of the given type; false when it has none.
bool StoredTextOf(PropertyType type, const VARIANT& value, std::wstring& text);

} // namespace standin

// Run-time classes: an object that can name its class at run time, be asked whether it is of a
// class or of one derived from it, and be created from its class or from the class's name. The
// grid creates its cells this way, so that a cell's class can be chosen (or changed) at run time.
//
//     class CGridCell : public CGridCellBase {
//         DECLARE_RUNTIME_CLASS(CGridCell)    // first line of the class body
//     public:
//         ...
//     };
//
//     // GridCell.cpp
//     IMPLEMENT_RUNTIME_CLASS(CGridCell, CGridCellBase)
//
//     const CRuntimeClass* cellClass = CRuntimeClass::FromName(L"CGridCell");
//     std::unique_ptr<CGridCellBase> cell = CreateObjectAs<CGridCellBase>(cellClass);
//     if (cell && cell->IsKindOf(CGridCell::ThisClass())) { ... }
//
// DECLARE_RUNTIME_CLASS leaves the class body at "private:". IMPLEMENT_RUNTIME_CLASS names the
// direct base class (the compiler checks that it is a base); the base must declare a run-time
// class too, up to CObject. A class is creatable when it is concrete and default-constructible;
// CreateObject gives null for any other (an abstract cell base, a dialog that needs its template).
//
// FromName knows every class whose IMPLEMENT_RUNTIME_CLASS is linked into the program. A class
// in a static library that nothing else refers to is left out by the linker; refer to its
// ThisClass() somewhere (such as the place that offers it by name) to keep it.
#pragma once

#include <memory>
#include <string_view>
#include <type_traits>

class CObject;

struct CRuntimeClass {
    const wchar_t* className;
    const CRuntimeClass* base; // null for CObject
    CObject* (*create)();      // null for a class that cannot be created

    bool IsDerivedFrom(const CRuntimeClass* ancestor) const;
    bool IsCreatable() const { return create != nullptr; }
    // A new object of the class (the caller owns it), or null when it cannot be created.
    std::unique_ptr<CObject> CreateObject() const;

    // The linked-in class of that name, or null.
    static const CRuntimeClass* FromName(std::wstring_view className);
};

// The root of every class with a run-time class.
class CObject {
public:
    virtual ~CObject() = default;

    static const CRuntimeClass* ThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const { return ThisClass(); }
    // True when the object's class is ancestor or derives from it.
    bool IsKindOf(const CRuntimeClass* ancestor) const;
};

// A new object of objectClass as a T, or null when objectClass is null, cannot be created or is
// not T or derived from it.
template <class T> std::unique_ptr<T> CreateObjectAs(const CRuntimeClass* objectClass) {
    if (!objectClass || !objectClass->IsDerivedFrom(T::ThisClass())) {
        return nullptr;
    }
    return std::unique_ptr<T>(static_cast<T*>(objectClass->CreateObject().release()));
}

namespace runtime_class {

template <class T> constexpr CObject* (*CreatorOf())() {
    if constexpr (std::is_abstract_v<T> || !std::is_default_constructible_v<T>) {
        return nullptr;
    } else {
        return []() -> CObject* { return new T(); };
    }
}

// Adds the class to the registry that FromName looks in; the result only serves to run it while
// the program starts.
bool Register(const CRuntimeClass* objectClass);

} // namespace runtime_class

#define TAVIK_WIDEN_(text) L##text
#define TAVIK_WIDEN(text) TAVIK_WIDEN_(text)
#define TAVIK_CONCAT_(a, b) a##b
#define TAVIK_CONCAT(a, b) TAVIK_CONCAT_(a, b)

#define DECLARE_RUNTIME_CLASS(T)                                                                   \
public:                                                                                            \
    static const CRuntimeClass* ThisClass();                                                       \
    const CRuntimeClass* GetRuntimeClass() const override {                                        \
        return ThisClass();                                                                        \
    }                                                                                              \
                                                                                                   \
private:

#define IMPLEMENT_RUNTIME_CLASS(T, Base)                                                           \
    static_assert(std::is_base_of_v<Base, T>, #Base " is not a base of " #T);                      \
    const CRuntimeClass* T::ThisClass() {                                                          \
        static const CRuntimeClass objectClass{TAVIK_WIDEN(#T), Base::ThisClass(),                 \
                                               runtime_class::CreatorOf<T>()};                     \
        return &objectClass;                                                                       \
    }                                                                                              \
    static const bool TAVIK_CONCAT(runtimeClassRegistered, __COUNTER__) =                          \
        runtime_class::Register(T::ThisClass());

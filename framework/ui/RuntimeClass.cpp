/*
 * Keeps the name-to-class registry, which IMPLEMENT_RUNTIME_CLASS fills during static
 * initialisation and FromName reads. The registry is a function-local static behind a mutex, so it
 * is already constructed when any translation unit registers.
 */
#include "RuntimeClass.h"

#include <map>
#include <mutex>
#include <string>

namespace {

struct Registry {
    std::mutex lock;
    // std::less<> lets find take a wstring_view without building a wstring.
    std::map<std::wstring, const CRuntimeClass*, std::less<>> classes;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* ancestor) const {
    // Follows base links up to CObject's null base; a class counts as derived from itself.
    for (const CRuntimeClass* cls = this; cls; cls = cls->base) {
        if (cls == ancestor) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<CObject> CRuntimeClass::CreateObject() const {
    return std::unique_ptr<CObject>(create ? create() : nullptr);
}

const CRuntimeClass* CRuntimeClass::FromName(std::wstring_view className) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    auto found = registry.classes.find(className);
    return found == registry.classes.end() ? nullptr : found->second;
}

const CRuntimeClass* CObject::ThisClass() {
    static const CRuntimeClass objectClass{L"CObject", nullptr, nullptr};
    return &objectClass;
}

bool CObject::IsKindOf(const CRuntimeClass* ancestor) const {
    return GetRuntimeClass()->IsDerivedFrom(ancestor);
}

bool runtime_class::Register(const CRuntimeClass* objectClass) {
    Registry& registry = TheRegistry();
    std::lock_guard guard(registry.lock);
    // emplace keeps the first class registered under a name, so a later class with the same name
    // is not added.
    registry.classes.emplace(objectClass->className, objectClass);
    return true;
}

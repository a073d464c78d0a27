/*
 * Looks up types and methods by name in a module's table and runs the callables stored there.
 * CreateInstance and Invoke both go through RequireType, which turns a null from FindType into an
 * exception. The table is held by pointer, not copied, so it must outlive this object, and so must
 * whatever uses a result of FindType.
 */
#include "platform/hotupdate/Module.h"

#include <stdexcept>

#include "platform/hotupdate/HotUpdateError.h"

namespace hotupdate {

namespace {

std::string MemberName(std::string_view typeName, std::string_view method) {
    return std::string(typeName) + "." + std::string(method);
}

}  // namespace

Module::Module(const ModuleTable& table, std::string sha256) : table_(&table), sha256_(std::move(sha256)) {}

std::string Module::FullName() const { return table_->name + ", Version=" + table_->version; }

const TypeInfo* Module::FindType(std::string_view fullName) const {
    for (const TypeInfo& type : table_->types) {
        if (type.fullName == fullName) return &type;
    }
    return nullptr;
}

const TypeInfo& Module::RequireType(std::string_view typeName) const {
    const TypeInfo* type = FindType(typeName);
    if (type == nullptr) {
        throw MissingMemberError("module " + table_->name + " has no type " + std::string(typeName));
    }
    return *type;
}

std::any Module::CreateInstance(std::string_view typeName) const {
    const TypeInfo& type = RequireType(typeName);
    // Calling an empty std::function would throw std::bad_function_call, which names no type.
    if (!type.construct)
        throw MissingMemberError(std::string(typeName) + " has no public parameterless constructor");
    return type.construct();
}

std::any Module::Invoke(std::string_view typeName, std::any* self, std::string_view method,
                        Arguments& args) const {
    const TypeInfo& type = RequireType(typeName);
    const MethodInfo* found = nullptr;
    for (const MethodInfo& candidate : type.methods) {
        if (candidate.name != method) continue;
        // The scan goes on after a match to get here: argument types are not compared, so two
        // methods of one name cannot be told apart.
        if (found != nullptr) throw MissingMemberError(MemberName(typeName, method) + " is ambiguous");
        found = &candidate;
    }
    if (found == nullptr) throw MissingMemberError(MemberName(typeName, method) + " not found");
    // An empty std::any counts as no object, just as null does.
    if (!found->isStatic && (self == nullptr || !self->has_value())) {
        throw MissingMemberError(MemberName(typeName, method) + " is an instance method and needs an object");
    }
    try {
        // A static method gets null even if the caller passed an object.
        return found->body(found->isStatic ? nullptr : self, args);
    } catch (const std::exception&) {
        throw;
    } catch (...) {
        // Whatever else a module throws still ends only this call, with a message the caller can log.
        throw std::runtime_error(MemberName(typeName, method) + " threw an error of an unknown type");
    }
}

}  // namespace hotupdate

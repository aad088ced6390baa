/*
 * Produces readable type names and one-line exception descriptions for messages, with a fallback
 * text wherever a name or exception cannot be read.
 */
#include "foundation/util/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace Halvorn {

namespace {

std::string Demangle(const char* mangled) {
    int status = 0;
    // The demangler allocates its result with malloc, so the owner must release it with free, not
    // delete.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace

std::string TypeNameOf(const std::type_info& type) {
    return Demangle(type.name());
}

std::string TypeNameOf(std::type_index type) {
    return Demangle(type.name());
}

std::string DescribeException(const std::exception& exception) {
    // typeid on a polymorphic reference yields the thrown object's own type, not std::exception.
    return TypeNameOf(typeid(exception)) + ": " + exception.what();
}

std::string DescribeException(const std::exception_ptr& exception) {
    if (!exception)
        return "(no exception)";
    try {
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        return DescribeException(e);
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace Halvorn

#pragma once

#include <exception>
#include <string>
#include <typeindex>
#include <typeinfo>

namespace Halvorn {

// Readable full name of a C++ type ("Halvorn::IRoutineManager"), for messages
// that name a type the way the game's do.
std::string TypeNameOf(const std::type_info& type);
std::string TypeNameOf(std::type_index type);

template <class T>
std::string TypeName() {
    return TypeNameOf(typeid(T));
}

// "TypeName: message" of an exception, as the log shows a caught failure.
std::string DescribeException(const std::exception& exception);
// The same for any caught failure, including ones that are not std::exception.
std::string DescribeException(const std::exception_ptr& exception);

}  // namespace Halvorn

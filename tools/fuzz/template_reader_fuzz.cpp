// Fuzzes the template reader: any text either reads as a template, which then
// builds again, or is refused with an error that names the file; nothing may
// crash and a refused text leaves no object behind.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "content/ContentRegistration.h"
#include "engine/runtime/Runtime.h"
#include "foundation/templates/TemplateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto runtime = [] {
        RegisterGameClasses();
        return engine::Runtime::WithManualClock();
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto file = Halvorn::Templates::TemplateFile::Read(text, "fuzz.json", error);
    if (!file) {
        if (error.rfind("fuzz.json: ", 0) != 0)
            std::abort();
        return 0;
    }
    if (!file->Build(error))
        std::abort();  // a file that was read and checked builds every time
    return 0;
}

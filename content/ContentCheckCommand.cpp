/*
 * Runs the content check on a bundle folder from the command line and supplies the default folder,
 * which the contact sheet command uses too.
 */
#include "content/ContentCheckCommand.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "content/ContentRegistration.h"
#include "foundation/assets/content/ContentCheck.h"

#ifndef OSTREL_BUNDLE_DIR
// A relative path, so without the build's definition the folder is looked up from the working
// directory.
#define OSTREL_BUNDLE_DIR "content/bundle"
#endif

const char* BuiltInBundleDir() {
    return OSTREL_BUNDLE_DIR;
}

int RunContentCheckCommand(int argc, const char* const* args) {
    if (argc > 1 || (argc == 1 && std::string(args[0]).rfind("-", 0) == 0)) {
        std::fprintf(stderr, "usage: --check-content [BUNDLE_DIR]\n");
        return 2;
    }
    const std::filesystem::path root = argc == 1 ? args[0] : BuiltInBundleDir();
    // Has to precede the check, which looks up class names.
    RegisterGameClasses();
    const auto problems = Halvorn::AssetManagement::Content::ContentCheck::Run(root);
    for (const auto& problem : problems) {
        std::printf("%s: %s\n", problem.address.c_str(), problem.message.c_str());
    }
    if (problems.empty())
        std::printf("%s: content is clean\n", root.string().c_str());
    return problems.empty() ? 0 : 1;
}

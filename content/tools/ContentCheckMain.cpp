// ostrel-content-check [DIR]: checks a content bundle (default: the built-in
// one) and prints each problem with its address; exit code 1 when any.
#include <cstdio>
#include <filesystem>

#include "content/ContentRegistration.h"
#include "foundation/assets/content/ContentCheck.h"

#ifndef OSTREL_BUNDLE_DIR
#define OSTREL_BUNDLE_DIR "content/bundle"
#endif

int main(int argc, char** argv) {
    if (argc > 2 || (argc == 2 && (std::string(argv[1]) == "-h" || std::string(argv[1]) == "--help"))) {
        std::fprintf(stderr, "usage: %s [BUNDLE_DIR]\n", argv[0]);
        return 2;
    }
    const std::filesystem::path root = argc == 2 ? argv[1] : OSTREL_BUNDLE_DIR;
    RegisterContentClasses();
    const auto problems = Halvorn::AssetManagement::Content::ContentCheck::Run(root);
    for (const auto& problem : problems) {
        std::printf("%s: %s\n", problem.address.c_str(), problem.message.c_str());
    }
    if (problems.empty())
        std::printf("%s: content is clean\n", root.string().c_str());
    return problems.empty() ? 0 : 1;
}

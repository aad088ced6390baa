// ostrel-content-check [DIR]: the content check on its own (see
// ContentCheckCommand.h); the game answers the same with --check-content.
#include "content/ContentCheckCommand.h"

int main(int argc, char** argv) {
    return RunContentCheckCommand(argc - 1, argv + 1);
}

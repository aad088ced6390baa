/*
 * Holds the one process-wide hook set, built on first use.
 */
#include "shell/main/AppShellHooks.h"

AppShellHooks& AppShellHooks::Current() {
    static AppShellHooks hooks;
    return hooks;
}

/*
 * Passes a quit request on to the current engine runtime; without one, the request does nothing.
 */
#include "shell/main/QuitHandler.h"

#include "engine/runtime/Runtime.h"

void DefaultQuitHandler::Quit() {
    if (engine::Runtime* runtime = engine::Runtime::Current())
        runtime->Quit();
}

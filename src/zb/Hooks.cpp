/*
 * Creates the shared hooks on first use and never destroys them, so even static destructors can
 * call them.
 */
#include "zb/Hooks.h"

FrameworkHooks& frameworkHooks() {
    static auto* const hooks = new FrameworkHooks();
    return *hooks;
}

/*
 * Keeps the one current JavaHost, a plain base host until setJavaHost replaces it and destroys the
 * one before.
 */
#include "engine/java/JavaHost.h"

#include "engine/base/Immortal.h"

namespace engine {
namespace {

struct HostSlot {
    std::unique_ptr<JavaHost> host = std::make_unique<JavaHost>();
};

} // namespace

JavaHost& javaHost() {
    return *immortal<HostSlot>().host;
}

void setJavaHost(std::unique_ptr<JavaHost> host) {
    immortal<HostSlot>().host = std::move(host);
}

} // namespace engine

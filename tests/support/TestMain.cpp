#include "support/CaseProcesses.h"
#include "support/CrashReport.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>

#include <cstdlib>

namespace {

// No unit test touches the player's screen, speakers or save.
int runCases() {
    const TemporaryFolder dataHome;
    setenv("XDG_DATA_HOME", dataHome.getPath().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Mesa would otherwise offer, and let us use by accident, more than the version we ask for.
    setenv("MESA_GLES_VERSION_OVERRIDE", "2.0", 1);
    return RUN_ALL_TESTS();
}

} // namespace

int main(int argc, char** argv) {
    crashReport::install();
    testing::InitGoogleMock(&argc, argv);
    return caseProcesses::run(runCases);
}

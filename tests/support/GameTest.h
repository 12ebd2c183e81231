#pragma once

#include "support/XmlTest.h"

// The game as it is after launch, but with no window and no title screen: the shipped data, a new player's save in a
// temporary folder, the settings with their defaults, the macros and the registered types. The clocks stand still but
// for pass(), and chance is seeded. As in any XmlTest, a report of a missing thing fails the test.
//
// Services are created on first use, so a test can first write() files, set values in Config and write to UserData.
// They last as long as the process, so each case has a process of its own: CTest starts one for each, and a test
// program run whole does the same (support/CaseProcesses.h).
// The desktop plays the Java part, but AdsPlugin has no services until a test names them.
class GameTest : public XmlTest {
protected:
    GameTest();

    // Loads the sprite sheets that the title screen would, for tests that build shipped layouts.
    void loadSheets();
    // Lets frames pass, and the clocks with them.
    void pass(float seconds);

    // The full path of the save file.
    std::string getSavePath() const;

private:
    TemporaryFolder _saveFolder;
};

/*
 * Checks that a save survives kills, torn or damaged files, a full disk and a folder that cannot
 * be written. Each stored document carries a generation number, so one integer tells which save a
 * load has found. The tests put the save, its ".bak" and its ".tmp" into the state an accident
 * would leave, then load through a new SaveFile, and the captured log shows whether the trouble
 * was reported.
 */
#include "playerdata/SaveFile.h"

#include "engine/base/Log.h"
#include "support/TemporaryFolder.h"

#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kNothing = -1;

class SaveFileTest : public testing::Test {
protected:
    // The sink holds this fixture's address, so the destructor has to take it out before _log is
    // destroyed.
    SaveFileTest() {
        engine::setLogSink([this](std::string_view line) { _log.emplace_back(line); });
    }
    ~SaveFileTest() override { engine::setLogSink(nullptr); }

    // Large enough to take several writes.
    static bool store(SaveFile& file, int generation) {
        pugi::xml_document document;
        pugi::xml_node root = document.append_child("root");
        root.append_child("padding").append_attribute("value") = std::string(20000, 'x').c_str();
        root.append_child("generation").append_attribute("value") = generation;
        return file.save(document);
    }

    static int load(SaveFile& file) {
        pugi::xml_document document;
        file.load(document);
        return document.child("root").child("generation").attribute("value").as_int(kNothing);
    }

    // A new SaveFile knows only what is on disk, as after a restart, and nothing that _file may
    // remember.
    int loadAfresh() const {
        SaveFile file(_path);
        return load(file);
    }

    static std::string readAll(const std::string& path) {
        std::ifstream input(path);
        return {std::istreambuf_iterator<char>(input), {}};
    }

    // The order of these members matters: _path is built from _folder, and _file from _path.
    TemporaryFolder _folder;
    std::string _path = _folder.getPath() + "/save.xml";
    SaveFile _file{_path};
    std::vector<std::string> _log;
};

TEST_F(SaveFileTest, SurvivesBeingKilledAtAnyMoment) {
    ASSERT_TRUE(store(_file, 0));
    std::mt19937 random(1);
    for (int round = 0; round < 200; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Tells of each save that it knows to be on disk.
            SaveFile file(_path);
            // The child reports a generation before it stores the next one. If 5 was the last
            // number heard, the disk may hold 5, or 6 when the kill came after that save was in
            // place.
            for (int generation = load(file);
                 write(pipeEnds[1], &generation, sizeof generation) > 0 && store(file, ++generation);) {
            }
            // Leaves at once, so that the child does not run the fixture's destructors on the
            // folder it shares with the parent.
            _exit(1);
        }
        // While the parent held a writing end itself, the reads below would never come to an end.
        close(pipeEnds[1]);
        int confirmed = kNothing;
        const auto hear = [&] { return read(pipeEnds[0], &confirmed, sizeof confirmed) > 0; };
        // Waits until the child has loaded and reported once, so that confirmed is a real
        // generation before the kill.
        EXPECT_TRUE(hear());
        usleep(random() % 2000);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        // Drains what the dead child had still written; the last number is the one that counts.
        while (hear()) {
        }
        close(pipeEnds[0]);
        ASSERT_THAT(loadAfresh(), testing::AnyOf(confirmed, confirmed + 1)) << "in round " << round;
    }
    EXPECT_GT(loadAfresh(), 0);
    // A child logs into its own copy of _log, so this speaks for the loads made by the parent.
    EXPECT_THAT(_log, testing::IsEmpty());
}

TEST_F(SaveFileTest, GoesBackToTheOldSaveWhenStoppedBetweenTheRenames) {
    store(_file, 1);
    fs::rename(_path, _path + ".bak");
    _folder.write("save.xml.tmp", "<root><gener");
    EXPECT_EQ(loadAfresh(), 1);
    // The second load shows that the first one left the files in a state that still gives the old
    // save.
    EXPECT_EQ(loadAfresh(), 1);
}

// The draft was whole before the first rename: it is the newer save, the battle just won.
TEST_F(SaveFileTest, KeepsAWholeDraftWhenStoppedBetweenTheRenames) {
    for (int generation = 1; generation <= 3; ++generation) {
        store(_file, generation);
    }
    // Now the save is missing, ".bak" holds 2 and ".tmp" holds 3, so falling back to the backup
    // would lose a generation.
    fs::rename(_path, _path + ".tmp");

    EXPECT_EQ(loadAfresh(), 3);
    EXPECT_EQ(loadAfresh(), 3);
    EXPECT_FALSE(fs::exists(_path + ".tmp"));
    SaveFile file(_path);
    EXPECT_EQ(load(file), 3);
    EXPECT_TRUE(store(file, 4));
    // The recovered draft has become the real save: storing 4 passes 3 on to the backup.
    EXPECT_THAT(readAll(_path + ".bak"), HasSubstr("<generation value=\"3\""));
    EXPECT_THAT(_log, testing::IsEmpty());
}

TEST_F(SaveFileTest, SetsADamagedFileAsideAndFallsBack) {
    // Cut short, not XML, empty, and sound XML with the wrong root. The first still has a readable
    // generation 7, which must not be taken.
    const std::string damages[] = {"<root><generation value=\"7\"/><padd", "\x01\xff no xml", "", "<other/>"};
    int count = 0;
    for (const std::string& damage : damages) {
        store(_file, 1);
        store(_file, 2);
        _folder.write("save.xml", damage);
        _log.clear();

        SaveFile file(_path);
        EXPECT_EQ(load(file), 1) << damage;
        EXPECT_THAT(_log, ElementsAre(HasSubstr("cannot be read")));
        EXPECT_TRUE(store(file, 3));
        const std::string aside = _path + ".damaged-" + std::to_string(++count);
        EXPECT_TRUE(fs::exists(aside));
        EXPECT_EQ(readAll(aside), damage);
        // Storing 3 must not push the damaged file over the only good copy.
        EXPECT_THAT(readAll(_path + ".bak"), HasSubstr("<generation value=\"1\""));
        EXPECT_EQ(loadAfresh(), 3);
    }
}

TEST_F(SaveFileTest, AFullDiskLeavesTheOldSave) {
    store(_file, 1);
    store(_file, 2);
    // Writes that follow this link to /dev/full fail for want of space, as on a full disk.
    fs::create_symlink("/dev/full", _path + ".tmp");
    EXPECT_FALSE(store(_file, 3));
    EXPECT_THAT(_log, ElementsAre(HasSubstr("No space left")));
    EXPECT_EQ(loadAfresh(), 2);

    // The torn draft is gone, so that deleting the save still starts a new game.
    fs::remove(_path);
    // The backup still holds 1, yet nothing is loaded: a backup counts when a draft beside it
    // tells of an interrupted save, not when the save was simply deleted.
    EXPECT_EQ(loadAfresh(), kNothing);
}

TEST_F(SaveFileTest, AReadOnlyFolderLeavesTheOldSave) {
    store(_file, 1);
    // Nothing is read-only to root.
    constexpr uid_t kNobody = 65534;
    const uid_t user = geteuid();
    fs::permissions(_folder.getPath(), static_cast<fs::perms>(0555));
    // Root gives up its rights for the store; for another user this changes nothing. They are
    // taken back before the folder is opened again.
    ASSERT_EQ(seteuid(user == 0 ? kNobody : user), 0);
    EXPECT_FALSE(store(_file, 2));
    ASSERT_EQ(seteuid(user), 0);
    fs::permissions(_folder.getPath(), fs::perms::owner_all);

    EXPECT_THAT(_log, ElementsAre(HasSubstr("Permission denied")));
    EXPECT_EQ(loadAfresh(), 1);
}

} // namespace

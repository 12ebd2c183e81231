/*
 * Starts a battle in which units described by a test can be put on the board, and records the
 * events they raise. The note command is booked before anything is loaded and appends its text to
 * a list at file scope; noting writes event lists that use the command, and takeEvents hands over
 * what they recorded. Descriptions pass through addUnit, which loads the unit, places it and only
 * then gives it to the board.
 */
#include "UnitTest.h"

#include "engine/render/SpriteFrame.h"
#include "zb/Factory.h"
#include "zb/xml/XmlLoader.h"

#include <fmt/core.h>

namespace {

// Commands are built from XML and know nothing of the fixture, so they report through this list.
// It outlives each test: notes that are not taken remain for the next one in the same process.
std::vector<std::string> notedEvents;

class NoteCommand final : public EventBase {
public:
    // The parameter's name is ignored, so a note should carry one attribute; with more, the last
    // one set would win.
    void setParam(const std::string&, const std::string& value) override { _text = value; }
    void execute(NodeExt*) override { notedEvents.push_back(_text); }

private:
    std::string _text;
};

} // namespace

const std::string UnitTest::kShooter = R"(<transitions>
    <sleep seetarget="readyfire"/> <readyfire notarget="sleep"/> <readyfire charge="charging"/>
    <charging ready="readyfire"/> <sleep die="death"/> <readyfire die="death"/> <death stop="stop"/></transitions>)";

// Unlike kShooter, which holds the transitions alone, this is a whole machine_unit element with
// its own start state, to be placed directly inside a unit.
const std::string UnitTest::kGuard = R"(<machine_unit start_state="stop">
    <params><state_readyfire delay="0.5" charge_volume="1000"/></params>
    <transitions>
        <stop seetarget="readyfire"/> <stop move="move"/> <move stop="stop"/> <readyfire notarget="stop"/>
        <readyfire move="move"/> <stop die="death"/> <move die="death"/> <readyfire die="death"/>
        <death stop="sleep"/> <sleep die="death"/>
    </transitions></machine_unit>)";

UnitTest::UnitTest() {
    // The grid string needs one character per cell, 40 x 40 = 1600, so it has to change along with
    // rows and cols.
    Factory::shared().book<NoteCommand>("note");
    // The one creep is far off in time, and keeps the battle from ending.
    load(kRoad + fmt::format(R"(<grid rows="40" cols="40" cellsize="64x32" offset="500x-500" grid="{}"/>
        <waves><wave><creep name="walker" delay="9999"/></wave></waves>)",
                             std::string(1600, '1')));
    runUntil([this] { return _board->isGameStarted(); });
}

IntrusivePtr<Unit> UnitTest::addUnit(const std::string& xml, engine::Vec2 position) {
    // Supplies unit_name while the description loads, and has to stay a named variable so that it
    // lives past the load.
    const xmlLoader::macros::Temporal macros{{"unit_name", "post"}};
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(xml.c_str())) << xml;
    const auto unit = engine::dynamicCast<Unit>(xmlLoader::load_node(document.document_element()));
    unit->setPosition(position);
    _board->addUnit(unit);
    return unit;
}

IntrusivePtr<Unit> UnitTest::addPost(const std::string& attributes, const std::string& children,
                                     engine::Vec2 position) {
    return add(fmt::format(R"(<unit template="ini/units/post.xml" {}>{}</unit>)", attributes, children), position);
}

std::string UnitTest::noting(const std::vector<std::string>& lists) {
    std::string xml;
    for (const std::string& list : lists) {
        // The list's name serves as its text too: "a" gives an event named a that notes "a".
        xml += fmt::format(R"(<event name="{0}"><note text="{0}"/></event>)", list);
    }
    return "<events>" + xml + "</events>";
}

std::vector<std::string> UnitTest::takeEvents() {
    return std::exchange(notedEvents, {});
}

void UnitTest::addFrames(const std::string& prefix, int count) {
    for (int number = 1; number <= count; ++number) {
        // Numbers are padded to the digits of count: 12 frames run from 01 to 12, and 9 frames
        // from 1 to 9.
        engine::spriteFrames().add(fmt::format("{}{:0{}}.png", prefix, number, std::to_string(count).size()),
                                   engine::spriteFrames().resolve("images/square.png"));
    }
}

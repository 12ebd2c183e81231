/*
 * Turns the xml of a cut-scene into a queue of dialogs and types the front line into its speaker's
 * bubble. showNext only reads that line, so the caller removes it before asking for another. A
 * running dialog is recognised by _typing, which type sets and prepareDialog clears.
 */
#include "battle/scene/cutscene/Dialogs.h"

#include "engine/base/Diagnostics.h"
#include "engine/editor/Timeline.h"
#include "engine/text/TextInterface.h"
#include "zb/ui/Language.h"

namespace {

constexpr float kSecondsPerLetter = 0.02f;

} // namespace

void Dialogs::Dialog::removeReplica(std::size_t position) {
    if (position < _replicas.size()) {
        _replicas.erase(_replicas.begin() + static_cast<std::ptrdiff_t>(position));
    }
}

void Dialogs::loadData(const pugi::xml_document& document) {
    const pugi::xml_node root = document.child("cutscene");
    // Skipping is allowed unless the attribute forbids it.
    _userMaySkip = root.attribute("enableUserSkipReplica").as_bool(true);
    // The tag of a line names its speaker, and its text is the string key. A line without a group
    // joins the first dialog.
    for (const pugi::xml_node line : root.child("dialogs").children()) {
        addReplica(line.attribute("group").as_int(1),
                   {line.name(), line.text().as_string(), line.attribute("pause").as_bool()});
    }
}

void Dialogs::addReplica(int group, Dialog::Replica replica) {
    if (group < 1) {
        return;
    }
    if (std::ssize(_dialogs) < group) {
        // Skipped numbers leave empty dialogs: a first line in group 3 makes three, of which
        // prepareDialog later drops the first two.
        _dialogs.resize(group);
    }
    _dialogs[group - 1].addReplica(std::move(replica));
}

void Dialogs::stopWaiting() {
    if (_typing) {
        _typing->stop();
    }
}

void Dialogs::checkHideBubble() {
    if (const auto bubble = _bubble.lock()) {
        bubble->setVisible(false);
    }
}

void Dialogs::prepareDialog() {
    while (haveDialog() && !_dialogs.front().haveReplica()) {
        _dialogs.pop_front();
    }
    _typing = nullptr;
}

void Dialogs::showNext(engine::Timeline& timeline, engine::Node* background) {
    if (!haveDialog() || !_dialogs.front().haveReplica()) {
        return;
    }
    const Dialog::Replica& line = _dialogs.front().getReplica();
    engine::Node* speaker = background ? background->getChildByName(line.speaker) : nullptr;
    engine::Node* bubble = speaker ? speaker->getChildByName("speechBubble") : nullptr;
    engine::Node* label = bubble ? bubble->getChildByName("textLabel") : nullptr;
    if (!label) {
        engine::reportMissing(engine::Missing::Node, line.speaker + "/speechBubble/textLabel");
        return;
    }
    // The previous speaker's bubble is hidden before _bubble is overwritten, since nothing else
    // remembers it.
    checkHideBubble();
    _bubble = bubble;
    bubble->setVisible(true);
    type(*label, line.text);
    if (line.pause && timeline.isPlaying()) {
        timeline.pause();
    }
}

void Dialogs::type(engine::Node& label, const std::string& key) {
    _typing = TypeAction::create(Language::shared().string(key), kSecondsPerLetter);
    // A line still being typed into this label would otherwise go on writing over the new one.
    label.stopAllActions();
    if (auto* text = dynamic_cast<engine::TextInterface*>(&label)) {
        text->setString(" ");
    }
    label.runAction(_typing);
}

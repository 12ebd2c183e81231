#pragma once

#include "engine/base/WeakPtr.h"
#include "engine/scene/Node.h"
#include "zb/actions/TextActions.h"

#include <pugixml.hpp>

#include <deque>
#include <string>

namespace engine {
class Timeline;
}

// The lines that a cut-scene has yet to show, grouped into dialogs, and the speech bubble that types out the first.
class Dialogs final {
public:
    class Dialog {
    public:
        struct Replica {
            std::string speaker; // a child of the cut-scene's "background"
            std::string text;    // a string key
            bool pause = false;  // holds the timeline while the line shows
        };

        bool haveReplica() const { return !_replicas.empty(); }
        const Replica& getReplica() const { return _replicas.front(); }
        void addReplica(Replica replica) { _replicas.push_back(std::move(replica)); }
        void removeReplica(std::size_t position);

    private:
        std::deque<Replica> _replicas;
    };

    void loadData(const pugi::xml_document& document);
    // Groups count from 1; a line of any other is dropped.
    void addReplica(int group, Dialog::Replica replica);

    bool isEnableUserSkipReplica() const { return _userMaySkip; }
    bool haveDialog() const { return !_dialogs.empty(); }
    Dialog& getDialog(std::size_t index) { return _dialogs[index]; }

    bool isStarted() const { return _typing != nullptr; }
    // Whether the line is still being typed.
    bool isWaiting() const { return _typing && !_typing->isDone(); }
    void stopWaiting();
    void checkHideBubble();

    // Drops the dialogs that are used up, and ends the running one.
    void prepareDialog();
    // Shows the first line of the first dialog.
    void showNext(engine::Timeline& timeline, engine::Node* background);

private:
    void type(engine::Node& label, const std::string& key);

    bool _userMaySkip = true;
    std::deque<Dialog> _dialogs;
    engine::WeakPtr<engine::Node> _bubble;
    IntrusivePtr<TypeAction> _typing;
};

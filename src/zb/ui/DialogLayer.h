#pragma once

#include "zb/ui/BlurredLayer.h"

#include <functional>
#include <string>
#include <unordered_map>

class Text;

// A modal yes/no question. Its look comes from a layout whose buttons name the callbacks "yes" and "no". The back key
// closes it without an answer. Its texts that wrap are wrapped evenly as it opens, so that none ends on a lone word.
class DialogLayer : public BlurredLayer {
public:
    using AnswerCallback = std::function<void(bool yes)>;

    ENGINE_CREATE(DialogLayer)

    // Pushes the dialog when the running scene is a SmartScene.
    static IntrusivePtr<DialogLayer> createAndRun(const std::string& path, AnswerCallback callback);
    // A dialog whose yes opens the shop, with that layout and on that tab.
    static IntrusivePtr<DialogLayer> showForShop(const std::string& path, int layoutIndex, int tab);
    // A message in the game's own window, closed by its one button: "window/title/text" and "window/message" of the
    // layout show the texts as they are. With no SmartScene running, the engine's message box shows them.
    static IntrusivePtr<DialogLayer> showNotice(const std::string& title, const std::string& message,
                                                const std::string& path = kNoticeLayout);
    static constexpr const char* kNoticeLayout = "ini/dialogs/notice.xml";

    using BlurredLayer::init;
    // By the time the callback runs, the dialog has left (yes) or is leaving (no).
    bool init(const std::string& path, AnswerCallback callback);

    void onEnter() override;
    MenuCallback get_callback_by_description(const std::string& description) override;
    void disappearance() override;

private:
    void cb_answer(bool yes);
    void wrapTextsEvenly();

    AnswerCallback _callback;
    bool _closing = false;
    // The width that each wrapped text had in the layout: the most that it may take, however it was wrapped before.
    std::unordered_map<const Text*, float> _wrapWidths;
};

#pragma once

#include "engine/text/TextFieldLabel.h"
#include "engine/widgets/MenuItem.h"
#include "zb/ui/BlurredLayer.h"

#include <array>
#include <memory>
#include <string>

// Asks the player for one to five stars, "ini/rate/layer.xml". More than three open the game's store page; three or
// fewer open a page with a text field, and the message goes to a chat service's channel (the settings
// "rate_us_endpoint", "rate_us_token" and "rate_us_channel"; nothing is sent while one is empty). Once the player has
// rated, or after three showings, it is not asked again; and it is asked at most once each time the game is started,
// so that closing it is the end of it.
//
// The layout's window holds the rating page "window/likegame", the feedback page "window/field", the send button
// "window/menu/send", which is enabled once a star is chosen, and under "likegame/stars" the lit stars "star_1" to
// "star_5"; its star buttons call "star:N" and are items of their own. The text input goes into the window too.
// Parameters: "textfield_pos" (in the window), "textfield_size", "textfield_fontsize", "textfield_color".
class RateUsLayer final : public BlurredLayer {
public:
    static constexpr std::size_t kMostMessageBytes = 250;

    // Keeps what is typed within kMostMessageBytes, cut between characters.
    class TextLimit final : public engine::TextFieldDelegate {
    public:
        bool onTextFieldInsertText(engine::TextFieldLabel& field, std::string_view text) override;
    };

    // The feedback request's parts.
    struct UrlRequestMaker {
        static std::string urlencode(std::string_view text);
        static std::string makeValidUserMessage(int stars, const std::string& text);
        // Empty while a setting it needs is empty.
        static std::string getCollectedFullUrl(int stars, const std::string& text);
    };

    ENGINE_CREATE(RateUsLayer)

    static bool isCorrectGameSituationForCreation();
    // Whether the dialog has been built since the game started.
    static bool wasShownThisRun() { return _shownThisRun; }

    bool init() override;
    void onExit() override;
    // Adds "star:N" and "send".
    MenuCallback get_callback_by_description(const std::string& description) override;

    void starCallback(int stars);
    void sendCallback();
    bool isStarsEnough() const { return _stars > 3; }
    int getStarCount() const { return _stars; }
    engine::TextFieldLabel* getTextInput() const { return _textInput; }

private:
    void setVisibleFeedbackPage(bool show);
    void showTheStarsUpTo(int stars);
    bool onTouchBegan(engine::Touch& touch);
    void sendHttpRequest();

    static inline bool _shownThisRun = false;

    TextLimit _textLimit;
    int _stars = 0;
    // The store page opens once the dialog has left: a page that stays in the game, as this edition's does, would
    // otherwise stop the dialog half way out.
    bool _storeOnLeaving = false;
    engine::MenuItem* _sendButton = nullptr;
    engine::Node* _ratingPage = nullptr;
    engine::Node* _feedbackPage = nullptr;
    engine::TextFieldLabel* _textInput = nullptr;
    std::array<engine::Node*, 5> _starNodes{};
    IntrusivePtr<engine::TouchListener> _listener;
};

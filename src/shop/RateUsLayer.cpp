/*
 * Takes the rating dialog from the test of whether to ask, through the choice of stars, to the
 * store page or a feedback message. A star press records the count and opens the send button; the
 * send press then branches on that count, and a low rating needs a further press once the text
 * page is up. The counters saved in UserData while the dialog is built decide when it may come
 * again, and the rated mark ends the asking. The store waits for onExit, so sendCallback only
 * leaves a flag for it.
 */
#include "shop/RateUsLayer.h"

#include "engine/actions/Composites.h"
#include "engine/input/EventDispatcher.h"
#include "engine/net/Http.h"
#include "engine/scene/Director.h"
#include "engine/text/Utf8.h"
#include "platform/Utils.h"
#include "playerdata/UserData.h"
#include "zb/Config.h"
#include "zb/text/Conversions.h"
#include "zb/text/Strings.h"
#include "zb/ui/Language.h"

#include <fmt/format.h>

#include <utility>

namespace {

constexpr std::string_view kRatedKey = "userRateUs";
constexpr std::string_view kShownKey = "shownCountRateUs";
constexpr int kMostShowings = 3;
constexpr int kLevelsBeforeAsking = 5;
// The number of levels passed when the dialog was last shown.
constexpr std::string_view kShownAtKey = "levelsPassedAtRateUs";
// A dialog closed without a rating means "not now": it asks again once this many more levels are passed.
constexpr int kLevelsBetweenAsking = 3;
constexpr float kStoreDelay = 0.1f;
constexpr std::string_view kPlatform = "ANDROID";
const std::string kPlaceholderKey = "rate_us_what_you_think";
const std::string kFont = "fonts/roboto_cn.ttf";

// Without the placeholder the text stays as it is; only its first occurrence is replaced.
void replaceFirst(std::string& text, std::string_view placeholder, std::string_view value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) {
        text.replace(at, placeholder.size(), value);
    }
}

} // namespace

// The limit is applied to the joined text, not to each insertion, so the method sets the field's
// string itself: with 248 bytes there and 5 more typed, at most 250 remain.
bool RateUsLayer::TextLimit::onTextFieldInsertText(engine::TextFieldLabel& field, std::string_view text) {
    const std::string joined = field.getString() + std::string(text);
    field.setString(std::string(engine::utf8::firstBytes(joined, kMostMessageBytes)));
    return true;
}

// Works byte by byte, so a character of several bytes becomes several groups: a space gives "%20",
// and "é" in UTF-8 gives "%c3%a9". The cast to unsigned matters, because std::isalnum must not be
// given a negative value and the two hex digits need a range of 0 to 255.
std::string RateUsLayer::UrlRequestMaker::urlencode(std::string_view text) {
    std::string encoded;
    for (const char byte : text) {
        const auto value = static_cast<unsigned char>(byte);
        if (std::isalnum(value) || byte == '-' || byte == '.' || byte == '_' || byte == '~') {
            encoded += byte;
        } else {
            encoded += fmt::format("%{:02x}", value);
        }
    }
    return encoded;
}

// Tabs part the three fields, and urlencode later turns them into "%09". Two stars and "Too hard"
// end in "Rating: 2", a tab and "Message: Too hard".
std::string RateUsLayer::UrlRequestMaker::makeValidUserMessage(int stars, const std::string& text) {
    return formatText("%s%s (%s)\t", "Platform: ", kPlatform, Config::shared().get("gameName")) +
           "Rating: " + toStr(stars) + "\t" + "Message: " + text;
}

// The service wants its token in the address; only the message is encoded.
std::string RateUsLayer::UrlRequestMaker::getCollectedFullUrl(int stars, const std::string& text) {
    const Config& config = Config::shared();
    const std::string endpoint = config.get("rate_us_endpoint");
    const std::string token = config.get("rate_us_token");
    const std::string channel = config.get("rate_us_channel");
    if (endpoint.empty() || token.empty() || channel.empty()) {
        return {};
    }
    std::string url = endpoint + "?token=(0)&channel=(1)&text=(2)&as_user=false&username=(3)&pretty=1";
    replaceFirst(url, "(0)", token);
    replaceFirst(url, "(1)", channel);
    // The prefix is not among the settings tested above; when it is empty the user name is the
    // platform alone.
    replaceFirst(url, "(3)", config.get("rate_us_prefix") + std::string(kPlatform));
    // The encoded message cannot hold a placeholder, since its brackets become "%28" and "%29"; a
    // player who types "(3)" sends just that.
    replaceFirst(url, "(2)", urlencode(makeValidUserMessage(stars, text)));
    return url;
}

// Judges by saved data alone. The limit of one showing in each run is not tested here;
// wasShownThisRun() answers for that.
bool RateUsLayer::isCorrectGameSituationForCreation() {
    const UserData& store = UserData::shared();
    if (store.get<bool>(kRatedKey, false) || store.get<int>(kShownKey, 0) >= kMostShowings) {
        return false;
    }
    const int passed = store.get<int>("level_passed", 0);
    // Read as a string so that "never shown" (empty) differs from "shown at level 0".
    const std::string shownAt = store.get_string(kShownAtKey);
    // A dialog first shown with 5 levels passed may return at 8, since 5 + 3 = 8; at 7 it stays
    // away.
    return passed >= kLevelsBeforeAsking && (shownAt.empty() || passed >= strTo<int>(shownAt) + kLevelsBetweenAsking);
}

bool RateUsLayer::init() {
    if (!BlurredLayer::init()) {
        return false;
    }
    // The layout goes first: the parameters and the parts looked up below come from it.
    load("ini/rate/layer.xml");
    setDisapparanceOnBackButton(true);

    const ParamCollection& params = getParamCollection();
    const auto field = engine::make<engine::TextFieldLabel>();
    const engine::Vec2 size = strToPoint(params.get("textfield_size", "460x90"));
    // A fractional font size is cut to a whole one, so "22.7" gives 22.
    field->init(Language::shared().string(kPlaceholderKey), engine::Size(size.x, size.y), engine::TextHAlignment::Left,
                kFont, static_cast<float>(static_cast<int>(strTo<float>(params.get("textfield_fontsize", "22")))));
    field->setName("textinput");
    field->setVerticalAlignment(engine::TextVAlignment::Top);
    field->setPosition(strToPoint(params.get("textfield_pos", "0x-50")));
    field->setDelegate(&_textLimit);
    field->setOverflow(engine::TextOverflow::Shrink);
    // Typed text is the panel's ink; the engine's default white would not show on it.
    field->setTextColor(engine::Color4B(strToColor3B(params.get("textfield_color", "654026"))));
    // Like the pages, a part of the window, so that it comes and goes with it.
    engine::Node* window = getPart("window");
    (window ? window : this)->addChild(field);
    // A plain pointer: the node tree keeps the field alive once this function's own reference is
    // gone.
    _textInput = field.get();

    _sendButton = getPart<engine::MenuItem>("window/menu/send");
    _ratingPage = getPart("window/likegame");
    _feedbackPage = getPart("window/field");
    for (std::size_t star = 0; star < _starNodes.size(); ++star) {
        _starNodes[star] = getPart(fmt::format("window/likegame/stars/star_{}", star + 1));
    }
    // Must follow the creation of the field, because hiding the feedback page also closes the
    // field's keyboard.
    setVisibleFeedbackPage(false);

    _listener = engine::make<engine::TouchListener>();
    _listener->onBegan = [this](engine::Touch& touch) { return onTouchBegan(touch); };
    engine::events().add(_listener, this);

    // Counted as the dialog is built, so one closed at once still uses up a showing and starts the
    // wait for further levels.
    UserData::shared().write(kShownKey, UserData::shared().get<int>(kShownKey, 0) + 1);
    UserData::shared().write(kShownAtKey, UserData::shared().get<int>("level_passed", 0));
    _shownThisRun = true;
    return true;
}

// The exchange clears the flag as it reads it, so one rating opens the store once. With no running
// scene the flag is not touched.
void RateUsLayer::onExit() {
    BlurredLayer::onExit();
    // On the scene, which outlives this dialog.
    if (engine::Scene* scene = engine::director().getRunningScene(); scene && std::exchange(_storeOnLeaving, false)) {
        scene->runAction(engine::callAfter(kStoreDelay, [] { Utils::showAppInStore(); }));
    }
}

MenuCallback RateUsLayer::get_callback_by_description(const std::string& description) {
    // Only the first character after the colon counts: "star:4" gives 4.
    if (std::string stars; startsWith(description, "star:", stars)) {
        return [this, count = strTo<int>(stars.substr(0, 1))](engine::Ref*) { starCallback(count); };
    }
    if (description == "send") {
        return [this](engine::Ref*) { sendCallback(); };
    }
    return BlurredLayer::get_callback_by_description(description);
}

// The two pages exclude each other. The text field hangs in the window, not in the feedback page,
// so it has to be switched along with that page.
void RateUsLayer::setVisibleFeedbackPage(bool show) {
    for (engine::Node* node : {_ratingPage}) {
        if (node) {
            node->setVisible(!show);
        }
    }
    for (engine::Node* node : {_feedbackPage, static_cast<engine::Node*>(_textInput)}) {
        if (node) {
            node->setVisible(show);
        }
    }
    if (!show) {
        _textInput->detachWithIME();
    }
}

// Star nodes count from 0: with 3 stars, nodes 0 to 2 become opaque and nodes 3 and 4 transparent.
void RateUsLayer::showTheStarsUpTo(int stars) {
    for (int star = 0; star < static_cast<int>(_starNodes.size()); ++star) {
        if (engine::Node* node = _starNodes[star]) {
            node->setOpacity(star < stars ? 255 : 0);
        }
    }
}

// Raising the rating above three while the message page is up brings the stars back; a lower
// rating leaves the page alone until send is pressed.
void RateUsLayer::starCallback(int stars) {
    showTheStarsUpTo(stars);
    _stars = stars;
    if (_sendButton) {
        _sendButton->setVisible(true);
        _sendButton->setEnabled(true);
    }
    if (isStarsEnough()) {
        setVisibleFeedbackPage(false);
    }
}

// A touch anywhere on the visible feedback page opens the keyboard, not just one on the field. The
// bounding box is in the parent's coordinates, hence the conversion through the parent.
bool RateUsLayer::onTouchBegan(engine::Touch& touch) {
    const engine::Node* page = _feedbackPage;
    if (page && page->isVisible() && _textInput->isVisible() && page->getParent() &&
        page->getBoundingBox().contains(page->getParent()->convertToNodeSpace(touch.getLocation()))) {
        _textInput->attachWithIME();
    }
    return true;
}

void RateUsLayer::sendCallback() {
    // A layout may leave the button open before a star is chosen: there is no rating to send yet.
    if (_stars <= 0) {
        return;
    }
    UserData& store = UserData::shared();
    if (isStarsEnough()) {
        setVisibleFeedbackPage(false);
        // Set before the dialog starts to leave, because onExit reads it.
        _storeOnLeaving = true;
        store.write(kRatedKey, true);
        disappearance();
        return;
    }
    // The first press with three stars or fewer only shows the message page; the next one goes on
    // to send.
    if (!_feedbackPage || !_feedbackPage->isVisible() || !_textInput->isVisible()) {
        setVisibleFeedbackPage(true);
        return;
    }
    const std::string& text = _textInput->getString();
    // The placeholder counts as no message, and the dialog stays open for one.
    if (text.empty() || text == Language::shared().string(kPlaceholderKey)) {
        return;
    }
    sendHttpRequest();
    // The player counts as having rated even when an empty setting kept the request from going
    // out.
    store.write(kRatedKey, true);
    disappearance();
}

// The answer does not matter, and the address, which holds the token, is never logged.
void RateUsLayer::sendHttpRequest() {
    std::string url = UrlRequestMaker::getCollectedFullUrl(_stars, _textInput->getString());
    if (url.empty()) {
        return;
    }
    engine::http().send({engine::HttpRequest::Method::Post, std::move(url)}, nullptr);
}

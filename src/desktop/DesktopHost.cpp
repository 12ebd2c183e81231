/*
 * Answers the game's calls to static Java methods from a map of C++ functions, keyed by class
 * path, method name and signature. The constructor fills the map through the add helpers, and
 * findStaticMethod looks a call up in it. Videos are played by Intermission, analytics events go
 * to the debug log, and the ids and the social token come from the Installation member. Calls on
 * Java objects take a separate way, through callOnInstance.
 */
#include "desktop/DesktopHost.h"

#include "desktop/Intermission.h"
#include "engine/base/Files.h"
#include "engine/base/Log.h"
#include "online/OnlineConnector.h"
#include "platform/AdServices.h"
#include "platform/Facebook.h"
#include "platform/Firebase.h"
#include "platform/PlayServises.h"
#include "zb/Config.h"
#include "zb/ui/DialogLayer.h"
#include "zb/ui/Language.h"

using engine::JavaArguments;
using engine::JavaValue;

namespace {

constexpr std::string_view kAppodeal = "appodeal/AdsPlugin";
constexpr std::string_view kChartboost = "chartboost/ChartBoost";
constexpr std::string_view kFlurry = "flurry/Flurry";
constexpr std::string_view kUtils = "extensions/Utils";
constexpr std::string_view kFirebase = "tinwall/FirebaseImpl";
constexpr std::string_view kActivity = "tinwall/TinwallActivity";

constexpr const char* kVersionName = "1.0";

// A signature begins with a parenthesis, so it needs no separator:
// "com/lumora/extensions/Utils.getDeviceId()Ljava/lang/String;". As the signature is part of the
// key, overloads of one name stay apart.
std::string toKey(const engine::JavaMethod& method) {
    return method.classPath + '.' + method.name + method.signature;
}

void logEvent(std::string_view service, std::string_view event) {
    engine::logDebug("Analytics ({}): {}", service, event);
}

// The bridge holds the answers back until the request has returned to the main loop.
void answerRemoteConfig() {
    // A file that does not exist is no failure: the document stays empty, the loop finds no entry,
    // and the request finishes without values. Another load error reports failure instead, so each
    // request ends in exactly one of the two answers, and the values are set before the finishing
    // one.
    const std::string path = engine::files().getWritablePath() + "remote_config.xml";
    pugi::xml_document document;
    const pugi::xml_parse_result result = document.load_file(path.c_str());
    if (!result && result.status != pugi::status_file_not_found) {
        engine::log("Remote configuration: {}: {}", path, result.description());
        firebase::firebaseRemoteConfigFailed();
        return;
    }
    for (const pugi::xml_node entry : document.document_element().children("entry")) {
        firebase::firebaseSetValue(entry.attribute("key").value(), entry.attribute("value").value());
    }
    firebase::firebaseRemoteConfigFinished();
}

void thankForTheRating() {
    DialogLayer::showNotice(Language::shared().string("store_page_title"),
                            Language::shared().string("store_page_thanks"));
}

} // namespace

// The sign-in id has to be read before the host is moved into setJavaHost, since the local pointer
// is null afterwards.
void DesktopHost::install() {
    auto host = std::make_unique<DesktopHost>();
    Config::shared().setDefaultValue(PlayServises::kUserIdSetting, host->_installation.getSignInId());
    engine::setJavaHost(std::move(host));
    // Read and written through the file each time, so that no copy of it outlives its host.
    OnlineConnector::shared().setKeyStore(
        {[](const std::string& account) { return Installation().getServerKey(account); },
         [](const std::string& account, const std::string& key) { Installation().keepServerKey(account, key); }});
}

DesktopHost::DesktopHost() {
    addAds();
    addAnalytics();
    addDevice();
    addSocialLogin();
    addAction(kFirebase, "requestRemoteConfig", answerRemoteConfig);
}

// The signature must match to the letter. An unregistered method gives an empty Call, which the
// caller has to test before calling it.
engine::JavaHost::Call DesktopHost::findStaticMethod(const engine::JavaMethod& method) {
    const auto found = _methods.find(toKey(method));
    return found != _methods.end() ? found->second : Call();
}

// The object is known by the getter that supplied it, named here by its full class path. Other
// calls are ignored. The event's name must come first, as a string, and its properties second, as
// an object made from text, because std::get throws on another type.
void DesktopHost::callOnInstance(const engine::JavaMethod& getter, const std::string& name, const std::string&,
                                 JavaArguments arguments) {
    if (getter.classPath == "com/amplitude/api/Amplitude" && name == "logEvent") {
        logEvent("amplitude",
                 std::get<std::string>(arguments[0]) + ' ' + std::get<engine::JavaObjectFromText>(arguments[1]).text);
    }
}

// Both services report a video as ready and hand Intermission their own pair of callbacks, for the
// start and the finish. Interstitials are reported as not available, yet their show methods are
// registered with empty actions, so that a lookup still finds them.
void DesktopHost::addAds() {
    addFlag(kAppodeal, "isVideoAvailabled", true);
    addAction(kAppodeal, "playAd",
              [] { Intermission::play(appodeal::nativeStartVideo, appodeal::nativeFinishedVideo); });
    addFlag(kAppodeal, "isInterstitialAvailabled", false);
    addAction(kAppodeal, "showInterstitial", [] {});

    addFlag(kChartboost, "rewardedVideoAvailabled", true);
    addAction(kChartboost, "showRewardedVideo",
              [] { Intermission::play(chartboost::nativeStartVideo, chartboost::nativeFinishedVideo); });
    addFlag(kChartboost, "interstitialAvailabled", false);
    addAction(kChartboost, "showInterstitial", [] {});
    addAction(kChartboost, "showMoreApps", [] {});
}

void DesktopHost::addAnalytics() {
    addLogger(kFlurry, "logEvent", "flurry");
    addLogger(kFirebase, "logEvent", "firebase");
    addLogger(kActivity, "logEventTenjin", "tenjin");
    addLogger(kActivity, "facebookLogEvent", "facebook");
}

// The functions that capture this read the Installation member when called. Since findStaticMethod
// returns copies of them, such a copy must not be called once the host is gone.
void DesktopHost::addDevice() {
    addText(kUtils, "getDeviceId", [this] { return _installation.getDeviceId(); });
    addText(kUtils, "getVersionName", [] { return kVersionName; });
    // All that the game needs of the network may be on this very machine.
    addFlag(kUtils, "isInternetAvailable", true);
    addAction(kUtils, "openStorePage", thankForTheRating);
}

// The login's success is whatever logInToSocialNetwork returns, which is false when a new token
// could not be saved. The token is fetched at each call of getToken, so one drawn by a login in
// this run is seen too.
void DesktopHost::addSocialLogin() {
    addAction(kActivity, "facebookLogin",
              [this] { facebook::facebookLoginSuccessed(_installation.logInToSocialNetwork()); });
    addText(kActivity, "getToken", [this] { return _installation.getSocialToken(); });
}

// "()V" is Java's notation for no arguments and no result; the empty JavaValue stands for that
// missing result.
void DesktopHost::addAction(std::string_view type, std::string_view name, std::function<void()> action) {
    add(type, name, "()V", [action = std::move(action)](JavaArguments) {
        action();
        return JavaValue();
    });
}

// "()Z" means no arguments and a boolean. The answer is fixed at registration, whereas addText
// asks its function at every call.
void DesktopHost::addFlag(std::string_view type, std::string_view name, bool answer) {
    add(type, name, "()Z", [answer](JavaArguments) { return JavaValue(answer); });
}

void DesktopHost::addText(std::string_view type, std::string_view name, std::function<std::string()> answer) {
    add(type, name, "()Ljava/lang/String;",
        [answer = std::move(answer)](JavaArguments) { return JavaValue(answer()); });
}

// Here the signature promises one string, which is why the first argument is read without checking
// their number.
void DesktopHost::addLogger(std::string_view type, std::string_view name, std::string service) {
    add(type, name, "(Ljava/lang/String;)V", [service = std::move(service)](JavaArguments arguments) {
        logEvent(service, std::get<std::string>(arguments[0]));
        return JavaValue();
    });
}

// Puts the common package in front of the class, so "flurry/Flurry" becomes
// "com/lumora/flurry/Flurry". Registering the same class, name and signature again replaces the
// earlier function.
void DesktopHost::add(std::string_view type, std::string_view name, std::string_view signature, Call call) {
    _methods[toKey({fmt::format("com/lumora/{}", type), std::string(name), std::string(signature)})] = std::move(call);
}

/*
 * Completes at the first of three events, the signal of success, the signal of failure or the end
 * of the countdown in update(), and then drops both subscriptions.
 */
#include "app/JobInitializeFirebase.h"

#include "platform/Firebase.h"

void JobInitializeFirebase::execute() {
    // Both subscriptions stand before the request is made, so that even an immediate answer is
    // heard.
    _onFinished = firebase::remoteConfigFinished.subscribe([this] { complete(); });
    _onFailed = firebase::remoteConfigFailed.subscribe([this] { complete(); });
    firebase::requestRemoteConfig();
}

void JobInitializeFirebase::complete() {
    Job::complete();
    _onFinished.reset();
    _onFailed.reset();
}

void JobInitializeFirebase::update(float dt) {
    _secondsLeft -= dt;
    if (_secondsLeft <= 0) {
        complete();
    }
}

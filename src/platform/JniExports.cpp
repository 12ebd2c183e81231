// What libtinwall.so exports to the application's Java part. Java calls these on any of its threads.

#include "engine/java/JniHost.h"
#include "platform/AdServices.h"
#include "platform/Facebook.h"
#include "platform/Firebase.h"

extern "C" {

// The VM runs this while it loads the library. The host is set here because JavaBind looks its
// methods up through it, and the returned number tells the VM which JNI version the library needs.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* machine, void*) {
    engine::setJavaHost(std::make_unique<engine::JniHost>(machine));
    return engine::kJniVersion;
}

// The VM links a native method by this symbol, which spells out package, class and method.
// Renaming either side alone breaks the link, and it shows only when Java makes the call.
JNIEXPORT void JNICALL Java_com_lumora_appodeal_AdsPlugin_nativeStartVideo(JNIEnv*, jclass) {
    appodeal::nativeStartVideo();
}

JNIEXPORT void JNICALL Java_com_lumora_appodeal_AdsPlugin_nativeNoOffersVideo(JNIEnv*, jclass) {
    appodeal::nativeNoOffersVideo();
}

JNIEXPORT void JNICALL Java_com_lumora_appodeal_AdsPlugin_nativeFinishedVideo(JNIEnv*, jclass, jboolean completed) {
    appodeal::nativeFinishedVideo(completed);
}

JNIEXPORT void JNICALL Java_com_lumora_appodeal_AdsPlugin_nativeOnInterstitialLoaded(JNIEnv*, jclass, jboolean loaded) {
    appodeal::nativeOnInterstitialLoaded(loaded);
}

JNIEXPORT void JNICALL Java_com_lumora_appodeal_AdsPlugin_nativeOnRewardedVideoLoaded(JNIEnv*, jclass,
                                                                                      jboolean loaded) {
    appodeal::nativeOnRewardedVideoLoaded(loaded);
}

// AdsPlugin has a method of the same name; the class part of the symbol keeps the two apart, and
// each goes to its own namespace.
JNIEXPORT void JNICALL Java_com_lumora_chartboost_ChartBoost_nativeStartVideo(JNIEnv*, jclass) {
    chartboost::nativeStartVideo();
}

JNIEXPORT void JNICALL Java_com_lumora_chartboost_ChartBoost_nativeFinishedVideo(JNIEnv*, jclass, jboolean completed) {
    chartboost::nativeFinishedVideo(completed);
}

JNIEXPORT void JNICALL Java_com_lumora_tinwall_FirebaseImpl_firebaseSetValue(JNIEnv* env, jclass, jstring key,
                                                                             jstring value) {
    // Both strings are converted here, while this call's JNIEnv and local references are valid.
    // Neither may be used on another thread, and the value is delivered on the main one.
    firebase::firebaseSetValue(engine::fromJavaString(env, key), engine::fromJavaString(env, value));
}

JNIEXPORT void JNICALL Java_com_lumora_tinwall_FirebaseImpl_firebaseRemoteConfigFinished(JNIEnv*, jclass) {
    firebase::firebaseRemoteConfigFinished();
}

JNIEXPORT void JNICALL Java_com_lumora_tinwall_FirebaseImpl_firebaseRemoteConfigFailed(JNIEnv*, jclass) {
    firebase::firebaseRemoteConfigFailed();
}

// A failed login is passed on too; the choice to stay silent about it is made on the C++ side.
JNIEXPORT void JNICALL Java_com_lumora_tinwall_TinwallActivity_facebookLoginSuccessed(JNIEnv*, jclass,
                                                                                      jboolean succeeded) {
    facebook::facebookLoginSuccessed(succeeded);
}

// The game has no use for the phone's id.
JNIEXPORT void JNICALL Java_com_lumora_tinwall_TinwallActivity_nativeSetPhoneID(JNIEnv*, jclass, jstring) {}

} // extern "C"

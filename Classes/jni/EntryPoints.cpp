// All that libtovra.so exports. Apart from JNI_OnLoad, the platform layer calls these on its rendering thread.

#include <jni.h>

#include "NativeEntry.h"
#include "engine/backends/jvm/JvmPlatform.h"

extern "C" {

JNIEXPORT void JNICALL nativeInit(JNIEnv*, jobject, jint width, jint height) { native::init(width, height); }

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
  // Created once and never deleted, so the platform lives as long as the process.
  static auto* platform = new engine::JvmPlatform(vm);
  engine::setPlatform(platform);

  // The name of nativeInit does not say which class it belongs to, so the JVM would not find it by itself.
  if (void* attached = nullptr; vm->GetEnv(&attached, JNI_VERSION_1_4) == JNI_OK) {
    // GetEnv succeeds only on a thread attached to the JVM; otherwise the registration is skipped
    // and the library still loads.
    auto* env = static_cast<JNIEnv*>(attached);
    // Arrays rather than literals, because the JDK's jni.h declares these fields as plain char
    // pointers.
    char name[] = "nativeInit";
    // Two ints and no result; this must match both the Java declaration and the parameters of
    // nativeInit.
    char signature[] = "(II)V";
    const JNINativeMethod method{name, signature, reinterpret_cast<void*>(&nativeInit)};
    if (jclass renderer = env->FindClass("com/valto/engine/Renderer")) env->RegisterNatives(renderer, &method, 1);
    // A class or method that isn't found leaves a Java exception pending, which would otherwise
    // surface when the library load returns.
    engine::clearException(env);
  }
  return JNI_VERSION_1_4;
}

// The JVM finds this function by its name, which spells out package, class and method, so renaming
// either side breaks the link.
JNIEXPORT void JNICALL Java_com_valto_common_AppPlatform_nativeLoadConfig(JNIEnv*, jobject) { native::loadConfig(); }

JNIEXPORT void JNICALL Java_com_valto_common_AppPlatform_nativeGetAdsFreeGems(JNIEnv*, jobject, jint gems) {
  native::getAdsFreeGems(gems);
}

JNIEXPORT void JNICALL Java_com_valto_common_AppPlatform_nativeGetChartBoostClickGem(JNIEnv*, jobject) {
  native::getChartBoostClickGem();
}

JNIEXPORT void JNICALL Java_com_valto_common_AppPlatform_nativePaymentResult(JNIEnv* env, jobject, jstring productId,
                                                                             jboolean success) {
  // Strings and flags are converted here, so the native side sees no JNI types. Any jboolean other
  // than JNI_FALSE counts as true.
  native::paymentResult(engine::toUtf8(env, productId), success != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_valto_common_AppPlatform_nativeRateAppOption(JNIEnv*, jobject, jboolean yes) {
  native::rateAppOption(yes != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_com_valto_common_AppPlatform_nativeRegisterServerPush(JNIEnv* env, jobject, jstring token) {
  native::registerServerPush(engine::toUtf8(env, token));
}

JNIEXPORT void JNICALL Java_com_valto_common_AppActivity_nativeApplicationWillTerminate(JNIEnv*, jobject) {
  native::applicationWillTerminate();
}

// The jclass parameter marks a static Java method, and the text arrives as a byte array rather
// than a jstring.
JNIEXPORT void JNICALL Java_com_valto_extensions_TextInputField_nativeSetTextInputFieldResult(JNIEnv* env, jclass,
                                                                                              jbyteArray text) {
  native::setTextInputFieldResult(engine::toBytes(env, text));
}

}  // extern "C"

#pragma once

#include <jni.h>

#include <string>

#include "engine/platform/Platform.h"

namespace engine {

/// The platform layer as classes in a JVM. A call leaves no local reference and no pending exception behind; a method
/// that throws counts as missing, and so does every method on a thread that the JVM does not know.
class JvmPlatform : public Platform {
 public:
  explicit JvmPlatform(JavaVM* vm) : vm_(vm) {}

  std::optional<PlatformValue> call(const PlatformMethod& method, std::span<const PlatformValue> arguments) override;

 private:
  JavaVM* vm_;
};

// JNI's own conversions speak a modified UTF-8, which mangles characters beyond U+FFFF. These speak the real one.

/// The empty text for null.
std::string toUtf8(JNIEnv* env, jstring text);
/// A new local reference. Bytes that are no UTF-8 become U+FFFD.
jstring toJavaString(JNIEnv* env, std::string_view text);

/// The array's bytes as they are; none for null.
std::string toBytes(JNIEnv* env, jbyteArray array);

/// Clears a pending exception, and says whether there was one.
bool clearException(JNIEnv* env);

}  // namespace engine

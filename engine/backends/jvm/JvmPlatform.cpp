#include "engine/backends/jvm/JvmPlatform.h"

#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

/// Frees the local references that are made while it lives.
class LocalFrame {
 public:
  LocalFrame(JNIEnv* env, std::size_t capacity)
      : env_(env), pushed_(env->PushLocalFrame(static_cast<jint>(capacity)) == JNI_OK) {}
  ~LocalFrame() {
    if (pushed_) env_->PopLocalFrame(nullptr);
  }
  LocalFrame(const LocalFrame&) = delete;
  LocalFrame& operator=(const LocalFrame&) = delete;

 private:
  JNIEnv* env_;
  bool pushed_;
};

/// Every function here gives up, with the exception pending, at the first JNI call that throws.
bool threw(JNIEnv* env) { return env->ExceptionCheck(); }

jobject toHashMap(JNIEnv* env, const TextMap& entries) {
  jclass mapClass = env->FindClass("java/util/HashMap");
  if (threw(env)) return nullptr;
  jmethodID constructor = env->GetMethodID(mapClass, "<init>", "(I)V");
  if (threw(env)) return nullptr;
  jmethodID put = env->GetMethodID(mapClass, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
  if (threw(env)) return nullptr;

  jobject map = env->NewObject(mapClass, constructor, 1);
  for (const auto& [key, value] : entries) {
    if (threw(env)) return nullptr;
    const LocalFrame frame(env, 3);
    jstring javaKey = toJavaString(env, key);
    jstring javaValue = threw(env) ? nullptr : toJavaString(env, value);
    if (!threw(env)) env->CallObjectMethod(map, put, javaKey, javaValue);
  }
  return map;
}

jvalue toJava(JNIEnv* env, const PlatformValue& value) {
  jvalue converted{};
  if (const auto* truth = std::get_if<bool>(&value)) converted.z = *truth;
  if (const auto* whole = std::get_if<std::int32_t>(&value)) converted.i = *whole;
  if (const auto* real = std::get_if<float>(&value)) converted.f = *real;
  if (const auto* text = std::get_if<std::string>(&value)) converted.l = toJavaString(env, *text);
  if (const auto* map = std::get_if<TextMap>(&value)) converted.l = toHashMap(env, *map);
  return converted;
}

/// A method that was found, with the object to call it on unless it is static.
struct Callee {
  jclass owner = nullptr;
  jobject instance = nullptr;
  jmethodID method = nullptr;
};

std::optional<Callee> find(JNIEnv* env, const PlatformMethod& method) {
  const std::string className(method.className);
  const std::string name(method.name);
  const std::string signature(method.signature);
  jclass owner = env->FindClass(className.c_str());
  if (threw(env)) return std::nullopt;

  const bool isStatic = method.instanceGetter.empty();
  jmethodID id = isStatic ? env->GetStaticMethodID(owner, name.c_str(), signature.c_str())
                          : env->GetMethodID(owner, name.c_str(), signature.c_str());
  if (threw(env)) return std::nullopt;
  if (isStatic) return Callee{owner, nullptr, id};

  const std::string getterSignature = "()L" + className + ";";
  jmethodID getter = env->GetStaticMethodID(owner, std::string(method.instanceGetter).c_str(), getterSignature.c_str());
  if (threw(env)) return std::nullopt;
  jobject instance = env->CallStaticObjectMethod(owner, getter);
  if (threw(env) || !instance) return std::nullopt;
  return Callee{owner, instance, id};
}

PlatformValue invoke(JNIEnv* env, const Callee& callee, std::string_view resultType, const jvalue* arguments) {
  const auto call = [&](auto onInstance, auto onClass) {
    return callee.instance ? (env->*onInstance)(callee.instance, callee.method, arguments)
                           : (env->*onClass)(callee.owner, callee.method, arguments);
  };
  if (resultType == "Z") return call(&JNIEnv::CallBooleanMethodA, &JNIEnv::CallStaticBooleanMethodA) != JNI_FALSE;
  if (resultType == "I") return call(&JNIEnv::CallIntMethodA, &JNIEnv::CallStaticIntMethodA);
  if (resultType == "F") return call(&JNIEnv::CallFloatMethodA, &JNIEnv::CallStaticFloatMethodA);
  if (resultType == "Ljava/lang/String;") {
    jobject text = call(&JNIEnv::CallObjectMethodA, &JNIEnv::CallStaticObjectMethodA);
    return threw(env) ? std::string() : toUtf8(env, static_cast<jstring>(text));
  }
  ENGINE_ASSERT(resultType == "V");
  if (resultType == "V") call(&JNIEnv::CallVoidMethodA, &JNIEnv::CallStaticVoidMethodA);
  return {};
}

std::optional<PlatformValue> callIn(JNIEnv* env, const PlatformMethod& method,
                                    std::span<const PlatformValue> arguments) {
  const std::optional<Callee> callee = find(env, method);
  if (!callee) return std::nullopt;
  std::vector<jvalue> converted;
  for (const PlatformValue& argument : arguments) {
    converted.push_back(toJava(env, argument));
    if (threw(env)) return std::nullopt;
  }
  PlatformValue result =
      invoke(env, *callee, method.signature.substr(method.signature.find(')') + 1), converted.data());
  if (!threw(env)) return result;
  log("%s of the platform layer threw", std::string(method.name).c_str());
  return std::nullopt;
}

}  // namespace

std::optional<PlatformValue> JvmPlatform::call(const PlatformMethod& method, std::span<const PlatformValue> arguments) {
  void* attached = nullptr;
  if (vm_->GetEnv(&attached, JNI_VERSION_1_4) != JNI_OK) return std::nullopt;
  auto* env = static_cast<JNIEnv*>(attached);

  // The class, the object and the result, and for each argument itself and its class.
  const LocalFrame frame(env, 3 + 2 * arguments.size());
  std::optional<PlatformValue> result = threw(env) ? std::nullopt : callIn(env, method, arguments);
  clearException(env);
  return result;
}

bool clearException(JNIEnv* env) {
  const bool pending = threw(env);
  if (pending) env->ExceptionClear();
  return pending;
}

}  // namespace engine

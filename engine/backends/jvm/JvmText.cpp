#include <vector>

#include "engine/backends/jvm/JvmPlatform.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

// A character beyond the first plane is two UTF-16 units, each of which carries ten bits.
constexpr char32_t kSecondPlane = 0x10000;
constexpr char32_t kHighSurrogate = 0xD800;
constexpr char32_t kLowSurrogate = 0xDC00;
constexpr char32_t kTenBits = 0x3FF;
constexpr char32_t kReplacement = 0xFFFD;

bool isSurrogate(char32_t unit, char32_t kind) { return (unit & ~kTenBits) == kind; }

void appendUtf8(std::string& text, char32_t character) {
  constexpr char32_t kLeadBits[] = {0x00, 0xC0, 0xE0, 0xF0};
  const int following = (character >= 0x80) + (character >= 0x800) + (character >= kSecondPlane);
  text += static_cast<char>(kLeadBits[following] | character >> 6 * following);
  for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (character >> 6 * i & 0x3F));
}

}  // namespace

std::string toUtf8(JNIEnv* env, jstring text) {
  if (!text) return {};
  const jsize length = env->GetStringLength(text);
  std::vector<jchar> units(static_cast<std::size_t>(length));
  env->GetStringRegion(text, 0, length, units.data());

  std::string converted;
  for (std::size_t i = 0; i < units.size(); ++i) {
    char32_t character = units[i];
    if (isSurrogate(character, kHighSurrogate) && i + 1 < units.size() && isSurrogate(units[i + 1], kLowSurrogate)) {
      character = kSecondPlane + ((character & kTenBits) << 10 | (units[++i] & kTenBits));
    } else if (isSurrogate(character, kHighSurrogate) || isSurrogate(character, kLowSurrogate)) {
      character = kReplacement;
    }
    appendUtf8(converted, character);
  }
  return converted;
}

jstring toJavaString(JNIEnv* env, std::string_view text) {
  std::vector<jchar> units;
  for (const char32_t character : decodeUtf8(text)) {
    if (character < kSecondPlane) {
      units.push_back(static_cast<jchar>(character));
    } else {
      units.push_back(static_cast<jchar>(kHighSurrogate | (character - kSecondPlane) >> 10));
      units.push_back(static_cast<jchar>(kLowSurrogate | (character & kTenBits)));
    }
  }
  return units.empty() ? env->NewStringUTF("") : env->NewString(units.data(), static_cast<jsize>(units.size()));
}

std::string toBytes(JNIEnv* env, jbyteArray array) {
  if (!array) return {};
  const jsize length = env->GetArrayLength(array);
  std::string bytes(static_cast<std::size_t>(length), '\0');
  env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte*>(bytes.data()));
  return bytes;
}

}  // namespace engine

#pragma once

#include <string>

/// What a platform layer calls in the game, always on the main thread. The JVM's entry points in jni/ only unwrap their
/// arguments and come here.
namespace native {

/// The rendering surface is there, with this size in pixels. The first call launches the game; a later one means that
/// the rendering context was lost, and restores the textures.
void init(int width, int height);

/// Asks for the app's configuration, which is handed to "initConfig" of the platform layer.
void loadConfig();
void applicationWillTerminate();

void getAdsFreeGems(int gems);
void getChartBoostClickGem();
void paymentResult(const std::string& productId, bool success);
void rateAppOption(bool yes);
void registerServerPush(const std::string& token);

/// The text dialog was closed with this text, in UTF-8.
void setTextInputFieldResult(const std::string& text);

}  // namespace native

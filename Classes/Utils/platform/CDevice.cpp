#include "Utils/platform/CDevice.h"

#include <random>

#include "Utils/codec/MD5.h"
#include "engine/core/Singleton.h"
#include "engine/io/Preferences.h"
#include "engine/platform/Platform.h"

namespace {

constexpr char kOwnDeviceIdSetting[] = "OWN_DEVICE_ID";

std::string askDeviceInfo(std::string_view method) {
  return engine::askPlatform<std::string>({"com/valto/common/DeviceInfo", method, "()Ljava/lang/String;"});
}

/// For a platform that names no device: an id made at random once, and kept with the settings of the data folder.
/// Without it every such install would log into the one village of the empty id.
std::string ownDeviceId() {
  engine::Preferences& settings = engine::preferences();
  std::string id = settings.getString(kOwnDeviceIdSetting);
  if (!id.empty()) return id;
  std::random_device entropy;
  while (id.size() < 32) id += "0123456789abcdef"[entropy() % 16];
  settings.setString(kOwnDeviceIdSetting, id);
  return id;
}

}  // namespace

CDevice* CDevice::sharedDevice() {
  static engine::Singleton<CDevice> instance;
  return &instance.get([] { return new CDevice; });
}

std::string CDevice::macAddress() {
  if (macAddress_.empty()) macAddress_ = askDeviceInfo("getMacAddress");
  return macAddress_;
}

std::string CDevice::md5MacAddress() { return MD5(macAddress()).toString(); }

std::string CDevice::getUDID() { return askDeviceInfo("getDeviceId"); }

std::string CDevice::uniqueDeviceIdentifier() {
  if (deviceIdentifier_.empty()) {
    std::string id = getUDID();
    if (id.empty()) id = ownDeviceId();
    deviceIdentifier_ = MD5(id).toString();
  }
  return deviceIdentifier_;
}

std::string CDevice::getDeviceModel() { return askDeviceInfo("getDeviceModel"); }

#include "Utils/platform/CDevice.h"

#include "Utils/codec/MD5.h"
#include "engine/core/Singleton.h"
#include "engine/platform/Platform.h"

namespace {

std::string askDeviceInfo(std::string_view method) {
  return engine::askPlatform<std::string>({"com/valto/common/DeviceInfo", method, "()Ljava/lang/String;"});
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
  if (deviceIdentifier_.empty()) deviceIdentifier_ = MD5(getUDID()).toString();
  return deviceIdentifier_;
}

std::string CDevice::getDeviceModel() { return askDeviceInfo("getDeviceModel"); }

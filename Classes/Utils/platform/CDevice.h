#pragma once

#include <string>

/// The device's identity. A fact that the platform layer does not offer is the empty text.
class CDevice {
 public:
  static CDevice* sharedDevice();

  std::string macAddress();
  std::string md5MacAddress();
  /// The platform's own id of the device.
  std::string getUDID();
  /// What the game server knows the device by: the MD5 digest of getUDID, worked out once. Where the platform names
  /// no device, of an id made at random for the data folder and kept in its settings.
  std::string uniqueDeviceIdentifier();
  std::string getDeviceModel();
  int getDeviceFamily() { return -1; }
  std::string getDeviceZone() { return {}; }

 private:
  std::string macAddress_;
  std::string deviceIdentifier_;
};

package com.valto.common;

final class DeviceInfo {
  static String getMacAddress() { return "02:00:00:00:00:01"; }
  static String getDeviceId() { return "abc"; }
  static String getDeviceModel() { return "Téléph 📱"; }
}

package com.valto.common;

import java.lang.ref.WeakReference;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.TreeMap;

/** A platform layer that writes down what it is asked. It lacks many methods, as a real one may. */
public final class AppPlatform {
  public static final List<String> calls = new ArrayList<>();
  static final List<WeakReference<Object>> watched = new ArrayList<>();

  public static native void nativeLoadConfig();
  public static native void nativeGetAdsFreeGems(int gems);
  public static native void nativeGetChartBoostClickGem();
  public static native void nativePaymentResult(String productId, boolean success);
  public static native void nativeRateAppOption(boolean yes);
  public static native void nativeRegisterServerPush(String token);

  static AppPlatform getAppPlatform() { return new AppPlatform(); }

  static String getRealtime() { return "12.5"; }
  static boolean connectedToNetwork() { return true; }
  static void fireNotification(int seconds, String text) { calls.add("notify " + seconds + " " + text); }
  static void cancelAllNotifications() { calls.add("cancelAllNotifications"); }

  static void showTextInputFieldDialog(String placeholder, String text, int x, int y, int width, int height,
      int fontSize, int inputMode, int inputFlag, int returnType, int maxLength) {
    calls.add("dialog " + text + " " + maxLength);
  }

  /** Called while the native method that passed them still runs, so a leaked local reference keeps them alive. */
  static void exit() {
    System.gc();
    long alive = watched.stream().filter(argument -> argument.get() != null).count();
    calls.add("exit with " + alive + " of " + watched.size() + " arguments still referenced");
  }

  String getPackageVersion() {
    calls.add("getPackageVersion");
    return "1.0";
  }

  String getGmailName() {
    calls.add("getGmailName");
    return "ada@example.org";
  }

  String getAppName() { throw new IllegalStateException("no name"); }
  String getPackageName() { return null; }
  void paymentPurchase(String productId) { calls.add("paymentPurchase " + productId); }
  void consumePurchase(String productId) { calls.add("consumePurchase " + productId); }
  void updateNewVersion(String url) { watched.add(new WeakReference<>(url)); }
  void logMobileAppEvent(String name, float value) { calls.add("event " + name + " " + value); }

  void logFlurryEvent(String name, HashMap<String, String> details) {
    calls.add("event " + name + " " + new TreeMap<>(details));
  }
}

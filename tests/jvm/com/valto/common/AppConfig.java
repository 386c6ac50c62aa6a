package com.valto.common;

import java.lang.ref.WeakReference;
import java.util.HashMap;
import java.util.Map;

public final class AppConfig {
  public static Map<String, String> config;

  static void initConfig(HashMap<String, String> entries) {
    config = Map.copyOf(entries);
    AppPlatform.watched.add(new WeakReference<>(entries));
  }
}

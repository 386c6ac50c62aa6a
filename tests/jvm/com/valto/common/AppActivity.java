package com.valto.common;

public final class AppActivity {
  public static native void nativeApplicationWillTerminate();
}

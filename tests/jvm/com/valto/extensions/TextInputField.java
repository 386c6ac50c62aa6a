package com.valto.extensions;

public final class TextInputField {
  public static native void nativeSetTextInputFieldResult(byte[] text);
}

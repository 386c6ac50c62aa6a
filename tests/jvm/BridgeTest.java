import com.valto.common.AppPlatform;
import com.valto.extensions.TextInputField;
import java.nio.charset.StandardCharsets;

/** Crosses the bridge both ways. Probe.cpp plays the game's part, and reports a text with its length in bytes. */
final class BridgeTest {
  private static native void reportDevice();
  private static native void buy();
  private static native void askForText();
  private static native void logEvents();
  private static native void callWhatFails();
  private static native void callOftenThenExit();

  public static void main(String[] arguments) {
    System.load(arguments[0]);

    reportDevice();
    Checks.expectCalls("notify 17 02:00:00:00:00:01", "notify 13 Téléph 📱", "notify 9 12.500000", "notify 6 online");

    buy();
    AppPlatform.nativePaymentResult("gems.small", false);
    AppPlatform.nativePaymentResult("gems.large", true);
    Checks.expectCalls("paymentPurchase gems.small", "consumePurchase gems.large");

    askForText();
    TextInputField.nativeSetTextInputFieldResult("Ærø 城 🛡".getBytes(StandardCharsets.UTF_8));
    TextInputField.nativeSetTextInputFieldResult(new byte[] {'a', (byte) 0xff});
    TextInputField.nativeSetTextInputFieldResult(new byte[0]);
    Checks.expectCalls("dialog Zoë 🏰 12", "notify 14 Ærø 城 🛡", "notify 2 a\uFFFD", "notify 0 ");

    logEvents();
    Checks.expectCalls("event raid {stars=3, troops=Array}", "event purchase 1.5");

    // A missing method, a missing class, a method that throws and one that returns null.
    callWhatFails();
    Checks.expectCalls("notify 4 [][]");

    callOftenThenExit();
    Checks.expectCalls("exit with 0 of 200 arguments still referenced");
  }
}

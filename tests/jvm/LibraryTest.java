import com.valto.common.AppActivity;
import com.valto.common.AppConfig;
import com.valto.common.AppPlatform;
import com.valto.engine.Renderer;
import com.valto.extensions.TextInputField;

/** Takes the library as it ships through its life, and through every entry point. */
final class LibraryTest {
  public static void main(String[] arguments) {
    System.load(arguments[0]);

    AppPlatform.nativeLoadConfig();
    Checks.expect(19, AppConfig.config.size());
    Checks.expect("com.ashgrove.tovra", AppConfig.config.get("APP_ID"));
    Checks.expect("900150983cd24fb0d6963f7d28e17f72", AppConfig.config.get("DEVICE_ID")); // The MD5 of "abc".
    Checks.expect(true, AppConfig.config.get("SERVER_URL").matches("http://.+/q5serv/v4/"));
    Checks.expect("", AppConfig.config.get("MDOTM_APP_KEY"));

    Renderer.nativeInit(1280, 720);
    Checks.expectCalls("getPackageVersion", "getGmailName", "cancelAllNotifications");
    // The second time it is a new rendering context, not a second launch.
    Renderer.nativeInit(1280, 720);
    Checks.expectCalls();

    // Nobody waits for any of these, and a platform layer may pass null.
    AppPlatform.nativeGetAdsFreeGems(5);
    AppPlatform.nativeGetChartBoostClickGem();
    AppPlatform.nativePaymentResult(null, false);
    AppPlatform.nativeRateAppOption(false);
    AppPlatform.nativeRegisterServerPush("token");
    TextInputField.nativeSetTextInputFieldResult(null);
    AppActivity.nativeApplicationWillTerminate();
    Checks.expectCalls();
  }
}

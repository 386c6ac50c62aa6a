import com.valto.common.AppPlatform;
import java.util.List;

final class Checks {
  static void expect(Object expected, Object actual) {
    if (!expected.equals(actual)) throw new AssertionError("expected " + expected + " but got " + actual);
  }

  /** Compares the calls that the library has made since the last check. */
  static void expectCalls(String... calls) {
    expect(List.of(calls), AppPlatform.calls);
    AppPlatform.calls.clear();
  }
}

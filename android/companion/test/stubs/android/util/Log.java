package android.util;

// The log, as lines the harness prints.
public final class Log {
    private Log() {}

    public static int w(String tag, String message) {
        host.Phone.say("log " + tag + ": " + message);
        return 0;
    }
}

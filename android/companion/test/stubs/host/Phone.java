package host;

import java.io.File;

// The phone the app runs on in the host tests: its messages, its settings,
// and what the user has granted. The harness sets it up before the screen
// opens; the stand-in framework classes read it.
public final class Phone {
    public static final String PACKAGE = "com.quiltor.sync.main";
    public static final SmsTable sms = new SmsTable();
    // What the app stored through content://mms, rows in order.
    public static final Rows mms = new Rows();
    public static volatile boolean holdsSmsRole = false;
    public static volatile boolean readGranted = true;
    public static volatile int sdk = 34;
    public static volatile int wifiAddress = 0; // little-endian IPv4, 0: not on Wi-Fi
    public static volatile String androidId = "9774d56d682e549c";
    public static File dataDir;

    private Phone() {}

    public static final class Rows {
        private final java.util.List<java.util.Map<String, String>> rows = new java.util.ArrayList<>();

        public synchronized int add(java.util.Map<String, String> row) {
            rows.add(new java.util.TreeMap<>(row));
            return rows.size();
        }

        public synchronized java.util.List<String> lines() {
            java.util.List<String> lines = new java.util.ArrayList<>();
            for (java.util.Map<String, String> row : rows)
                lines.add(row.toString());
            return lines;
        }
    }

    public static synchronized void say(String line) {
        System.out.println(line.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r"));
        System.out.flush();
    }
}

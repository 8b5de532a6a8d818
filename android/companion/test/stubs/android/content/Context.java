package android.content;

import java.io.File;

// The part of Context the app uses, answered from the host's phone.
public class Context {
    public static final String WIFI_SERVICE = "wifi";
    private final ContentResolver resolver = new ContentResolver();

    public ContentResolver getContentResolver() { return resolver; }
    public File getCacheDir() { return dir("cache"); }
    public File getFilesDir() { return dir("files"); }
    public String getPackageName() { return host.Phone.PACKAGE; }
    public Context getApplicationContext() { return this; }
    public Object getSystemService(String name) {
        if (name.equals(WIFI_SERVICE))
            return new android.net.wifi.WifiManager();
        if (name.equals("notification"))
            return new android.app.NotificationManager();
        if (name.equals("role")) {
            requireSdk(29);
            return new android.app.role.RoleManager();
        }
        return null;
    }

    // The app's texts from its resources, in the harness's language.
    public final String getString(int id) { return host.Texts.get(id); }
    public final String getString(int id, Object... args) { return String.format(host.Texts.get(id), args); }

    // A call the phone's Android version does not have fails as it would there.
    protected static void requireSdk(int level) { requireLevel(level); }
    public static void requireLevel(int level) {
        if (host.Phone.sdk < level)
            throw new NoSuchMethodError("not in API level " + host.Phone.sdk);
    }

    private static File dir(String name) {
        File dir = new File(host.Phone.dataDir, name);
        dir.mkdirs();
        return dir;
    }
}

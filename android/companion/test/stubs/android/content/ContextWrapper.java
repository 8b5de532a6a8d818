package android.content;

// What the screen and the services are on a phone: a Context that hands
// its calls on. Only the calls the app makes through it are here.
public class ContextWrapper extends Context {
    public int checkSelfPermission(String permission) {
        requireSdk(23);
        if (permission.equals("android.permission.READ_SMS"))
            return host.Phone.readGranted ? 0 : -1;
        return -1; // nothing else is granted before it is asked for
    }
}

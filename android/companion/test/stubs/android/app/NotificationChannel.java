package android.app;

public final class NotificationChannel {
    final String id;
    final CharSequence name;

    public NotificationChannel(String id, CharSequence name, int importance) {
        android.content.Context.requireLevel(26);
        this.id = id;
        this.name = name;
    }
}

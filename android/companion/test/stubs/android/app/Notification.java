package android.app;

// A notification as the app builds it; the harness prints what it shows.
public class Notification {
    final String title;
    final String text;

    Notification(String title, String text) {
        this.title = title;
        this.text = text;
    }

    public static class Builder {
        private String title = "", text = "";
        private boolean icon;

        public Builder(android.content.Context context) {}
        public Builder(android.content.Context context, String channel) {
            android.content.Context.requireLevel(26);
            if (!NotificationManager.channels.contains(channel))
                throw new IllegalArgumentException("no channel " + channel);
        }
        public Builder setSmallIcon(int id) { icon = id != 0; return this; }
        public Builder setContentTitle(CharSequence value) { title = value.toString(); return this; }
        public Builder setContentText(CharSequence value) { text = value.toString(); return this; }
        public Builder setAutoCancel(boolean cancel) { return this; }
        public Notification build() {
            if (!icon) // Android refuses a notification without a small icon
                throw new IllegalArgumentException("no small icon");
            return new Notification(title, text);
        }
    }
}

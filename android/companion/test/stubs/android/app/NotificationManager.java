package android.app;

import java.util.Collections;
import java.util.HashSet;
import java.util.Set;

// Shows a notification as a line: "notified TITLE | TEXT".
public class NotificationManager {
    static final Set<String> channels = Collections.synchronizedSet(new HashSet<String>());

    public void createNotificationChannel(NotificationChannel channel) {
        android.content.Context.requireLevel(26);
        channels.add(channel.id);
        host.Phone.say("channel " + channel.id + " | " + channel.name);
    }

    public void notify(int id, Notification notification) {
        host.Phone.say("notified " + notification.title + " | " + notification.text);
    }
}

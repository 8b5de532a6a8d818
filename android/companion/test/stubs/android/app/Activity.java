package android.app;

import android.content.ContextWrapper;
import android.content.Intent;
import android.os.Bundle;
import android.view.View;
import android.view.Window;

// The screen's life, driven by the harness on its one window thread.
public class Activity extends ContextWrapper {
    private final Window window = new Window();
    private View content;

    protected void onCreate(Bundle saved) {}
    protected void onStart() {}
    protected void onResume() {}
    protected void onStop() {}
    protected void onActivityResult(int request, int result, Intent data) {}

    public Window getWindow() { return window; }
    public void setContentView(View view) { content = view; }
    public View contentView() { return content; }
    public void runOnUiThread(Runnable action) { host.Harness.onWindowThread(action); }
    public void requestPermissions(String[] permissions, int request) {
        requireSdk(23);
        host.Phone.say("asked for " + String.join(",", permissions));
    }
    public void startActivityForResult(Intent intent, int request) { host.Phone.say("started " + intent); }
    public void startActivity(Intent intent) { host.Phone.say("started " + intent); }
}

package android.widget;

import android.content.Context;
import android.view.View;

// Says every text it is given, so the harness sees the screen change.
public class TextView extends View {
    private CharSequence text = "";

    public TextView(Context context) { super(context); }
    public void setText(CharSequence text) {
        this.text = text;
        host.Phone.say("screen " + getClass().getSimpleName() + ": " + text);
    }
    public CharSequence getText() { return text; }
    public void setPadding(int left, int top, int right, int bottom) {}
}

package android.app;

import android.content.Context;
import android.content.DialogInterface;

// A dialog the harness answers: it says what it shows, and "allow" or
// "refuse" on the harness's input presses a button.
public class AlertDialog implements DialogInterface {
    private static AlertDialog showing;
    private final DialogInterface.OnClickListener positive, negative;

    private AlertDialog(Builder builder) {
        positive = builder.positive;
        negative = builder.negative;
    }

    // Presses a button of the dialog on screen; false when none is.
    public static synchronized boolean press(boolean allow) {
        AlertDialog dialog = showing;
        if (dialog == null)
            return false;
        showing = null;
        DialogInterface.OnClickListener listener = allow ? dialog.positive : dialog.negative;
        listener.onClick(dialog, allow ? BUTTON_POSITIVE : BUTTON_NEGATIVE);
        return true;
    }

    public static class Builder {
        private CharSequence title, message;
        private DialogInterface.OnClickListener positive, negative;
        private boolean cancelable = true;

        public Builder(Context context) {}
        public Builder setTitle(CharSequence text) { title = text; return this; }
        public Builder setMessage(CharSequence text) { message = text; return this; }
        public Builder setPositiveButton(CharSequence text, DialogInterface.OnClickListener l) { positive = l; return this; }
        public Builder setNegativeButton(CharSequence text, DialogInterface.OnClickListener l) { negative = l; return this; }
        public Builder setCancelable(boolean value) { cancelable = value; return this; }
        public AlertDialog show() {
            AlertDialog dialog = new AlertDialog(this);
            synchronized (AlertDialog.class) {
                showing = dialog;
            }
            host.Phone.say("dialog " + title + ": " + message + (cancelable ? " (cancelable)" : ""));
            return dialog;
        }
    }
}

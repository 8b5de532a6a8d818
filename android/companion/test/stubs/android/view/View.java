package android.view;

public class View {
    public interface OnClickListener {
        void onClick(View view);
    }

    private OnClickListener listener;

    public View(android.content.Context context) {}
    public void setOnClickListener(OnClickListener listener) { this.listener = listener; }
    public boolean performClick() {
        if (listener == null)
            return false;
        listener.onClick(this);
        return true;
    }
}

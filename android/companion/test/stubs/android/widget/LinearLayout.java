package android.widget;

import android.view.View;
import java.util.ArrayList;
import java.util.List;

public class LinearLayout extends View {
    public final List<View> children = new ArrayList<>();

    public LinearLayout(android.content.Context context) { super(context); }
    public void setOrientation(int orientation) {}
    public void addView(View child) { children.add(child); }
}

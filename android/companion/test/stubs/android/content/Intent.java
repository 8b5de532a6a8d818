package android.content;

import java.util.HashMap;
import java.util.Map;

public class Intent {
    private final String action;
    private final Map<String, Object> extras = new HashMap<>();

    public Intent(String action) { this.action = action; }
    public String getAction() { return action; }
    public Intent putExtra(String name, String value) { extras.put(name, value); return this; }
    public byte[] getByteArrayExtra(String name) { return (byte[]) extras.get(name); }
    // For the harness, which hands receivers what Android would.
    public Intent with(String name, Object value) { extras.put(name, value); return this; }
    public Object extra(String name) { return extras.get(name); }
    public String toString() { return "Intent " + action + " " + extras; }
}

package host;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

// The SMS provider's table in memory. Android shows an app that is not the
// default SMS app only received (1) and sent (2) messages; the table does
// the same, and refuses writes from anyone but the default SMS app.
public final class SmsTable {
    private final List<Map<String, String>> rows = new ArrayList<>();
    private final Map<String, String> threads = new LinkedHashMap<>();
    private long nextId = 1;

    public synchronized void add(Map<String, String> row) {
        String id = row.get("_id");
        if (id == null) row.put("_id", id = Long.toString(nextId));
        nextId = Math.max(nextId, Long.parseLong(id) + 1);
        rows.add(row);
    }

    // Rows visible to the app that match every "column=?" of the selection.
    public synchronized List<Map<String, String>> select(String id, String selection, String[] args) {
        if (!Phone.readGranted)
            throw new SecurityException("Permission Denial: reading the SMS provider requires android.permission.READ_SMS");
        String[] columns = selection == null ? new String[0] : selection.split(" AND ");
        List<Map<String, String>> found = new ArrayList<>();
        for (Map<String, String> row : rows) {
            String type = row.get("type");
            if (!Phone.holdsSmsRole && !"1".equals(type) && !"2".equals(type))
                continue;
            if (id != null && !id.equals(row.get("_id")))
                continue;
            boolean match = true;
            for (int i = 0; i < columns.length; i++) {
                String column = columns[i].trim();
                if (!column.endsWith("=?"))
                    throw new IllegalArgumentException("selection not understood: " + selection);
                String value = row.get(column.substring(0, column.length() - 2));
                match &= args[i].equals(value);
            }
            if (match)
                found.add(new LinkedHashMap<>(row));
        }
        return found;
    }

    public synchronized long insert(Map<String, String> values) {
        requireRole();
        Map<String, String> row = new LinkedHashMap<>(values);
        String address = row.get("address") == null ? "" : row.get("address");
        String thread = threads.get(address);
        if (thread == null) {
            thread = Long.toString(1000 + threads.size());
            threads.put(address, thread);
        }
        row.put("thread_id", thread);
        row.remove("_id");
        add(row);
        return Long.parseLong(row.get("_id"));
    }

    public synchronized int update(String id, Map<String, String> values) {
        requireRole();
        for (Map<String, String> row : rows)
            if (row.get("_id").equals(id)) {
                row.putAll(values);
                return 1;
            }
        return 0;
    }

    public synchronized List<Map<String, String>> all() {
        List<Map<String, String>> copy = new ArrayList<>();
        for (Map<String, String> row : rows)
            copy.add(new LinkedHashMap<>(row));
        return copy;
    }

    private static void requireRole() {
        if (!Phone.holdsSmsRole)
            throw new SecurityException("only the default SMS app may write messages");
    }
}

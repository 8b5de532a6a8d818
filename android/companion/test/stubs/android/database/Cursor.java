package android.database;

import java.util.List;
import java.util.Map;

public interface Cursor {
    boolean moveToNext();
    boolean moveToFirst();
    String getString(int column);
    void close();

    // The rows of one query, as the provider's cursor gives them.
    final class Rows implements Cursor {
        private final List<Map<String, String>> rows;
        private final String[] columns;
        private int at = -1;
        private boolean closed;

        public Rows(List<Map<String, String>> rows, String[] columns) {
            this.rows = rows;
            this.columns = columns;
        }
        public boolean moveToNext() { check(); return ++at < rows.size(); }
        public boolean moveToFirst() { check(); at = 0; return !rows.isEmpty(); }
        public String getString(int column) {
            check();
            if (at < 0 || at >= rows.size())
                throw new IllegalStateException("cursor is not on a row");
            if (!rows.get(at).containsKey(columns[column]) && !KNOWN.contains(columns[column]))
                throw new IllegalArgumentException("no such column: " + columns[column]);
            return rows.get(at).get(columns[column]);
        }
        public void close() { closed = true; }
        private void check() {
            if (closed)
                throw new IllegalStateException("cursor used after close");
        }
        private static final List<String> KNOWN = List.of("address", "body", "date", "error_code", "_id",
            "locked", "person", "protocol", "read", "reply_path_present", "seen", "status", "thread_id", "type");
    }
}

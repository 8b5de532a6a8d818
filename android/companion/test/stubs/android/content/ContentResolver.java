package android.content;

import android.database.Cursor;
import android.net.Uri;
import java.util.List;
import java.util.Map;

// Answers content://sms (and content://sms/<id>, content://sms/inbox) from
// the host phone's table, and keeps what goes into content://mms/inbox and
// content://mms/<id>/addr.
public class ContentResolver {
    public Cursor query(Uri uri, String[] projection, String selection, String[] args, String sortOrder) {
        List<Map<String, String>> rows = host.Phone.sms.select(idOf(uri), selection, args);
        if (sortOrder != null && !sortOrder.equals("_id"))
            throw new IllegalArgumentException("order not understood: " + sortOrder);
        rows.sort((a, b) -> Long.compare(Long.parseLong(a.get("_id")), Long.parseLong(b.get("_id"))));
        return new android.database.Cursor.Rows(rows, projection);
    }

    public Uri insert(Uri uri, ContentValues values) {
        Map<String, String> row = values.strings();
        String text = uri.toString();
        if (text.equals("content://mms/inbox"))
            return Uri.parse("content://mms/" + host.Phone.mms.add(row));
        if (text.matches("content://mms/[0-9]+/addr")) {
            row.put("msg_id", text.split("/")[3]);
            host.Phone.mms.add(row);
            return Uri.parse(text + "/" + row.get("msg_id"));
        }
        if (uri.toString().equals("content://sms/inbox"))
            row.put("type", "1");
        else if (!uri.toString().equals("content://sms"))
            throw new IllegalArgumentException("unknown URI " + uri);
        return Uri.parse("content://sms/" + host.Phone.sms.insert(row));
    }

    public int update(Uri uri, ContentValues values, String selection, String[] args) {
        String id = idOf(uri);
        if (id == null || selection != null)
            throw new IllegalArgumentException("update of one message only: " + uri);
        return host.Phone.sms.update(id, values.strings());
    }

    private static String idOf(Uri uri) {
        String text = uri.toString();
        if (text.equals("content://sms"))
            return null;
        if (text.startsWith("content://sms/") && text.substring(14).matches("[0-9]+"))
            return text.substring(14);
        throw new IllegalArgumentException("unknown URI " + uri);
    }
}

package host;

import android.app.Activity;
import android.app.AlertDialog;
import android.view.View;
import android.widget.Button;
import android.widget.LinearLayout;
import java.io.BufferedReader;
import java.io.File;
import java.io.InputStreamReader;
import java.io.PrintWriter;
import java.nio.charset.StandardCharsets;
import java.util.LinkedHashMap;
import java.util.Map;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Element;
import org.w3c.dom.Node;

// Runs the app's own code on this computer: opens its screen on a port of
// the loopback and then follows commands on standard input, one a line:
//   click TEXT      presses the button whose text starts with TEXT
//   allow, refuse   answers the dialog on screen
//   role on|off     gives or takes the default SMS role
//   dump FILE       writes the phone's messages to FILE, one a line
//   grant-role      the role request comes back granted
//   deliver FROM|TEXT   an SMS comes in (SMS_DELIVER)
//   push HEX        an MMS notification comes in (WAP_PUSH_DELIVER)
//   mms             prints what was stored as MMS, a row a line
//   files           prints the names of the app's private files
//   quit            closes the screen
// Options: --port N (0: any free one), --phone FILE (a message document
// whose records become the phone's messages), --role, --no-read (READ_SMS
// not granted), --sdk N, --wifi A.B.C.D, --data DIR, --res DIR (the app's
// resources) and --language xx (the phone's language for them).
public final class Harness {
    private static final ExecutorService window = Executors.newSingleThreadExecutor();

    public static void onWindowThread(Runnable action) { window.execute(action); }

    public static void main(String[] args) throws Exception {
        int port = 0;
        File res = null;
        String language = null;
        for (int i = 0; i < args.length; i++) {
            switch (args[i]) {
            case "--port": port = Integer.parseInt(args[++i]); break;
            case "--phone": loadPhone(new File(args[++i])); break;
            case "--role": Phone.holdsSmsRole = true; break;
            case "--no-read": Phone.readGranted = false; break;
            case "--sdk": Phone.sdk = Integer.parseInt(args[++i]); break;
            case "--wifi": Phone.wifiAddress = littleEndian(args[++i]); break;
            case "--data": Phone.dataDir = new File(args[++i]); break;
            case "--res": res = new File(args[++i]); break;
            case "--language": language = args[++i]; break;
            default: throw new IllegalArgumentException("unknown option " + args[i]);
            }
        }
        if (res != null)
            Texts.load(res, language);
        Class<?> screenClass = Class.forName("com.quiltor.sync.main.MainActivity");
        java.lang.reflect.Field portField = screenClass.getDeclaredField("port");
        portField.setAccessible(true);
        portField.setInt(null, port);
        Activity screen = (Activity) screenClass.getConstructor().newInstance();
        java.lang.reflect.Method onCreate = screenClass.getDeclaredMethod("onCreate", android.os.Bundle.class);
        java.lang.reflect.Method onStart = screenClass.getDeclaredMethod("onStart");
        java.lang.reflect.Method onResume = screenClass.getDeclaredMethod("onResume");
        java.lang.reflect.Method onStop = screenClass.getDeclaredMethod("onStop");
        java.lang.reflect.Method onResult = screenClass.getDeclaredMethod("onActivityResult", int.class, int.class,
            android.content.Intent.class);
        for (java.lang.reflect.Method m : new java.lang.reflect.Method[] {onCreate, onStart, onResume, onStop, onResult})
            m.setAccessible(true);
        call(() -> { onCreate.invoke(screen, (Object) null); onStart.invoke(screen); onResume.invoke(screen); });
        Phone.say("ready");

        BufferedReader in = new BufferedReader(new InputStreamReader(System.in, StandardCharsets.UTF_8));
        for (String line; (line = in.readLine()) != null;) {
            String[] words = line.split(" ", 2);
            switch (words[0]) {
            case "click": call(() -> Phone.say(click(screen, words[1]) ? "clicked" : "no such button")); break;
            case "allow": case "refuse":
                boolean allow = words[0].equals("allow");
                call(() -> Phone.say(AlertDialog.press(allow) ? "answered" : "no dialog"));
                break;
            case "role": Phone.holdsSmsRole = words[1].equals("on"); Phone.say("role " + words[1]); break;
            case "dump": dump(new File(words[1])); Phone.say("dumped"); break;
            case "grant-role":
                Phone.holdsSmsRole = true;
                call(() -> onResult.invoke(screen, 2, -1, null));
                Phone.say("role granted");
                break;
            case "deliver": call(() -> deliver(screen, words[1])); Phone.say("delivered"); break;
            case "push": call(() -> push(screen, words.length > 1 ? words[1] : "")); Phone.say("pushed"); break;
            case "mms":
                for (String row : Phone.mms.lines())
                    Phone.say("mms " + row);
                Phone.say("mms end");
                break;
            case "files":
                String[] names = new File(Phone.dataDir, "files").list();
                names = names == null ? new String[0] : names;
                java.util.Arrays.sort(names);
                Phone.say("files " + String.join(" ", names));
                break;
            case "quit": call(() -> onStop.invoke(screen)); Phone.say("closed"); System.exit(0); break;
            default: Phone.say("unknown command " + line);
            }
        }
        call(() -> onStop.invoke(screen));
        System.exit(0);
    }

    interface Step { void run() throws Exception; }

    // Runs step on the window thread and waits for it; a failure ends the harness.
    private static void call(Step step) throws Exception {
        Exception[] failure = new Exception[1];
        window.submit(() -> {
            try { step.run(); } catch (Exception e) { failure[0] = e; }
        }).get(30, TimeUnit.SECONDS);
        if (failure[0] != null)
            throw failure[0];
    }

    // What Android does with an incoming SMS while the app holds the role:
    // hands its parts to the app's SMS_DELIVER receiver.
    private static void deliver(android.content.Context context, String message) throws Exception {
        String[] fields = message.split("\\|", 2);
        android.telephony.SmsMessage[] parts = {new android.telephony.SmsMessage(fields[0], fields[1], 1700000000000L)};
        Object receiver = Class.forName("com.quiltor.sync.main.SmsDeliverReceiver").getConstructor().newInstance();
        android.content.Intent intent = new android.content.Intent("android.provider.Telephony.SMS_DELIVER").with("parts", parts);
        ((android.content.BroadcastReceiver) receiver).onReceive(context, intent);
    }

    // An MMS notification: the WAP push's PDU for the app's WAP_PUSH_DELIVER receiver.
    private static void push(android.content.Context context, String hex) throws Exception {
        byte[] pdu = new byte[hex.length() / 2];
        for (int i = 0; i < pdu.length; i++)
            pdu[i] = (byte) Integer.parseInt(hex.substring(2 * i, 2 * i + 2), 16);
        Object receiver = Class.forName("com.quiltor.sync.main.MmsPushReceiver").getConstructor().newInstance();
        android.content.Intent intent = new android.content.Intent("android.provider.Telephony.WAP_PUSH_DELIVER").with("data", pdu);
        ((android.content.BroadcastReceiver) receiver).onReceive(context, intent);
    }

    private static boolean click(Activity screen, String prefix) {
        for (View child : ((LinearLayout) screen.contentView()).children)
            if (child instanceof Button && ((Button) child).getText().toString().startsWith(prefix))
                return child.performClick();
        return false;
    }

    private static int littleEndian(String address) {
        String[] parts = address.split("\\.");
        int value = 0;
        for (int i = 3; i >= 0; i--)
            value = (value << 8) | Integer.parseInt(parts[i]);
        return value;
    }

    // The document's element names and the provider's columns they stand for.
    private static final String[][] COLUMNS = {{"address", "address"}, {"body", "body"}, {"date", "date"},
        {"error__code", "error_code"}, {"id", "_id"}, {"locked", "locked"}, {"person", "person"},
        {"protocol", "protocol"}, {"read", "read"}, {"reply__path__present", "reply_path_present"},
        {"seen", "seen"}, {"status", "status"}, {"threadId", "thread_id"}, {"type", "type"}};

    // Every record of the document becomes a message; an empty field is NULL.
    private static void loadPhone(File file) throws Exception {
        Element root = DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(file).getDocumentElement();
        for (Node sms = root.getFirstChild(); sms != null; sms = sms.getNextSibling()) {
            if (!(sms instanceof Element) || !sms.getNodeName().equals("sms"))
                continue;
            for (Node item = sms.getFirstChild(); item != null; item = item.getNextSibling()) {
                if (!(item instanceof Element))
                    continue;
                Map<String, String> row = new LinkedHashMap<>();
                for (String[] pair : COLUMNS) {
                    org.w3c.dom.NodeList found = ((Element) item).getElementsByTagName(pair[0]);
                    String text = found.getLength() == 0 ? "" : found.item(0).getTextContent();
                    row.put(pair[1], text.isEmpty() ? null : text);
                }
                Phone.sms.add(row);
            }
        }
    }

    // One message a line: _id, address, date, type, thread, body; CR, LF,
    // tab and backslash escaped.
    private static void dump(File file) throws Exception {
        try (PrintWriter out = new PrintWriter(file, "UTF-8")) {
            for (Map<String, String> row : Phone.sms.all())
                out.print(String.join("\t", escape(row.get("_id")), escape(row.get("address")),
                    escape(row.get("date")), escape(row.get("type")), escape(row.get("thread_id")),
                    escape(row.get("body"))) + "\n");
        }
    }

    private static String escape(String value) {
        if (value == null)
            return "";
        return value.replace("\\", "\\\\").replace("\t", "\\t").replace("\r", "\\r").replace("\n", "\\n");
    }
}

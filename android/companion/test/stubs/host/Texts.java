package host;

import java.io.File;
import java.util.HashMap;
import java.util.Map;
import javax.xml.parsers.DocumentBuilderFactory;
import org.w3c.dom.Element;
import org.w3c.dom.NodeList;

// The app's texts as a phone would give them: ids from res/values/public.xml,
// texts from res/values-LANG/strings.xml, else from res/values/strings.xml.
public final class Texts {
    private static final Map<Integer, String> texts = new HashMap<>();

    private Texts() {}

    public static void load(File res, String language) throws Exception {
        Map<String, Integer> ids = new HashMap<>();
        NodeList publics = parse(new File(res, "values/public.xml")).getElementsByTagName("public");
        for (int i = 0; i < publics.getLength(); i++) {
            Element entry = (Element) publics.item(i);
            ids.put(entry.getAttribute("name"), Integer.decode(entry.getAttribute("id")));
        }
        Map<String, String> byName = strings(new File(res, "values/strings.xml"));
        File translated = new File(res, "values-" + language + "/strings.xml");
        if (language != null && translated.exists())
            byName.putAll(strings(translated));
        for (Map.Entry<String, String> text : byName.entrySet()) {
            Integer id = ids.get(text.getKey());
            if (id == null)
                throw new IllegalStateException("no fixed id for the text " + text.getKey());
            texts.put(id, text.getValue());
        }
    }

    public static String get(int id) {
        String text = texts.get(id);
        if (text == null) // Resources.NotFoundException on a phone
            throw new IllegalArgumentException("no text with id 0x" + Integer.toHexString(id));
        return text;
    }

    private static Map<String, String> strings(File file) throws Exception {
        Map<String, String> byName = new HashMap<>();
        NodeList strings = parse(file).getElementsByTagName("string");
        for (int i = 0; i < strings.getLength(); i++) {
            Element string = (Element) strings.item(i);
            byName.put(string.getAttribute("name"), unescape(string.getTextContent()));
        }
        return byName;
    }

    // The escapes of a resource text that the app's texts use.
    private static String unescape(String text) {
        return text.replace("\\n", "\n").replace("\\'", "'").replace("\\\"", "\"").replace("\\\\", "\\");
    }

    private static Element parse(File file) throws Exception {
        return DocumentBuilderFactory.newInstance().newDocumentBuilder().parse(file).getDocumentElement();
    }
}

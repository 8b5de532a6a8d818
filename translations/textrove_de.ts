<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de">
<context>
    <name>App</name>
    <message>
        <source>Android Backup File|*%1</source>
        <translation>Android-Sicherungsdatei|*%1</translation>
    </message>
    <message>
        <source>no application to ask it from</source>
        <translation>es gibt kein Programm, über das er gefragt werden kann</translation>
    </message>
    <message>
        <source>there is no session bus</source>
        <translation>es gibt keinen Sitzungsbus</translation>
    </message>
    <message>
        <source>no file name was given</source>
        <translation>es wurde kein Dateiname angegeben</translation>
    </message>
    <message>
        <source>&quot;%1&quot; names a folder, not a file</source>
        <translation>„%1“ bezeichnet einen Ordner, keine Datei</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a folder, not a file</source>
        <translation>„%1“ ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>the disk is full (at least %1 MB needed): %2</source>
        <translation>der Datenträger ist voll (mindestens %1 MB nötig): %2</translation>
    </message>
    <message>
        <source>the disk is full (%1 MB needed): %2</source>
        <translation>der Datenträger ist voll (%1 MB nötig): %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the store &quot;%2&quot;; choose another file.</source>
        <translation>„%1“ ist der Speicher „%2“; wählen Sie eine andere Datei.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is a file the store &quot;%2&quot; keeps beside it; choose another file.</source>
        <translation>„%1“ ist eine Datei, die der Speicher „%2“ neben sich führt; wählen Sie eine andere Datei.</translation>
    </message>
</context>
<context>
    <name>AttachmentText</name>
    <message>
        <source>%1 · could not be read</source>
        <translation>%1 · nicht lesbar</translation>
    </message>
    <message>
        <source>Attachments:</source>
        <translation>Anhänge:</translation>
    </message>
    <message>
        <source>unknown type</source>
        <translation>unbekannter Typ</translation>
    </message>
    <message>
        <source>could not be read</source>
        <translation>nicht lesbar</translation>
    </message>
    <message>
        <source>MMS</source>
        <translation>MMS</translation>
    </message>
    <message>
        <source>MMS (%1)</source>
        <translation>MMS (%1)</translation>
    </message>
    <message>
        <source>MMS without attachments</source>
        <translation>MMS ohne Anhänge</translation>
    </message>
    <message>
        <source>MMS, 1 attachment</source>
        <translation>MMS, 1 Anhang</translation>
    </message>
    <message>
        <source>MMS, %L1 attachments</source>
        <translation>MMS, %L1 Anhänge</translation>
    </message>
</context>
<context>
    <name>BusyDialog</name>
    <message>
        <source>Please wait</source>
        <translation>Bitte warten</translation>
    </message>
</context>
<context>
    <name>ConWifi</name>
    <message>
        <source>Connect by Wifi</source>
        <translation>Per WLAN verbinden</translation>
    </message>
    <message>
        <source>The IP of Mobile Phone:</source>
        <translation>IP-Adresse des Telefons:</translation>
    </message>
    <message>
        <source>How Get the IP</source>
        <translation>Wie finde ich die IP?</translation>
    </message>
    <message>
        <source>eg:192.168.1.1</source>
        <translation>z. B. 192.168.1.1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>Verbinden</translation>
    </message>
</context>
<context>
    <name>Document</name>
    <message>
        <source>the phone&apos;s answer held no messages and no &quot;No result found.&quot;</source>
        <translation>die Antwort des Telefons enthielt keine Nachrichten und kein „No result found.“</translation>
    </message>
    <message>
        <source>unexpected line after the messages: &quot;%1&quot;</source>
        <translation>unerwartete Zeile nach den Nachrichten: „%1“</translation>
    </message>
    <message>
        <source>the phone&apos;s answer is not a list of messages: &quot;%1&quot;</source>
        <translation>die Antwort des Telefons ist keine Liste von Nachrichten: „%1“</translation>
    </message>
    <message>
        <source>message row %1 has no column &quot;%2&quot;</source>
        <translation>Nachrichtenzeile %1 hat keine Spalte „%2“</translation>
    </message>
    <message>
        <source>it is written in UTF-32, which is not accepted</source>
        <translation>es ist in UTF-32 geschrieben, das nicht angenommen wird</translation>
    </message>
    <message>
        <source>it is UTF-16 of an odd number of bytes</source>
        <translation>es ist UTF-16 mit einer ungeraden Anzahl von Bytes</translation>
    </message>
    <message>
        <source>The template &quot;%1&quot; could not be read: %2</source>
        <translation>Die Vorlage „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The message document &quot;%1&quot; could not be written: %2</source>
        <translation>Das Nachrichtendokument „%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>The message document is refused: it is not well-formed XML (%1).</source>
        <translation>Das Nachrichtendokument wird abgelehnt: Es ist kein wohlgeformtes XML (%1).</translation>
    </message>
    <message>
        <source>The message document &quot;%1&quot; could not be opened: %2</source>
        <translation>Das Nachrichtendokument „%1“ konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The message document is refused at line %1, column %2: %3</source>
        <translation>Das Nachrichtendokument wird in Zeile %1, Spalte %2 abgelehnt: %3</translation>
    </message>
    <message>
        <source>it refers to the entity &quot;%1&quot;, which is never resolved.</source>
        <translation>es verweist auf die Entität „%1“, die nie aufgelöst wird.</translation>
    </message>
    <message>
        <source>it is not well-formed XML (%1).</source>
        <translation>sie ist kein wohlgeformtes XML (%1).</translation>
    </message>
    <message>
        <source>it is not well-formed XML (a document type declaration outside the prolog, or a second one).</source>
        <translation>es ist kein wohlgeformtes XML (eine Dokumenttypdeklaration außerhalb des Prologs oder eine zweite).</translation>
    </message>
    <message>
        <source>its elements are nested more than %1 deep.</source>
        <translation>seine Elemente sind tiefer als %1 Ebenen verschachtelt.</translation>
    </message>
    <message>
        <source>the element &quot;%1&quot; holds more than one text node.</source>
        <translation>das Element „%1“ enthält mehr als einen Textknoten.</translation>
    </message>
    <message>
        <source>the element &quot;%1&quot; holds the element &quot;%2&quot;; it may hold text only.</source>
        <translation>das Element „%1“ enthält das Element „%2“; es darf nur Text enthalten.</translation>
    </message>
    <message>
        <source>its document type declares entities, which are never expanded.</source>
        <translation>sein Dokumenttyp deklariert Entitäten, die nie expandiert werden.</translation>
    </message>
    <message>
        <source>message row %1 is longer than %2, the most one row may hold</source>
        <translation>Nachrichtenzeile %1 ist länger als %2, das Höchstmaß für eine Zeile</translation>
    </message>
    <message>
        <source>the %1 of message row %2 is longer than %3, the most one value may hold</source>
        <translation>die Spalte %1 von Nachrichtenzeile %2 ist länger als %3, das Höchstmaß für einen Wert</translation>
    </message>
    <message>
        <source>The message document is refused at line %1: %2.</source>
        <translation>Das Nachrichtendokument wird in Zeile %1 abgelehnt: %2.</translation>
    </message>
    <message>
        <source>it holds a value longer than %1, more than any message holds</source>
        <translation>es enthält einen Wert, der länger als %1 ist, mehr als jede Nachricht enthält</translation>
    </message>
    <message>
        <source>it is not UTF-8: the byte at offset %1 (0x%2) begins no UTF-8 character, and the file declares no other encoding</source>
        <translation>es ist kein UTF-8: Das Byte an Position %1 (0x%2) beginnt kein UTF-8-Zeichen, und die Datei gibt keine andere Kodierung an</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translation>%1 MB</translation>
    </message>
</context>
<context>
    <name>Import</name>
    <message>
        <source>no date in milliseconds</source>
        <translation>kein Datum in Millisekunden</translation>
    </message>
    <message>
        <source>a message type other than 1 to 6</source>
        <translation>ein Nachrichtentyp außer 1 bis 6</translation>
    </message>
    <message>
        <source>a line that is not a JSON object</source>
        <translation>eine Zeile, die kein JSON-Objekt ist</translation>
    </message>
    <message>
        <source>The ZIP archive is damaged or cut short: %1</source>
        <translation>Das ZIP-Archiv ist beschädigt oder abgeschnitten: %1</translation>
    </message>
    <message>
        <source>The ZIP archive holds no %1.</source>
        <translation>Das ZIP-Archiv enthält keine Datei %1.</translation>
    </message>
    <message>
        <source>The import was cancelled; nothing was imported.</source>
        <translation>Der Import wurde abgebrochen; nichts wurde importiert.</translation>
    </message>
    <message>
        <source>The file is in no format this program reads.</source>
        <translation>Die Datei hat kein Format, das dieses Programm liest.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be opened: %2</source>
        <translation>„%1“ konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>The store &quot;%1&quot; could not be created.</source>
        <translation>Der Speicher „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>an &lt;smses&gt; XML backup</source>
        <translation>eine &lt;smses&gt;-XML-Sicherung</translation>
    </message>
    <message>
        <source>a ZIP export holding messages.ndjson</source>
        <translation>ein ZIP-Export mit messages.ndjson</translation>
    </message>
    <message>
        <source>a messages.ndjson file</source>
        <translation>eine Datei messages.ndjson</translation>
    </message>
    <message>
        <source>a message document of this program</source>
        <translation>ein Nachrichtendokument dieses Programms</translation>
    </message>
    <message>
        <source>an unknown format</source>
        <translation>ein unbekanntes Format</translation>
    </message>
    <message>
        <source>SMS backup (*.xml)</source>
        <translation>SMS-Sicherung (*.xml)</translation>
    </message>
    <message>
        <source>NDJSON export (*.zip *.ndjson)</source>
        <translation>NDJSON-Export (*.zip *.ndjson)</translation>
    </message>
    <message>
        <source>Message document (*.xml)</source>
        <translation>Nachrichtendokument (*.xml)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a backup this program reads; nothing was imported. It reads %2.</source>
        <translation>„%1“ ist keine Sicherung, die dieses Programm liest; nichts wurde importiert. Es liest %2.</translation>
    </message>
    <message>
        <source>, </source>
        <translation>, </translation>
    </message>
    <message>
        <source>Imported %1 messages</source>
        <translation>%1 Nachrichten importiert</translation>
    </message>
    <message>
        <source>Read from %1</source>
        <translation>Format: %1</translation>
    </message>
    <message>
        <source>MMS imported: %1 (attachments left out: %2)</source>
        <translation>Importierte MMS: %1 (ausgelassene Anhänge: %2)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>; </source>
        <translation>; </translation>
    </message>
    <message>
        <source>its root element is &quot;%1&quot;, not &quot;smses&quot;.</source>
        <translation>ihr Wurzelelement ist „%1“, nicht „smses“.</translation>
    </message>
    <message>
        <source>The backup is refused at line %1: %2</source>
        <translation>Die Sicherung wird in Zeile %1 abgelehnt: %2</translation>
    </message>
    <message>
        <source>it is not well-formed XML (%1).</source>
        <translation>sie ist kein wohlgeformtes XML (%1).</translation>
    </message>
    <message>
        <source>it is not well-formed XML or declares entities (%1).</source>
        <translation>sie ist kein wohlgeformtes XML oder deklariert Entitäten (%1).</translation>
    </message>
    <message>
        <source>it holds no element.</source>
        <translation>sie enthält kein Element.</translation>
    </message>
    <message>
        <source>The file could not be read: %1</source>
        <translation>Die Datei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The saved query output ends inside a line: the file is cut short.</source>
        <translation>Die gespeicherte Abfrageausgabe endet mitten in einer Zeile: die Datei ist unvollständig.</translation>
    </message>
    <message>
        <source>The saved query output could not be read: %1</source>
        <translation>Die gespeicherte Abfrageausgabe konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>saved &quot;adb shell content query&quot; output</source>
        <translation>eine gespeicherte Ausgabe von &quot;adb shell content query&quot;</translation>
    </message>
    <message>
        <source>Saved content query output (*.txt)</source>
        <translation>Gespeicherte content-query-Ausgabe (*.txt)</translation>
    </message>
    <message>
        <source>the archive cannot be read</source>
        <translation>das Archiv kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be read: %2</source>
        <translation>„%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Named %1 numbers</source>
        <translation>%1 Nummern benannt</translation>
    </message>
    <message>
        <source>Names added: %1</source>
        <translation>Neue Namen: %1</translation>
    </message>
    <message>
        <source>Names changed: %1</source>
        <translation>Geänderte Namen: %1</translation>
    </message>
    <message>
        <source>The store &quot;%1&quot; does not exist.</source>
        <translation>Den Speicher „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>The file is not a contacts file (vCard): line %1 is not &quot;BEGIN:VCARD&quot;.</source>
        <translation>Die Datei ist keine Kontaktdatei (vCard): Zeile %1 ist nicht „BEGIN:VCARD“.</translation>
    </message>
    <message>
        <source>line %1 lies outside any card.</source>
        <translation>Zeile %1 steht außerhalb jeder Karte.</translation>
    </message>
    <message>
        <source>the card begun on line %1 is not ended.</source>
        <translation>die in Zeile %1 begonnene Karte ist nicht beendet.</translation>
    </message>
    <message>
        <source>The file holds no contacts card (vCard).</source>
        <translation>Die Datei enthält keine Kontaktkarte (vCard).</translation>
    </message>
    <message>
        <source>line %1 begins a card inside the card begun on line %2.</source>
        <translation>Zeile %1 beginnt eine Karte innerhalb der in Zeile %2 begonnenen Karte.</translation>
    </message>
    <message>
        <source>line %1 is not a property (NAME:VALUE).</source>
        <translation>Zeile %1 ist keine Eigenschaft (NAME:WERT).</translation>
    </message>
    <message>
        <source>The contacts file is damaged: %1</source>
        <translation>Die Kontaktdatei ist beschädigt: %1</translation>
    </message>
    <message>
        <source>This file is written in UTF-32, which none of them uses.</source>
        <translation>Diese Datei ist in UTF-32 geschrieben, das keines davon verwendet.</translation>
    </message>
    <message>
        <source>This file is written in UTF-16, which only the XML formats use.</source>
        <translation>Diese Datei ist in UTF-16 geschrieben, das nur die XML-Formate verwenden.</translation>
    </message>
    <message>
        <source>This file is not UTF-8 text: the byte at offset %1 (0x%2) begins no UTF-8 character.</source>
        <translation>Diese Datei ist kein UTF-8-Text: Das Byte an Position %1 (0x%2) beginnt kein UTF-8-Zeichen.</translation>
    </message>
    <message>
        <source>Line %1 of the NDJSON file is longer than %2, more than any message holds; nothing was imported.</source>
        <translation>Zeile %1 der NDJSON-Datei ist länger als %2, mehr als jede Nachricht enthält; es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The NDJSON file ends inside a message: it is cut short. Nothing was imported.</source>
        <translation>Die NDJSON-Datei endet mitten in einer Nachricht: Sie ist abgeschnitten. Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The contacts file is refused: line %1 is longer than %2, more than any card holds.</source>
        <translation>Die Kontaktdatei wird abgelehnt: Zeile %1 ist länger als %2, mehr als jede Karte enthält.</translation>
    </message>
    <message>
        <source>The ZIP archive could not be read again: %1</source>
        <translation>Das ZIP-Archiv konnte nicht erneut gelesen werden: %1</translation>
    </message>
    <message>
        <source>1 attachment could not be read</source>
        <translation>1 Anhang konnte nicht gelesen werden</translation>
    </message>
    <message>
        <source>%1 attachments could not be read</source>
        <translation>%1 Anhänge konnten nicht gelesen werden</translation>
    </message>
    <message>
        <source>Attachments refused as too large: %1</source>
        <translation>Als zu groß abgelehnte Anhänge: %1</translation>
    </message>
    <message>
        <source>Every file the import reads (%1)</source>
        <translation>Alle Dateien, die der Import liest (%1)</translation>
    </message>
    <message>
        <source>No type</source>
        <translation>Ohne Typ</translation>
    </message>
    <message>
        <source>Type %1</source>
        <translation>Typ %1</translation>
    </message>
    <message>
        <source>Replaced the %1 messages kept here with the phone&apos;s</source>
        <translation>Die %1 hier aufbewahrten Nachrichten durch die des Telefons ersetzt</translation>
    </message>
    <message>
        <source>Added: %1</source>
        <translation>Hinzugefügt: %1</translation>
    </message>
    <message>
        <source>Already stored: %1</source>
        <translation>Schon gespeichert: %1</translation>
    </message>
    <message>
        <source>Kept here, no longer on the phone: %1</source>
        <translation>Hier behalten, nicht mehr auf dem Telefon: %1</translation>
    </message>
    <message>
        <source>Edited or deleted here, left out: %1</source>
        <translation>Hier bearbeitet oder gelöscht, ausgelassen: %1</translation>
    </message>
    <message>
        <source>%1: %2 added, %3 already stored, %4 kept</source>
        <translation>%1: %2 hinzugefügt, %3 schon gespeichert, %4 behalten</translation>
    </message>
    <message>
        <source>Dated in the future: %1</source>
        <translation>In der Zukunft datiert: %1</translation>
    </message>
    <message>
        <source>Without a date: %1</source>
        <translation>Ohne Datum: %1</translation>
    </message>
    <message>
        <source>The phone has %1 messages; %2 messages kept here are not on the phone.</source>
        <translation>Das Telefon hat %1 Nachrichten; %2 hier aufbewahrte Nachrichten sind nicht auf dem Telefon.</translation>
    </message>
    <message>
        <source>Nothing was loaded; the messages kept here are unchanged.</source>
        <translation>Nichts wurde geladen; die hier aufbewahrten Nachrichten sind unverändert.</translation>
    </message>
    <message>
        <source>it was cancelled.</source>
        <translation>sie wurde abgebrochen.</translation>
    </message>
    <message>
        <source>Contact cards read: %1</source>
        <translation>Gelesene Kontaktkarten: %1</translation>
    </message>
    <message>
        <source>Contact cards left out: %1 (no number: %2; no name: %3)</source>
        <translation>Ausgelassene Kontaktkarten: %1 (ohne Nummer: %2; ohne Namen: %3)</translation>
    </message>
    <message>
        <source>Already kept here, not added again: %1</source>
        <translation>Schon hier gespeichert, nicht erneut hinzugefügt: %1</translation>
    </message>
    <message>
        <source>Attachments kept: %1 (MMS given their missing attachments: %2)</source>
        <translation>Behaltene Anhänge: %1 (MMS, die ihre fehlenden Anhänge erhielten: %2)</translation>
    </message>
    <message>
        <source>Broken characters mended: %1</source>
        <translation>Beschädigte Zeichen ausgebessert: %1</translation>
    </message>
    <message>
        <source>Messages that could not be read: 0</source>
        <translation>Nachrichten, die nicht gelesen werden konnten: 0</translation>
    </message>
    <message>
        <source>Messages that could not be read: %1 (%2)</source>
        <translation>Nachrichten, die nicht gelesen werden konnten: %1 (%2)</translation>
    </message>
    <message>
        <source>MMS added: %1</source>
        <translation>Hinzugefügte MMS: %1</translation>
    </message>
    <message>
        <source>MMS kept here, the phone sent none: %1</source>
        <translation>Hier behaltene MMS, das Telefon hat keine gesendet: %1</translation>
    </message>
    <message>
        <source>The phone does not let adb read its MMS (%1); its SMS were read.</source>
        <translation>Das Telefon lässt adb seine MMS nicht lesen (%1); seine SMS wurden gelesen.</translation>
    </message>
    <message>
        <source>Read over adb: Android lets adb read only received and sent messages, SMS and MMS alike; it hides drafts, outbox, failed and queued ones. To keep those too, load through the companion app or import a backup file made on the phone.</source>
        <translation>Über adb gelesen: Android lässt adb nur empfangene und gesendete Nachrichten lesen, SMS wie MMS; Entwürfe, Postausgang, fehlgeschlagene und wartende verbirgt es. Um auch diese zu behalten, laden Sie über die Begleit-App oder importieren Sie eine auf dem Telefon erstellte Sicherungsdatei.</translation>
    </message>
    <message>
        <source>The companion app read all six folders (it is the default SMS app).</source>
        <translation>Die Begleit-App hat alle sechs Ordner gelesen (sie ist die Standard-SMS-App).</translation>
    </message>
    <message>
        <source>The companion app could read only received and sent messages; make it the default SMS app on the phone to read drafts, outbox, failed and queued too.</source>
        <translation>Die Begleit-App konnte nur empfangene und gesendete Nachrichten lesen; machen Sie sie auf dem Telefon zur Standard-SMS-App, um auch Entwürfe, Postausgang, fehlgeschlagene und wartende Nachrichten zu lesen.</translation>
    </message>
</context>
<context>
    <name>Link</name>
    <message>
        <source>adb did not finish in time</source>
        <translation>adb ist nicht rechtzeitig fertig geworden</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an IPv4 address.</source>
        <translation>„%1“ ist keine IPv4-Adresse.</translation>
    </message>
    <message>
        <source>Cannot connect to %1 port %2: %3</source>
        <translation>Keine Verbindung zu %1, Port %2: %3</translation>
    </message>
    <message>
        <source>Not connected to the phone.</source>
        <translation>Nicht mit dem Telefon verbunden.</translation>
    </message>
    <message>
        <source>The phone stopped taking data.</source>
        <translation>Das Telefon nimmt keine Daten mehr an.</translation>
    </message>
    <message>
        <source>Sending to the phone failed: %1</source>
        <translation>Das Senden an das Telefon ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The phone took longer than %1 ms to send one reply.</source>
        <translation>Das Telefon brauchte für eine Antwort länger als %1 ms.</translation>
    </message>
    <message>
        <source>The phone did not answer within %1 ms.</source>
        <translation>Das Telefon hat nicht innerhalb von %1 ms geantwortet.</translation>
    </message>
    <message>
        <source>The phone closed the connection.</source>
        <translation>Das Telefon hat die Verbindung geschlossen.</translation>
    </message>
    <message>
        <source>Reading from the phone failed: %1</source>
        <translation>Das Lesen vom Telefon ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Android phone is not connected or Android USB driver is not installed.
<byte value="xd"/>Meanwhile, please enable USB debugging on your phone.</source>
        <translation>Das Android-Telefon ist nicht verbunden, oder der Android-USB-Treiber ist nicht installiert.
<byte value="xd"/>Schalten Sie bitte inzwischen das USB-Debugging auf Ihrem Telefon ein.</translation>
    </message>
    <message>
        <source>Phone detected successfully.</source>
        <translation>Telefon erfolgreich erkannt.</translation>
    </message>
    <message>
        <source>The phone can&apos;t be detected by the app.</source>
        <translation>Das Programm kann das Telefon nicht erkennen.</translation>
    </message>
    <message>
        <source>Connecting to the phone...</source>
        <translation>Verbindung zum Telefon wird hergestellt …</translation>
    </message>
    <message>
        <source>Ip address error</source>
        <translation>Fehlerhafte IP-Adresse</translation>
    </message>
    <message>
        <source>The phone sent a line longer than %1 bytes.</source>
        <translation>Das Telefon hat eine Zeile gesendet, die länger als %1 Bytes ist.</translation>
    </message>
    <message>
        <source>No phone with the serial number %1 is attached.</source>
        <translation>Kein Telefon mit der Seriennummer %1 ist angeschlossen.</translation>
    </message>
    <message>
        <source>The phone has not allowed this computer yet. Unlock the phone and accept &quot;Allow USB debugging?&quot; on its screen, then try again.</source>
        <translation>Das Telefon hat diesen Computer noch nicht zugelassen. Entsperren Sie das Telefon und bestätigen Sie „USB-Debugging zulassen?“ auf seinem Bildschirm, dann versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The phone is attached but this user may not open it%1. On Linux, install the Android udev rules (Debian package android-sdk-platform-tools-common) and make this user a member of the plugdev group, then unplug the phone and plug it in again.</source>
        <translation>Das Telefon ist angeschlossen, aber dieser Benutzer darf es nicht öffnen%1. Installieren Sie unter Linux die Android-udev-Regeln (Debian-Paket android-sdk-platform-tools-common) und nehmen Sie diesen Benutzer in die Gruppe plugdev auf; ziehen Sie dann das Telefon ab und stecken Sie es wieder an.</translation>
    </message>
    <message>
        <source>The phone is attached but &quot;%1&quot;, not ready. Reconnect the cable and unlock the phone, then try again.</source>
        <translation>Das Telefon ist angeschlossen, aber „%1“, nicht bereit. Stecken Sie das Kabel neu ein und entsperren Sie das Telefon, dann versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>More than one phone is ready: %1. Choose one by its serial number.</source>
        <translation>Mehr als ein Telefon ist bereit: %1. Wählen Sie eines anhand seiner Seriennummer.</translation>
    </message>
    <message>
        <source>adb was not found: install the adb package or put adb in AdbSource beside the program.</source>
        <translation>adb wurde nicht gefunden: Installieren Sie das Paket adb oder legen Sie adb in AdbSource neben dem Programm ab.</translation>
    </message>
    <message>
        <source>adb could not be started: %1</source>
        <translation>adb konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>adb&apos;s server did not start: %1
Another program may hold port %2.</source>
        <translation>Der Server von adb ist nicht gestartet: %1
Ein anderes Programm belegt vielleicht Port %2.</translation>
    </message>
    <message>
        <source>The phone refused the companion app: %1</source>
        <translation>Das Telefon hat die Begleit-App abgelehnt: %1</translation>
    </message>
    <message>
        <source>Accept the installation on the phone&apos;s screen; some phones need &quot;Install via USB&quot; enabled in the developer options first.</source>
        <translation>Bestätigen Sie die Installation auf dem Bildschirm des Telefons; manche Telefone brauchen dafür zuerst „Über USB installieren“ in den Entwickleroptionen.</translation>
    </message>
    <message>
        <source>The companion app could not be started: %1</source>
        <translation>Die Begleit-App konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>Phone %1 found. Its messages will be read directly over USB; writing messages back needs the companion app.</source>
        <translation>Telefon %1 gefunden. Seine Nachrichten werden direkt über USB gelesen; zum Zurückschreiben von Nachrichten ist die Begleit-App nötig.</translation>
    </message>
    <message>
        <source>The phone is connected without the companion app: writing messages back needs the companion app (the phone&apos;s shell may not write messages).</source>
        <translation>Das Telefon ist ohne Begleit-App verbunden: Zum Zurückschreiben von Nachrichten ist die Begleit-App nötig (die Shell des Telefons darf keine Nachrichten schreiben).</translation>
    </message>
    <message>
        <source>The phone already has the companion app, signed with another key (by another installation of this program), so it refuses to update it.</source>
        <translation>Auf dem Telefon ist die Begleit-App bereits installiert, aber mit einem anderen Schlüssel signiert (von einer anderen Installation dieses Programms), daher verweigert es die Aktualisierung.</translation>
    </message>
    <message>
        <source>Remove that copy from the phone and install this one? Removing the app removes none of the phone&apos;s messages.</source>
        <translation>Diese Kopie vom Telefon entfernen und diese hier installieren? Das Entfernen der App entfernt keine Nachrichten des Telefons.</translation>
    </message>
    <message>
        <source>The phone did not remove the old companion app: %1</source>
        <translation>Das Telefon hat die alte Begleit-App nicht entfernt: %1</translation>
    </message>
    <message>
        <source>Connecting was cancelled.</source>
        <translation>Das Verbinden wurde abgebrochen.</translation>
    </message>
</context>
<context>
    <name>Output</name>
    <message>
        <source>Cannot write the export: %1.</source>
        <translation>Der Export kann nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>Cannot create &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>Cannot write &quot;%1&quot;: %2</source>
        <translation>„%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Printing to PDF needs the graphics library; it was not started.</source>
        <translation>Das Drucken als PDF braucht die Grafikbibliothek; sie wurde nicht gestartet.</translation>
    </message>
    <message>
        <source>Cannot write the export: %1</source>
        <translation>Der Export kann nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Unknown text encoding &quot;%1&quot;.</source>
        <translation>Unbekannte Textkodierung „%1“.</translation>
    </message>
    <message>
        <source>The system cannot write the text encoding &quot;%1&quot;.</source>
        <translation>Das System kann die Textkodierung „%1“ nicht schreiben.</translation>
    </message>
    <message>
        <source>Cannot paint the report.</source>
        <translation>Der Bericht kann nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>Cannot start page %1 of the report.</source>
        <translation>Seite %1 des Berichts kann nicht begonnen werden.</translation>
    </message>
    <message>
        <source>Cannot finish the report.</source>
        <translation>Der Bericht kann nicht abgeschlossen werden.</translation>
    </message>
    <message>
        <source>Cannot write the report: %1.</source>
        <translation>Der Bericht kann nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>The export could not be written: %1</source>
        <translation>Der Export konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>Conversation with %1</source>
        <translation>Unterhaltung mit %1</translation>
    </message>
    <message>
        <source>No date</source>
        <translation>Ohne Datum</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Nicht gesendet</translation>
    </message>
    <message>
        <source>Draft</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>Cannot paint the conversation.</source>
        <translation>Die Unterhaltung kann nicht gezeichnet werden.</translation>
    </message>
    <message>
        <source>Cannot start a new page of the conversation.</source>
        <translation>Eine neue Seite der Unterhaltung kann nicht begonnen werden.</translation>
    </message>
    <message>
        <source>The folder &quot;%1&quot; could not be made.</source>
        <translation>Der Ordner „%1“ konnte nicht angelegt werden.</translation>
    </message>
    <message>
        <source>The attachment name &quot;%1&quot; leaves the folder.</source>
        <translation>Der Anhangsname „%1“ führt aus dem Ordner hinaus.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; could not be written: %2</source>
        <translation>„%1“ konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
    <message>
        <source>received</source>
        <translation>empfangen</translation>
    </message>
    <message>
        <source>sent</source>
        <translation>gesendet</translation>
    </message>
    <message>
        <source>draft</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>outbox</source>
        <translation>Postausgang</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>fehlgeschlagen</translation>
    </message>
    <message>
        <source>queued</source>
        <translation>wartend</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Direction</source>
        <translation>Richtung</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>%1 (could not be read)</source>
        <translation>%1 (konnte nicht gelesen werden)</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>The page could not be written: %1</source>
        <translation>Die Seite konnte nicht geschrieben werden: %1</translation>
    </message>
    <message>
        <source>MMS</source>
        <translation>MMS</translation>
    </message>
    <message>
        <source>MMS, 1 attachment</source>
        <translation>MMS, 1 Anhang</translation>
    </message>
    <message>
        <source>MMS, %L1 attachments</source>
        <translation>MMS, %L1 Anhänge</translation>
    </message>
</context>
<context>
    <name>PrintBtnClick</name>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Are you sure want to delete the selected rows?</source>
        <translation>Möchten Sie die ausgewählten Zeilen wirklich löschen?</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1 %2&lt;/h3&gt;&lt;p&gt;Copies the text messages of an Android phone to this computer and keeps them in an encrypted store.&lt;/p&gt;&lt;p&gt;Libraries used:&lt;/p&gt;&lt;ul&gt;%3&lt;/ul&gt;&lt;p&gt;Data folder: %4&lt;/p&gt;</source>
        <translation>&lt;h3&gt;%1 %2&lt;/h3&gt;&lt;p&gt;Kopiert die SMS eines Android-Telefons auf diesen Computer und bewahrt sie in einem verschlüsselten Speicher auf.&lt;/p&gt;&lt;p&gt;Verwendete Bibliotheken:&lt;/p&gt;&lt;ul&gt;%3&lt;/ul&gt;&lt;p&gt;Datenordner: %4&lt;/p&gt;</translation>
    </message>
    <message>
        <source>1 message</source>
        <translation>1 Nachricht</translation>
    </message>
    <message>
        <source>%L1 messages</source>
        <translation>%L1 Nachrichten</translation>
    </message>
    <message>
        <source>Sync to Phone</source>
        <translation>Auf das Telefon schreiben</translation>
    </message>
    <message>
        <source>Write %L1 messages to the phone? Every message kept here is sent to the phone.</source>
        <translation>%L1 Nachrichten auf das Telefon schreiben? Jede hier aufbewahrte Nachricht wird an das Telefon gesendet.</translation>
    </message>
    <message>
        <source>Connect by USB</source>
        <translation>Per USB verbinden</translation>
    </message>
    <message>
        <source>Several phones are ready. Which one?</source>
        <translation>Mehrere Telefone sind bereit. Welches?</translation>
    </message>
    <message>
        <source>&lt;li&gt;Qt %1 (LGPL-3.0)&lt;/li&gt;&lt;li&gt;SQLCipher on SQLite %2 (BSD-3-Clause; SQLite: public domain)&lt;/li&gt;&lt;li&gt;OpenSSL libcrypto (Apache-2.0)&lt;/li&gt;&lt;li&gt;QtKeychain (BSD-2-Clause)&lt;/li&gt;&lt;li&gt;libphonenumber (Apache-2.0)&lt;/li&gt;&lt;li&gt;libarchive (BSD-2-Clause)&lt;/li&gt;</source>
        <translation>&lt;li&gt;Qt %1 (LGPL-3.0)&lt;/li&gt;&lt;li&gt;SQLCipher auf SQLite %2 (BSD-3-Clause; SQLite: gemeinfrei)&lt;/li&gt;&lt;li&gt;OpenSSL libcrypto (Apache-2.0)&lt;/li&gt;&lt;li&gt;QtKeychain (BSD-2-Clause)&lt;/li&gt;&lt;li&gt;libphonenumber (Apache-2.0)&lt;/li&gt;&lt;li&gt;libarchive (BSD-2-Clause)&lt;/li&gt;</translation>
    </message>
    <message>
        <source>Set Name</source>
        <translation>Namen festlegen</translation>
    </message>
    <message>
        <source>The name of %1 (leave it empty to show the number alone):</source>
        <translation>Der Name von %1 (leer lassen, um nur die Nummer zu zeigen):</translation>
    </message>
    <message>
        <source>Export Conversation</source>
        <translation>Unterhaltung exportieren</translation>
    </message>
    <message>
        <source>Web page (*.html)</source>
        <translation>Webseite (*.html)</translation>
    </message>
    <message>
        <source>PDF (*.pdf)</source>
        <translation>PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Load From Backup</source>
        <translation>Aus Sicherung laden</translation>
    </message>
    <message>
        <source>Replace the %L1 messages kept here with the backup&apos;s %L2? A snapshot is kept.</source>
        <translation>Die %L1 hier gespeicherten Nachrichten durch die %L2 der Sicherung ersetzen? Ein Schnappschuss wird aufbewahrt.</translation>
    </message>
    <message>
        <source>Undo Last Load puts the messages kept here back.</source>
        <translation>„Letztes Laden rückgängig machen“ stellt die hier gespeicherten Nachrichten wieder her.</translation>
    </message>
    <message>
        <source>1 message will be deleted from this computer. Edit → Undo brings it back until you close the program.</source>
        <translation>1 Nachricht wird von diesem Computer gelöscht. Bearbeiten → Rückgängig holt sie zurück, bis Sie das Programm schließen.</translation>
    </message>
    <message>
        <source>%L1 messages will be deleted from this computer. Edit → Undo brings them back until you close the program.</source>
        <translation>%L1 Nachrichten werden von diesem Computer gelöscht. Bearbeiten → Rückgängig holt sie zurück, bis Sie das Programm schließen.</translation>
    </message>
    <message>
        <source>Save Attachment</source>
        <translation>Anhang speichern</translation>
    </message>
    <message>
        <source>Load From Phone</source>
        <translation>Vom Telefon laden</translation>
    </message>
    <message>
        <source>Add New Messages</source>
        <translation>Neue Nachrichten hinzufügen</translation>
    </message>
    <message>
        <source>Replace With the Phone&apos;s</source>
        <translation>Durch die des Telefons ersetzen</translation>
    </message>
    <message>
        <source>Adding keeps every message kept here. Replacing drops the ones the phone lacks; a snapshot of them is kept.</source>
        <translation>Beim Hinzufügen bleibt jede hier aufbewahrte Nachricht erhalten. Beim Ersetzen fallen die weg, die dem Telefon fehlen; ein Schnappschuss von ihnen wird aufbewahrt.</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>Schnappschüsse</translation>
    </message>
    <message>
        <source>Put back the snapshot of %1?</source>
        <translation>Den Schnappschuss vom %1 wiederherstellen?</translation>
    </message>
    <message>
        <source>Put back the snapshot of %1 with %L2 messages?</source>
        <translation>Den Schnappschuss vom %1 mit %L2 Nachrichten wiederherstellen?</translation>
    </message>
    <message>
        <source>The messages kept here now become a snapshot of their own first.</source>
        <translation>Die jetzt hier aufbewahrten Nachrichten werden zuvor selbst zu einem Schnappschuss.</translation>
    </message>
    <message>
        <source>Web page, pictures in a folder beside it (*.html)</source>
        <translation>Webseite, Bilder in einem Ordner daneben (*.html)</translation>
    </message>
</context>
<context>
    <name>Store</name>
    <message>
        <source>The store key could not be derived.</source>
        <translation>Der Schlüssel des Speichers konnte nicht abgeleitet werden.</translation>
    </message>
    <message>
        <source>No random salt for a new store.</source>
        <translation>Kein zufälliges Salz für einen neuen Speicher.</translation>
    </message>
    <message>
        <source>The store &quot;%1&quot; does not exist.</source>
        <translation>Den Speicher „%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is empty: it is not a store.</source>
        <translation>„%1“ ist leer: Es ist kein Speicher.</translation>
    </message>
    <message>
        <source>Cannot create the store &quot;%1&quot;: a file of that name already exists.</source>
        <translation>Der Speicher „%1“ kann nicht angelegt werden: Eine Datei dieses Namens gibt es schon.</translation>
    </message>
    <message>
        <source>The store password is empty; a store is never kept unencrypted.</source>
        <translation>Das Passwort des Speichers ist leer; ein Speicher wird nie unverschlüsselt aufbewahrt.</translation>
    </message>
    <message>
        <source>Cannot open the store &quot;%1&quot;: %2</source>
        <translation>Der Speicher „%1“ kann nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is an unencrypted database, not a store.</source>
        <translation>„%1“ ist eine unverschlüsselte Datenbank, kein Speicher.</translation>
    </message>
    <message>
        <source>Cannot open the store &quot;%1&quot;: the password is wrong, or the file is not a store or is damaged.</source>
        <translation>Der Speicher „%1“ kann nicht geöffnet werden: Das Passwort ist falsch, oder die Datei ist kein Speicher oder ist beschädigt.</translation>
    </message>
    <message>
        <source>The database engine does not encrypt; the store &quot;%1&quot; is not opened.</source>
        <translation>Die Datenbank-Engine verschlüsselt nicht; der Speicher „%1“ wird nicht geöffnet.</translation>
    </message>
    <message>
        <source>The database engine is SQLCipher %1; the store needs SQLCipher 4 or later.</source>
        <translation>Die Datenbank-Engine ist SQLCipher %1; der Speicher braucht SQLCipher 4 oder neuer.</translation>
    </message>
    <message>
        <source>Cannot key the store &quot;%1&quot;.</source>
        <translation>Der Schlüssel für den Speicher „%1“ kann nicht gesetzt werden.</translation>
    </message>
    <message>
        <source>The store could not run a statement: %1</source>
        <translation>Der Speicher konnte eine Anweisung nicht ausführen: %1</translation>
    </message>
    <message>
        <source>The store &quot;%1&quot; is read-only (you may not write to it): nothing in it was changed.</source>
        <translation>Der Speicher „%1“ ist schreibgeschützt (Sie dürfen nicht in ihn schreiben): Nichts darin wurde geändert.</translation>
    </message>
    <message>
        <source>The migrated store is not in today&apos;s format.</source>
        <translation>Der umgewandelte Speicher hat nicht das heutige Format.</translation>
    </message>
    <message>
        <source>The migrated store fails its integrity check.</source>
        <translation>Der umgewandelte Speicher besteht die Integritätsprüfung nicht.</translation>
    </message>
    <message>
        <source>The migrated store does not hold the same rows.</source>
        <translation>Der umgewandelte Speicher enthält nicht dieselben Zeilen.</translation>
    </message>
    <message>
        <source>Cannot write beside &quot;%1&quot;: %2</source>
        <translation>Neben „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Cannot put the migrated store in place of &quot;%1&quot;: %2</source>
        <translation>Der umgewandelte Speicher kann nicht an die Stelle von „%1“ gesetzt werden: %2</translation>
    </message>
    <message>
        <source>Out of memory while listing messages.</source>
        <translation>Kein Arbeitsspeicher mehr beim Auflisten der Nachrichten.</translation>
    </message>
    <message>
        <source>The store could not bind a value.</source>
        <translation>Der Speicher konnte einen Wert nicht binden.</translation>
    </message>
    <message>
        <source>Rows as stored are read with the output columns only.</source>
        <translation>Zeilen wie gespeichert werden nur mit den Ausgabespalten gelesen.</translation>
    </message>
    <message>
        <source>Give one statement only.</source>
        <translation>Geben Sie nur eine Anweisung an.</translation>
    </message>
    <message>
        <source>No statement given.</source>
        <translation>Keine Anweisung angegeben.</translation>
    </message>
    <message>
        <source>Only a statement that reads is run here.</source>
        <translation>Hier wird nur eine Anweisung ausgeführt, die liest.</translation>
    </message>
    <message>
        <source>bind a value</source>
        <translation>einen Wert zu binden</translation>
    </message>
    <message>
        <source>The store could not prepare a statement: %1</source>
        <translation>Der Speicher konnte eine Anweisung nicht vorbereiten: %1</translation>
    </message>
    <message>
        <source>The store refused to %1: %2</source>
        <translation>Der Speicher hat abgelehnt, %1: %2</translation>
    </message>
    <message>
        <source>No store is open.</source>
        <translation>Kein Speicher ist geöffnet.</translation>
    </message>
    <message>
        <source>The store&apos;s connection belongs to another thread.</source>
        <translation>Die Verbindung des Speichers gehört einem anderen Thread.</translation>
    </message>
    <message>
        <source>Cannot start the backup: %1</source>
        <translation>Die Sicherung kann nicht begonnen werden: %1</translation>
    </message>
    <message>
        <source>Cannot write the backup: %1.</source>
        <translation>Die Sicherung kann nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>Cannot write the backup &quot;%1&quot;: %2</source>
        <translation>Die Sicherung „%1“ kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>There is no desktop keyring.</source>
        <translation>Es gibt keinen Schlüsselbund der Arbeitsumgebung.</translation>
    </message>
    <message>
        <source>The new password is empty; a store is never kept unencrypted.</source>
        <translation>Das neue Passwort ist leer; ein Speicher wird nie unverschlüsselt aufbewahrt.</translation>
    </message>
    <message>
        <source>A store in the old format keeps its password.</source>
        <translation>Ein Speicher im alten Format behält sein Passwort.</translation>
    </message>
    <message>
        <source>The store&apos;s password could not be changed: %1</source>
        <translation>Das Passwort des Speichers konnte nicht geändert werden: %1</translation>
    </message>
    <message>
        <source>&quot;%1&quot; does not exist.</source>
        <translation>„%1“ gibt es nicht.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be restored: it is not a message store, or it was made under another password.</source>
        <translation>„%1“ kann nicht wiederhergestellt werden: Es ist kein Nachrichtenspeicher, oder es wurde unter einem anderen Passwort angelegt.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot be restored: it holds no messages table.</source>
        <translation>„%1“ kann nicht wiederhergestellt werden: Es enthält keine Nachrichtentabelle.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is the working store itself, not a backup.</source>
        <translation>„%1“ ist der Arbeitsspeicher selbst, keine Sicherung.</translation>
    </message>
    <message>
        <source>The working store &quot;%1&quot; cannot be made.</source>
        <translation>Der Arbeitsspeicher „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>There is no earlier copy of the messages to go back to.</source>
        <translation>Es gibt keine frühere Kopie der Nachrichten, zu der zurückgekehrt werden könnte.</translation>
    </message>
    <message>
        <source>Cannot make the folder &quot;%1&quot;.</source>
        <translation>Der Ordner „%1“ kann nicht angelegt werden.</translation>
    </message>
    <message>
        <source>Cannot create the store &quot;%1&quot;: a file of that name exists.</source>
        <translation>Der Speicher „%1“ kann nicht angelegt werden: Eine Datei dieses Namens gibt es schon.</translation>
    </message>
    <message>
        <source>Cannot create the store &quot;%1&quot;: %2</source>
        <translation>Der Speicher „%1“ kann nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>SyncMainTable has no column &quot;%1&quot;.</source>
        <translation>SyncMainTable hat keine Spalte „%1“.</translation>
    </message>
    <message>
        <source>A list in RecID order has no sort column.</source>
        <translation>Eine Liste in RecID-Reihenfolge hat keine Sortierspalte.</translation>
    </message>
    <message>
        <source>The statement ends inside a comment.</source>
        <translation>Die Anweisung endet in einem Kommentar.</translation>
    </message>
    <message>
        <source>The statement ends inside a quoted text.</source>
        <translation>Die Anweisung endet in einem Text in Anführungszeichen.</translation>
    </message>
    <message>
        <source>Only a pragma that reads is run here, not &quot;%1&quot;.</source>
        <translation>Hier wird nur ein Pragma ausgeführt, das liest, nicht „%1“.</translation>
    </message>
    <message>
        <source>Another transfer is using the store &quot;%1&quot;; try again once it has ended.</source>
        <translation>Eine andere Übertragung verwendet den Speicher „%1“; versuchen Sie es erneut, sobald sie beendet ist.</translation>
    </message>
    <message>
        <source>The store holds no attachments.</source>
        <translation>Der Speicher enthält keine Anhänge.</translation>
    </message>
    <message>
        <source>The store could not read attachment %1: %2</source>
        <translation>Der Speicher konnte Anhang %1 nicht lesen: %2</translation>
    </message>
    <message>
        <source>The attachment %1 could not be copied: %2</source>
        <translation>Der Anhang %1 konnte nicht kopiert werden: %2</translation>
    </message>
    <message>
        <source>The attachment &quot;%1&quot; is larger than %2 and was refused.</source>
        <translation>Der Anhang „%1“ ist größer als %2 und wurde abgelehnt.</translation>
    </message>
    <message>
        <source>part %1</source>
        <translation>Teil %1</translation>
    </message>
    <message>
        <source>The store could not write the attachment &quot;%1&quot;: %2</source>
        <translation>Der Speicher konnte den Anhang „%1“ nicht schreiben: %2</translation>
    </message>
    <message>
        <source>its bytes end early</source>
        <translation>seine Bytes enden zu früh</translation>
    </message>
    <message>
        <source>The staging file in &quot;%1&quot; could not be made: %2</source>
        <translation>Die Zwischendatei in „%1“ konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>There is no such snapshot.</source>
        <translation>Diesen Schnappschuss gibt es nicht.</translation>
    </message>
    <message>
        <source>load</source>
        <translation>Laden</translation>
    </message>
    <message>
        <source>restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>No random key for a new store.</source>
        <translation>Kein zufälliger Schlüssel für einen neuen Speicher.</translation>
    </message>
    <message>
        <source>No password is known for %1; it was not opened.</source>
        <translation>Für %1 ist kein Passwort bekannt; nichts wurde geöffnet.</translation>
    </message>
    <message>
        <source>Password of %1:</source>
        <translation>Passwort für %1:</translation>
    </message>
    <message>
        <source>The password is wrong. Password of %1 (try %2 of %3):</source>
        <translation>Das Passwort ist falsch. Passwort für %1 (Versuch %2 von %3):</translation>
    </message>
    <message>
        <source>No password was given; %1 was not opened.</source>
        <translation>Es wurde kein Passwort eingegeben; %1 wurde nicht geöffnet.</translation>
    </message>
    <message>
        <source>Not opened: the password of %1 was wrong %2 times (or the file is not a store). The file is unchanged.</source>
        <translation>Nicht geöffnet: Das Passwort für %1 war %2-mal falsch (oder die Datei ist kein Speicher). Die Datei ist unverändert.</translation>
    </message>
    <message>
        <source>the message store %1</source>
        <translation>Nachrichtenspeicher %1</translation>
    </message>
    <message>
        <source>the backup %1</source>
        <translation>Sicherung %1</translation>
    </message>
</context>
<context>
    <name>StorePasswordDialog</name>
    <message>
        <source>Store Password</source>
        <translation>Passwort des Speichers</translation>
    </message>
    <message>
        <source>The messages kept on this computer are encrypted with this password. Without it they cannot be read: keep it safe.</source>
        <translation>Die auf diesem Computer aufbewahrten Nachrichten werden mit diesem Passwort verschlüsselt. Ohne es lassen sie sich nicht lesen: Bewahren Sie es sicher auf.</translation>
    </message>
    <message>
        <source>&amp;New password:</source>
        <translation>&amp;Neues Passwort:</translation>
    </message>
    <message>
        <source>The &amp;same again:</source>
        <translation>Noch &amp;einmal:</translation>
    </message>
    <message>
        <source>Strength:</source>
        <translation>Stärke:</translation>
    </message>
    <message>
        <source>&amp;Remember in the desktop keyring</source>
        <translation>Im Schlüsselbund der Arbeitsumgebung &amp;merken</translation>
    </message>
</context>
<context>
    <name>TAddSmsFrm</name>
    <message>
        <source>Editor</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Nummer:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>Inhalt:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
</context>
<context>
    <name>TMainFrm</name>
    <message>
        <source>Norvane Textrove</source>
        <translation>Norvane Textrove</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Keywords:</source>
        <translation>Stichwörter:</translation>
    </message>
    <message>
        <source>Query</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exportieren</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>&amp;Connect</source>
        <translation>&amp;Verbinden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Connect by USB</source>
        <translation>Per &amp;USB verbinden</translation>
    </message>
    <message>
        <source>&amp;Load From Phone</source>
        <translation>Vom Telefon &amp;laden</translation>
    </message>
    <message>
        <source>&amp;Sync to Phone</source>
        <translation>&amp;Auf das Telefon schreiben</translation>
    </message>
    <message>
        <source>&amp;How to use</source>
        <translation>&amp;Anleitung</translation>
    </message>
    <message>
        <source>&amp;FAQ</source>
        <translation>&amp;Häufige Fragen</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>Folders and contacts</source>
        <translation>Ordner und Kontakte</translation>
    </message>
    <message>
        <source>Keywords</source>
        <translation>Suchbegriffe</translation>
    </message>
    <message>
        <source>Selected message</source>
        <translation>Ausgewählte Nachricht</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>&amp;Transfer &amp;&amp; Restore</source>
        <translation>Über&amp;tragen &amp;&amp; Wiederherstellen</translation>
    </message>
    <message>
        <source>&amp;Messages</source>
        <translation>&amp;Nachrichten</translation>
    </message>
    <message>
        <source>Connect by &amp;Wifi</source>
        <translation>Per &amp;WLAN verbinden</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>Load From Bac&amp;kup</source>
        <translation>Aus &amp;Sicherung laden</translation>
    </message>
    <message>
        <source>&amp;Backup</source>
        <translation>S&amp;ichern</translation>
    </message>
    <message>
        <source>&amp;Undo Last Load</source>
        <translation>Letztes Laden &amp;rückgängig machen</translation>
    </message>
    <message>
        <source>&amp;Find</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>Ctrl+F</source>
        <translation>Ctrl+F</translation>
    </message>
    <message>
        <source>&amp;Edit Message…</source>
        <translation>Nachricht &amp;bearbeiten…</translation>
    </message>
    <message>
        <source>&amp;Delete Message</source>
        <translation>Nachricht &amp;löschen</translation>
    </message>
    <message>
        <source>&amp;Print…</source>
        <translation>&amp;Drucken…</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>E&amp;xport…</source>
        <translation>E&amp;xportieren…</translation>
    </message>
    <message>
        <source>Ctrl+E</source>
        <translation>Ctrl+E</translation>
    </message>
    <message>
        <source>Home&amp;page</source>
        <translation>&amp;Startseite</translation>
    </message>
    <message>
        <source>F1</source>
        <translation>F1</translation>
    </message>
    <message>
        <source>&amp;Import Messages…</source>
        <translation>&amp;Nachrichten importieren…</translation>
    </message>
    <message>
        <source>Store &amp;Password…</source>
        <translation>&amp;Passwort des Speichers…</translation>
    </message>
    <message>
        <source>Set &amp;Name…</source>
        <translation>&amp;Namen festlegen…</translation>
    </message>
    <message>
        <source>Import &amp;Contacts…</source>
        <translation>&amp;Kontakte importieren…</translation>
    </message>
    <message>
        <source>&amp;From:</source>
        <translation>V&amp;on:</translation>
    </message>
    <message>
        <source>Only messages from this day on</source>
        <translation>Nur Nachrichten ab diesem Tag</translation>
    </message>
    <message>
        <source>First day</source>
        <translation>Erster Tag</translation>
    </message>
    <message>
        <source>T&amp;o:</source>
        <translation>&amp;Bis:</translation>
    </message>
    <message>
        <source>Only messages up to this day</source>
        <translation>Nur Nachrichten bis zu diesem Tag</translation>
    </message>
    <message>
        <source>Last day</source>
        <translation>Letzter Tag</translation>
    </message>
    <message>
        <source>Export &amp;Conversation…</source>
        <translation>&amp;Unterhaltung exportieren…</translation>
    </message>
    <message>
        <source>Conversation</source>
        <translation>Unterhaltung</translation>
    </message>
    <message>
        <source>Show the chosen contact&apos;s messages as a conversation (Ctrl+T)</source>
        <translation>Die Nachrichten des gewählten Kontakts als Unterhaltung zeigen (Strg+T)</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Find &amp;Next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>F3</source>
        <translation>F3</translation>
    </message>
    <message>
        <source>Find Pre&amp;vious</source>
        <translation>&amp;Rückwärts suchen</translation>
    </message>
    <message>
        <source>Shift+F3</source>
        <translation>Shift+F3</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
    <message>
        <source>Help &amp;Topics</source>
        <translation>&amp;Hilfethemen</translation>
    </message>
    <message>
        <source>Snaps&amp;hots…</source>
        <translation>Sc&amp;hnappschüsse…</translation>
    </message>
    <message>
        <source>Back Up &amp;Automatically…</source>
        <translation>Au&amp;tomatisch sichern…</translation>
    </message>
</context>
<context>
    <name>TReportPreview</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Page Setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Export to a PDF file</source>
        <translation>In eine PDF-Datei exportieren</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>Export the pages to a CSV file</source>
        <translation>Die Seiten in eine CSV-Datei exportieren</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Export the pages to a plain text file</source>
        <translation>Die Seiten in eine Textdatei exportieren</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Vergrößern</translation>
    </message>
    <message>
        <source>Ctrl++</source>
        <translation>Ctrl++</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Verkleinern</translation>
    </message>
    <message>
        <source>Ctrl+-</source>
        <translation>Ctrl+-</translation>
    </message>
    <message>
        <source>100 %</source>
        <translation>100 %</translation>
    </message>
    <message>
        <source>Page Width</source>
        <translation>Seitenbreite</translation>
    </message>
    <message>
        <source>Whole Page</source>
        <translation>Ganze Seite</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorherige</translation>
    </message>
    <message>
        <source>PgUp</source>
        <translation>PgUp</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>PgDown</source>
        <translation>PgDown</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>End</source>
        <translation>End</translation>
    </message>
    <message>
        <source>SMS Backup XML</source>
        <translation>SMS-Sicherung (XML)</translation>
    </message>
    <message>
        <source>Export the messages as an &lt;smses&gt; XML backup a phone restores</source>
        <translation>Die Nachrichten als &lt;smses&gt;-XML-Sicherung exportieren, die ein Telefon wiederherstellt</translation>
    </message>
</context>
<context>
    <name>TextroveCli</name>
    <message>
        <source>backup takes one FILE</source>
        <translation>backup erwartet genau eine DATEI</translation>
    </message>
    <message>
        <source>there is no working store at &quot;%1&quot; to back up</source>
        <translation>unter „%1“ liegt kein Arbeitsspeicher, der gesichert werden könnte</translation>
    </message>
    <message>
        <source>Backup written to %1</source>
        <translation>Sicherung nach %1 geschrieben</translation>
    </message>
    <message>
        <source>Exported %1 messages to %2</source>
        <translation>%1 Nachrichten nach %2 exportiert</translation>
    </message>
    <message>
        <source>--%1 is given twice</source>
        <translation>--%1 ist zweimal angegeben</translation>
    </message>
    <message>
        <source>--%1 needs a value</source>
        <translation>--%1 braucht einen Wert</translation>
    </message>
    <message>
        <source>unknown option --%1</source>
        <translation>unbekannte Option --%1</translation>
    </message>
    <message>
        <source>give exactly one of --%1</source>
        <translation>genau eine der Optionen --%1 angeben</translation>
    </message>
    <message>
        <source>give at most one of --%1</source>
        <translation>höchstens eine der Optionen --%1 angeben</translation>
    </message>
    <message>
        <source>--%1 takes a whole number from %2 to %3</source>
        <translation>--%1 erwartet eine ganze Zahl von %2 bis %3</translation>
    </message>
    <message>
        <source>unexpected argument &quot;%1&quot;</source>
        <translation>unerwartetes Argument „%1“</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>kein Befehl angegeben</translation>
    </message>
    <message>
        <source>unknown command &quot;%1&quot;</source>
        <translation>unbekannter Befehl „%1“</translation>
    </message>
    <message>
        <source>use the store FILE instead of the working store</source>
        <translation>den Speicher DATEI statt des Arbeitsspeichers verwenden</translation>
    </message>
    <message>
        <source>reach the phone over USB, through adb</source>
        <translation>das Telefon per USB über adb erreichen</translation>
    </message>
    <message>
        <source>reach the phone&apos;s companion app over Wi-Fi at this IPv4 address</source>
        <translation>die Begleit-App des Telefons per WLAN unter dieser IPv4-Adresse erreichen</translation>
    </message>
    <message>
        <source>the companion app&apos;s port (default 10086)</source>
        <translation>der Port der Begleit-App (Vorgabe 10086)</translation>
    </message>
    <message>
        <source>only this conversation (see stats)</source>
        <translation>nur diese Unterhaltung (siehe stats)</translation>
    </message>
    <message>
        <source>only messages whose number or text contains TEXT</source>
        <translation>nur Nachrichten, deren Nummer oder Text TEXT enthält</translation>
    </message>
    <message>
        <source>write the working store&apos;s (or FILE&apos;s) messages back to the phone</source>
        <translation>die Nachrichten des Arbeitsspeichers (oder der DATEI) zurück auf das Telefon schreiben</translation>
    </message>
    <message>
        <source>one line per listed message: RecID, typeTag, address, dateStr, body</source>
        <translation>eine Zeile je aufgeführter Nachricht: RecID, typeTag, address, dateStr, body</translation>
    </message>
    <message>
        <source>comma-separated values</source>
        <translation>kommagetrennte Werte (CSV)</translation>
    </message>
    <message>
        <source>plain text</source>
        <translation>reiner Text</translation>
    </message>
    <message>
        <source>the printed report as PDF</source>
        <translation>der gedruckte Bericht als PDF</translation>
    </message>
    <message>
        <source>copy the working store to FILE (extension forced to .VantelBackDb)</source>
        <translation>den Arbeitsspeicher nach DATEI kopieren (Endung wird .VantelBackDb)</translation>
    </message>
    <message>
        <source>usage: textrove-cli COMMAND [OPTIONS]
       textrove-cli COMMAND --help
       textrove-cli --help | --version
commands:
</source>
        <translation>Aufruf: textrove-cli BEFEHL [OPTIONEN]
        textrove-cli BEFEHL --help
        textrove-cli --help | --version
Befehle:
</translation>
    </message>
    <message>
        <source>See the manual page textrove-cli(1) for exit status, files and examples.
</source>
        <translation>Rückgabewerte, Dateien und Beispiele stehen in der Handbuchseite textrove-cli(1).
</translation>
    </message>
    <message>
        <source>usage: textrove-cli %1
</source>
        <translation>Aufruf: textrove-cli %1
</translation>
    </message>
    <message>
        <source>options:
</source>
        <translation>Optionen:
</translation>
    </message>
    <message>
        <source>--port goes with --wifi</source>
        <translation>--port gehört zu --wifi</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a valid IPv4 address</source>
        <translation>„%1“ ist keine gültige IPv4-Adresse</translation>
    </message>
    <message>
        <source>cannot open the store &quot;%1&quot;</source>
        <translation>der Speicher „%1“ lässt sich nicht öffnen</translation>
    </message>
    <message>
        <source>another transfer is running</source>
        <translation>eine andere Übertragung läuft bereits</translation>
    </message>
    <message>
        <source>Loaded %1 messages</source>
        <translation>%1 Nachrichten geladen</translation>
    </message>
    <message>
        <source>there is no store at &quot;%1&quot;</source>
        <translation>unter „%1“ liegt kein Speicher</translation>
    </message>
    <message>
        <source>Synchronization Finishes</source>
        <translation>Auf das Telefon geschrieben</translation>
    </message>
    <message>
        <source>only this folder: 1 Inbox, 2 Sentbox, 3 Drafts, 4 Outbox, 5 Failed, 6 Queued</source>
        <translation>nur dieser Ordner: 1 Posteingang, 2 Gesendet, 3 Entwürfe, 4 Postausgang, 5 Fehlgeschlagen, 6 Warteschlange</translation>
    </message>
    <message>
        <source>the folder counts, then one line per contact: threadId, caption, count</source>
        <translation>die Anzahlen der Ordner, dann eine Zeile je Kontakt: threadId, caption, count</translation>
    </message>
    <message>
        <source>sql needs a statement</source>
        <translation>sql braucht eine Anweisung</translation>
    </message>
    <message>
        <source>run one statement that reads, on a read-only connection; rows as list prints</source>
        <translation>eine lesende Anweisung über eine schreibgeschützte Verbindung ausführen; Zeilen wie bei list</translation>
    </message>
    <message>
        <source>read the new password from the first line of FILE</source>
        <translation>das neue Passwort aus der ersten Zeile von DATEI lesen</translation>
    </message>
    <message>
        <source>no terminal to ask for the password on; give a password file</source>
        <translation>kein Terminal, um nach dem Passwort zu fragen; geben Sie eine Passwortdatei an</translation>
    </message>
    <message>
        <source>cannot read the password file &quot;%1&quot;: %2</source>
        <translation>die Passwortdatei „%1“ kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the password file &quot;%1&quot; holds no password</source>
        <translation>die Passwortdatei „%1“ enthält kein Passwort</translation>
    </message>
    <message>
        <source>New store password: </source>
        <translation>Neues Passwort des Speichers: </translation>
    </message>
    <message>
        <source>the new password is empty</source>
        <translation>das neue Passwort ist leer</translation>
    </message>
    <message>
        <source>The same again: </source>
        <translation>Noch einmal: </translation>
    </message>
    <message>
        <source>the two passwords differ; nothing was changed</source>
        <translation>die beiden Passwörter sind verschieden; nichts wurde geändert</translation>
    </message>
    <message>
        <source>The store&apos;s password is changed</source>
        <translation>Das Passwort des Speichers ist geändert</translation>
    </message>
    <message>
        <source>an &lt;smses&gt; XML backup</source>
        <translation>eine &lt;smses&gt;-XML-Sicherung</translation>
    </message>
    <message>
        <source>import needs the backup FILE</source>
        <translation>import braucht die Sicherungs-DATEI</translation>
    </message>
    <message>
        <source>the phone with adb serial number S, when several are attached</source>
        <translation>das Telefon mit der adb-Seriennummer S, wenn mehrere angeschlossen sind</translation>
    </message>
    <message>
        <source>read the messages straight over adb, with no companion app on the phone (the default when the companion package is not beside the program)</source>
        <translation>die Nachrichten direkt über adb lesen, ohne Begleit-App auf dem Telefon (die Vorgabe, wenn das Paket der Begleit-App nicht neben dem Programm liegt)</translation>
    </message>
    <message>
        <source>--serial needs a serial number</source>
        <translation>--serial braucht eine Seriennummer</translation>
    </message>
    <message>
        <source>--%1 goes with --usb</source>
        <translation>--%1 gehört zu --usb</translation>
    </message>
    <message>
        <source>Give it with --serial.</source>
        <translation>Geben Sie es mit --serial an.</translation>
    </message>
    <message>
        <source>add the messages of a backup (&lt;smses&gt; XML, NDJSON or its ZIP, a message document, saved &quot;content query&quot; output) to the working store (or FILE), skipping duplicates</source>
        <translation>die Nachrichten einer Sicherung (&lt;smses&gt;-XML, NDJSON oder dessen ZIP, ein Nachrichtendokument, gespeicherte &quot;content query&quot;-Ausgabe) dem Arbeitsspeicher (oder DATEI) hinzufügen, Duplikate übersprungen</translation>
    </message>
    <message>
        <source>--%1 needs a date written YYYY-MM-DD, not &quot;%2&quot;</source>
        <translation>--%1 braucht ein Datum der Form JJJJ-MM-TT, nicht &quot;%2&quot;</translation>
    </message>
    <message>
        <source>only messages of this local day or later</source>
        <translation>nur Nachrichten dieses Tages (Ortszeit) oder später</translation>
    </message>
    <message>
        <source>only messages of this local day or earlier</source>
        <translation>nur Nachrichten dieses Tages (Ortszeit) oder früher</translation>
    </message>
    <message>
        <source>give the working store (or FILE) a password of your own, asked twice on the terminal unless read from FILE; a desktop keyring entry of the store&apos;s is replaced</source>
        <translation>dem Arbeitsspeicher (oder DATEI) ein eigenes Passwort geben, zweimal im Terminal abgefragt, wenn es nicht aus DATEI gelesen wird; ein Eintrag des Speichers im Schlüsselbund wird ersetzt</translation>
    </message>
    <message>
        <source>every command: --password-file FILE (or TEXTROVE_PASSWORD_FILE=FILE) gives the store&apos;s password;
without it, the desktop keyring&apos;s or the built-in one, else it is asked for on the terminal;
a password is never given as an argument
</source>
        <translation>jeder Befehl: --password-file FILE (oder TEXTROVE_PASSWORD_FILE=FILE) gibt das Passwort des Speichers an;
sonst das aus dem Schlüsselbund oder das eingebaute, andernfalls wird es im Terminal abgefragt;
ein Passwort wird nie als Argument übergeben
</translation>
    </message>
    <message>
        <source>The desktop keyring holds the new password</source>
        <translation>Der Schlüsselbund enthält das neue Passwort</translation>
    </message>
    <message>
        <source>warning: the desktop keyring still holds the old password: %1</source>
        <translation>Warnung: Der Schlüsselbund enthält noch das alte Passwort: %1</translation>
    </message>
    <message>
        <source>Cannot write the backup: %1.</source>
        <translation>Die Sicherung kann nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>note: the store &quot;%1&quot; is read-only; it is read, never written</source>
        <translation>Hinweis: Der Speicher „%1“ ist schreibgeschützt; er wird gelesen, nie geschrieben</translation>
    </message>
    <message>
        <source>only this person: every conversation whose number is NUMBER in any spelling (+44 7700 900123, 07700900123, ...)</source>
        <translation>nur diese Person: jede Unterhaltung, deren Nummer NUMMER in beliebiger Schreibweise ist (+44 7700 900123, 07700900123, ...)</translation>
    </message>
    <message>
        <source>give the numbers of the working store (or FILE) the names of a contacts file (vCard 2.1, 3.0 or 4.0)</source>
        <translation>den Nummern des Arbeitsspeichers (oder von DATEI) die Namen einer Kontaktdatei geben (vCard 2.1, 3.0 oder 4.0)</translation>
    </message>
    <message>
        <source>contacts needs &quot;import FILE&quot;</source>
        <translation>contacts braucht „import DATEI“</translation>
    </message>
    <message>
        <source>contacts import needs the contacts FILE (vCard)</source>
        <translation>contacts import braucht die Kontakt-DATEI (vCard)</translation>
    </message>
    <message>
        <source>--html writes one conversation: give --contact NUMBER or --thread ID</source>
        <translation>--html schreibt eine Unterhaltung: --contact NUMMER oder --thread ID angeben</translation>
    </message>
    <message>
        <source>--from %1 is later than --to %2</source>
        <translation>--from %1 liegt nach --to %2</translation>
    </message>
    <message>
        <source>complete the search index a load or an import of the working store (or FILE) left to be built; interrupted, it goes on at the next run</source>
        <translation>den Suchindex vervollständigen, den ein Laden oder Import in den Arbeitsspeicher (oder DATEI) offen ließ; unterbrochen, geht es beim nächsten Lauf weiter</translation>
    </message>
    <message>
        <source>note: the search index of &quot;%1&quot; is not complete, so a --keyword search reads every message; &quot;textrove-cli index&quot; completes it</source>
        <translation>Hinweis: Der Suchindex von „%1“ ist nicht vollständig, daher liest eine Suche mit --keyword jede Nachricht; „textrove-cli index“ vervollständigt ihn</translation>
    </message>
    <message>
        <source>note: the store &quot;%1&quot; was written by an earlier version and is now in today&apos;s format; the old file is kept as &quot;%2&quot;</source>
        <translation>Hinweis: Der Speicher „%1“ wurde von einer früheren Version geschrieben und ist jetzt im heutigen Format; die alte Datei bleibt als „%2“ erhalten</translation>
    </message>
    <message>
        <source>interrupted: the search index is %1% built; &quot;textrove-cli index&quot; goes on from there</source>
        <translation>unterbrochen: Der Suchindex ist zu %1% aufgebaut; „textrove-cli index“ macht dort weiter</translation>
    </message>
    <message>
        <source>The search index is complete</source>
        <translation>Der Suchindex ist vollständig</translation>
    </message>
    <message>
        <source>Wrote %1 attachments to %2</source>
        <translation>%1 Anhänge nach %2 geschrieben</translation>
    </message>
    <message>
        <source>Left out, their bytes could not be read: %1</source>
        <translation>Ausgelassen, ihre Bytes konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>write the listed messages as the window&apos;s Export or printed report does, as an &lt;smses&gt; XML backup a phone&apos;s backup app restores, or one conversation as an HTML page, or the listed MMS&apos; attachments as files</source>
        <translation>die aufgeführten Nachrichten so schreiben wie Exportieren oder der gedruckte Bericht des Fensters, als &lt;smses&gt;-XML-Sicherung, die die Sicherungs-App eines Telefons wiederherstellt, eine Unterhaltung als HTML-Seite oder die Anhänge der aufgeführten MMS als Dateien</translation>
    </message>
    <message>
        <source>every part of the listed MMS as a file in DIR, named by date, sender and part name</source>
        <translation>jeden Teil der aufgeführten MMS als Datei in VERZ, benannt nach Datum, Absender und Name des Teils</translation>
    </message>
    <message>
        <source>Remove that copy first (adb uninstall %1; the phone&apos;s messages stay) or use the window&apos;s Connect by USB, which offers to.</source>
        <translation>Entfernen Sie diese Kopie zuerst (adb uninstall %1; die Nachrichten des Telefons bleiben) oder verwenden Sie „Connect by USB“ im Fenster, das dies anbietet.</translation>
    </message>
    <message>
        <source>comma-separated values for a spreadsheet: a header row; date, direction, number, name and text; UTF-8</source>
        <translation>kommagetrennte Werte für eine Tabellenkalkulation: eine Kopfzeile; Datum, Richtung, Nummer, Name und Text; UTF-8</translation>
    </message>
    <message>
        <source>load the phone&apos;s messages into the working store (or FILE): the ones it lacks are added; when it holds messages the phone lacks, say --add or --replace (without either, nothing changes); a report follows &quot;Loaded N messages&quot;</source>
        <translation>die Nachrichten des Telefons in den Arbeitsspeicher (oder DATEI) laden: die fehlenden werden hinzugefügt; enthält er Nachrichten, die dem Telefon fehlen, --add oder --replace angeben (ohne beides ändert sich nichts); nach „Loaded N messages“ folgt ein Bericht</translation>
    </message>
    <message>
        <source>add the phone&apos;s new messages and keep every stored one</source>
        <translation>die neuen Nachrichten des Telefons hinzufügen und jede gespeicherte behalten</translation>
    </message>
    <message>
        <source>put the phone&apos;s messages in place of the stored ones (a snapshot of them is kept first)</source>
        <translation>die Nachrichten des Telefons an die Stelle der gespeicherten setzen (von diesen wird zuerst ein Schnappschuss behalten)</translation>
    </message>
    <message>
        <source>list the snapshots kept of the working store (or FILE), newest first: when, how many messages, what replaced them; &quot;restore N&quot; puts the Nth back (what it replaces becomes a snapshot)</source>
        <translation>die Schnappschüsse des Arbeitsspeichers (oder von DATEI) auflisten, neueste zuerst: wann, wie viele Nachrichten, was sie ersetzte; „restore N“ stellt den N-ten wieder her (was er ersetzt, wird zum Schnappschuss)</translation>
    </message>
    <message>
        <source>follow the adb server already running and, each time the phone (or any phone) is attached and ready, add its new messages over adb to the working store (or FILE), once per connection; runs until ended</source>
        <translation>dem laufenden adb-Server folgen und, jedes Mal wenn das Telefon (oder ein beliebiges) angeschlossen und bereit ist, seine neuen Nachrichten über adb dem Arbeitsspeicher (oder DATEI) hinzufügen, einmal je Verbindung; läuft bis zum Beenden</translation>
    </message>
    <message>
        <source>? messages</source>
        <translation>? Nachrichten</translation>
    </message>
    <message>
        <source>%1 messages</source>
        <translation>%1 Nachrichten</translation>
    </message>
    <message>
        <source>No snapshots are kept.</source>
        <translation>Es werden keine Schnappschüsse aufbewahrt.</translation>
    </message>
    <message>
        <source>%1  %2 UTC  %3  replaced by: %4</source>
        <translation>%1  %2 UTC  %3  ersetzt durch: %4</translation>
    </message>
    <message>
        <source>there is no snapshot to restore</source>
        <translation>es gibt keinen Schnappschuss zum Wiederherstellen</translation>
    </message>
    <message>
        <source>give a snapshot number from 1 to %1 (see snapshots)</source>
        <translation>geben Sie eine Schnappschussnummer von 1 bis %1 an (siehe snapshots)</translation>
    </message>
    <message>
        <source>Restored snapshot %1: %2</source>
        <translation>Schnappschuss %1 wiederhergestellt: %2</translation>
    </message>
    <message>
        <source>The messages it replaced are kept as snapshot 1.</source>
        <translation>Die Nachrichten, die er ersetzte, sind als Schnappschuss 1 aufbewahrt.</translation>
    </message>
    <message>
        <source>snapshots takes nothing, or &quot;restore N&quot;</source>
        <translation>snapshots nimmt nichts oder „restore N“</translation>
    </message>
    <message>
        <source>give --add or --replace, not both</source>
        <translation>geben Sie --add oder --replace an, nicht beides</translation>
    </message>
    <message>
        <source>the store holds %1 messages that the phone does not have; give --add to keep them and add the phone&apos;s new messages, or --replace to put the phone&apos;s messages in their place</source>
        <translation>der Speicher enthält %1 Nachrichten, die das Telefon nicht hat; geben Sie --add an, um sie zu behalten und die neuen Nachrichten des Telefons hinzuzufügen, oder --replace, um die Nachrichten des Telefons an ihre Stelle zu setzen</translation>
    </message>
    <message>
        <source>adb cannot track devices here; listing them every %1 seconds</source>
        <translation>adb kann hier Geräten nicht folgen; sie werden alle %1 Sekunden aufgelistet</translation>
    </message>
    <message>
        <source>Watching for the phone; stop with Ctrl+C</source>
        <translation>Warte auf das Telefon; beenden mit Strg+C</translation>
    </message>
    <message>
        <source>Phone %1 is %2: unlock it and allow USB debugging; it is loaded once it is ready</source>
        <translation>Telefon %1 ist %2: entsperren Sie es und erlauben Sie USB-Debugging; es wird geladen, sobald es bereit ist</translation>
    </message>
    <message>
        <source>Phone %1 is gone</source>
        <translation>Telefon %1 ist getrennt</translation>
    </message>
    <message>
        <source>Phone %1 is ready, but a load is running: not loaded this time</source>
        <translation>Telefon %1 ist bereit, aber ein Laden läuft: diesmal nicht geladen</translation>
    </message>
    <message>
        <source>Phone %1 is ready: adding its new messages</source>
        <translation>Telefon %1 ist bereit: seine neuen Nachrichten werden hinzugefügt</translation>
    </message>
    <message>
        <source>The store &quot;%1&quot; cannot be opened</source>
        <translation>Der Speicher „%1“ kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>--picture-files goes with --html</source>
        <translation>--picture-files gehört zu --html</translation>
    </message>
    <message>
        <source>the conversation of --contact or --thread as an HTML page that holds its pictures</source>
        <translation>die Unterhaltung von --contact oder --thread als HTML-Seite, die ihre Bilder enthält</translation>
    </message>
    <message>
        <source>with --html: the pictures and attachments as files in a folder beside the page (FILE&apos;s name + &quot;_files&quot;)</source>
        <translation>mit --html: die Bilder und Anhänge als Dateien in einem Ordner neben der Seite (Name von FILE + &quot;_files&quot;)</translation>
    </message>
</context>
<context>
    <name>Transfer</name>
    <message>
        <source>the phone does not let adb read its messages (%1). Load a backup file instead, or put the companion app beside the program and connect by USB again.</source>
        <translation>das Telefon lässt adb seine Nachrichten nicht lesen (%1). Laden Sie stattdessen eine Sicherungsdatei, oder legen Sie die Begleit-App neben das Programm und verbinden Sie erneut per USB.</translation>
    </message>
    <message>
        <source>the phone&apos;s answer could not be read: %1</source>
        <translation>die Antwort des Telefons konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>it was cancelled.</source>
        <translation>sie wurde abgebrochen.</translation>
    </message>
    <message>
        <source>adb could not read the phone&apos;s messages: %1</source>
        <translation>adb konnte die Nachrichten des Telefons nicht lesen: %1</translation>
    </message>
    <message>
        <source>checking that the companion app is ready</source>
        <translation>Prüfen, ob die Begleit-App bereit ist</translation>
    </message>
    <message>
        <source>asking the phone for its messages</source>
        <translation>Abfragen der Nachrichten des Telefons</translation>
    </message>
    <message>
        <source>announcing the messages to write</source>
        <translation>Ankündigen der zu schreibenden Nachrichten</translation>
    </message>
    <message>
        <source>talking to the phone</source>
        <translation>Austausch mit dem Telefon</translation>
    </message>
    <message>
        <source>%1 while %2.</source>
        <translation>%1, beim %2.</translation>
    </message>
    <message>
        <source>waiting for the phone to store the messages</source>
        <translation>Warten darauf, dass das Telefon die Nachrichten speichert</translation>
    </message>
    <message>
        <source>The download could not create &quot;%1&quot;: %2</source>
        <translation>Der Download konnte „%1“ nicht anlegen: %2</translation>
    </message>
    <message>
        <source>receiving messages (%1 %)</source>
        <translation>Empfangen der Nachrichten (%1 %)</translation>
    </message>
    <message>
        <source>The phone sent more than the %1 bytes asked for, from byte %2 of its messages; it may be a different app or version.</source>
        <translation>Das Telefon hat ab Byte %2 seiner Nachrichten mehr als die angeforderten %1 Bytes gesendet; vielleicht ist es eine andere App oder Version.</translation>
    </message>
    <message>
        <source>The download could not write &quot;%1&quot;: %2</source>
        <translation>Der Download konnte „%1“ nicht schreiben: %2</translation>
    </message>
    <message>
        <source>The phone answered before it had received the whole message document.</source>
        <translation>Das Telefon hat geantwortet, bevor es das ganze Nachrichtendokument empfangen hatte.</translation>
    </message>
    <message>
        <source>writing the messages to the phone</source>
        <translation>Schreiben der Nachrichten auf das Telefon</translation>
    </message>
    <message>
        <source>The message document &quot;%1&quot; is too large to send.</source>
        <translation>Das Nachrichtendokument „%1“ ist zu groß zum Senden.</translation>
    </message>
    <message>
        <source>the phone sent no messages; the %1 stored messages are kept.</source>
        <translation>das Telefon hat keine Nachrichten gesendet; die %1 gespeicherten Nachrichten bleiben erhalten.</translation>
    </message>
    <message>
        <source>Phone is not connected or USB mass storage mode is not enabled.</source>
        <translation>Das Telefon ist nicht verbunden, oder der USB-Massenspeichermodus ist nicht eingeschaltet.</translation>
    </message>
    <message>
        <source>Loading from the phone failed: %1</source>
        <translation>Laden vom Telefon fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Synchronization failed: %1</source>
        <translation>Schreiben auf das Telefon fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>the work file in &quot;%1&quot; could not be made: %2</source>
        <translation>die Arbeitsdatei in „%1“ konnte nicht angelegt werden: %2</translation>
    </message>
    <message>
        <source>the phone is not connected.</source>
        <translation>das Telefon ist nicht verbunden.</translation>
    </message>
    <message>
        <source>the app on the phone did not answer as expected.</source>
        <translation>die App auf dem Telefon hat nicht wie erwartet geantwortet.</translation>
    </message>
    <message>
        <source>there was no message document to transfer.</source>
        <translation>es gab kein Nachrichtendokument zu übertragen.</translation>
    </message>
    <message>
        <source>unknown outcome.</source>
        <translation>unbekanntes Ergebnis.</translation>
    </message>
    <message>
        <source>the template file &quot;%1&quot; is missing.</source>
        <translation>die Vorlagendatei „%1“ fehlt.</translation>
    </message>
    <message>
        <source>The message document &quot;%1&quot; could not be read: %2</source>
        <translation>Das Nachrichtendokument „%1“ konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>adb sent nothing for %1 s: the phone stopped answering.</source>
        <translation>adb hat %1 s lang nichts gesendet: das Telefon antwortet nicht mehr.</translation>
    </message>
    <message>
        <source>adb was ended by signal %1, %2</source>
        <translation>adb wurde durch Signal %1 beendet, %2</translation>
    </message>
    <message>
        <source>adb ended with status %1</source>
        <translation>adb endete mit Status %1</translation>
    </message>
    <message>
        <source>the phone counts more than %1 messages, more than a phone holds: its answer cannot be trusted.</source>
        <translation>das Telefon zählt mehr als %1 Nachrichten, mehr als ein Telefon fasst: seiner Antwort ist nicht zu trauen.</translation>
    </message>
    <message>
        <source>adb could not count the phone&apos;s messages: %1</source>
        <translation>adb konnte die Nachrichten des Telefons nicht zählen: %1</translation>
    </message>
    <message>
        <source>the phone sent more messages than the %1 it counted. If messages arrived during the read, load again.</source>
        <translation>das Telefon hat mehr Nachrichten gesendet als die %1, die es gezählt hat. Sind während des Lesens Nachrichten eingegangen, laden Sie erneut.</translation>
    </message>
    <message>
        <source>the phone counted %1 messages but sent only %2: the read was cut short. If messages were deleted during the read, load again.</source>
        <translation>das Telefon hat %1 Nachrichten gezählt, aber nur %2 gesendet: das Lesen brach vorzeitig ab. Wurden während des Lesens Nachrichten gelöscht, laden Sie erneut.</translation>
    </message>
    <message>
        <source>The companion app may not read the phone&apos;s messages. On the phone, allow SMS for it (Settings, Apps, Textrove Companion, Permissions), then load again.</source>
        <translation>Die Begleit-App darf die Nachrichten des Telefons nicht lesen. Erlauben Sie ihr auf dem Telefon den Zugriff auf SMS (Einstellungen, Apps, Textrove Companion, Berechtigungen) und laden Sie dann erneut.</translation>
    </message>
    <message>
        <source>The companion app must be the default SMS app to write messages. On the phone, tap &quot;Make this the default SMS app&quot; in the companion app and allow it, then sync again; afterwards tap &quot;Give the SMS role back&quot; to return the role to your own SMS app.</source>
        <translation>Die Begleit-App muss die Standard-SMS-App sein, um Nachrichten zu schreiben. Tippen Sie auf dem Telefon in der Begleit-App auf &quot;Make this the default SMS app&quot;, erlauben Sie es und starten Sie „Auf das Telefon schreiben“ erneut; tippen Sie danach auf &quot;Give the SMS role back&quot;, um die Rolle Ihrer eigenen SMS-App zurückzugeben.</translation>
    </message>
    <message>
        <source>The companion app did not write the messages: %1.</source>
        <translation>Die Begleit-App hat die Nachrichten nicht geschrieben: %1.</translation>
    </message>
    <message>
        <source>no reason given</source>
        <translation>kein Grund angegeben</translation>
    </message>
    <message>
        <source>the phone sent more MMS than the %1 it counted. If messages arrived during the read, load again.</source>
        <translation>das Telefon hat mehr MMS gesendet als die %1, die es gezählt hat. Sind während des Lesens Nachrichten eingegangen, laden Sie erneut.</translation>
    </message>
    <message>
        <source>MMS row %1 has no whole-number id</source>
        <translation>MMS-Zeile %1 hat keine ganzzahlige Kennung</translation>
    </message>
    <message>
        <source>the phone counted %1 MMS but sent only %2: the read was cut short. If messages were deleted during the read, load again.</source>
        <translation>das Telefon hat %1 MMS gezählt, aber nur %2 gesendet: das Lesen brach vorzeitig ab. Wurden während des Lesens Nachrichten gelöscht, laden Sie erneut.</translation>
    </message>
    <message>
        <source>more than %1 MMS parts</source>
        <translation>mehr als %1 MMS-Teile</translation>
    </message>
    <message>
        <source>an MMS lists more than %1 addresses</source>
        <translation>eine MMS nennt mehr als %1 Adressen</translation>
    </message>
    <message>
        <source>adb could not read an MMS part: %1</source>
        <translation>adb konnte einen MMS-Teil nicht lesen: %1</translation>
    </message>
    <message>
        <source>the phone counts more than %1 MMS, more than a phone holds: its answer cannot be trusted.</source>
        <translation>das Telefon zählt mehr als %1 MMS, mehr als ein Telefon fasst: seiner Antwort ist nicht zu trauen.</translation>
    </message>
    <message>
        <source>adb could not read the phone&apos;s MMS: %1</source>
        <translation>adb konnte die MMS des Telefons nicht lesen: %1</translation>
    </message>
    <message>
        <source>the phone&apos;s MMS could not be kept: %1</source>
        <translation>die MMS des Telefons konnten nicht gespeichert werden: %1</translation>
    </message>
    <message numerus="yes">
        <source>%n MMS stay on this computer: only SMS are written to the phone.</source>
        <translation>
            <numerusform>%n MMS bleibt auf diesem Computer: Auf das Telefon werden nur SMS geschrieben.</numerusform>
            <numerusform>%n MMS bleiben auf diesem Computer: Auf das Telefon werden nur SMS geschrieben.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>trv::AttachmentActions</name>
    <message>
        <source>Save Attachment…</source>
        <translation>Anhang speichern…</translation>
    </message>
    <message>
        <source>No message is chosen.</source>
        <translation>Keine Nachricht ist gewählt.</translation>
    </message>
    <message>
        <source>No private folder could be made for the picture: %1</source>
        <translation>Für das Bild konnte kein privater Ordner angelegt werden: %1</translation>
    </message>
    <message>
        <source>The picture could not be written to %1.</source>
        <translation>Das Bild konnte nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>%1 is not a picture this program shows.</source>
        <translation>%1 ist kein Bild, das dieses Programm anzeigt.</translation>
    </message>
    <message>
        <source>%1 could not be opened: %2</source>
        <translation>%1 konnte nicht geöffnet werden: %2</translation>
    </message>
    <message>
        <source>No program could open %1.</source>
        <translation>Kein Programm konnte %1 öffnen.</translation>
    </message>
    <message>
        <source>%1 could not be read from the phone: there is nothing to save.</source>
        <translation>%1 konnte nicht vom Telefon gelesen werden: Es gibt nichts zu speichern.</translation>
    </message>
    <message>
        <source>No store is open.</source>
        <translation>Kein Speicher ist geöffnet.</translation>
    </message>
    <message>
        <source>%1 was not saved: %2</source>
        <translation>%1 wurde nicht gespeichert: %2</translation>
    </message>
    <message>
        <source>%1 saved as %2.</source>
        <translation>%1 gespeichert als %2.</translation>
    </message>
    <message>
        <source>The attachments could not be read: %1</source>
        <translation>Die Anhänge konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The message has no attachments.</source>
        <translation>Die Nachricht hat keine Anhänge.</translation>
    </message>
</context>
<context>
    <name>trv::AutoBackupCommands</name>
    <message>
        <source>Backing up %1 automatically…</source>
        <translation>%1 wird automatisch gesichert…</translation>
    </message>
    <message>
        <source>Phone %1 is %2: unlock it and allow USB debugging; it is backed up once it is ready.</source>
        <translation>Telefon %1 ist %2: entsperren Sie es und erlauben Sie USB-Debugging; es wird gesichert, sobald es bereit ist.</translation>
    </message>
    <message>
        <source>%1 was not backed up: another transfer was running. It is backed up when it is plugged in again.</source>
        <translation>%1 wurde nicht gesichert: eine andere Übertragung lief. Es wird gesichert, wenn es wieder angeschlossen wird.</translation>
    </message>
    <message>
        <source>%1 is backed up automatically when it is plugged in.</source>
        <translation>%1 wird automatisch gesichert, wenn es angeschlossen wird.</translation>
    </message>
    <message>
        <source>Automatic backup is off.</source>
        <translation>Die automatische Sicherung ist aus.</translation>
    </message>
    <message>
        <source>Backed up %1: nothing new.</source>
        <translation>%1 gesichert: nichts Neues.</translation>
    </message>
    <message>
        <source>Backed up %1. %2</source>
        <translation>%1 gesichert. %2</translation>
    </message>
    <message>
        <source>%1 was not backed up. %2</source>
        <translation>%1 wurde nicht gesichert. %2</translation>
    </message>
</context>
<context>
    <name>trv::AutoBackupDialog</name>
    <message>
        <source>Back up this phone automatically when it is plugged in</source>
        <translation>Dieses Telefon automatisch sichern, wenn es angeschlossen wird</translation>
    </message>
    <message>
        <source>Back Up Automatically</source>
        <translation>Automatisch sichern</translation>
    </message>
    <message>
        <source>While this window is open, the new messages of the phone chosen here are added each time it is plugged in by USB.</source>
        <translation>Solange dieses Fenster offen ist, werden die neuen Nachrichten des hier gewählten Telefons jedes Mal hinzugefügt, wenn es per USB angeschlossen wird.</translation>
    </message>
    <message>
        <source>%1 (not plugged in now)</source>
        <translation>%1 (jetzt nicht angeschlossen)</translation>
    </message>
    <message>
        <source>No phone is plugged in: plug one in by USB with USB debugging on, then open this again.</source>
        <translation>Kein Telefon ist angeschlossen: schließen Sie eines per USB mit eingeschaltetem USB-Debugging an und öffnen Sie dies dann erneut.</translation>
    </message>
</context>
<context>
    <name>trv::BusyDialog</name>
    <message>
        <source>Cancelling…</source>
        <translation>Wird abgebrochen…</translation>
    </message>
</context>
<context>
    <name>trv::CommandState</name>
    <message>
        <source>The store is read-only: you may not change it.</source>
        <translation>Der Speicher ist schreibgeschützt: Sie dürfen ihn nicht ändern.</translation>
    </message>
    <message>
        <source>A transfer is running: wait until it ends.</source>
        <translation>Eine Übertragung läuft: Warten Sie, bis sie endet.</translation>
    </message>
    <message>
        <source>No phone connected: connect one by USB or Wi-Fi first.</source>
        <translation>Kein Telefon verbunden: Verbinden Sie zuerst eines über USB oder WLAN.</translation>
    </message>
    <message>
        <source>No messages are kept here yet.</source>
        <translation>Hier werden noch keine Nachrichten aufbewahrt.</translation>
    </message>
    <message>
        <source>No messages in this list.</source>
        <translation>Keine Nachrichten in dieser Liste.</translation>
    </message>
    <message>
        <source>No load to undo.</source>
        <translation>Kein Laden, das rückgängig gemacht werden kann.</translation>
    </message>
</context>
<context>
    <name>trv::ConversationView</name>
    <message>
        <source>Conversation</source>
        <translation>Unterhaltung</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>Bild öffnen</translation>
    </message>
    <message>
        <source>Save Attachment…</source>
        <translation>Anhang speichern…</translation>
    </message>
</context>
<context>
    <name>trv::DayFilter</name>
    <message>
        <source>from %1 to %2</source>
        <translation>vom %1 bis %2</translation>
    </message>
    <message>
        <source>from %1 on</source>
        <translation>ab %1</translation>
    </message>
    <message>
        <source>up to %1</source>
        <translation>bis %1</translation>
    </message>
</context>
<context>
    <name>trv::GuideDialog</name>
    <message>
        <source>How to use</source>
        <translation>Anleitung</translation>
    </message>
    <message>
        <source>Guide</source>
        <translation>Anleitung</translation>
    </message>
</context>
<context>
    <name>trv::HelpCommands</name>
    <message>
        <source>No web browser could be started. The page is at:
%1</source>
        <translation>Es konnte kein Webbrowser gestartet werden. Die Seite ist hier:
%1</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
</context>
<context>
    <name>trv::MainQueryModel</name>
    <message>
        <source>From</source>
        <translation>Von</translation>
    </message>
    <message>
        <source>To</source>
        <translation>An</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Entwurf</translation>
    </message>
    <message>
        <source>Outbox</source>
        <translation>Postausgang</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>Wartend</translation>
    </message>
    <message>
        <source> Number:</source>
        <translation> Nummer:</translation>
    </message>
    <message>
        <source>      Date:</source>
        <translation>     Datum:</translation>
    </message>
    <message>
        <source> Content:</source>
        <translation> Inhalt:</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Content</source>
        <translation>Inhalt</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Edit Message</source>
        <translation>Nachricht bearbeiten</translation>
    </message>
    <message>
        <source>Delete Message</source>
        <translation>Nachricht löschen</translation>
    </message>
    <message>
        <source>Edit Date</source>
        <translation>Datum bearbeiten</translation>
    </message>
</context>
<context>
    <name>trv::MainTree</name>
    <message>
        <source>Inbox</source>
        <translation>Posteingang</translation>
    </message>
    <message>
        <source>Sentbox</source>
        <translation>Gesendet</translation>
    </message>
    <message>
        <source>Drafts</source>
        <translation>Entwürfe</translation>
    </message>
    <message>
        <source>Outbox</source>
        <translation>Postausgang</translation>
    </message>
    <message>
        <source>Failed</source>
        <translation>Fehlgeschlagen</translation>
    </message>
    <message>
        <source>Queued</source>
        <translation>Warteschlange</translation>
    </message>
    <message>
        <source>Sms</source>
        <translation>SMS</translation>
    </message>
    <message>
        <source>Folders</source>
        <translation>Ordner</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>(no number)</source>
        <translation>(keine Nummer)</translation>
    </message>
</context>
<context>
    <name>trv::MessageBrowser</name>
    <message>
        <source>No program could open %1.</source>
        <translation>Kein Programm konnte %1 öffnen.</translation>
    </message>
    <message>
        <source>The messages could not be listed: %1</source>
        <translation>Die Nachrichten konnten nicht aufgelistet werden: %1</translation>
    </message>
    <message>
        <source>Listed in the order the messages were loaded.</source>
        <translation>In der Reihenfolge aufgelistet, in der die Nachrichten geladen wurden.</translation>
    </message>
    <message>
        <source>Sorted by %1, descending.</source>
        <translation>Nach %1 sortiert, absteigend.</translation>
    </message>
    <message>
        <source>Sorted by %1, ascending.</source>
        <translation>Nach %1 sortiert, aufsteigend.</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Searching %1…</source>
        <translation>Suche %1…</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>in the conversation with %1</source>
        <translation>in der Unterhaltung mit %1</translation>
    </message>
    <message>
        <source>in all folders</source>
        <translation>in allen Ordnern</translation>
    </message>
    <message>
        <source>No messages %1.</source>
        <translation>Keine Nachrichten %1.</translation>
    </message>
    <message>
        <source>%1 listed %2.</source>
        <translation>%1 %2 aufgelistet.</translation>
    </message>
    <message>
        <source>No messages match &quot;%1&quot; %2.</source>
        <translation>Keine Nachrichten passen zu „%1“ %2.</translation>
    </message>
    <message>
        <source>%1 found %2.</source>
        <translation>%1 %2 gefunden.</translation>
    </message>
    <message>
        <source>The conversation could not be read: %1</source>
        <translation>Die Unterhaltung konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>No more matches.</source>
        <translation>Keine weiteren Treffer.</translation>
    </message>
    <message>
        <source>Saved the edited message.</source>
        <translation>Die bearbeitete Nachricht wurde gespeichert.</translation>
    </message>
    <message>
        <source>Deleted 1 message.</source>
        <translation>1 Nachricht gelöscht.</translation>
    </message>
    <message>
        <source>Choose a contact to name first.</source>
        <translation>Wählen Sie zuerst einen Kontakt zum Benennen.</translation>
    </message>
    <message>
        <source>Some messages could not be read: %1</source>
        <translation>Einige Nachrichten konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>The folder and contact counts could not be read: %1</source>
        <translation>Die Zähler der Ordner und Kontakte konnten nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Conversation with %1</source>
        <translation>Unterhaltung mit %1</translation>
    </message>
    <message>
        <source>All folders</source>
        <translation>Alle Ordner</translation>
    </message>
    <message>
        <source>%1, messages with &quot;%2&quot;</source>
        <translation>%1, Nachrichten mit „%2“</translation>
    </message>
    <message>
        <source>Undone: %1.</source>
        <translation>Rückgängig gemacht: %1.</translation>
    </message>
    <message>
        <source>Nothing was undone: %1</source>
        <translation>Nichts wurde rückgängig gemacht: %1</translation>
    </message>
    <message>
        <source>Redone: %1.</source>
        <translation>Wiederholt: %1.</translation>
    </message>
    <message>
        <source>Nothing was redone: %1</source>
        <translation>Nichts wurde wiederholt: %1</translation>
    </message>
    <message>
        <source>&amp;Undo %1</source>
        <translation>&amp;Rückgängig: %1</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo %1</source>
        <translation>&amp;Wiederholen: %1</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederholen</translation>
    </message>
</context>
<context>
    <name>trv::OutputCommands</name>
    <message>
        <source>Exported %1 to %2.</source>
        <translation>%1 nach %2 exportiert.</translation>
    </message>
    <message>
        <source>Nothing was exported.</source>
        <translation>Nichts wurde exportiert.</translation>
    </message>
    <message>
        <source>Export failed: %1</source>
        <translation>Export fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>Prepared the report of %1.</source>
        <translation>Der Bericht über %1 ist vorbereitet.</translation>
    </message>
    <message>
        <source>Choose a contact to export first.</source>
        <translation>Wählen Sie zuerst einen Kontakt zum Exportieren.</translation>
    </message>
</context>
<context>
    <name>trv::PhoneLabel</name>
    <message>
        <source>Phone: %1, USB</source>
        <translation>Telefon: %1, USB</translation>
    </message>
    <message>
        <source>Phone: %1, Wi-Fi</source>
        <translation>Telefon: %1, WLAN</translation>
    </message>
</context>
<context>
    <name>trv::ReportBand</name>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>An:</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Nummer:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Content:</source>
        <translation>Inhalt:</translation>
    </message>
</context>
<context>
    <name>trv::SnapshotCommands</name>
    <message>
        <source>Put back the snapshot with %1.</source>
        <translation>Der Schnappschuss mit %1 ist wiederhergestellt.</translation>
    </message>
    <message>
        <source>The messages it replaced are kept as a snapshot.</source>
        <translation>Die Nachrichten, die er ersetzte, sind als Schnappschuss aufbewahrt.</translation>
    </message>
    <message>
        <source>Nothing was restored.</source>
        <translation>Nichts wurde wiederhergestellt.</translation>
    </message>
</context>
<context>
    <name>trv::SnapshotsDialog</name>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>Snapshots</source>
        <translation>Schnappschüsse</translation>
    </message>
    <message>
        <source>Copies of the messages kept here, taken before a load, an import, a restore or an undo replaced or added to them.</source>
        <translation>Kopien der hier aufbewahrten Nachrichten, angelegt, bevor ein Laden, ein Import, eine Wiederherstellung oder ein Rückgängigmachen sie ersetzte oder ergänzte.</translation>
    </message>
    <message>
        <source>Taken</source>
        <translation>Angelegt</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Nachrichten</translation>
    </message>
    <message>
        <source>Replaced by</source>
        <translation>Ersetzt durch</translation>
    </message>
    <message>
        <source>unknown</source>
        <translation>unbekannt</translation>
    </message>
    <message>
        <source>No snapshots are kept yet.</source>
        <translation>Es werden noch keine Schnappschüsse aufbewahrt.</translation>
    </message>
    <message>
        <source> GB</source>
        <translation> GB</translation>
    </message>
    <message>
        <source>Room for snapshots at most:</source>
        <translation>Platz für Schnappschüsse höchstens:</translation>
    </message>
</context>
<context>
    <name>trv::StoreCommands</name>
    <message>
        <source>Indexing messages… %1%</source>
        <translation>Nachrichten werden indiziert… %1%</translation>
    </message>
    <message>
        <source>Read-only: this store cannot be changed</source>
        <translation>Schreibgeschützt: Dieser Speicher kann nicht geändert werden</translation>
    </message>
    <message>
        <source>The saved messages could not be opened. %1</source>
        <translation>Die gespeicherten Nachrichten konnten nicht geöffnet werden. %1</translation>
    </message>
    <message>
        <source>%1 kept on this computer.</source>
        <translation>%1 auf diesem Computer aufbewahrt.</translation>
    </message>
    <message>
        <source>No backup was written.</source>
        <translation>Es wurde keine Sicherung geschrieben.</translation>
    </message>
    <message>
        <source>Backed up %1 to %2.</source>
        <translation>%1 nach %2 gesichert.</translation>
    </message>
    <message>
        <source>Restored %1 from %2.</source>
        <translation>%1 aus %2 wiederhergestellt.</translation>
    </message>
    <message>
        <source>Nothing was restored.</source>
        <translation>Nichts wurde wiederhergestellt.</translation>
    </message>
    <message>
        <source>Put back the %1 kept before the last load.</source>
        <translation>Die vor dem letzten Laden aufbewahrten %1 wurden zurückgelegt.</translation>
    </message>
    <message>
        <source>Nothing was undone.</source>
        <translation>Nichts wurde rückgängig gemacht.</translation>
    </message>
    <message>
        <source>The store&apos;s password was not changed.</source>
        <translation>Das Passwort des Speichers wurde nicht geändert.</translation>
    </message>
    <message>
        <source>The store&apos;s password is changed and kept in the desktop keyring.</source>
        <translation>Das Passwort des Speichers ist geändert und im Schlüsselbund hinterlegt.</translation>
    </message>
    <message>
        <source>The store&apos;s password is changed.</source>
        <translation>Das Passwort des Speichers ist geändert.</translation>
    </message>
    <message>
        <source>The store&apos;s password is changed, but the desktop keyring did not take it: %1
The password will be asked for at each start.</source>
        <translation>Das Passwort des Speichers ist geändert, aber der Schlüsselbund hat es nicht übernommen: %1
Das Passwort wird bei jedem Start abgefragt.</translation>
    </message>
    <message>
        <source>The messages are protected only by the built-in password (Transfer &amp; Restore → Store Password…).</source>
        <translation>Die Nachrichten sind nur durch das eingebaute Passwort geschützt (Übertragen &amp; Wiederherstellen → Passwort des Speichers…).</translation>
    </message>
    <message>
        <source>The messages it replaced are kept: Undo Last Load puts them back.</source>
        <translation>Die ersetzten Nachrichten sind aufbewahrt: „Letztes Laden rückgängig machen“ stellt sie wieder her.</translation>
    </message>
    <message>
        <source>Nothing was restored; the messages kept here stay.</source>
        <translation>Nichts wurde wiederhergestellt; die hier gespeicherten Nachrichten bleiben.</translation>
    </message>
</context>
<context>
    <name>trv::StorePasswordDialog</name>
    <message>
        <source>Weak</source>
        <translation>Schwach</translation>
    </message>
    <message>
        <source>Fair</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Strong</source>
        <translation>Stark</translation>
    </message>
    <message>
        <source>Very strong</source>
        <translation>Sehr stark</translation>
    </message>
    <message>
        <source>The two passwords differ.</source>
        <translation>Die beiden Passwörter stimmen nicht überein.</translation>
    </message>
    <message>
        <source>No desktop keyring answers, so the password will be asked for at each start.</source>
        <translation>Kein Schlüsselbund der Arbeitsumgebung antwortet, daher wird das Passwort bei jedem Start abgefragt.</translation>
    </message>
    <message>
        <source>No desktop keyring answers (%1), so the password will be asked for at each start.</source>
        <translation>Kein Schlüsselbund der Arbeitsumgebung antwortet (%1), daher wird das Passwort bei jedem Start abgefragt.</translation>
    </message>
</context>
<context>
    <name>trv::TConWifi</name>
    <message>
        <source>Android shows the phone&apos;s Wi-Fi address under Settings → Network &amp; internet → Internet → your network → IP address (on older phones: Settings → About phone → Status). The companion app shows it too once Wi-Fi is on in the app.</source>
        <translation>Android zeigt die WLAN-Adresse des Telefons unter Einstellungen → Netzwerk &amp; Internet → Internet → Ihr Netzwerk → IP-Adresse (auf älteren Telefonen: Einstellungen → Über das Telefon → Status). Die Begleit-App zeigt sie ebenfalls, sobald WLAN in der App eingeschaltet ist.</translation>
    </message>
</context>
<context>
    <name>trv::TMainFrm</name>
    <message>
        <source>The last command failed.</source>
        <translation>Der letzte Befehl ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>The command could not be completed: %1</source>
        <translation>Der Befehl konnte nicht ausgeführt werden: %1</translation>
    </message>
</context>
<context>
    <name>trv::TReportPreview</name>
    <message>
        <source>PDF File (*.pdf)</source>
        <translation>PDF-Datei (*.pdf)</translation>
    </message>
    <message>
        <source>CSV File (*.csv)</source>
        <translation>CSV-Datei (*.csv)</translation>
    </message>
    <message>
        <source>Text File (*.txt)</source>
        <translation>Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>  Page %1 of %2</source>
        <translation>  Seite %1 von %2</translation>
    </message>
    <message>
        <source>SMS Backup XML (*.xml)</source>
        <translation>SMS-Sicherung XML (*.xml)</translation>
    </message>
    <message>
        <source>This preview has no messages to write as a backup.</source>
        <translation>Diese Vorschau hat keine Nachrichten, die als Sicherung geschrieben werden könnten.</translation>
    </message>
    <message>
        <source>Saved to %1</source>
        <translation>Gespeichert unter %1</translation>
    </message>
</context>
<context>
    <name>trv::TransferCommands</name>
    <message>
        <source>Wrote the messages to the phone.</source>
        <translation>Die Nachrichten wurden auf das Telefon geschrieben.</translation>
    </message>
    <message>
        <source>Synchronization Finishes</source>
        <translation>Auf das Telefon geschrieben</translation>
    </message>
    <message>
        <source>Writing to the phone failed.</source>
        <translation>Das Schreiben auf das Telefon ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Nothing was imported; the messages kept here are unchanged.</source>
        <translation>Nichts wurde importiert; die hier aufbewahrten Nachrichten sind unverändert.</translation>
    </message>
    <message>
        <source>Connected to the phone by Wi-Fi.</source>
        <translation>Per WLAN mit dem Telefon verbunden.</translation>
    </message>
    <message>
        <source>Connected to the phone by USB.</source>
        <translation>Per USB mit dem Telefon verbunden.</translation>
    </message>
    <message>
        <source>Connected to the phone by USB; its messages are read directly.</source>
        <translation>Per USB mit dem Telefon verbunden; seine Nachrichten werden direkt gelesen.</translation>
    </message>
    <message>
        <source>Not connected to the phone.</source>
        <translation>Nicht mit dem Telefon verbunden.</translation>
    </message>
    <message>
        <source>Nothing was loaded.</source>
        <translation>Nichts wurde geladen.</translation>
    </message>
    <message>
        <source>Loaded %1 from the phone.</source>
        <translation>%1 vom Telefon geladen.</translation>
    </message>
    <message>
        <source>Imported %1 from %2.</source>
        <translation>%1 aus %2 importiert.</translation>
    </message>
    <message>
        <source>The messages as they were before are kept: Undo Last Load puts them back.</source>
        <translation>Die Nachrichten von vorher sind aufbewahrt: „Letztes Laden rückgängig machen“ stellt sie wieder her.</translation>
    </message>
    <message>
        <source>There are no numbers to name: load, import or restore messages first.</source>
        <translation>Es gibt keine Nummern zu benennen: Laden, importieren oder stellen Sie zuerst Nachrichten wieder her.</translation>
    </message>
    <message>
        <source>Contacts (*.vcf *.vcard *.VCF)</source>
        <translation>Kontakte (*.vcf *.vcard *.VCF)</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>No names were imported; the names kept here are unchanged.</source>
        <translation>Es wurden keine Namen importiert; die hier aufbewahrten Namen sind unverändert.</translation>
    </message>
    <message>
        <source>Named %1 numbers from %2.</source>
        <translation>%1 Nummern aus %2 benannt.</translation>
    </message>
    <message>
        <source>There are no messages to write: load or restore them first.</source>
        <translation>Es gibt keine Nachrichten zum Schreiben: Laden oder stellen Sie sie zuerst wieder her.</translation>
    </message>
    <message>
        <source>Loaded %L1 messages from the phone.</source>
        <translation>%L1 Nachrichten vom Telefon geladen.</translation>
    </message>
    <message>
        <source>Import Messages</source>
        <translation>Nachrichten importieren</translation>
    </message>
    <message>
        <source>Import Contacts</source>
        <translation>Kontakte importieren</translation>
    </message>
</context>
<context>
    <name>trv::TransferStatus</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
</TS>

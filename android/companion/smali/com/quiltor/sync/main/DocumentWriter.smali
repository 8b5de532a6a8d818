# Writes the message document: UTF-8, one record element per message, one
# field element per value. Values are escaped for XML text; a CR is written
# as a character reference so that a CR LF body comes back as CR LF (a parser
# turns a literal CR LF into LF), and the control characters XML 1.0 cannot
# carry at all are left out.
#
#   final class DocumentWriter {
#       private final Writer out;
#       DocumentWriter(OutputStream stream) throws IOException {
#           out = new BufferedWriter(new OutputStreamWriter(stream, "UTF-8"));
#       }
#       // view: which folders Android let the app read ("all" or "received-sent")
#       void begin(String view) throws IOException {
#           out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<smsData>\n  <view>");
#           out.write(view);
#           out.write("</view>\n  <sms>\n");
#       }
#       void beginRecord() throws IOException { out.write("    <item>\n"); }
#       void field(String name, String value) throws IOException {
#           out.write("      <"); out.write(name); out.write(">");
#           text(value);
#           out.write("</"); out.write(name); out.write(">\n");
#       }
#       void endRecord() throws IOException { out.write("    </item>\n"); }
#       // Closes the document and the stream under it.
#       void end(String terminalId) throws IOException {
#           out.write("  </sms>\n  <terminalId>");
#           text(terminalId);
#           out.write("</terminalId>\n</smsData>\n");
#           out.close();
#       }
#       private void text(String value) throws IOException {
#           if (value == null) return;
#           int n = value.length();
#           for (int i = 0; i < n; i++) {
#               char c = value.charAt(i);
#               if (c == '&') out.write("&amp;");
#               else if (c == '<') out.write("&lt;");
#               else if (c == '>') out.write("&gt;");
#               else if (c == '\r') out.write("&#13;");
#               else if (c < ' ' && c != '\t' && c != '\n') continue;
#               else if (c >= 0xFFFE) continue;
#               else out.write(c);
#           }
#       }
#   }
.class final Lcom/quiltor/sync/main/DocumentWriter;
.super Ljava/lang/Object;
.source "DocumentWriter.java"

.field private final out:Ljava/io/Writer;

.method constructor <init>(Ljava/io/OutputStream;)V
    .locals 3
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    new-instance v0, Ljava/io/OutputStreamWriter;
    const-string v1, "UTF-8"
    invoke-direct {v0, p1, v1}, Ljava/io/OutputStreamWriter;-><init>(Ljava/io/OutputStream;Ljava/lang/String;)V
    new-instance v2, Ljava/io/BufferedWriter;
    invoke-direct {v2, v0}, Ljava/io/BufferedWriter;-><init>(Ljava/io/Writer;)V
    iput-object v2, p0, Lcom/quiltor/sync/main/DocumentWriter;->out:Ljava/io/Writer;
    return-void
.end method

.method private put(Ljava/lang/String;)V
    .locals 1
    iget-object v0, p0, Lcom/quiltor/sync/main/DocumentWriter;->out:Ljava/io/Writer;
    invoke-virtual {v0, p1}, Ljava/io/Writer;->write(Ljava/lang/String;)V
    return-void
.end method

.method begin(Ljava/lang/String;)V
    .locals 1
    const-string v0, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<smsData>\n  <view>"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    invoke-direct {p0, p1}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    const-string v0, "</view>\n  <sms>\n"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    return-void
.end method

.method beginRecord()V
    .locals 1
    const-string v0, "    <item>\n"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    return-void
.end method

.method field(Ljava/lang/String;Ljava/lang/String;)V
    .locals 1
    const-string v0, "      <"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    invoke-direct {p0, p1}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    const-string v0, ">"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    invoke-direct {p0, p2}, Lcom/quiltor/sync/main/DocumentWriter;->text(Ljava/lang/String;)V
    const-string v0, "</"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    invoke-direct {p0, p1}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    const-string v0, ">\n"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    return-void
.end method

.method endRecord()V
    .locals 1
    const-string v0, "    </item>\n"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    return-void
.end method

.method end(Ljava/lang/String;)V
    .locals 1
    const-string v0, "  </sms>\n  <terminalId>"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    invoke-direct {p0, p1}, Lcom/quiltor/sync/main/DocumentWriter;->text(Ljava/lang/String;)V
    const-string v0, "</terminalId>\n</smsData>\n"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/DocumentWriter;->put(Ljava/lang/String;)V
    iget-object v0, p0, Lcom/quiltor/sync/main/DocumentWriter;->out:Ljava/io/Writer;
    invoke-virtual {v0}, Ljava/io/Writer;->close()V
    return-void
.end method

.method private text(Ljava/lang/String;)V
    .locals 5
    if-eqz p1, :done
    invoke-virtual {p1}, Ljava/lang/String;->length()I
    move-result v0
    const/4 v1, 0x0
    iget-object v4, p0, Lcom/quiltor/sync/main/DocumentWriter;->out:Ljava/io/Writer;
    :loop
    if-ge v1, v0, :done
    invoke-virtual {p1, v1}, Ljava/lang/String;->charAt(I)C
    move-result v2
    const/16 v3, 0x26
    if-ne v2, v3, :not_amp
    const-string v3, "&amp;"
    goto :write_text
    :not_amp
    const/16 v3, 0x3c
    if-ne v2, v3, :not_lt
    const-string v3, "&lt;"
    goto :write_text
    :not_lt
    const/16 v3, 0x3e
    if-ne v2, v3, :not_gt
    const-string v3, "&gt;"
    goto :write_text
    :not_gt
    const/16 v3, 0xd
    if-ne v2, v3, :not_cr
    const-string v3, "&#13;"
    goto :write_text
    :not_cr
    const/16 v3, 0x20
    if-ge v2, v3, :not_control
    const/16 v3, 0x9
    if-eq v2, v3, :write_char
    const/16 v3, 0xa
    if-eq v2, v3, :write_char
    goto :next
    :not_control
    const v3, 0xfffe
    if-ge v2, v3, :next
    :write_char
    invoke-virtual {v4, v2}, Ljava/io/Writer;->write(I)V
    goto :next
    :write_text
    invoke-virtual {v4, v3}, Ljava/io/Writer;->write(Ljava/lang/String;)V
    :next
    add-int/lit8 v1, v1, 0x1
    goto :loop
    :done
    return-void
.end method

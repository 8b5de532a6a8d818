# One computer's connection: command lines in, replies out, until the
# computer leaves. The message document is built once per connection, into
# a private file that "GetStream" serves slices of and that goes away with
# the connection. A connection that came over Wi-Fi gets nothing until the
# user has accepted that computer on the phone.
#
#   final class ProtocolSession implements Runnable {
#       static final int MAX_LINE = 16384;             // longest command line
#       static final long MAX_UPLOAD = 64L << 20;       // largest document taken
#       static final long MAX_SLICE = 1 << 20;          // largest slice served at once
#       private final MainActivity screen;
#       private final Socket socket;
#       private final boolean overWifi;
#       private InputStream in;
#       private OutputStream out;
#       private File document, upload;
#       private boolean readRefused;                    // the app may not read messages
#
#       ProtocolSession(MainActivity screen, Socket socket, boolean overWifi) { ... }
#
#       public void run() {
#           try {
#               String peer = socket.getInetAddress().getHostAddress();
#               if (overWifi && !screen.askToAccept(peer)) {
#                   screen.showTransfer(screen.text(R.string.refused_computer, peer));
#                   return;                             // (the finally below still runs)
#               }
#               in = new BufferedInputStream(socket.getInputStream());
#               out = new BufferedOutputStream(socket.getOutputStream());
#               screen.showTransfer(screen.text(R.string.connected_computer, peer));
#               String line;
#               while ((line = readLine()) != null && handle(line)) out.flush();
#               out.flush();
#           } catch (Exception e) {
#               // a broken connection or a malformed command ends the session
#           } finally {
#               close();
#           }
#       }
#
#       private String readLine() throws IOException {
#           StringBuilder line = new StringBuilder();
#           for (;;) {
#               int c = in.read();
#               if (c < 0) return null;
#               if (c == '\n') break;
#               if (line.length() >= MAX_LINE) throw new IOException("line too long");
#               line.append((char) c);
#           }
#           int n = line.length();
#           if (n > 0 && line.charAt(n - 1) == '\r') line.setLength(n - 1);
#           return line.toString();
#       }
#
#       // false: the session ends (after what was written is flushed)
#       private boolean handle(String line) throws Exception {
#           if (line.equals("GetStatue")) { reply("OK"); return true; }
#           String[] f = line.split("\\|", -1);
#           if (f[0].equals("GetSms")) {
#               long size = document().length();
#               reply(readRefused ? "GetSms|0|READ_SMS not granted" : "GetSms|" + size);
#               return true;
#           }
#           if (f[0].equals("GetStream") && f.length >= 3)
#               return slice(Long.parseLong(f[1]), Long.parseLong(f[2]));
#           if (f[0].equals("SetSms") && f.length >= 2) return upload(Long.parseLong(f[1]));
#           reply("Unknown|command");
#           return true;
#       }
#
#       private File document() throws IOException {
#           if (document != null) return document;
#           document = File.createTempFile("document", ".xml", screen.getCacheDir());
#           boolean all = screen.holdsSmsRole();
#           try {
#               int count = SmsReader.writeDocument(screen, all, document);
#               screen.showTransfer(screen.text(all ? R.string.sent_all : R.string.sent_received, count));
#           } catch (SecurityException e) {
#               readRefused = true;
#               new FileOutputStream(document).close();  // empty
#               screen.showTransfer(screen.text(R.string.cannot_read));
#           }
#           return document;
#       }
#
#       private boolean slice(long offset, long length) throws IOException {
#           File file = document();
#           if (offset < 0 || length < 0 || length > MAX_SLICE || offset + length > file.length())
#               return false;
#           byte[] bytes = new byte[(int) length];
#           RandomAccessFile reader = new RandomAccessFile(file, "r");
#           reader.seek(offset);
#           reader.readFully(bytes);
#           reader.close();
#           out.write(bytes);
#           return true;
#       }
#
#       private boolean upload(long size) throws Exception {
#           if (size < 0 || size > MAX_UPLOAD) { reply("SetSms|REFUSED|the document is too large"); return false; }
#           reply("SetSms|OK");
#           out.flush();
#           upload = File.createTempFile("upload", ".xml", screen.getCacheDir());
#           FileOutputStream file = new FileOutputStream(upload);
#           byte[] buffer = new byte[8192];
#           long left = size;
#           while (left > 0) {
#               int got = in.read(buffer, 0, (int) Math.min(left, buffer.length));
#               if (got < 0) throw new EOFException();
#               file.write(buffer, 0, got);
#               left -= got;
#           }
#           file.close();
#           reply(SmsWriter.apply(screen, upload));
#           upload.delete();
#           return true;
#       }
#
#       private void reply(String line) throws IOException { out.write((line + "\n").getBytes("US-ASCII")); }
#
#       private void close() {
#           try { socket.close(); } catch (IOException e) { }
#           if (document != null) document.delete();
#           if (upload != null) upload.delete();
#       }
#   }
.class final Lcom/quiltor/sync/main/ProtocolSession;
.super Ljava/lang/Object;
.implements Ljava/lang/Runnable;
.source "ProtocolSession.java"

.field private document:Ljava/io/File;
.field private in:Ljava/io/InputStream;
.field private out:Ljava/io/OutputStream;
.field private final overWifi:Z
.field private readRefused:Z
.field private final screen:Lcom/quiltor/sync/main/MainActivity;
.field private final socket:Ljava/net/Socket;
.field private upload:Ljava/io/File;

.method constructor <init>(Lcom/quiltor/sync/main/MainActivity;Ljava/net/Socket;Z)V
    .locals 0
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/quiltor/sync/main/ProtocolSession;->screen:Lcom/quiltor/sync/main/MainActivity;
    iput-object p2, p0, Lcom/quiltor/sync/main/ProtocolSession;->socket:Ljava/net/Socket;
    iput-boolean p3, p0, Lcom/quiltor/sync/main/ProtocolSession;->overWifi:Z
    return-void
.end method

.method public run()V
    .locals 5
    iget-object v0, p0, Lcom/quiltor/sync/main/ProtocolSession;->screen:Lcom/quiltor/sync/main/MainActivity;
    :try_start
    iget-object v1, p0, Lcom/quiltor/sync/main/ProtocolSession;->socket:Ljava/net/Socket;
    invoke-virtual {v1}, Ljava/net/Socket;->getInetAddress()Ljava/net/InetAddress;
    move-result-object v2
    invoke-virtual {v2}, Ljava/net/InetAddress;->getHostAddress()Ljava/lang/String;
    move-result-object v2
    iget-boolean v3, p0, Lcom/quiltor/sync/main/ProtocolSession;->overWifi:Z
    if-eqz v3, :accepted
    invoke-virtual {v0, v2}, Lcom/quiltor/sync/main/MainActivity;->askToAccept(Ljava/lang/String;)Z
    move-result v3
    if-nez v3, :accepted
    sget v3, Lcom/quiltor/sync/main/R$string;->refused_computer:I
    invoke-virtual {v0, v3, v2}, Lcom/quiltor/sync/main/MainActivity;->text(ILjava/lang/Object;)Ljava/lang/String;
    move-result-object v3
    invoke-virtual {v0, v3}, Lcom/quiltor/sync/main/MainActivity;->showTransfer(Ljava/lang/String;)V
    goto :finish

    :accepted
    new-instance v3, Ljava/io/BufferedInputStream;
    invoke-virtual {v1}, Ljava/net/Socket;->getInputStream()Ljava/io/InputStream;
    move-result-object v4
    invoke-direct {v3, v4}, Ljava/io/BufferedInputStream;-><init>(Ljava/io/InputStream;)V
    iput-object v3, p0, Lcom/quiltor/sync/main/ProtocolSession;->in:Ljava/io/InputStream;
    new-instance v3, Ljava/io/BufferedOutputStream;
    invoke-virtual {v1}, Ljava/net/Socket;->getOutputStream()Ljava/io/OutputStream;
    move-result-object v4
    invoke-direct {v3, v4}, Ljava/io/BufferedOutputStream;-><init>(Ljava/io/OutputStream;)V
    iput-object v3, p0, Lcom/quiltor/sync/main/ProtocolSession;->out:Ljava/io/OutputStream;
    sget v3, Lcom/quiltor/sync/main/R$string;->connected_computer:I
    invoke-virtual {v0, v3, v2}, Lcom/quiltor/sync/main/MainActivity;->text(ILjava/lang/Object;)Ljava/lang/String;
    move-result-object v3
    invoke-virtual {v0, v3}, Lcom/quiltor/sync/main/MainActivity;->showTransfer(Ljava/lang/String;)V

    :next_line
    invoke-direct {p0}, Lcom/quiltor/sync/main/ProtocolSession;->readLine()Ljava/lang/String;
    move-result-object v3
    if-eqz v3, :flush_last
    invoke-direct {p0, v3}, Lcom/quiltor/sync/main/ProtocolSession;->handle(Ljava/lang/String;)Z
    move-result v3
    iget-object v4, p0, Lcom/quiltor/sync/main/ProtocolSession;->out:Ljava/io/OutputStream;
    invoke-virtual {v4}, Ljava/io/OutputStream;->flush()V
    if-nez v3, :next_line
    :flush_last
    iget-object v4, p0, Lcom/quiltor/sync/main/ProtocolSession;->out:Ljava/io/OutputStream;
    invoke-virtual {v4}, Ljava/io/OutputStream;->flush()V
    :try_end
    .catch Ljava/lang/Exception; {:try_start .. :try_end} :failed

    :finish
    invoke-direct {p0}, Lcom/quiltor/sync/main/ProtocolSession;->close()V
    return-void

    :failed
    move-exception v1
    goto :finish
.end method

.method private readLine()Ljava/lang/String;
    .locals 5
    new-instance v0, Ljava/lang/StringBuilder;
    invoke-direct {v0}, Ljava/lang/StringBuilder;-><init>()V
    iget-object v1, p0, Lcom/quiltor/sync/main/ProtocolSession;->in:Ljava/io/InputStream;
    :next_byte
    invoke-virtual {v1}, Ljava/io/InputStream;->read()I
    move-result v2
    if-gez v2, :got_byte
    const/4 v3, 0x0
    return-object v3
    :got_byte
    const/16 v3, 0xa
    if-eq v2, v3, :line_end
    invoke-virtual {v0}, Ljava/lang/StringBuilder;->length()I
    move-result v3
    const/16 v4, 0x4000
    if-lt v3, v4, :room
    new-instance v3, Ljava/io/IOException;
    const-string v4, "line too long"
    invoke-direct {v3, v4}, Ljava/io/IOException;-><init>(Ljava/lang/String;)V
    throw v3
    :room
    int-to-char v2, v2
    invoke-virtual {v0, v2}, Ljava/lang/StringBuilder;->append(C)Ljava/lang/StringBuilder;
    goto :next_byte
    :line_end
    invoke-virtual {v0}, Ljava/lang/StringBuilder;->length()I
    move-result v3
    if-eqz v3, :text
    add-int/lit8 v3, v3, -0x1
    invoke-virtual {v0, v3}, Ljava/lang/StringBuilder;->charAt(I)C
    move-result v4
    const/16 v2, 0xd
    if-ne v4, v2, :text
    invoke-virtual {v0, v3}, Ljava/lang/StringBuilder;->setLength(I)V
    :text
    invoke-virtual {v0}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v0
    return-object v0
.end method

.method private handle(Ljava/lang/String;)Z
    .locals 8
    const/4 v7, 0x1
    const-string v0, "GetStatue"
    invoke-virtual {p1, v0}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0
    if-eqz v0, :not_status
    const-string v0, "OK"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/ProtocolSession;->reply(Ljava/lang/String;)V
    return v7

    :not_status
    const-string v0, "\\|"
    const/4 v1, -0x1
    invoke-virtual {p1, v0, v1}, Ljava/lang/String;->split(Ljava/lang/String;I)[Ljava/lang/String;
    move-result-object v0
    array-length v1, v0
    const/4 v2, 0x0
    aget-object v2, v0, v2

    const-string v3, "GetSms"
    invoke-virtual {v2, v3}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v3
    if-eqz v3, :not_size
    invoke-direct {p0}, Lcom/quiltor/sync/main/ProtocolSession;->document()Ljava/io/File;
    move-result-object v3
    invoke-virtual {v3}, Ljava/io/File;->length()J
    move-result-wide v3
    iget-boolean v5, p0, Lcom/quiltor/sync/main/ProtocolSession;->readRefused:Z
    if-eqz v5, :size_reply
    const-string v5, "GetSms|0|READ_SMS not granted"
    goto :send_size
    :size_reply
    new-instance v5, Ljava/lang/StringBuilder;
    const-string v6, "GetSms|"
    invoke-direct {v5, v6}, Ljava/lang/StringBuilder;-><init>(Ljava/lang/String;)V
    invoke-virtual {v5, v3, v4}, Ljava/lang/StringBuilder;->append(J)Ljava/lang/StringBuilder;
    invoke-virtual {v5}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v5
    :send_size
    invoke-direct {p0, v5}, Lcom/quiltor/sync/main/ProtocolSession;->reply(Ljava/lang/String;)V
    return v7

    :not_size
    const-string v3, "GetStream"
    invoke-virtual {v2, v3}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v3
    if-eqz v3, :not_slice
    const/4 v3, 0x3
    if-lt v1, v3, :not_slice
    aget-object v3, v0, v7
    invoke-static {v3}, Ljava/lang/Long;->parseLong(Ljava/lang/String;)J
    move-result-wide v3
    const/4 v5, 0x2
    aget-object v5, v0, v5
    invoke-static {v5}, Ljava/lang/Long;->parseLong(Ljava/lang/String;)J
    move-result-wide v5
    invoke-direct {p0, v3, v4, v5, v6}, Lcom/quiltor/sync/main/ProtocolSession;->slice(JJ)Z
    move-result v0
    return v0

    :not_slice
    const-string v3, "SetSms"
    invoke-virtual {v2, v3}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v3
    if-eqz v3, :unknown
    const/4 v3, 0x2
    if-lt v1, v3, :unknown
    aget-object v3, v0, v7
    invoke-static {v3}, Ljava/lang/Long;->parseLong(Ljava/lang/String;)J
    move-result-wide v3
    invoke-direct {p0, v3, v4}, Lcom/quiltor/sync/main/ProtocolSession;->upload(J)Z
    move-result v0
    return v0

    :unknown
    const-string v0, "Unknown|command"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/ProtocolSession;->reply(Ljava/lang/String;)V
    return v7
.end method

.method private document()Ljava/io/File;
    .locals 6
    iget-object v0, p0, Lcom/quiltor/sync/main/ProtocolSession;->document:Ljava/io/File;
    if-eqz v0, :build
    return-object v0
    :build
    iget-object v1, p0, Lcom/quiltor/sync/main/ProtocolSession;->screen:Lcom/quiltor/sync/main/MainActivity;
    const-string v2, "document"
    const-string v3, ".xml"
    invoke-virtual {v1}, Landroid/content/Context;->getCacheDir()Ljava/io/File;
    move-result-object v4
    invoke-static {v2, v3, v4}, Ljava/io/File;->createTempFile(Ljava/lang/String;Ljava/lang/String;Ljava/io/File;)Ljava/io/File;
    move-result-object v0
    iput-object v0, p0, Lcom/quiltor/sync/main/ProtocolSession;->document:Ljava/io/File;
    invoke-virtual {v1}, Lcom/quiltor/sync/main/MainActivity;->holdsSmsRole()Z
    move-result v2
    :try_start
    invoke-static {v1, v2, v0}, Lcom/quiltor/sync/main/SmsReader;->writeDocument(Landroid/content/Context;ZLjava/io/File;)I
    move-result v3
    :try_end
    .catch Ljava/lang/SecurityException; {:try_start .. :try_end} :refused
    invoke-static {v3}, Ljava/lang/Integer;->valueOf(I)Ljava/lang/Integer;
    move-result-object v4
    sget v5, Lcom/quiltor/sync/main/R$string;->sent_all:I
    if-nez v2, :view_named
    sget v5, Lcom/quiltor/sync/main/R$string;->sent_received:I
    :view_named
    invoke-virtual {v1, v5, v4}, Lcom/quiltor/sync/main/MainActivity;->text(ILjava/lang/Object;)Ljava/lang/String;
    move-result-object v4
    invoke-virtual {v1, v4}, Lcom/quiltor/sync/main/MainActivity;->showTransfer(Ljava/lang/String;)V
    return-object v0

    :refused
    move-exception v3
    const/4 v3, 0x1
    iput-boolean v3, p0, Lcom/quiltor/sync/main/ProtocolSession;->readRefused:Z
    new-instance v3, Ljava/io/FileOutputStream;
    invoke-direct {v3, v0}, Ljava/io/FileOutputStream;-><init>(Ljava/io/File;)V
    invoke-virtual {v3}, Ljava/io/FileOutputStream;->close()V
    sget v4, Lcom/quiltor/sync/main/R$string;->cannot_read:I
    invoke-virtual {v1, v4}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v4
    invoke-virtual {v1, v4}, Lcom/quiltor/sync/main/MainActivity;->showTransfer(Ljava/lang/String;)V
    return-object v0
.end method

.method private slice(JJ)Z
    .locals 8
    # p1-p2: offset, p3-p4: length
    invoke-direct {p0}, Lcom/quiltor/sync/main/ProtocolSession;->document()Ljava/io/File;
    move-result-object v0
    const/4 v7, 0x0
    const-wide/16 v1, 0x0
    cmp-long v3, p1, v1
    if-ltz v3, :bad
    cmp-long v3, p3, v1
    if-ltz v3, :bad
    const-wide/32 v1, 0x100000
    cmp-long v3, p3, v1
    if-gtz v3, :bad
    add-long v1, p1, p3
    invoke-virtual {v0}, Ljava/io/File;->length()J
    move-result-wide v3
    cmp-long v5, v1, v3
    if-gtz v5, :bad
    long-to-int v1, p3
    new-array v1, v1, [B
    new-instance v2, Ljava/io/RandomAccessFile;
    const-string v3, "r"
    invoke-direct {v2, v0, v3}, Ljava/io/RandomAccessFile;-><init>(Ljava/io/File;Ljava/lang/String;)V
    invoke-virtual {v2, p1, p2}, Ljava/io/RandomAccessFile;->seek(J)V
    invoke-virtual {v2, v1}, Ljava/io/RandomAccessFile;->readFully([B)V
    invoke-virtual {v2}, Ljava/io/RandomAccessFile;->close()V
    iget-object v3, p0, Lcom/quiltor/sync/main/ProtocolSession;->out:Ljava/io/OutputStream;
    invoke-virtual {v3, v1}, Ljava/io/OutputStream;->write([B)V
    const/4 v7, 0x1
    :bad
    return v7
.end method

.method private upload(J)Z
    .locals 10
    const-wide/16 v0, 0x0
    cmp-long v2, p1, v0
    if-ltz v2, :too_large
    const-wide/32 v0, 0x4000000
    cmp-long v2, p1, v0
    if-lez v2, :accept
    :too_large
    const-string v0, "SetSms|REFUSED|the document is too large"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/ProtocolSession;->reply(Ljava/lang/String;)V
    const/4 v0, 0x0
    return v0

    :accept
    const-string v0, "SetSms|OK"
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/ProtocolSession;->reply(Ljava/lang/String;)V
    iget-object v0, p0, Lcom/quiltor/sync/main/ProtocolSession;->out:Ljava/io/OutputStream;
    invoke-virtual {v0}, Ljava/io/OutputStream;->flush()V
    iget-object v9, p0, Lcom/quiltor/sync/main/ProtocolSession;->screen:Lcom/quiltor/sync/main/MainActivity;
    const-string v0, "upload"
    const-string v1, ".xml"
    invoke-virtual {v9}, Landroid/content/Context;->getCacheDir()Ljava/io/File;
    move-result-object v2
    invoke-static {v0, v1, v2}, Ljava/io/File;->createTempFile(Ljava/lang/String;Ljava/lang/String;Ljava/io/File;)Ljava/io/File;
    move-result-object v8
    iput-object v8, p0, Lcom/quiltor/sync/main/ProtocolSession;->upload:Ljava/io/File;
    new-instance v7, Ljava/io/FileOutputStream;
    invoke-direct {v7, v8}, Ljava/io/FileOutputStream;-><init>(Ljava/io/File;)V
    const/16 v0, 0x2000
    new-array v6, v0, [B
    iget-object v5, p0, Lcom/quiltor/sync/main/ProtocolSession;->in:Ljava/io/InputStream;
    move-wide v3, p1
    :more
    const-wide/16 v0, 0x0
    cmp-long v2, v3, v0
    if-gtz v2, :read_some
    invoke-virtual {v7}, Ljava/io/FileOutputStream;->close()V
    invoke-static {v9, v8}, Lcom/quiltor/sync/main/SmsWriter;->apply(Lcom/quiltor/sync/main/MainActivity;Ljava/io/File;)Ljava/lang/String;
    move-result-object v0
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/ProtocolSession;->reply(Ljava/lang/String;)V
    invoke-virtual {v8}, Ljava/io/File;->delete()Z
    const/4 v0, 0x1
    return v0

    :read_some
    array-length v0, v6
    int-to-long v0, v0
    invoke-static {v3, v4, v0, v1}, Ljava/lang/Math;->min(JJ)J
    move-result-wide v0
    long-to-int v0, v0
    const/4 v1, 0x0
    invoke-virtual {v5, v6, v1, v0}, Ljava/io/InputStream;->read([BII)I
    move-result v0
    if-gez v0, :got_some
    new-instance v0, Ljava/io/EOFException;
    invoke-direct {v0}, Ljava/io/EOFException;-><init>()V
    throw v0
    :got_some
    invoke-virtual {v7, v6, v1, v0}, Ljava/io/FileOutputStream;->write([BII)V
    int-to-long v0, v0
    sub-long/2addr v3, v0
    goto :more
.end method

.method private reply(Ljava/lang/String;)V
    .locals 3
    new-instance v0, Ljava/lang/StringBuilder;
    invoke-direct {v0}, Ljava/lang/StringBuilder;-><init>()V
    invoke-virtual {v0, p1}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    const/16 v1, 0xa
    invoke-virtual {v0, v1}, Ljava/lang/StringBuilder;->append(C)Ljava/lang/StringBuilder;
    invoke-virtual {v0}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v0
    const-string v1, "US-ASCII"
    invoke-virtual {v0, v1}, Ljava/lang/String;->getBytes(Ljava/lang/String;)[B
    move-result-object v0
    iget-object v2, p0, Lcom/quiltor/sync/main/ProtocolSession;->out:Ljava/io/OutputStream;
    invoke-virtual {v2, v0}, Ljava/io/OutputStream;->write([B)V
    return-void
.end method

.method private close()V
    .locals 2
    :try_start
    iget-object v0, p0, Lcom/quiltor/sync/main/ProtocolSession;->socket:Ljava/net/Socket;
    invoke-virtual {v0}, Ljava/net/Socket;->close()V
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :closed
    :closed
    iget-object v0, p0, Lcom/quiltor/sync/main/ProtocolSession;->document:Ljava/io/File;
    if-eqz v0, :no_document
    invoke-virtual {v0}, Ljava/io/File;->delete()Z
    :no_document
    iget-object v0, p0, Lcom/quiltor/sync/main/ProtocolSession;->upload:Ljava/io/File;
    if-eqz v0, :no_upload
    invoke-virtual {v0}, Ljava/io/File;->delete()Z
    :no_upload
    return-void
.end method

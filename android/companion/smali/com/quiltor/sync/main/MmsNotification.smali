# Reads the notification of an MMS that a WAP push hands over (the
# m-notification-ind of the MMS encapsulation): what the user's own SMS app
# needs to fetch the message later. Strict and bounded: the message type
# must come first and be a notification, every length must stay inside the
# PDU, and the transaction id, content location, size and expiry must be
# there; anything else is refused with an IllegalArgumentException saying
# why. Texts are kept byte for byte (ISO-8859-1), with their character set,
# as the provider keeps them.
#
#   final class MmsNotification {
#       private final byte[] pdu; private int pos;
#       String transactionId, contentLocation, from, subject;
#       int fromCharset, subjectCharset;
#       long expiry = -1, size = -1;     // seconds since 1970; octets
#       private int charset;             // of the last encoded string
#
#       static MmsNotification parse(byte[] pdu, long now) {
#           if (pdu.length > 4096) throw bad("it is longer than a notification can be");
#           MmsNotification n = new MmsNotification(pdu);
#           if (n.octet() != 0x8C) throw bad("its message type does not come first");
#           if (n.octet() != 0x82) throw bad("it is not the notification of an MMS");
#           n.fields(now);
#           n.check();
#           return n;
#       }
#       private void fields(long now) {
#           while (pos < pdu.length) {
#               int field = octet();
#               if (field < 0x80) throw bad("it holds a header that is not a well-known one");
#               switch (field) {
#               case 0x98: transactionId = text(); break;
#               case 0x83: contentLocation = text(); break;
#               case 0x89: fromValue(); break;
#               case 0x88: expiryValue(now); break;
#               case 0x8E: size = longInteger(); break;
#               case 0x96: subject = encodedString(); subjectCharset = charset; break;
#               default: skipValue();
#               }
#           }
#       }
#       private void check() {
#           if (transactionId == null) throw bad("it has no transaction id");
#           if (contentLocation == null) throw bad("it has no content location");
#           if (size < 0) throw bad("it has no message size");
#           if (expiry < 0) throw bad("it has no expiry");
#       }
#       private int peek() { if (pos >= pdu.length) throw bad("it ends in the middle of a header"); return pdu[pos] & 0xFF; }
#       private int octet() { int o = peek(); pos++; return o; }
#       private void skip(int n) { if (n < 0 || n > pdu.length - pos) throw bad("a length runs past its end"); pos += n; }
#       private void close(int end) { if (pos > end) throw bad("a value runs past its length"); skip(end - pos); }
#       // Text-string: an optional quote, then octets up to a zero.
#       private String text() {
#           if (peek() == 0x7F) pos++;
#           int start = pos;
#           while (octet() != 0) {}
#           return new String(pdu, start, pos - 1 - start, "ISO-8859-1");
#       }
#       private int uintvar() {
#           int value = 0;
#           for (int count = 1;; count++) {
#               int o = octet();
#               value = (value << 7) | (o & 0x7F);
#               if ((o & 0x80) == 0) return value;
#               if (count == 4) throw bad("a number is too long");
#           }
#       }
#       private int valueLength() {
#           int o = octet();
#           if (o < 31) return o;
#           if (o == 31) return uintvar();
#           throw bad("a length was expected");
#       }
#       private long longInteger() {
#           int length = octet();
#           if (length < 1 || length > 8) throw bad("a long integer has a wrong length");
#           long value = 0;
#           for (; length > 0; length--) value = (value << 8) | octet();
#           return value;
#       }
#       private int integer() { return peek() >= 0x80 ? octet() & 0x7F : (int) longInteger(); }
#       private String encodedString() {
#           charset = 106;                          // UTF-8 when none is given
#           if (peek() > 31) return text();
#           int end = valueLength(); end += pos;
#           charset = integer();
#           String text = text();
#           close(end);
#           return text;
#       }
#       private void fromValue() {
#           int end = valueLength(); end += pos;
#           int token = octet();
#           if (token == 0x80) { from = encodedString(); fromCharset = charset; }
#           else if (token == 0x81) { from = "insert-address-token"; fromCharset = 106; }
#           else throw bad("its sender is neither given nor to be inserted");
#           close(end);
#       }
#       private void expiryValue(long now) {
#           int end = valueLength(); end += pos;
#           int token = octet();
#           long value = longInteger();
#           if (token == 0x81) value += now;
#           else if (token != 0x80) throw bad("its expiry is neither a date nor a delay");
#           expiry = value;
#           close(end);
#       }
#       // Any other header's value, by the form its first octet tells.
#       private void skipValue() {
#           int o = peek();
#           if (o <= 31) skip(valueLength());
#           else if (o < 0x80) text();
#           else pos++;
#       }
#       private static IllegalArgumentException bad(String why) { return new IllegalArgumentException(why); }
#   }
.class final Lcom/quiltor/sync/main/MmsNotification;
.super Ljava/lang/Object;
.source "MmsNotification.java"

.field private final pdu:[B
.field private pos:I
.field private charset:I
.field transactionId:Ljava/lang/String;
.field contentLocation:Ljava/lang/String;
.field from:Ljava/lang/String;
.field fromCharset:I
.field subject:Ljava/lang/String;
.field subjectCharset:I
.field expiry:J
.field size:J

.method private constructor <init>([B)V
    .locals 2
    invoke-direct {p0}, Ljava/lang/Object;-><init>()V
    iput-object p1, p0, Lcom/quiltor/sync/main/MmsNotification;->pdu:[B
    const-wide/16 v0, -0x1
    iput-wide v0, p0, Lcom/quiltor/sync/main/MmsNotification;->expiry:J
    iput-wide v0, p0, Lcom/quiltor/sync/main/MmsNotification;->size:J
    return-void
.end method

.method private static bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    .locals 1
    new-instance v0, Ljava/lang/IllegalArgumentException;
    invoke-direct {v0, p0}, Ljava/lang/IllegalArgumentException;-><init>(Ljava/lang/String;)V
    return-object v0
.end method

.method static parse([BJ)Lcom/quiltor/sync/main/MmsNotification;
    .locals 3
    array-length v0, p0
    const/16 v1, 0x1000
    if-le v0, v1, :small
    const-string v0, "it is longer than a notification can be"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
    :small
    new-instance v0, Lcom/quiltor/sync/main/MmsNotification;
    invoke-direct {v0, p0}, Lcom/quiltor/sync/main/MmsNotification;-><init>([B)V
    invoke-direct {v0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    move-result v1
    const/16 v2, 0x8c
    if-eq v1, v2, :typed
    const-string v0, "its message type does not come first"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
    :typed
    invoke-direct {v0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    move-result v1
    const/16 v2, 0x82
    if-eq v1, v2, :notification
    const-string v0, "it is not the notification of an MMS"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
    :notification
    invoke-direct {v0, p1, p2}, Lcom/quiltor/sync/main/MmsNotification;->fields(J)V
    invoke-direct {v0}, Lcom/quiltor/sync/main/MmsNotification;->check()V
    return-object v0
.end method

.method private fields(J)V
    .locals 3
    :next
    iget v0, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    iget-object v1, p0, Lcom/quiltor/sync/main/MmsNotification;->pdu:[B
    array-length v1, v1
    if-ge v0, v1, :end
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    move-result v0
    const/16 v1, 0x80
    if-ge v0, v1, :known
    const-string v0, "it holds a header that is not a well-known one"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
    :known
    sparse-switch v0, :headers
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->skipValue()V
    goto :next
    :transaction
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->text()Ljava/lang/String;
    move-result-object v1
    iput-object v1, p0, Lcom/quiltor/sync/main/MmsNotification;->transactionId:Ljava/lang/String;
    goto :next
    :location
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->text()Ljava/lang/String;
    move-result-object v1
    iput-object v1, p0, Lcom/quiltor/sync/main/MmsNotification;->contentLocation:Ljava/lang/String;
    goto :next
    :sender
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->fromValue()V
    goto :next
    :expires
    invoke-direct {p0, p1, p2}, Lcom/quiltor/sync/main/MmsNotification;->expiryValue(J)V
    goto :next
    :sized
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->longInteger()J
    move-result-wide v1
    iput-wide v1, p0, Lcom/quiltor/sync/main/MmsNotification;->size:J
    goto :next
    :subject
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->encodedString()Ljava/lang/String;
    move-result-object v1
    iput-object v1, p0, Lcom/quiltor/sync/main/MmsNotification;->subject:Ljava/lang/String;
    iget v1, p0, Lcom/quiltor/sync/main/MmsNotification;->charset:I
    iput v1, p0, Lcom/quiltor/sync/main/MmsNotification;->subjectCharset:I
    goto :next
    :end
    return-void

    :headers
    .sparse-switch
        0x83 -> :location
        0x88 -> :expires
        0x89 -> :sender
        0x8e -> :sized
        0x96 -> :subject
        0x98 -> :transaction
    .end sparse-switch
.end method

.method private check()V
    .locals 4
    iget-object v0, p0, Lcom/quiltor/sync/main/MmsNotification;->transactionId:Ljava/lang/String;
    const-string v1, "it has no transaction id"
    if-eqz v0, :missing
    iget-object v0, p0, Lcom/quiltor/sync/main/MmsNotification;->contentLocation:Ljava/lang/String;
    const-string v1, "it has no content location"
    if-eqz v0, :missing
    const-wide/16 v2, 0x0
    iget-wide v0, p0, Lcom/quiltor/sync/main/MmsNotification;->size:J
    cmp-long v0, v0, v2
    const-string v1, "it has no message size"
    if-ltz v0, :missing
    iget-wide v0, p0, Lcom/quiltor/sync/main/MmsNotification;->expiry:J
    cmp-long v0, v0, v2
    const-string v1, "it has no expiry"
    if-ltz v0, :missing
    return-void
    :missing
    invoke-static {v1}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
.end method

.method private peek()I
    .locals 3
    iget v0, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    iget-object v1, p0, Lcom/quiltor/sync/main/MmsNotification;->pdu:[B
    array-length v2, v1
    if-lt v0, v2, :have
    const-string v0, "it ends in the middle of a header"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
    :have
    aget-byte v1, v1, v0
    and-int/lit16 v1, v1, 0xff
    return v1
.end method

.method private octet()I
    .locals 2
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->peek()I
    move-result v0
    iget v1, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    add-int/lit8 v1, v1, 0x1
    iput v1, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    return v0
.end method

.method private skip(I)V
    .locals 2
    if-ltz p1, :past
    iget v0, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    iget-object v1, p0, Lcom/quiltor/sync/main/MmsNotification;->pdu:[B
    array-length v1, v1
    sub-int/2addr v1, v0
    if-le p1, v1, :inside
    :past
    const-string v0, "a length runs past its end"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
    :inside
    add-int/2addr v0, p1
    iput v0, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    return-void
.end method

.method private close(I)V
    .locals 1
    iget v0, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    if-le v0, p1, :within
    const-string v0, "a value runs past its length"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
    :within
    sub-int v0, p1, v0
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/MmsNotification;->skip(I)V
    return-void
.end method

.method private text()Ljava/lang/String;
    .locals 5
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->peek()I
    move-result v0
    const/16 v1, 0x7f
    if-ne v0, v1, :unquoted
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    :unquoted
    iget v0, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    :scan
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    move-result v1
    if-nez v1, :scan
    iget v1, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    add-int/lit8 v1, v1, -0x1
    sub-int/2addr v1, v0
    new-instance v2, Ljava/lang/String;
    iget-object v3, p0, Lcom/quiltor/sync/main/MmsNotification;->pdu:[B
    const-string v4, "ISO-8859-1"
    invoke-direct {v2, v3, v0, v1, v4}, Ljava/lang/String;-><init>([BIILjava/lang/String;)V
    return-object v2
.end method

.method private uintvar()I
    .locals 4
    const/4 v0, 0x0
    const/4 v1, 0x1
    :more
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    move-result v2
    shl-int/lit8 v0, v0, 0x7
    and-int/lit8 v3, v2, 0x7f
    or-int/2addr v0, v3
    and-int/lit16 v3, v2, 0x80
    if-nez v3, :continued
    return v0
    :continued
    const/4 v3, 0x4
    if-eq v1, v3, :too_long
    add-int/lit8 v1, v1, 0x1
    goto :more
    :too_long
    const-string v0, "a number is too long"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
.end method

.method private valueLength()I
    .locals 2
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    move-result v0
    const/16 v1, 0x1f
    if-ge v0, v1, :not_short
    return v0
    :not_short
    if-ne v0, v1, :no_length
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->uintvar()I
    move-result v0
    return v0
    :no_length
    const-string v0, "a length was expected"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
.end method

.method private longInteger()J
    .locals 6
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    move-result v0
    if-lez v0, :wrong
    const/16 v1, 0x8
    if-le v0, v1, :sized
    :wrong
    const-string v0, "a long integer has a wrong length"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
    :sized
    const-wide/16 v1, 0x0
    :loop
    const/16 v3, 0x8
    shl-long/2addr v1, v3
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    move-result v3
    int-to-long v4, v3
    or-long/2addr v1, v4
    add-int/lit8 v0, v0, -0x1
    if-gtz v0, :loop
    return-wide v1
.end method

.method private integer()I
    .locals 2
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->peek()I
    move-result v0
    const/16 v1, 0x80
    if-lt v0, v1, :long_form
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    move-result v0
    and-int/lit8 v0, v0, 0x7f
    return v0
    :long_form
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->longInteger()J
    move-result-wide v0
    long-to-int v0, v0
    return v0
.end method

.method private encodedString()Ljava/lang/String;
    .locals 3
    const/16 v0, 0x6a
    iput v0, p0, Lcom/quiltor/sync/main/MmsNotification;->charset:I
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->peek()I
    move-result v0
    const/16 v1, 0x1f
    if-le v0, v1, :with_charset
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->text()Ljava/lang/String;
    move-result-object v0
    return-object v0
    :with_charset
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->valueLength()I
    move-result v0
    iget v1, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    add-int/2addr v0, v1
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->integer()I
    move-result v1
    iput v1, p0, Lcom/quiltor/sync/main/MmsNotification;->charset:I
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->text()Ljava/lang/String;
    move-result-object v2
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/MmsNotification;->close(I)V
    return-object v2
.end method

.method private fromValue()V
    .locals 3
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->valueLength()I
    move-result v0
    iget v1, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    add-int/2addr v0, v1
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    move-result v1
    const/16 v2, 0x80
    if-ne v1, v2, :not_given
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->encodedString()Ljava/lang/String;
    move-result-object v1
    iput-object v1, p0, Lcom/quiltor/sync/main/MmsNotification;->from:Ljava/lang/String;
    iget v1, p0, Lcom/quiltor/sync/main/MmsNotification;->charset:I
    iput v1, p0, Lcom/quiltor/sync/main/MmsNotification;->fromCharset:I
    goto :close
    :not_given
    const/16 v2, 0x81
    if-ne v1, v2, :unknown
    const-string v1, "insert-address-token"
    iput-object v1, p0, Lcom/quiltor/sync/main/MmsNotification;->from:Ljava/lang/String;
    const/16 v1, 0x6a
    iput v1, p0, Lcom/quiltor/sync/main/MmsNotification;->fromCharset:I
    :close
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/MmsNotification;->close(I)V
    return-void
    :unknown
    const-string v0, "its sender is neither given nor to be inserted"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
.end method

.method private expiryValue(J)V
    .locals 5
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->valueLength()I
    move-result v0
    iget v1, p0, Lcom/quiltor/sync/main/MmsNotification;->pos:I
    add-int/2addr v0, v1
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    move-result v1
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->longInteger()J
    move-result-wide v2
    const/16 v4, 0x81
    if-ne v1, v4, :not_relative
    add-long/2addr v2, p1
    goto :set
    :not_relative
    const/16 v4, 0x80
    if-eq v1, v4, :set
    const-string v0, "its expiry is neither a date nor a delay"
    invoke-static {v0}, Lcom/quiltor/sync/main/MmsNotification;->bad(Ljava/lang/String;)Ljava/lang/IllegalArgumentException;
    move-result-object v0
    throw v0
    :set
    iput-wide v2, p0, Lcom/quiltor/sync/main/MmsNotification;->expiry:J
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/MmsNotification;->close(I)V
    return-void
.end method

.method private skipValue()V
    .locals 2
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->peek()I
    move-result v0
    const/16 v1, 0x1f
    if-le v0, v1, :length_form
    const/16 v1, 0x80
    if-ge v0, v1, :one_octet
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->text()Ljava/lang/String;
    return-void
    :one_octet
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->octet()I
    return-void
    :length_form
    invoke-direct {p0}, Lcom/quiltor/sync/main/MmsNotification;->valueLength()I
    move-result v0
    invoke-direct {p0, v0}, Lcom/quiltor/sync/main/MmsNotification;->skip(I)V
    return-void
.end method

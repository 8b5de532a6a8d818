# Stores an MMS notification as the provider keeps one that has not been
# fetched yet: a row in the MMS inbox of type notification-ind (130) with
# where and how to fetch it, and its sender in that row's addresses (type
# 137, "from"). The user's own SMS app, once it is the default again,
# finds it there and downloads the message.
#
#   final class MmsStore {
#       static boolean store(Context context, MmsNotification n, long now) {
#           ContentValues row = new ContentValues();
#           row.put("msg_box", 1);  row.put("m_type", 130);  row.put("v", 18);
#           row.put("tr_id", n.transactionId);  row.put("ct_l", n.contentLocation);
#           row.put("exp", n.expiry);  row.put("m_size", n.size);
#           row.put("date", now);  row.put("read", 0);  row.put("seen", 0);
#           if (n.subject != null) { row.put("sub", n.subject); row.put("sub_cs", n.subjectCharset); }
#           ContentResolver resolver = context.getContentResolver();
#           Uri message = resolver.insert(Uri.parse("content://mms/inbox"), row);
#           if (message == null) return false;
#           if (n.from != null) {
#               ContentValues sender = new ContentValues();
#               sender.put("address", n.from);  sender.put("type", 137);  sender.put("charset", n.fromCharset);
#               resolver.insert(Uri.parse("content://mms/" + message.getLastPathSegment() + "/addr"), sender);
#           }
#           return true;
#       }
#   }
.class final Lcom/quiltor/sync/main/MmsStore;
.super Ljava/lang/Object;
.source "MmsStore.java"

.method private static putInt(Landroid/content/ContentValues;Ljava/lang/String;I)V
    .locals 1
    invoke-static {p2}, Ljava/lang/Integer;->valueOf(I)Ljava/lang/Integer;
    move-result-object v0
    invoke-virtual {p0, p1, v0}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/Integer;)V
    return-void
.end method

.method private static putLong(Landroid/content/ContentValues;Ljava/lang/String;J)V
    .locals 1
    invoke-static {p2, p3}, Ljava/lang/Long;->valueOf(J)Ljava/lang/Long;
    move-result-object v0
    invoke-virtual {p0, p1, v0}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/Long;)V
    return-void
.end method

.method static store(Landroid/content/Context;Lcom/quiltor/sync/main/MmsNotification;J)Z
    .locals 5
    new-instance v0, Landroid/content/ContentValues;
    invoke-direct {v0}, Landroid/content/ContentValues;-><init>()V
    const-string v1, "msg_box"
    const/4 v2, 0x1
    invoke-static {v0, v1, v2}, Lcom/quiltor/sync/main/MmsStore;->putInt(Landroid/content/ContentValues;Ljava/lang/String;I)V
    const-string v1, "m_type"
    const/16 v2, 0x82
    invoke-static {v0, v1, v2}, Lcom/quiltor/sync/main/MmsStore;->putInt(Landroid/content/ContentValues;Ljava/lang/String;I)V
    const-string v1, "v"
    const/16 v2, 0x12
    invoke-static {v0, v1, v2}, Lcom/quiltor/sync/main/MmsStore;->putInt(Landroid/content/ContentValues;Ljava/lang/String;I)V
    const-string v1, "tr_id"
    iget-object v2, p1, Lcom/quiltor/sync/main/MmsNotification;->transactionId:Ljava/lang/String;
    invoke-virtual {v0, v1, v2}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/String;)V
    const-string v1, "ct_l"
    iget-object v2, p1, Lcom/quiltor/sync/main/MmsNotification;->contentLocation:Ljava/lang/String;
    invoke-virtual {v0, v1, v2}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/String;)V
    const-string v1, "exp"
    iget-wide v2, p1, Lcom/quiltor/sync/main/MmsNotification;->expiry:J
    invoke-static {v0, v1, v2, v3}, Lcom/quiltor/sync/main/MmsStore;->putLong(Landroid/content/ContentValues;Ljava/lang/String;J)V
    const-string v1, "m_size"
    iget-wide v2, p1, Lcom/quiltor/sync/main/MmsNotification;->size:J
    invoke-static {v0, v1, v2, v3}, Lcom/quiltor/sync/main/MmsStore;->putLong(Landroid/content/ContentValues;Ljava/lang/String;J)V
    const-string v1, "date"
    invoke-static {v0, v1, p2, p3}, Lcom/quiltor/sync/main/MmsStore;->putLong(Landroid/content/ContentValues;Ljava/lang/String;J)V
    const-string v1, "read"
    const/4 v2, 0x0
    invoke-static {v0, v1, v2}, Lcom/quiltor/sync/main/MmsStore;->putInt(Landroid/content/ContentValues;Ljava/lang/String;I)V
    const-string v1, "seen"
    invoke-static {v0, v1, v2}, Lcom/quiltor/sync/main/MmsStore;->putInt(Landroid/content/ContentValues;Ljava/lang/String;I)V
    iget-object v2, p1, Lcom/quiltor/sync/main/MmsNotification;->subject:Ljava/lang/String;
    if-eqz v2, :no_subject
    const-string v1, "sub"
    invoke-virtual {v0, v1, v2}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/String;)V
    const-string v1, "sub_cs"
    iget v2, p1, Lcom/quiltor/sync/main/MmsNotification;->subjectCharset:I
    invoke-static {v0, v1, v2}, Lcom/quiltor/sync/main/MmsStore;->putInt(Landroid/content/ContentValues;Ljava/lang/String;I)V
    :no_subject
    invoke-virtual {p0}, Landroid/content/Context;->getContentResolver()Landroid/content/ContentResolver;
    move-result-object v4
    const-string v1, "content://mms/inbox"
    invoke-static {v1}, Landroid/net/Uri;->parse(Ljava/lang/String;)Landroid/net/Uri;
    move-result-object v1
    invoke-virtual {v4, v1, v0}, Landroid/content/ContentResolver;->insert(Landroid/net/Uri;Landroid/content/ContentValues;)Landroid/net/Uri;
    move-result-object v1
    if-nez v1, :stored
    const/4 v0, 0x0
    return v0
    :stored
    iget-object v2, p1, Lcom/quiltor/sync/main/MmsNotification;->from:Ljava/lang/String;
    if-eqz v2, :done
    new-instance v0, Landroid/content/ContentValues;
    invoke-direct {v0}, Landroid/content/ContentValues;-><init>()V
    const-string v3, "address"
    invoke-virtual {v0, v3, v2}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/String;)V
    const-string v3, "type"
    const/16 v2, 0x89
    invoke-static {v0, v3, v2}, Lcom/quiltor/sync/main/MmsStore;->putInt(Landroid/content/ContentValues;Ljava/lang/String;I)V
    const-string v3, "charset"
    iget v2, p1, Lcom/quiltor/sync/main/MmsNotification;->fromCharset:I
    invoke-static {v0, v3, v2}, Lcom/quiltor/sync/main/MmsStore;->putInt(Landroid/content/ContentValues;Ljava/lang/String;I)V
    new-instance v2, Ljava/lang/StringBuilder;
    const-string v3, "content://mms/"
    invoke-direct {v2, v3}, Ljava/lang/StringBuilder;-><init>(Ljava/lang/String;)V
    invoke-virtual {v1}, Landroid/net/Uri;->getLastPathSegment()Ljava/lang/String;
    move-result-object v3
    invoke-virtual {v2, v3}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    const-string v3, "/addr"
    invoke-virtual {v2, v3}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    invoke-virtual {v2}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v2
    invoke-static {v2}, Landroid/net/Uri;->parse(Ljava/lang/String;)Landroid/net/Uri;
    move-result-object v2
    invoke-virtual {v4, v2, v0}, Landroid/content/ContentResolver;->insert(Landroid/net/Uri;Landroid/content/ContentValues;)Landroid/net/Uri;
    :done
    const/4 v0, 0x1
    return v0
.end method

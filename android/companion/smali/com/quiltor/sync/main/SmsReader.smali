# Reads the phone's messages from the SMS provider into the message
# document. Android shows an app that is not the default SMS app only the
# received and sent messages (the view adb gets too); the default SMS app
# sees all six folders. The document says which view it was built from.
#
#   final class SmsReader {
#       // The provider's columns and, at the same index, the document's elements.
#       static final String[] COLUMNS = {"address", "body", "date", "error_code", "_id",
#           "locked", "person", "protocol", "read", "reply_path_present", "seen", "status",
#           "thread_id", "type"};
#       static final String[] ELEMENTS = {"address", "body", "date", "error__code", "id",
#           "locked", "person", "protocol", "read", "reply__path__present", "seen", "status",
#           "threadId", "type"};
#
#       static int elementIndex(String name) {
#           for (int i = 0; i < ELEMENTS.length; i++) if (ELEMENTS[i].equals(name)) return i;
#           return -1;
#       }
#
#       // Writes every message the provider shows into file; returns how many.
#       // Throws SecurityException when the app may not read messages.
#       static int writeDocument(Context context, boolean allFolders, File file) throws IOException {
#           ContentResolver resolver = context.getContentResolver();
#           Cursor cursor = resolver.query(Uri.parse("content://sms"), COLUMNS, null, null, "_id");
#           DocumentWriter writer = new DocumentWriter(new FileOutputStream(file));
#           writer.begin(allFolders ? "all" : "received-sent");
#           int count = 0;
#           if (cursor != null) {
#               while (cursor.moveToNext()) {
#                   writer.beginRecord();
#                   for (int i = 0; i < ELEMENTS.length; i++) writer.field(ELEMENTS[i], cursor.getString(i));
#                   writer.endRecord();
#                   count++;
#               }
#               cursor.close();
#           }
#           writer.end(Settings.Secure.getString(resolver, "android_id"));
#           return count;
#       }
#   }
.class final Lcom/quiltor/sync/main/SmsReader;
.super Ljava/lang/Object;
.source "SmsReader.java"

.field static final COLUMNS:[Ljava/lang/String;
.field static final ELEMENTS:[Ljava/lang/String;

.method static constructor <clinit>()V
    .locals 3
    const/16 v0, 0xe
    new-array v1, v0, [Ljava/lang/String;
    const/4 v0, 0x0
    const-string v2, "address"
    aput-object v2, v1, v0
    const/4 v0, 0x1
    const-string v2, "body"
    aput-object v2, v1, v0
    const/4 v0, 0x2
    const-string v2, "date"
    aput-object v2, v1, v0
    const/4 v0, 0x3
    const-string v2, "error_code"
    aput-object v2, v1, v0
    const/4 v0, 0x4
    const-string v2, "_id"
    aput-object v2, v1, v0
    const/4 v0, 0x5
    const-string v2, "locked"
    aput-object v2, v1, v0
    const/4 v0, 0x6
    const-string v2, "person"
    aput-object v2, v1, v0
    const/4 v0, 0x7
    const-string v2, "protocol"
    aput-object v2, v1, v0
    const/16 v0, 0x8
    const-string v2, "read"
    aput-object v2, v1, v0
    const/16 v0, 0x9
    const-string v2, "reply_path_present"
    aput-object v2, v1, v0
    const/16 v0, 0xa
    const-string v2, "seen"
    aput-object v2, v1, v0
    const/16 v0, 0xb
    const-string v2, "status"
    aput-object v2, v1, v0
    const/16 v0, 0xc
    const-string v2, "thread_id"
    aput-object v2, v1, v0
    const/16 v0, 0xd
    const-string v2, "type"
    aput-object v2, v1, v0
    sput-object v1, Lcom/quiltor/sync/main/SmsReader;->COLUMNS:[Ljava/lang/String;

    const/16 v0, 0xe
    new-array v1, v0, [Ljava/lang/String;
    const/4 v0, 0x0
    const-string v2, "address"
    aput-object v2, v1, v0
    const/4 v0, 0x1
    const-string v2, "body"
    aput-object v2, v1, v0
    const/4 v0, 0x2
    const-string v2, "date"
    aput-object v2, v1, v0
    const/4 v0, 0x3
    const-string v2, "error__code"
    aput-object v2, v1, v0
    const/4 v0, 0x4
    const-string v2, "id"
    aput-object v2, v1, v0
    const/4 v0, 0x5
    const-string v2, "locked"
    aput-object v2, v1, v0
    const/4 v0, 0x6
    const-string v2, "person"
    aput-object v2, v1, v0
    const/4 v0, 0x7
    const-string v2, "protocol"
    aput-object v2, v1, v0
    const/16 v0, 0x8
    const-string v2, "read"
    aput-object v2, v1, v0
    const/16 v0, 0x9
    const-string v2, "reply__path__present"
    aput-object v2, v1, v0
    const/16 v0, 0xa
    const-string v2, "seen"
    aput-object v2, v1, v0
    const/16 v0, 0xb
    const-string v2, "status"
    aput-object v2, v1, v0
    const/16 v0, 0xc
    const-string v2, "threadId"
    aput-object v2, v1, v0
    const/16 v0, 0xd
    const-string v2, "type"
    aput-object v2, v1, v0
    sput-object v1, Lcom/quiltor/sync/main/SmsReader;->ELEMENTS:[Ljava/lang/String;
    return-void
.end method

.method static elementIndex(Ljava/lang/String;)I
    .locals 4
    sget-object v0, Lcom/quiltor/sync/main/SmsReader;->ELEMENTS:[Ljava/lang/String;
    array-length v1, v0
    const/4 v2, 0x0
    :loop
    if-ge v2, v1, :none
    aget-object v3, v0, v2
    invoke-virtual {v3, p0}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v3
    if-nez v3, :found
    add-int/lit8 v2, v2, 0x1
    goto :loop
    :found
    return v2
    :none
    const/4 v2, -0x1
    return v2
.end method

.method static writeDocument(Landroid/content/Context;ZLjava/io/File;)I
    .locals 12
    invoke-virtual {p0}, Landroid/content/Context;->getContentResolver()Landroid/content/ContentResolver;
    move-result-object v0
    const-string v1, "content://sms"
    invoke-static {v1}, Landroid/net/Uri;->parse(Ljava/lang/String;)Landroid/net/Uri;
    move-result-object v1
    sget-object v2, Lcom/quiltor/sync/main/SmsReader;->COLUMNS:[Ljava/lang/String;
    const/4 v3, 0x0
    const/4 v4, 0x0
    const-string v5, "_id"
    invoke-virtual/range {v0 .. v5}, Landroid/content/ContentResolver;->query(Landroid/net/Uri;[Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;)Landroid/database/Cursor;
    move-result-object v6

    new-instance v7, Ljava/io/FileOutputStream;
    invoke-direct {v7, p2}, Ljava/io/FileOutputStream;-><init>(Ljava/io/File;)V
    new-instance v8, Lcom/quiltor/sync/main/DocumentWriter;
    invoke-direct {v8, v7}, Lcom/quiltor/sync/main/DocumentWriter;-><init>(Ljava/io/OutputStream;)V
    const-string v1, "all"
    if-nez p1, :view_chosen
    const-string v1, "received-sent"
    :view_chosen
    invoke-virtual {v8, v1}, Lcom/quiltor/sync/main/DocumentWriter;->begin(Ljava/lang/String;)V

    const/4 v9, 0x0
    if-eqz v6, :written
    sget-object v2, Lcom/quiltor/sync/main/SmsReader;->ELEMENTS:[Ljava/lang/String;
    array-length v3, v2
    :next_row
    invoke-interface {v6}, Landroid/database/Cursor;->moveToNext()Z
    move-result v4
    if-eqz v4, :rows_done
    invoke-virtual {v8}, Lcom/quiltor/sync/main/DocumentWriter;->beginRecord()V
    const/4 v10, 0x0
    :next_field
    if-ge v10, v3, :record_done
    aget-object v11, v2, v10
    invoke-interface {v6, v10}, Landroid/database/Cursor;->getString(I)Ljava/lang/String;
    move-result-object v5
    invoke-virtual {v8, v11, v5}, Lcom/quiltor/sync/main/DocumentWriter;->field(Ljava/lang/String;Ljava/lang/String;)V
    add-int/lit8 v10, v10, 0x1
    goto :next_field
    :record_done
    invoke-virtual {v8}, Lcom/quiltor/sync/main/DocumentWriter;->endRecord()V
    add-int/lit8 v9, v9, 0x1
    goto :next_row
    :rows_done
    invoke-interface {v6}, Landroid/database/Cursor;->close()V

    :written
    const-string v1, "android_id"
    invoke-static {v0, v1}, Landroid/provider/Settings$Secure;->getString(Landroid/content/ContentResolver;Ljava/lang/String;)Ljava/lang/String;
    move-result-object v1
    invoke-virtual {v8, v1}, Lcom/quiltor/sync/main/DocumentWriter;->end(Ljava/lang/String;)V
    return v9
.end method

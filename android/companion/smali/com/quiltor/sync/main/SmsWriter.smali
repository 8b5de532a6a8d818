# Writes an uploaded document back to the phone. A message the phone lacks
# (the same address, date, type and body) is inserted; a message whose id
# names one on the phone with the same date but another body gets that
# body; nothing is deleted. Only the default SMS app may write, so without
# that role the upload is refused with the reason. The answer is the
# upload's final reply line.
#
#   final class SmsWriter {
#       static String apply(MainActivity screen, File upload) {
#           if (!screen.holdsSmsRole()) {
#               screen.showTransfer(screen.text(R.string.not_default));
#               return "SetSms|REFUSED|the companion app is not the default SMS app";
#           }
#           ArrayList<String[]> records;
#           try {
#               records = DocumentReader.read(upload);
#           } catch (Exception e) {
#               screen.showTransfer(screen.text(R.string.malformed_upload));
#               return "SetSms|REFUSED|the document is not a well-formed message document";
#           }
#           ContentResolver resolver = screen.getContentResolver();
#           int inserted = 0, updated = 0, failed = 0;
#           for (int i = 0; i < records.size(); i++) {
#               try {
#                   int done = write(resolver, records.get(i));
#                   if (done == 1) inserted++; else if (done == 2) updated++;
#               } catch (RuntimeException e) {
#                   failed++;                    // a record the provider refuses
#               }
#           }
#           screen.showTransfer(screen.getString(R.string.wrote, inserted, updated, failed));
#           return "SetSms|OK|" + inserted + "|" + updated + "|" + failed;
#       }
#
#       // 0: nothing to do, 1: inserted, 2: updated
#       static int write(ContentResolver resolver, String[] record) {
#           String address = text(record[0]), body = text(record[1]), date = text(record[2]),
#                  id = text(record[4]), type = text(record[13]);
#           long when = Long.parseLong(date);     // a record without date or type is refused
#           int folder = Integer.parseInt(type);
#           Uri sms = Uri.parse("content://sms");
#           if (id.length() > 0) {
#               Uri one = Uri.withAppendedPath(sms, id);
#               Cursor cursor = resolver.query(one, new String[] {"date", "body"}, null, null, null);
#               if (cursor != null) {
#                   boolean same = cursor.moveToFirst() && date.equals(cursor.getString(0));
#                   String oldBody = same ? text(cursor.getString(1)) : null;
#                   cursor.close();
#                   if (same) {
#                       if (body.equals(oldBody)) return 0;
#                       ContentValues values = new ContentValues();
#                       values.put("body", body);
#                       resolver.update(one, values, null, null);
#                       return 2;
#                   }
#               }
#           }
#           Cursor cursor = resolver.query(sms, new String[] {"address", "type", "body"}, "date=?",
#                                          new String[] {date}, null);
#           if (cursor != null) {
#               boolean found = false;
#               while (!found && cursor.moveToNext())
#                   found = address.equals(text(cursor.getString(0))) && type.equals(text(cursor.getString(1)))
#                           && body.equals(text(cursor.getString(2)));
#               cursor.close();
#               if (found) return 0;
#           }
#           ContentValues values = new ContentValues();
#           values.put("address", address);
#           values.put("body", body);
#           values.put("date", Long.valueOf(when));
#           values.put("type", Integer.valueOf(folder));
#           values.put("read", Integer.valueOf(flag(record[8])));
#           values.put("seen", Integer.valueOf(flag(record[10])));
#           resolver.insert(sms, values);
#           return 1;
#       }
#       private static String text(String value) { return value == null ? "" : value; }
#       // "0" stays unread or unseen; anything else (empty too) counts as 1.
#       private static int flag(String value) { return "0".equals(value) ? 0 : 1; }
#   }
.class final Lcom/quiltor/sync/main/SmsWriter;
.super Ljava/lang/Object;
.source "SmsWriter.java"

.method private static text(Ljava/lang/String;)Ljava/lang/String;
    .locals 0
    if-nez p0, :has
    const-string p0, ""
    :has
    return-object p0
.end method

.method private static flag(Ljava/lang/String;)I
    .locals 2
    const-string v0, "0"
    invoke-virtual {v0, p0}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0
    const/4 v1, 0x1
    if-eqz v0, :set
    const/4 v1, 0x0
    :set
    return v1
.end method

.method static apply(Lcom/quiltor/sync/main/MainActivity;Ljava/io/File;)Ljava/lang/String;
    .locals 9
    invoke-virtual {p0}, Lcom/quiltor/sync/main/MainActivity;->holdsSmsRole()Z
    move-result v0
    if-nez v0, :may_write
    sget v0, Lcom/quiltor/sync/main/R$string;->not_default:I
    invoke-virtual {p0, v0}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v0
    invoke-virtual {p0, v0}, Lcom/quiltor/sync/main/MainActivity;->showTransfer(Ljava/lang/String;)V
    const-string v0, "SetSms|REFUSED|the companion app is not the default SMS app"
    return-object v0

    :may_write
    :try_start_read
    invoke-static {p1}, Lcom/quiltor/sync/main/DocumentReader;->read(Ljava/io/File;)Ljava/util/ArrayList;
    move-result-object v0
    :try_end_read
    .catch Ljava/lang/Exception; {:try_start_read .. :try_end_read} :malformed

    invoke-virtual {p0}, Landroid/content/Context;->getContentResolver()Landroid/content/ContentResolver;
    move-result-object v1
    const/4 v2, 0x0
    const/4 v3, 0x0
    const/4 v4, 0x0
    invoke-virtual {v0}, Ljava/util/ArrayList;->size()I
    move-result v5
    const/4 v6, 0x0
    :next_record
    if-ge v6, v5, :written
    :try_start_write
    invoke-virtual {v0, v6}, Ljava/util/ArrayList;->get(I)Ljava/lang/Object;
    move-result-object v7
    check-cast v7, [Ljava/lang/String;
    invoke-static {v1, v7}, Lcom/quiltor/sync/main/SmsWriter;->write(Landroid/content/ContentResolver;[Ljava/lang/String;)I
    move-result v7
    :try_end_write
    .catch Ljava/lang/RuntimeException; {:try_start_write .. :try_end_write} :refused
    const/4 v8, 0x1
    if-ne v7, v8, :not_inserted
    add-int/lit8 v2, v2, 0x1
    goto :counted
    :not_inserted
    const/4 v8, 0x2
    if-ne v7, v8, :counted
    add-int/lit8 v3, v3, 0x1
    goto :counted
    :refused
    move-exception v7
    add-int/lit8 v4, v4, 0x1
    :counted
    add-int/lit8 v6, v6, 0x1
    goto :next_record

    :written
    const/4 v0, 0x3
    new-array v0, v0, [Ljava/lang/Object;
    const/4 v5, 0x0
    invoke-static {v2}, Ljava/lang/Integer;->valueOf(I)Ljava/lang/Integer;
    move-result-object v1
    aput-object v1, v0, v5
    const/4 v5, 0x1
    invoke-static {v3}, Ljava/lang/Integer;->valueOf(I)Ljava/lang/Integer;
    move-result-object v1
    aput-object v1, v0, v5
    const/4 v5, 0x2
    invoke-static {v4}, Ljava/lang/Integer;->valueOf(I)Ljava/lang/Integer;
    move-result-object v1
    aput-object v1, v0, v5
    sget v1, Lcom/quiltor/sync/main/R$string;->wrote:I
    invoke-virtual {p0, v1, v0}, Landroid/content/Context;->getString(I[Ljava/lang/Object;)Ljava/lang/String;
    move-result-object v0
    invoke-virtual {p0, v0}, Lcom/quiltor/sync/main/MainActivity;->showTransfer(Ljava/lang/String;)V
    new-instance v0, Ljava/lang/StringBuilder;
    const-string v1, "SetSms|OK|"
    invoke-direct {v0, v1}, Ljava/lang/StringBuilder;-><init>(Ljava/lang/String;)V
    invoke-virtual {v0, v2}, Ljava/lang/StringBuilder;->append(I)Ljava/lang/StringBuilder;
    const/16 v1, 0x7c
    invoke-virtual {v0, v1}, Ljava/lang/StringBuilder;->append(C)Ljava/lang/StringBuilder;
    invoke-virtual {v0, v3}, Ljava/lang/StringBuilder;->append(I)Ljava/lang/StringBuilder;
    invoke-virtual {v0, v1}, Ljava/lang/StringBuilder;->append(C)Ljava/lang/StringBuilder;
    invoke-virtual {v0, v4}, Ljava/lang/StringBuilder;->append(I)Ljava/lang/StringBuilder;
    invoke-virtual {v0}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v0
    return-object v0

    :malformed
    move-exception v0
    sget v0, Lcom/quiltor/sync/main/R$string;->malformed_upload:I
    invoke-virtual {p0, v0}, Lcom/quiltor/sync/main/MainActivity;->text(I)Ljava/lang/String;
    move-result-object v0
    invoke-virtual {p0, v0}, Lcom/quiltor/sync/main/MainActivity;->showTransfer(Ljava/lang/String;)V
    const-string v0, "SetSms|REFUSED|the document is not a well-formed message document"
    return-object v0
.end method

.method static write(Landroid/content/ContentResolver;[Ljava/lang/String;)I
    .locals 14
    # v8 address, v9 body, v10 date, v11 id, v12 type, v13 sms uri
    const/4 v0, 0x0
    aget-object v0, p1, v0
    invoke-static {v0}, Lcom/quiltor/sync/main/SmsWriter;->text(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v8
    const/4 v0, 0x1
    aget-object v0, p1, v0
    invoke-static {v0}, Lcom/quiltor/sync/main/SmsWriter;->text(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v9
    const/4 v0, 0x2
    aget-object v0, p1, v0
    invoke-static {v0}, Lcom/quiltor/sync/main/SmsWriter;->text(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v10
    const/4 v0, 0x4
    aget-object v0, p1, v0
    invoke-static {v0}, Lcom/quiltor/sync/main/SmsWriter;->text(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v11
    const/16 v0, 0xd
    aget-object v0, p1, v0
    invoke-static {v0}, Lcom/quiltor/sync/main/SmsWriter;->text(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v12
    # both must be numbers: a record without them is refused here
    invoke-static {v10}, Ljava/lang/Long;->parseLong(Ljava/lang/String;)J
    invoke-static {v12}, Ljava/lang/Integer;->parseInt(Ljava/lang/String;)I
    const-string v0, "content://sms"
    invoke-static {v0}, Landroid/net/Uri;->parse(Ljava/lang/String;)Landroid/net/Uri;
    move-result-object v13

    invoke-virtual {v11}, Ljava/lang/String;->length()I
    move-result v0
    if-eqz v0, :by_content
    invoke-static {v13, v11}, Landroid/net/Uri;->withAppendedPath(Landroid/net/Uri;Ljava/lang/String;)Landroid/net/Uri;
    move-result-object v7
    move-object v0, p0
    move-object v1, v7
    const/4 v2, 0x2
    new-array v2, v2, [Ljava/lang/String;
    const/4 v3, 0x0
    const-string v4, "date"
    aput-object v4, v2, v3
    const/4 v3, 0x1
    const-string v4, "body"
    aput-object v4, v2, v3
    const/4 v3, 0x0
    const/4 v4, 0x0
    const/4 v5, 0x0
    invoke-virtual/range {v0 .. v5}, Landroid/content/ContentResolver;->query(Landroid/net/Uri;[Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;)Landroid/database/Cursor;
    move-result-object v6
    if-eqz v6, :by_content
    const/4 v1, 0x0
    invoke-interface {v6}, Landroid/database/Cursor;->moveToFirst()Z
    move-result v0
    if-eqz v0, :looked
    const/4 v0, 0x0
    invoke-interface {v6, v0}, Landroid/database/Cursor;->getString(I)Ljava/lang/String;
    move-result-object v0
    invoke-virtual {v10, v0}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0
    if-eqz v0, :looked
    const/4 v0, 0x1
    invoke-interface {v6, v0}, Landroid/database/Cursor;->getString(I)Ljava/lang/String;
    move-result-object v0
    invoke-static {v0}, Lcom/quiltor/sync/main/SmsWriter;->text(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v1
    :looked
    invoke-interface {v6}, Landroid/database/Cursor;->close()V
    if-eqz v1, :by_content
    invoke-virtual {v9, v1}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0
    if-eqz v0, :changed
    const/4 v0, 0x0
    return v0
    :changed
    new-instance v0, Landroid/content/ContentValues;
    invoke-direct {v0}, Landroid/content/ContentValues;-><init>()V
    const-string v1, "body"
    invoke-virtual {v0, v1, v9}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/String;)V
    const/4 v1, 0x0
    invoke-virtual {p0, v7, v0, v1, v1}, Landroid/content/ContentResolver;->update(Landroid/net/Uri;Landroid/content/ContentValues;Ljava/lang/String;[Ljava/lang/String;)I
    const/4 v0, 0x2
    return v0

    :by_content
    move-object v0, p0
    move-object v1, v13
    const/4 v2, 0x3
    new-array v2, v2, [Ljava/lang/String;
    const/4 v3, 0x0
    const-string v4, "address"
    aput-object v4, v2, v3
    const/4 v3, 0x1
    const-string v4, "type"
    aput-object v4, v2, v3
    const/4 v3, 0x2
    const-string v4, "body"
    aput-object v4, v2, v3
    const-string v3, "date=?"
    const/4 v4, 0x1
    new-array v4, v4, [Ljava/lang/String;
    const/4 v5, 0x0
    aput-object v10, v4, v5
    const/4 v5, 0x0
    invoke-virtual/range {v0 .. v5}, Landroid/content/ContentResolver;->query(Landroid/net/Uri;[Ljava/lang/String;Ljava/lang/String;[Ljava/lang/String;Ljava/lang/String;)Landroid/database/Cursor;
    move-result-object v6
    if-eqz v6, :insert
    :next_row
    invoke-interface {v6}, Landroid/database/Cursor;->moveToNext()Z
    move-result v0
    if-eqz v0, :not_found
    const/4 v0, 0x0
    invoke-interface {v6, v0}, Landroid/database/Cursor;->getString(I)Ljava/lang/String;
    move-result-object v0
    invoke-static {v0}, Lcom/quiltor/sync/main/SmsWriter;->text(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    invoke-virtual {v8, v0}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0
    if-eqz v0, :next_row
    const/4 v0, 0x1
    invoke-interface {v6, v0}, Landroid/database/Cursor;->getString(I)Ljava/lang/String;
    move-result-object v0
    invoke-static {v0}, Lcom/quiltor/sync/main/SmsWriter;->text(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    invoke-virtual {v12, v0}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0
    if-eqz v0, :next_row
    const/4 v0, 0x2
    invoke-interface {v6, v0}, Landroid/database/Cursor;->getString(I)Ljava/lang/String;
    move-result-object v0
    invoke-static {v0}, Lcom/quiltor/sync/main/SmsWriter;->text(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    invoke-virtual {v9, v0}, Ljava/lang/String;->equals(Ljava/lang/Object;)Z
    move-result v0
    if-eqz v0, :next_row
    invoke-interface {v6}, Landroid/database/Cursor;->close()V
    const/4 v0, 0x0
    return v0
    :not_found
    invoke-interface {v6}, Landroid/database/Cursor;->close()V

    :insert
    new-instance v0, Landroid/content/ContentValues;
    invoke-direct {v0}, Landroid/content/ContentValues;-><init>()V
    const-string v1, "address"
    invoke-virtual {v0, v1, v8}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/String;)V
    const-string v1, "body"
    invoke-virtual {v0, v1, v9}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/String;)V
    const-string v1, "date"
    invoke-static {v10}, Ljava/lang/Long;->valueOf(Ljava/lang/String;)Ljava/lang/Long;
    move-result-object v2
    invoke-virtual {v0, v1, v2}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/Long;)V
    const-string v1, "type"
    invoke-static {v12}, Ljava/lang/Integer;->valueOf(Ljava/lang/String;)Ljava/lang/Integer;
    move-result-object v2
    invoke-virtual {v0, v1, v2}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/Integer;)V
    const-string v1, "read"
    const/16 v2, 0x8
    aget-object v2, p1, v2
    invoke-static {v2}, Lcom/quiltor/sync/main/SmsWriter;->flag(Ljava/lang/String;)I
    move-result v2
    invoke-static {v2}, Ljava/lang/Integer;->valueOf(I)Ljava/lang/Integer;
    move-result-object v2
    invoke-virtual {v0, v1, v2}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/Integer;)V
    const-string v1, "seen"
    const/16 v2, 0xa
    aget-object v2, p1, v2
    invoke-static {v2}, Lcom/quiltor/sync/main/SmsWriter;->flag(Ljava/lang/String;)I
    move-result v2
    invoke-static {v2}, Ljava/lang/Integer;->valueOf(I)Ljava/lang/Integer;
    move-result-object v2
    invoke-virtual {v0, v1, v2}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/Integer;)V
    invoke-virtual {p0, v13, v0}, Landroid/content/ContentResolver;->insert(Landroid/net/Uri;Landroid/content/ContentValues;)Landroid/net/Uri;
    const/4 v0, 0x1
    return v0
.end method

# While this app holds the default SMS role, Android hands incoming SMS to
# it alone (SMS_DELIVER), so it must store them itself or they are lost:
# each one goes into the inbox, unread, and the user is told of it.
#
#   public class SmsDeliverReceiver extends BroadcastReceiver {
#       public void onReceive(Context context, Intent intent) {
#           SmsMessage[] parts = Telephony.Sms.Intents.getMessagesFromIntent(intent);
#           if (parts == null || parts.length == 0) return;
#           StringBuilder body = new StringBuilder();
#           for (SmsMessage part : parts) body.append(part.getMessageBody());
#           ContentValues values = new ContentValues();
#           values.put("address", parts[0].getOriginatingAddress());
#           values.put("body", body.toString());
#           values.put("date", Long.valueOf(System.currentTimeMillis()));
#           values.put("date_sent", Long.valueOf(parts[0].getTimestampMillis()));
#           values.put("read", Integer.valueOf(0));
#           values.put("seen", Integer.valueOf(0));
#           context.getContentResolver().insert(Uri.parse("content://sms/inbox"), values);
#           IncomingNotice.show(context, parts[0].getOriginatingAddress(), body.toString());
#       }
#   }
.class public Lcom/quiltor/sync/main/SmsDeliverReceiver;
.super Landroid/content/BroadcastReceiver;
.source "SmsDeliverReceiver.java"

.method public constructor <init>()V
    .locals 0
    invoke-direct {p0}, Landroid/content/BroadcastReceiver;-><init>()V
    return-void
.end method

.method public onReceive(Landroid/content/Context;Landroid/content/Intent;)V
    .locals 7
    invoke-static {p2}, Landroid/provider/Telephony$Sms$Intents;->getMessagesFromIntent(Landroid/content/Intent;)[Landroid/telephony/SmsMessage;
    move-result-object v0
    if-eqz v0, :none
    array-length v1, v0
    if-eqz v1, :none
    new-instance v2, Ljava/lang/StringBuilder;
    invoke-direct {v2}, Ljava/lang/StringBuilder;-><init>()V
    const/4 v3, 0x0
    :next_part
    if-ge v3, v1, :joined
    aget-object v4, v0, v3
    invoke-virtual {v4}, Landroid/telephony/SmsMessage;->getMessageBody()Ljava/lang/String;
    move-result-object v4
    invoke-virtual {v2, v4}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    add-int/lit8 v3, v3, 0x1
    goto :next_part
    :joined
    const/4 v3, 0x0
    aget-object v3, v0, v3
    new-instance v4, Landroid/content/ContentValues;
    invoke-direct {v4}, Landroid/content/ContentValues;-><init>()V
    const-string v5, "address"
    invoke-virtual {v3}, Landroid/telephony/SmsMessage;->getOriginatingAddress()Ljava/lang/String;
    move-result-object v6
    invoke-virtual {v4, v5, v6}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/String;)V
    const-string v5, "body"
    invoke-virtual {v2}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v6
    invoke-virtual {v4, v5, v6}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/String;)V
    const-string v5, "date"
    invoke-static {}, Ljava/lang/System;->currentTimeMillis()J
    move-result-wide v0
    invoke-static {v0, v1}, Ljava/lang/Long;->valueOf(J)Ljava/lang/Long;
    move-result-object v6
    invoke-virtual {v4, v5, v6}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/Long;)V
    const-string v5, "date_sent"
    invoke-virtual {v3}, Landroid/telephony/SmsMessage;->getTimestampMillis()J
    move-result-wide v0
    invoke-static {v0, v1}, Ljava/lang/Long;->valueOf(J)Ljava/lang/Long;
    move-result-object v6
    invoke-virtual {v4, v5, v6}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/Long;)V
    const/4 v0, 0x0
    invoke-static {v0}, Ljava/lang/Integer;->valueOf(I)Ljava/lang/Integer;
    move-result-object v6
    const-string v5, "read"
    invoke-virtual {v4, v5, v6}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/Integer;)V
    const-string v5, "seen"
    invoke-virtual {v4, v5, v6}, Landroid/content/ContentValues;->put(Ljava/lang/String;Ljava/lang/Integer;)V
    invoke-virtual {p1}, Landroid/content/Context;->getContentResolver()Landroid/content/ContentResolver;
    move-result-object v0
    const-string v1, "content://sms/inbox"
    invoke-static {v1}, Landroid/net/Uri;->parse(Ljava/lang/String;)Landroid/net/Uri;
    move-result-object v1
    invoke-virtual {v0, v1, v4}, Landroid/content/ContentResolver;->insert(Landroid/net/Uri;Landroid/content/ContentValues;)Landroid/net/Uri;
    invoke-virtual {v3}, Landroid/telephony/SmsMessage;->getOriginatingAddress()Ljava/lang/String;
    move-result-object v0
    invoke-virtual {v2}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v1
    invoke-static {p1, v0, v1}, Lcom/quiltor/sync/main/IncomingNotice;->show(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V
    :none
    return-void
.end method

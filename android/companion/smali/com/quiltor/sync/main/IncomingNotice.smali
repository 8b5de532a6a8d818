# Tells the user of an SMS that came in while this app holds the default
# SMS role: only it is given SMS_DELIVER then, so without this notice the
# user would not learn of the message. It shows the sender and how the text
# starts; Android 8 and later show a notification only through a channel.
#
#   final class IncomingNotice {
#       static final String CHANNEL = "incoming";
#       static final int START = 80;          // characters of the text shown
#       static void show(Context context, String sender, String body) {
#           NotificationManager manager = (NotificationManager) context.getSystemService("notification");
#           if (manager == null) return;
#           Notification.Builder builder = builder(context, manager);
#           builder.setSmallIcon(android.R.drawable.stat_notify_chat);
#           builder.setContentTitle(context.getString(R.string.incoming_title, sender == null ? "" : sender));
#           builder.setContentText(start(body));
#           builder.setAutoCancel(true);
#           manager.notify((int) System.currentTimeMillis(), builder.build());
#       }
#       private static Notification.Builder builder(Context context, NotificationManager manager) {
#           if (Build.VERSION.SDK_INT < 26) return new Notification.Builder(context);
#           manager.createNotificationChannel(new NotificationChannel(CHANNEL,
#               context.getString(R.string.channel_incoming), NotificationManager.IMPORTANCE_DEFAULT));
#           return new Notification.Builder(context, CHANNEL);
#       }
#       // The text's start, cut before a character that would be split.
#       static String start(String body) {
#           if (body == null) return "";
#           if (body.length() <= START) return body;
#           int end = START;
#           if (Character.isHighSurrogate(body.charAt(end - 1))) end--;
#           return body.substring(0, end).concat("\u2026");
#       }
#   }
.class final Lcom/quiltor/sync/main/IncomingNotice;
.super Ljava/lang/Object;
.source "IncomingNotice.java"

.method static show(Landroid/content/Context;Ljava/lang/String;Ljava/lang/String;)V
    .locals 4
    const-string v0, "notification"
    invoke-virtual {p0, v0}, Landroid/content/Context;->getSystemService(Ljava/lang/String;)Ljava/lang/Object;
    move-result-object v0
    check-cast v0, Landroid/app/NotificationManager;
    if-eqz v0, :none
    invoke-static {p0, v0}, Lcom/quiltor/sync/main/IncomingNotice;->builder(Landroid/content/Context;Landroid/app/NotificationManager;)Landroid/app/Notification$Builder;
    move-result-object v1
    # android.R.drawable.stat_notify_chat
    const v2, 0x01080077
    invoke-virtual {v1, v2}, Landroid/app/Notification$Builder;->setSmallIcon(I)Landroid/app/Notification$Builder;
    if-nez p1, :named
    const-string p1, ""
    :named
    const/4 v2, 0x1
    new-array v2, v2, [Ljava/lang/Object;
    const/4 v3, 0x0
    aput-object p1, v2, v3
    sget v3, Lcom/quiltor/sync/main/R$string;->incoming_title:I
    invoke-virtual {p0, v3, v2}, Landroid/content/Context;->getString(I[Ljava/lang/Object;)Ljava/lang/String;
    move-result-object v2
    invoke-virtual {v1, v2}, Landroid/app/Notification$Builder;->setContentTitle(Ljava/lang/CharSequence;)Landroid/app/Notification$Builder;
    invoke-static {p2}, Lcom/quiltor/sync/main/IncomingNotice;->start(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v2
    invoke-virtual {v1, v2}, Landroid/app/Notification$Builder;->setContentText(Ljava/lang/CharSequence;)Landroid/app/Notification$Builder;
    const/4 v2, 0x1
    invoke-virtual {v1, v2}, Landroid/app/Notification$Builder;->setAutoCancel(Z)Landroid/app/Notification$Builder;
    invoke-virtual {v1}, Landroid/app/Notification$Builder;->build()Landroid/app/Notification;
    move-result-object v1
    invoke-static {}, Ljava/lang/System;->currentTimeMillis()J
    move-result-wide v2
    long-to-int v2, v2
    invoke-virtual {v0, v2, v1}, Landroid/app/NotificationManager;->notify(ILandroid/app/Notification;)V
    :none
    return-void
.end method

.method private static builder(Landroid/content/Context;Landroid/app/NotificationManager;)Landroid/app/Notification$Builder;
    .locals 4
    sget v0, Landroid/os/Build$VERSION;->SDK_INT:I
    const/16 v1, 0x1a
    if-ge v0, v1, :channel
    new-instance v0, Landroid/app/Notification$Builder;
    invoke-direct {v0, p0}, Landroid/app/Notification$Builder;-><init>(Landroid/content/Context;)V
    return-object v0
    :channel
    sget v2, Lcom/quiltor/sync/main/R$string;->channel_incoming:I
    invoke-virtual {p0, v2}, Landroid/content/Context;->getString(I)Ljava/lang/String;
    move-result-object v2
    new-instance v0, Landroid/app/NotificationChannel;
    const-string v1, "incoming"
    const/4 v3, 0x3
    invoke-direct {v0, v1, v2, v3}, Landroid/app/NotificationChannel;-><init>(Ljava/lang/String;Ljava/lang/CharSequence;I)V
    invoke-virtual {p1, v0}, Landroid/app/NotificationManager;->createNotificationChannel(Landroid/app/NotificationChannel;)V
    new-instance v0, Landroid/app/Notification$Builder;
    invoke-direct {v0, p0, v1}, Landroid/app/Notification$Builder;-><init>(Landroid/content/Context;Ljava/lang/String;)V
    return-object v0
.end method

.method static start(Ljava/lang/String;)Ljava/lang/String;
    .locals 3
    if-nez p0, :some
    const-string v0, ""
    return-object v0
    :some
    invoke-virtual {p0}, Ljava/lang/String;->length()I
    move-result v0
    const/16 v1, 0x50
    if-le v0, v1, :whole
    add-int/lit8 v2, v1, -0x1
    invoke-virtual {p0, v2}, Ljava/lang/String;->charAt(I)C
    move-result v2
    invoke-static {v2}, Ljava/lang/Character;->isHighSurrogate(C)Z
    move-result v2
    if-eqz v2, :cut
    add-int/lit8 v1, v1, -0x1
    :cut
    const/4 v2, 0x0
    invoke-virtual {p0, v2, v1}, Ljava/lang/String;->substring(II)Ljava/lang/String;
    move-result-object v0
    const-string v2, "\u2026"
    invoke-virtual {v0, v2}, Ljava/lang/String;->concat(Ljava/lang/String;)Ljava/lang/String;
    move-result-object v0
    return-object v0
    :whole
    return-object p0
.end method

# While this app holds the default SMS role, an MMS arrives as a WAP push
# notification that only this app is given. It does not download MMS: it
# stores the notification where the user's own SMS app looks for MMS it
# has still to fetch (see MmsStore), and its role button tells the user to
# give the role back soon. A notification that cannot be read, or that the
# provider does not take, is logged and its bytes are kept in a private
# file, so that nothing is thrown away.
#
#   public class MmsPushReceiver extends BroadcastReceiver {
#       public void onReceive(Context context, Intent intent) {
#           byte[] pdu = intent.getByteArrayExtra("data");
#           if (pdu == null) return;
#           long now = System.currentTimeMillis() / 1000;
#           String why;
#           try {
#               if (MmsStore.store(context, MmsNotification.parse(pdu, now), now)) return;
#               why = "the provider did not take it";
#           } catch (IllegalArgumentException e) {
#               why = e.getMessage();
#           }
#           Log.w("TextroveCompanion", "MMS notification kept as it came: " + why);
#           keep(context, pdu);
#       }
#       private static void keep(Context context, byte[] pdu) {
#           try {
#               File file = new File(context.getFilesDir(), "mms-" + System.currentTimeMillis() + ".pdu");
#               FileOutputStream out = new FileOutputStream(file);
#               out.write(pdu);
#               out.close();
#           } catch (IOException e) {
#               // nothing else can be done with it here
#           }
#       }
#   }
.class public Lcom/quiltor/sync/main/MmsPushReceiver;
.super Landroid/content/BroadcastReceiver;
.source "MmsPushReceiver.java"

.method public constructor <init>()V
    .locals 0
    invoke-direct {p0}, Landroid/content/BroadcastReceiver;-><init>()V
    return-void
.end method

.method public onReceive(Landroid/content/Context;Landroid/content/Intent;)V
    .locals 6
    const-string v0, "data"
    invoke-virtual {p2, v0}, Landroid/content/Intent;->getByteArrayExtra(Ljava/lang/String;)[B
    move-result-object v0
    if-eqz v0, :done
    invoke-static {}, Ljava/lang/System;->currentTimeMillis()J
    move-result-wide v1
    const-wide/16 v3, 0x3e8
    div-long/2addr v1, v3
    :try_start
    invoke-static {v0, v1, v2}, Lcom/quiltor/sync/main/MmsNotification;->parse([BJ)Lcom/quiltor/sync/main/MmsNotification;
    move-result-object v3
    invoke-static {p1, v3, v1, v2}, Lcom/quiltor/sync/main/MmsStore;->store(Landroid/content/Context;Lcom/quiltor/sync/main/MmsNotification;J)Z
    move-result v3
    :try_end
    .catch Ljava/lang/IllegalArgumentException; {:try_start .. :try_end} :malformed
    if-nez v3, :done
    const-string v4, "the provider did not take it"
    goto :kept
    :malformed
    move-exception v4
    invoke-virtual {v4}, Ljava/lang/Throwable;->getMessage()Ljava/lang/String;
    move-result-object v4
    :kept
    new-instance v5, Ljava/lang/StringBuilder;
    const-string v1, "MMS notification kept as it came: "
    invoke-direct {v5, v1}, Ljava/lang/StringBuilder;-><init>(Ljava/lang/String;)V
    invoke-virtual {v5, v4}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    invoke-virtual {v5}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v5
    const-string v1, "TextroveCompanion"
    invoke-static {v1, v5}, Landroid/util/Log;->w(Ljava/lang/String;Ljava/lang/String;)I
    invoke-static {p1, v0}, Lcom/quiltor/sync/main/MmsPushReceiver;->keep(Landroid/content/Context;[B)V
    :done
    return-void
.end method

.method private static keep(Landroid/content/Context;[B)V
    .locals 5
    :try_start
    new-instance v1, Ljava/lang/StringBuilder;
    const-string v2, "mms-"
    invoke-direct {v1, v2}, Ljava/lang/StringBuilder;-><init>(Ljava/lang/String;)V
    invoke-static {}, Ljava/lang/System;->currentTimeMillis()J
    move-result-wide v2
    invoke-virtual {v1, v2, v3}, Ljava/lang/StringBuilder;->append(J)Ljava/lang/StringBuilder;
    const-string v2, ".pdu"
    invoke-virtual {v1, v2}, Ljava/lang/StringBuilder;->append(Ljava/lang/String;)Ljava/lang/StringBuilder;
    invoke-virtual {v1}, Ljava/lang/StringBuilder;->toString()Ljava/lang/String;
    move-result-object v1
    new-instance v2, Ljava/io/File;
    invoke-virtual {p0}, Landroid/content/Context;->getFilesDir()Ljava/io/File;
    move-result-object v3
    invoke-direct {v2, v3, v1}, Ljava/io/File;-><init>(Ljava/io/File;Ljava/lang/String;)V
    new-instance v4, Ljava/io/FileOutputStream;
    invoke-direct {v4, v2}, Ljava/io/FileOutputStream;-><init>(Ljava/io/File;)V
    invoke-virtual {v4, p1}, Ljava/io/FileOutputStream;->write([B)V
    invoke-virtual {v4}, Ljava/io/FileOutputStream;->close()V
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :done
    :done
    return-void
.end method

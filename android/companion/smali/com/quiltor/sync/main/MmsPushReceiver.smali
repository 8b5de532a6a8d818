# While this app holds the default SMS role, an MMS arrives as a WAP push
# notification that only this app is given. It does not download MMS; it
# keeps the notification's bytes in a private file so that nothing is
# thrown away, and its role button tells the user to give the role back
# soon.
#
#   public class MmsPushReceiver extends BroadcastReceiver {
#       public void onReceive(Context context, Intent intent) {
#           byte[] pdu = intent.getByteArrayExtra("data");
#           if (pdu == null) return;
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
    .locals 5
    const-string v0, "data"
    invoke-virtual {p2, v0}, Landroid/content/Intent;->getByteArrayExtra(Ljava/lang/String;)[B
    move-result-object v0
    if-eqz v0, :done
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
    invoke-virtual {p1}, Landroid/content/Context;->getFilesDir()Ljava/io/File;
    move-result-object v3
    invoke-direct {v2, v3, v1}, Ljava/io/File;-><init>(Ljava/io/File;Ljava/lang/String;)V
    new-instance v4, Ljava/io/FileOutputStream;
    invoke-direct {v4, v2}, Ljava/io/FileOutputStream;-><init>(Ljava/io/File;)V
    invoke-virtual {v4, v0}, Ljava/io/FileOutputStream;->write([B)V
    invoke-virtual {v4}, Ljava/io/FileOutputStream;->close()V
    :try_end
    .catch Ljava/io/IOException; {:try_start .. :try_end} :done
    :done
    return-void
.end method
